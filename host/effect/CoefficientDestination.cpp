#include "host/effect/CoefficientDestination.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "host/effect/CoefficientReader.h"
#include "host/cli/Diagnostics.h"
#include "host/batch/OutputFile.h"
#include "host/presets/Preset.h"
#include "host/effect/WorkingFolder.h"

namespace {

namespace fs = std::filesystem;

CommandFailure CannotWrite(const std::string& path, const std::string& why) {
  return CommandFailure(ExitStatus::kFailure, "cannot write the coefficient file " + path + ": " + why);
}

// Whether a new file can be made in the folder of `path`; the reason when not.
std::string NewFileProblem(const std::string& path) {
  fs::path folder = fs::path(path).parent_path();
  if (folder.empty()) folder = ".";
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0) return "its folder " + folder.string() + ": " + std::strerror(errno);
  if (!S_ISDIR(st.st_mode)) return folder.string() + " is not a folder";
  if (::access(folder.c_str(), W_OK | X_OK) != 0)
    return "its folder " + folder.string() + ": " + std::strerror(errno);
  return {};
}

// Every section of a written file holds its five denominator and five
// numerator coefficients.
bool HoldsCoefficients(const std::string& path) {
  const std::vector<SectionText> sections = ReadCoefficientFile(path);
  if (sections.empty()) return false;
  for (const SectionText& section : sections)
    if (section.a.size() != 5 || section.b.size() != 5) return false;
  return true;
}

}  // namespace

CoefficientDestination::CoefficientDestination(const std::string& path, const PrivateFolder& folder)
    : path_(path), effectPath_(path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    if (errno != ENOENT) throw CannotWrite(path, std::strerror(errno));
    if (const std::string problem = NewFileProblem(path); !problem.empty()) throw CannotWrite(path, problem);
    return;
  }
  if (S_ISDIR(st.st_mode)) throw CannotWrite(path, "it is a folder");
  if (!S_ISREG(st.st_mode)) {
    effectPath_ = folder.File("coefficients-out.txt");
    return;
  }
  // Opened for writing without truncating or creating: nothing changes yet.
  const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) throw CannotWrite(path, std::strerror(errno));
  ::close(fd);
}

void CoefficientDestination::Finish(bool designed) const {
  if (effectPath_ != path_) {
    std::string error;
    const std::vector<uint8_t> bytes = ReadFileBytes(effectPath_, error);
    if (!designed && bytes.empty()) return;
    if (!error.empty() || bytes.empty()) throw CannotWrite(path_, "the effect wrote no coefficients");
    WriteWholeFile(path_, bytes);
    return;
  }
  struct stat st {};
  if (::stat(path_.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
    throw CannotWrite(path_, "the effect could not make it");
  // A failed design leaves no sections to write; a successful one writes them all.
  if (designed && !HoldsCoefficients(path_)) throw CannotWrite(path_, "the effect could not write it whole");
}
