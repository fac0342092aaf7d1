// The window system on Windows: subclassing through the table of procedures, hotkeys, timers and
// deferred calls on the message-only window, hidden forms with their timers, visible forms refused
// without a canvas that draws and painted through one, pop-up menus, and nothing of it left
// behind when the window system goes (nor by a thousand windows opened and closed).
#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>
#include <vector>

#include "base/error.h"
#include "platform/forms/FormsTreeView.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Timer.h"
#include "platform/ui/TreeView.h"
#include "platform/win32/Win32System.h"
#include "platform/win32/canvas/Win32Canvas.h"
#include "platform/win32/ui/Win32WindowSystem.h"
#include "platform/win32/ui/WindowQuery.h"
#include "tests/win32/BlockCanvas.h"
#include "tests/win32/TestWindows.h"

namespace tarnwick::win32 {
namespace {

namespace ui = platform::ui;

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

// A form of pixels with a borderless face and one windowed child, on a canvas that draws.
class PaintTest : public ::testing::Test {
 protected:
  PaintTest() {
    form.SetBorderStyle(ui::BorderStyle::kNone);
    form.LoadForm();
    form.SetScaleMode(ui::ScaleMode::kPixels);
    form.Move(100 * 15, 100 * 15, 120 * 15, 80 * 15);
    form.SetBackColor(0x0000FF);
    auto& box = form.AddPictureBox(u"picBox");
    box.Move(10, 20, 30, 15);
    box.SetBackColor(0xFF0000);
  }
  // The window as WM_PAINT draws it, printed into a memory bitmap.
  ui::PixelRect Printed(HWND hwnd, std::vector<COLORREF>& pixels) {
    RECT r{};
    GetClientRect(hwnd, &r);
    const HDC screen = GetDC(nullptr);
    const HDC dc = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, r.right, r.bottom);
    const HGDIOBJ old = SelectObject(dc, bitmap);
    SendMessageW(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    pixels.clear();
    for (int y = 0; y < r.bottom; ++y)
      for (int x = 0; x < r.right; ++x) pixels.push_back(GetPixel(dc, x, y));
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return {0, 0, r.right, r.bottom};
  }

  Win32System sys_{false};
  BlockCanvas canvas_;
  Win32WindowSystem ui_{sys_.screen(), &canvas_};
  ui::Form& form = ui_.GetForm(u"frmPaint");
};

TEST_F(PaintTest, AShownFormPaintsItsNodeTreeWithItsChildWindowInPlace) {
  MessageBoxWatcher watcher;
  form.Show();
  Pump(50);
  EXPECT_TRUE(watcher.texts.empty());  // no refusal: the canvas draws
  const HWND hwnd = ToHwnd(form.hWnd());
  ASSERT_TRUE(IsWindowVisible(hwnd));
  std::vector<COLORREF> px;
  const ui::PixelRect r = Printed(hwnd, px);
  ASSERT_EQ(r.Width(), 120);
  ASSERT_EQ(r.Height(), 80);
  const auto at = [&](int x, int y) { return px[static_cast<size_t>(y * r.Width() + x)]; };
  EXPECT_EQ(at(0, 0), 0x0000FFu);    // the form's face
  EXPECT_EQ(at(9, 25), 0x0000FFu);   // left of the box
  EXPECT_EQ(at(10, 20), 0xFF0000u);  // the box's top-left pixel
  EXPECT_EQ(at(39, 34), 0xFF0000u);  // its bottom-right one
  EXPECT_EQ(at(40, 34), 0x0000FFu);  // right and bottom edges left out
  EXPECT_EQ(at(39, 35), 0x0000FFu);
  EXPECT_EQ(at(119, 79), 0x0000FFu);

  // The child window paints its own tree too, at its own origin.
  const HWND child = ToHwnd(form.FindControl(u"picBox")->hWnd());
  ASSERT_NE(child, nullptr);
  const ui::PixelRect cr = Printed(child, px);
  EXPECT_EQ(cr.Width(), 30);
  EXPECT_EQ(px.front(), 0xFF0000u);
  EXPECT_TRUE(form.UnloadForm());
}

// A block canvas that fails as the C++ runtime does when memory runs out, once told to.
class ExhaustedCanvas final : public platform::Canvas {
 public:
  bool exhausted = false;
  std::unique_ptr<platform::Surface> CreateSurface(int32_t w, int32_t h, platform::ColorRef back) override {
    if (exhausted) throw std::bad_alloc();
    return blocks_.CreateSurface(w, h, back);
  }
  int32_t ScreenDpi() const override { return blocks_.ScreenDpi(); }
  platform::ColorRef TranslateColor(platform::ColorRef c, int32_t palette) const override {
    return blocks_.TranslateColor(c, palette);
  }
  platform::ColorRef SysColor(int32_t index) const override { return blocks_.SysColor(index); }
  platform::Picture LoadPicture(std::string_view bytes) const override { return blocks_.LoadPicture(bytes); }
  std::string EncodePng(const platform::Image& image) const override { return blocks_.EncodePng(image); }
  std::string EncodeJpeg(const platform::Image& image, int32_t quality) const override {
    return blocks_.EncodeJpeg(image, quality);
  }
  platform::SizeI TextExtent(std::u16string_view text, const platform::Font& font) const override {
    return blocks_.TextExtent(text, font);
  }

