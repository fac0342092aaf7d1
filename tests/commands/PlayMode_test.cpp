// Play mode: blanks hidden, shown and hidden again from the keyboard, every key kept from Word
// but the left Ctrl key and an arrow with nothing left to do, and the document and the view put
// back whichever way play mode ends.
#include "commands/frmWord2PPT.h"
#include "core/clsHOOK.h"
#include "platform/Machine.h"
#include "platform/ui/WindowSystem.h"
#include "tests/commands/CommandFixture.h"

namespace tarnwick::testing {
namespace {

namespace ui = platform::ui;
namespace vk = platform::ui::vk;

class PlayMode : public ::testing::Test {
 protected:
  Machine m;
  void SetUp() override {
    m.SetText(u"x甲y乙z丙w");
    for (int32_t pos : {1, 3, 5}) {
      m.sel().SetRange(pos, pos + 1);
      m.Run(u"playWCTK");
    }
    m.sel().SetRange(0, 0);
  }
  // Presses a key and lets the message loop run; true when it reached Word.
  bool Press(int32_t key) {
    const size_t before = m.ui.ForeignKeys().size();
    m.ui.PressKey(key);
    m.ui.DoEvents();
    for (size_t i = before; i < m.ui.ForeignKeys().size(); ++i)
      if (m.ui.ForeignKeys()[i].virtualKey == key && m.ui.ForeignKeys()[i].message == ui::msg::kKeyDown)
        return true;
    return false;
  }
  bool Playing() { return frmWord2PPT::IsLoaded(m.ctx); }
};

TEST_F(PlayMode, ArrowKeysShowAndHideTheBlanksInTurn) {
  m.Run(u"playPlay");
  ASSERT_TRUE(Playing());
  EXPECT_EQ(m.Dump(), "x<hidden>甲</hidden>y<hidden>乙</hidden>z<hidden>丙</hidden>w");
  EXPECT_EQ(m.sel().Start(), 2);
  struct Step {
    int32_t key;
    bool passes;
    const char* dump;
    int32_t caret;
  };
  const Step steps[] = {
      {vk::kRight, false, "x<blank>甲</blank>y<hidden>乙</hidden>z<hidden>丙</hidden>w", 2},
      {vk::kDown, false, "x<blank>甲</blank>y<blank>乙</blank>z<hidden>丙</hidden>w", 4},
      {vk::kRight, false, "x<blank>甲</blank>y<blank>乙</blank>z<blank>丙</blank>w", 6},
      {vk::kRight, true, "x<blank>甲</blank>y<blank>乙</blank>z<blank>丙</blank>w", 6},
      {vk::kLeft, false, "x<blank>甲</blank>y<blank>乙</blank>z<hidden>丙</hidden>w", 4},
      {vk::kUp, false, "x<blank>甲</blank>y<hidden>乙</hidden>z<hidden>丙</hidden>w", 2},
      {vk::kLeft, false, "x<hidden>甲</hidden>y<hidden>乙</hidden>z<hidden>丙</hidden>w", 0},
      {vk::kLeft, true, "x<hidden>甲</hidden>y<hidden>乙</hidden>z<hidden>丙</hidden>w", 0},
      {'A', false, "x<hidden>甲</hidden>y<hidden>乙</hidden>z<hidden>丙</hidden>w", 0},
      {vk::kLControl, true, "x<hidden>甲</hidden>y<hidden>乙</hidden>z<hidden>丙</hidden>w", 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.key);
    EXPECT_EQ(Press(s.key), s.passes);
    EXPECT_EQ(m.Dump(), s.dump);
    EXPECT_EQ(m.sel().Start(), s.caret);
  }
  // Hidden and shown, the blanks keep their raised position.
  EXPECT_EQ(m.doc().Range(1, 2)->Font()->Position(), 3);
  Press(vk::kRight);
  EXPECT_FALSE(Press(vk::kEscape));
  EXPECT_FALSE(Playing());
  EXPECT_EQ(m.Dump(), "x<blank>甲</blank>y<blank>乙</blank>z<blank>丙</blank>w");
  EXPECT_EQ(m.ctx.hookObj, nullptr);
  // The hook is gone: keys reach Word again.
  EXPECT_TRUE(Press(vk::kRight));
  EXPECT_TRUE(Press('A'));
}

// Windows removes a low-level hook that keeps it waiting, so the hook only decides whether a key is
// taken; the key's work on the document is done by the message loop after the hook has returned.
TEST_F(PlayMode, AKeysWorkOnWordRunsAfterTheHookReturned) {
  m.Run(u"playPlay");
  const std::string hidden = "x<hidden>甲</hidden>y<hidden>乙</hidden>z<hidden>丙</hidden>w";
  const std::string first = "x<blank>甲</blank>y<hidden>乙</hidden>z<hidden>丙</hidden>w";
  const std::string two = "x<blank>甲</blank>y<blank>乙</blank>z<hidden>丙</hidden>w";
  // Only the hook runs: the keys are taken, the document is not yet touched.
  const auto pressOnly = [&](int32_t key) {
    const size_t before = m.ui.ForeignKeys().size();
    m.ui.PressKey(key);
    return m.ui.ForeignKeys().size() == before;
  };
  EXPECT_TRUE(pressOnly(vk::kRight));
  EXPECT_TRUE(pressOnly(vk::kRight));
  EXPECT_EQ(m.Dump(), hidden);
  EXPECT_EQ(m.sel().Start(), 2);
  m.ui.DoEvents();
  EXPECT_EQ(m.Dump(), two);
  EXPECT_EQ(m.sel().Start(), 4);
  // Keys pressed before the loop ran are decided from the count they left: a Left after three
  // Rights hides the third, the next Left the second; a fourth Right would find nothing to show.
  EXPECT_TRUE(pressOnly(vk::kRight));
  EXPECT_FALSE(pressOnly(vk::kRight));
  EXPECT_TRUE(pressOnly(vk::kLeft));
  EXPECT_TRUE(pressOnly(vk::kLeft));
  EXPECT_EQ(m.Dump(), two);
  m.ui.DoEvents();
  EXPECT_EQ(m.Dump(), first);
  EXPECT_EQ(m.sel().Start(), 2);
  // Esc ends play mode when its turn comes; a key pressed meanwhile is still play mode's.
  EXPECT_TRUE(pressOnly(vk::kEscape));
  EXPECT_TRUE(pressOnly(vk::kRight));
  EXPECT_TRUE(Playing());
  EXPECT_EQ(m.Dump(), first);
  m.ui.DoEvents();
  EXPECT_FALSE(Playing());
  EXPECT_EQ(m.Dump(), "x<blank>甲</blank>y<blank>乙</blank>z<blank>丙</blank>w");
  EXPECT_EQ(m.ctx.hookObj, nullptr);
}

TEST_F(PlayMode, RedTextWithAColouredUnderlineIsNoBlank) {
  m.doc().Range(7, 8)->Font()->SetUnderline(pw::wdUnderlineSingle);
  m.doc().Range(7, 8)->Font()->SetColor(255);
  m.doc().Range(7, 8)->Font()->SetUnderlineColor(255);
  m.Run(u"playPlay");
  EXPECT_EQ(m.doc().Range(7, 8)->Font()->Color(), 255);
  Press(vk::kEscape);
}

TEST_F(PlayMode, WithoutBlanksTheArrowsPassAndEscEnds) {
  m.SetText(u"no blanks here");
  m.Run(u"playPlay");
  EXPECT_TRUE(Press(vk::kRight));
  EXPECT_TRUE(Press(vk::kLeft));
  EXPECT_FALSE(Press(vk::kEscape));
  EXPECT_FALSE(Playing());
}

// Play mode goes full screen in web layout; the teacher's own view and the full-screen bar come
// back as they were, not as print layout without full screen.
TEST_F(PlayMode, TheViewAndTheFullScreenBarComeBackAsTheTeacherHadThem) {
  struct Case {
    int32_t type;
    bool fullScreen;
  };
  for (const Case c :
       {Case{pw::wdPrintView, false}, Case{pw::wdNormalView, false}, Case{pw::wdPrintView, true}}) {
    auto view = m.word.ActiveWindow()->View();
    view->SetType(c.type);
    view->SetFullScreen(c.fullScreen);
    const bool barBefore = m.word.CommandBars()->Item(u"Full Screen")->Visible();
    m.Run(u"playPlay");
    EXPECT_EQ(view->Type(), pw::wdWebView);
    EXPECT_TRUE(view->FullScreen());
    EXPECT_FALSE(m.word.CommandBars()->Item(u"Full Screen")->Visible());
    Press(vk::kEscape);
    EXPECT_EQ(view->Type(), c.type);
    EXPECT_EQ(view->FullScreen(), c.fullScreen);
    EXPECT_EQ(m.word.CommandBars()->Item(u"Full Screen")->Visible(), barBefore);
  }
}

// Any end of play mode other than Esc (the window unloaded by Word closing or the add-in going)
// still makes the answers red again, so they are never saved white.
TEST_F(PlayMode, UnloadingTheWindowAnyWayRestoresTheBlanks) {
  m.Run(u"playPlay");
  Press(vk::kRight);
  ASSERT_TRUE(m.ui.GetForm(frmWord2PPT::kFormName).UnloadForm());
  EXPECT_EQ(m.Dump(), "x<blank>甲</blank>y<blank>乙</blank>z<blank>丙</blank>w");
  EXPECT_EQ(m.ctx.hookObj, nullptr);
  EXPECT_EQ(m.word.ActiveWindow()->View()->Type(), pw::wdPrintView);
}

// A key whose handling fails (here the document went away under play mode) neither escapes into
// the hook chain nor keeps Esc from ending play mode.
TEST_F(PlayMode, AFailingKeyStillLetsEscThrough) {
  m.Run(u"playPlay");
  m.doc().Close();
  EXPECT_NO_THROW(Press(vk::kRight));
  EXPECT_NO_THROW(Press(vk::kLeft));
  Press(vk::kEscape);
  EXPECT_FALSE(Playing());
  EXPECT_EQ(m.ctx.hookObj, nullptr);
}

// F5 with the caret in the footer plays the main text's blanks from its start; an answer marked
// in the footer is no blank of play mode and is neither hidden nor recoloured.
TEST_F(PlayMode, FromTheFooterTheMainTextsBlanksArePlayed) {
  struct Case {
    const char16_t* main;  // empty: the fixture's three blanks
    std::string hidden;
    std::string afterRight;
    bool rightPasses;
    std::string after;
  };
  const std::string blanks = "x<blank>甲</blank>y<blank>乙</blank>z<blank>丙</blank>w";
  const Case cases[] = {
      {u"", "x<hidden>甲</hidden>y<hidden>乙</hidden>z<hidden>丙</hidden>w",
       "x<blank>甲</blank>y<hidden>乙</hidden>z<hidden>丙</hidden>w", false, blanks},
      {u"no blanks here", "no blanks here", "no blanks here", true, "no blanks here"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.main));
    if (*c.main) m.SetText(c.main);
    const auto footer = m.doc().Sections()->Item(1)->Footers()->Item(pw::wdHeaderFooterPrimary)->Range();
    footer->SetText(u"答：氧气");
    footer->SetRange(2, 4);
    footer->Select();
    m.Run(u"playWCTK");
    footer->SetRange(4, 4);
    footer->Select();
    const auto footerDump = [&] { return ToUtf8(m.doc().Story(pw::wdPrimaryFooterStory)->TextDump()); };
    const std::string footerBefore = footerDump();
    ASSERT_EQ(footerBefore, "答：<blank>氧气</blank>\n");
    const size_t boxes = m.ui.MsgBoxes().size();

    m.Run(u"playPlay");
    ASSERT_TRUE(Playing());
    EXPECT_EQ(m.Dump(), c.hidden);
    EXPECT_EQ(footerDump(), footerBefore);
    EXPECT_EQ(m.sel().Range()->StoryType(), pw::wdMainTextStory);
    EXPECT_EQ(Press(vk::kRight), c.rightPasses);
    EXPECT_EQ(m.Dump(), c.afterRight);
    EXPECT_FALSE(Press(vk::kEscape));
    EXPECT_FALSE(Playing());
    EXPECT_EQ(m.Dump(), c.after);
    EXPECT_EQ(footerDump(), footerBefore);
    EXPECT_EQ(m.ui.MsgBoxes().size(), boxes);
  }
}

// The window system as the machine has it, but the play window's message handling cannot be
// installed (its window refuses to be subclassed).
class NoSubclassWindows final : public ui::WindowManager {
 public:
  explicit NoSubclassWindows(ui::WindowManager& w) : w_(w) {}
  ui::WindowHandle FindWindow(std::u16string_view cls, std::u16string_view caption) const override {
    return w_.FindWindow(cls, caption);
  }
  ui::WindowHandle GetParent(ui::WindowHandle h) const override { return w_.GetParent(h); }
  std::u16string GetClassName(ui::WindowHandle h) const override { return w_.GetClassName(h); }
  ui::WindowHandle GetForegroundWindow() const override { return w_.GetForegroundWindow(); }
  bool MoveWindow(ui::WindowHandle h, int32_t x, int32_t y, int32_t cx, int32_t cy, bool repaint) override {
    return w_.MoveWindow(h, x, y, cx, cy, repaint);
  }
  bool SetWindowPos(ui::WindowHandle h, ui::WindowHandle after, int32_t x, int32_t y, int32_t cx, int32_t cy,
                    uint32_t flags) override {
    return w_.SetWindowPos(h, after, x, y, cx, cy, flags);
  }
  int32_t GetWindowLong(ui::WindowHandle h, int32_t i) const override { return w_.GetWindowLong(h, i); }
  int32_t SetWindowLong(ui::WindowHandle h, int32_t i, int32_t v) override {
    return w_.SetWindowLong(h, i, v);
  }
  bool SetLayeredWindowAttributes(ui::WindowHandle h, ui::ColorRef key, uint8_t alpha,
                                  int32_t flags) override {
    return w_.SetLayeredWindowAttributes(h, key, alpha, flags);
  }
  void SetSmallIcon(ui::WindowHandle h, std::optional<platform::Picture> icon) override {
    w_.SetSmallIcon(h, std::move(icon));
  }
  bool LockWindowUpdate(ui::WindowHandle h) override { return w_.LockWindowUpdate(h); }
  void UpdateWindow(ui::WindowHandle h) override { w_.UpdateWindow(h); }
  intptr_t SendMessage(ui::WindowHandle h, uint32_t m, uintptr_t w, intptr_t l) override {
    return w_.SendMessage(h, m, w, l);
  }
  bool PostMessage(ui::WindowHandle h, uint32_t m, uintptr_t w, intptr_t l) override {
    return w_.PostMessage(h, m, w, l);
  }
  int32_t SetWindowProc(ui::WindowHandle, ui::WindowProc) override { return 0; }
  int32_t RestoreWindowProc(ui::WindowHandle h, int32_t id) override { return w_.RestoreWindowProc(h, id); }
  intptr_t CallWindowProc(int32_t id, ui::WindowHandle h, uint32_t m, uintptr_t w, intptr_t l) override {
    return w_.CallWindowProc(id, h, m, w, l);
  }

