#pragma once
// Reads the effect's property dialog the way a user sees it: field texts,
// list selections and check boxes, by the dialog's control ids.
#include <string>

#include "protocol/DialogControls.h"
#include "platform/Types.h"

std::string ControlText(HWND dialog, int id);
std::string SelectedListText(HWND dialog, int id);
bool IsChecked(HWND dialog, int id);
bool IsControlEnabled(HWND dialog, int id);
// The status label's text when it is enabled (a failure), else "ok".
std::string DialogStatusText(HWND dialog);
