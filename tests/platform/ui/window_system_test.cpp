#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "base/error.h"
#include "platform/sim/ui/SimWidgets.h"
#include "platform/sim/ui/SimWindowSystem.h"
#include "tests/support/FormsReading.h"

namespace tarnwick::sim {
namespace {

using namespace platform::ui;
using tarnwick::testing::HasFocus;

class WindowSystemTest : public ::testing::Test {
 protected:
  SimWindowSystem ws;
  Form& form = ws.GetForm(u"frmTest");
  std::vector<std::string> log;

  void SetUp() override {
    form.SetBorderStyle(BorderStyle::kNone);
    form.LoadForm();
    form.Move(0, 0, 6000, 4500);  // 400 x 300 pixels
    form.Show();
  }
};

TEST_F(WindowSystemTest, TimersFireInOrderAsTheClockAdvances) {
  Timer& a = form.AddTimer(u"a");
  Timer& b = form.AddTimer(u"b");
  a.SetInterval(30);
  b.SetInterval(40);
  std::vector<std::pair<char, uint64_t>> fired;
  Subscriptions subs;
  subs += a.OnTimer.Subscribe([&] { fired.push_back({'a', ws.clock().Now()}); });
  subs += b.OnTimer.Subscribe([&] { fired.push_back({'b', ws.clock().Now()}); });
  uint64_t t0 = ws.clock().Now();
  ws.Advance(120);
  std::vector<std::pair<char, uint64_t>> expected = {{'a', t0 + 30}, {'b', t0 + 40}, {'a', t0 + 60},
                                                     {'b', t0 + 80}, {'a', t0 + 90}, {'a', t0 + 120},
                                                     {'b', t0 + 120}};
  EXPECT_EQ(fired, expected);

  // A blocking sleep moves the clock but runs nothing; DoEvents then runs the late tick once.
  fired.clear();
  b.SetEnabled(false);
  ws.clock().Sleep(100);
  EXPECT_TRUE(fired.empty());
  ws.DoEvents();
  ASSERT_EQ(fired.size(), 1u);
  // Unloading the form takes its timers with it.
  ASSERT_TRUE(form.UnloadForm());
  fired.clear();
  ws.Advance(500);
  EXPECT_TRUE(fired.empty());
}

TEST_F(WindowSystemTest, CaptureSendsMovesAndReleasesOutsideWithRelativeCoordinates) {
  PictureBox& pic = form.AddPictureBox(u"Picture1");
  pic.SetBorderStyle(BorderStyle::kNone);
  pic.Move(1500, 1500, 1500, 1500);  // 100,100 - 200,200 on the screen
  pic.SetScaleMode(ScaleMode::kPixels);
  std::vector<std::string> got;
  auto rec = [&](const char* what) {
    return [&, what](int16_t b, int16_t s, float x, float y) {
      got.push_back(std::string(what) + " " + std::to_string(b) + " " + std::to_string(s) + " " +
                    std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y)));
    };
  };
  Subscriptions subs;
  subs += pic.events.MouseDown.Subscribe(rec("down"));
  subs += pic.events.MouseMove.Subscribe(rec("move"));
  subs += pic.events.MouseUp.Subscribe(rec("up"));
  subs += pic.events.Click.Subscribe([&] { got.push_back("click"); });

  EXPECT_EQ(ws.input().WindowFromPoint({150, 150}), pic.hWnd());
  EXPECT_EQ(ws.input().WindowFromPoint({50, 50}), form.hWnd());
  EXPECT_EQ(ws.input().WindowFromPoint({900, 900}), 0);
  EXPECT_EQ(ws.input().ScreenToClient(pic.hWnd(), {150, 160}), (PixelPoint{50, 60}));

  ws.MoveMouse({110, 120});
  ws.KeyDown(vk::kLShift);
  ws.PressButton(kLeftButton);
  ws.MoveMouse({20, 30});  // outside: still ours, while the button is held
  ws.ReleaseButton(kLeftButton);
  ws.KeyUp(vk::kLShift);
  std::vector<std::string> expected = {"move 0 0 10,20", "down 1 1 10,20", "move 1 1 -80,-70",
                                       "up 1 1 -80,-70"};
  EXPECT_EQ(got, expected);  // released outside: no Click

