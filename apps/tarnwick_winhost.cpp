// tarnwick-winhost: runs session scripts (tests/e2e/*.tws) on Windows, under Wine in the checks.
// The pointer verbs, the window checks and snapshots are read as tarnwick-sim reads them
// (apps/session/ScriptPointer.h); the add-in's windows are found by their forms names through the
// window query its form windows answer, the pointer is real input, and a snapshot is the window's
// own paint into a memory bitmap, or with --snapshot-from-screen the display's pixels under it.
// It makes the stand-in for Word over a simulated Word and a top-level window of Word's class,
// creates Quillon.Connect when the registry asks Word to load it (from the library registered for
// its class, as COM does), connects it and starts it as Word does, and runs the script:
// keys go to the add-in as real input (SendInput, so its hotkeys fire on Word's window), each
// typed character goes into Word's text and the message loop runs until the add-in's timers have
// had their turn, and message boxes are answered as the script says.
//
// Usage: tarnwick-winhost [--word-version V] [--out DIR] [--snapshot-from-screen] [--snapshot-boxes]
//   [--check-layout] SCRIPT
// Exit status: 0 every line ran, 1 an expectation failed, 2 a line could not run, 4 the script
// uses a verb this host cannot run yet or needs drawing the add-in cannot do yet (the checks
// report it as skipped), 5 the add-in crashed.
// Sockets before the other Windows headers, which would bring in the older socket header.
#include <winsock2.h>
#include <ws2tcpip.h>
// Then the Windows headers without their ANSI/Unicode names, before the platform's files.h.
// clang-format off
#include "platform/win32/WinApi.h"
// clang-format on

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "apps/session/ScriptDocument.h"
#include "apps/session/ScriptDrawing.h"
#include "apps/session/ScriptFiles.h"
#include "apps/session/ScriptGallery.h"
#include "apps/session/ScriptPointer.h"
#include "apps/session/ScriptRibbon.h"
#include "apps/session/ScriptWords.h"
#include "apps/session/SessionVerbs.h"
#include "apps/winhost/AddinRegistration.h"
#include "apps/winhost/ClipboardHolder.h"
#include "apps/winhost/ComAddinClient.h"
#include "apps/winhost/ScriptWeb.h"
#include "apps/winhost/SnapshotPixels.h"
#include "apps/winstandin/StandInMachine.h"
#include "apps/winstandin/UnstallWindow.h"
#include "apps/winstandin/WordStandIn.h"
#include "base/Shielded.h"
#include "base/error.h"
#include "base/text.h"
#include "platform/ui/UiTypes.h"
#include "platform/win32/Win32Clipboard.h"
#include "platform/win32/Win32CodePage.h"
#include "platform/win32/Win32FileSystem.h"
#include "platform/win32/Win32Processes.h"
#include "platform/win32/WinText.h"
#include "platform/win32/com/Dispatch.h"
#include "platform/win32/com/OfficeAddinInterfaces.h"
#include "platform/win32/ui/WindowQuery.h"
#include "platform/wordmodel/SimWordApp.h"

// After the Windows headers, which they need.
#include <shellapi.h>
#include <tlhelp32.h>
#include <winioctl.h>

namespace {

using namespace tarnwick;
namespace pw = platform::word;
namespace ui = platform::ui;
using namespace winhost;  // the host's parts

constexpr int kNotYet = 4;

class NotYetOnWindows : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

sim::word::SimWordApp* g_word = nullptr;

// Word's main window: shown and in front, so the add-in's hotkeys edit the document; a key that
// reaches it (no hotkey took it) is Word's editor's, and so is a click on its page.
LRESULT CALLBACK WordProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if ((message == WM_KEYDOWN || message == WM_SYSKEYDOWN) && g_word) {
    int16_t shift = 0;
    if (GetKeyState(VK_SHIFT) < 0) shift |= ui::kShiftMask;
    if (GetKeyState(VK_CONTROL) < 0) shift |= ui::kCtrlMask;
    if (GetKeyState(VK_MENU) < 0) shift |= ui::kAltMask;
    sim::WordEditorKey(*g_word, static_cast<int32_t>(wParam), shift);
    return 0;
  }
  // A click on the page places the caret, a double-click picks what is there, as Word's view does.
  if ((message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) && g_word)
    return g_word->WindowProc(message, wParam, lParam);
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

HWND CreateWordWindow() {
  GetDesktopWindow();  // a fresh Wine prefix's desktop, before the first window
  WNDCLASSEXW cls{};
  cls.cbSize = sizeof cls;
  cls.style = CS_DBLCLKS;
  cls.lpfnWndProc = WordProc;
  cls.hInstance = GetModuleHandleW(nullptr);
  cls.lpszClassName = L"OpusApp";
  RegisterClassExW(&cls);
  // Its document fills the window from the screen's corner, as tarnwick-sim's does, so points on
  // the screen agree between the two hosts; as tall as that one, and a little narrower than Wine's
  // screen (1024 pixels), so a point beside it stays on the screen.
  HWND hwnd = CreateWindowExW(0, L"OpusApp", L"文档1 - Word", WS_POPUP | WS_VISIBLE, 0, 0, 1000, 900, nullptr,
                              nullptr, GetModuleHandleW(nullptr), nullptr);
  SetForegroundWindow(hwnd);
  SetFocus(hwnd);
  return hwnd;
}

// What the script queued for the dialogs that come next, answered on a timer of this thread (a
// modal loop runs it too): message boxes with buttons, input boxes with text, pop-up menus with an
// item by name, in-place label edits with the text typed.
std::deque<int> g_answers;
std::deque<std::u16string> g_inputs;
std::deque<std::wstring> g_menuChoices;
std::deque<std::wstring> g_labelEdits;
std::deque<std::optional<std::wstring>> g_files;  // a file dialog's choice; none cancels it
std::vector<std::u16string> g_boxes;              // the prompts of the message boxes shown, in order
bool g_refusedWindow = false;
// A message box or menu was answered since the pointer's last click: the next click at the same
// place is no double-click, as the answer was a click or key of its own.
bool g_answeredSinceClick = false;

std::wstring ClassOf(HWND hwnd) {
  wchar_t cls[64] = {};
  GetClassNameW(hwnd, cls, 64);
  return cls;
}

void DismissMenu(HWND menu) {
  PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 0);
  PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 0);
}

// The pop-up menu's item of the name queued first, clicked as the user clicks it (the window
// manager gives each item its name as its data); without a choice, or when the name is not among
// the enabled items, the menu closes unchosen.
HMENU g_menuAnswered = nullptr;  // the menu showing now was answered: the click is on its way

