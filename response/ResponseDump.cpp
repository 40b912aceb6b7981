#include "response/ResponseDump.h"

#include <algorithm>
#include <cstddef>

#include "response/NumberFormat.h"
#include "response/TextFile.h"

bool WriteResponseDump(const std::string& path, const std::vector<double>& irApprox,
                       const ResponseBuffers& buffers) {
  std::string text;
  for (const double v : irApprox) {
    text += FormatG(v);
    text += '\n';
  }
  const size_t bins =
      std::min(static_cast<size_t>(std::max(buffers.binCount, 0)), buffers.complexResponse.size());
  for (size_t i = 0; i < bins; ++i) {
    const auto value = buffers.complexResponse[i];
    text += "Risposta in frequenzaHH";
    text += std::to_string(i);
    text += ' ';
    text += FormatF(value.real());
    text += " +i ";
    text += FormatF(value.imag());
    text += " \n";
  }
  return WriteTextFile(path, text);
}
