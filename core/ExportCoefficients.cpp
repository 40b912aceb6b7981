#include "core/PlugIn.h"
#include "response/CoefficientFile.h"

// Writes the coefficient file while "save coeffs" is checked and a path is
// set; a file that cannot be written is silently skipped (the next export
// tries again).
void PlugIn::ExportCoefficients() {
  if (coeffPath.empty()) return;
  if (propDialog.saveBox.GetCheck() != BST_CHECKED) return;
  WriteCoefficientFile(coeffPath, cascade.sections);
}
