#include "plugkit/DialogUi.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "protocol/DialogControls.h"
#include "platform/Platform.h"

namespace {

std::vector<HWND> ThreadTopLevels() {
  std::vector<HWND> windows;
  for (HWND w = GetNextThreadTopLevel(nullptr); w != nullptr; w = GetNextThreadTopLevel(w))
    windows.push_back(w);
  return windows;
}

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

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
  ui->library_ = std::make_unique<ModuleLibrary>(JoinPath(bundle, kModuleFileName), bundle);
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

  if (const auto record = ui->Read()) ui->known_ = PortsOfRecord(*record, ui->known_);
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

void DialogUi::PortEvent(uint32_t port, float value) {
  if (!IsEditedPort(port)) return;  // the output ports follow from the design the dialog runs itself
  // What the host echoes of the UI's own writes changes nothing.
  if (!pending_ && SameBits(value, known_[port])) return;
  if (!pending_) pending_ = known_;
  (*pending_)[port] = value;
  pendingPorts_[port - kFirstEditedPort] = true;
}

void DialogUi::LoadPending() {
  if (!pending_) return;
  auto record = Read();
  if (record) {
    bool changed = false;
    for (uint32_t port = kFirstEditedPort; port <= kLastEditedPort; ++port)
      if (pendingPorts_[port - kFirstEditedPort]) changed |= ApplyPortValue(*record, port, (*pending_)[port]);
    if (changed) Load(*record);
  }
  // What the dialog now shows is what the host has: nothing of it is an edit.
  if (const auto shown = Read()) known_ = PortsOfRecord(*shown, known_);
  pending_.reset();
  pendingPorts_.fill(false);
}

void DialogUi::WriteEdits() {
  const auto record = Read();
  if (!record) return;
  const EditedPorts now = PortsOfRecord(*record, known_);
  for (uint32_t port = kFirstEditedPort; port <= kLastEditedPort; ++port) {
    if (SameBits(now[port], known_[port])) continue;
    known_[port] = now[port];
    if (host_.writePort) host_.writePort(port, now[port]);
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

int DialogUi::Idle() {
  LoadPending();
  ProcessDisplayEvents();
  WriteEdits();
  FollowSize();
  // Without a parent the dialog is a window of its own: its close box ends the UI.
  const bool closed = host_.parent == 0 && IsWindowVisible(dialog_) == FALSE;
  return IsWindow(dialog_) && !closed ? 0 : 1;
}