 private:
  BlockCanvas blocks_;
};

// A failure that is no platform error, in the paint, stays inside the window procedure: the
// window shows its plain face and keeps answering.
TEST(PaintFailure, NoExceptionCrossesTheWindowProcedure) {
  Win32System sys{false};
  ExhaustedCanvas canvas;
  Win32WindowSystem windows{sys.screen(), &canvas};
  ui::Form& form = windows.GetForm(u"frmExhausted");
  form.SetBorderStyle(ui::BorderStyle::kNone);
  form.LoadForm();
  form.SetScaleMode(ui::ScaleMode::kPixels);
  form.Move(100 * 15, 100 * 15, 60 * 15, 40 * 15);
  form.SetBackColor(0x0000FF);
  form.Show();
  Pump(50);
  const HWND hwnd = ToHwnd(form.hWnd());
  ASSERT_TRUE(IsWindowVisible(hwnd));
  canvas.exhausted = true;
  const HDC screen = GetDC(nullptr);
  const HDC dc = CreateCompatibleDC(screen);
  const HBITMAP bitmap = CreateCompatibleBitmap(screen, 60, 40);
  const HGDIOBJ old = SelectObject(dc, bitmap);
  SendMessageW(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  EXPECT_EQ(GetPixel(dc, 5, 5), GetSysColor(COLOR_BTNFACE));
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  Pump(20);
  canvas.exhausted = false;
  EXPECT_TRUE(IsWindow(hwnd));
  EXPECT_TRUE(form.UnloadForm());
}

// The user's keys reach a pop-up menu once it is open; its items are read as it shows them.
struct MenuKeys {
  std::vector<WPARAM> keys;
  int count = -1;
  bool grayed = false, separator = false;
  POINT asked{-1, -1};  // the point the menu carries as asked for
  static inline MenuKeys* current = nullptr;
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    const HWND menu = FindWindowW(L"#32768", nullptr);
    if (!menu || !current || current->keys.empty()) return;
    if (current->count < 0) {
      const auto hmenu = reinterpret_cast<HMENU>(SendMessageW(menu, MN_GETHMENU, 0, 0));
      current->count = GetMenuItemCount(hmenu);
      current->grayed = (GetMenuState(hmenu, 1, MF_BYPOSITION) & MF_GRAYED) != 0;
      current->separator = (GetMenuState(hmenu, 2, MF_BYPOSITION) & MF_SEPARATOR) != 0;
      MENUINFO info{};
      info.cbSize = sizeof info;
      info.fMask = MIM_MENUDATA;
      if (GetMenuInfo(hmenu, &info)) current->asked = PopupPointOf(info.dwMenuData);
    }
    const WPARAM key = current->keys.front();
    current->keys.erase(current->keys.begin());
    PostMessageW(menu, WM_KEYDOWN, key, 0);
  }
};

TEST_F(PaintTest, PopupMenusAnswerTheItemPickedOrNoneWhenDismissed) {
  form.Show();
  const std::vector<forms::PopupItem> items = {{u"mnuCopy", u"复制", true},
                                               {u"mnuPaste", u"粘贴", false},
                                               {u"-", u"-", true},
                                               {u"mnuAll", u"全选", true}};
  const auto run = [&](std::vector<WPARAM> keys) {
    MenuKeys k{std::move(keys)};
    MenuKeys::current = &k;
    const UINT_PTR timer = SetTimer(nullptr, 0, 30, MenuKeys::Tick);
    const int32_t picked = ui_.windows().TrackPopupMenu(u"mnuEdit", items, {150, 150});
    KillTimer(nullptr, timer);
    MenuKeys::current = nullptr;
    return std::make_pair(picked, k);
  };
  const auto [first, shown] = run({VK_DOWN, VK_RETURN});
  EXPECT_EQ(first, 0);
  EXPECT_EQ(shown.count, 4);
  EXPECT_TRUE(shown.grayed);
  EXPECT_TRUE(shown.separator);
  EXPECT_EQ(shown.asked.x, 150);
  EXPECT_EQ(shown.asked.y, 150);
  EXPECT_EQ(run({VK_UP, VK_RETURN}).first, 3);  // from the bottom: the last item
  EXPECT_EQ(run({VK_ESCAPE}).first, -1);
  EXPECT_TRUE(form.UnloadForm());
}

TEST_F(PaintTest, ALabelIsEditedInPlaceOverItsNode) {
  form.Show();
  auto& tree = form.AddTreeView(u"tvwGroups");
  tree.Move(0, 0, 100, 60);
  tree.AddNode(0, u"a", u"酸碱", 0, 0);
  tree.AddNode(0, u"b", u"氧化还原", 0, 0);
  int32_t ended = 0;
  auto subscription = tree.AfterLabelEdit.Subscribe([&](bool&, std::u16string&) { ++ended; });
  const HWND treeHwnd = ToHwnd(tree.hWnd());
  const auto edit = [&] { return FindWindowExW(treeHwnd, nullptr, L"EDIT", nullptr); };
  const auto text = [](HWND w) {
    wchar_t buffer[64] = {};
    GetWindowTextW(w, buffer, 64);
    return std::wstring(buffer);
  };

  // Enter keeps what was typed; the box stands over the second row's label.
  tree.SetSelectedIndex(2);
  tree.StartLabelEdit();
  HWND box = edit();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(text(box), L"氧化还原");
  RECT r{};
  GetWindowRect(box, &r);
  MapWindowPoints(nullptr, treeHwnd, reinterpret_cast<POINT*>(&r), 2);
  auto& view = dynamic_cast<forms::FormsTreeView&>(tree);
  const auto label = view.LabelRect(2, canvas_);
  ASSERT_TRUE(label);
  EXPECT_EQ(r.left, label->left);
  EXPECT_EQ(r.top, label->top);
  EXPECT_GT(r.top, 2);  // below the first row
  SetWindowTextW(box, L"电化学");
  SendMessageW(box, WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_EQ(edit(), nullptr);
  EXPECT_EQ(view.NodeText(2), u"电化学");
  EXPECT_FALSE(view.Editing());

  // Esc leaves the label as it was; the handler hears nothing.
  tree.StartLabelEdit();
  ASSERT_NE(box = edit(), nullptr);
  SetWindowTextW(box, L"不要");
  SendMessageW(box, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(edit(), nullptr);
  EXPECT_EQ(view.NodeText(2), u"电化学");
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(form.UnloadForm());
}

TEST_F(PaintTest, AFormAnswersTheWindowQueryAndARealClickReachesTheControlItNames) {
  form.Show();
  auto& box = *form.FindControl(u"picBox");
  float downX = -1, downY = -1;
  int clicks = 0;
  auto down =
      box.events.MouseDown.Subscribe([&](int16_t, int16_t, float x, float y) { downX = x, downY = y; });
  auto click = box.events.Click.Subscribe([&] { ++clicks; });
  const auto ask = [&](const wchar_t* name, const wchar_t* path) {
    WindowQuery q;
    q.form = name;
    q.path = path;
    const LRESULT answered =
        SendMessageW(ToHwnd(form.hWnd()), WindowQueryMessage(), 0, reinterpret_cast<LPARAM>(&q));
    return std::make_pair(answered, q);
  };
  const auto [answered, q] = ask(L"FRMPAINT", L"picBox");  // names as the forms engine compares them
  ASSERT_EQ(answered, 1);
  EXPECT_TRUE(q.visible);
  EXPECT_EQ(q.hwnd, ToHwnd(box.hWnd()));
  EXPECT_EQ(q.screen.left, 110);
  EXPECT_EQ(q.screen.top, 120);
  EXPECT_EQ(q.screen.right, 140);
  EXPECT_EQ(ask(L"frmOther", L"").first, 0);
  EXPECT_EQ(ask(L"frmPaint", L"picNone").first, 0);
  EXPECT_EQ(ask(L"frmPaint", L"").second.hwnd, ToHwnd(form.hWnd()));

  // The pointer moves there and the button goes down and up, as the user's hand does it; the
  // pressed window keeps the mouse while the button is down.
  SetCursorPos(q.screen.left + 5, q.screen.top + 3);
  MouseStep(MOUSEEVENTF_MOVE, 50);
  MouseStep(MOUSEEVENTF_LEFTDOWN, 50);
  EXPECT_EQ(GetCapture(), ToHwnd(box.hWnd()));
  MouseStep(MOUSEEVENTF_LEFTUP, 50);
  EXPECT_EQ(GetCapture(), nullptr);
  // In the box's own scale (twips), from inside its 3-D border of 2 pixels.
  EXPECT_EQ(downX, (5 - 2) * 15);
  EXPECT_EQ(downY, (3 - 2) * 15);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(form.UnloadForm());
}

// A press or move tells the keys and buttons that were down when it was sent, as its message
// carries them: the thread's key state is read later and may hold what came after (a Shift let go,
// a button already pressed), or lack a key held that the system has not yet read.
TEST_F(PaintTest, APointerEventHasTheKeysAndButtonsItsMessageCarries) {
  form.Show();
  auto& box = *form.FindControl(u"picBox");
  struct Seen {
    int16_t button = -1, shift = -1;
  } down, move;
  auto d = box.events.MouseDown.Subscribe([&](int16_t b, int16_t s, float, float) { down = {b, s}; });
  auto m = box.events.MouseMove.Subscribe([&](int16_t b, int16_t s, float, float) { move = {b, s}; });
  const HWND hwnd = ToHwnd(box.hWnd());
  BYTE saved[256] = {}, keys[256] = {};
  ASSERT_TRUE(GetKeyboardState(saved));
  const auto keyState = [&](BYTE shift) {
    keys[VK_SHIFT] = keys[VK_LSHIFT] = shift;
    SetKeyboardState(keys);
  };
  const LPARAM at = MAKELPARAM(5, 5);

  keyState(0x80);  // Shift down now, but not with the move, which had Ctrl and the left button
  SendMessageW(hwnd, WM_MOUSEMOVE, MK_LBUTTON | MK_CONTROL, at);
  EXPECT_EQ(move.button, ui::kLeftButton);
  EXPECT_EQ(move.shift, ui::kCtrlMask);
  keyState(0);  // Shift up now, but down with the press and the move of the drag
  SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, at);
  SendMessageW(hwnd, WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, at);
  EXPECT_EQ(down.button, ui::kLeftButton);
  EXPECT_EQ(down.shift, ui::kShiftMask);
  EXPECT_EQ(move.shift, ui::kShiftMask);
  SendMessageW(hwnd, WM_LBUTTONUP, 0, at);
  SendMessageW(hwnd, WM_MOUSEMOVE, 0, at);
  EXPECT_EQ(move.button, 0);
  EXPECT_EQ(move.shift, 0);

  SetKeyboardState(saved);
  EXPECT_TRUE(form.UnloadForm());
}

// A form with its frame and caption, as the add-in's windows have: its windowed controls lie inside
// them, where the engine and the window query place them, and the query reads and acts on them.
TEST_F(PaintTest, AFramedFormsControlsLieInsideItsFrameAndTheQueryReadsAndActsOnThem) {
  ui::Form& framed = ui_.GetForm(u"frmFramed");
  framed.LoadForm();
  framed.SetScaleMode(ui::ScaleMode::kPixels);
  framed.Move(200 * 15, 150 * 15, 240 * 15, 200 * 15);
  framed.SetCaption(u"设置窗口");
  framed.AddPictureBox(u"picIn").Move(10, 20, 30, 15);
  framed.AddLabel(u"lblInfo").SetCaption(u"升级检测完成！");
  auto& list = framed.AddListBox(u"lstItems");
  list.Move(60, 10, 100, 120);
  for (const char16_t* item : {u"加热符号", u"点燃", u"高温"}) list.AddItem(item);
  framed.AddTextField(u"txtName", false).Move(10, 140, 100, 20);
  framed.Show();
  Pump(50);
  std::wstring buffer(64, L'\0');
  const auto ask = [&](const wchar_t* path, WindowQuery::Ask what, const wchar_t* text = nullptr) {
    WindowQuery q;
    q.form = L"frmFramed";
    q.path = path;
    q.ask = what;
    q.pick = q.setText = text;
    q.text = buffer.data();
    q.textCapacity = static_cast<uint32_t>(buffer.size());
    EXPECT_EQ(SendMessageW(ToHwnd(framed.hWnd()), WindowQueryMessage(), 0, reinterpret_cast<LPARAM>(&q)), 1);
    return q;
  };
  const auto read = [&](const WindowQuery& q) { return std::wstring(buffer.data(), q.textLength); };

  const WindowQuery box = ask(L"picIn", WindowQuery::kAskNone);
  RECT placed{};
  GetWindowRect(box.hwnd, &placed);
  EXPECT_EQ(placed.left, box.screen.left);
  EXPECT_EQ(placed.top, box.screen.top);
  EXPECT_GT(box.screen.top, 150 + 20);  // below the caption the engine draws

  EXPECT_EQ(read(ask(L"lblInfo", WindowQuery::kAskText)), L"升级检测完成！");
  EXPECT_EQ(read(ask(L"", WindowQuery::kAskText)), L"设置窗口");
  EXPECT_EQ(read(ask(L"lstItems", WindowQuery::kAskLines)), L"加热符号\n点燃\n高温\n");
  EXPECT_FALSE(ask(L"picIn", WindowQuery::kAskText).done);
  EXPECT_FALSE(ask(L"", WindowQuery::kAskDrawing).done);  // no canvas

  EXPECT_TRUE(ask(L"txtName", WindowQuery::kAskFill, L"加热符号").done);
  EXPECT_EQ(read(ask(L"txtName", WindowQuery::kAskText)), L"加热符号");
  EXPECT_FALSE(ask(L"lstItems", WindowQuery::kAskFill, L"x").accepts);

  // A list's line by its text: its rectangle on the screen, where a click picks it.
  const WindowQuery line = ask(L"lstItems", WindowQuery::kAskListLine, L"点燃");
  ASSERT_TRUE(line.done);
  ClickAt(line.screen.left + 8, (line.screen.top + line.screen.bottom) / 2, 50);
  EXPECT_EQ(list.Text(), u"点燃");
  const WindowQuery missing = ask(L"lstItems", WindowQuery::kAskListLine, L"电解");
  EXPECT_TRUE(missing.accepts);
  EXPECT_FALSE(missing.done);
  EXPECT_TRUE(framed.UnloadForm());
}

// Painted by the system's canvas (DIB sections, fonts, GDI+), so its surfaces count too. The
// system counts GDI and USER objects; Wine answers 0 for both, and there the windows left on the
// thread stand for them.
TEST_F(PaintTest, AThousandWindowsOpenedPaintedAndClosedLeaveNoHandlesBehind) {
  Win32Canvas canvas;
  Win32WindowSystem system(sys_.screen(), &canvas);
  ui::Form& dialog = system.GetForm(u"frmCycle");
  const auto counts = [] {
    return std::make_tuple(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS),
                           GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS), ThreadWindows());
  };
  std::vector<COLORREF> px;
  const auto cycle = [&] {
    dialog.LoadForm();
    dialog.SetScaleMode(ui::ScaleMode::kPixels);
    dialog.SetCaption(u"元素周期表");
    dialog.AddPictureBox(u"picBox").Move(10, 20, 30, 15);
    dialog.AddLabel(u"lblName").SetCaption(u"氯化钠 NaCl");
    dialog.Show();
    Printed(ToHwnd(dialog.hWnd()), px);
    UpdateWindow(ToHwnd(dialog.hWnd()));
    ASSERT_TRUE(dialog.UnloadForm());
  };
  // Once first, so what the system makes on first use (classes, brushes, caches) is there before.
  cycle();
  const auto before = counts();
  for (int i = 0; i < 1000; ++i) cycle();
  Pump(20);
  EXPECT_EQ(counts(), before);
}

}  // namespace
}  // namespace tarnwick::win32
