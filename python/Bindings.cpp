// The compiled part of the Python package `virelance`: the design library's
// Design, response, group delay, poles and zeros and tolerance bands, and
// its Processor over numpy arrays with the GIL released while it runs.
// virelance/__init__.py gives them scipy.signal's conventions.
#include <pybind11/complex.h>
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>
#include <virelance/Design.h>
#include <virelance/Processor.h>

#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "protocol/FilterCodes.h"

namespace py = pybind11;

namespace {

// A design with the specification it was made from.
struct PyDesign {
  // Kept beside the result because the fs property and _bands read the specification, not the
  // filter.
  virelance::Specification spec;
  virelance::Filter filter;
};

// The integer codes become the library's enums by plain casts, so callers must pass the code
// values themselves, such as those listed in _families and _types.
virelance::Specification MakeSpec(int family, int type, double f1, double f2, double f3, double f4,
                                  double apass, double astop, double fs, int order) {
  virelance::Specification spec;
  spec.family = static_cast<virelance::Family>(family);
  spec.type = static_cast<virelance::ResponseType>(type);
  spec.f1 = f1;
  spec.f2 = f2;
  spec.f3 = f3;
  spec.f4 = f4;
  spec.apass = apass;
  spec.astop = astop;
  spec.sampleRate = fs;
  spec.order = order;
  return spec;
}

// Gathers plain C++ values first, so the design can run without touching any Python object.
PyDesign MakeDesign(int family, int type, double f1, double f2, double f3, double f4, double apass,
                    double astop, double fs, int order) {
  PyDesign d;
  d.spec = MakeSpec(family, type, f1, f2, f3, f4, apass, astop, fs, order);
  {
    // The inner braces end the release before the return: pybind11 needs the GIL again to wrap the
    // result in a Python object.
    py::gil_scoped_release unlocked;
    d.filter = virelance::Design(d.spec);
  }
  return d;
}

// Copies the rows into a new numpy array of shape (rows, 6), which therefore does not depend on
// the design's lifetime. A filter without rows gives shape (0, 6), not an error.
py::array_t<double> SosArray(const PyDesign& d) {
  const auto& rows = d.filter.secondOrderSections;
  py::array_t<double> out({static_cast<py::ssize_t>(rows.size()), py::ssize_t{6}});
  // The unchecked view tests the number of dimensions once and then skips the bounds check per
  // element; the loops stay inside because they use the sizes the array was made with.
  auto view = out.mutable_unchecked<2>();
  for (size_t s = 0; s < rows.size(); ++s)
    for (size_t m = 0; m < 6; ++m)
      view(static_cast<py::ssize_t>(s), static_cast<py::ssize_t>(m)) = rows[s][m];
  return out;
}

// The array flags make pybind11 convert other number types and strided input to contiguous
// doubles, so one pointer range covers every element of an array of any shape. The copy lets
// callers compute without the GIL.
std::vector<double> Frequencies(const py::array_t<double, py::array::c_style | py::array::forcecast>& f) {
  return std::vector<double>(f.data(), f.data() + f.size());
}

// Gives a flat result the shape of the array it was computed for: six values for a 2 by 3 grid
// come back as 2 by 3. values must hold exactly as many elements as like, since the copy is
// bounded by values alone. Call it with the GIL held, as it allocates a numpy array.
template <typename T>
py::array_t<T> Shaped(std::vector<T> values, const py::array& like) {
  py::array_t<T> out(std::vector<py::ssize_t>(like.shape(), like.shape() + like.ndim()));
  std::copy(values.begin(), values.end(), out.mutable_data());
  return out;
}

// The Processor of one Python Filter. Its lock keeps two Python threads
// from running the same Filter's state at once (each Filter runs on its own
// without any lock held but its own).
class PyProcessor {
 public:
  PyProcessor(const PyDesign& d, int channels) : processor_(d.filter, channels) {}

  int Channels() const { return processor_.Channels(); }
  int Sections() const { return processor_.Sections(); }
  size_t Padding() const { return processor_.FiltFiltPadding(); }
  void Reset() {
    // This waits with the GIL held, which cannot deadlock against Process: there the mutex is
    // given up before the GIL is asked for again.
    std::lock_guard<std::mutex> lock(mutex_);
    processor_.Reset();
  }

