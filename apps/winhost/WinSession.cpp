#include "apps/winhost/WinSession.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <utility>

#include "apps/winhost/NotYetOnWindows.h"
#include "apps/winhost/ScreenSnapshot.h"
#include "apps/winhost/SnapshotPixels.h"
#include "apps/winhost/StartedPrograms.h"
#include "apps/winhost/WinInput.h"
#include "apps/winstandin/UnstallWindow.h"
#include "base/error.h"
#include "platform/win32/Win32Processes.h"

// After the Windows headers, which they need.
#include <shellapi.h>
#include <tlhelp32.h>
#include <winioctl.h>

namespace tarnwick::winhost {

namespace ui = platform::ui;

std::u16string PathIn(const std::wstring& folder, std::u16string_view file) {
  std::u16string path(file);
  std::replace(path.begin(), path.end(), u'/', u'\\');
  if (path.size() >= 2 && path[1] == u':') return path;
  return win32::Narrow16(folder) + u"\\" + path;
}

WinSession::WinSession(HostRun& run, std::wstring out, std::wstring in, platform::FileSystem& files,
                       const platform::CodePage& codePage, std::u16string addinFolder)
    : run_(run),
      word_(run.Word()),
      out_(std::move(out)),
      in_(std::move(in)),
      codePage_(codePage),
      addinFolder_(std::move(addinFolder)),
      files_(files, codePage, [this](std::u16string_view path) { return AddinPath(path); }) {}

void WinSession::Pump(DWORD ms) { run_.Messages().Pump(ms); }

void WinSession::AwaitInput(DWORD ms) {
  run_.Input().AwaitTaken(run_.Messages());
  run_.Messages().PumpInput(ms);
}

void WinSession::MoveMouseTo(ui::PixelPoint p) {
  restingPointer_ = p;
  SetCursorPos(p.x, p.y);
  NudgeMouse();  // so the window under the pointer hears it
}

WinSession::~WinSession() {
  if (!program_) return;
  if (WaitForSingleObject(program_, 0) == WAIT_TIMEOUT) TerminateProcess(program_, 1);
  CloseHandle(program_);
}

void WinSession::TypeCharacter(char16_t c) {
  // Where the keyboard is: a window of the add-in that has the focus (a label's text box) takes
  // the key as typed; Word's text otherwise, as real input that the add-in's keyboard hook (play
  // mode) sees first.
  if (AddinHasFocus())
    TypeInto(GetFocus(), c);
  else
    SendCharacter(c == u'\n' ? u'\r' : c);
  run_.Input().AwaitTaken(run_.Messages());
  run_.Messages().PumpUntilTimersTicked(45);  // the add-in's 30 ms watchers run before the next key
}

void WinSession::PressKey(const sim::ScriptKey& key) {
  // A plain key for a text box of the add-in's that has the keyboard (a label's) goes there, as
  // a typed character does. Other keys go as real input, which the add-in's keyboard hook (play
  // mode) and hotkeys see first.
  if (AddinHasFocus() && ClassOf(GetFocus()) != win32::kFormWindowClass && key.shift == 0 &&
      !TakenByHotkey(key.virtualKey))
    PressInto(GetFocus(), key.virtualKey);
  else
    SendKey(key);
  AwaitInput(80);
}

void WinSession::Pick(std::u16string_view control, const std::u16string& item) {
  const std::wstring wanted(item.begin(), item.end());
  win32::WindowQuery q;
  q.pick = wanted.c_str();
  const win32::WindowQuery combo = AskAddinWindow(control, q);
  if (!combo.accepts) {
    // A list box's line is clicked, scrolled into view first, as the user would.
    q.ask = win32::WindowQuery::kAskListLine;
    const win32::WindowQuery list = AskAddinWindow(control, q);
    if (!list.accepts) throw sim::ScriptError("not a list box: " + ToUtf8(control));
    if (!list.done) throw sim::ScriptError("no line " + ToUtf8(item) + " in " + ToUtf8(control));
    Pump(20);
    MoveMouseTo({list.screen.left + 8, (list.screen.top + list.screen.bottom) / 2});
    Button(ui::kLeftButton, true);
    Button(ui::kLeftButton, false);
    AwaitInput(GetDoubleClickTime() + 100);  // the next pick is no double-click
    return;
  }
  if (!combo.done) throw sim::ScriptError("no item " + ToUtf8(item) + " in " + ToUtf8(control));
  Pump(50);
}

void WinSession::ClickTreeNode(std::u16string_view control, int32_t node) {
  win32::WindowQuery q;
  q.ask = win32::WindowQuery::kAskTreeNode;
  q.node = node;
  const win32::WindowQuery tree = AskAddinWindow(control, q);
  if (!tree.accepts) throw sim::ScriptError("not a tree: " + ToUtf8(control));
  if (!tree.done) throw sim::ScriptError("the tree has no node " + std::to_string(node));
  Pump(80);
}

void WinSession::Wheel(std::u16string_view target, ui::PixelPoint offset, int32_t notches) {
  ui::PixelPoint origin = WordOrigin();
  if (target != u"Word") {
    const win32::WindowQuery w = AskAddinWindow(target);
    origin = {w.screen.left, w.screen.top};
  }
  const POINT at{origin.x + offset.x, origin.y + offset.y};
  MoveMouseTo({at.x, at.y});
  Pump(20);
  // The wheel turns the window under the pointer, as Windows 10 and later send it (Wine sends it
  // to the window with the keyboard).
  const auto delta = static_cast<int16_t>(notches * WHEEL_DELTA);
  run_.Input().Post(WindowFromPoint(at), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)),
                    MAKELPARAM(static_cast<WORD>(at.x), static_cast<WORD>(at.y)));
  AwaitInput(80);
}

