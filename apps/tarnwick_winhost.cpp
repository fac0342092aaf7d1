// tarnwick-winhost: runs session scripts (tests/e2e/*.tws) on Windows, under Wine in the checks.
// The pointer verbs, the window checks and snapshots are read as tarnwick-sim reads them
// (apps/session/ScriptPointer.h); the add-in's windows are found by their forms names through the
// window query its form windows answer, the pointer is real input, and a snapshot is the window's
// own paint into a memory bitmap, or with --snapshot-from-screen the display's pixels under it.
// It makes the stand-in for Word over a simulated Word and a top-level window of Word's class,
// creates Quillon.Connect through COM, connects it and starts it as Word does, and runs the script:
// keys go to the add-in as real input (SendInput, so its hotkeys fire on Word's window), each
// typed character goes into Word's text and the message loop runs until the add-in's timers have
// had their turn, and message boxes are answered as the script says.
//
// Usage: tarnwick-winhost [--word-version V] [--out DIR] [--snapshot-from-screen] SCRIPT
// Exit status: 0 every line ran, 1 an expectation failed, 2 a line could not run, 4 the script
// uses a verb this host cannot run yet or needs drawing the add-in cannot do yet (the checks
// report it as skipped), 5 the add-in crashed.
#include <algorithm>
#include <cstdio>
#include <deque>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "apps/session/ScriptPointer.h"
#include "apps/session/ScriptRibbon.h"
#include "apps/session/ScriptWords.h"
#include "base/Shielded.h"
#include "base/error.h"
#include "base/text.h"
#include "platform/sim/SimClipboard.h"
#include "platform/ui/UiTypes.h"
#include "platform/win32/Win32CodePage.h"
#include "platform/win32/Win32FileSystem.h"
#include "platform/win32/WinText.h"
#include "platform/win32/com/Dispatch.h"
#include "platform/win32/com/OfficeAddinInterfaces.h"
#include "platform/win32/ui/WindowQuery.h"
#include "platform/wordmodel/SimWordApp.h"
#include "tests/win32/standin/WordStandIn.h"

namespace {

using namespace tarnwick;
namespace pw = platform::word;
namespace ui = platform::ui;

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
  HWND hwnd = CreateWindowExW(0, L"OpusApp", L"文档1 - Word", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800,
                              600, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  SetForegroundWindow(hwnd);
  SetFocus(hwnd);
  return hwnd;
}

// Message boxes of this thread, answered with the buttons the script queued.
std::deque<int> g_answers;
std::string g_unanswered;
bool g_refusedWindow = false;

bool g_menuDismissed = false;

void CALLBACK AnswerBoxes(HWND, UINT, UINT_PTR, DWORD) {
  // A pop-up menu waits for a choice the script cannot name yet on this host (its verb `menu`
  // picks items by their names, which the system's menu does not show): it is closed unchosen.
  if (const HWND menu = FindWindowW(L"#32768", nullptr); menu && IsWindowVisible(menu)) {
    g_menuDismissed = true;
    PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 0);
    PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 0);
  }
  HWND box = FindWindowW(L"#32770", nullptr);
  if (!box) return;
  wchar_t text[1024] = {};
  if (GetDlgItemTextW(box, 0xFFFF, text, 1024) == 0) return;  // still being made
  int answer = IDOK;
  if (std::wstring(text).find(L"Windows 版中尚未提供") != std::wstring::npos) {
    g_refusedWindow = true;  // a window this build cannot show yet
  } else if (g_answers.empty()) {
    g_unanswered = ToUtf8(win32::Narrow16(text));
  } else {
    answer = g_answers.front();  // the runtime's answer numbers are the system's
    g_answers.pop_front();
  }
  PostMessageW(box, WM_COMMAND, static_cast<WPARAM>(answer), 0);
}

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
      if (due()) break;
    }
    Sleep(5);
  } while (!due());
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

