#include "plugkit/DialogUi.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "protocol/DialogControls.h"
#include "protocol/SettingsStream.h"
#include "platform/Platform.h"

namespace {

std::vector<HWND> ThreadTopLevels() {
  std::vector<HWND> windows;
  for (HWND w = GetNextThreadTopLevel(nullptr); w != nullptr; w = GetNextThreadTopLevel(w))
    windows.push_back(w);
  return windows;
}

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The coefficient file the Save As dialog proposes, its title (that of the
// dialog's own "Path" button) and the folder it opens at.
constexpr char kCoefficientFileName[] = "IIRcoeff.txt";
constexpr char kCoefficientFileTitle[] = "Set the Saving path..";

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != '\0') return home;
  std::array<char, 4096> buffer{};
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr)
    return found->pw_dir;
  return {};
}

int32_t RateAnswer(double rate) {
  if (!(rate >= 1.0 && rate <= 4.0e6)) return 48000;
  return static_cast<int32_t>(std::lround(rate));
}

}  // namespace

DialogUi::DialogUi(UiHost host)
    : host_(std::move(host)), service_(HostAnswers{RateAnswer(host_.sampleRate), 1024, 0}) {}

std::unique_ptr<DialogUi> DialogUi::Create(UiHost host, std::string& error) {
  std::unique_ptr<DialogUi> ui(new DialogUi(std::move(host)));
  ui->connected_ = ConnectDisplay(nullptr);
  if (!ui->connected_) {
    error = std::string("no X display for the dialog: ") + DisplayError();
    return nullptr;
  }
  const std::string& bundle = ui->host_.bundlePath;
  ui->library_ = std::make_unique<ModuleLibrary>(JoinPath(bundle, kModuleFileName));
  if (!ui->library_->Loaded()) {
    error = ui->library_->Error();
    return nullptr;
  }
  const std::vector<HWND> before = ThreadTopLevels();
  ui->effect_ =
      EffectPointer(ui->service_.CreateEffect(ui->library_->LoadEffect()), EffectDestroyer{&ui->service_});
  if (ui->effect_ == nullptr) {
    error = "the module gave no effect";
    return nullptr;
  }
  ui->dialog_ = reinterpret_cast<HWND>(ui->effect_->operations->getWindowHandle(ui->effect_.get()));
  for (HWND w : ThreadTopLevels())
    if (w != ui->dialog_ && std::find(before.begin(), before.end(), w) == before.end())
      ui->otherWindows_.push_back(w);

  // The plugin always designs at the host's rate and has no port for a
  // typed one: the dialog keeps "Tarvex fs", so it designs what the plugin does.
  EnableWindow(GetDlgItem(ui->dialog_, DialogControl::HostRate), FALSE);
  if (ui->host_.parent != 0) SetNativeParent(ui->dialog_, ui->host_.parent);
  ShowWindow(ui->dialog_, SW_SHOW);
  ProcessDisplayEvents();
  // The family chooser is a dialog of the window the user sees: the host's
  // top-level window when embedded.
  const NativeWindow owner =
      ui->host_.parent != 0 ? GetNativeTopLevel(ui->host_.parent) : GetNativeWindow(ui->dialog_);
  for (HWND w : ui->otherWindows_) SetNativeTransientFor(w, owner);

  // The module names its coefficient file in the current folder, which in a
  // plugin host is the host program's (often the home or a session folder):
  // ticking "save coeffs" would create or truncate a file there unasked. The
  // UI starts without a path, so the tick writes nothing until the user has
  // chosen where the file goes (ChooseCoefficientFile).
  if (auto record = ui->Read()) {
    record->SetPath("");
    ui->Load(*record);
  }
  if (const auto record = ui->Read()) ui->known_ = ParametersOfRecord(*record, ui->known_);
  ui->FollowSize();
  return ui;
}

DialogUi::~DialogUi() {
  effect_.reset();
  if (connected_) {
    ProcessDisplayEvents();  // the X windows of the destroyed dialogs go
    DisconnectDisplay();
  }
}

NativeWindow DialogUi::Widget() const { return GetNativeWindow(dialog_); }

std::optional<SettingsRecord> DialogUi::Read() {
  effect_->operations->saveSettings(effect_.get());
  std::string error;
  return DecodeSettingsRecord(service_.Stream(), error);
}