void WinSession::BlockTemporaryFiles(bool) {
  throw NotYetOnWindows(
      "block-temp (a scanner that locks every temporary file as it is made: on Windows only a "
      "file system filter driver refuses another program's files so, which a test host cannot be)");
}

void WinSession::LimitFreeSpace(std::optional<uint64_t>) {
  throw NotYetOnWindows(
      "disk-free (a disk with only so much room: a small disk of its own is a volume mounted by the "
      "administrator, which a test host cannot make)");
}

void WinSession::BeWindows64() {
  // What the script asks of the machine is what it is here, or the script cannot run.
  SYSTEM_INFO system{};
  GetNativeSystemInfo(&system);
  DWORD type = 0;
  if (system.wProcessorArchitecture != PROCESSOR_ARCHITECTURE_AMD64 ||
      !GetBinaryTypeW(win32::Wide(AddinPath(u"uninstall.exe")).c_str(), &type) || type != SCS_32BIT_BINARY)
    throw NotYetOnWindows(
        "windows-64bit (the 32-bit uninstall.exe on a 64-bit Windows: this prefix or this folder is not "
        "that)");
}

void WinSession::RunWithFullAdministratorToken() {
  // Wine's programs have one; a Windows test account with a limited token cannot be given it.
  if (!win32::HasFullAdministratorToken())
    throw NotYetOnWindows("full-admin-token (this host runs with a limited token)");
}

void WinSession::SetTemporaryFolder(const std::u16string& folder) {
  // The programs started from here inherit it; GetTempPath reads TMP first.
  const std::wstring path = win32::Wide(folder);
  SetEnvironmentVariableW(L"TMP", path.c_str());
  SetEnvironmentVariableW(L"TEMP", path.c_str());
}

void WinSession::DenyWrite(const std::u16string&) {
  throw NotYetOnWindows(
      "deny-write (a folder the user cannot write: Wine run by the superuser writes anywhere; "
      "scripts/test-windows shows the refusal with the probe's name taken)");
}

std::optional<ui::PixelRect> WinSession::WindowPlace(std::u16string_view window) {
  const auto form = FindAddinWindow(window, u"");
  if (!form) return std::nullopt;
  return ui::PixelRect{form->screen.left, form->screen.top, form->screen.right, form->screen.bottom};
}

