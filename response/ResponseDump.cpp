#include "response/ResponseDump.h"

#include <algorithm>
#include <cstddef>

#include "response/NumberFormat.h"
#include "response/TextFile.h"

bool WriteResponseDump(const std::string& path, const std::vector<double>& irApprox,
                       const std::vector<std::complex<double>>& complexResponse) {
  std::string text;
  for (const double v : irApprox) {
    text += FormatG(v);
    text += '\n';
  }
  for (size_t i = 0; i < complexResponse.size(); ++i) {
    const auto value = complexResponse[i];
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
