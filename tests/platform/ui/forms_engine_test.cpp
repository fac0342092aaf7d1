// The forms engine over native windows other than the simulation's: what it asks of them and
// what it makes of their notices.
#include <gtest/gtest.h>

#include <map>

#include "platform/forms/FormsEngine.h"
#include "platform/forms/FormsNode.h"

namespace tarnwick::forms {
namespace {

using namespace platform::ui;

// Native windows that only remember what they were told.
class RecordingNative final : public NativeWindows {
 public:
  // Each window's record: the client that receives its notices, the parent it was created under,
  // and the last class, text, rectangle, visibility and enabled state it was given. A window
  // starts enabled because Create does not set that field.
  struct Native {
    NativeClient* client;
    WindowHandle parent;
    std::u16string className;
    std::u16string text;
    PixelRect rect;
    bool visible;
    bool enabled = true;
  };
  // Keyed by the handles that Create hands out. Destroy erases the entry, so a window that is gone
  // drops out of the counts the tests check.
  std::map<WindowHandle, Native> windows;
  // WindowRect reads these rectangles only when the handle is not one of the engine's own windows.
  std::map<WindowHandle, PixelRect> others;  // other programs' windows: Word's
  // Timer id maps to its interval in milliseconds and its tick. The tests call the stored tick
  // themselves to stand for the native timer firing.
  std::map<uint32_t, std::pair<uint32_t, std::function<void()>>> timers;
  WindowHandle focus = 0;
  WindowHandle foreground = 0;

  WindowHandle Create(NativeClient& client, WindowHandle parent, std::u16string_view className,
                      std::u16string_view text, const PixelRect& rect, bool visible) override {
    // Handles start at next_ and count up, so 0 is never given to a created window. The tests use
    // 0 to mean no window, as in a windowless label's hWnd() or SetFocus(0).
    WindowHandle h = next_++;
    windows[h] = {&client, parent, std::u16string(className), std::u16string(text), rect, visible};
    return h;
  }
  void Destroy(WindowHandle hwnd) override { windows.erase(hwnd); }
  // at() throws for a handle that was never created or is already destroyed. A call like that from
  // the engine fails the test rather than passing unnoticed.
  void Move(WindowHandle hwnd, const PixelRect& rect) override { windows.at(hwnd).rect = rect; }
  void Show(WindowHandle hwnd, bool visible) override { windows.at(hwnd).visible = visible; }
  void Enable(WindowHandle hwnd, bool enabled) override { windows.at(hwnd).enabled = enabled; }
  void SetText(WindowHandle hwnd, std::u16string_view text) override { windows.at(hwnd).text = text; }
  void ZOrder(WindowHandle, bool) override {}
  void SetFocus(WindowHandle hwnd) override {
    focus = hwnd;
    // The new focus window's client gets TakingFocus, so the engine learns of focus changes that
    // it asked for itself. Handle 0 clears focus and notifies no one.
    if (hwnd != 0) windows.at(hwnd).client->TakingFocus();
  }
  WindowHandle GetFocus() const override { return focus; }
  bool SetForeground(WindowHandle hwnd) override {
    foreground = hwnd;
    return true;
  }
  WindowHandle Foreground() const override { return foreground; }
  std::optional<platform::Picture> SmallIcon(WindowHandle) const override { return std::nullopt; }
  // An unknown handle gives nullopt. The "Word's window gone" case relies on this.
  std::optional<PixelRect> WindowRect(WindowHandle hwnd) const override {
    if (auto it = windows.find(hwnd); it != windows.end()) return it->second.rect;
    if (auto it = others.find(hwnd); it != others.end()) return it->second;
    return std::nullopt;
  }
  // Setting an id that already exists replaces its interval and tick, so each id keeps at most one
  // timer.
  void SetTimer(uint32_t id, uint32_t ms, std::function<void()> tick) override { timers[id] = {ms, tick}; }
  void KillTimer(uint32_t id) override { timers.erase(id); }
  void Defer(std::function<void()>) override {}
  int32_t TrackPopupMenu(std::u16string_view, const std::vector<PopupItem>&, PixelPoint) override {
    return -1;
  }
  void BeginLabelEdit(WindowHandle) override {}
  std::unique_ptr<FormsNode> NewRichTextBox(FormsForm&, std::u16string, int32_t) override { return nullptr; }
  int16_t ShiftState() const override { return 0; }
  int16_t ButtonState() const override { return 0; }
  // Insets of the native frame, read as left, top, right, bottom. A 300-pixel form then has a
  // client height of 300 - 30 - 4 = 266 pixels, or 3990 twips.
  PixelRect FrameOf(BorderStyle) const override { return {4, 30, 4, 4}; }
  int32_t Dpi() const override { return 96; }
  PixelRect ScreenBounds() const override { return {0, 0, 1024, 768}; }
  platform::Canvas* canvas() const override { return nullptr; }

