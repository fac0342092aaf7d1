/*
 * Appends one tab-separated UTF-8 line per started program or address to a file in the temp
 * folder, and reads them back as pairs.
 */
#include "apps/winhost/StartedPrograms.h"

#include <fstream>

#include "base/text.h"
#include "platform/win32/WinApi.h"
#include "platform/win32/WinText.h"

namespace tarnwick::winhost {

std::wstring StartedFile() {
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  return std::wstring(temp) + L"tarnwick-started.txt";
}

void RecordStarted(const std::wstring& what, const std::wstring& line) {
  const std::string text = ToUtf8(win32::Narrow16(what + L"\t" + line)) + "\n";
  // Appending with shared access lets several processes write and read the file; if it cannot be
  // opened the line is dropped.
  const HANDLE file = CreateFileW(StartedFile().c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  CloseHandle(file);
}

std::vector<std::pair<std::u16string, std::u16string>> Started() {
  std::ifstream in(StartedFile().c_str(), std::ios::binary);
  std::vector<std::pair<std::u16string, std::u16string>> lines;
  for (std::string line; std::getline(in, line);) {
    const size_t tab = line.find('\t');
    // Lines without a tab are skipped, and a missing file gives no lines; the split is at the
    // first tab.
    if (tab != std::string::npos)
      lines.emplace_back(FromUtf8(line.substr(0, tab)), FromUtf8(line.substr(tab + 1)));
  }
  return lines;
}

}  // namespace tarnwick::winhost