void AnswerMenu(HWND window) {
  const auto menu = reinterpret_cast<HMENU>(SendMessageW(window, MN_GETHMENU, 0, 0));
  if (menu && menu == g_menuAnswered) return;
  g_menuAnswered = menu;
  g_answeredSinceClick = true;
  if (!menu || g_menuChoices.empty()) return DismissMenu(window);
  const std::wstring name = g_menuChoices.front();
  g_menuChoices.pop_front();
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
void AnswerLabelEdit() {
  const HWND focus = GetFocus();
  if (g_labelEdits.empty() || !focus || _wcsicmp(ClassOf(focus).c_str(), L"Edit") != 0 ||
      ClassOf(GetParent(focus)) != win32::kFormWindowClass)
    return;
  SetWindowTextW(focus, g_labelEdits.front().c_str());
  g_labelEdits.pop_front();
  PostMessageW(focus, WM_KEYDOWN, VK_RETURN, 0);
}

void CALLBACK AnswerBoxes(HWND, UINT, UINT_PTR, DWORD) {
  static HWND answered = nullptr;
  if (const HWND menu = FindWindowW(L"#32768", nullptr); menu && IsWindowVisible(menu))
    AnswerMenu(menu);
  else
    g_menuAnswered = nullptr;
  AnswerLabelEdit();
  HWND box = FindWindowW(L"#32770", nullptr);
  if (!box || (box == answered && IsWindowVisible(box))) return;
  // A file dialog: the queued file typed into its name field and opened, or the dialog cancelled;
  // without a queued choice it waits for the user, as the other host's does not.
  constexpr int kFileNameCombo = 0x47C, kFileNameEdit = 0x480;
  if (const int field = GetDlgItem(box, kFileNameCombo)  ? kFileNameCombo
                        : GetDlgItem(box, kFileNameEdit) ? kFileNameEdit
                                                         : 0) {
    if (g_files.empty()) return;
    const std::optional<std::wstring> file = g_files.front();
    g_files.pop_front();
    answered = box;
    if (file) SetDlgItemTextW(box, field, file->c_str());
    PostMessageW(GetDlgItem(box, file ? IDOK : IDCANCEL), BM_CLICK, 0, 0);
    return;
  }
  constexpr int kInputText = 101;  // the input box's text field (platform/win32/Win32Dialogs.cpp)
  if (GetDlgItem(box, kInputText) && !GetDlgItem(box, 0xFFFF)) {
    // An input box: the queued text, or what it offers when none was queued.
    if (!g_inputs.empty()) {
      SetDlgItemTextW(box, kInputText, reinterpret_cast<const wchar_t*>(g_inputs.front().c_str()));
      g_inputs.pop_front();
    }
    answered = box;
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    return;
  }
  wchar_t text[1024] = {};
  if (GetDlgItemTextW(box, 0xFFFF, text, 1024) == 0) return;  // still being made
  wchar_t title[256] = {};
  GetWindowTextW(box, title, 256);
  answered = box;
  g_answeredSinceClick = true;
  // Without a queued answer, the box's default button, as a user pressing Enter.
  const LRESULT defaultId = SendMessageW(box, DM_GETDEFID, 0, 0);
  int answer = HIWORD(defaultId) == DC_HASDEFID ? LOWORD(defaultId) : IDOK;
  if (std::wstring(text).find(L"Windows 版中尚未提供") != std::wstring::npos) {
    g_refusedWindow = true;  // a window this build cannot show yet
  } else {
    g_boxes.push_back(win32::Narrow16(text));
    std::fprintf(stderr, "[%s] %s\n", ToUtf8(win32::Narrow16(title)).c_str(), ToUtf8(g_boxes.back()).c_str());
    if (!g_answers.empty()) {
      answer = g_answers.front();  // the runtime's answer numbers are the system's
      g_answers.pop_front();
    }
  }
  PostMessageW(box, WM_COMMAND, static_cast<WPARAM>(answer), 0);
}

// When each timer of this thread last ticked, by its window and id: the count of all ticks then,
// the time, and how often this one has ticked.
struct Tick {
  uint64_t count = 0;
  DWORD at = 0;
  uint64_t times = 0;
};
std::map<std::pair<HWND, UINT_PTR>, Tick> g_ticks;
uint64_t g_tickCount = 0;
// This host's own 30 ms timer, which answers dialogs.
UINT_PTR g_answering = 0;
// When the message loop last ran: timers tick only while it runs.
DWORD g_pumpEnded = 0;

void Pump(DWORD ms) {
  const DWORD end = GetTickCount() + ms;
  const auto due = [end] { return static_cast<int32_t>(end - GetTickCount()) <= 0; };
  do {
    MSG msg;
    // A control's timer that fires again before its repaint is over (a hover timer while the
    // pointer rests on it) keeps the queue from ever running dry: the time given ends it.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
      if (msg.message == WM_TIMER) {
        Tick& tick = g_ticks[{msg.hwnd, msg.wParam}];
        tick = {++g_tickCount, GetTickCount(), tick.times + 1};
      }
      if (due()) break;
    }
    Sleep(5);
  } while (!due());
  g_pumpEnded = GetTickCount();
}

// Pump(ms), and on until every timer that was ticking when it began has ticked again: the add-in's
// watchers (the equation search follows the typed keywords every 30 ms) see the key just typed
// however late a busy machine lets them run. Timers come due in order, so once this host's own
// 30 ms timer has ticked three times since, every 30 ms timer still running has ticked: one that
// has not was stopped meanwhile (its window closed). `everyTimer` waits for that in any case, so a
// timer started just before, which has not ticked yet, has its turn too.
void PumpUntilTimersTicked(DWORD ms, bool everyTimer = false) {
  const DWORD start = GetTickCount();
  const uint64_t before = g_tickCount;
  const std::pair<HWND, UINT_PTR> own{nullptr, g_answering};
  const uint64_t ownBefore = g_ticks[own].times;
  std::vector<std::pair<HWND, UINT_PTR>> ticking;
  for (const auto& [timer, tick] : g_ticks) {
    // Ticking when the loop last ran, however long the script's last line kept it from running.
    if (timer != own && g_pumpEnded - tick.at <= 200) ticking.push_back(timer);
  }
  Pump(ms);
  const auto ticked = [&](const std::pair<HWND, UINT_PTR>& timer) {
    return g_ticks[timer].count > before || (timer.first != nullptr && !IsWindow(timer.first));
  };
  const auto done = [&] {
    const bool ownRound = g_ticks[own].times - ownBefore >= 3;
    return ownRound || (!everyTimer && std::all_of(ticking.begin(), ticking.end(), ticked));
  };
  while (!done() && GetTickCount() - start < ms + 1000) Pump(5);
}

