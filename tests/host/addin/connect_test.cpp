/*
 * Tests of the add-in's connection object, each run against a simulated Word built fresh by the
 * HostTest fixture, plus a few plain tests of the free helpers and tables it uses. The lifecycle
 * goes OnConnection, then the ribbon's onLoad, then OnStartupComplete (ConnectAndStart), and
 * OnDisconnection releases everything; some tests reconnect the same object in loops. The Word
 * version chosen before connecting decides between the ribbon and the old command bar, and the
 * shared AddinContext reached through ctx() is where the tests observe modes, paths and handles.
 * The command table ties ribbon places, bar buttons, hotkeys and dispatch names together.
 */
#include <array>
#include <pugixml.hpp>
#include <set>
#include <sstream>

#include "apps/simhost/SimSession.h"
#include "base/text.h"
#include "commands/CommandTable.h"
#include "commands/clsFunc.h"
#include "host/Ribbon.h"
#include "host/clsOfficeBtnCol.h"
#include "host/modResource.h"
#include "tests/host/addin/HostFixture.h"
#include "tests/support/SimWord.h"

namespace tarnwick::testing {
namespace {

namespace pw = platform::word;
namespace office = platform::office;

using ConnectTest = HostTest;

// The built template is put on disk first, so that connecting finds it and adds it as Word's only
// add-in. Connection alone, without onLoad or start-up, is enough to fill the context checked
// here.
TEST_F(ConnectTest, ConnectionSetsTheSharedStateAndAddsTheTemplate) {
  PutBuiltTemplate();
  connect_->OnConnection(machine_->word, office::ext_cm_Startup);
  EXPECT_EQ(ctx().wdApp, &machine_->word);
  // ASSERT rather than EXPECT, because the lines below dereference all three.
  ASSERT_TRUE(ctx().regx && ctx().xmlConfig && connect_->officeBtnCol());
  // The folder is cut from the fixture's library path C:\Addin\Tarnwick.dll and keeps its trailing
  // backslash.
  EXPECT_EQ(ctx().sAppPath, u"C:\\Addin\\");
  EXPECT_EQ(ctx().xmlConfig->xmlFilePath(), u"C:\\Addin\\Config.XML");
  EXPECT_FLOAT_EQ(ctx().twipsPerPixelX, 15.0f);
  EXPECT_FLOAT_EQ(ctx().twipsPerPixelY, 15.0f);
  ASSERT_EQ(machine_->word.addIns().size(), 1u);
  EXPECT_EQ(machine_->word.addIns()[0]->fullName, u"C:\\Addin\\VudiZede.dot");
  // Word 2007 and later get the ribbon, not a bar.
  EXPECT_EQ(connect_->mainBar(), nullptr);
  // The fixture's default version is 16.0, so the button collection exists but stays empty, and
  // looking up any tag in it throws.
  EXPECT_EQ(connect_->officeBtnCol()->Count(), 0u);
  EXPECT_THROW(connect_->officeBtnCol()->GetBtnByTag(u"ChemInputMode"), PlatformError);
}

// Two starts in a row, each with the file deleted beforehand, show that the message comes at every
// start and not only at the first.
TEST_F(ConnectTest, ALostConfigXmlIsSaidAtEachStartAndTheShippedOneTakesItsPlace) {
  const std::string shipped = machine_->files.ReadBytes(u"C:\\Addin\\Config.XML");
  const std::u16string said = u"找不到配置文件：C:\\Addin\\Config.XML";
  for (int start = 0; start < 2; ++start) {
    machine_->files.DeleteFile(u"C:\\Addin\\Config.XML");
    const size_t before = machine_->ui.MsgBoxes().size();
    // Not while Word's start-up calls run, which Word times: once Word's window handles the
    // message posted when the start is complete.
    ConnectAndStart();
    // Right after the start calls return, no box has been shown yet: the message waits for the
    // event loop.
    EXPECT_EQ(machine_->ui.MsgBoxes().size(), before);
    machine_->ui.clock().DoEvents();
    // Running pending events once shows exactly one box.
    EXPECT_EQ(machine_->ui.MsgBoxes().size(), before + 1);
    // The restored file matches, byte for byte, the shipped copy read before the loop, which is
    // the one the fixture copied from resources.
    EXPECT_EQ(machine_->files.ReadBytes(u"C:\\Addin\\Config.XML"), shipped);
    // F2's rules and 添加's library address are there at once.
    EXPECT_GT(ctx().xmlConfig->GetItems2Arr(u"101").size(), 10u);
    EXPECT_EQ(ctx().xmlConfig->GetNodeAttr(u"1006", u"Address"), u"");
    // Disconnecting before the next round makes the second pass a fresh connection rather than a
    // repeat call.
    connect_->OnDisconnection(office::ext_dm_HostShutdown);
  }
  // Only boxes with exactly this prompt are counted, so the total of 2 means one per start.
  int told = 0;
  for (const auto& box : machine_->ui.MsgBoxes()) told += box.prompt == said;
  EXPECT_EQ(told, 2);
  // Present again, it is read as it is and nothing is said.
  ConnectAndStart();
  // The count stays at the two earlier boxes.
  EXPECT_EQ(machine_->ui.MsgBoxes().size(), 2u);
}

// The folder is everything up to and including the last backslash. The double backslash that
// starts a UNC path is kept, even when the file sits directly in the share.
TEST(AddinFolder, EndsInExactlyOneBackslashAndKeepsUncShares) {
  const std::pair<std::u16string, std::u16string> cases[] = {
      {u"C:\\Tarnwick.dll", u"C:\\"},
      {u"C:\\Program Files\\Velmora\\Tarnwick.dll", u"C:\\Program Files\\Velmora\\"},
      {u"\\\\server\\share\\addin\\Tarnwick.dll", u"\\\\server\\share\\addin\\"},
      {u"\\\\server\\share\\Tarnwick.dll", u"\\\\server\\share\\"},
  };
  // Streaming the library path labels which case failed.
  for (const auto& [library, folder] : cases) EXPECT_EQ(AddinFolderOf(library), folder) << ToUtf8(library);
}

// The fixture writes only the template's entries and never the template file, so no template
// exists here. The configuration file is malformed and the version is 11.0, which asks for a bar.
TEST_F(ConnectTest, EveryConnectionStepRunsWhenAnEarlierOneFailed) {
  // No template and an unreadable configuration file: the later steps still run.
  machine_->files.WriteBytes(u"C:\\Addin\\Config.XML", "<not xml");
  machine_->word.SetVersion(u"11.0");
  connect_->OnConnection(machine_->word, office::ext_cm_Startup);
  // With no template file on disk, nothing is added to Word.
  EXPECT_TRUE(machine_->word.addIns().empty());
  // A file that exists but cannot be parsed is left alone, unlike a missing file, which is
  // replaced by the shipped copy.
  EXPECT_EQ(machine_->files.ReadBytes(u"C:\\Addin\\Config.XML"), "<not xml");  // never overwritten
  // The bar is still built after both earlier steps failed.
  ASSERT_NE(connect_->mainBar(), nullptr);
  EXPECT_TRUE(connect_->mainBar()->Visible());
}

// Two rounds on one connection object check that disconnecting undoes exactly what connecting did,
// so a second connection does not double anything up.
TEST_F(ConnectTest, ConnectDisconnectConnectAddsAndRemovesTheTemplateOnceEachTime) {
  PutBuiltTemplate();
  machine_->word.SetVersion(u"11.0");
  for (int round = 0; round < 2; ++round) {
    connect_->OnConnection(machine_->word, office::ext_cm_AfterStartup);
    EXPECT_EQ(machine_->word.addIns().size(), 1u);
    // 14 controls are the ten buttons and four popups that the leftover-bar test lists.
    EXPECT_EQ(machine_->word.CommandBars()->Item(kMainBarName)->Controls()->Count(), 14);
    connect_->OnDisconnection(office::ext_dm_UserClosed);
    EXPECT_TRUE(machine_->word.addIns().empty());
    // Looking the bar up by name throws once it has been deleted.
    EXPECT_THROW(machine_->word.CommandBars()->Item(kMainBarName), PlatformError);
    EXPECT_EQ(ctx().wdApp, nullptr);
    // All three context members are released on disconnection.
    EXPECT_FALSE(ctx().regx || ctx().xmlConfig || connect_->officeBtnCol());
    EXPECT_EQ(ctx().sAppPath, u"C:\\Addin\\");  // kept until the library is unloaded
  }
}

// Word records the bar in its customization context: no template may be left with changes
// Word would ask the teacher to save, and the teacher's context comes back.
TEST_F(ConnectTest, TheWord2003BarLeavesNoTemplateWithChangesToSave) {
  // Four cases cover each combination of template present or absent and Normal saved or unsaved.
  machine_->word.SetVersion(u"11.0");
  const struct {
    bool templateThere;
    bool normalSavedBefore;
  } cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
  for (const auto& c : cases) {
    // The first case that needs the template builds it in a throwaway connection. The file then
    // stays on disk for the next case, until the first absent case deletes it.
    if (c.templateThere && !machine_->files.FileExists(u"C:\\Addin\\VudiZede.dot")) {
      // Word builds the template at the first need of a session; the next start finds it.
      connect_->OnConnection(machine_->word, office::ext_cm_Startup);
      ASSERT_TRUE(ctx().ensureTemplate());
      connect_->OnDisconnection(office::ext_dm_HostShutdown);
    }
    if (!c.templateThere && machine_->files.FileExists(u"C:\\Addin\\VudiZede.dot"))
      machine_->files.DeleteFile(u"C:\\Addin\\VudiZede.dot");
    const auto normal = machine_->word.NormalTemplate();
    // The Normal template's saved flag is seeded, so the test can show that connecting and
    // disconnecting leave it as it was.
    normal->SetSaved(c.normalSavedBefore);
    connect_->OnConnection(machine_->word, office::ext_cm_Startup);
    ASSERT_NE(connect_->mainBar(), nullptr);
    EXPECT_EQ(normal->Saved(), c.normalSavedBefore) << c.templateThere;
    if (c.templateThere) {
      // The add-in's own template must also show no changes to save.
      EXPECT_TRUE(machine_->word.Templates()->Item(u"C:\\Addin\\VudiZede.dot")->Saved());
    }
    // Comparing the simulated states checks that the customization context points back at Normal
    // after the bar was built.
    EXPECT_EQ(Sim(machine_->word.CustomizationContext())->state(), Sim(normal)->state());
    connect_->OnDisconnection(office::ext_dm_HostShutdown);
    // The flag must also survive disconnection, which deletes the bar.
    EXPECT_EQ(normal->Saved(), c.normalSavedBefore) << c.templateThere;
    EXPECT_THROW(machine_->word.CommandBars()->Item(kMainBarName), PlatformError);
  }
}

// One connection object is reused across all versions, with a disconnect between each pass.
TEST_F(ConnectTest, OnlyWord2003GetsTheBar) {
  for (const std::u16string version : {u"11.0", u"12.0", u"14.0", u"15.0", u"16.0"}) {
    machine_->word.SetVersion(version);
    connect_->OnConnection(machine_->word, office::ext_cm_Startup);
    EXPECT_EQ(connect_->mainBar() != nullptr, version == u"11.0") << ToUtf8(version);
    // On 11.0 the button collection holds 33 entries; on any later version it stays empty.
    EXPECT_EQ(connect_->officeBtnCol()->Count(), version == u"11.0" ? 33u : 0u);
    connect_->OnDisconnection(office::ext_dm_HostShutdown);
  }
}

// The hotkeys must be registered on Word's own window, in the table's order, with no failure
// message.
TEST_F(ConnectTest, StartUpHooksWordAndRegistersTheHotkeysInTableOrder) {
  ConnectAndStart();
  ASSERT_NE(connect_->HotKey(), nullptr);
  EXPECT_EQ(connect_->HotKey()->hWnd(), machine_->wordHwnd);
  // These 23 ids are the same ones listed, with their keys, in the command table test further
  // down.
  EXPECT_EQ(connect_->HotKey()->KeyIds(),
            (std::vector<int32_t>{1,  2,  3,  4,  5,   6,   7,   8,   9,   10,  20, 21,
                                  31, 32, 33, 34, 101, 102, 103, 104, 105, 106, 107}));
  EXPECT_TRUE(machine_->ui.MsgBoxes().empty());
  // Disconnection unregisters them: the key reaches Word's window again.
  connect_->OnDisconnection(office::ext_dm_HostShutdown);
  // A key that reaches Word's window is counted among the foreign keys. F7 is id 105 in the table,
  // so a larger count after the key press shows its registration is gone.
  const size_t before = machine_->ui.ForeignKeys().size();
  machine_->ui.PressKey(platform::ui::vk::kF1 + 6);  // F7
  EXPECT_GT(machine_->ui.ForeignKeys().size(), before);
}

// Chemical input mode is switched on through a ribbon callback, which also loads a form.
// Disconnection must unload every form and switch the mode off.
TEST_F(ConnectTest, DisconnectionUnloadsTheWindowsThatHoldTheSharedState) {
  ConnectAndStart();
  Document(u"H2O", 3, 3);
  FakeControl chem(u"ChemInputMode", u"");
  connect_->GetFunc(chem);
  ASSERT_TRUE(ctx().chemInputMode.Checked());
  ASSERT_FALSE(machine_->ui.LoadedForms().empty());
  connect_->OnDisconnection(office::ext_dm_HostShutdown);
  EXPECT_TRUE(machine_->ui.LoadedForms().empty());
  EXPECT_FALSE(ctx().chemInputMode.Checked());
  // The connection object is destroyed and the clock is then advanced. If any form's timer
  // survived, it would fire on freed state here.
  connect_.reset();
  machine_->ui.Advance(200);  // no timer is left to tick on the released state
}

// With Word's window gone, registration fails. Start-up reports that failure in one box, with
// style 0, but still creates the hotkey object, which has no ids.
TEST_F(ConnectTest, StartUpWithoutWordsWindowSaysSoAndRegistersNothing) {
  machine_->ui.DestroyForeignWindow(machine_->wordHwnd);
  ConnectAndStart();
  ASSERT_EQ(machine_->ui.MsgBoxes().size(), 1u);
  EXPECT_EQ(machine_->ui.MsgBoxes()[0].prompt, u"快捷键注册失败！");
  EXPECT_EQ(machine_->ui.MsgBoxes()[0].title, u"Velmora");
  EXPECT_EQ(machine_->ui.MsgBoxes()[0].style, 0);
  EXPECT_TRUE(connect_->HotKey()->KeyIds().empty());
  // Disconnecting after a failed registration must not throw.
  connect_->OnDisconnection(office::ext_dm_HostShutdown);  // unhooks nothing, fails nothing
}

// A bar with the add-in's name is added before connecting, as if a previous session had left it
// behind.
TEST_F(ConnectTest, TheBarIsRebuiltOnceOverALeftoverBar) {
  machine_->word.SetVersion(u"11.0");
  machine_->word.CommandBars()->Add(kMainBarName, pw::msoBarTop, false, true);
  connect_->OnConnection(machine_->word, office::ext_cm_Startup);
  int bars = 0;
  const auto all = machine_->word.CommandBars();
  // Command bars are indexed from 1. Counting by name proves that the leftover bar was replaced,
  // not kept next to a new one.
  for (int32_t i = 1; i <= all->Count(); ++i) bars += all->Item(i)->Name() == kMainBarName;
  EXPECT_EQ(bars, 1);
  const auto bar = connect_->mainBar();
  EXPECT_TRUE(bar->Visible());
  EXPECT_EQ(Sim(bar)->Position(), pw::msoBarTop);
  EXPECT_EQ(Sim(bar)->Top(), 200);

  // The ten buttons, then the four popups.
  struct Expected {
    const char16_t* caption;
    const char16_t* tag;
    bool picture;
    bool beginGroup;
    // The style is 1 for every button except the search button, which uses 3.
    int32_t style;
  };
  const Expected buttons[] = {
      {u"化学输入(F2)", u"ChemInputMode", true, false, 1},
      {u"即时搜(F3)", u"SearchEqNow", true, false, 3},
      {u"生成上下标", u"AutoScript", true, false, 1},
      {u"清除格式", u"clearFormat", true, true, 1},
      {u"删除软回车", u"delShiftEnter", true, false, 1},
      {u"删除空行", u"delBlankLine", true, false, 1},
      {u"着重符", u"emSymbol", true, false, 1},
      {u"设置下标", u"set2Sub2", true, false, 1},
      {u"设置上标", u"set2Sup2", true, false, 1},
      {u"转成图片", u"shp2Pic", true, false, 1},
  };
  const auto controls = bar->Controls();
  ASSERT_EQ(controls->Count(), 14);
  // Bar controls are 1-based, so table row i is control i+1.
  for (int32_t i = 0; i < 10; ++i) {
    const auto c = Sim(controls->Item(i + 1));
    EXPECT_EQ(c->Caption(), buttons[i].caption);
    EXPECT_EQ(c->Tag(), buttons[i].tag);
    EXPECT_EQ(c->Picture() != nullptr, buttons[i].picture);
    EXPECT_EQ(c->BeginGroup(), buttons[i].beginGroup) << i;
    EXPECT_EQ(c->Style(), buttons[i].style);
  }
  const char16_t* popups[] = {u"化学绘图", u"PPT播放", u"常用符号", u"帮助"};
  // beginGroup marks where a separator comes before the popup; only the second popup has none.
  const bool popupGroups[] = {true, false, true, true};
  for (int32_t i = 0; i < 4; ++i) {
    const auto p = Sim(controls->Item(11 + i));
    EXPECT_EQ(p->Type(), pw::msoControlPopup);
    EXPECT_EQ(p->Caption(), popups[i]);
    EXPECT_EQ(p->BeginGroup(), popupGroups[i]);
  }
  // Items made with no bitmap carry neither picture nor mask.
  for (const char16_t* tag : {u"drawOrg", u"picHome", u"showHelp", u"unInstall", u"update"}) {
    const auto b = Sim(connect_->officeBtnCol()->GetBtnByTag(tag));
    EXPECT_EQ(b->Picture(), nullptr) << ToUtf8(tag);
    EXPECT_EQ(b->Mask(), nullptr);
  }
}

// The mask is white exactly where the picture has the mask colour.
TEST_F(ConnectTest, MasksMakeTheirColourTransparent) {
  machine_->word.SetVersion(u"11.0");
  connect_->OnConnection(machine_->word, office::ext_cm_Startup);
  // The mask is rebuilt from the resource bitmap, with the given id, and compared pixel by pixel
  // over 16x16. Alpha is masked off on both sides with & 0xFFFFFF.
  const auto check = [&](std::u16string_view tag, int32_t bitmap, platform::Argb keyRgb) {
    const auto mask = Sim(connect_->officeBtnCol()->GetBtnByTag(tag))->Mask();
    ASSERT_NE(mask, nullptr);
    const platform::Image m = machine_->canvas.LoadPicture(mask->png).pixels();
    const platform::Image p = LoadResBitmap(ctx(), bitmap).pixels();
    ASSERT_EQ(m.width, 16);
    int transparent = 0;
    for (int32_t y = 0; y < 16; ++y) {
      for (int32_t x = 0; x < 16; ++x) {
        const bool isKey = (p.At(x, y) & 0xFFFFFF) == keyRgb;
        EXPECT_EQ(m.At(x, y) & 0xFFFFFF, isKey ? 0xFFFFFFu : 0u)
            << ToUtf8(tag) << " " << x << "," << y << " " << std::hex << p.At(x, y);
        // At least one key-coloured pixel is required, so a bitmap without the key colour cannot
        // pass unnoticed.
        transparent += isKey;
      }
    }
    EXPECT_GT(transparent, 0) << ToUtf8(tag);
  };
  // Three buttons with three different key colours show that each mask uses its own colour.
  check(u"SearchEqNow", 102, 0x000000);
  check(u"playWCTK", 129, 0xF0F0F0);
  check(u"clearFormat", 112, 0xECE9D8);
  // A picture without the mask colour anywhere shows fully.
  platform::Image plain(16, 16, 0xFF123456);
  const auto mask = CreateMaskPicture(ctx(), platform::Picture::FromBitmap(plain), kDefaultMaskColor);
  const platform::Image m = machine_->canvas.LoadPicture(mask->png).pixels();
  for (const auto px : m.pixels) EXPECT_EQ(px & 0xFFFFFF, 0u);
}

// Each button reaches the command its tag names: what the command does shows in the document,
// the mode flag, the button's state, a started program or a message.
TEST_F(ConnectTest, BarButtonsRunTheirCommandsAndUnknownTagsDoNothing) {
  machine_->word.SetVersion(u"11.0");
  connect_->OnConnection(machine_->word, office::ext_cm_Startup);
  // Executing the bar button directly runs the same path as a click.
  const auto press = [&](std::u16string_view tag) { connect_->officeBtnCol()->GetBtnByTag(tag)->Execute(); };

  // Each row gives the document text, the selection and the expected dump. For example, AutoScript
  // on "H2O " selected 0 to 4 subscripts only the 2. delShiftEnter turns the \v line break into a
  // paragraph break, and delBlankLine collapses \r\r into one break.
  const struct {
    const char16_t* tag;
    std::u16string text;
    int32_t start, end;
    std::u16string dump;
  } edits[] = {
      {u"AutoScript", u"H2O ", 0, 4, u"H<sub>2</sub>O \n"}, {u"delShiftEnter", u"a\vb", 0, 0, u"a\nb\n"},
      {u"delBlankLine", u"a\r\rb", 0, 0, u"a\nb\n"},        {u"set2Sub2", u"ab", 1, 2, u"a<sub>b</sub>\n"},
      {u"set2Sup2", u"ab", 1, 2, u"a<sup>b</sup>\n"},
  };
  for (const auto& e : edits) {
    // Each row opens a new document, which becomes the active one that the command acts on.
    const auto doc = Document(e.text, e.start, e.end);
    press(e.tag);
    EXPECT_EQ(doc->TextDump(), e.dump) << ToUtf8(e.tag);
  }

  auto doc = Document(u"ab", 0, 2);
  // The selection is subscripted first, so the dump can only read plain "ab\n" if clearFormat
  // removed it.
  machine_->word.Selection()->Font()->SetSubscript(true);
  press(u"clearFormat");
  EXPECT_EQ(doc->TextDump(), u"ab\n");
  press(u"emSymbol");
  EXPECT_EQ(doc->Range(0, 2)->Font()->EmphasisMark(), pw::wdEmphasisMarkUnderSolidCircle);
  // This button is reachable through the collection even though it sits on a popup; its effect
  // shows as a font colour of 255 and a position of 3.
  press(u"playWCTK");  // on the "PPT播放" popup
  EXPECT_EQ(doc->Range(0, 2)->Font()->Color(), 255);
  EXPECT_EQ(doc->Range(0, 2)->Font()->Position(), 3);

  sim::RichShape box;
  box.kind = pw::msoAutoShape;
  box.width = box.height = 20;
  // A 20x20 autoshape is added and selected. Converting it to a picture leaves two shapes.
  doc->AddShape(box);
  doc->Shapes()->Item(1)->Select();
  press(u"shp2Pic");
  EXPECT_EQ(doc->Shapes()->Count(), 2);

  // Each press flips the mode, and the button's state follows it: down when on, up when off.
  press(u"ChemInputMode");
  EXPECT_TRUE(ctx().chemInputMode.Checked());
  EXPECT_EQ(Sim(connect_->officeBtnCol()->GetBtnByTag(u"ChemInputMode"))->State(), pw::msoButtonDown);
  press(u"ChemInputMode");
  EXPECT_FALSE(ctx().chemInputMode.Checked());
  press(u"SearchEqNow");
  EXPECT_TRUE(ctx().searchEqNow.Checked());
  EXPECT_EQ(Sim(connect_->officeBtnCol()->GetBtnByTag(u"SearchEqNow"))->State(), pw::msoButtonDown);
  press(u"SearchEqNow");
  EXPECT_FALSE(ctx().searchEqNow.Checked());
  EXPECT_EQ(Sim(connect_->officeBtnCol()->GetBtnByTag(u"SearchEqNow"))->State(), pw::msoButtonUp);

  press(u"showHelp");
  ASSERT_EQ(machine_->sys.processes().Started().size(), 1u);
  // A start position of 0 from rfind means the command line begins with "hh.exe ".
  EXPECT_EQ(machine_->sys.processes().Started()[0].commandLine.rfind(u"hh.exe ", 0), 0u);
  EXPECT_TRUE(machine_->ui.MsgBoxes().empty());
  // The uninstall program is not in the add-in folder, so only a message is shown and no second
  // process is started.
  press(u"unInstall");  // no uninstall program in the add-in folder: only the message
  ASSERT_EQ(machine_->ui.MsgBoxes().size(), 1u);
  EXPECT_EQ(machine_->ui.MsgBoxes()[0].prompt, u"卸载程序已丢失，无法完成卸载！");

  // Retagging a live button to an unknown name checks that dispatch goes by the tag: the document
  // stays unchanged and no message is added.
  auto btn = connect_->officeBtnCol()->GetBtnByTag(u"AutoScript");
  btn->SetTag(u"noSuchCommand");
  const auto last = Document(u"H2O ", 0, 4);
  btn->Execute();
  EXPECT_EQ(last->TextDump(), u"H2O \n");
  EXPECT_EQ(machine_->ui.MsgBoxes().size(), 1u);
}

// Word flips a toggle button when it is clicked; the button must then show the mode as it is,
// also when the command opened nothing.
TEST_F(ConnectTest, RibbonTogglesShowTheModeAsItIs) {
  std::ostringstream out, err;
  // The session drives the connection through text commands. RibbonPressed reports the pressed
  // state that the ribbon would show for that control.
  sim::SimSession session(*machine_, *connect_, out, err);
  session.Start();
  session.RunLine({u"new"});
  session.RunLine({u"ribbon", u"SearchEqNow"});
  EXPECT_TRUE(ctx().searchEqNow.Checked());
  EXPECT_TRUE(session.RibbonPressed(u"SearchEqNow"));
  // Turning the mode off with the hotkey must also unpress the ribbon toggle.
  session.RunLine({u"key", u"F3"});
  EXPECT_FALSE(session.RibbonPressed(u"SearchEqNow"));
  // A library file that cannot be read: the window does not open, and the toggle says so.
  machine_->files.WriteBytes(ctx().sAppPath + u"vleq.db", "not a library");
  session.RunLine({u"ribbon", u"SearchEqNow"});
  EXPECT_FALSE(ctx().searchEqNow.Checked());
  EXPECT_FALSE(session.RibbonPressed(u"SearchEqNow"));
  session.RunLine({u"ribbon", u"ChemInputMode"});
  EXPECT_TRUE(session.RibbonPressed(u"ChemInputMode"));
  session.RunLine({u"key", u"F2"});
  EXPECT_FALSE(session.RibbonPressed(u"ChemInputMode"));
  session.Finish();
}

// The ribbon's pressed state, the Word 2003 button and F2 follow one action: whichever of them
// flips the mode, all three show it, and the ribbon is asked again once per change.
TEST_F(ConnectTest, RibbonBarAndHotkeyFollowOneToggle) {
  // Version 11.0 gives a bar as well as the ribbon, so all three controls exist together.
  machine_->word.SetVersion(u"11.0");
  ConnectAndStart();
  Document(u"ab", 2, 2);
  FakeControl chem(u"ChemInputMode", u"2000");
  const auto button = connect_->officeBtnCol()->GetBtnByTag(u"ChemInputMode");
  // One helper checks the context flag, the ribbon's getPressed answer and the bar button's state
  // together.
  const auto allShow = [&](bool on) {
    EXPECT_EQ(ctx().chemInputMode.Checked(), on);
    EXPECT_EQ(connect_->getPressed(chem), on);
    EXPECT_EQ(Sim(button)->State(), on ? pw::msoButtonDown : pw::msoButtonUp);
  };
  // The ribbon toggle callback is passed true, as Word passes it on a click.
  connect_->getFuncForBtn(chem, true);
  allShow(true);
  // Each change invalidates only the control's id, never the whole ribbon ("*").
  EXPECT_EQ(ribbon_.invalidated, std::vector<std::u16string>{u"ChemInputMode"});
  connect_->HotKey_HotkeyPress(hotkey::kChemInput);
  allShow(false);
  button->Execute();
  allShow(true);
  connect_->HotKey_HotkeyPress(hotkey::kChemInput);
  allShow(false);
  // Four flips, through ribbon, hotkey, bar and hotkey again, give exactly four invalidations.
  EXPECT_EQ(ribbon_.invalidated, std::vector<std::u16string>(4, u"ChemInputMode"));
  // Flipping chemical input mode leaves the search button up.
  EXPECT_EQ(Sim(connect_->officeBtnCol()->GetBtnByTag(u"SearchEqNow"))->State(), pw::msoButtonUp);
}

// Names are what the ribbon, the bar and the dispatch share, and hotkey ids and key combinations
// what the window system tells apart: each must be unique.
TEST(CommandDescriptors, NameEachCommandAndKeyOnce) {
  std::set<std::u16string> names;
  std::set<int32_t> ids;
  std::set<std::pair<int32_t, int32_t>> keys;
  for (const auto& c : Commands()) {
    if (!c.name.empty()) {
      // Names are lower-cased before insertion, so two names that differ only in case count as
      // duplicates; this matches the case-blind dispatch tested below.
      EXPECT_TRUE(names.insert(LCase(c.name)).second) << ToUtf8(c.name);
    }
    // An id of 0 marks a command with no hotkey, so its key is not checked.
    if (c.hotkey.id == 0) continue;
    EXPECT_TRUE(ids.insert(c.hotkey.id).second) << c.hotkey.id;
    EXPECT_TRUE(keys.insert({c.hotkey.modifiers, c.hotkey.virtualKey}).second) << c.hotkey.id;
    // FindHotkey must return the table's own entry, not a copy.
    EXPECT_EQ(FindHotkey(c.hotkey.id), &c);
  }
  // 23 is the length of the registration order checked in the start-up test.
  EXPECT_EQ(ids.size(), 23u);
  EXPECT_EQ(FindHotkey(0), nullptr);
  // The keys as Windows numbers them (modifier 1 is Alt): a wrong code would never arrive.
  struct KeyRow {
    int32_t id, modifiers, virtualKey;
  };
  // For example, {20, 0, 114} means no modifier and virtual key 114, which is F3, since Windows
  // numbers F1 as 112. {103, 0, 113} is F2.
  const KeyRow expected[] = {
      {1, 1, 97},    {2, 1, 98},    {3, 1, 99},    {4, 1, 100},   {5, 1, 101},   {6, 1, 102},
      {7, 1, 103},   {8, 1, 104},   {9, 1, 105},   {10, 1, 96},   {20, 0, 114},  {21, 0, 117},
      {31, 1, 37},   {32, 1, 38},   {33, 1, 39},   {34, 1, 40},   {101, 1, 190}, {102, 1, 220},
      {103, 0, 113}, {104, 0, 116}, {105, 0, 118}, {106, 0, 119}, {107, 0, 120},
  };
  for (const KeyRow& k : expected) {
    const CommandDescriptor* c = FindHotkey(k.id);
    ASSERT_NE(c, nullptr) << k.id;
    EXPECT_EQ(c->hotkey.modifiers, k.modifiers) << k.id;
    EXPECT_EQ(c->hotkey.virtualKey, k.virtualKey) << k.id;
  }
  // The ids jump from 10 to 20, so 11 has no command.
  EXPECT_EQ(FindHotkey(11), nullptr);
}

// The serialiser's rules, one row each: what a place says becomes an attribute, what it leaves
// empty is left out, and text is escaped.
TEST(RibbonXml, EachPlaceBecomesOneControl) {
  using G = RibbonGroup;
  // Each field sets one attribute. large gives size="large", and toggle turns the control into a
  // toggleButton using getFuncForBtn and getPressed. imageOnly gives showLabel="false", an empty
  // screentip is left out, and getImage adds the image callback. In the last row &, < and " are
  // escaped while > stays as it is.
  const std::pair<RibbonPlace, std::u16string_view> rows[] = {
      {{.group = G::kEQ,
        .label = u"化学输入(F2)",
        .large = true,
        .toggle = true,
        .screentip = u"F2",
        .tag = u"2000",
        .getImage = true},
       u"<toggleButton id=\"x\" label=\"化学输入(F2)\" size=\"large\" screentip=\"F2\" tag=\"2000\" "
       u"getImage=\"getImage\" onAction=\"getFuncForBtn\" getPressed=\"getPressed\"/>"},
      {{.group = G::kN,
        .label = u"清除格式",
        .imageOnly = true,
        .screentip = u"",
        .tag = u"2003",
        .getImage = true},
       u"<button id=\"x\" label=\"清除格式\" showLabel=\"false\" tag=\"2003\" getImage=\"getImage\" "
       u"onAction=\"getFunc\"/>"},
      {{.group = G::kSymbol, .label = u"①", .screentip = u"输入带圈数字", .tag = u"105"},
       u"<button id=\"x\" label=\"①\" screentip=\"输入带圈数字\" tag=\"105\" onAction=\"getFunc\"/>"},
      {{.group = G::kSetting, .label = u"a&b<\"c\">", .screentip = u"", .tag = u"1"},
       u"<button id=\"x\" label=\"a&amp;b&lt;&quot;c&quot;>\" tag=\"1\" onAction=\"getFunc\"/>"},
  };
  // The id is passed in separately, so every row expects id="x".
  for (const auto& [place, xml] : rows) EXPECT_EQ(RibbonControlXml(u"x", place), xml);
}

// The tab holds its six groups in order, and every command with a ribbon place exactly once, in
// its group, in the order of the commands.
TEST(RibbonXml, TheTabHoldsEveryPlacedCommandInItsGroup) {
  pugi::xml_document doc;
  const std::string xml = ToUtf8(RibbonXml());
  // The whole generated ribbon must be well-formed XML, or the parse fails here.
  ASSERT_TRUE(doc.load_buffer(xml.data(), xml.size()));
  const auto root = doc.document_element();
  EXPECT_STREQ(root.name(), "customUI");
  EXPECT_STREQ(root.attribute("xmlns").value(), "http://schemas.microsoft.com/office/2006/01/customui");
  EXPECT_STREQ(root.attribute("onLoad").value(), "rxIRibbonUI_onLoad");
  const auto ribbon = root.child("ribbon");
  EXPECT_STREQ(ribbon.attribute("startFromScratch").value(), "false");
  const auto tab = ribbon.child("tabs").child("tab");
  EXPECT_STREQ(tab.attribute("id").value(), "VLMR");
  EXPECT_STREQ(tab.attribute("label").value(), "Velmora");

  // Groups are recorded as "id|label" and controls as "groupId|controlId", so a control placed in
  // the wrong group fails the comparison.
  std::vector<std::string> groups, shown, placed;
  for (const auto g : tab.children("group")) {
    groups.push_back(std::string(g.attribute("id").value()) + "|" + g.attribute("label").value());
    for (const auto c : g.children())
      shown.push_back(std::string(g.attribute("id").value()) + "|" + c.attribute("id").value());
  }
  EXPECT_EQ(groups,
            (std::vector<std::string>{"grpEQ|化学输入", "grpN|常用功能", "grpDraw|化学绘图", "grpPlay|辅助",
                                      "grpSymbol|常用符号", "grpSetting|Ostrel帮助"}));
  // This array is indexed by the enum's integer value, so the names line up only if kEQ is 1 and
  // kSetting is 6.
  const char* const groupIds[] = {"", "grpEQ", "grpN", "grpDraw", "grpPlay", "grpSymbol", "grpSetting"};
  for (const auto& g : {RibbonGroup::kEQ, RibbonGroup::kN, RibbonGroup::kDraw, RibbonGroup::kPlay,
                        RibbonGroup::kSymbol, RibbonGroup::kSetting}) {
    for (const auto& c : Commands()) {
      if (c.ribbon.group == g)
        placed.push_back(std::string(groupIds[static_cast<int>(g)]) + "|" + ToUtf8(c.name));
    }
  }
  // A control's id is its command's name. Equality therefore checks group order, order within each
  // group and that no command is missing or repeated.
  EXPECT_EQ(shown, placed);
  EXPECT_EQ(shown.size(), 33u);
}

// The buttons' pictures are the library's own: a folder whose Bitmaps are damaged, as an old
// version left them, or gone, still gives the ribbon and the Word 2003 bar every picture.
TEST_F(ConnectTest, ButtonPicturesComeFromTheLibraryWhateverTheFolderHolds) {
  // Damaged files are planted in the folder, under names matching resource ids, before connecting.
  machine_->files.CreateFolder(u"C:\\Addin\\Bitmaps");
  for (const char16_t* name : {u"101.png", u"2000.png"})
    machine_->files.WriteBytes(std::u16string(u"C:\\Addin\\Bitmaps\\") + name, "not a picture");
  machine_->word.SetVersion(u"11.0");
  connect_->OnConnection(machine_->word, office::ext_cm_Startup);
  // Ribbon images come back at the resource's own width: 48 for 2000, 24 for 2003 and 16 for the
  // small ids, whatever the folder holds.
  for (const auto& [id, size] : {std::pair{2000, 48}, {2003, 24}, {101, 16}, {129, 16}}) {
    FakeControl c(u"x", FromUtf8(std::to_string(id)));
    const auto picture = connect_->GetImage(c);
    ASSERT_TRUE(picture.has_value()) << id;
    EXPECT_EQ(picture->pixels().width, size) << id;
  }
  // An id that has no resource throws instead of giving an empty picture.
  EXPECT_THROW(LoadResBitmap(ctx(), 9999), PlatformError);
  for (const char16_t* tag : {u"ChemInputMode", u"SearchEqNow", u"clearFormat"})
    EXPECT_NE(Sim(connect_->officeBtnCol()->GetBtnByTag(tag))->Picture(), nullptr) << ToUtf8(tag);
}

TEST_F(ConnectTest, RibbonCallbacksAnswerByNameWithoutRegardToCase) {
  ConnectAndStart();
  // The onLoad call in ConnectAndStart is what stores the ribbon in the context.
  EXPECT_EQ(ctx().ribbonUI, &ribbon_);
  // Tag "2000" names a picture. The tags "-1", "abc" (not a number) and "9999" (no resource) name
  // none.
  FakeControl image(u"ChemInputMode", u"2000"), none(u"x", u"-1"), text(u"x", u"abc"), missing(u"x", u"9999");
  const auto picture = connect_->Invoke(u"getimage", {static_cast<office::IRibbonControl*>(&image)});
  ASSERT_TRUE(std::holds_alternative<platform::Picture>(picture));
  EXPECT_EQ(std::get<platform::Picture>(picture).pixels().width, 48);
  // For those tags the callback returns an empty variant instead of throwing.
  for (FakeControl* c : {&none, &text, &missing}) {
    EXPECT_TRUE(std::holds_alternative<std::monostate>(
        connect_->Invoke(u"GetImage", {static_cast<office::IRibbonControl*>(c)})));
  }
  const std::pair<int32_t, int32_t> sizes[] = {{2003, 24}, {2013, 16}, {2101, 80}, {2102, 32}, {101, 16}};
  for (const auto& [id, size] : sizes) {
    FakeControl c(u"x", FromUtf8(std::to_string(id)));
    EXPECT_EQ(connect_->GetImage(c)->pixels().width, size) << id;
  }

  FakeControl chem(u"ChemInputMode", u"2000"), search(u"SearchEqNow", u"2001"), other(u"AutoScript", u"2002");
  // The flag is set directly on the context. getPressed reads it by the control's id, and a
  // control that is not a toggle reads false.
  ctx().chemInputMode.SetChecked(true);
  EXPECT_TRUE(connect_->getPressed(chem));
  EXPECT_FALSE(connect_->getPressed(search));
  ctx().searchEqNow.SetChecked(true);
  EXPECT_TRUE(
      std::get<bool>(connect_->Invoke(u"GETPRESSED", {static_cast<office::IRibbonControl*>(&search)})));
  EXPECT_FALSE(connect_->getPressed(other));

  FakeControl unknown(u"noSuchCommand", u"");
  // Unknown command names reach the dispatch callbacks without throwing.
  EXPECT_NO_THROW(connect_->Invoke(u"getfunc", {static_cast<office::IRibbonControl*>(&unknown)}));
  EXPECT_NO_THROW(connect_->Invoke(u"GetFuncForBtn", {static_cast<office::IRibbonControl*>(&unknown), true}));
  // An unknown callback name is the one failure the dispatcher reports, as a PlatformError
  // carrying kErrNoSuchMember.
  try {
    connect_->Invoke(u"NoSuchCallback", {});
    FAIL();
  } catch (const PlatformError& e) {
    EXPECT_EQ(e.code(), office::kErrNoSuchMember);
  }
  // None of the calls above may show a message.
  EXPECT_TRUE(machine_->ui.MsgBoxes().empty());
}

TEST(CommandDispatch, UnknownAndUnbuiltNamesReachNothing) {
  // Lookup ignores case, and an empty name matches nothing.
  EXPECT_TRUE(clsFunc::Has(u"addQues"));
  EXPECT_TRUE(clsFunc::Has(u"ADDQUES"));
  EXPECT_FALSE(clsFunc::Has(u"noSuchCommand"));
  EXPECT_FALSE(clsFunc::Has(u""));
  // Every name of the command table reaches a handler now.
  EXPECT_TRUE(clsFunc::Has(u"picHome"));
}

}  // namespace
}  // namespace tarnwick::testing
