#include "apps/winhost/DialogAnswers.h"

#include <cstdio>
#include <cwchar>

#include "apps/winhost/WinInput.h"
#include "base/text.h"
#include "platform/win32/WinText.h"
#include "platform/win32/ui/WindowQuery.h"

namespace tarnwick::winhost {

namespace {

void DismissMenu(HWND menu) {
  PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 0);
  PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 0);
}

}  // namespace

// The pop-up menu's item of the name queued first, clicked as the user clicks it (the window
// manager gives each item its name as its data); without a choice, or when the name is not among
// the enabled items, the menu closes unchosen.
void DialogAnswers::AnswerMenu(HWND window) {
  const auto menu = reinterpret_cast<HMENU>(SendMessageW(window, MN_GETHMENU, 0, 0));
  if (menu && menu == menuAnswered_) return;
  menuAnswered_ = menu;
  answeredSinceClick_ = true;
  // The window manager keeps the point it asked for in the menu's data.
  MENUINFO asked{};
  asked.cbSize = sizeof asked;
  asked.fMask = MIM_MENUDATA;
  if (menu && GetMenuInfo(menu, &asked)) lastMenuAt_ = win32::PopupPointOf(asked.dwMenuData);
  if (!menu || menuItems_.empty()) return DismissMenu(window);
  const std::wstring name = menuItems_.front();
  menuItems_.pop_front();
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_DATA | MIIM_STATE;
    RECT r{};
    if (!GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info) || !info.dwItemData) continue;
    if (_wcsicmp(reinterpret_cast<const wchar_t*>(info.dwItemData), name.c_str()) != 0) continue;
    if ((info.fState & MFS_DISABLED) || !GetMenuItemRect(nullptr, menu, static_cast<UINT>(i), &r)) break;
    SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    INPUT in[2]{};
    in[0].type = in[1].type = INPUT_MOUSE;
    in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, in, sizeof(INPUT));
    return;
  }
  DismissMenu(window);
}

// An in-place label edit (an edit box the window manager opens over a tree view of the add-in's)
// ends with the text queued, as typed and ended with Enter.
void DialogAnswers::AnswerLabelEdit() {
  const HWND focus = GetFocus();
  if (labelEdits_.empty() || !focus || _wcsicmp(ClassOf(focus).c_str(), L"Edit") != 0 ||
      ClassOf(GetParent(focus)) != win32::kFormWindowClass)
    return;
  SetWindowTextW(focus, labelEdits_.front().c_str());
  labelEdits_.pop_front();
  PostMessageW(focus, WM_KEYDOWN, VK_RETURN, 0);
}

void DialogAnswers::AnswerShown() {
  if (const HWND menu = FindWindowW(L"#32768", nullptr); menu && IsWindowVisible(menu))
    AnswerMenu(menu);
  else
    menuAnswered_ = nullptr;
  AnswerLabelEdit();
  HWND box = FindWindowW(L"#32770", nullptr);
  if (!box || (box == boxAnswered_ && IsWindowVisible(box))) return;
  // A file dialog: the queued file typed into its name field and opened, or the dialog cancelled;
  // without a queued choice it waits for the user, as the other host's does not.
  constexpr int kFileNameCombo = 0x47C, kFileNameEdit = 0x480;
  if (const int field = GetDlgItem(box, kFileNameCombo)  ? kFileNameCombo
                        : GetDlgItem(box, kFileNameEdit) ? kFileNameEdit
                                                         : 0) {
    if (files_.empty()) return;
    const std::optional<std::wstring> file = files_.front();
    files_.pop_front();
    boxAnswered_ = box;
    if (file) SetDlgItemTextW(box, field, file->c_str());
    PostMessageW(GetDlgItem(box, file ? IDOK : IDCANCEL), BM_CLICK, 0, 0);
    return;
  }
  constexpr int kInputText = 101;  // the input box's text field (platform/win32/Win32Dialogs.cpp)
  if (GetDlgItem(box, kInputText) && !GetDlgItem(box, 0xFFFF)) {
    // An input box: the queued text, or what it offers when none was queued.
    if (!inputs_.empty()) {
      SetDlgItemTextW(box, kInputText, reinterpret_cast<const wchar_t*>(inputs_.front().c_str()));
      inputs_.pop_front();
    }
    boxAnswered_ = box;
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    return;
  }
  wchar_t text[1024] = {};
  if (GetDlgItemTextW(box, 0xFFFF, text, 1024) == 0) return;  // still being made
  wchar_t title[256] = {};
  GetWindowTextW(box, title, 256);
  boxAnswered_ = box;
  answeredSinceClick_ = true;
  // Without a queued answer, the box's default button, as a user pressing Enter.
  const LRESULT defaultId = SendMessageW(box, DM_GETDEFID, 0, 0);
  int answer = HIWORD(defaultId) == DC_HASDEFID ? LOWORD(defaultId) : IDOK;
  if (std::wstring(text).find(L"Windows 版中尚未提供") != std::wstring::npos) {
    refusedWindow_ = true;  // a window this build cannot show yet
  } else {
    boxes_.push_back(win32::Narrow16(text));
    std::fprintf(stderr, "[%s] %s\n", ToUtf8(win32::Narrow16(title)).c_str(), ToUtf8(boxes_.back()).c_str());
    if (!buttons_.empty()) {
      answer = buttons_.front();  // the runtime's answer numbers are the system's
      buttons_.pop_front();
    }
  }
  PostMessageW(box, WM_COMMAND, static_cast<WPARAM>(answer), 0);
}

}  // namespace tarnwick::winhost
