#include "response/ResponseDump.h"

#include <algorithm>
#include <cstddef>

#include "response/NumberFormat.h"
#include "response/TextFile.h"

bool WriteResponseDump(const std::string& path, const std::vector<double>& irApprox,
                       const std::vector<std::complex<double>>& complexResponse) {
  return WriteTextFile(path, [&] {
    std::string text;
    // Room for the usual lines ("-1.23457e-005", "Risposta in frequenzaHH512
    // -0.000123 +i 0.000456 "), so that the text is not moved as it grows.
    text.reserve(16 * irApprox.size() + 56 * complexResponse.size());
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
    return text;
  });
}
