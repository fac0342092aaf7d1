/*
 * Drives the uninstall program with its real window, made by UnstallWindowOn on a simulated
 * desktop, through clicks on its buttons. The fixture installs the Windows programs and a library
 * whose entry points flip registered. It fills the add-in folder with five files, one of them a
 * list naming all of them except the program. Start shells the program with no arguments and runs
 * until idle; Click presses a button's centre, pumps events and runs until idle again. Form
 * returns null once frmUnstall is unloaded, so the tests use it to check whether the window is
 * still open. The last two tests check the pictures the window uses, at 96, 120 and 144 dpi.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "apps/simhost/SimUninstall.h"
#include "installer/UnstallPictures.h"
#include "platform/sim/SimMachine.h"
#include "platform/sim/sys/SimWindowsPrograms.h"
#include "tests/support/FormsReading.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempFolder.h"

namespace tarnwick::sim {
namespace {

namespace ui = platform::ui;
using platform::Rgb;
using platform::sys::WindowStyle;

constexpr char16_t kAddinDir[] = u"C:\\Program Files\\Velmora\\";
constexpr char16_t kAddinExe[] = u"C:\\Program Files\\Velmora\\uninstall.exe";
constexpr char16_t kAddinDll[] = u"C:\\Program Files\\Velmora\\Tarnwick.dll";

// The program with its real window on a simulated desktop, driven by clicks.
class UnstallWindowTest : public ::testing::Test {
 protected:
  UnstallWindowTest() {
    InstallWindowsPrograms(m.sys, m.files, m.codePage);
    m.sys.processes().AddLibrary(kAddinDll, {[this](std::u16string_view) {
                                               registered = true;
                                               return 0;
                                             },
                                             [this] {
                                               registered = false;
                                               return 0;
                                             }});
    // The real window factory places frmUnstall on the machine's desktop and reads its pictures
    // with the machine's canvas.
    AddUninstallProgram(m.sys, m.files, m.codePage, dialogs, m.ui.clock(), kAddinExe,
                        UnstallWindowOn(m.ui, m.canvas, m.files));
    m.files.CreateFolder(kAddinDir);
    // These five are the folder's whole content: three files here, then the icon and the list.
    // Tests compare against that count of 5.
    for (const auto* name : {u"uninstall.exe", u"Tarnwick.dll", u"Config.XML"})
      m.files.WriteBytes(std::u16string(kAddinDir) + name, "MZ");
    m.files.WriteBytes(std::u16string(kAddinDir) + u"vlmr.ico", VlmrIconFile(m.canvas));
    // The list names itself but not uninstall.exe, which the program deletes separately once it
    // has exited.
    m.files.WriteBytes(std::u16string(kAddinDir) + u"KillFileList.txt",
                       "Config.XML\r\nTarnwick.dll\r\nvlmr.ico\r\nKillFileList.txt");
  }
  void Start() {
    pid = m.sys.processes().Shell(u"\"" + std::u16string(kAddinExe) + u"\"", WindowStyle::kMinimizedFocus);
    m.sys.processes().RunUntilIdle();
  }
  ui::Form* Form() const {
    ui::Form* f = m.ui.FindForm(u"frmUnstall");
    // A form that is found but no longer loaded counts as closed.
    return f && f->IsLoaded() ? f : nullptr;
  }
  ui::UserControl& Control(std::u16string_view name) const {
    // Finds a control by its name among the form's controls and throws when none matches. It needs
    // the form to be open.
    for (ui::Window* w : Form()->Controls())
      if (w->Name() == name) return dynamic_cast<ui::UserControl&>(*w);
    throw std::runtime_error("no control " + ToUtf8(name));
  }
  void Click(std::u16string_view button) {
    m.ui.Click(m.ui.CentreOf(Control(button)));
    m.ui.DoEvents();
    m.sys.processes().RunUntilIdle();
  }
  bool Exists(std::u16string_view name) const {
    return m.files.FileExists(std::u16string(kAddinDir) + std::u16string(name));
  }
  bool Running() { return m.sys.processes().IsRunning(pid); }

  testing::TempFolder tmp;
  SimMachine m{tmp.path(), kAddinDll};
  testing::ScriptedDialogs dialogs;
  // Starts true, as if the add-in were installed and registered.
  bool registered = true;
  int32_t pid = 0;
};

TEST_F(UnstallWindowTest, OpensAsLaidOut) {
  Start();
  ui::Form* form = Form();
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->Visible());
  EXPECT_TRUE(Running());
  EXPECT_EQ(form->Caption(), u"重新安装/卸载Velmora");
  EXPECT_EQ(form->ScaleWidth(), 6450);
  EXPECT_EQ(form->ScaleHeight(), 3780);
  EXPECT_TRUE(m.ui.windows().IsTopMost(form->hWnd()));
  const auto icon = m.ui.windows().SmallIcon(form->hWnd());
  ASSERT_TRUE(icon.has_value());
  EXPECT_EQ(icon->kind(), platform::PictureKind::kIcon);
  const ui::PixelRect screen = m.ui.ScreenBounds(), r = form->ScreenRect();
  // Comparing doubled centres keeps integers; a difference of at most 1 pixel means the window is
  // centred on the screen.
  EXPECT_LE(std::abs((r.left + r.right) - (screen.left + screen.right)), 1);
  EXPECT_LE(std::abs((r.top + r.bottom) - (screen.top + screen.bottom)), 1);

  const ui::PropertyBag panel = Control(u"ucContainer1").SaveProperties();
  EXPECT_EQ(panel.Read<int32_t>(u"Style", 0), 1);
  EXPECT_FALSE(panel.Read<bool>(u"ShowClose", true));
  EXPECT_EQ(panel.Read<int32_t>(u"BackDarkColor", 0), Rgb(241, 247, 252));

  struct Row {
    const char16_t* name;
    const char16_t* caption;
    int left, width;  // pixels in the client area
    std::optional<platform::ColorRef> fore;
  };
  const ui::PixelPoint client = m.ui.input().ClientToScreen(form->hWnd(), {0, 0});
  // Every button sits in ucContainer1 at top 128 with height 95, in pixels from the client area's
  // corner. Only btnSetup stores a ForeColor.
  for (const Row& b : {Row{u"btnSetup", u"重新安装", 32, 105, Rgb(255, 0, 0)},
                       Row{u"btnDel", u"删除", 144, 97, {}}, Row{u"btnQuit", u"退出", 288, 97, {}}}) {
    SCOPED_TRACE(ToUtf8(b.name));
    ui::UserControl& c = Control(b.name);
    EXPECT_EQ(c.Container()->Name(), u"ucContainer1");
    const ui::PixelRect at = c.ScreenRect();
    EXPECT_EQ(at.left - client.x, b.left);
    EXPECT_EQ(at.top - client.y, 128);
    EXPECT_EQ(at.Width(), b.width);
    EXPECT_EQ(at.Height(), 95);
    const ui::PropertyBag bag = c.SaveProperties();
    EXPECT_EQ(bag.Read<std::u16string>(u"Caption", {}), b.caption);
    EXPECT_EQ(bag.Read<int32_t>(u"ButtonStyle", 1), 4);
    EXPECT_EQ(bag.Read<int32_t>(u"PictureAlign", 1), 5);
    EXPECT_TRUE(bag.Contains(u"Picture"));
    EXPECT_EQ(bag.Read<platform::Font>(u"Font", {}),
              (platform::Font{u"宋体", 10.5f, platform::FontUnit::kPoint, false, false, false, 134}));
    EXPECT_EQ(bag.Contains(u"ForeColor"), b.fore.has_value());
    if (b.fore) {
      EXPECT_EQ(bag.Read<int32_t>(u"ForeColor", 0), *b.fore);
    }
  }
}

TEST_F(UnstallWindowTest, DeleteRemovesTheListAndTheProgramDeletesItself) {
  Start();
  dialogs.answers = {ui::kMbOk};
  // With OK answered, the list's files, the list and finally the program all go. The process ends
  // and the folder is empty.
  Click(u"btnDel");
  EXPECT_EQ(dialogs.shown, std::vector<std::u16string>{u"您确认要卸载并删除Velmora全部内容吗?"});
  EXPECT_FALSE(registered);
  EXPECT_EQ(Form(), nullptr);
  EXPECT_FALSE(Running());
  EXPECT_TRUE(m.files.ListFolder(kAddinDir).empty());
}

// Cancel in the confirmation, "退出" and the title bar's close box all leave every file and the
// registration as they were; only the first keeps the window.
TEST_F(UnstallWindowTest, CancelQuitAndCloseTouchNothing) {
  enum How { kCancel, kQuit, kClose };
  // One fixture serves all three ways. Start runs only when no window is open, so after Cancel the
  // same window is reused.
  for (How how : {kCancel, kQuit, kClose}) {
    SCOPED_TRACE(how);
    dialogs.shown.clear();
    if (!Form()) Start();
    if (how == kCancel) {
      dialogs.answers = {ui::kMbCancel};
      Click(u"btnDel");
    } else if (how == kQuit) {
      Click(u"btnQuit");
    } else {
      EXPECT_TRUE(testing::CloseByUser(*Form()));
      m.sys.processes().RunUntilIdle();
    }
    EXPECT_EQ(Form() != nullptr, how == kCancel);
    EXPECT_EQ(Running(), how == kCancel);
    EXPECT_TRUE(registered);
    // All five files remain, and no batch file was made.
    EXPECT_EQ(m.files.ListFolder(kAddinDir).size(), 5u);
    EXPECT_FALSE(Exists(u"unstall.bat"));
  }
}

// While the removal waits for its confirmation the buttons are disabled: a second press of
// "删除", a press of "退出" and the close box do nothing, and the one removal runs through.
TEST_F(UnstallWindowTest, TheButtonsWaitWhileARemovalRuns) {
  Start();
  std::vector<bool> enabled;
  bool closed = true;
  // Runs while the confirmation box is showing. It records whether each button is enabled, then
  // tries both buttons and the close box.
  dialogs.during = [&] {
    for (const auto* name : {u"btnSetup", u"btnDel", u"btnQuit"}) enabled.push_back(Control(name).Enabled());
    Click(u"btnDel");
    Click(u"btnQuit");
    closed = testing::CloseByUser(*Form());
  };
  dialogs.answers = {ui::kMbOk};
  // The one removal still runs through: one confirmation, unregistered, window gone, folder empty.
  Click(u"btnDel");
  EXPECT_EQ(enabled, (std::vector<bool>{false, false, false}));
  EXPECT_FALSE(closed);
  EXPECT_EQ(dialogs.shown, std::vector<std::u16string>{u"您确认要卸载并删除Velmora全部内容吗?"});
  EXPECT_FALSE(registered);
  EXPECT_EQ(Form(), nullptr);
  EXPECT_TRUE(m.files.ListFolder(kAddinDir).empty());
}

TEST_F(UnstallWindowTest, RegisterAgainOrAMissingListKeepsTheWindowOpen) {
  registered = false;
  Start();
  // Registering again shows the success message and leaves the window open, with 删除 still enabled.
  Click(u"btnSetup");
  EXPECT_TRUE(registered);
  EXPECT_EQ(dialogs.shown, std::vector<std::u16string>{u"恭喜您，Velmora安装成功！"});
  ASSERT_NE(Form(), nullptr);
  EXPECT_TRUE(Control(u"btnDel").Enabled());

  m.files.DeleteFile(std::u16string(kAddinDir) + u"KillFileList.txt");
  dialogs.shown.clear();
  dialogs.answers = {ui::kMbOk};
  Click(u"btnDel");
  // The confirmation comes first; the missing list is reported only after that.
  EXPECT_EQ(dialogs.shown, (std::vector<std::u16string>{u"您确认要卸载并删除Velmora全部内容吗?",
                                                        u"卸载列表已经丢失，请手动删除！"}));
  EXPECT_FALSE(registered);  // unregistered before the list was looked for, as asked
  ASSERT_NE(Form(), nullptr);
  // The buttons are enabled again and the process keeps running, with Config.XML and the other
  // files untouched.
  EXPECT_TRUE(Control(u"btnSetup").Enabled());
  EXPECT_TRUE(Running());
  EXPECT_TRUE(Exists(u"Config.XML"));
  EXPECT_FALSE(Exists(u"unstall.bat"));
}

TEST(UnstallPictures, IconAndButtonPicturesAreTransparentAroundTheirTile) {
  SimCanvas canvas;
  const platform::Picture icon = canvas.LoadPicture(VlmrIconFile(canvas));
  ASSERT_EQ(icon.kind(), platform::PictureKind::kIcon);
  EXPECT_EQ(icon.pixels().width, 32);
  for (const platform::Picture& p : {icon, UnstallButtonPicture(canvas, UnstallButton::kSetup),
                                     UnstallButtonPicture(canvas, UnstallButton::kDelete),
                                     UnstallButtonPicture(canvas, UnstallButton::kQuit)}) {
    const platform::Image& img = p.pixels();
    // The top byte is alpha: the corner pixel is fully transparent and a pixel near the bottom
    // centre is fully opaque.
    EXPECT_EQ(img.At(0, 0) >> 24, 0u);
    EXPECT_EQ(img.At(img.width / 2, img.height - 4) >> 24, 255u);
  }
  EXPECT_EQ(UnstallBanner(canvas).PixelSize(), (platform::SizeI{541, 105}));
}

// On a screen of 120 or 144 dpi the banner is drawn as much larger as its control grows, shown
// pixel for pixel, not a 96-dpi picture in the corner of a larger control.
TEST(UnstallPictures, TheBannerGrowsWithTheScreen) {
  // The banner scales with dpi over 96 and is rounded: 541 × 1.25 = 676.25 gives 676, and 541 ×
  // 1.5 = 811.5 gives 812. Likewise 105 gives 131 and 158.
  for (const auto& [dpi, width, height] : {std::tuple{96, 541, 105}, {120, 676, 131}, {144, 812, 158}}) {
    SimCanvas::Options options;
    options.dpi = dpi;
    SimCanvas canvas(options);
    const platform::Picture banner = UnstallBanner(canvas);
    EXPECT_EQ(banner.pixels().width, width) << dpi;
    EXPECT_EQ(banner.pixels().height, height) << dpi;
    // The picture's stated size at that dpi matches its pixels, so it is shown pixel for pixel.
    EXPECT_EQ(banner.PixelSize(dpi), (platform::SizeI{width, height})) << dpi;
  }
}

}  // namespace
}  // namespace tarnwick::sim
