// X key symbols as the virtual keys and characters the windows know.
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <cctype>

#include "platform/Messages.h"
#include "platform/X11Connection.h"

namespace {

// Keys that carry no character of their own for the windows.
int CommandKey(KeySym symbol) {
  switch (symbol) {
    case XK_Left: case XK_KP_Left: return VK_LEFT;
    case XK_Right: case XK_KP_Right: return VK_RIGHT;
    case XK_Up: case XK_KP_Up: return VK_UP;
    case XK_Down: case XK_KP_Down: return VK_DOWN;
    case XK_Home: case XK_KP_Home: return VK_HOME;
    case XK_End: case XK_KP_End: return VK_END;
    case XK_Delete: case XK_KP_Delete: return VK_DELETE;
    case XK_Escape: return VK_ESCAPE;
    case XK_Shift_L: case XK_Shift_R: return VK_SHIFT;
    default: return 0;
  }
}

// The virtual key of a character key, as the simulated typing names them.
int CharacterKey(char c) {
  const auto u = static_cast<unsigned char>(c);
  if (std::isalpha(u)) return std::toupper(u);
  if (std::isdigit(u) || c == ' ') return u;
  switch (c) {
    case '.': return 0xBE;
    case '-': return 0xBD;
    case '+': return 0xBB;
    case ',': return 0xBC;
    default: return 0xDE;
  }
}

}  // namespace

KeyInput TranslateKey(XKeyEvent& event) {
  char text[8] = {};
  KeySym symbol = NoSymbol;
  const int length = XLookupString(&event, text, sizeof text, &symbol, nullptr);
  switch (symbol) {
    case XK_Return: case XK_KP_Enter: case XK_ISO_Enter: return KeyInput{VK_RETURN, '\r'};
    case XK_Tab: case XK_ISO_Left_Tab: case XK_KP_Tab: return KeyInput{VK_TAB, '\t'};
    case XK_BackSpace: return KeyInput{VK_BACK, '\b'};
    default: break;
  }
  if (const int command = CommandKey(symbol); command != 0) return KeyInput{command, 0};
  // Printable single-byte characters (the keypad's digits and point included).
  if (length == 1 && static_cast<unsigned char>(text[0]) >= 0x20 && text[0] != 0x7F)
    return KeyInput{CharacterKey(text[0]), text[0]};
  return KeyInput{};
}