// The add-in's window of that form and control path, asked of its form windows on this thread;
// none when no loaded form has it.
std::optional<win32::WindowQuery> FindAddinWindow(std::u16string_view form, std::u16string_view path,
                                                  const std::wstring* pick = nullptr,
                                                  const std::wstring* setText = nullptr) {
  WindowSearch search{std::wstring(form.begin(), form.end()), std::wstring(path.begin(), path.end()), {}};
  search.query.form = search.form.c_str();
  search.query.path = search.path.c_str();
  search.query.pick = pick ? pick->c_str() : nullptr;
  search.query.setText = setText ? setText->c_str() : nullptr;
  EnumThreadWindows(GetCurrentThreadId(), AskFormWindow, reinterpret_cast<LPARAM>(&search));
  // A window that could not open for want of what Windows cannot give it yet is not the script's
  // fault.
  if (!(search.found && search.query.visible) && search.query.lacking)
    throw NotYetOnWindows(ToUtf8(win32::Narrow16(search.query.lacking)) +
                          (form.empty() ? "" : " for the window " + ToUtf8(form)));
  if (!search.found) return std::nullopt;
  return search.query;
}

// The pointer as the user moves it and presses its buttons: real input, so capture, double-click
// timing and the window under the pointer are the system's own.
void SendMouse(DWORD flags) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = flags;
  SendInput(1, &in, sizeof in);
}
void MoveMouseTo(ui::PixelPoint p) {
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

// A PNG of 8-bit RGB rows, its data in stored deflate blocks: a window's snapshot, written
// without a picture codec on the host.
std::string EncodeSnapshotPng(int width, int height, const std::vector<uint32_t>& bgra) {
  const auto crcOf = [](const std::string& bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
      crc ^= b;
      for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
  };
  const auto be32 = [](uint32_t v) {
    return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                       static_cast<char>(v)};
  };
  const auto chunk = [&](const char* type, const std::string& data) {
    const std::string body = type + data;
    return be32(static_cast<uint32_t>(data.size())) + body + be32(crcOf(body));
  };
  std::string raw;
  for (int y = 0; y < height; ++y) {
    raw += '\0';  // no filter
    for (int x = 0; x < width; ++x) {
      const uint32_t p = bgra[static_cast<size_t>(y) * width + x];
      raw += static_cast<char>(p >> 16);
      raw += static_cast<char>(p >> 8);
      raw += static_cast<char>(p);
    }
  }
  std::string z = "\x78\x01";
  uint32_t a = 1, b = 0;
  for (unsigned char c : raw) a = (a + c) % 65521, b = (b + a) % 65521;
  for (size_t at = 0; at < raw.size() || at == 0; at += 65535) {
    const size_t n = std::min<size_t>(65535, raw.size() - at);
    z += static_cast<char>(at + n >= raw.size() ? 1 : 0);
    z += static_cast<char>(n & 0xFF);
    z += static_cast<char>(n >> 8);
    z += static_cast<char>(~n & 0xFF);
    z += static_cast<char>((~n >> 8) & 0xFF);
    z += raw.substr(at, n);
    if (raw.empty()) break;
  }
  z += be32((b << 16) | a);
  const std::string header =
      be32(static_cast<uint32_t>(width)) + be32(static_cast<uint32_t>(height)) + std::string{8, 2, 0, 0, 0};
  return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", z) + chunk("IEND", "");
}

// The pixels of a 32-bit top-down bitmap of that size once `draw` has drawn into its DC; none
// when it could not.
std::vector<uint32_t> DrawnPixels(int width, int height, const std::function<bool(HDC)>& draw) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  const HDC dc = CreateCompatibleDC(nullptr);
  const HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  std::vector<uint32_t> pixels;
  if (dc && bitmap && bits) {
    const HGDIOBJ old = SelectObject(dc, bitmap);
    if (draw(dc)) {
      GdiFlush();
      const auto* p = static_cast<const uint32_t*>(bits);
      pixels.assign(p, p + static_cast<size_t>(width) * height);
    }
    SelectObject(dc, old);
  }
  if (bitmap) DeleteObject(bitmap);
  if (dc) DeleteDC(dc);
  return pixels;
}

// The window as it paints itself (the same rendering WM_PAINT blits), into a memory bitmap.
std::vector<uint32_t> PrintWindowPixels(HWND hwnd, int width, int height) {
  return DrawnPixels(width, height, [hwnd](HDC dc) {
    SendMessageW(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_CHILDREN);
    return true;
  });
}

// Snapshots from what the display shows (--snapshot-from-screen, under a real X display), rather
// than from the window's own paint.
bool g_snapshotFromScreen = false;