  // x: C-contiguous (channels, frames), planar. Returns a new array.
  template <typename T>
  py::array_t<T> Process(const py::array_t<T, py::array::c_style>& x) {
    // Checked first, so a wrong shape raises before anything is allocated or filtered.
    const size_t frames = Frames(x);
    py::array_t<T> y(std::vector<py::ssize_t>(x.shape(), x.shape() + x.ndim()));
    // Both pointers are fetched while the GIL is held; x and y keep their arrays alive during the
    // unlocked block.
    const T* in = x.data();
    T* out = y.mutable_data();
    {
      py::gil_scoped_release unlocked;
      // Declared after the GIL release, so it is destroyed before the GIL is taken back. In the
      // other order a thread could hold the mutex while waiting for the GIL, and another hold the
      // GIL while waiting for the mutex.
      std::lock_guard<std::mutex> lock(mutex_);
      processor_.Process(in, out, frames, virelance::Layout::Planar);
    }
    return y;
  }

  template <typename T>
  py::array_t<T> FiltFilt(const py::array_t<T, py::array::c_style>& x) {
    const size_t frames = Frames(x);
    py::array_t<T> y(std::vector<py::ssize_t>(x.shape(), x.shape() + x.ndim()));
    const T* in = x.data();
    T* out = y.mutable_data();
    // Carries the outcome out of the unlocked block, so the Python error is raised with the GIL
    // held again.
    bool done = false;
    {
      py::gil_scoped_release unlocked;
      done = processor_.FiltFilt(in, out, frames, virelance::Layout::Planar);
    }
    // A refusal is reported as input too short, in scipy's own wording; the number is the one the
    // padlen property returns.
    if (!done)
      throw py::value_error("The length of the input vector x must be greater than padlen, which is " +
                            std::to_string(processor_.FiltFiltPadding()) + ".");
    return y;
  }

 private:
  template <typename T>
  size_t Frames(const py::array_t<T, py::array::c_style>& x) const {
    // The dimension count is tested first because shape(0) itself throws on a zero-dimensional
    // array. With two channels, (2, 480) passes and yields 480 frames, while (480,) and (480, 2)
    // are refused.
    if (x.ndim() != 2 || x.shape(0) != processor_.Channels())
      throw py::value_error("expected an array of " + std::to_string(processor_.Channels()) +
                            " channel(s) by frames");
    return static_cast<size_t>(x.shape(1));
  }

  virelance::Processor processor_;
  // A mutex can be neither copied nor moved, so neither can this class; pybind11 constructs it in
  // place.
  std::mutex mutex_;
};

}  // namespace

