#pragma once
#include <string>

// Numbers in the module's text files, the way the files have always been
// written and are read back: C "%g" (six significant digits, trailing zeros
// dropped, exponent form below 1e-4 and from 1e6) with an exponent of at
// least three digits (1e-005, 1.5e-012, 1.23457e+006, 1e+100).
// Non-finite values are spelled inf, -inf and nan. Independent of the
// process's locale.
std::string FormatG(double v);

// C "%f" (six decimals, no exponent) with non-finite values spelled inf,
// -inf and nan. Independent of the process's locale.
std::string FormatF(double v);

// C "%1.<decimals>f" for 0 to 6 decimals, non-finite values spelled as
// std::to_chars does (inf, -inf, nan, -nan). Independent of the process's
// locale.
std::string FormatFixedDecimals(double v, int decimals);