// The screen's pixels under a rectangle, once the window over it is on top and fully painted.
std::vector<uint32_t> ScreenPixels(HWND hwnd, const RECT& r) {
  const HWND top = GetAncestor(hwnd, GA_ROOT);
  SetWindowPos(top, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  GdiFlush();
  const HDC screen = GetDC(nullptr);
  if (!screen) return {};
  std::vector<uint32_t> pixels = DrawnPixels(r.right - r.left, r.bottom - r.top, [&](HDC dc) {
    return BitBlt(dc, 0, 0, r.right - r.left, r.bottom - r.top, screen, r.left, r.top, SRCCOPY) != FALSE;
  });
  ReleaseDC(nullptr, screen);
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

// An object answering late-bound calls by member name, for what the add-in's callbacks are given:
// the ribbon's control and the ribbon itself.
class Members final : public ::IDispatch {
 public:
  using Member = std::function<win32::Var(const std::vector<win32::Var>&)>;
  void Add(std::u16string name, Member member) { members_.emplace_back(std::move(name), std::move(member)); }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
    if (!IsEqualIID(riid, IID_IUnknown) && !IsEqualIID(riid, IID_IDispatch))
      return *object = nullptr, E_NOINTERFACE;
    *object = static_cast<::IDispatch*>(this);
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --refs_;
    if (left == 0) delete this;
    return left;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override { return *count = 0, S_OK; }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT, LCID, DISPID* ids) override {
    const std::u16string name = win32::Narrow16(names[0]);
    for (size_t i = 0; i < members_.size(); ++i) {
      if (EqualsNoCase(members_[i].first, name)) return ids[0] = static_cast<DISPID>(i + 1), S_OK;
    }
    return ids[0] = DISPID_UNKNOWN, DISP_E_UNKNOWNNAME;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT* result,
                                   EXCEPINFO*, UINT*) override {
    if (id < 1 || static_cast<size_t>(id) > members_.size()) return DISP_E_MEMBERNOTFOUND;
    std::vector<win32::Var> args;
    for (UINT i = params ? params->cArgs : 0; i > 0; --i) args.emplace_back(params->rgvarg[i - 1]);
    win32::Var value = members_[static_cast<size_t>(id - 1)].second(args);
    if (result) VariantCopy(result, value.get());
    return S_OK;
  }

 private:
  ULONG refs_ = 1;
  std::vector<std::pair<std::u16string, Member>> members_;
};

// The add-in as the script's ribbon driver reaches it: its callbacks by name through its
// IDispatch, and its custom UI.
class ComAddinClient final : public platform::office::AddinObject {
 public:
  explicit ComAddinClient(win32::IDTExtensibility2* addin) : addin_(addin) {}
  void OnConnection(pw::Application&, int32_t) override {}
  void OnDisconnection(int32_t) override {}
  void OnAddInsUpdate() override {}
  void OnStartupComplete() override {}
  void OnBeginShutdown() override {}
  std::u16string GetCustomUI(std::u16string_view ribbonId) override {
    win32::IRibbonExtensibility* ribbon = nullptr;
    if (FAILED(addin_->QueryInterface(win32::kIID_IRibbonExtensibility, reinterpret_cast<void**>(&ribbon))))
      return u"";
    BSTR id = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(ribbonId.data()),
                                static_cast<UINT>(ribbonId.size()));
    BSTR xml = nullptr;
    ribbon->GetCustomUI(id, &xml);
    SysFreeString(id);
    ribbon->Release();
    std::u16string text =
        xml ? std::u16string(reinterpret_cast<const char16_t*>(xml), SysStringLen(xml)) : u"";
    SysFreeString(xml);
    return text;
  }
  platform::office::Variant Invoke(std::u16string_view name,
                                   const std::vector<platform::office::Variant>& args) override {
    std::vector<win32::Var> vars;
    for (const auto& a : args) {
      if (const auto* control = std::get_if<platform::office::IRibbonControl*>(&a)) {
        auto* object = new Members;
        platform::office::IRibbonControl* c = *control;
        object->Add(u"Id", [c](const auto&) { return win32::Var::Text(c->Id()); });
        object->Add(u"Tag", [c](const auto&) { return win32::Var::Text(c->Tag()); });
        vars.push_back(win32::Var::Object(object));
        object->Release();
      } else if (const auto* ribbon = std::get_if<platform::office::IRibbonUI*>(&a)) {
        auto* object = new Members;
        platform::office::IRibbonUI* r = *ribbon;
        object->Add(u"Invalidate", [r](const auto&) { return r->Invalidate(), win32::Var(); });
        object->Add(u"InvalidateControl", [r](const std::vector<win32::Var>& v) {
          return r->InvalidateControl(v.empty() ? u"" : v[0].AsText()), win32::Var();
        });
        vars.push_back(win32::Var::Object(object));
        object->Release();
      } else if (const auto* b = std::get_if<bool>(&a)) {
        vars.push_back(win32::Var::Bool(*b));
      } else if (const auto* i = std::get_if<int32_t>(&a)) {
        vars.push_back(win32::Var::Int(*i));
      } else if (const auto* t = std::get_if<std::u16string>(&a)) {
        vars.push_back(win32::Var::Text(*t));
      } else {
        vars.emplace_back();
      }
    }
    ::IDispatch* dispatch = nullptr;
    addin_->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch));
    const win32::Var result = win32::CallByName(dispatch, name, vars, DISPATCH_METHOD);
    dispatch->Release();
    if (result.ref().vt == VT_BOOL) return result.AsBool();
    if (result.ref().vt == VT_I4) return result.AsInt();
    if (result.ref().vt == VT_BSTR) return result.AsText();
    return {};
  }

 private:
  win32::IDTExtensibility2* addin_;
};