std::optional<sim::SessionHost::HiddenPart> WinSession::Hidden(std::u16string_view target) {
  using Kind = HiddenPart::Kind;
  const size_t dot = target.find(u'.');
  const std::u16string_view form = target.substr(0, dot);
  // uninstall.exe's window, in a process of its own, shows its controls while it is shown.
  if (ProgramControl(target)) {
    if (IsWindowVisible(win32::FindUnstallWindow())) return std::nullopt;
    return HiddenPart{Kind::kWindow, std::u16string(form)};
  }
  std::wstring name(256, L'\0');
  win32::WindowQuery ask;
  ask.ask = win32::WindowQuery::kAskHidden;
  ask.text = name.data();
  ask.textCapacity = static_cast<uint32_t>(name.size());
  const win32::WindowQuery answer = AskAddinWindow(target, ask);
  if (!answer.done) return std::nullopt;
  name.resize(std::min<size_t>(answer.textLength, name.size()));
  HiddenPart hidden{Kind::kContainer, win32::Narrow16(name)};
  if (answer.accepts)
    hidden.kind = dot == std::u16string_view::npos ? Kind::kWindow : Kind::kItself;
  else if (const auto window = FindAddinWindow(form, u""); window && !window->visible)
    hidden.kind = Kind::kWindow;
  return hidden;
}

std::optional<sim::SessionHost::MenuPlace> WinSession::LastMenuFrom(std::u16string_view control) {
  const win32::WindowQuery window = AskAddinWindow(control);
  const std::optional<POINT> at = run_.Answers().LastMenuAt();
  if (!at) return std::nullopt;
  HDC screen = GetDC(nullptr);
  const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 96;
  if (screen) ReleaseDC(nullptr, screen);
  return MenuPlace{{at->x - window.screen.left, at->y - window.screen.top}, dpi};
}

bool WinSession::InFrontOfWord(std::u16string_view window) {
  const auto form = FindAddinWindow(window, u"");
  if (!form || !form->hwnd) return false;
  const HWND word = FindWindowW(L"OpusApp", nullptr);
  for (HWND w = GetTopWindow(nullptr); w && w != word; w = GetWindow(w, GW_HWNDNEXT))
    if (w == form->hwnd) return true;
  return false;
}

std::vector<std::u16string> WinSession::ShellOpened() {
  std::vector<std::u16string> opened;
  for (const auto& [what, line] : Started())
    if (what == u"open") opened.push_back(line);
  return opened;
}

void WinSession::AwaitOutside(const std::function<bool()>& arrived) {
  for (const DWORD end = GetTickCount() + 5000; !arrived() && static_cast<int32_t>(end - GetTickCount()) > 0;)
    Pump(50);
}

std::optional<std::vector<std::u16string>> WinSession::ListLines(std::u16string_view control) {
  const auto text = ReadAddinWindow(control, win32::WindowQuery::kAskLines);
  if (!text) return std::nullopt;
  std::vector<std::u16string> lines;
  for (size_t at = 0, end; at < text->size(); at = end + 1) {
    end = text->find(u'\n', at);
    if (end == std::u16string::npos) end = text->size();
    lines.push_back(text->substr(at, end - at));
  }
  return lines;
}

void WinSession::PutOnClipboard(const std::u16string& text) {
  win32::Win32Clipboard clipboard;
  clipboard.Clear();
  clipboard.SetText(text);
}

void WinSession::HoldClipboard(bool held) {
  if (held)
    clipboardHolder_.Hold();
  else
    clipboardHolder_.Release();
}

bool WinSession::RunLine(const std::vector<std::u16string>& t) {
  const std::optional<bool> result = verbs_.Run(t);
  if (!result) throw NotYetOnWindows(ToUtf8(t[0]));
  if (run_.Answers().RefusedWindow()) {
    std::string line;
    for (const auto& word : t) line += (line.empty() ? "" : " ") + ToUtf8(word);
    throw NotYetOnWindows("the window that " + line + " opens");
  }
  return *result;
}