  // Explicit capture keeps every move, even with no button down.
  got.clear();
  ws.input().SetCapture(pic.hWnd());
  ws.MoveMouse({300, 250});
  EXPECT_EQ(got, std::vector<std::string>{"move 0 0 200,150"});
  ws.input().ReleaseCapture();
  got.clear();
  ws.MoveMouse({300, 250});
  EXPECT_TRUE(got.empty());
}

TEST_F(WindowSystemTest, DoubleClickFollowsTheFormsEngineOrder) {
  PictureBox& pic = form.AddPictureBox(u"Picture1");
  pic.Move(0, 0, 1500, 1500);
  std::vector<std::string> got;
  Subscriptions subs;
  subs += pic.events.MouseDown.Subscribe(
      [&](int16_t b, int16_t, float, float) { got.push_back("down" + std::to_string(b)); });
  subs += pic.events.MouseUp.Subscribe(
      [&](int16_t b, int16_t, float, float) { got.push_back("up" + std::to_string(b)); });
  subs += pic.events.Click.Subscribe([&] { got.push_back("click"); });
  subs += pic.events.DblClick.Subscribe([&] { got.push_back("dbl"); });
  ws.DoubleClick(ws.CentreOf(pic));
  EXPECT_EQ(got, (std::vector<std::string>{"down1", "up1", "click", "dbl", "up1"}));
  // Too slow for a double-click: two clicks.
  got.clear();
  ws.Click(ws.CentreOf(pic), kRightButton);
  ws.Advance(600);
  ws.Click(ws.CentreOf(pic), kRightButton);
  EXPECT_EQ(got, (std::vector<std::string>{"down2", "up2", "click", "down2", "up2", "click"}));
  // A menu or a message box answered between two quick clicks took the user's own click: the
  // second press is a press of its own, not the end of a double-click.
  Menu& menu = form.AddMenu(u"menuPic", u"图库菜单");
  menu.SetVisible(false);
  menu.AddItem(u"menuPicAdd", u"添加到图库");
  for (auto box : {std::function<void()>([&] { form.PopupMenu(menu, 0, 0); }), std::function<void()>([&] {
                     ws.dialogs().MsgBox(u"无法保存", kMbExclamation, u"温馨提示");
                   })}) {
    got.clear();
    ws.Advance(600);
    ws.Click(ws.CentreOf(pic), kRightButton);
    box();
    ws.Click(ws.CentreOf(pic), kRightButton);
    EXPECT_EQ(got, (std::vector<std::string>{"down2", "up2", "click", "down2", "up2", "click"}));
  }
}

TEST_F(WindowSystemTest, FocusTabOrderAndKeysPassedByReference) {
  TextField& t1 = form.AddTextField(u"Text1", false);
  TextField& t2 = form.AddTextField(u"Text2", false);
  TextField& t3 = form.AddTextField(u"Text3", false);
  Label& hidden = form.AddLabel(u"Label1");
  hidden.SetCaption(u"&Name");
  t1.SetTabIndex(2);
  t2.SetTabIndex(0);
  t3.SetTabIndex(1);
  hidden.SetTabIndex(2);
  t1.SetTabIndex(3);
  t2.SetFocus();
  ws.PressKey(vk::kTab);
  EXPECT_TRUE(HasFocus(ws, t3));
  ws.PressKey(vk::kTab);
  EXPECT_TRUE(HasFocus(ws, t1));
  ws.PressKey(vk::kTab);
  EXPECT_TRUE(HasFocus(ws, t2));  // wraps
  ws.PressKey(vk::kTab, kShiftMask);
  EXPECT_TRUE(HasFocus(ws, t1));
  // The label's access key gives the focus to the control after it.
  t2.SetFocus();
  ws.PressKey('N', kAltMask);
  EXPECT_TRUE(HasFocus(ws, t1));

  // A KeyPress handler that sets the key to 0 swallows it; Change follows every real edit.
  int changes = 0;
  Subscriptions subs;
  subs += t1.Change.Subscribe([&] { ++changes; });
  subs += t1.events.KeyPress.Subscribe([](int16_t& k) {
    if (k == 'x') k = 0;
  });
  ws.PressKey('A');
  ws.PressKey('X');
  ws.PressKey('B', kShiftMask);
  EXPECT_EQ(t1.Text(), u"aB");
  EXPECT_EQ(changes, 2);
  t1.SetMaxLength(3);
  ws.TypeText(u"氢氧");
  EXPECT_EQ(t1.Text(), u"aB氢");
  t1.SetLocked(true);
  ws.PressKey(vk::kBack);
  EXPECT_EQ(t1.Text(), u"aB氢");

  // A hidden or disabled control cannot take the focus.
  t3.SetVisible(false);
  EXPECT_THROW(t3.SetFocus(), PlatformError);
  EXPECT_THROW(hidden.SetFocus(), PlatformError);
}