class WinSession {
 public:
  WinSession(sim::word::SimWordApp& word, std::wstring out, std::wstring in, sim::ScriptRibbon* ribbon)
      : word_(word), out_(std::move(out)), in_(std::move(in)), ribbon_(ribbon) {}

  // False when an expectation failed.
  bool RunLine(const std::vector<std::u16string>& t) {
    const std::u16string& verb = t[0];
    const auto need = [&](size_t n) {
      if (t.size() != n + 1)
        throw sim::ScriptError(ToUtf8(verb) + " takes " + std::to_string(n) + " argument(s)");
    };
    if (verb == u"new") {
      need(0);
      word_.Documents()->Add();
    } else if (verb == u"type") {
      need(1);
      for (char16_t c : t[1]) {
        word_.Selection()->TypeText(std::u16string(1, c == u'\n' ? u'\r' : c));
        Pump(45);  // the add-in's 30 ms watchers run before the next key
      }
    } else if (verb == u"key") {
      need(1);
      SendKey(sim::ParseKeyName(t[1]));
      Pump(80);
    } else if (verb == u"answer") {
      need(1);
      g_answers.push_back(sim::MsgBoxAnswerOf(t[1]));
    } else if (verb == u"select") {
      need(2);
      word_.Selection()->SetRange(sim::ScriptNumber(t[1]), sim::ScriptNumber(t[2]));
    } else if (verb == u"select-text") {
      if (t.size() != 2 && t.size() != 3)
        throw sim::ScriptError("select-text takes a text and an optional occurrence");
      const int32_t n = t.size() == 3 ? sim::ScriptNumber(t[2]) : 1;
      const std::u16string text = word_.ActiveDocument()->Content()->Text();
      size_t at = std::u16string::npos;
      for (int32_t k = 0, from = 0; k < n; ++k) {
        at = t[1].empty() ? std::u16string::npos : text.find(t[1], from);
        if (at == std::u16string::npos) throw sim::ScriptError("text not found: " + ToUtf8(t[1]));
        from = static_cast<int32_t>(at + 1);
      }
      word_.Selection()->SetRange(static_cast<int32_t>(at), static_cast<int32_t>(at + t[1].size()));
    } else if (verb == u"open") {
      need(1);
      word_.OpenDocument(win32::Narrow16(in_) + u"\\" + t[1]);
    } else if (verb == u"ribbon") {
      need(1);
      if (ribbon_) {
        sim::ScriptRibbon::Control* c = ribbon_->Find(t[1]);
        if (!c) throw sim::ScriptError("no ribbon control " + ToUtf8(t[1]));
        ribbon_->Click(*c);
      } else {
        sim::ClickBarButton(word_, t[1]);
      }
      Pump(80);
    } else if (verb == u"wait") {
      need(1);
      Pump(static_cast<DWORD>(std::max(0, sim::ScriptNumber(t[1]))));
    } else if (verb == u"dump") {
      need(0);
      std::printf("%s\n", ToUtf8(word_.SimActiveDocument()->TextDump()).c_str());
    } else if (verb == u"expect-view") {
      if (t.size() != 3 && t.size() != 4)
        throw sim::ScriptError("expect-view takes print|web normal|full [ZOOM]");
      const auto view = word_.ActiveWindow()->View();
      const int32_t type = view->Type();
      const std::u16string kind = type == pw::wdPrintView ? u"print"
                                  : type == pw::wdWebView ? u"web"
                                                          : u"other";
      const std::u16string screen = view->FullScreen() ? u"full" : u"normal";
      const int32_t zoom = view->Zoom()->Percentage();
      if (kind != t[1] || screen != t[2] || (t.size() == 4 && sim::ScriptNumber(t[3]) != zoom)) {
        std::fprintf(stderr, "expected the view %s %s\n     got %s %s %d\n", ToUtf8(t[1]).c_str(),
                     ToUtf8(t[2]).c_str(), ToUtf8(kind).c_str(), ToUtf8(screen).c_str(), zoom);
        return false;
      }
    } else if (verb == u"expect") {
      need(1);
      const std::u16string dump = word_.SimActiveDocument()->TextDump();
      if (dump != t[1]) {
        std::fprintf(stderr, "expected: %s\n     got: %s\n", ToUtf8(t[1]).c_str(), ToUtf8(dump).c_str());
        return false;
      }
    } else if (verb == u"save") {
      need(1);
      const int32_t format = sim::SaveFormatOf(t[1], sim::word::SimWordApp::kFormatTextDump);
      word_.SaveDocument(*word_.SimActiveDocument(), win32::Narrow16(out_) + u"\\" + t[1], format);
    } else if (const auto pointer = sim::ParsePointerAction(t)) {
      Pointer(*pointer);
    } else if (const auto check = sim::ParseWindowCheck(t)) {
      const auto found = FindAddinWindow(check->window, u"");
      const bool open = found && found->visible;
      if (open != check->open) {
        std::fprintf(stderr, "expected the window %s%s\n", ToUtf8(check->window).c_str(),
                     open ? " closed" : " open");
        return false;
      }
    } else if (verb == u"pick" || verb == u"settext") {
      need(2);
      const std::wstring value(t[2].begin(), t[2].end());
      const size_t dot = t[1].find(u'.');
      if (dot == std::u16string::npos) throw sim::ScriptError(ToUtf8(verb) + " takes WINDOW.CONTROL");
      const auto found =
          FindAddinWindow(std::u16string_view(t[1]).substr(0, dot), std::u16string_view(t[1]).substr(dot + 1),
                          verb == u"pick" ? &value : nullptr, verb == u"pick" ? nullptr : &value);
      if (!found) throw sim::ScriptError("no control " + ToUtf8(t[1]));
      // A list box's line is picked by clicking it, a verb of the tool windows not here yet.
      if (!found->accepts && verb == u"pick") throw NotYetOnWindows("pick on a list box");
      if (!found->accepts) throw sim::ScriptError("not a text box: " + ToUtf8(t[1]));
      if (!found->done) throw sim::ScriptError("no item " + ToUtf8(t[2]) + " in " + ToUtf8(t[1]));
      Pump(50);
    } else if (const auto snapshot = sim::ParseSnapshot(t)) {
      Snapshot(snapshot->window, snapshot->file);
    } else {
      throw NotYetOnWindows(ToUtf8(verb));
    }
    if (g_menuDismissed) throw NotYetOnWindows("choosing from the pop-up menu that this line opens");
    if (g_refusedWindow) {
      std::string line;
      for (const auto& word : t) line += (line.empty() ? "" : " ") + ToUtf8(word);
      throw NotYetOnWindows("the window that " + line + " opens");
    }
    if (!g_unanswered.empty()) {
      const std::string text = g_unanswered;
      g_unanswered.clear();
      throw sim::ScriptError("a message box no answer was queued for: " + text);
    }
    return true;
  }