 private:
  ui::WindowManager& w_;
};

class NoSubclassUi final : public ui::WindowSystem {
 public:
  explicit NoSubclassUi(ui::WindowSystem& ui) : ui_(ui), windows_(ui.windows()) {}
  ui::Form& GetForm(std::u16string_view name) override { return ui_.GetForm(name); }
  ui::Form* FindForm(std::u16string_view name) const override { return ui_.FindForm(name); }
  std::vector<ui::Form*> LoadedForms() const override { return ui_.LoadedForms(); }
  ui::Window* FromHandle(ui::WindowHandle h) const override { return ui_.FromHandle(h); }
  ui::Clock& clock() override { return ui_.clock(); }
  ui::Input& input() override { return ui_.input(); }
  ui::WindowManager& windows() override { return windows_; }
  ui::Hotkeys& hotkeys() override { return ui_.hotkeys(); }
  ui::Hooks& hooks() override { return ui_.hooks(); }
  ui::Dialogs& dialogs() override { return ui_.dialogs(); }
  platform::Clipboard& clipboard() override { return ui_.clipboard(); }
  double TwipsPerPixelX() const override { return ui_.TwipsPerPixelX(); }
  double TwipsPerPixelY() const override { return ui_.TwipsPerPixelY(); }

 private:
  ui::WindowSystem& ui_;
  NoSubclassWindows windows_;
};

// Without its message handling the play window cannot do a key's work later: the work is done at
// once, so Esc still ends play mode and gives the keyboard back.
TEST_F(PlayMode, WithoutMessageHandlingEscStillEndsAtOnce) {
  NoSubclassUi noSubclass(m.ui);
  const platform::Machine& real = m.machine;
  platform::Machine machine{noSubclass, real.sys,   real.files, real.codePage,
                            real.xml,   real.regex, real.canvas};
  AddinContext ctx(machine);
  ctx.wdApp = &m.word;
  ASSERT_TRUE(clsFunc::Run(ctx, u"playPlay"));
  ASSERT_TRUE(frmWord2PPT::IsLoaded(ctx));
  EXPECT_EQ(m.Dump(), "x<hidden>甲</hidden>y<hidden>乙</hidden>z<hidden>丙</hidden>w");
  const size_t before = m.ui.ForeignKeys().size();
  m.ui.PressKey(vk::kRight);
  m.ui.PressKey('A');
  EXPECT_EQ(m.ui.ForeignKeys().size(), before);
  EXPECT_EQ(m.Dump(), "x<blank>甲</blank>y<hidden>乙</hidden>z<hidden>丙</hidden>w");
  m.ui.PressKey(vk::kEscape);
  EXPECT_FALSE(frmWord2PPT::IsLoaded(ctx));
  EXPECT_EQ(m.Dump(), "x<blank>甲</blank>y<blank>乙</blank>z<blank>丙</blank>w");
  EXPECT_EQ(ctx.hookObj, nullptr);
  EXPECT_EQ(m.word.ActiveWindow()->View()->Type(), pw::wdPrintView);
  EXPECT_TRUE(Press('A'));
}

TEST_F(PlayMode, ShowingItAgainWhilePlayingStartsNothingNew) {
  m.Run(u"playPlay");
  Press(vk::kRight);
  m.Run(u"playPlay");
  EXPECT_EQ(m.Dump(), "x<blank>甲</blank>y<hidden>乙</hidden>z<hidden>丙</hidden>w");
  Press(vk::kEscape);
}

}  // namespace
}  // namespace tarnwick::testing
