// The road of every change of the specification: validate, design, make
// the section states between the host's notifications 131 and 132, then show
// the order, evaluate the response, export the coefficients and plot.
//
// The audio side never reads what is rewritten here: the new states and the
// new response reach it as published copies (PublishSectionStates,
// PublishResponse), each complete before the audio thread can pick it up.
#include <algorithm>

#include "core/PlugIn.h"
#include "design/Routing.h"
#include "design/Validation.h"
#include "protocol/FilterCodes.h"
#include "response/EvaluateResponse.h"
#include "response/ImpulseResponse.h"
#include "ui/ControlIds.h"
#include "ui/ScopedDesignBracket.h"
#include "ui/TextNumbers.h"

void PlugIn::DesignFilter(int32_t responseType, int32_t family) {
  const HWND status = ::GetDlgItem(propDialog.GetSafeHwnd(), IDC_STATUS);
  ::EnableWindow(status, FALSE);
  ScopedDesignBracket bracket(*this, DesignBracket::Design);
  try {
    bool valid = static_cast<bool>(ValidateSpec(spec, responseType));
    if (valid) {
      try {
        RunDesignRoutine(cascade, spec, responseType, family);
      } catch (const InvalidSpecification&) {
        // Edges that leave nothing to filter: invalid like a broken rule,
        // and the cascade in service stays.
        valid = false;
      }
    }
    if (!valid) {
      ::SetWindowText(status, StatusText::InvalidParameters);
      ::EnableWindow(status, TRUE);
    } else {
      PublishSectionStates();
    }
    bracket.Close();
    if (valid) {
      propDialog.orderDisplay.SetCommittedText(FormatInt(spec.order).c_str());
      if (IsKnownResponseType(responseType)) EvaluateResponse(responseBuffers, cascade.sections, spec.fs);
      ComputeImpulseResponse(responseBuffers, irApprox);
      PublishResponse();
      ExportCoefficients();
      if (propDialog.plot)
        propDialog.plot->ShowImpulseResponse(irApprox.data(), static_cast<int32_t>(irApprox.size()));
    }
  } catch (...) {
    // "Error!!": the design gave no cascade, or a later stage failed. The
    // plot shows the response of an all-zero impulse response.
    ::SetWindowText(status, StatusText::Error);
    ::EnableWindow(status, TRUE);
    std::fill(irApprox.begin(), irApprox.end(), 0.0);
    try {
      // A design that failed has released the cascade: the audio side
      // stops running the old one, as it does with an empty table.
      if (bracket.IsOpen()) PublishSectionStates();
      PublishResponse();
    } catch (...) {
    }
    try {
      if (propDialog.plot)
        propDialog.plot->ShowImpulseResponse(irApprox.data(), static_cast<int32_t>(irApprox.size()));
    } catch (...) {
    }
    bracket.Close();
    return;
  }
  if (ProcessingMode() != kProcessingBypass) SetProcessingMode(kProcessingFilter);
}