TEST_F(WindowSystemTest, HotkeysConflictAndArriveAsMessagesOnTheSubclassedWindow) {
  WindowHandle word = ws.CreateForeignWindow(u"OpusApp", u"Word", {0, 0, 800, 600});
  WindowHandle other = ws.CreateForeignWindow(u"Other", u"", {0, 0, 10, 10});
  EXPECT_EQ(ws.windows().FindWindow(u"opusapp"), word);
  ASSERT_TRUE(ws.hotkeys().RegisterHotKey(other, 7, 0, vk::kF1 + 5));  // F6 held by another program
  EXPECT_FALSE(ws.hotkeys().RegisterHotKey(word, 21, 0, vk::kF1 + 5));
  EXPECT_TRUE(ws.hotkeys().RegisterHotKey(word, 103, 0, vk::kF1 + 1));
  EXPECT_FALSE(ws.hotkeys().RegisterHotKey(word, 103, kModAlt, vk::kF1 + 1));  // same id on the window

  std::vector<std::pair<uint32_t, uintptr_t>> seen;
  int32_t previous = 0;
  previous =
      ws.windows().SetWindowProc(word, [&](WindowHandle h, uint32_t m, uintptr_t w, intptr_t l) -> intptr_t {
        if (m == msg::kHotkey) seen.push_back({m, w});
        return ws.windows().CallWindowProc(previous, h, m, w, l);
      });
  ASSERT_NE(previous, 0);
  ws.PressKey(vk::kF1 + 1);
  EXPECT_EQ(seen, (std::vector<std::pair<uint32_t, uintptr_t>>{{msg::kHotkey, 103u}}));
  auto downs = [&] {
    int n = 0;
    for (const auto& k : ws.ForeignKeys()) n += k.message == msg::kKeyDown && k.virtualKey == vk::kF1 + 1;
    return n;
  };
  EXPECT_EQ(downs(), 0);  // the hotkey's key down reaches no window

  ws.windows().RestoreWindowProc(word, previous);
  ws.hotkeys().UnregisterHotKey(word, 103);
  seen.clear();
  ws.windows().SetForegroundWindow(word);
  ws.PressKey(vk::kF1 + 1);
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(downs(), 1);  // reaches Word as a plain key
}

// A closed or hidden window hands the keyboard on: to its owner when it has one, else to the next
// window in front, so keys typed after a tool window closes reach Word.
TEST_F(WindowSystemTest, ClosingOrHidingTheForegroundWindowActivatesItsOwnerOrTheNextWindow) {
  WindowHandle other = ws.CreateForeignWindow(u"Notepad", u"notes", {0, 0, 300, 200});
  WindowHandle word = ws.CreateForeignWindow(u"OpusApp", u"Word", {0, 0, 800, 600});
  form.UnloadForm();
  ASSERT_EQ(ws.windows().GetForegroundWindow(), word);
  Form& tool = ws.GetForm(u"frmTool");
  tool.LoadForm();
  tool.Show();
  ASSERT_EQ(ws.windows().GetForegroundWindow(), tool.hWnd());
  tool.UnloadForm();
  EXPECT_EQ(ws.windows().GetForegroundWindow(), word);
  EXPECT_EQ(ws.Focus(), word);
  ws.PressKey(vk::kEnd);
  ASSERT_FALSE(ws.ForeignKeys().empty());
  EXPECT_EQ(ws.ForeignKeys().back().hwnd, word);

  tool.LoadForm();
  tool.SetOwnerWindow(other);  // behind Word, but the owner comes first
  tool.Show();
  tool.Hide();
  EXPECT_EQ(ws.windows().GetForegroundWindow(), other);
  EXPECT_EQ(ws.Focus(), other);
}