// Pump(ms), and on while input, or a message posted in answer to it, still waits: on a busy machine
// the time given can end before the clicks just sent were handled, and the next line would read
// what was there before them.
void PumpInput(DWORD ms) {
  const DWORD start = GetTickCount();
  Pump(ms);
  while (HIWORD(GetQueueStatus(QS_INPUT | QS_POSTMESSAGE)) != 0 && GetTickCount() - start < ms + 1000)
    Pump(5);
}

void SendKey(const sim::ScriptKey& key) {
  std::vector<INPUT> inputs;
  const auto add = [&](WORD vk, bool down) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    inputs.push_back(in);
  };
  const WORD mods[] = {VK_LSHIFT, VK_LCONTROL, VK_LMENU};
  const int16_t masks[] = {ui::kShiftMask, ui::kCtrlMask, ui::kAltMask};
  for (int i = 0; i < 3; ++i)
    if (key.shift & masks[i]) add(mods[i], true);
  add(static_cast<WORD>(key.virtualKey), true);
  add(static_cast<WORD>(key.virtualKey), false);
  for (int i = 2; i >= 0; --i)
    if (key.shift & masks[i]) add(mods[i], false);
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// Keys for the add-in's window that has the keyboard are posted to it as the keyboard's message
// loop delivers them: a key going down and up (whose WM_CHAR the loop's TranslateMessage makes),
// a character as WM_CHAR. Posted rather than sent as input, as a real X display keeps its keyboard
// focus on Word's window, and input sent there would go to Word or nowhere.
void PressInto(HWND focus, int32_t virtualKey) {
  const auto vk = static_cast<WPARAM>(virtualKey);
  // The scan code in bits 16-23, a repeat of one; going up, the key was down and is now released.
  const ULONG_PTR scan = static_cast<ULONG_PTR>(MapVirtualKeyW(static_cast<UINT>(vk), MAPVK_VK_TO_VSC)) << 16;
  PostMessageW(focus, WM_KEYDOWN, vk, static_cast<LPARAM>(scan | 1u));
  PostMessageW(focus, WM_KEYUP, vk, static_cast<LPARAM>(scan | 0xC0000001u));
}
void TypeInto(HWND focus, char16_t c) {
  if (c == u'\n')
    PressInto(focus, VK_RETURN);
  else
    PostMessageW(focus, WM_CHAR, c, 1);
}

// Whether the system gives the key to a hotkey (the add-in's, on Word's window) whatever window
// has the keyboard: such a key goes as real input.
bool TakenByHotkey(int32_t virtualKey) {
  constexpr int kProbe = 0xBFFF;  // the last of the ids a program may use
  if (RegisterHotKey(nullptr, kProbe, MOD_NOREPEAT, static_cast<UINT>(virtualKey))) {
    UnregisterHotKey(nullptr, kProbe);
    return false;
  }
  return GetLastError() == ERROR_HOTKEY_ALREADY_REGISTERED;
}

// The keyboard is in a window other than Word's: one of the add-in's.
bool AddinHasFocus() {
  const HWND focus = GetFocus();
  const HWND word = FindWindowW(L"OpusApp", nullptr);
  return focus && focus != word && !IsChild(word, focus);
}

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
  return !s.found;
}

// The add-in's window of that form and control path, asked of its form windows on this thread
// (with what else `ask` asks of it); none when no loaded form has it.
std::optional<win32::WindowQuery> FindAddinWindow(std::u16string_view form, std::u16string_view path,
                                                  win32::WindowQuery ask = {}) {
  WindowSearch search{std::wstring(form.begin(), form.end()), std::wstring(path.begin(), path.end()), ask};
  search.query.form = search.form.c_str();
  search.query.path = search.path.c_str();
  EnumThreadWindows(GetCurrentThreadId(), AskFormWindow, reinterpret_cast<LPARAM>(&search));
  // A window that could not open for want of what Windows cannot give it yet is not the script's
  // fault.
  if (!(search.found && search.query.visible) && search.query.lacking)
    throw NotYetOnWindows(ToUtf8(win32::Narrow16(search.query.lacking)) +
                          (form.empty() ? "" : " for the window " + ToUtf8(form)));
  if (!search.found) return std::nullopt;
  return search.query;
}

// The window that WINDOW[.CONTROL] names, with what else `ask` asks of it; a script error, as
// tarnwick-sim says it, when the window is not open or has no such control.
win32::WindowQuery AskAddinWindow(std::u16string_view target, win32::WindowQuery ask = {}) {
  const size_t dot = target.find(u'.');
  const std::u16string_view form = target.substr(0, dot);
  const std::u16string_view path = dot == std::u16string_view::npos ? u"" : target.substr(dot + 1);
  if (auto found = FindAddinWindow(form, path, ask)) return *found;
  if (!path.empty() && FindAddinWindow(form, u"")) throw sim::ScriptError("no control " + ToUtf8(target));
  throw sim::ScriptError("no open window " + ToUtf8(form));
}

// What a reading ask finds in the window: its text, its lines or its drawing; none when the
// window has none of that kind.
std::optional<std::u16string> ReadAddinWindow(std::u16string_view target, win32::WindowQuery::Ask ask) {
  std::wstring buffer(4096, L'\0');
  for (;;) {
    win32::WindowQuery q;
    q.ask = ask;
    q.text = buffer.data();
    q.textCapacity = static_cast<uint32_t>(buffer.size());
    q = AskAddinWindow(target, q);
    if (!q.done) return std::nullopt;
    if (q.textLength <= buffer.size()) return win32::Narrow16(std::wstring_view(buffer.data(), q.textLength));
    buffer.assign(q.textLength, L'\0');
  }
}

