#include "platform/win32/Win32Dialogs.h"

#include <vector>

#include "base/Shielded.h"
#include "base/error.h"
#include "platform/win32/WinApi.h"
#include "platform/win32/WinText.h"

namespace tarnwick::win32 {

int32_t Win32Dialogs::MsgBox(std::u16string_view prompt, int32_t style, std::u16string_view title) {
  // The runtime's style and answer numbers are the system's own.
  const int answer = MessageBoxW(GetActiveWindow(), Wide(prompt).c_str(), Wide(title).c_str(),
                                 static_cast<UINT>(style) | MB_SETFOREGROUND);
  if (answer == 0) ThrowWin32(kErrInvalidArgument, "cannot show a message box", prompt, GetLastError());
  return answer;
}

namespace {

constexpr WORD kPromptId = 100;
constexpr WORD kTextId = 101;

// A dialog template in memory: the header, then each item, every one on a DWORD boundary.
class DialogTemplate {
 public:
  DialogTemplate(std::u16string_view title, short cx, short cy) {
    Dword(DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU);
    Dword(0);  // extended style
    Word(0);   // item count, set as items are added
    Word(0), Word(0), Word(static_cast<WORD>(cx)), Word(static_cast<WORD>(cy));
    Word(0), Word(0);  // no menu, the dialog class
    Text(title);
    Word(9), Text(u"宋体");  // the dialog font of a Chinese system
  }
  void Item(DWORD style, short x, short y, short cx, short cy, WORD id, WORD cls, std::u16string_view text) {
    while (bytes_.size() % 4) bytes_.push_back(0);
    Dword(style | WS_CHILD | WS_VISIBLE), Dword(0);
    Word(static_cast<WORD>(x)), Word(static_cast<WORD>(y)), Word(static_cast<WORD>(cx)),
        Word(static_cast<WORD>(cy)), Word(id);
    Word(0xFFFF), Word(cls);  // a predefined class by its atom
    Text(text);
    Word(0);  // no creation data
    ++*reinterpret_cast<WORD*>(bytes_.data() + 8);
  }
  const DLGTEMPLATE* get() const { return reinterpret_cast<const DLGTEMPLATE*>(bytes_.data()); }

 private:
  void Word(WORD w) {
    bytes_.insert(bytes_.end(), reinterpret_cast<char*>(&w), reinterpret_cast<char*>(&w) + 2);
  }
  void Dword(DWORD d) { Word(LOWORD(d)), Word(HIWORD(d)); }
  void Text(std::u16string_view t) {
    for (char16_t c : t) Word(c == 0 ? u' ' : c);  // a NUL would end the text early
    Word(0);
  }
  std::vector<char> bytes_;
};

struct InputBoxState {
  std::u16string defaultText;
  std::optional<std::u16string> answer;
};

INT_PTR InputBoxMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* state = reinterpret_cast<InputBoxState*>(GetWindowLongPtrW(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG: {
      SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      state = reinterpret_cast<InputBoxState*>(lParam);
      HWND text = GetDlgItem(dialog, kTextId);
      SetWindowTextW(text, Wide(state->defaultText).c_str());
      SendMessageW(text, EM_SETSEL, 0, -1);  // the default text selected, so typing replaces it
      SetForegroundWindow(dialog);
      SetFocus(text);
      return FALSE;  // the focus is set
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        HWND text = GetDlgItem(dialog, kTextId);
        std::wstring typed(static_cast<size_t>(GetWindowTextLengthW(text)) + 1, L'\0');
        typed.resize(static_cast<size_t>(GetWindowTextW(text, typed.data(), static_cast<int>(typed.size()))));
        state->answer = Narrow16(typed);
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

// No exception may cross into the dialog manager: a failing step leaves the message unhandled.
INT_PTR CALLBACK InputBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return Shielded([&] { return InputBoxMessage(dialog, message, wParam, lParam); },
                  [] { return INT_PTR{FALSE}; });
}

}  // namespace

std::optional<std::u16string> Win32Dialogs::InputBox(std::u16string_view prompt, std::u16string_view title,
                                                     std::u16string_view defaultText) {
  // Dialog units; the button column on the right, the text box across the bottom.
  DialogTemplate box(title, 252, 84);
  box.Item(SS_LEFT | SS_NOPREFIX, 7, 7, 182, 50, kPromptId, 0x0082, prompt);
  box.Item(BS_DEFPUSHBUTTON | WS_TABSTOP, 197, 7, 48, 14, IDOK, 0x0080, u"确定");
  box.Item(BS_PUSHBUTTON | WS_TABSTOP, 197, 25, 48, 14, IDCANCEL, 0x0080, u"取消");
  box.Item(ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 7, 63, 238, 13, kTextId, 0x0081, u"");
  InputBoxState state{std::u16string(defaultText), std::nullopt};
  const INT_PTR shown = DialogBoxIndirectParamW(GetModuleHandleW(nullptr), box.get(), GetActiveWindow(),
                                                InputBoxProc, reinterpret_cast<LPARAM>(&state));
  if (shown == -1 || shown == 0)
    ThrowWin32(kErrInvalidArgument, "cannot show an input box", prompt, GetLastError());
  return state.answer;
}

void Win32Clock::DoEvents() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

void Win32Clock::Sleep(int32_t ms) {
  if (ms >= 1) ::Sleep(static_cast<DWORD>(ms));
}

}  // namespace tarnwick::win32