TEST_F(WindowSystemTest, LowLevelHookSwallowsAndChainsOn) {
  WindowHandle word = ws.CreateForeignWindow(u"OpusApp", u"Word", {0, 0, 800, 600});
  std::vector<uint32_t> later;
  int32_t first =
      ws.hooks().SetWindowsHookEx(kWhKeyboardLL, [&](int32_t code, uintptr_t w, intptr_t l) -> intptr_t {
        later.push_back(reinterpret_cast<KeyboardHookRecord*>(l)->vkCode);
        return 0 * code + 0 * static_cast<intptr_t>(w);
      });
  int32_t hook = 0;
  hook = ws.hooks().SetWindowsHookEx(kWhKeyboardLL, [&](int32_t code, uintptr_t w, intptr_t l) -> intptr_t {
    auto* rec = reinterpret_cast<KeyboardHookRecord*>(l);
    if (code == 0 && w == msg::kKeyDown && rec->vkCode == vk::kEscape) return -1;
    return ws.hooks().CallNextHookEx(hook, code, w, l);
  });
  ws.windows().SetForegroundWindow(word);
  ws.PressKey(vk::kEscape);
  ws.PressKey('A');
  // Esc down is swallowed before any other hook or window; its key up and A pass on.
  EXPECT_EQ(later, (std::vector<uint32_t>{vk::kEscape, 'A', 'A'}));
  std::vector<int32_t> reached;
  for (const auto& k : ws.ForeignKeys()) reached.push_back(k.virtualKey);
  EXPECT_EQ(reached, (std::vector<int32_t>{vk::kEscape, 'A', 'A'}));  // Esc's up, A down, A up
  EXPECT_TRUE(ws.hooks().UnhookWindowsHookEx(hook));
  EXPECT_FALSE(ws.hooks().UnhookWindowsHookEx(hook));
  EXPECT_TRUE(ws.hooks().UnhookWindowsHookEx(first));
}

TEST_F(WindowSystemTest, MessageBoxesInputBoxesAndPopupsAreScriptedAndRecorded) {
  ws.QueueMsgBoxAnswer(kMbCancel);
  EXPECT_EQ(ws.dialogs().MsgBox(u"确定要删除节点？", kMbOkCancel | kMbInformation, u"温馨提示"), kMbCancel);
  // An empty queue answers with the default button.
  EXPECT_EQ(ws.dialogs().MsgBox(u"卸载?", kMbOkCancel | kMbDefaultButton2, u"温馨提示"), kMbCancel);
  EXPECT_EQ(ws.dialogs().MsgBox(u"ok", kMbOkOnly, u""), kMbOk);
  ASSERT_EQ(ws.MsgBoxes().size(), 3u);
  EXPECT_EQ(ws.MsgBoxes()[0].prompt, u"确定要删除节点？");
  EXPECT_EQ(ws.MsgBoxes()[0].title, u"温馨提示");
  EXPECT_EQ(ws.MsgBoxes()[0].Icon(), kMbInformation);
  EXPECT_EQ(ws.MsgBoxes()[0].Buttons(), kMbOkCancel);

  ws.QueueInputBoxAnswer(u"苯环");
  ws.QueueInputBoxAnswer(std::nullopt);
  EXPECT_EQ(ws.dialogs().InputBox(u"请输入名称", u"输入名称"), u"苯环");
  EXPECT_EQ(ws.dialogs().InputBox(u"请输入名称", u"输入名称"), std::nullopt);

  Menu& menu = form.AddMenu(u"menuTv", u"树菜单");
  menu.SetVisible(false);
  Menu& rename = menu.AddItem(u"menuTvRename", u"重命名");
  menu.AddItem(u"menuSep", u"-");
  Menu& del = menu.AddItem(u"menuTvDelClass", u"删除分类");
  del.SetEnabled(false);
  int renamed = 0;
  Subscriptions subs;
  subs += rename.Click.Subscribe([&] { ++renamed; });
  ws.QueuePopupChoice(u"menuTvRename");
  form.PopupMenu(menu, 150, 300);
  ws.QueuePopupChoice(u"menuTvDelClass");  // disabled: nothing is picked
  form.PopupMenu(menu, 0, 0);
  EXPECT_EQ(renamed, 1);
  ASSERT_EQ(ws.Popups().size(), 2u);
  EXPECT_EQ(ws.Popups()[0].screen, (PixelPoint{10, 20}));
  EXPECT_EQ(ws.Popups()[0].items, (std::vector<std::u16string>{u"重命名", u"-", u"删除分类"}));
  EXPECT_EQ(ws.Popups()[1].picked, u"");
}

