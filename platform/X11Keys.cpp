// X key symbols as the virtual keys and characters the windows know.
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include "platform/InputRouting.h"
#include "platform/Messages.h"
#include "platform/X11Connection.h"

namespace {

// Keys that carry no character of their own for the windows.
int CommandKey(KeySym symbol) {
  switch (symbol) {
    case XK_Left:
    case XK_KP_Left:
      return VK_LEFT;
    case XK_Right:
    case XK_KP_Right:
      return VK_RIGHT;
    case XK_Up:
    case XK_KP_Up:
      return VK_UP;
    case XK_Down:
    case XK_KP_Down:
      return VK_DOWN;
    case XK_Home:
    case XK_KP_Home:
      return VK_HOME;
    case XK_End:
    case XK_KP_End:
      return VK_END;
    case XK_Delete:
    case XK_KP_Delete:
      return VK_DELETE;
    case XK_Escape:
      return VK_ESCAPE;
    case XK_Shift_L:
    case XK_Shift_R:
      return VK_SHIFT;
    case XK_Control_L:
    case XK_Control_R:
      return VK_CONTROL;
    default:
      return 0;
  }
}

}  // namespace

KeyInput TranslateKey(XKeyEvent& event) {
  char text[8] = {};
  KeySym symbol = NoSymbol;
  const int length = XLookupString(&event, text, sizeof text, &symbol, nullptr);
  switch (symbol) {
    case XK_Return:
    case XK_KP_Enter:
    case XK_ISO_Enter:
      return KeyInput{VK_RETURN, '\r'};
    case XK_Tab:
    case XK_ISO_Left_Tab:
    case XK_KP_Tab:
      return KeyInput{VK_TAB, '\t'};
    case XK_BackSpace:
      return KeyInput{VK_BACK, '\b'};
    default:
      break;
  }
  if (const int command = CommandKey(symbol); command != 0) return KeyInput{command, 0};
  // With Control held a letter is a command (Control+A), not text.
  if ((event.state & ControlMask) != 0 && symbol >= XK_a && symbol <= XK_z)
    return KeyInput{static_cast<int>('A' + (symbol - XK_a)), 0};
  if ((event.state & ControlMask) != 0 && symbol >= XK_A && symbol <= XK_Z)
    return KeyInput{static_cast<int>('A' + (symbol - XK_A)), 0};
  // Printable single-byte characters (the keypad's digits and point included).
  if (length == 1 && static_cast<unsigned char>(text[0]) >= 0x20 && text[0] != 0x7F)
    return KeyInput{InputRouting::VirtualKeyOfCharacter(text[0]), text[0]};
  return KeyInput{};
}
