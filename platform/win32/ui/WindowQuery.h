#pragma once
// A question to the add-in's form windows about one of their windows by its forms name, for a
// program that drives those windows from the same thread (the session host on Windows, which
// reaches the add-in only through COM and the window system). Sent with SendMessageW to each
// top-level window of kFormWindowClass; lParam points to the query, so only a sender on the
// window's own thread is answered. The form of that name answers 1 and fills in the answer.
#include <cstdint>

#include "platform/win32/WinApi.h"

namespace tarnwick::win32 {

inline constexpr wchar_t kFormWindowClass[] = L"TarnwickForm";

// Plain data only: the sender and the add-in are separate modules, each with its own library.
struct WindowQuery {
  const wchar_t* form = L"";  // the form's name
  const wchar_t* path = L"";  // a control's path in it ("picBox", "ucCanvas.picDraw"); empty: the form
  // What the script does to the window, as its verbs do on the other platform: the combo box's
  // item of that text chosen, the text box's text set. Null for none.
  const wchar_t* pick = nullptr;
  const wchar_t* setText = nullptr;
  // What else the window is asked (kAskNone: only the answer below). The asks that read return
  // text in the sender's buffer.
  enum Ask : int32_t {
    kAskNone,
    kAskText,      // the text it shows: a label's caption, a list's or text field's text, a form's caption
    kAskLines,     // a list box's lines, each ended by "\n"
    kAskDrawing,   // the form's drawing canvas's picture data string
    kAskFill,      // setText goes to its text field, or to the one shown inside a user control
    kAskListLine,  // the list box's line of text `pick` scrolled into view; `screen` becomes the line's
    kAskTreeNode,  // the tree's node `node` (1 is the root) clicked as the user clicks it
    kAskLayout,    // what the form's layout check finds (overlaps, cut captions), each ended by "\n"
    kAskCloseBox,  // `screen` becomes the form's close box in its caption
    // What keeps the window from the user's sight: the name of the outermost of the form, the
    // window's containers and the window itself that is not visible, `done` only when there is
    // one; `accepts` when that is the window asked about itself.
    kAskHidden,
  };
  Ask ask = kAskNone;
  int32_t node = 0;
  wchar_t* text = nullptr;    // the sender's buffer for what an ask reads
  uint32_t textCapacity = 0;  // its size in characters
  uint32_t textLength = 0;    // the length read; more than the capacity: ask again with room
  // The answer. Every form window asked says what the window system could not give a window so
  // far (null for nothing: "drawing" without a canvas, "the rich-text box"), so a host can tell a
  // window that failed to open for want of it from one that is simply not there.
  const wchar_t* lacking = nullptr;
  bool visible = false;  // loaded, and shown with every container
  RECT screen{};         // the window's rectangle on the screen
  HWND hwnd = nullptr;   // the window, or for a windowless control the window it lies on
  bool accepts = false;  // the window is a combo box (pick) or a text box (setText)
  bool done = false;     // the pick or the text was taken
};

inline UINT WindowQueryMessage() { return RegisterWindowMessageW(L"TarnwickWindowQuery"); }

// The screen point a pop-up menu of the add-in was asked to open at, kept in the menu's data
// (MENUINFO.dwMenuData) for the driving program to read: x and y as 16-bit values, which fit a
// 32-bit pointer's room.
inline ULONG_PTR PopupPointData(int32_t x, int32_t y) {
  return static_cast<ULONG_PTR>(static_cast<uint16_t>(x)) |
         (static_cast<ULONG_PTR>(static_cast<uint16_t>(y)) << 16);
}
inline POINT PopupPointOf(ULONG_PTR data) {
  return {static_cast<int16_t>(data & 0xFFFF), static_cast<int16_t>((data >> 16) & 0xFFFF)};
}

}  // namespace tarnwick::win32
