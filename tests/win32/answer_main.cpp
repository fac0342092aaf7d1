// tarnwick-answer: answers the next message box on the desktop as a user would, for the checks
// under Wine of programs that end with one: waits for a box (of any program) up to 30 seconds,
// writes its text in UTF-8 to the file named by the first argument, and presses OK. Exits with 0
// when it answered a box, 1 when none came.
#include <cstdio>
#include <string>

#include "base/text.h"
#include "platform/win32/WinApi.h"
#include "platform/win32/WinText.h"

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  for (int tries = 0; tries < 600; ++tries) {
    HWND box = FindWindowW(L"#32770", nullptr);
    // A box still being made has no text yet.
    wchar_t text[1024] = {};
    if (box && IsWindowVisible(box) && GetDlgItemTextW(box, 0xFFFF, text, 1024) > 0) {
      const std::string utf8 = tarnwick::ToUtf8(tarnwick::win32::Narrow16(text));
      if (FILE* f = _wfopen(argv[1], L"wb")) {
        std::fwrite(utf8.data(), 1, utf8.size(), f);
        std::fclose(f);
      }
      PostMessageW(box, WM_COMMAND, IDOK, 0);
      return 0;
    }
    Sleep(50);
  }
  return 1;
}
