#pragma once
// Inside the window layer: what a live display adds to a thread's message
// loop. GetMessage delivers the display's events one at a time between the
// posted messages, and when nothing is left it brings the display's windows
// up to date and sleeps until either the display or the posted-message queue
// has something (no polling).
namespace WindowCore {

class NativeEventSource {
 public:
  virtual ~NativeEventSource() = default;
  // Delivers the next waiting event of the display as the messages it
  // stands for; true when there was one.
  virtual bool DeliverOne() = 0;
  // Brings the display's windows in line with the thread's windows (created,
  // shown, hidden, resized, destroyed) and shows what was drawn.
  virtual void Refresh() = 0;
  // A descriptor that becomes readable when the display has events.
  virtual int Descriptor() const = 0;
};

// Sets the calling thread's source; null (the default) for off-screen windows only.
void SetThreadEventSource(NativeEventSource* source);

}  // namespace WindowCore