// The pointer as the user moves it and presses its buttons: real input, so capture, double-click
// timing and the window under the pointer are the system's own.
void SendMouse(DWORD flags) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = flags;
  SendInput(1, &in, sizeof in);
}
// Where the script's pointer rests: the last place it moved the pointer to. (A pop-up menu's
// answer moves the real one to the item it clicks; the other host's pointer stays.)
ui::PixelPoint g_restingPointer{0, 0};
void MoveMouseTo(ui::PixelPoint p) {
  g_restingPointer = p;
  SetCursorPos(p.x, p.y);
  SendMouse(MOUSEEVENTF_MOVE);  // a move of nothing, so the window under the pointer hears it
}
void Button(int16_t button, bool down) {
  if (button == ui::kRightButton)
    SendMouse(down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP);
  else if (button == ui::kMiddleButton)
    SendMouse(down ? MOUSEEVENTF_MIDDLEDOWN : MOUSEEVENTF_MIDDLEUP);
  else
    SendMouse(down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP);
}
void HoldKeys(const std::vector<int32_t>& keys, bool down) {
  for (int32_t vk : keys) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = static_cast<WORD>(vk);
    in.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    SendInput(1, &in, sizeof in);
  }
}
// Presses again, as a held key repeats, those of the keys held that the system no longer holds.
// Wine's X11 driver moves the pointer under a grab of its own, and on the grab's end takes the
// X server's keyboard for the truth, where no key sent as input is down: a drag's later steps
// would go without them.
void KeepHeld(const std::vector<int32_t>& keys) {
  std::vector<int32_t> dropped;
  for (int32_t vk : keys)
    if (GetAsyncKeyState(vk) >= 0) dropped.push_back(vk);
  HoldKeys(dropped, true);
}