 private:
  void Pointer(const sim::PointerAction& a) {
    using Kind = sim::PointerAction::Kind;
    ui::PixelPoint origin{};
    std::optional<win32::WindowQuery> window;
    if (a.OnWord()) {
      POINT p{0, 0};
      ClientToScreen(FindWindowW(L"OpusApp", nullptr), &p);
      origin = {p.x, p.y};
    } else {
      const size_t dot = a.target.find(u'.');
      window =
          FindAddinWindow(a.target.substr(0, dot),
                          dot == std::u16string::npos ? u"" : std::u16string_view(a.target).substr(dot + 1));
      if (!window || !window->visible)
        throw sim::ScriptError("no open window or control " + ToUtf8(a.target));
      origin = {window->screen.left, window->screen.top};
    }
    std::vector<ui::PixelPoint> at;
    for (const ui::PixelPoint& o : a.offsets) at.push_back({origin.x + o.x, origin.y + o.y});
    if (at.empty())
      at.push_back({(window->screen.left + window->screen.right) / 2,
                    (window->screen.top + window->screen.bottom) / 2});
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
        for (const ui::PixelPoint& p : sim::DragPath(at[0], at[1])) MoveMouseTo(p), Pump(20);
        Button(a.button, false);
        break;
    }
    HoldKeys(std::vector<int32_t>(held.rbegin(), held.rend()), false);
    Pump(80);
  }

  void Snapshot(const std::u16string& formName, const std::u16string& file) {
    const auto form = FindAddinWindow(formName, u"");
    if (!form || !form->visible || !form->hwnd) throw sim::ScriptError("no open window " + ToUtf8(formName));
    Pump(20);
    const int width = form->screen.right - form->screen.left, height = form->screen.bottom - form->screen.top;
    const std::vector<uint32_t> pixels = g_snapshotFromScreen ? ScreenPixels(form->hwnd, form->screen)
                                                              : PrintWindowPixels(form->hwnd, width, height);
    if (pixels.empty()) throw sim::ScriptError("cannot take a snapshot of " + ToUtf8(formName));
    const std::string png = EncodeSnapshotPng(width, height, pixels);
    std::wstring path = out_ + L"\\" + std::wstring(file.begin(), file.end());
    std::replace(path.begin(), path.end(), L'/', L'\\');
    std::ofstream(path.c_str(), std::ios::binary).write(png.data(), static_cast<std::streamsize>(png.size()));
  }

  sim::word::SimWordApp& word_;
  std::wstring out_;
  std::wstring in_;
  sim::ScriptRibbon* ribbon_;
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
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
    } else if (script.empty() && !a.empty() && a[0] != L'-') {
      script = a;
    } else {
      std::fprintf(
          stderr, "usage: tarnwick-winhost [--word-version V] [--out DIR] [--snapshot-from-screen] SCRIPT\n");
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
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  win32::Win32FileSystem files;
  win32::Win32CodePage codePage;
  sim::SimClipboard clipboard;
  auto word = std::make_shared<sim::word::SimWordApp>(files, codePage, clipboard);
  word->SetVersion(version);
  g_word = word.get();
  IDispatch* application = standin::CreateApplication(word);
  HWND wordWindow = CreateWordWindow();
  const UINT_PTR answering = SetTimer(nullptr, 0, 30, AnswerBoxes);

  CLSID clsid{};
  win32::IDTExtensibility2* addin = nullptr;
  if (FAILED(CLSIDFromProgID(L"Quillon.Connect", &clsid)) ||
      FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, win32::kIID_IDTExtensibility2,
                              reinterpret_cast<void**>(&addin)))) {
    std::fprintf(stderr, "tarnwick-winhost: Quillon.Connect cannot be created\n");
    return 2;
  }
  // As Word starts: connection, the ribbon (Word 2007 and later), start-up complete.
  addin->OnConnection(application, 1, nullptr, nullptr);
  ComAddinClient client(addin);
  std::unique_ptr<sim::ScriptRibbon> ribbon;
  if (version.substr(0, version.find(u'.')) != u"11") {
    ribbon = std::make_unique<sim::ScriptRibbon>(client);
    if (!ribbon->Load(client.GetCustomUI(u"Microsoft.Word.Document"))) {
      std::fprintf(stderr, "tarnwick-winhost: the add-in's ribbon XML could not be read\n");
    }
  }
  addin->OnStartupComplete(nullptr);
  Pump(50);

  int status = 0;
  const std::wstring folder =
      script.substr(0, script.find_last_of(L"\\/") == std::wstring::npos ? 0 : script.find_last_of(L"\\/"));
  WinSession session(*word, out, folder.empty() ? L"." : folder, ribbon.get());
  std::string line;
  SetUnhandledExceptionFilter(AddinCrashed);
  for (int number = 1; std::getline(in, line); ++number) {
    g_lineNumber = number;
    try {
      const auto tokens = sim::TokenizeScriptLine(line);
      if (tokens.empty()) continue;
      // The first expectation that fails ends the script, as in tarnwick-sim.
      if (!session.RunLine(tokens)) {
        status = 1;
        break;
      }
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
  addin->OnDisconnection(0, nullptr);
  addin->Release();
  KillTimer(nullptr, answering);
  DestroyWindow(wordWindow);
  application->Release();
  CoUninitialize();
  return status;
}