void DialogUi::Load(SettingsRecord record) {
  // The module's loading widens the dialog when the stream says it was
  // widened, whatever its width now: a widened dialog is narrowed first
  // ("View"), so it keeps its width and its "View" state.
  if (record.viewExpanded == 1)
    SendMessage(dialog_, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(DialogControl::View), BN_CLICKED),
                reinterpret_cast<LPARAM>(GetDlgItem(dialog_, DialogControl::View)));
  service_.Stream() = EncodeSettingsRecord(record);
  effect_->operations->loadSettings(effect_.get());
}

void DialogUi::ParameterEvent(Parameter parameter, float value) {
  // The outputs follow from the design the dialog runs itself.
  if (!IsEdited(parameter)) return;
  // What the host echoes of the UI's own writes changes nothing.
  if (!pending_ && SameBits(value, known_[parameter])) return;
  if (!pending_) pending_ = known_;
  (*pending_)[parameter] = value;
  pendingParameters_[IndexOf(parameter) - IndexOf(kFirstEditedParameter)] = true;
}

void DialogUi::LoadPending() {
  if (!pending_) return;
  auto record = Read();
  if (record) {
    bool changed = false;
    for (size_t i = 0; i < EditedParameters::kCount; ++i)
      if (pendingParameters_[i]) {
        const Parameter parameter = EditedParameters::At(i);
        changed |= ApplyParameterValue(*record, parameter, (*pending_)[parameter]);
      }
    if (changed) Load(*record);
  }
  // What the dialog now shows is what the host has: nothing of it is an edit.
  if (const auto shown = Read()) known_ = ParametersOfRecord(*shown, known_);
  pending_.reset();
  pendingParameters_.fill(false);
}

void DialogUi::WriteEdits() {
  const auto record = Read();
  if (!record) return;
  const EditedParameters now = ParametersOfRecord(*record, known_);
  for (size_t i = 0; i < EditedParameters::kCount; ++i) {
    const Parameter parameter = EditedParameters::At(i);
    if (SameBits(now[parameter], known_[parameter])) continue;
    known_[parameter] = now[parameter];
    if (host_.writeParameter) host_.writeParameter(parameter, now[parameter]);
  }
}

void DialogUi::FollowSize() {
  RECT client{};
  GetClientRect(dialog_, &client);
  if (client.right == width_ && client.bottom == height_) return;
  width_ = client.right;
  height_ = client.bottom;
  if (host_.resize) host_.resize(width_, height_);
}

void DialogUi::ChooseCoefficientFile() {
  auto record = Read();
  if (!record || record->saveCoeffs == 0 || !record->PathText().empty()) return;
  // A path the settings stream cannot hold whole is refused by the dialog
  // (it does not fit the buffer), never cut to another file's name.
  std::array<char, kMaxPathCharacters + 1> file{};
  std::copy(std::begin(kCoefficientFileName), std::end(kCoefficientFileName), file.begin());
  const std::string home = HomeFolder();
  OPENFILENAME request{};
  request.hwndOwner = dialog_;
  request.lpstrFile = file.data();
  request.nMaxFile = static_cast<DWORD>(file.size());
  request.lpstrInitialDir = home.c_str();
  request.lpstrTitle = kCoefficientFileTitle;
  request.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_EXPLORER;
  // Chosen: the box stays ticked and the file is written now and at each
  // design; cancelled: the box is unticked and nothing is written.
  if (GetSaveFileName(&request) == FALSE) {
    SendMessage(GetDlgItem(dialog_, DialogControl::SaveCoeffs), BM_SETCHECK, BST_UNCHECKED, 0);  // cancelled
    return;
  }
  record->SetPath(file.data());
  Load(*record);
  // The box is still ticked: the dialog writes the file now, as at a tick
  // with a path, and at each later design.
  const HWND box = GetDlgItem(dialog_, DialogControl::SaveCoeffs);
  SendMessage(dialog_, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(DialogControl::SaveCoeffs), BN_CLICKED),
              reinterpret_cast<LPARAM>(box));
}

int DialogUi::Idle() {
  LoadPending();
  ProcessDisplayEvents();
  ChooseCoefficientFile();
  WriteEdits();
  FollowSize();
  // Without a parent the dialog is a window of its own: its close box ends the UI.
  const bool closed = host_.parent == 0 && IsWindowVisible(dialog_) == FALSE;
  return IsWindow(dialog_) && !closed ? 0 : 1;
}
