#pragma once
#include <complex>
#include <string>
#include <vector>

// Writes the response dump: one line per irApprox value (FormatG), then one
// line "Risposta in frequenzaHH<i> <re> +i <im> " per bin of complexResponse
// (FormatF), every line ending in CR LF. The file is created or truncated.
// False when it cannot be opened.
bool WriteResponseDump(const std::string& path, const std::vector<double>& irApprox,
                       const std::vector<std::complex<double>>& complexResponse);