TEST_F(WindowSystemTest, PropertyBagSkipsDefaultsAndIgnoresKeyCase) {
  PropertyBag bag;
  bag.WriteProperty(u"ButtonStyle", int32_t{3}, int32_t{0});
  bag.WriteProperty(u"ShowFocusRect", true, true);  // the default: not written
  bag.WriteProperty(u"Caption", std::u16string(u"退出"), std::u16string(u""));
  ASSERT_EQ(bag.Entries().size(), 2u);
  EXPECT_EQ(bag.Entries()[0].first, u"buttonstyle");
  EXPECT_EQ(bag.Read<int32_t>(u"BUTTONSTYLE", 0), 3);
  EXPECT_EQ(bag.Read<bool>(u"showfocusrect", true), true);
  EXPECT_FALSE(bag.Contains(u"ShowFocusRect"));
  // Writing the default again removes a stored value.
  bag.WriteProperty(u"caption", std::u16string(u""), std::u16string(u""));
  EXPECT_FALSE(bag.Contains(u"Caption"));
}

TEST_F(WindowSystemTest, UserControlFrameLoadsPropertiesRaisesEventsAndSeesAmbient) {
  UserControl& uc = form.AddUserControl(u"btnQuit", u"Quillon.ucXPBtn");
  int32_t style = -1;
  bool inited = false;
  Subscriptions subs;
  subs += uc.InitProperties.Subscribe([&] { inited = true; });
  subs +=
      uc.ReadProperties.Subscribe([&](const PropertyBag& b) { style = b.Read<int32_t>(u"ButtonStyle", 0); });
  subs += uc.WriteProperties.Subscribe(
      [&](PropertyBag& b) { b.WriteProperty(u"ButtonStyle", style, int32_t{0}); });
  PropertyBag layout;
  layout.WriteProperty(u"buttonstyle", int32_t{14}, int32_t{0});
  uc.LoadProperties(&layout);
  EXPECT_EQ(style, 14);
  EXPECT_FALSE(inited);
  EXPECT_EQ(uc.SaveProperties().Read<int32_t>(u"ButtonStyle", 0), 14);

  std::vector<std::u16string> hostSaw;
  subs += uc.HostEvent.Subscribe([&](std::u16string_view name, std::vector<PropValue>& args) {
    hostSaw.emplace_back(name);
    if (!args.empty()) args[0] = int32_t{0};  // by reference
  });
  std::vector<PropValue> args{int32_t{65}};
  uc.RaiseEvent(u"KeyPress", args);
  EXPECT_EQ(std::get<int32_t>(args[0]), 0);
  uc.RaiseEvent(u"Click");
  EXPECT_EQ(hostSaw, (std::vector<std::u16string>{u"KeyPress", u"Click"}));

  std::vector<std::u16string> ambient;
  subs += uc.AmbientChanged.Subscribe([&](std::u16string_view n) { ambient.emplace_back(n); });
  form.SetBackColor(0x00FF00);
  testing::SetDefaultControl(form, &uc);
  EXPECT_EQ(uc.Ambient().backColor, 0x00FF00);
  EXPECT_TRUE(uc.Ambient().displayAsDefault);
  EXPECT_EQ(uc.Ambient().displayName, u"btnQuit");
  EXPECT_EQ(ambient, (std::vector<std::u16string>{u"BackColor", u"DisplayAsDefault"}));
}

