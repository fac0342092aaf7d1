/*
 * Finds the add-in's form windows on the calling thread by window class and sends each one a
 * registered message carrying a WindowQuery; the first to answer 1 ends the search. AskAddinWindow
 * splits a WINDOW.CONTROL name and turns misses into script errors; ReadAddinWindow repeats the
 * ask with a larger buffer until the text fits.
 */
#include "apps/winhost/AddinWindows.h"

#include "apps/session/ScriptWords.h"
#include "apps/winhost/NotYetOnWindows.h"
#include "base/text.h"
#include "platform/win32/WinText.h"

namespace tarnwick::winhost {

namespace {

struct WindowSearch {
  std::wstring form, path;
  win32::WindowQuery query;
  bool found = false;
};

BOOL CALLBACK AskFormWindow(HWND hwnd, LPARAM data) {
  auto& s = *reinterpret_cast<WindowSearch*>(data);
  wchar_t cls[64] = {};
  GetClassNameW(hwnd, cls, 64);
  if (std::wstring_view(cls) != win32::kFormWindowClass) return TRUE;
  s.found = SendMessageW(hwnd, win32::WindowQueryMessage(), 0, reinterpret_cast<LPARAM>(&s.query)) == 1;
  // Returning FALSE stops EnumThreadWindows at the first window that answered.
  return !s.found;
}

}  // namespace

std::optional<win32::WindowQuery> FindAddinWindow(std::u16string_view form, std::u16string_view path,
                                                  win32::WindowQuery ask) {
  WindowSearch search{std::wstring(form.begin(), form.end()), std::wstring(path.begin(), path.end()), ask};
  // The pointers are set after `search` is built, so they point at its own strings, which live
  // through the whole enumeration.
  search.query.form = search.form.c_str();
  search.query.path = search.path.c_str();
  EnumThreadWindows(GetCurrentThreadId(), AskFormWindow, reinterpret_cast<LPARAM>(&search));
  // A window that reports what it lacks throws, unless a visible window answered.
  if (!(search.found && search.query.visible) && search.query.lacking)
    throw NotYetOnWindows(ToUtf8(win32::Narrow16(search.query.lacking)) +
                          (form.empty() ? "" : " for the window " + ToUtf8(form)));
  if (!search.found) return std::nullopt;
  return search.query;
}

win32::WindowQuery AskAddinWindow(std::u16string_view target, win32::WindowQuery ask) {
  const size_t dot = target.find(u'.');
  const std::u16string_view form = target.substr(0, dot);
  const std::u16string_view path = dot == std::u16string_view::npos ? u"" : target.substr(dot + 1);
  if (auto found = FindAddinWindow(form, path, ask)) return *found;
  // For "Main.OK" with no OK control but an open Main, this reports the missing control, not a
  // missing window.
  if (!path.empty() && FindAddinWindow(form, u"")) throw sim::ScriptError("no control " + ToUtf8(target));
  throw sim::ScriptError("no open window " + ToUtf8(form));
}

std::optional<std::u16string> ReadAddinWindow(std::u16string_view target, win32::WindowQuery::Ask ask) {
  std::wstring buffer(4096, L'\0');
  for (;;) {
    win32::WindowQuery q;
    q.ask = ask;
    q.text = buffer.data();
    q.textCapacity = static_cast<uint32_t>(buffer.size());
    q = AskAddinWindow(target, q);
    if (!q.done) return std::nullopt;
    // A reported length beyond the buffer means the text was cut: for 5000 against 4096 the buffer
    // grows to 5000 and the ask is repeated.
    if (q.textLength <= buffer.size()) return win32::Narrow16(std::wstring_view(buffer.data(), q.textLength));
    buffer.assign(q.textLength, L'\0');
  }
}

}  // namespace tarnwick::winhost