void WinSession::Enter(std::u16string_view control, const std::u16string& text, bool fill) {
  const std::wstring value(text.begin(), text.end());
  win32::WindowQuery q;
  q.setText = value.c_str();
  if (fill) q.ask = win32::WindowQuery::kAskFill;
  if (!AskAddinWindow(control, q).done) throw sim::ScriptError("not a text box: " + ToUtf8(control));
  Pump(50);
}

void WinSession::RunProgram(const std::u16string& program, const std::vector<std::u16string>& arguments) {
  if (!files_.Files().FileExists(program))
    throw sim::ScriptError("no program the machine runs: " + ToUtf8(program));
  if (program_) CloseHandle(program_), program_ = nullptr;
  std::wstring line = win32::Wide(win32::CommandLineOf(program, arguments));
  const std::wstring folder = win32::Wide(program.substr(0, program.find_last_of(u'\\')));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                      &started))
    throw sim::ScriptError("cannot start " + ToUtf8(program));
  CloseHandle(started.hThread);
  program_ = started.hProcess;
  programId_ = started.dwProcessId;
  programName_ = ToUtf8(program.substr(program.find_last_of(u'\\') + 1));
  SettleProgram();
  // A program the user starts comes to the front with its window, as Windows lets a program
  // started from the one in front take its place.
  if (const HWND window = win32::FindUnstallWindow();
      window && WaitForSingleObject(program_, 0) == WAIT_TIMEOUT) {
    SetForegroundWindow(window);
    Pump(100);
  }
}

std::u16string WinSession::ShortPathName(const std::u16string& path) {
  const std::wstring wide = win32::Wide(path);
  const DWORD size = GetShortPathNameW(wide.c_str(), nullptr, 0);
  std::wstring out(size, L'\0');
  const DWORD got = size == 0 ? 0 : GetShortPathNameW(wide.c_str(), out.data(), size);
  if (got == 0 || got >= size) throw sim::ScriptError("no short name for " + ToUtf8(path));
  out.resize(got);
  return win32::Narrow16(out);
}

bool WinSession::ProgramHasChildren() const {
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return false;
  std::vector<std::pair<DWORD, DWORD>> processes;  // each process and its parent
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
    processes.emplace_back(entry.th32ProcessID, entry.th32ParentProcessID);
  CloseHandle(snapshot);
  std::vector<DWORD> family{programId_};
  for (size_t i = 0; i < family.size(); ++i)
    for (const auto& [id, parent] : processes)
      if (parent == family[i] && id != programId_ &&
          std::find(family.begin(), family.end(), id) == family.end())
        family.push_back(id);
  return family.size() > 1;
}

bool WinSession::ProgramWaitsForUser() const {
  const HWND window = win32::FindUnstallWindow();
  DWORD owner = 0;
  if (!window || (GetWindowThreadProcessId(window, &owner), owner != programId_)) return false;
  for (HWND box = FindWindowExW(nullptr, nullptr, L"#32770", nullptr); box;
       box = FindWindowExW(nullptr, box, L"#32770", nullptr)) {
    GetWindowThreadProcessId(box, &owner);
    if (owner == programId_ && IsWindowVisible(box)) return false;
  }
  // At work the program still lets its window repaint between steps (it answers messages then),
  // but its controls are greyed, as the user sees it busy.
  struct Greyed {
    static BOOL CALLBACK Find(HWND child, LPARAM found) {
      if (IsWindowEnabled(child)) return TRUE;
      *reinterpret_cast<bool*>(found) = true;
      return FALSE;
    }
  };
  bool greyed = false;
  EnumChildWindows(window, Greyed::Find, reinterpret_cast<LPARAM>(&greyed));
  if (greyed) return false;
  DWORD_PTR answer = 0;
  return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 200, &answer) != 0;
}