TEST_F(WindowSystemTest, FormsAreSingleInstancesAndUnloadDestroysControls) {
  int loads = 0;
  Form& f = ws.GetForm(u"frmSearch");
  EXPECT_EQ(&ws.GetForm(u"FRMSEARCH"), &f);
  Subscriptions subs;
  subs += f.Load.Subscribe([&] {
    ++loads;
    f.AddLabel(u"lblInfo");
  });
  f.SetStartUpPosition(StartUpPosition::kCenterScreen);
  f.SetBorderStyle(BorderStyle::kNone);
  f.LoadForm();
  f.Move(0, 0, 1500, 750);
  f.Show();
  f.Show();
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(f.ScreenRect(), (PixelRect{910, 515, 1010, 565}));
  EXPECT_THROW(f.AddLabel(u"LBLINFO"), PlatformError);
  int16_t refuse = 1;
  subs += f.QueryUnload.Subscribe([&](int16_t& cancel, int16_t) { cancel = refuse; });
  EXPECT_FALSE(f.UnloadForm());
  refuse = 0;
  WindowHandle h = f.hWnd();
  EXPECT_TRUE(f.UnloadForm());
  EXPECT_FALSE(ws.windows().IsWindow(h));
  EXPECT_EQ(f.FindControl(u"lblInfo"), nullptr);
  f.Show();
  EXPECT_EQ(loads, 2);
  EXPECT_NE(f.FindControl(u"lblInfo"), nullptr);
}

TEST_F(WindowSystemTest, LayeredKeyColourLetsThePointerThroughAndTopMostStaysInFront) {
  WindowHandle word = ws.CreateForeignWindow(u"OpusApp", u"Word", {0, 0, 800, 600});
  ws.windows().SetWindowPos(form.hWnd(), kHwndTopmost, 0, 0, 0, 0, kSwpNoMove | kSwpNoSize);
  EXPECT_TRUE(ws.windows().IsTopMost(form.hWnd()));
  ws.windows().SetForegroundWindow(word);
  EXPECT_EQ(ws.windows().ZOrder().front(), form.hWnd());
  EXPECT_EQ(ws.input().WindowFromPoint({10, 10}), form.hWnd());
  EXPECT_FALSE(ws.windows().SetLayeredWindowAttributes(form.hWnd(), 1, 150, kLwaColorKey | kLwaAlpha));
  ws.windows().SetWindowLong(form.hWnd(), kGwlExStyle,
                             ws.windows().GetWindowLong(form.hWnd(), kGwlExStyle) | kWsExLayered);
  form.SetBackColor(1);
  EXPECT_TRUE(ws.windows().SetLayeredWindowAttributes(form.hWnd(), 1, 150, kLwaColorKey | kLwaAlpha));
  EXPECT_EQ(ws.input().WindowFromPoint({10, 10}), word);
}

// A form owned by another program's window comes forward with it and stays in front of it; a
// window it does not own can still cover it.
TEST_F(WindowSystemTest, FormOwnedByAForeignWindowStaysInFrontOfIt) {
  WindowHandle word = ws.CreateForeignWindow(u"OpusApp", u"Word", {0, 0, 800, 600});
  WindowHandle other = ws.CreateForeignWindow(u"Notepad", u"Other", {0, 0, 800, 600});
  const auto before = [&](WindowHandle a, WindowHandle b) {
    const auto z = ws.windows().ZOrder();
    return std::find(z.begin(), z.end(), a) < std::find(z.begin(), z.end(), b);
  };
  form.SetOwnerWindow(word);
  EXPECT_EQ(ws.windows().GetParent(form.hWnd()), word);
  ws.windows().SetForegroundWindow(word);
  EXPECT_TRUE(before(form.hWnd(), word));
  EXPECT_EQ(ws.input().WindowFromPoint({10, 10}), form.hWnd());
  ws.windows().SetForegroundWindow(other);
  EXPECT_TRUE(before(other, form.hWnd()));
  ws.windows().SetForegroundWindow(word);
  EXPECT_TRUE(before(form.hWnd(), word));
  EXPECT_TRUE(before(word, other));
}