 private:
  WindowHandle next_ = 100;
};

class FormsEngineTest : public ::testing::Test {
 protected:
  RecordingNative native;
  FormsEngine engine{native};
  // This is initialised after native and engine, because members are built in the order they are
  // declared.
  Form& form = engine.GetForm(u"frmTest");

  void SetUp() override {
    form.LoadForm();
    // At 96 dpi a pixel is 15 twips, so 6000 x 4500 twips is 400 x 300 pixels.
    form.Move(0, 0, 6000, 4500);  // twips: 400 x 300 pixels
  }
};

TEST_F(FormsEngineTest, WindowedControlsAreNativeWindowsInPixelsAndWindowlessOnesAreNot) {
  Frame& frame = form.AddFrame(u"fraBox");
  frame.Move(150, 300, 1500, 750);
  PictureBox& pic = form.AddPictureBox(u"picView", &frame);
  pic.Move(15, 30, 300, 150);
  Label& label = form.AddLabel(u"lblName", &frame);

  ASSERT_EQ(native.windows.count(form.hWnd()), 1u);
  EXPECT_EQ(native.windows.at(form.hWnd()).text, u"frmTest");
  EXPECT_EQ(native.windows.at(form.hWnd()).rect, (PixelRect{0, 0, 400, 300}));
  EXPECT_EQ(native.windows.at(frame.hWnd()).parent, form.hWnd());
  // Twips 150, 300, 1500, 750 become left 10, top 20, width 100, height 50. As left, top, right,
  // bottom that is {10, 20, 110, 70}.
  EXPECT_EQ(native.windows.at(frame.hWnd()).rect, (PixelRect{10, 20, 110, 70}));
  EXPECT_EQ(native.windows.at(pic.hWnd()).parent, frame.hWnd());
  // The picture box's rectangle is relative to the frame's window, its parent: 1, 2 with a size of
  // 20 x 10.
  EXPECT_EQ(native.windows.at(pic.hWnd()).rect, (PixelRect{1, 2, 21, 12}));
  EXPECT_EQ(label.hWnd(), 0);
  // Only the form, the frame and the picture box have native windows.
  EXPECT_EQ(native.windows.size(), 3u);
  // The client area starts inside the native frame's caption and border.
  EXPECT_EQ(form.ScaleHeight(), (300 - 34) * 15);

  frame.SetCaption(u"选项");
  pic.SetVisible(false);
  pic.SetEnabled(false);
  EXPECT_EQ(native.windows.at(frame.hWnd()).text, u"选项");
  EXPECT_FALSE(native.windows.at(pic.hWnd()).visible);
  EXPECT_FALSE(native.windows.at(pic.hWnd()).enabled);
  // Removing the frame destroys its own window and also the picture box inside it.
  form.RemoveControl(frame);
  EXPECT_EQ(native.windows.size(), 1u);
}

TEST_F(FormsEngineTest, WindowManagerPlacementRaisesResizeInTheControlsScale) {
  PictureBox& pic = form.AddPictureBox(u"picView");
  pic.Move(0, 0, 1500, 1500);
  std::vector<double> widths;
  Subscriptions subs;
  subs += pic.events.Resize.Subscribe([&] { widths.push_back(pic.Width()); });
  NativeClient* client = native.windows.at(pic.hWnd()).client;
  // The same 100 x 100 size as before, so no Resize is raised. The next call widens the box to 200
  // pixels (3000 twips) and hides it. The left edge of 5 pixels reads back as 75 twips.
  client->Placed({5, 5, 105, 105}, true);  // moved only
  client->Placed({5, 5, 205, 105}, false);
  EXPECT_EQ(widths, std::vector<double>{3000});
  EXPECT_EQ(pic.Left(), 75);
  EXPECT_FALSE(pic.Visible());
}

TEST_F(FormsEngineTest, AFormCentredOnWordsWindowStaysOnTheScreen) {
  // The screen is 1024 x 768.
  const WindowHandle word = 7;
  struct Case {
    const char* what;
    std::optional<PixelRect> word;
    int32_t width, height;
    PixelRect placed;
  };
  const Case cases[] = {
      {"Word fills the screen", PixelRect{0, 0, 1024, 768}, 400, 300, {312, 234, 712, 534}},
      {"Word in the upper left", PixelRect{100, 50, 700, 550}, 400, 300, {200, 150, 600, 450}},
      {"Word half off the right", PixelRect{800, 100, 1600, 700}, 400, 300, {624, 250, 1024, 550}},
      {"Word off the top left", PixelRect{-500, -300, 300, 300}, 400, 300, {0, 0, 400, 300}},
      {"Word off the bottom", PixelRect{200, 600, 800, 1000}, 400, 300, {300, 468, 700, 768}},
      {"Word smaller than the form", PixelRect{10, 10, 210, 110}, 400, 300, {0, 0, 400, 300}},
      {"Word minimised", PixelRect{-32000, -32000, -31840, -31972}, 400, 300, {312, 234, 712, 534}},
      {"Word's window gone", std::nullopt, 400, 300, {312, 234, 712, 534}},
      {"a form larger than the screen", PixelRect{100, 50, 700, 550}, 1200, 900, {0, 0, 1200, 900}},
  };
  // Each case unloads and reloads the form for a fresh window, then shows it centred on Word's
  // rectangle and kept on the screen. For "half off the right", the centre at 1200, 400 puts left
  // at 1000; this is pulled back to 1024 - 400 = 624. With no usable owner rectangle, the form is
  // centred on the screen instead.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    native.others.clear();
    if (c.word) native.others[word] = *c.word;
    form.UnloadForm();
    form.LoadForm();
    form.Move(0, 0, c.width * 15, c.height * 15);
    form.SetStartUpPosition(StartUpPosition::kCenterOwner);
    form.SetOwnerWindow(word);
    form.Show();
    EXPECT_EQ(native.windows.at(form.hWnd()).rect, c.placed);
  }
}

TEST_F(FormsEngineTest, TimersRunOnlyThroughNativeTimersWhileEnabledWithAnInterval) {
  Timer& timer = form.AddTimer(u"tmrTick");
  int ticks = 0;
  Subscriptions subs;
  subs += timer.OnTimer.Subscribe([&] { ++ticks; });
  // No native timer exists until the interval is nonzero.
  EXPECT_TRUE(native.timers.empty());  // enabled, but no interval yet
  timer.SetInterval(250);
  ASSERT_EQ(native.timers.size(), 1u);
  EXPECT_EQ(native.timers.begin()->second.first, 250u);
  native.timers.begin()->second.second();
  EXPECT_EQ(ticks, 1);
  timer.SetEnabled(false);
  EXPECT_TRUE(native.timers.empty());
  timer.SetEnabled(true);
  // The timer is enabled again so that it is the unload, not SetEnabled, that removes it.
  form.UnloadForm();  // the timer goes with its form
  EXPECT_TRUE(native.timers.empty());
  // Unloading also destroys the form's own window.
  EXPECT_TRUE(native.windows.empty());
}

TEST_F(FormsEngineTest, TabAndAccessKeysAreTakenBeforeTheFocusedWindowSeesThem) {
  TextField& first = form.AddTextField(u"txtA", false);
  Label& label = form.AddLabel(u"lblB");
  TextField& second = form.AddTextField(u"txtB", false);
  label.SetCaption(u"&Name");
  form.Show();
  first.SetFocus();
  NativeClient* client = native.windows.at(first.hWnd()).client;
  // The key is taken before the focused window gets it. Tab goes to the next text field, skipping
  // the windowless label.
  EXPECT_TRUE(client->PreTranslateKey(vk::kTab, 0));
  EXPECT_EQ(native.focus, second.hWnd());
  EXPECT_TRUE(client->PreTranslateKey(vk::kTab, kShiftMask));
  EXPECT_EQ(native.focus, first.hWnd());
  // The label cannot take focus, so its access key focuses the control after it.
  EXPECT_TRUE(client->PreTranslateKey('N', kAltMask));  // the label's key: the control after it
  EXPECT_EQ(native.focus, second.hWnd());
  // Keys that no access key matches are not taken, and neither is a letter pressed without Alt.
  EXPECT_FALSE(client->PreTranslateKey('Q', kAltMask));
  EXPECT_FALSE(client->PreTranslateKey('N', 0));
}

}  // namespace
}  // namespace tarnwick::forms
