// tarnwick-winhost: runs session scripts (tests/e2e/*.tws) on Windows, under Wine in the checks.
// The verbs are tarnwick-sim's (apps/session/SessionVerbs), carried out by this host's primitives
// (apps/winhost/WinSession): the add-in's windows are found by their forms names through the
// window query its form windows answer, the pointer is real input, and a snapshot is the window's
// own paint into a memory bitmap, or with --snapshot-from-screen the display's pixels under it.
// This file makes the stand-in for Word over a simulated Word and a top-level window of Word's
// class, creates Quillon.Connect when the registry asks Word to load it (from the library
// registered for its class, as COM does), connects it and starts it as Word does, and runs the
// script line by line: keys go to the add-in as real input (SendInput, so its hotkeys fire on
// Word's window), each typed character goes into Word's text and the message loop runs until the
// add-in's timers have had their turn, and message boxes are answered as the script says.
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

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "apps/session/ScriptRibbon.h"
#include "apps/session/ScriptWords.h"
#include "apps/session/SessionVerbs.h"
#include "apps/winhost/AddinRegistration.h"
#include "apps/winhost/AddinWindows.h"
#include "apps/winhost/ComAddinClient.h"
#include "apps/winhost/HostRun.h"
#include "apps/winhost/NotYetOnWindows.h"
#include "apps/winhost/StartedPrograms.h"
#include "apps/winhost/WinSession.h"
#include "apps/winstandin/StandInMachine.h"
#include "apps/winstandin/WordStandIn.h"
#include "base/Shielded.h"
#include "base/text.h"
#include "platform/ui/UiTypes.h"
#include "platform/win32/WinText.h"
#include "platform/win32/com/OfficeAddinInterfaces.h"
#include "platform/wordmodel/SimWordApp.h"

namespace {

using namespace tarnwick;
namespace ui = platform::ui;
using namespace winhost;  // the host's parts

// Word's main window: shown and in front, so the add-in's hotkeys edit the document; a key that
// reaches it (no hotkey took it) is Word's editor's, and so is a click on its page.
LRESULT CALLBACK WordProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  HostRun* run = HostRun::Current();
  // A character sent as input comes as the packet key, then as the character its TranslateMessage
  // makes, which Word types; other keys' characters are the editor keys' business.
  static bool packetDown = false;
  if ((message == WM_KEYDOWN || message == WM_SYSKEYDOWN) && wParam == VK_PACKET) {
    packetDown = true;
    return 0;
  }
  if ((message == WM_CHAR || message == WM_SYSCHAR) && packetDown && run) {
    packetDown = false;
    const auto c = static_cast<char16_t>(wParam);
    ResumeNext([&] { run->Word().Selection()->TypeText(std::u16string(1, c)); });
    return 0;
  }
  if ((message == WM_KEYDOWN || message == WM_SYSKEYDOWN) && run) {
    int16_t shift = 0;
    if (GetKeyState(VK_SHIFT) < 0) shift |= ui::kShiftMask;
    if (GetKeyState(VK_CONTROL) < 0) shift |= ui::kCtrlMask;
    if (GetKeyState(VK_MENU) < 0) shift |= ui::kAltMask;
    sim::WordEditorKey(run->Word(), static_cast<int32_t>(wParam), shift);
    return 0;
  }
  // A click on the page places the caret, a double-click picks what is there, as Word's view does.
  if ((message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) && run)
    return run->Word().WindowProc(message, wParam, lParam);
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// The screen's dots per inch, as this process, aware of the screen's scale, sees them.
int ScreenDpi() {
  int dpi = 96;
  if (HDC screen = GetDC(nullptr)) {
    dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
  }
  return dpi;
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
  // screen (1024 pixels), so a point beside it stays on the screen. On a larger scale it grows with
  // the screen, as its page does, so a script's points fall on it as at 96 dpi.
  const int dpi = ScreenDpi();
  HWND hwnd =
      CreateWindowExW(0, L"OpusApp", L"文档1 - Word", WS_POPUP | WS_VISIBLE, 0, 0, MulDiv(1000, dpi, 96),
                      MulDiv(900, dpi, 96), nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  SetForegroundWindow(hwnd);
  SetFocus(hwnd);
  return hwnd;
}

// A fault in the add-in ends the session with a report instead of a debugger waiting for a user:
// when a window lacked what Windows cannot give it yet, a window the add-in could not make is the
// cause and the script is skipped as not yet on Windows; otherwise the crash fails the script
// (exit status 5).
LONG WINAPI AddinCrashed(EXCEPTION_POINTERS* info) {
  const unsigned long code = info && info->ExceptionRecord ? info->ExceptionRecord->ExceptionCode : 0;
  const int line = HostRun::Current() ? HostRun::Current()->Line() : 0;
  Shielded([&] {
    try {
      FindAddinWindow(u"", u"");
    } catch (const NotYetOnWindows& e) {
      std::fprintf(stderr,
                   "tarnwick-winhost: line %d: %s (the add-in crashed, 0x%08lx) is not yet on Windows\n",
                   line, e.what(), code);
      std::fflush(stderr);
      ExitProcess(kNotYet);
    }
  });
  std::fprintf(stderr, "tarnwick-winhost: line %d: the add-in crashed (0x%08lx)\n", line, code);
  std::fflush(stderr);
  ExitProcess(5);
}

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
  HostOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::wstring a = argv[i];
    if (a == L"--out" && i + 1 < argc) {
      out = argv[++i];
    } else if (a == L"--word-version" && i + 1 < argc) {
      version = win32::Narrow16(argv[++i]);
    } else if (a == L"--snapshot-from-screen") {
      options.snapshotFromScreen = true;
    } else if (a == L"--snapshot-boxes") {
      options.snapshotBoxes = true;
    } else if (a == L"--check-layout") {
      options.checkLayout = true;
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
  // Word lays its page out at the screen's scale, as the add-in reads pointer pixels at it.
  word->view().dpi = ScreenDpi();
  HostRun run(options, *word);
  IDispatch* application = standin::CreateApplication(word);
  HWND wordWindow = CreateWordWindow();
  run.StartAnswering();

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
    run.Messages().Pump(50);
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
  WinSession session(run, out, folder.empty() ? L"." : folder, files, codePage, addinFolder);
  session.SetAddin(addin != nullptr, ribbon.get());
  std::string line;
  SetUnhandledExceptionFilter(AddinCrashed);
  for (int number = 1; std::getline(in, line); ++number) {
    run.SetLine(number);
    // What the line said, a failed expectation among it, is written out with its number.
    struct Said {
      WinSession& session;
      int number;
      ~Said() { session.FlushErrors(number); }
    } said{session, number};
    if (getenv("WV_DEBUG")) std::fprintf(stderr, "line %d\n", number), std::fflush(stderr);
    try {
      const auto tokens = sim::TokenizeScriptLine(line);
      if (tokens.empty()) continue;
      if (sim::RestartsWord(tokens)) {
        // Word closes and starts again; its documents stay open.
        closeWord();
        run.Messages().Pump(50);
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
      session.FlushErrors(number);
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
      session.FlushErrors(number);
      std::fprintf(stderr, "tarnwick-winhost: line %d: %s is not yet on Windows\n", number, e.what());
      status = kNotYet;
      break;
    } catch (const std::exception& e) {
      session.FlushErrors(number);
      std::fprintf(stderr, "tarnwick-winhost: line %d: %s\n", number, e.what());
      status = 2;
      break;
    }
  }
  closeWord();
  run.StopAnswering();
  DestroyWindow(wordWindow);
  application->Release();
  CoUninitialize();
  return status;
}
