// tarnwick-winhost: runs session scripts (tests/e2e/*.tws) on Windows, under Wine in the checks.
// It makes the stand-in for Word over a simulated Word and a top-level window of Word's class,
// creates Quillon.Connect through COM, connects it and starts it as Word does, and runs the script:
// keys go to the add-in as real input (SendInput, so its hotkeys fire on Word's window), each
// typed character goes into Word's text and the message loop runs until the add-in's timers have
// had their turn, and message boxes are answered as the script says.
//
// Usage: tarnwick-winhost [--word-version V] [--out DIR] SCRIPT
// Exit status: 0 every line ran, 1 an expectation failed, 2 a line could not run, 4 the script
// uses a verb this host cannot run yet (the checks report it as skipped).
#include <algorithm>
#include <cstdio>
#include <deque>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "apps/session/ScriptRibbon.h"
#include "apps/session/ScriptWords.h"
#include "base/error.h"
#include "base/text.h"
#include "platform/sim/SimClipboard.h"
#include "platform/ui/UiTypes.h"
#include "platform/win32/Win32CodePage.h"
#include "platform/win32/Win32FileSystem.h"
#include "platform/win32/WinText.h"
#include "platform/win32/com/Dispatch.h"
#include "platform/win32/com/OfficeAddinInterfaces.h"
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
// reaches it (no hotkey took it) is Word's editor's.
LRESULT CALLBACK WordProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if ((message == WM_KEYDOWN || message == WM_SYSKEYDOWN) && g_word) {
    int16_t shift = 0;
    if (GetKeyState(VK_SHIFT) < 0) shift |= ui::kShiftMask;
    if (GetKeyState(VK_CONTROL) < 0) shift |= ui::kCtrlMask;
    if (GetKeyState(VK_MENU) < 0) shift |= ui::kAltMask;
    sim::WordEditorKey(*g_word, static_cast<int32_t>(wParam), shift);
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

HWND CreateWordWindow() {
  GetDesktopWindow();  // a fresh Wine prefix's desktop, before the first window
  WNDCLASSEXW cls{};
  cls.cbSize = sizeof cls;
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

void CALLBACK AnswerBoxes(HWND, UINT, UINT_PTR, DWORD) {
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
  do {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    Sleep(5);
  } while (static_cast<int32_t>(end - GetTickCount()) > 0);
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
    } else {
      throw NotYetOnWindows(ToUtf8(verb));
    }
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
    } else if (script.empty() && !a.empty() && a[0] != L'-') {
      script = a;
    } else {
      std::fprintf(stderr, "usage: tarnwick-winhost [--word-version V] [--out DIR] SCRIPT\n");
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
  for (int number = 1; std::getline(in, line); ++number) {
    try {
      const auto tokens = sim::TokenizeScriptLine(line);
      if (tokens.empty()) continue;
      if (!session.RunLine(tokens)) status = 1;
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
