// The session host's input is followed until the window it went to has taken it: a step ends then,
// however slowly the window handles it, and whatever a low-level hook or another program does with it.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>

#include "apps/winhost/MessagePump.h"
#include "apps/winhost/SentInput.h"
#include "tests/win32/TestWindows.h"

namespace tarnwick::winhost {
namespace {

// What a window handled, in order; its press keeps the thread busy a while, as a busy machine does.
LRESULT CALLBACK NotingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* trail = reinterpret_cast<std::string*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  switch (message) {
    case WM_LBUTTONDOWN:
      Sleep(150);
      *trail += "d";
      return 0;
    case WM_LBUTTONUP:
      *trail += "u";
      return 0;
    case WM_KEYDOWN:
      *trail += "k";
      return 0;
    case WM_CHAR:
      *trail += static_cast<char>(wParam);
      return 0;
    default:
      return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

HWND NotingWindow(std::string& trail, int left) {
  static const ATOM cls = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = NotingProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"TarnwickNotingWindow";
    return RegisterClassW(&wc);
  }();
  EXPECT_NE(cls, 0);
  const HWND hwnd = CreateWindowExW(0, L"TarnwickNotingWindow", L"", WS_POPUP | WS_VISIBLE, left, 100, 200,
                                    200, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&trail));
  return hwnd;
}

INPUT Mouse(DWORD flags) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = flags;
  return in;
}

INPUT Key(WORD vk, bool up) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return in;
}

// A low-level hook that keeps F11 from every window.
int kept = 0;
LRESULT CALLBACK KeepF11(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION && reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam)->vkCode == VK_F11)
    return ++kept, 1;
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// A window of a thread of its own, as uninstall.exe's is another program's.
struct OtherThread {
  std::string trail;
  std::atomic<HWND> window{nullptr};
  std::atomic<bool> done{false};

  static DWORD WINAPI Run(void* p) {
    auto& o = *static_cast<OtherThread*>(p);
    o.window = NotingWindow(o.trail, 400);
    while (!o.done) win32::Pump(10);
    DestroyWindow(o.window);
    return 0;
  }
};

class SentInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = NotingWindow(trail_, 100);
    SetForegroundWindow(window_);
    SetFocus(window_);
    win32::Pump(50);
    trail_.clear();
  }
  void TearDown() override { DestroyWindow(window_); }

  MessagePump pump_;
  SentInput input_;
  std::string trail_;
  HWND window_ = nullptr;
};

TEST_F(SentInputTest, AClickIsTakenOnceTheWindowHandledItsRelease) {
  SetCursorPos(200, 200);
  input_.Send({Mouse(MOUSEEVENTF_MOVE), Mouse(MOUSEEVENTF_LEFTDOWN), Mouse(MOUSEEVENTF_LEFTUP)});
  EXPECT_FALSE(input_.AllTaken());
  input_.AwaitTaken(pump_, 10000);
  EXPECT_EQ(trail_, "du");
  // Posted as a keyboard's loop delivers them, followed the same way.
  input_.Post(window_, WM_CHAR, 'a', 1);
  input_.Post(window_, WM_CHAR, 'b', 1);
  input_.AwaitTaken(pump_, 10000);
  EXPECT_EQ(trail_, "duab");
}

TEST_F(SentInputTest, InputNotTakenInTimeFailsTheStepNamingWhatIsLeft) {
  SetCursorPos(200, 200);
  input_.Send({Mouse(MOUSEEVENTF_MOVE), Mouse(MOUSEEVENTF_LEFTDOWN), Mouse(MOUSEEVENTF_LEFTUP)});
  // The press keeps the window busy past the limit: its release still waits in the queue.
  try {
    input_.AwaitTaken(pump_, 0);
    ADD_FAILURE() << "the step ended with its input left";
  } catch (const std::runtime_error& e) {
    // (The events before it are named too when the limit passed before the loop first ran.)
    const std::string said = e.what();
    EXPECT_TRUE(said.starts_with("the input sent was not taken by the window it went to in 0 s: ")) << said;
    EXPECT_TRUE(said.ends_with("a button up left")) << said;
  }
  EXPECT_TRUE(input_.AllTaken());  // what was left is said once, not again by the next step
  pump_.PumpInput(50);
  EXPECT_EQ(trail_, "du");
}

TEST_F(SentInputTest, AKeyAHookSetLaterKeepsFromTheWindowIsTaken) {
  // A key the hooks pass is taken by the window.
  input_.Send({Key(VK_F11, false), Key(VK_F11, true)});
  input_.AwaitTaken(pump_, 10000);
  EXPECT_EQ(trail_, "k");
  // As play mode's hook, set after the host's and taking every key.
  kept = 0;
  const HHOOK hook = SetWindowsHookExW(WH_KEYBOARD_LL, KeepF11, GetModuleHandleW(nullptr), 0);
  ASSERT_NE(hook, nullptr);
  input_.Send({Key(VK_F11, false), Key(VK_F11, true)});
  input_.AwaitTaken(pump_, 10000);
  UnhookWindowsHookEx(hook);
  EXPECT_EQ(kept, 2);
  EXPECT_EQ(trail_, "k");
}

TEST_F(SentInputTest, AClickOnAnotherThreadsWindowIsTakenWhenTheSystemGivesItThere) {
  OtherThread other;
  const HANDLE owner = CreateThread(nullptr, 0, OtherThread::Run, &other, 0, nullptr);
  ASSERT_NE(owner, nullptr);
  while (!other.window) Sleep(5);
  SetCursorPos(500, 200);
  input_.Send({Mouse(MOUSEEVENTF_MOVE), Mouse(MOUSEEVENTF_LEFTDOWN), Mouse(MOUSEEVENTF_LEFTUP)});
  input_.AwaitTaken(pump_, 10000);
  EXPECT_EQ(trail_, "");
  other.done = true;
  WaitForSingleObject(owner, INFINITE);
  CloseHandle(owner);
}

}  // namespace
}  // namespace tarnwick::winhost
