// The "STATIC" class: text labels.
#include "platform/ControlPaint.h"
#include "platform/ControlState.h"

LRESULT StaticWindowProc(HWND label, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      const HDC dc = BeginPaint(label, &paint);
      PaintStatic(label, dc);
      EndPaint(label, &paint);
      return 0;
    }
    // Returning 1 tells BeginPaint that the background is dealt with, so fErase stays FALSE and
    // the drawing is left to PaintStatic.
    case WM_ERASEBKGND:
      return 1;
    default:
      return DefWindowProc(label, message, wParam, lParam);
  }
}
