#pragma once
// Reads the effect's property dialog the way a user sees it: field texts,
// list selections and check boxes, by the dialog's control ids.
#include <string>

#include "platform/Types.h"

namespace DialogControl {
constexpr int Family = 1000;
constexpr int Response = 1001;
constexpr int F1 = 1002;
constexpr int Status = 1004;
constexpr int F2 = 1005;
constexpr int Bypass = 1006;
constexpr int F3 = 1007;
constexpr int F4 = 1008;
constexpr int Astop = 1009;
constexpr int View = 1010;
constexpr int Apass = 1011;
constexpr int HostRate = 1014;
constexpr int Fs = 1015;
constexpr int Order = 1016;
constexpr int SaveCoeffs = 1017;
constexpr int Path = 1019;
constexpr int Gang12 = 1021;
constexpr int Gang34 = 1022;
}  // namespace DialogControl

std::string ControlText(HWND dialog, int id);
std::string SelectedListText(HWND dialog, int id);
bool IsChecked(HWND dialog, int id);
bool IsControlEnabled(HWND dialog, int id);
// The status label's text when it is enabled (a failure), else "ok".
std::string DesignStatus(HWND dialog);