// Whether Word's main window is what shows at the point, over the add-in's window `target` there.
bool WordCovers(HWND target, POINT p) {
  const HWND word = FindWindowW(L"OpusApp", nullptr);
  const HWND form = GetAncestor(target, GA_ROOT);
  RECT r{};
  if (!word || form == word || !IsWindowVisible(form) || !GetWindowRect(form, &r) || !PtInRect(&r, p))
    return false;
  const HWND shown = WindowFromPoint(p);
  return shown && GetAncestor(shown, GA_ROOT) == word;
}
// Under Wine's X11 driver Word's main window now and then stands in front of a shown window of the
// add-in for a moment, though nothing raised it (seen after a snapshot taken from the screen), and
// a click sent then lands on Word: a teacher's second click in a dialog went to the document and
// the drawing sent next went in beside the picture it was to replace. The pointer waits until the
// add-in's window shows where it aims, as on Windows and tarnwick-sim, where Word does not come
// in front by itself; a window still covered after a second is put back in front.
void AwaitInFront(HWND target, POINT p) {
  const DWORD start = GetTickCount();
  while (WordCovers(target, p) && GetTickCount() - start < 1000) Pump(10);
  if (WordCovers(target, p))
    SetWindowPos(GetAncestor(target, GA_ROOT), HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// Snapshots from what the display shows (--snapshot-from-screen, under a real X display), rather
// than from the window's own paint.
bool g_snapshotFromScreen = false;
// Each snapshot comes with FILE.boxes, its rich-text boxes' places and texts (--snapshot-boxes).
bool g_snapshotBoxes = false;
// Each snapshot of an add-in window first checks the window's layout as the screen's scale left
// it (--check-layout): a control covering part of another, or cutting off its caption, fails it.
bool g_checkLayout = false;

// The rich-text boxes shown in a form's window: the system's rich-edit controls among its
// children, placed from the window's top-left corner.
std::vector<sim::SnapshotBox> RichTextBoxesOf(HWND form, POINT origin) {
  struct Found {
    POINT origin;
    std::vector<sim::SnapshotBox> boxes;
    static BOOL CALLBACK One(HWND hwnd, LPARAM data) {
      auto& found = *reinterpret_cast<Found*>(data);
      wchar_t cls[64] = {};
      GetClassNameW(hwnd, cls, 64);
      if (_wcsnicmp(cls, L"RichEdit", 8) != 0 || !IsWindowVisible(hwnd)) return TRUE;
      RECT r{};
      GetWindowRect(hwnd, &r);
      std::wstring text(static_cast<size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
      text.resize(static_cast<size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
      const POINT o = found.origin;
      found.boxes.push_back(
          {{r.left - o.x, r.top - o.y, r.right - o.x, r.bottom - o.y}, win32::Narrow16(text)});
      return TRUE;
    }
  } found{origin, {}};
  EnumChildWindows(form, Found::One, reinterpret_cast<LPARAM>(&found));
  return found.boxes;
}

std::vector<uint32_t> PixelsOnScreen(const RECT& r) {
  GdiFlush();
  const HDC screen = GetDC(nullptr);
  if (!screen) return {};
  std::vector<uint32_t> pixels = DrawnPixels(r.right - r.left, r.bottom - r.top, [&](HDC dc) {
    return BitBlt(dc, 0, 0, r.right - r.left, r.bottom - r.top, screen, r.left, r.top, SRCCOPY) != FALSE;
  });
  ReleaseDC(nullptr, screen);
  return pixels;
}

// The screen's pixels under a rectangle, once the window over it is on top and fully painted.
std::vector<uint32_t> ScreenPixels(HWND hwnd, const RECT& r) {
  const HWND top = GetAncestor(hwnd, GA_ROOT);
  if (GetWindowThreadProcessId(top, nullptr) == GetCurrentThreadId()) {
    SetWindowPos(top, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    return PixelsOnScreen(r);
  }
  // Another program's window, in front as the program the user started last: it is the active
  // window once the system says so, and it paints in its own time. Its frame and client are
  // painted again (the calls wait for its thread), and the pixels are taken once two looks a
  // moment apart agree.
  for (int i = 0; i < 20 && GetForegroundWindow() != top; ++i) {
    SetForegroundWindow(top);
    Pump(50);
  }
  RedrawWindow(top, nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  std::vector<uint32_t> pixels = PixelsOnScreen(r);
  for (int i = 0; i < 20; ++i) {
    Pump(100);
    std::vector<uint32_t> again = PixelsOnScreen(r);
    if (again == pixels) break;
    pixels = std::move(again);
  }
  return pixels;
}

// The line running, for the report of a crash.
int g_lineNumber = 0;

// A fault in the add-in ends the session with a report instead of a debugger waiting for a user:
// when a window lacked what Windows cannot give it yet, a window the add-in could not make is the
// cause and the script is skipped as not yet on Windows; otherwise the crash fails the script
// (exit status 5).
LONG WINAPI AddinCrashed(EXCEPTION_POINTERS* info) {
  const unsigned long code = info && info->ExceptionRecord ? info->ExceptionRecord->ExceptionCode : 0;
  Shielded([&] {
    try {
      FindAddinWindow(u"", u"");
    } catch (const NotYetOnWindows& e) {
      std::fprintf(stderr,
                   "tarnwick-winhost: line %d: %s (the add-in crashed, 0x%08lx) is not yet on Windows\n",
                   g_lineNumber, e.what(), code);
      std::fflush(stderr);
      ExitProcess(kNotYet);
    }
  });
  std::fprintf(stderr, "tarnwick-winhost: line %d: the add-in crashed (0x%08lx)\n", g_lineNumber, code);
  std::fflush(stderr);
  ExitProcess(5);
}

// What the add-in started: the help viewer (hh.exe beside this program, which the system finds
// first, is this program again) and the addresses the shell was asked to open (the prefix's
// handler of http addresses is this program with --opened) write a line each to this file.
std::wstring StartedFile() {
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  return std::wstring(temp) + L"tarnwick-started.txt";
}

void RecordStarted(const std::wstring& what, const std::wstring& line) {
  const std::string text = ToUtf8(win32::Narrow16(what + L"\t" + line)) + "\n";
  const HANDLE file = CreateFileW(StartedFile().c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  CloseHandle(file);
}

// The lines RecordStarted wrote: what ("run" or "open") and its command line or address.
std::vector<std::pair<std::u16string, std::u16string>> Started() {
  std::ifstream in(StartedFile().c_str(), std::ios::binary);
  std::vector<std::pair<std::u16string, std::u16string>> lines;
  for (std::string line; std::getline(in, line);) {
    const size_t tab = line.find('\t');
    if (tab != std::string::npos)
      lines.emplace_back(FromUtf8(line.substr(0, tab)), FromUtf8(line.substr(tab + 1)));
  }
  return lines;
}

// A script's file in `folder` (the script's own for what it reads, the --out folder for what it
// writes); a path with a drive letter names a place of the machine as it stands, as on the
// simulated machine (where D: is the --out folder and E: the script's).
std::u16string PathIn(const std::wstring& folder, std::u16string_view file) {
  std::u16string path(file);
  std::replace(path.begin(), path.end(), u'/', u'\\');
  if (path.size() >= 2 && path[1] == u':') return path;
  return win32::Narrow16(folder) + u"\\" + path;
}

class WinSession final : public sim::SessionHost {
 public:
  WinSession(sim::word::SimWordApp& word, std::wstring out, std::wstring in, sim::ScriptRibbon* ribbon,
             platform::FileSystem& files, const platform::CodePage& codePage, std::u16string addinFolder)
      : word_(word),
        out_(std::move(out)),
        in_(std::move(in)),
        ribbon_(ribbon),
        codePage_(codePage),
        addinFolder_(std::move(addinFolder)),
        files_(files, codePage, [this](std::u16string_view path) { return AddinPath(path); }) {}

  // A program the script started and left waiting for the user ends with the script, as the
  // simulated machine goes with it.
  ~WinSession() override {
    if (!program_) return;
    if (WaitForSingleObject(program_, 0) == WAIT_TIMEOUT) TerminateProcess(program_, 1);
    CloseHandle(program_);
  }
  WinSession(const WinSession&) = delete;
  WinSession& operator=(const WinSession&) = delete;

  // Whether Word loaded the add-in, and the ribbon of the add-in connected now (none under Word
  // 2003).
  void SetAddin(bool loaded, sim::ScriptRibbon* ribbon) {
    addinLoaded_ = loaded;
    ribbon_ = ribbon;
  }

  // The primitives the shared verbs run on.
  sim::word::SimWordApp& Word() override { return word_; }
  std::ostream& Errors() override { return std::cerr; }
  std::ostream& Output() override { return std::cout; }
  const platform::CodePage& CodePage() override { return codePage_; }
  sim::ScriptFiles& Files() override { return files_; }
  std::u16string InPath(std::u16string_view file) const override { return PathIn(in_, file); }
  std::u16string OutPath(std::u16string_view file) const override { return PathIn(out_, file); }

  void TypeCharacter(char16_t c) override {
    // Where the keyboard is: a window of the add-in that has the focus (a label's text box) takes
    // the key as typed, Word's text otherwise.
    if (AddinHasFocus())
      TypeInto(GetFocus(), c);
    else
      word_.Selection()->TypeText(std::u16string(1, c == u'\n' ? u'\r' : c));
    PumpUntilTimersTicked(45);  // the add-in's 30 ms watchers run before the next key
  }

  void PressKey(const sim::ScriptKey& key) override {
    // A plain key for a text box of the add-in's that has the keyboard (a label's) goes there, as
    // a typed character does. Other keys go as real input, which the add-in's keyboard hook (play
    // mode) and hotkeys see first.
    if (AddinHasFocus() && ClassOf(GetFocus()) != win32::kFormWindowClass && key.shift == 0 &&
        !TakenByHotkey(key.virtualKey))
      PressInto(GetFocus(), key.virtualKey);
    else
      SendKey(key);
    Pump(80);
  }

  void AnswerNextBox(int32_t button) override { g_answers.push_back(button); }
  void AnswerNextInput(const std::u16string& text) override { g_inputs.push_back(text); }
  void AnswerNextFile(const std::optional<std::u16string>& path) override {
    g_files.emplace_back(path ? std::optional<std::wstring>(win32::Wide(*path)) : std::nullopt);
  }
  void AnswerNextMenu(const std::u16string& item) override {
    g_menuChoices.emplace_back(item.begin(), item.end());
  }
  void AnswerNextLabelEdit(const std::u16string& text) override {
    g_labelEdits.emplace_back(text.begin(), text.end());
  }
  // The time passes with every timer having its turn, as on the simulated machine, however late a
  // busy machine lets them run.
  void Wait(int32_t ms) override { PumpUntilTimersTicked(static_cast<DWORD>(ms), true); }
  void Settle() override { Pump(80); }
  bool AddinLoaded() const override { return addinLoaded_; }
  sim::ScriptRibbon* Ribbon() override { return ribbon_; }
  bool WindowOpen(std::u16string_view window) override {
    const auto found = FindAddinWindow(window, u"");
    return found && found->visible;
  }
  void Snapshot(std::u16string_view window, std::u16string_view file) override {
    SnapshotWindow(std::u16string(window), std::u16string(file));
  }
  std::vector<std::u16string> BoxesShown() override { return g_boxes; }

  void SetText(std::u16string_view control, const std::u16string& text) override {
    Enter(control, text, false);
  }
  void Fill(std::u16string_view control, const std::u16string& text) override { Enter(control, text, true); }

  void Pick(std::u16string_view control, const std::u16string& item) override {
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
      Pump(GetDoubleClickTime() + 100);  // the next pick is no double-click
      return;
    }
    if (!combo.done) throw sim::ScriptError("no item " + ToUtf8(item) + " in " + ToUtf8(control));
    Pump(50);
  }

  void ClickTreeNode(std::u16string_view control, int32_t node) override {
    win32::WindowQuery q;
    q.ask = win32::WindowQuery::kAskTreeNode;
    q.node = node;
    const win32::WindowQuery tree = AskAddinWindow(control, q);
    if (!tree.accepts) throw sim::ScriptError("not a tree: " + ToUtf8(control));
    if (!tree.done) throw sim::ScriptError("the tree has no node " + std::to_string(node));
    Pump(80);
  }

  void Wheel(std::u16string_view target, ui::PixelPoint offset, int32_t notches) override {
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
    PostMessageW(WindowFromPoint(at), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)),
                 MAKELPARAM(static_cast<WORD>(at.x), static_cast<WORD>(at.y)));
    Pump(80);
  }

  void BlockTemporaryFiles(bool) override {
    throw NotYetOnWindows(
        "block-temp (a scanner that locks every temporary file as it is made: on Windows only a "
        "file system filter driver refuses another program's files so, which a test host cannot be)");
  }
  void LimitFreeSpace(std::optional<uint64_t>) override {
    throw NotYetOnWindows(
        "disk-free (a disk with only so much room: a small disk of its own is a volume mounted by the "
        "administrator, which a test host cannot make)");
  }
  void BeWindows64() override {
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
  void DenyWrite(const std::u16string&) override {
    throw NotYetOnWindows(
        "deny-write (a folder the user cannot write: Wine run by the superuser writes anywhere; "
        "scripts/test-windows shows the refusal with the probe's name taken)");
  }
  Registration ReadRegistration(std::optional<int> bits) override {
    return RegistrationIn(!bits ? 0 : *bits == 32 ? KEY_WOW64_32KEY : KEY_WOW64_64KEY);
  }
  std::optional<ui::PixelRect> WindowPlace(std::u16string_view window) override {
    const auto form = FindAddinWindow(window, u"");
    if (!form) return std::nullopt;
    return ui::PixelRect{form->screen.left, form->screen.top, form->screen.right, form->screen.bottom};
  }
  bool InFrontOfWord(std::u16string_view window) override {
    const auto form = FindAddinWindow(window, u"");
    if (!form || !form->hwnd) return false;
    const HWND word = FindWindowW(L"OpusApp", nullptr);
    for (HWND w = GetTopWindow(nullptr); w && w != word; w = GetWindow(w, GW_HWNDNEXT))
      if (w == form->hwnd) return true;
    return false;
  }
  void MoveWord(const ui::PixelRect& place) override {
    MoveWindow(FindWindowW(L"OpusApp", nullptr), place.left, place.top, place.Width(), place.Height(), TRUE);
    Pump(50);
  }
  std::vector<std::u16string> ShellOpened() override {
    std::vector<std::u16string> opened;
    for (const auto& [what, line] : Started())
      if (what == u"open") opened.push_back(line);
    return opened;
  }
  // An answer from the network (the update check) comes when it comes on a real machine: it has a
  // few seconds, not only the script's simulated pause.
  void AwaitOutside(const std::function<bool()>& arrived) override {
    for (const DWORD end = GetTickCount() + 5000;
         !arrived() && static_cast<int32_t>(end - GetTickCount()) > 0;)
      Pump(50);
  }
  std::optional<std::u16string> ShownText(std::u16string_view control) override {
    return ReadAddinWindow(control, win32::WindowQuery::kAskText);
  }
  std::optional<std::vector<std::u16string>> ListLines(std::u16string_view control) override {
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
  // Another program copied the text: it is on the system's clipboard.
  void PutOnClipboard(const std::u16string& text) override {
    win32::Win32Clipboard clipboard;
    clipboard.Clear();
    clipboard.SetText(text);
  }
  void HoldClipboard(bool held) override {
    if (held)
      clipboardHolder_.Hold();
    else
      clipboardHolder_.Release();
  }
  std::optional<std::u16string> ClipboardText() override { return win32::Win32Clipboard().GetText(); }
  void AnswerWeb(const std::u16string& url, const std::optional<std::string>& body) override {
    web_.Answer(url, body);
  }

  // False when an expectation failed.
  bool RunLine(const std::vector<std::u16string>& t) {
    const std::optional<bool> result = verbs_.Run(t);
    if (!result) throw NotYetOnWindows(ToUtf8(t[0]));
    if (g_refusedWindow) {
      std::string line;
      for (const auto& word : t) line += (line.empty() ? "" : " ") + ToUtf8(word);
      throw NotYetOnWindows("the window that " + line + " opens");
    }
    return *result;
  }

 private:
  // A text box's text set, or entered as the user enters it.
  void Enter(std::u16string_view control, const std::u16string& text, bool fill) {
    const std::wstring value(text.begin(), text.end());
    win32::WindowQuery q;
    q.setText = value.c_str();
    if (fill) q.ask = win32::WindowQuery::kAskFill;
    if (!AskAddinWindow(control, q).done) throw sim::ScriptError("not a text box: " + ToUtf8(control));
    Pump(50);
  }

  // run PROGRAM ARGS: the program started as its own process, and let run until it has ended or
  // waits for the user, as the simulated machine runs it until it is idle.
  void RunProgram(const std::u16string& program, const std::vector<std::u16string>& arguments) override {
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

  // The processes the program started, and theirs (regsvr32, its batch file), still running.
  bool ProgramHasChildren() const {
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

  // The program's window is up and its thread back in its message loop, with no message box of the
  // program open.
  bool ProgramWaitsForUser() const {
    const HWND window = win32::FindUnstallWindow();
    DWORD owner = 0;
    if (!window || (GetWindowThreadProcessId(window, &owner), owner != programId_)) return false;
    for (HWND box = FindWindowExW(nullptr, nullptr, L"#32770", nullptr); box;
         box = FindWindowExW(nullptr, box, L"#32770", nullptr)) {
      GetWindowThreadProcessId(box, &owner);
      if (owner == programId_ && IsWindowVisible(box)) return false;
    }
    DWORD_PTR answer = 0;
    return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 200, &answer) != 0;
  }

  // Lets the program started last run, its message boxes answered as they come, until it has ended
  // with every program it started (its batch file), or waits for the user in its window.
  void SettleProgram() {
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

  // link-folder PATH TARGET: a junction at PATH to the folder TARGET, else a symbolic link to it;
  // where the system makes neither (Wine), the script cannot run here.
  void LinkFolder(const std::u16string& at, const std::u16string& target) override {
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
        DeviceIoControl(folder, FSCTL_SET_REPARSE_POINT, data.data(), static_cast<DWORD>(data.size()),
                        nullptr, 0, &got, nullptr);
        CloseHandle(folder);
      }
      if (linked()) return;
      RemoveDirectoryW(link.c_str());
    }
    constexpr DWORD kUnprivileged = 0x2;  // SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE
    if (CreateSymbolicLinkW(link.c_str(), to.c_str(), SYMBOLIC_LINK_FLAG_DIRECTORY | kUnprivileged) &&
        linked())
      return;
    if (GetFileAttributesW(link.c_str()) != INVALID_FILE_ATTRIBUTES && !linked())
      throw sim::ScriptError("cannot link " + ToUtf8(at) + ": something else is there");
    throw NotYetOnWindows(
        "link-folder (this system makes no folder links: a junction's reparse point is refused and a "
        "symbolic link is not made)");
  }

  std::u16string CanvasDrawing(std::u16string_view window) override {
    if (auto drawing = ReadAddinWindow(window, win32::WindowQuery::kAskDrawing)) return *drawing;
    throw sim::ScriptError(ToUtf8(window) + " has no drawing canvas");
  }

  // expect-help [PAGE]: the last program started is the help viewer on the add-in folder's help
  // file (at the page).
  bool HelpShown(const std::u16string& page) override {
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
    std::cerr << "expected the help viewer on " << ToUtf8(wanted) << "\n     got: " << ToUtf8(line) << "\n";
    return false;
  }

  ui::PixelPoint WordOrigin() override {
    POINT p{0, 0};
    ClientToScreen(FindWindowW(L"OpusApp", nullptr), &p);
    return {p.x, p.y};
  }

  std::u16string AddinPath(std::u16string_view file) const override {
    std::u16string p(file);
    std::replace(p.begin(), p.end(), u'/', u'\\');
    if (p.size() >= 2 && (p[1] == u':' || p.substr(0, 2) == u"\\\\")) return p;
    return addinFolder_ + u"\\" + p;
  }

  void Pointer(const sim::PointerAction& a) override {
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
      // As on the other host, the pointer goes where the control lies, shown or not: what shows
      // there takes it.
      win32::WindowQuery ask;
      if (a.closeBox) ask.ask = win32::WindowQuery::kAskCloseBox;
      window = AskAddinWindow(a.target, ask);
      if (a.closeBox && !window->done) throw sim::ScriptError(ToUtf8(a.target) + " has no close box");
      origin = {window->screen.left, window->screen.top};
    }
    std::vector<ui::PixelPoint> at;
    for (const ui::PixelPoint& o : a.offsets) at.push_back({origin.x + o.x, origin.y + o.y});
    if (at.empty())
      at.push_back({(window->screen.left + window->screen.right) / 2,
                    (window->screen.top + window->screen.bottom) / 2});
    if (g_answeredSinceClick && a.kind != Kind::kMove) {
      Pump(GetDoubleClickTime() + 50);  // the answer was a click of its own: no double-click now
      g_answeredSinceClick = false;
    }
    if (window && window->visible && window->hwnd) AwaitInFront(window->hwnd, {at[0].x, at[0].y});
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
        Pump(20);
        for (const ui::PixelPoint& p : sim::DragPath(at[0], at[1])) KeepHeld(held), MoveMouseTo(p), Pump(20);
        KeepHeld(held);
        Button(a.button, false);
        break;
    }
    HoldKeys(std::vector<int32_t>(held.rbegin(), held.rend()), false);
    PumpInput(80);
    if (onProgram) {
      // The program handles the click in its own time: it has had it once it is quiet again.
      Pump(300);
      SettleProgram();
    }
  }

  // The screen rectangle of WINDOW.CONTROL when the window is the program's that `run` started
  // (uninstall.exe's frmUnstall); none for the add-in's windows.
  std::optional<RECT> ProgramControl(std::u16string_view target) const {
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

  void SnapshotWindow(const std::u16string& formName, const std::u16string& file) {
    std::optional<win32::WindowQuery> form;
    if (formName == u"frmUnstall") {
      // Another program's window shows only on the screen: its paint cannot reach this process.
      if (!g_snapshotFromScreen)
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
    if (g_answeredSinceClick) MoveMouseTo(g_restingPointer);
    Pump(120);
    if (g_checkLayout && formName != u"frmUnstall") {
      const auto faults = ReadAddinWindow(formName, win32::WindowQuery::kAskLayout);
      if (faults && !faults->empty()) {
        HDC screen = GetDC(nullptr);
        const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
        if (screen) ReleaseDC(nullptr, screen);
        throw sim::ScriptError("the layout of " + ToUtf8(formName) + " at " + std::to_string(dpi) +
                               " dpi: " + ToUtf8(*faults));
      }
    }
    const int width = form->screen.right - form->screen.left, height = form->screen.bottom - form->screen.top;
    const std::vector<uint32_t> pixels = g_snapshotFromScreen ? ScreenPixels(form->hwnd, form->screen)
                                                              : PrintWindowPixels(form->hwnd, width, height);
    if (pixels.empty()) throw sim::ScriptError("cannot take a snapshot of " + ToUtf8(formName));
    const std::string png = EncodeSnapshotPng(width, height, pixels);
    std::wstring path = out_ + L"\\" + std::wstring(file.begin(), file.end());
    std::replace(path.begin(), path.end(), L'/', L'\\');
    std::ofstream(path.c_str(), std::ios::binary).write(png.data(), static_cast<std::streamsize>(png.size()));
    if (!g_snapshotBoxes) return;
    const std::string boxes =
        sim::DescribeSnapshotBoxes(RichTextBoxesOf(form->hwnd, {form->screen.left, form->screen.top}));
    std::ofstream((path + L".boxes").c_str(), std::ios::binary)
        .write(boxes.data(), static_cast<std::streamsize>(boxes.size()));
  }

  sim::word::SimWordApp& word_;
  std::wstring out_;
  std::wstring in_;
  sim::ScriptRibbon* ribbon_;
  const platform::CodePage& codePage_;
  std::u16string addinFolder_;
  sim::ScriptFiles files_;
  ScriptWeb web_;
  ClipboardHolder clipboardHolder_;
  bool addinLoaded_ = false;
  HANDLE program_ = nullptr;  // the program `run` started last
  DWORD programId_ = 0;
  std::string programName_;
  size_t runsSeen_ = 0;  // the programs started that expect-help has looked at
  sim::SessionVerbs verbs_{*this, 0};
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
  {
    std::wstring self(MAX_PATH, L'\0');
    self.resize(GetModuleFileNameW(nullptr, self.data(), MAX_PATH));
    const std::wstring name = self.substr(self.find_last_of(L"\\/") + 1);
    if (_wcsicmp(name.c_str(), L"hh.exe") == 0) return RecordStarted(L"run", GetCommandLineW()), 0;
    if (argc == 3 && std::wstring_view(argv[1]) == L"--opened") return RecordStarted(L"open", argv[2]), 0;
  }
  DeleteFileW(StartedFile().c_str());
  std::wstring out = L".", script;
  std::u16string version = u"16.0";
  for (int i = 1; i < argc; ++i) {
    const std::wstring a = argv[i];
    if (a == L"--out" && i + 1 < argc) {
      out = argv[++i];
    } else if (a == L"--word-version" && i + 1 < argc) {
      version = win32::Narrow16(argv[++i]);
    } else if (a == L"--snapshot-from-screen") {
      g_snapshotFromScreen = true;
    } else if (a == L"--snapshot-boxes") {
      g_snapshotBoxes = true;
    } else if (a == L"--check-layout") {
      g_checkLayout = true;
    } else if (script.empty() && !a.empty() && a[0] != L'-') {
      script = a;
    } else {
      std::fprintf(stderr,
                   "usage: tarnwick-winhost [--word-version V] [--out DIR] [--snapshot-from-screen] "
                   "[--snapshot-boxes] [--check-layout] SCRIPT\n");
      return 2;
    }
  }
  std::ifstream in(script.c_str());
  if (script.empty() || !in) {
    std::fprintf(stderr, "tarnwick-winhost: cannot read the script\n");
    return 2;
  }
  // The output folder and the folders above it.
  for (size_t at = out.find_first_of(L"\\/", 3);; at = out.find_first_of(L"\\/", at + 1)) {
    CreateDirectoryW(out.substr(0, at).c_str(), nullptr);
    if (at == std::wstring::npos) break;
  }
  // Word declares itself aware of the screen's scale, so the add-in in its process sees the real
  // dpi (a program that does not is shown a 96-dpi screen and stretched).
  SetProcessDPIAware();
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  standin::StandInMachine machine;
  win32::Win32FileSystem& files = machine.files;
  win32::Win32CodePage& codePage = machine.codePage;
  const std::shared_ptr<sim::word::SimWordApp> word = machine.word;
  word->SetVersion(version);
  g_word = word.get();
  IDispatch* application = standin::CreateApplication(word);
  HWND wordWindow = CreateWordWindow();
  const UINT_PTR answering = SetTimer(nullptr, 0, 30, AnswerBoxes);
  g_answering = answering;

  // As Word starts: when Word's key asks for the add-in and its class is registered, the add-in is
  // created, connected, given the ribbon (Word 2007 and later) and told start-up is complete;
  // otherwise Word starts without it. As Word closes, it is disconnected.
  win32::IDTExtensibility2* addin = nullptr;
  std::unique_ptr<ComAddinClient> client;
  std::unique_ptr<sim::ScriptRibbon> ribbon;
  const auto startWord = [&]() -> bool {
    const Registration registered = RegistrationIn();
    if (!registered.loads || !registered.classKey) return true;
    std::string why;
    addin = CreateRegisteredAddin(why);
    if (!addin) {
      std::fprintf(stderr, "tarnwick-winhost: Quillon.Connect cannot be created: %s\n", why.c_str());
      return false;
    }
    addin->OnConnection(application, 1, nullptr, nullptr);
    client = std::make_unique<ComAddinClient>(addin);
    if (version.substr(0, version.find(u'.')) != u"11") {
      ribbon = std::make_unique<sim::ScriptRibbon>(*client);
      if (!ribbon->Load(client->GetCustomUI(u"Microsoft.Word.Document"))) {
        std::fprintf(stderr, "tarnwick-winhost: the add-in's ribbon XML could not be read\n");
      }
    }
    addin->OnStartupComplete(nullptr);
    Pump(50);
    return true;
  };
  const auto closeWord = [&] {
    ribbon.reset();
    client.reset();
    if (!addin) return;
    addin->OnBeginShutdown(nullptr);
    addin->OnDisconnection(0, nullptr);
    addin->Release();
    addin = nullptr;
  };
  if (!startWord()) return 2;
  // The add-in folder: where the library Word loaded lies, or before the add-in is loaded, where
  // this program lies beside it.
  std::wstring library(MAX_PATH, L'\0');
  library.resize(GetModuleFileNameW(
      addin ? GetModuleHandleW(sizeof(void*) == 8 ? L"Tarnwick64.dll" : L"Tarnwick.dll") : nullptr,
      library.data(), MAX_PATH));
  const std::u16string addinFolder = win32::Narrow16(library.substr(0, library.find_last_of(L"\\/")));

  int status = 0;
  const std::wstring folder =
      script.substr(0, script.find_last_of(L"\\/") == std::wstring::npos ? 0 : script.find_last_of(L"\\/"));
  WinSession session(*word, out, folder.empty() ? L"." : folder, ribbon.get(), files, codePage, addinFolder);
  session.SetAddin(addin != nullptr, ribbon.get());
  std::string line;
  SetUnhandledExceptionFilter(AddinCrashed);
  for (int number = 1; std::getline(in, line); ++number) {
    g_lineNumber = number;
    if (getenv("WV_DEBUG")) std::fprintf(stderr, "line %d\n", number), std::fflush(stderr);
    try {
      const auto tokens = sim::TokenizeScriptLine(line);
      if (tokens.empty()) continue;
      if (sim::RestartsWord(tokens)) {
        // Word closes and starts again; its documents stay open.
        closeWord();
        Pump(50);
        if (!startWord()) throw sim::ScriptError("Word started again without the add-in");
        session.SetAddin(addin != nullptr, ribbon.get());
        continue;
      }
      // The first expectation that fails ends the script, as in tarnwick-sim.
      if (!session.RunLine(tokens)) {
        status = 1;
        FindAddinWindow(u"", u"");  // a window that lacked what Windows cannot give it yet is the cause
        break;
      }
    } catch (const sim::ScriptError& e) {
      std::fprintf(stderr, "tarnwick-winhost: line %d: %s\n", number, e.what());
      status = 2;
      try {
        FindAddinWindow(u"", u"");
      } catch (const NotYetOnWindows& lacking) {
        std::fprintf(stderr, "tarnwick-winhost: line %d: %s is not yet on Windows\n", number, lacking.what());
        status = kNotYet;
      }
      break;
    } catch (const NotYetOnWindows& e) {
      std::fprintf(stderr, "tarnwick-winhost: line %d: %s is not yet on Windows\n", number, e.what());
      status = kNotYet;
      break;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "tarnwick-winhost: line %d: %s\n", number, e.what());
      status = 2;
      break;
    }
  }
  closeWord();
  KillTimer(nullptr, answering);
  DestroyWindow(wordWindow);
  application->Release();
  CoUninitialize();
  return status;
}