void WinSession::SettleProgram() {
  if (!program_) return;
  const DWORD end = GetTickCount() + 60000;
  for (int quiet = 0; quiet < 3;) {
    if (static_cast<int32_t>(end - GetTickCount()) <= 0)
      throw sim::ScriptError(programName_ + " neither ended nor waited for the user within a minute");
    Pump(100);
    const bool ended = WaitForSingleObject(program_, 0) == WAIT_OBJECT_0;
    quiet = !ProgramHasChildren() && (ended || ProgramWaitsForUser()) ? quiet + 1 : 0;
  }
}

void WinSession::LinkFolder(const std::u16string& at, const std::u16string& target) {
  if (!files_.Files().FolderExists(target)) throw sim::ScriptError("no folder " + ToUtf8(target));
  const std::wstring link = win32::Wide(at), to = win32::Wide(target);
  const auto linked = [&] {
    const DWORD a = GetFileAttributesW(link.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_REPARSE_POINT);
  };
  if (CreateDirectoryW(link.c_str(), nullptr)) {
    // A mount point's data: its target as the system names it, then as it is shown.
    const std::wstring substitute = L"\\??\\" + to;
    std::vector<wchar_t> names(substitute.begin(), substitute.end());
    names.push_back(0);
    names.insert(names.end(), to.begin(), to.end());
    names.push_back(0);
    const auto bytes = [](size_t chars) { return static_cast<WORD>(chars * sizeof(wchar_t)); };
    std::vector<BYTE> data(16 + names.size() * sizeof(wchar_t));
    const WORD header[] = {0, bytes(substitute.size()), bytes(substitute.size() + 1), bytes(to.size())};
    const DWORD tag = IO_REPARSE_TAG_MOUNT_POINT;
    const WORD length = static_cast<WORD>(data.size() - 8), reserved = 0;
    std::memcpy(data.data(), &tag, 4);
    std::memcpy(data.data() + 4, &length, 2);
    std::memcpy(data.data() + 6, &reserved, 2);
    std::memcpy(data.data() + 8, header, sizeof header);
    std::memcpy(data.data() + 16, names.data(), names.size() * sizeof(wchar_t));
    const HANDLE folder = CreateFileW(link.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    DWORD got = 0;
    if (folder != INVALID_HANDLE_VALUE) {
      DeviceIoControl(folder, FSCTL_SET_REPARSE_POINT, data.data(), static_cast<DWORD>(data.size()), nullptr,
                      0, &got, nullptr);
      CloseHandle(folder);
    }
    if (linked()) return;
    RemoveDirectoryW(link.c_str());
  }
  constexpr DWORD kUnprivileged = 0x2;  // SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE
  if (CreateSymbolicLinkW(link.c_str(), to.c_str(), SYMBOLIC_LINK_FLAG_DIRECTORY | kUnprivileged) && linked())
    return;
  if (GetFileAttributesW(link.c_str()) != INVALID_FILE_ATTRIBUTES && !linked())
    throw sim::ScriptError("cannot link " + ToUtf8(at) + ": something else is there");
  throw NotYetOnWindows(
      "link-folder (this system makes no folder links: a junction's reparse point is refused and a "
      "symbolic link is not made)");
}

bool WinSession::HelpShown(const std::u16string& page) {
  const std::u16string file = AddinPath(u"Velmora3.0使用帮助.chm");
  const std::u16string wanted = page.empty() ? file : file + u"::/" + page;
  // The viewer starts on its own: it has a few seconds to say what it was given.
  std::u16string line;
  const size_t before = runsSeen_;
  for (const DWORD end = GetTickCount() + 5000; static_cast<int32_t>(end - GetTickCount()) > 0; Pump(50)) {
    size_t runs = 0;
    for (const auto& [what, command] : Started())
      if (what == u"run") line = command, ++runs;
    runsSeen_ = runs;
    if (runs > before) break;
  }
  int count = 0;
  LPWSTR* args = CommandLineToArgvW(reinterpret_cast<const wchar_t*>(line.c_str()), &count);
  const bool viewer =
      args && count == 2 && _wcsicmp(args[0], L"hh.exe") == 0 && win32::Narrow16(args[1]) == wanted;
  if (args) LocalFree(args);
  if (viewer && files_.Files().FileExists(file)) return true;
  Errors() << "expected the help viewer on " << ToUtf8(wanted) << "\n     got: " << ToUtf8(line) << "\n";
  return false;
}

ui::PixelPoint WinSession::WordOrigin() {
  POINT p{0, 0};
  ClientToScreen(FindWindowW(L"OpusApp", nullptr), &p);
  return {p.x, p.y};
}

std::u16string WinSession::AddinPath(std::u16string_view file) const {
  std::u16string p(file);
  std::replace(p.begin(), p.end(), u'/', u'\\');
  if (p.size() >= 2 && (p[1] == u':' || p.substr(0, 2) == u"\\\\")) return p;
  return addinFolder_ + u"\\" + p;
}

void WinSession::Pointer(const sim::PointerAction& a) {
  using Kind = sim::PointerAction::Kind;
  ui::PixelPoint origin{};
  std::optional<win32::WindowQuery> window;
  bool onProgram = false;
  if (a.OnWord()) {
    POINT p{0, 0};
    ClientToScreen(FindWindowW(L"OpusApp", nullptr), &p);
    origin = {p.x, p.y};
  } else if (const auto control = ProgramControl(a.target)) {
    // A control of the program's window in its own process, at its place in the window's
    // description.
    onProgram = true;
    window = win32::WindowQuery{};
    window->screen = *control;
    origin = {control->left, control->top};
  } else {
    // The control shows (the verbs refuse a hidden one): the pointer goes where it lies.
    win32::WindowQuery ask;
    if (a.closeBox) ask.ask = win32::WindowQuery::kAskCloseBox;
    window = AskAddinWindow(a.target, ask);
    if (a.closeBox && !window->done) throw sim::ScriptError(ToUtf8(a.target) + " has no close box");
    origin = {window->screen.left, window->screen.top};
  }
  HDC screen = GetDC(nullptr);
  const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 96;
  if (screen) ReleaseDC(nullptr, screen);
  std::vector<ui::PixelPoint> at = a.At(origin, dpi);
  if (at.empty())
    at.push_back(
        {(window->screen.left + window->screen.right) / 2, (window->screen.top + window->screen.bottom) / 2});
  if (run_.Answers().AnsweredSinceClick() && a.kind != Kind::kMove) {
    Pump(GetDoubleClickTime() + 50);  // the answer was a click of its own: no double-click now
    run_.Answers().ClearAnsweredSinceClick();
  }
  if (window && window->visible && window->hwnd)
    AwaitInFront(run_.Messages(), window->hwnd, {at[0].x, at[0].y});
  const std::vector<int32_t> held = sim::ModifierKeys(a.shift);
  HoldKeys(held, true);
  MoveMouseTo(at[0]);
  switch (a.kind) {
    case Kind::kMove:
      break;
    case Kind::kPress:
      Button(a.button, true);
      break;
    case Kind::kRelease:
      Button(a.button, false);
      break;
    case Kind::kClick:
      Button(a.button, true);
      Button(a.button, false);
      break;
    case Kind::kDoubleClick:
      for (int k = 0; k < 2; ++k) Button(a.button, true), Button(a.button, false);
      break;
    case Kind::kDrag:
      Button(a.button, true);
      AwaitInput(20);
      for (const ui::PixelPoint& p : sim::DragPath(at[0], at[1]))
        KeepHeld(held), MoveMouseTo(p), AwaitInput(20);
      KeepHeld(held);
      Button(a.button, false);
      break;
  }
  HoldKeys(std::vector<int32_t>(held.rbegin(), held.rend()), false);
  AwaitInput(80);
  if (onProgram) {
    // The program handles the click in its own time: it has had it once it is quiet again.
    Pump(300);
    SettleProgram();
  }
}

std::optional<RECT> WinSession::ProgramControl(std::u16string_view target) const {
  const size_t dot = target.find(u'.');
  if (target.substr(0, dot) != u"frmUnstall") return std::nullopt;
  const HWND window = win32::FindUnstallWindow();
  if (!window) throw sim::ScriptError("no open window frmUnstall");
  if (dot == std::u16string_view::npos) {
    RECT r{};
    GetWindowRect(window, &r);
    return r;
  }
  const auto control = win32::UnstallControlRect(window, target.substr(dot + 1));
  if (!control) throw sim::ScriptError("no control " + ToUtf8(target));
  return control;
}

void WinSession::SnapshotWindow(const std::u16string& formName, const std::u16string& file) {
  std::optional<win32::WindowQuery> form;
  if (formName == u"frmUnstall") {
    // Another program's window shows only on the screen: its paint cannot reach this process.
    if (!run_.Options().snapshotFromScreen)
      throw NotYetOnWindows(
          "a snapshot of uninstall.exe's window (another process's window shows only on the screen, and "
          "Wine's display-less driver keeps no screen)");
    form = win32::WindowQuery{};
    form->hwnd = win32::FindUnstallWindow();
    form->visible = form->hwnd != nullptr;
    if (form->hwnd) GetWindowRect(form->hwnd, &form->screen);
  } else {
    form = FindAddinWindow(formName, u"");
  }
  if (!form || !form->visible || !form->hwnd) throw sim::ScriptError("no open window " + ToUtf8(formName));
  // The window looks as it has settled. A message box or menu answered since the last click stood
  // over the pointer and is gone: the window under the pointer hears of it by a move of nothing,
  // as on a real machine, where the system sends one when the window under the pointer changes
  // (a button's hover face, which its own timer may or may not have dropped while the box stood
  // there, shows again). The windows' timers then have their turn.
  if (run_.Answers().AnsweredSinceClick()) MoveMouseTo(restingPointer_);
  Pump(120);
  if (run_.Options().checkLayout && formName != u"frmUnstall") {
    const auto faults = ReadAddinWindow(formName, win32::WindowQuery::kAskLayout);
    // A window that cannot be measured is not passed unmeasured.
    if (!faults)
      throw sim::ScriptError("the layout of " + ToUtf8(formName) +
                             " was not checked: the window has no canvas to measure with");
    if (!faults->empty()) {
      HDC screen = GetDC(nullptr);
      const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
      if (screen) ReleaseDC(nullptr, screen);
      throw sim::ScriptError("the layout of " + ToUtf8(formName) + " at " + std::to_string(dpi) +
                             " dpi: " + ToUtf8(*faults));
    }
  }
  const int width = form->screen.right - form->screen.left, height = form->screen.bottom - form->screen.top;
  const std::vector<uint32_t> pixels = run_.Options().snapshotFromScreen
                                           ? ScreenPixels(run_.Messages(), form->hwnd, form->screen)
                                           : PrintWindowPixels(form->hwnd, width, height);
  if (pixels.empty()) throw sim::ScriptError("cannot take a snapshot of " + ToUtf8(formName));
  const std::string png = EncodeSnapshotPng(width, height, pixels);
  std::wstring path = out_ + L"\\" + std::wstring(file.begin(), file.end());
  std::replace(path.begin(), path.end(), L'/', L'\\');
  std::ofstream(path.c_str(), std::ios::binary).write(png.data(), static_cast<std::streamsize>(png.size()));
  if (!run_.Options().snapshotBoxes) return;
  const std::string boxes =
      sim::DescribeSnapshotBoxes(RichTextBoxesOf(form->hwnd, {form->screen.left, form->screen.top}));
  std::ofstream((path + L".boxes").c_str(), std::ios::binary)
      .write(boxes.data(), static_cast<std::streamsize>(boxes.size()));
}

}  // namespace tarnwick::winhost