// A handler that injects input sees it only after it returns, and a capture taken by hand ends
// with the last button, so a click injected while hiding the window lands on what lies beneath.
TEST_F(WindowSystemTest, InjectedMouseInputWaitsForTheHandlerAndReachesTheWindowBeneath) {
  WindowHandle word = ws.CreateForeignWindow(u"OpusApp", u"Word", {0, 0, 800, 600});
  ws.windows().SetForegroundWindow(form.hWnd());
  std::vector<std::string> wordGot;
  ws.windows().SetWindowProc(word, [&](WindowHandle, uint32_t m, uintptr_t, intptr_t) -> intptr_t {
    if (m == msg::kLButtonDown) wordGot.push_back("down");
    if (m == msg::kLButtonUp) wordGot.push_back("up");
    return 0;
  });
  PictureBox& pic = form.AddPictureBox(u"Picture1");
  pic.SetBorderStyle(BorderStyle::kNone);
  pic.Move(0, 0, 3000, 3000);
  pic.SetScaleMode(ScaleMode::kPixels);
  std::vector<std::string> got;
  Subscriptions subs;
  subs += form.events.MouseDown.Subscribe([&](int16_t, int16_t, float, float) {
    got.push_back("form down");
    ws.input().SetCapture(pic.hWnd());
    ws.input().MouseEvent(kMouseEventLeftDown);
    got.push_back("form down done");
  });
  subs += pic.events.MouseDown.Subscribe([&](int16_t b, int16_t, float x, float y) {
    got.push_back("pic down " + std::to_string(b) + " " + std::to_string(static_cast<int>(x)) + "," +
                  std::to_string(static_cast<int>(y)));
  });
  subs += pic.events.MouseUp.Subscribe([&](int16_t, int16_t, float, float) {
    got.push_back("pic up");
    form.Hide();
    ws.input().MouseEvent(kMouseEventLeftDown);
    ws.input().MouseEvent(kMouseEventLeftUp);
    got.push_back("pic up done");
  });

  ws.MoveMouse({300, 250});  // on the form, outside the picture box
  ws.PressButton(kLeftButton);
  std::vector<std::string> expected = {"form down", "form down done", "pic down 1 300,250"};
  EXPECT_EQ(got, expected);
  ws.MoveMouse({310, 260});
  ws.ReleaseButton(kLeftButton);
  expected.insert(expected.end(), {"pic up", "pic up done"});
  EXPECT_EQ(got, expected);
  EXPECT_EQ(ws.input().GetCapture(), 0);
  EXPECT_EQ(wordGot, (std::vector<std::string>{"down", "up"}));

  // From outside any handler the input arrives at once.
  wordGot.clear();
  ws.Advance(1000);  // too late for a double-click
  ws.input().MouseEvent(kMouseEventLeftDown | kMouseEventLeftUp);
  EXPECT_EQ(wordGot, (std::vector<std::string>{"down", "up"}));
}

// The combo's list opens and closes by message, and a choice by mouse, by key or by program
// raises Click only when the selection changes.
TEST_F(WindowSystemTest, ComboListOpensByMessageAndReportsEveryChangedSelection) {
  auto& combo = static_cast<forms::FormsComboBox&>(form.AddComboBox(u"JCombo"));
  combo.Move(0, 0, 1500, 315);
  for (const char16_t* item : {u"CH4", u"H2O", u"NaCl"}) combo.AddItem(item, std::nullopt);
  int drops = 0;
  std::vector<std::u16string> clicks;
  Subscriptions subs;
  subs += combo.DropDown.Subscribe([&] { ++drops; });
  subs += combo.ClickEvent.Subscribe([&] { clicks.push_back(combo.Text()); });
  auto toggle = [&] {
    bool open = ws.windows().SendMessage(combo.hWnd(), msg::kCbGetDroppedState, 0, 0) != 0;
    ws.windows().SendMessage(combo.hWnd(), msg::kCbShowDropDown, open ? 0 : 1, 0);
  };

  EXPECT_THROW(combo.PickFromDropDown(1), PlatformError);
  toggle();
  EXPECT_TRUE(combo.DroppedDown());
  EXPECT_EQ(drops, 1);
  EXPECT_THROW(combo.PickFromDropDown(3), PlatformError);
  combo.PickFromDropDown(1);
  EXPECT_FALSE(combo.DroppedDown());
  toggle();
  combo.PickFromDropDown(1);  // the same item again: no Click
  combo.SetFocus();
  ws.PressKey(vk::kDown);
  combo.SetListIndex(0);
  toggle();
  toggle();
  EXPECT_FALSE(combo.DroppedDown());
  EXPECT_EQ(drops, 3);
  EXPECT_EQ(clicks, (std::vector<std::u16string>{u"H2O", u"NaCl", u"CH4"}));
}

