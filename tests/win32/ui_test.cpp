// The window system on Windows without drawing: subclassing through the table of procedures,
// hotkeys, timers and deferred calls on the message-only window, hidden forms with their timers,
// visible forms refused, and nothing of it left behind when the window system goes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/error.h"
#include "platform/ui/Timer.h"
#include "platform/win32/Win32System.h"
#include "platform/win32/ui/Win32WindowSystem.h"
#include "tests/win32/TestWindows.h"

namespace tarnwick::win32 {
namespace {

namespace ui = platform::ui;

void Pump(DWORD ms) {
  const DWORD end = GetTickCount() + ms;
  while (static_cast<int32_t>(end - GetTickCount()) > 0) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    Sleep(5);
  }
}

class WindowSystemTest : public ::testing::Test {
 protected:
  Win32System sys_{false};
  std::unique_ptr<Win32WindowSystem> ui_ = std::make_unique<Win32WindowSystem>(sys_.screen(), nullptr);
  WordWindow word_;
};

TEST_F(WindowSystemTest, SubclassedProceduresRunNewestFirstAndTheWindowGetsItsOwnBack) {
  ui::WindowManager& wm = ui_->windows();
  ASSERT_NE(word_.hwnd, nullptr);
  const ui::WindowHandle hwnd = wm.FindWindow(u"OpusApp");
  ASSERT_EQ(hwnd, FromHwnd(word_.hwnd));
  const auto own = GetWindowLongPtrW(word_.hwnd, GWLP_WNDPROC);
  std::string trail;
  int32_t first = 0, second = 0;
  first = wm.SetWindowProc(hwnd, [&](ui::WindowHandle h, uint32_t m, uintptr_t w, intptr_t l) -> intptr_t {
    trail += "a";
    return wm.CallWindowProc(first, h, m, w, l);
  });
  second = wm.SetWindowProc(hwnd, [&](ui::WindowHandle h, uint32_t m, uintptr_t w, intptr_t l) -> intptr_t {
    trail += "b";
    return m == WM_USER + 2 ? 7 : wm.CallWindowProc(second, h, m, w, l);
  });
  EXPECT_NE(first, 0);
  EXPECT_EQ(wm.SendMessage(hwnd, WM_USER + 1, 5, 0), 1005);
  EXPECT_EQ(wm.SendMessage(hwnd, WM_USER + 2, 0, 0), 7);
  EXPECT_EQ(trail, "bab");

  // Back to the first procedure, then to the window's own.
  wm.RestoreWindowProc(hwnd, second);
  trail.clear();
  EXPECT_EQ(wm.SendMessage(hwnd, WM_USER + 1, 1, 0), 1001);
  EXPECT_EQ(trail, "a");
  wm.RestoreWindowProc(hwnd, first);
  EXPECT_EQ(GetWindowLongPtrW(word_.hwnd, GWLP_WNDPROC), own);
  EXPECT_EQ(ui_->windows().SubclassedWindows(), 0u);

  // Left subclassed, the window gets its own procedure back when the window system goes.
  wm.SetWindowProc(hwnd, [](ui::WindowHandle, uint32_t, uintptr_t, intptr_t) -> intptr_t { return 0; });
  ui_.reset();
  EXPECT_EQ(GetWindowLongPtrW(word_.hwnd, GWLP_WNDPROC), own);
  EXPECT_EQ(SendMessageW(word_.hwnd, WM_USER + 1, 2, 0), 1002);
}

TEST_F(WindowSystemTest, HotkeysReachTheWindowAndGoWithTheWindowSystem) {
  auto& keys = ui_->hotkeys();
  const ui::WindowHandle hwnd = FromHwnd(word_.hwnd);
  ASSERT_TRUE(keys.RegisterHotKey(hwnd, 7, ui::kModAlt, VK_F9));
  EXPECT_FALSE(keys.RegisterHotKey(hwnd, 7, ui::kModAlt, VK_F9));
  EXPECT_TRUE(keys.UnregisterHotKey(hwnd, 7));
  ASSERT_TRUE(keys.RegisterHotKey(hwnd, 8, ui::kModAlt, VK_F9));
  ui_.reset();
  // Unregistered with the window system: the combination is free again.
  EXPECT_TRUE(RegisterHotKey(word_.hwnd, 9, MOD_ALT, VK_F9));
  UnregisterHotKey(word_.hwnd, 9);
}

TEST_F(WindowSystemTest, KeyboardHooksSeeInputNewestFirstAndGoWithTheWindowSystem) {
  auto& hooks = ui_->hooks();
  std::string trail;
  int32_t older = 0, newer = 0;
  older = hooks.SetWindowsHookEx(ui::kWhKeyboardLL, [&](int32_t code, uintptr_t w, intptr_t l) -> intptr_t {
    const auto* key = reinterpret_cast<const ui::KeyboardHookRecord*>(l);
    if (w == WM_KEYDOWN && key->vkCode == VK_F11) trail += "o";
    return ui_->hooks().CallNextHookEx(older, code, w, l);
  });
  newer = hooks.SetWindowsHookEx(ui::kWhKeyboardLL, [&](int32_t code, uintptr_t w, intptr_t l) -> intptr_t {
    const auto* key = reinterpret_cast<const ui::KeyboardHookRecord*>(l);
    if (w == WM_KEYDOWN && key->vkCode == VK_F11) trail += "n";
    return ui_->hooks().CallNextHookEx(newer, code, w, l);
  });
  ASSERT_NE(older, 0);
  ui_->input().SendKeys(u"{HOME}");  // not ours
  INPUT in[2] = {};
  in[0].type = in[1].type = INPUT_KEYBOARD;
  in[0].ki.wVk = in[1].ki.wVk = VK_F11;
  in[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, in, sizeof(INPUT));
  Pump(100);  // low-level hooks run on this thread's message loop
  EXPECT_EQ(trail, "no");
  EXPECT_TRUE(hooks.UnhookWindowsHookEx(newer));
  EXPECT_FALSE(hooks.UnhookWindowsHookEx(newer));
  EXPECT_EQ(ui_->hooks().Installed(), 1u);
  ui_.reset();  // the system's hook goes with the window system
  trail.clear();
  SendInput(2, in, sizeof(INPUT));
  Pump(100);
  EXPECT_EQ(trail, "");
}

TEST_F(WindowSystemTest, TimersTickOnTheMessageLoopAndDeferredCallsWaitForIt) {
  auto& native = ui_->windows();
  int ticks = 0;
  bool deferred = false;
  native.SetTimer(1, 30, [&] {
    ++ticks;
    if (ticks == 3) native.KillTimer(1);
  });
  native.Defer([&] { deferred = true; });
  EXPECT_FALSE(deferred);  // never at once
  Pump(400);
  EXPECT_TRUE(deferred);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(native.RunningTimers(), 0u);

  // A timer pending when the window system goes never runs.
  bool ran = false;
  ui_->windows().SetTimer(2, 10, [&] { ran = true; });
  ui_->windows().Defer([&] { ran = true; });
  ui_.reset();
  Pump(100);
  EXPECT_FALSE(ran);
}

TEST_F(WindowSystemTest, HiddenFormsRunTheirTimersAndVisibleOnesAreRefused) {
  auto& form = ui_->GetForm(u"frmWatcher");
  form.LoadForm();
  auto& timer = form.AddTimer(u"Timer1");
  EXPECT_TRUE(form.IsLoaded());
  EXPECT_NE(form.hWnd(), 0);
  int ticks = 0;
  auto subscription = timer.OnTimer.Subscribe([&] { ++ticks; });
  timer.SetInterval(30);
  timer.SetEnabled(true);
  Pump(250);
  EXPECT_GE(ticks, 3);
  timer.SetEnabled(false);
  const int stopped = ticks;
  Pump(100);
  EXPECT_EQ(ticks, stopped);

  // The user is told once, and the form stays hidden.
  MessageBoxWatcher watcher;
  for (int i = 0; i < 2; ++i) {
    try {
      form.Show();
      ADD_FAILURE() << "a visible form was shown";
    } catch (const PlatformError& e) {
      EXPECT_STREQ(e.what(), kNoVisibleWindows);
    }
  }
  ASSERT_EQ(watcher.texts.size(), 1u);
  EXPECT_NE(watcher.texts[0].find(L"Windows"), std::wstring::npos);
  EXPECT_FALSE(IsWindowVisible(ToHwnd(form.hWnd())));
  EXPECT_TRUE(form.UnloadForm());
}

}  // namespace
}  // namespace tarnwick::win32