// The name must match the extension's file name, or Python's import finds no init function.
PYBIND11_MODULE(_virelance, m) {
  m.doc() = "Virelance IIR filter design (compiled part)";
  m.attr("__version__") = virelance::LibraryVersionText();
  m.attr("abi_version") = virelance::LibraryVersion().abi;
  // The module's families and response types, in the order the command line
  // names them: (code, command-line name, list text[, other name]).
  py::list families, types;
  for (const FamilyEntry& f : InPortOrder(kAllFamilies))
    families.append(py::make_tuple(f.code, f.commandName, f.displayName, f.otherName));
  for (const ResponseTypeEntry& t : InPortOrder(kAllTypes))
    types.append(py::make_tuple(t.code, t.commandName, t.displayName));
  // Stored as tuples, so Python code cannot change the tables in place.
  m.attr("_families") = py::tuple(families);
  m.attr("_types") = py::tuple(types);

  // There is no constructor and no setter here: Python gets a design from _design only, and it
  // stays unchanged afterwards. That is why _response and _group_delay can read it with the GIL
  // released.
  py::class_<PyDesign>(m, "_Design")
      .def_property_readonly("status",
                             [](const PyDesign& d) {
                               // Without a default label, the compiler can warn when a new status
                               // is not handled; Failed and any unlisted value leave the switch
                               // and return "failed".
                               switch (d.filter.status) {
                                 case virelance::Status::Ok:
                                   return "ok";
                                 case virelance::Status::InvalidParameters:
                                   return "invalid";
                                 case virelance::Status::Failed:
                                   break;
                               }
                               return "failed";
                             })
      .def_property_readonly("status_text",
                             [](const PyDesign& d) { return virelance::StatusText(d.filter.status); })
      .def_property_readonly("reason", [](const PyDesign& d) { return d.filter.reason.text; })
      .def_property_readonly("order", [](const PyDesign& d) { return d.filter.order; })
      .def_property_readonly("stop_attenuation",
                             [](const PyDesign& d) { return d.filter.stopBandAttenuation; })
      .def_property_readonly("fs", [](const PyDesign& d) { return d.spec.sampleRate; })
      .def_property_readonly("sos", &SosArray)
      .def_property_readonly("sections",
                             [](const PyDesign& d) {
                               std::vector<std::pair<std::vector<double>, std::vector<double>>> out;
                               for (const auto& s : d.filter.sections)
                                 out.emplace_back(std::vector<double>(s.b.begin(), s.b.end()),
                                                  std::vector<double>(s.a.begin(), s.a.end()));
                               return out;
                             })
      .def("_zpk",
           [](const PyDesign& d) {
             // The roots pass through Python lists on their way to numpy, so an empty list becomes
             // an empty array of numpy's default float type, not a complex one.
             const auto roots = virelance::PolesAndZeros(d.filter);
             return py::make_tuple(py::array(py::cast(roots.zeros)), py::array(py::cast(roots.poles)),
                                   roots.gain);
           })
      .def("_response",
           [](const PyDesign& d, const py::array_t<double, py::array::c_style | py::array::forcecast>& f) {
             std::vector<std::complex<double>> h;
             const auto grid = Frequencies(f);
             {
               py::gil_scoped_release unlocked;
               h = virelance::FrequencyResponse(d.filter, grid);
             }
             // Runs after the block above has taken the GIL back, which the allocation needs.
             return Shaped(std::move(h), f);
           })
      .def("_group_delay",
           [](const PyDesign& d, const py::array_t<double, py::array::c_style | py::array::forcecast>& f) {
             std::vector<double> g;
             const auto grid = Frequencies(f);
             {
               py::gil_scoped_release unlocked;
               g = virelance::GroupDelay(d.filter, grid);
             }
             return Shaped(std::move(g), f);
           })
      .def("_bands", [](const PyDesign& d) {
        // The bands are derived from the specification alone, so the outcome of the design does
        // not affect them.
        py::list out;
        for (const auto& b : virelance::ToleranceBands(d.spec))
          out.append(py::make_tuple(b.kind == virelance::ToleranceBand::Kind::Pass ? "pass" : "stop", b.low,
                                    b.high, b.limitDb));
        return out;
      });

  // No argument names are registered, so Python must pass everything by position, and MakeDesign's
  // parameter order is part of the interface.
  m.def("_design", &MakeDesign);
  m.def("_estimate_order", [](int family, int type, double f1, double f2, double f3, double f4, double apass,
                              double astop, double fs) {
    // The order field is filled with 0 because the caller supplies none.
    return virelance::EstimateOrder(MakeSpec(family, type, f1, f2, f3, f4, apass, astop, fs, 0));
  });

  // The float overloads come first, but pybind11 tries every overload without conversion before it
  // converts. Contiguous float32 and float64 arrays thus keep their type. Without forcecast only
  // lossless conversions are made: a strided float64 array is refused by float and copied for
  // double, while int16 goes to float.
  py::class_<PyProcessor>(m, "_Processor")
      .def(py::init<const PyDesign&, int>())
      .def_property_readonly("channels", &PyProcessor::Channels)
      .def_property_readonly("sections", &PyProcessor::Sections)
      .def_property_readonly("padlen", &PyProcessor::Padding)
      .def("reset", &PyProcessor::Reset)
      .def("process", &PyProcessor::Process<float>)
      .def("process", &PyProcessor::Process<double>)
      .def("filtfilt", &PyProcessor::FiltFilt<float>)
      .def("filtfilt", &PyProcessor::FiltFilt<double>);
}