TEST_F(WindowSystemTest, SmallIconGoesOnlyWithAnEmptySetIconMessage) {
  platform::Picture icon;
  ws.windows().SetSmallIcon(form.hWnd(), icon);
  ws.windows().SendMessage(form.hWnd(), msg::kSetIcon, 1, 0);  // the large icon: not ours
  ws.windows().SendMessage(form.hWnd(), msg::kSetIcon, msg::kIconSmall, 0x1234);
  EXPECT_TRUE(ws.windows().SmallIcon(form.hWnd()).has_value());
  ws.windows().SendMessage(form.hWnd(), msg::kSetIcon, msg::kIconSmall, 0);
  EXPECT_FALSE(ws.windows().SmallIcon(form.hWnd()).has_value());
  EXPECT_THROW(ws.windows().SetSmallIcon(0x7FFF, icon), PlatformError);
}

// A handler may unload its own form and go on with its work; the control it ran on is gone
// for everything else (no Click follows, its handle is no window).
TEST_F(WindowSystemTest, HandlerThatUnloadsItsOwnFormRunsToItsEnd) {
  PictureBox& pic = form.AddPictureBox(u"Image1");
  pic.Move(0, 0, 1500, 1500);
  WindowHandle h = pic.hWnd();
  std::vector<std::string> got;
  std::string note = "closing steps";
  Subscriptions subs;
  subs += pic.events.MouseUp.Subscribe([&, note](int16_t, int16_t, float, float) {
    got.push_back("up");
    form.UnloadForm();
    got.push_back(note);  // the handler's own state after the unload
  });
  subs += pic.events.Click.Subscribe([&] { got.push_back("click"); });
  ws.Click(ws.CentreOf(pic));
  EXPECT_EQ(got, (std::vector<std::string>{"up", "closing steps"}));
  EXPECT_FALSE(form.IsLoaded());
  EXPECT_FALSE(ws.windows().IsWindow(h));

  // The same from a pop-up menu's item.
  form.LoadForm();
  Menu& menu = form.AddMenu(u"menuPic", u"");
  Menu& del = menu.AddItem(u"menuPicDel", u"Delete");
  got.clear();
  subs += del.Click.Subscribe([&, note] {
    form.UnloadForm();
    got.push_back(note);
  });
  ws.QueuePopupChoice(u"menuPicDel");
  form.PopupMenu(menu, 0, 0);
  EXPECT_EQ(got, (std::vector<std::string>{"closing steps"}));
  EXPECT_FALSE(form.IsLoaded());
}

// The close box in a form's caption closes it as the user does (QueryUnload with mode 0, which
// may refuse); a press there released elsewhere, or a press elsewhere released on it, does not.
TEST_F(WindowSystemTest, TheCaptionsCloseBoxClosesTheFormAsTheUserDoes) {
  Form& tool = ws.GetForm(u"frmTool");
  tool.SetBorderStyle(BorderStyle::kFixedSingle);
  tool.LoadForm();
  tool.Move(7500, 1500, 4500, 3000);  // 300 x 200 pixels at (500, 100), clear of frmTest
  tool.Show();
  Subscriptions subs;
  std::vector<int16_t> modes;
  int16_t refuse = 1;
  subs += tool.QueryUnload.Subscribe([&](int16_t& cancel, int16_t mode) {
    modes.push_back(mode);
    cancel = refuse;
  });
  const PixelRect box = dynamic_cast<forms::FormsForm&>(tool).CloseBox();
  ASSERT_GT(box.Width(), 0);
  const PixelPoint on{500 + (box.left + box.right) / 2, 100 + (box.top + box.bottom) / 2};
  EXPECT_GT(on.x, 500 + 250);
  EXPECT_LT(on.y, 100 + 26);

  ws.MoveMouse(on);
  ws.PressButton(kLeftButton);
  ws.MoveMouse({550, 150});
  ws.ReleaseButton(kLeftButton);
  ws.Advance(1000);
  ws.MoveMouse({550, 150});
  ws.PressButton(kLeftButton);
  ws.MoveMouse(on);
  ws.ReleaseButton(kLeftButton);
  EXPECT_TRUE(modes.empty());

  ws.Advance(1000);
  ws.Click(on);
  EXPECT_EQ(modes, (std::vector<int16_t>{0}));
  EXPECT_TRUE(tool.IsLoaded());
  refuse = 0;
  ws.Advance(1000);
  ws.Click(on);
  EXPECT_FALSE(tool.IsLoaded());
}

}  // namespace
}  // namespace tarnwick::sim
