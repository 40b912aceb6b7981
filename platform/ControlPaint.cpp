// The classic grey look of the predefined controls.
#include "platform/ControlPaint.h"

#include <algorithm>

#include "platform/ClassicLook.h"
#include "platform/ControlState.h"
#include "platform/DialogUnits.h"
#include "platform/Gdi.h"
#include "platform/SysColors.h"

using namespace ClassicLook;

namespace {

constexpr int kCheckBoxSize = 13;
constexpr int kRadioSize = 12;
constexpr int kBoxTextGap = 4;
// Measured inside the field's two-pixel sunken edge.
constexpr int kComboButtonWidth = 16;

// Owns the cairo context for one paint call. Copying is barred because two owners would destroy
// the same context twice. The context can be null, so callers test cr before drawing.
struct Canvas {
  explicit Canvas(HDC dc) : cr(CreateDcCairo(dc)) {}
  ~Canvas() {
    if (cr != nullptr) cairo_destroy(cr);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  cairo_t* cr;
};

// A client rectangle starts at 0,0, so its right and bottom are the width and height.
SIZE Client(HWND window) {
  RECT r{};
  GetClientRect(window, &r);
  return SIZE{r.right, r.bottom};
}

// An unknown window gives an empty text, and StyleOf below gives 0, so painters need no check of
// their own for these.
std::string TextOf(HWND window) {
  const HWND__* w = WindowCore::Find(window);
  return w == nullptr ? std::string() : w->text;
}

DWORD StyleOf(HWND window) {
  const HWND__* w = WindowCore::Find(window);
  return w == nullptr ? 0 : w->style;
}

COLORREF TextColor() { return GetSysColor(COLOR_BTNTEXT); }

void PaintPushButton(cairo_t* cr, HWND button, const ButtonState& state, SIZE size, bool isDefault,
                     bool down) {
  const bool enabled = IsWindowEnabled(button) != FALSE;
  FillSys(cr, 0, 0, size.cx, size.cy, COLOR_BTNFACE);
  int x = 0, y = 0, w = size.cx, h = size.cy;
  // The dark frame marks the default button and also the focused one. It takes one pixel on each
  // side, so the edge moves inwards: a 75 by 23 button keeps 73 by 21 for it.
  if (isDefault || state.focused) {
    Fill(cr, 0, 0, w, 1, GetSysColor(COLOR_3DDKSHADOW));
    Fill(cr, 0, h - 1, w, 1, GetSysColor(COLOR_3DDKSHADOW));
    Fill(cr, 0, 0, 1, h, GetSysColor(COLOR_3DDKSHADOW));
    Fill(cr, w - 1, 0, 1, h, GetSysColor(COLOR_3DDKSHADOW));
    x = y = 1;
    w -= 2;
    h -= 2;
  }
  if (down)
    PushedEdge(cr, x, y, w, h);
  else
    RaisedEdge(cr, x, y, w, h);
  // The caption moves one pixel right and down with the pressed face.
  const int shift = down ? 1 : 0;
  Text(cr, TextOf(button).c_str(), x + 2 + shift, y + 2 + shift, w - 4, h - 4, Align::Center, true,
       TextColor(), !enabled);
}

void PaintCheckOrRadio(cairo_t* cr, HWND button, const ButtonState& state, SIZE size, bool radio) {
  const bool enabled = IsWindowEnabled(button) != FALSE;
  const DWORD style = StyleOf(button);
  FillSys(cr, 0, 0, size.cx, size.cy, COLOR_BTNFACE);
  const int box = radio ? kRadioSize : kCheckBoxSize;
  const bool textLeft = (style & BS_LEFTTEXT) != 0;
  const int boxX = textLeft ? size.cx - box : 0;
  // Centres the box on the height: a 13-pixel box in a 17-pixel control starts at 2.
  const int boxY = (size.cy - box) / 2;
  if (radio) {
    RadioCircle(cr, boxX, boxY, state.check == BST_CHECKED, !enabled);
  } else {
    SunkenEdge(cr, boxX, boxY, box, box);
    // The inside turns grey while the button is held down, disabled or indeterminate, and has the
    // window colour otherwise.
    FillSys(cr, boxX + 2, boxY + 2, box - 4, box - 4,
            enabled && !state.pushed && state.check != BST_INDETERMINATE ? COLOR_WINDOW : COLOR_BTNFACE);
    // Indeterminate also draws the mark, but in grey, which tells it from a checked box.
    if (state.check != BST_UNCHECKED)
      CheckMark(cr, boxX + 3, boxY + 3,
                GetSysColor(enabled && state.check == BST_CHECKED ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
  }
  const int textX = textLeft ? 0 : box + kBoxTextGap;
  // The width is the same on both sides. A check box 100 wide has 83 for text, starting at 17, or
  // at 0 with the box moved to 87.
  const int textW = size.cx - box - kBoxTextGap;
  Text(cr, TextOf(button).c_str(), textX, 0, textW, size.cy, textLeft ? Align::Left : Align::Left, true,
       TextColor(), !enabled);
}

void PaintEditFace(cairo_t* cr, HWND edit, SIZE size) {
  const HWND__* w = WindowCore::Find(edit);
  const EditState* state = StateOf<EditState>(edit);
  if (w == nullptr || state == nullptr) return;
  const bool enabled = (w->style & WS_DISABLED) == 0;
  const bool readOnly = (w->style & ES_READONLY) != 0;
  FillSys(cr, 0, 0, size.cx, size.cy, enabled && !readOnly ? COLOR_WINDOW : COLOR_BTNFACE);
  const Align align = (w->style & ES_RIGHT) != 0    ? Align::Right
                      : (w->style & ES_CENTER) != 0 ? Align::Center
                                                    : Align::Left;
  constexpr int kMargin = 1;
  // The selection may run backwards, and its ends may lie past the text, so they are ordered and
  // clamped. For a text of 5, start 4 and end 1 give 1 to 4; start 9 and end 2 give 2 to 5.
  const size_t low = std::min({state->selStart, state->selEnd, w->text.size()});
  const size_t high = std::min(std::max(state->selStart, state->selEnd), w->text.size());
  // The highlight is placed by widths measured from the left margin, so only left-aligned text
  // takes this path; other alignments are drawn plain below.
  if (state->focused && low < high && align == Align::Left) {
    // The selection shows as highlighted text while the field has the focus.
    const int before = TextWidth(cr, w->text.substr(0, low).c_str());
    const int selected = TextWidth(cr, w->text.substr(low, high - low).c_str());
    Text(cr, w->text.substr(0, low).c_str(), kMargin, 0, size.cx - kMargin, size.cy, Align::Left, true,
         GetSysColor(COLOR_WINDOWTEXT));
    // The bar must be filled after the text before it and ahead of its own text, which it would
    // otherwise cover.
    FillSys(cr, kMargin + before, 1, selected, size.cy - 2, COLOR_HIGHLIGHT);
    Text(cr, w->text.substr(low, high - low).c_str(), kMargin + before, 0, size.cx, size.cy, Align::Left,
         true, GetSysColor(COLOR_HIGHLIGHTTEXT));
    Text(cr, w->text.substr(high).c_str(), kMargin + before + selected, 0, size.cx, size.cy, Align::Left,
         true, GetSysColor(COLOR_WINDOWTEXT));
    return;
  }
  Text(cr, w->text.c_str(), kMargin, 0, size.cx - 2 * kMargin, size.cy, align, true,
       GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
  if (state->focused && low == high) {
    // The caret.
    const int x = kMargin + TextWidth(cr, w->text.substr(0, low).c_str());
    // When the text is wider than the field, the caret stays on the last pixel column instead of
    // leaving the view.
    Fill(cr, std::min(x, size.cx - 1), 2, 1, size.cy - 4, GetSysColor(COLOR_WINDOWTEXT));
  }
}

}  // namespace

void PaintButton(HWND button, HDC dc) {
  const ButtonState* state = StateOf<ButtonState>(button);
  Canvas canvas(dc);
  // The state is null when the window has no button state; nothing is drawn then, nor without a
  // context.
  if (state == nullptr || canvas.cr == nullptr) return;
  const SIZE size = Client(button);
  const DWORD style = StyleOf(button);
  switch (KindOf(style)) {
    case ButtonKind::Push:
      PaintPushButton(canvas.cr, button, *state, size, false, state->pushed);
      break;
    case ButtonKind::DefaultPush:
      PaintPushButton(canvas.cr, button, *state, size, true, state->pushed);
      break;
    case ButtonKind::PushLikeCheck:
      // A push-like check box has no box or mark, so it shows its checked state by staying down.
      PaintPushButton(canvas.cr, button, *state, size, false, state->pushed || state->check == BST_CHECKED);
      break;
    case ButtonKind::Check:
      PaintCheckOrRadio(canvas.cr, button, *state, size, false);
      break;
    case ButtonKind::Radio:
      PaintCheckOrRadio(canvas.cr, button, *state, size, true);
      break;
    case ButtonKind::GroupBox:
      // PaintGroupBox fills only the strip behind the caption, so the background has to be laid
      // first.
      FillSys(canvas.cr, 0, 0, size.cx, size.cy, COLOR_BTNFACE);
      PaintGroupBox(canvas.cr, button, 0, 0);
      break;
  }
}

// Draws at an offset, so the box can also go on a canvas larger than itself. The area inside the
// frame is left as it was.
void PaintGroupBox(cairo_t* cr, HWND box, int x, int y) {
  const SIZE size = Client(box);
  const std::string text = TextOf(box);
  // The top line runs through the middle of the caption's height. The frame's height shrinks by
  // the same amount, so its bottom stays at y + size.cy.
  const int lineY = DialogUnits::kBaseUnitY / 2;
  EtchedFrame(cr, x, y + lineY, size.cx, size.cy - lineY);
  if (text.empty()) return;
  constexpr int kCaptionX = 8, kCaptionPad = 2;
  const int width = TextWidth(cr, text.c_str());
  // Breaks the frame line behind the caption, so it has to follow the frame. A caption 40 wide
  // clears 44 pixels from x + 6.
  FillSys(cr, x + kCaptionX - kCaptionPad, y, width + 2 * kCaptionPad, DialogUnits::kBaseUnitY,
          COLOR_BTNFACE);
  Text(cr, text.c_str(), x + kCaptionX, y, width + 1, DialogUnits::kBaseUnitY, Align::Left, true, TextColor(),
       IsWindowEnabled(box) == FALSE);
}

void PaintEdit(HWND edit, HDC dc) {
  Canvas canvas(dc);
  if (canvas.cr != nullptr) PaintEditFace(canvas.cr, edit, Client(edit));
}

// Turns a client x into a text position from 0 to the text's length, measuring with the same
// margin and prefix widths that PaintEditFace uses for the caret. With characters 6 wide, x = 3
// gives 0, x = 4 gives 1 and x = 10 gives 2.
size_t EditIndexAt(HWND edit, int x) {
  const HWND__* w = WindowCore::Find(edit);
  if (w == nullptr || w->text.empty()) return 0;
  const HDC dc = GetDC(edit);
  // The end of the text is the answer when x lies right of the last character's middle, or when
  // there is no context to measure with.
  size_t index = w->text.size();
  {
    // The inner block destroys the cairo context before the device context under it is released.
    Canvas canvas(dc);
    if (canvas.cr != nullptr) {
      // The boundary nearest to x: before a character while x is left of its middle.
      constexpr int kMargin = 1;
      int left = kMargin;
      for (size_t i = 0; i < w->text.size(); ++i) {
        // Measures the whole prefix each time instead of adding up single characters, so the
        // boundaries agree with where the text is drawn.
        const int right = kMargin + TextWidth(canvas.cr, w->text.substr(0, i + 1).c_str());
        if (x < (left + right) / 2) {
          index = i;
          break;
        }
        left = right;
      }
    }
  }
  ReleaseDC(edit, dc);
  return index;
}

void PaintComboField(HWND combo, HDC dc) {
  const ComboState* state = StateOf<ComboState>(combo);
  Canvas canvas(dc);
  if (state == nullptr || canvas.cr == nullptr) return;
  cairo_t* cr = canvas.cr;
  const SIZE size = Client(combo);
  const bool enabled = IsWindowEnabled(combo) != FALSE;
  FillSys(cr, 0, 0, size.cx, size.cy, COLOR_BTNFACE);
  SunkenEdge(cr, 0, 0, size.cx, size.cy);
  FillSys(cr, 2, 2, size.cx - 4, size.cy - 4, enabled ? COLOR_WINDOW : COLOR_BTNFACE);
  // The button ends at the inner side of the two-pixel edge: in a field 100 wide it covers 82 to
  // 98.
  const int buttonX = size.cx - 2 - kComboButtonWidth;
  if (state->dropped)
    PushedEdge(cr, buttonX, 2, kComboButtonWidth, size.cy - 4);
  else
    RaisedEdge(cr, buttonX, 2, kComboButtonWidth, size.cy - 4);
  FillSys(cr, buttonX + 2, 4, kComboButtonWidth - 4, size.cy - 8, COLOR_BTNFACE);
  DownArrow(cr, buttonX + kComboButtonWidth / 2, size.cy / 2,
            GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  // A negative selection means none, and the field stays blank. Any other value must be a valid
  // index into items, as it is used unchecked.
  if (state->selection < 0) return;
  const std::string& text = state->items[static_cast<size_t>(state->selection)].text;
  // The highlight starts at 3 and so ends exactly at the button; the text starts at 5 and is two
  // narrower, to end there too.
  const int fieldW = buttonX - 3;
  // While the list is open the highlight is shown on its selected row instead of in the field.
  if (state->focused && !state->dropped) {
    FillSys(cr, 3, 3, fieldW, size.cy - 6, COLOR_HIGHLIGHT);
    Text(cr, text.c_str(), 5, 2, fieldW - 2, size.cy - 4, Align::Left, true,
         GetSysColor(COLOR_HIGHLIGHTTEXT));
  } else {
    Text(cr, text.c_str(), 5, 2, fieldW - 2, size.cy - 4, Align::Left, true,
         GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
  }
}

// The list rectangle is relative to the control, and x and y are the control's own place on the
// canvas, so the two are added. An empty rectangle means there is no list to draw.
void PaintComboList(cairo_t* cr, HWND combo, int x, int y) {
  const ComboState* state = StateOf<ComboState>(combo);
  const RECT list = ComboListRectInControl(combo);
  if (state == nullptr || list.bottom <= list.top) return;
  const int left = x + list.left, top = y + list.top, w = list.right - list.left, h = list.bottom - list.top;
  Fill(cr, left, top, w, h, GetSysColor(COLOR_WINDOWFRAME));
  FillSys(cr, left + 1, top + 1, w - 2, h - 2, COLOR_WINDOW);
  // Only whole rows inside the one-pixel frame count: if rows were 13 high, a list 67 high would
  // show 5. Items after those are not drawn.
  const int shown = (h - 2) / DialogUnits::kListItemHeight;
  for (int i = 0; i < shown && static_cast<size_t>(i) < state->items.size(); ++i) {
    const int itemY = top + 1 + i * DialogUnits::kListItemHeight;
    const bool selected = i == state->selection;
    // The bar goes down before the row's text, and stays clear of the frame on both sides.
    if (selected) FillSys(cr, left + 1, itemY, w - 2, DialogUnits::kListItemHeight, COLOR_HIGHLIGHT);
    Text(cr, state->items[static_cast<size_t>(i)].text.c_str(), left + 3, itemY, w - 4,
         DialogUnits::kListItemHeight, Align::Left, true,
         GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  }
}

void PaintStatic(HWND label, HDC dc) {
  Canvas canvas(dc);
  if (canvas.cr == nullptr) return;
  cairo_t* cr = canvas.cr;
  const SIZE size = Client(label);
  const DWORD style = StyleOf(label);
  FillSys(cr, 0, 0, size.cx, size.cy, COLOR_BTNFACE);
  int inset = 0;
  if ((style & SS_SUNKEN) != 0) {
    StaticEdge(cr, 0, 0, size.cx, size.cy);
    // Keeps the text off the one-pixel edge; it is taken from both sides, hence twice from the
    // width and height below.
    inset = 1;
  }
  // The alignment is a number in the type bits, so it is masked out before comparing. Types other
  // than right and centre are drawn as left-aligned text.
  const DWORD kind = style & SS_TYPEMASK;
  const Align align = kind == SS_RIGHT ? Align::Right : kind == SS_CENTER ? Align::Center : Align::Left;
  Text(cr, TextOf(label).c_str(), inset, inset, size.cx - 2 * inset, size.cy - 2 * inset, align,
       (style & SS_CENTERIMAGE) != 0, TextColor(), IsWindowEnabled(label) == FALSE);
}
