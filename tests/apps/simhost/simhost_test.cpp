/*
 * Tests the simulated Word host in three parts: the add-in library's registration against a
 * simulated registry under limited and full administrator tokens, the script line tokenizer, and
 * SimSession scripts run end to end. SessionTest builds a fresh machine, add-in object and session
 * for every Run and returns the session's status. The tests expect 0 when every line passes, 1
 * when an expectation fails and 2 when a line cannot run. The snapshot tests read back what the
 * session wrote into the output folder: a PNG decoded with PictureCodec, and an optional .boxes
 * text file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "apps/session/ScriptPointer.h"
#include "apps/simhost/AddinLibrary.h"
#include "apps/simhost/AddinRegistrationReader.h"
#include "apps/simhost/SimSession.h"
#include "base/text.h"
#include "platform/sim/SimMachine.h"
#include "platform/sim/canvas/PictureCodec.h"
#include "tests/support/TempFolder.h"

namespace tarnwick::testing {
namespace {

namespace sys = platform::sys;

// The path the simulated machine is given for the add-in; registration must write it back as the
// class's InprocServer32 default value.
constexpr char16_t kLibrary[] = u"C:\\Program Files\\Velmora\\Tarnwick.dll";
// Word's per-add-in key; FriendlyName, Description and LoadBehavior are read from here under the
// current user.
constexpr char16_t kAddinKey[] = u"Software\\Microsoft\\Office\\Word\\Addins\\Quillon.Connect";

TEST(AddinLibrary, RegistersAndUnregistersThroughItsEntryPoints) {
  TempFolder tmp;
  sim::AddinLibrary library(TARNWICK_ADDIN_LIBRARY);
  sim::SimMachine m(tmp.path(), kLibrary);
  auto& reg = m.sys.registry();
  const auto user = sys::RegistryRoot::kCurrentUser;
  // A zero return means success; with two arguments the class is written under the current user
  // only, as the check on the machine root below shows.
  ASSERT_EQ(library.RegisterServer(reg, kLibrary), 0);
  EXPECT_EQ(reg.GetValue(user, kAddinKey, u"FriendlyName"), sys::RegistryValue(std::u16string(u"Velmora")));
  EXPECT_EQ(reg.GetValue(user, kAddinKey, u"Description"),
            sys::RegistryValue(std::u16string(u"优秀的化学编排软件")));
  EXPECT_EQ(reg.GetValue(user, kAddinKey, u"LoadBehavior"), sys::RegistryValue(int32_t{3}));
  // The class id is read from the ProgID's CLSID default value rather than written into the test,
  // so the paths below follow whatever class the library registers.
  const auto clsid = reg.GetValue(user, u"Software\\Classes\\Quillon.Connect\\CLSID", u"");
  ASSERT_TRUE(clsid);
  const std::u16string server =
      u"Software\\Classes\\CLSID\\" + std::get<std::u16string>(*clsid) + u"\\InprocServer32";
  EXPECT_EQ(reg.GetValue(user, server, u""), sys::RegistryValue(std::u16string(kLibrary)));
  EXPECT_EQ(reg.GetValue(user, server, u"ThreadingModel"), sys::RegistryValue(std::u16string(u"Apartment")));
  // A limited token registers for the user alone.
  EXPECT_FALSE(reg.KeyExists(sys::RegistryRoot::kLocalMachine, u"Software\\Classes\\Quillon.Connect"));
  // Unregistering must remove all three keys: Word's add-in key, the ProgID and the class under
  // CLSID.
  ASSERT_EQ(library.UnregisterServer(reg), 0);
  EXPECT_FALSE(reg.KeyExists(user, kAddinKey));
  EXPECT_FALSE(reg.KeyExists(user, u"Software\\Classes\\Quillon.Connect"));
  EXPECT_FALSE(reg.KeyExists(user, u"Software\\Classes\\CLSID\\" + std::get<std::u16string>(*clsid)));
  EXPECT_EQ(library.UnregisterServer(reg), 0);  // nothing left to remove is no failure
}

// With a full administrator token COM reads only the machine's classes, so the class goes there
// too, each library in the view of its bitness; the ProgID and Word's key, which the views share,
// stay while the library of the other bitness is registered.
TEST(AddinLibrary, AFullAdministratorTokenRegistersPerMachineInEachView) {
  TempFolder tmp;
  sim::AddinLibrary library(TARNWICK_ADDIN_LIBRARY);
  sim::SimMachine m(tmp.path(), kLibrary);
  // With this flag set, the registration that passes true below writes the class under the
  // machine's classes as well as the user's.
  m.sys.processes().SetFullAdministratorToken(true);
  auto& reg32 = m.sys.registry();
  auto& reg64 = m.sys.registry64();
  const std::u16string library64 = u"C:\\Program Files\\Velmora\\Tarnwick64.dll";
  // Each bitness registers its own library into its own registry view, one path per view.
  ASSERT_EQ(library.RegisterServer(reg32, kLibrary, true), 0);
  ASSERT_EQ(library.RegisterServer(reg64, library64, true), 0);
  // Here the class id is spelled out, so a change to the library's class id shows up as a failure
  // in this test.
  const std::u16string server = u"CLSID\\{6A1F3C52-9D4B-4E7A-B1C8-3F2E5D7A9B10}\\InprocServer32";
  const auto machine = sys::RegistryRoot::kLocalMachine, user = sys::RegistryRoot::kCurrentUser;
  // Both roots in both views hold the library of that view's bitness.
  for (const auto root : {machine, user}) {
    EXPECT_EQ(reg32.GetValue(root, u"Software\\Classes\\" + server, u""),
              sys::RegistryValue(std::u16string(kLibrary)));
    EXPECT_EQ(reg64.GetValue(root, u"Software\\Classes\\" + server, u""), sys::RegistryValue(library64));
  }
  // Reads the registration as a Word of the given bitness would see it; the fields used here are
  // wordKey, classKey, unreadClassKey and loads.
  const auto seen = [&](int bits) { return sim::ReadAddinRegistration(m.sys, bits); };
  EXPECT_TRUE(seen(32).classKey && seen(32).loads && seen(64).classKey);

  // After the 32-bit library is removed, its class is gone from both roots of the 32-bit view. The
  // 64-bit view keeps its class, and Word's key still loads it.
  ASSERT_EQ(library.UnregisterServer(reg32), 0);  // by hand: regsvr32 /u Tarnwick.dll
  EXPECT_FALSE(reg32.KeyExists(machine, u"Software\\Classes\\" + server));
  EXPECT_FALSE(reg32.KeyExists(user, u"Software\\Classes\\" + server));
  EXPECT_FALSE(seen(32).classKey);
  EXPECT_TRUE(seen(64).classKey && seen(64).loads);

  // After the last library is removed, no Word key or class key is left in either view, and the
  // ProgID is gone from both roots.
  ASSERT_EQ(library.UnregisterServer(reg64), 0);
  for (const int bits : {32, 64}) {
    const auto r = seen(bits);
    EXPECT_FALSE(r.wordKey || r.classKey || r.unreadClassKey) << bits;
  }
  for (const auto root : {machine, user})
    EXPECT_FALSE(reg32.KeyExists(root, u"Software\\Classes\\Quillon.Connect"));
}

// The machine's classes need administrator rights: registered so by an administrator, they cannot
// be removed with a limited token, and the unregistration says it failed.
TEST(AddinLibrary, ALimitedTokenCannotRemoveTheMachinesClass) {
  TempFolder tmp;
  sim::AddinLibrary library(TARNWICK_ADDIN_LIBRARY);
  sim::SimMachine m(tmp.path(), kLibrary);
  m.sys.processes().SetFullAdministratorToken(true);
  ASSERT_EQ(library.RegisterServer(m.sys.registry(), kLibrary, true), 0);
  // The token is dropped after registering, so unregistration fails with a non-zero result and the
  // machine's ProgID stays.
  m.sys.processes().SetFullAdministratorToken(false);
  EXPECT_NE(library.UnregisterServer(m.sys.registry()), 0);
  EXPECT_TRUE(
      m.sys.registry().KeyExists(sys::RegistryRoot::kLocalMachine, u"Software\\Classes\\Quillon.Connect"));
  // With the token back, the same call succeeds. A reading with no bitness given then finds
  // nothing left.
  m.sys.processes().SetFullAdministratorToken(true);
  EXPECT_EQ(library.UnregisterServer(m.sys.registry()), 0);
  const auto r = sim::ReadAddinRegistration(m.sys, std::nullopt);
  EXPECT_FALSE(r.wordKey || r.classKey || r.unreadClassKey);
}

// Word with a full administrator token does not see a class registered for the user alone.
TEST(AddinLibrary, WordWithAFullAdministratorTokenReadsOnlyTheMachinesClasses) {
  TempFolder tmp;
  sim::AddinLibrary library(TARNWICK_ADDIN_LIBRARY);
  sim::SimMachine m(tmp.path(), kLibrary);
  // Passing false registers for the user alone, which a limited token can read.
  ASSERT_EQ(library.RegisterServer(m.sys.registry(), kLibrary, false), 0);
  EXPECT_TRUE(sim::ReadAddinRegistration(m.sys, std::nullopt).classKey);
  m.sys.processes().SetFullAdministratorToken(true);
  const auto r = sim::ReadAddinRegistration(m.sys, std::nullopt);
  // Word's key still says to load the add-in, but the class under the user is reported in
  // unreadClassKey, not classKey.
  EXPECT_TRUE(r.loads);
  EXPECT_FALSE(r.classKey);
  EXPECT_TRUE(r.unreadClassKey);
}

TEST(ScriptLines, TokensAndEscapes) {
  EXPECT_EQ(sim::TokenizeScriptLine("type \"a \\\"b\\\" \\\\ c\\n\"  # comment"),
            (std::vector<std::u16string>{u"type", u"a \"b\" \\ c\n"}));
  EXPECT_EQ(sim::TokenizeScriptLine("   # only a comment"), std::vector<std::u16string>{});
  // A # inside quotes is text, not a comment.
  EXPECT_EQ(sim::TokenizeScriptLine("select-text \"#1\" 2"),
            (std::vector<std::u16string>{u"select-text", u"#1", u"2"}));
  // An unclosed quote throws ScriptError, and so does \t, which is not one of the accepted
  // escapes.
  EXPECT_THROW(sim::TokenizeScriptLine("type \"open"), sim::ScriptError);
  EXPECT_THROW(sim::TokenizeScriptLine("type \"\\t\""), sim::ScriptError);
}

// Gives each Run a new simulated machine in the same temporary folder: C holds the copied
// resources and D receives saved files. out_ and err_ accumulate across runs unless a test clears
// them.
class SessionTest : public ::testing::Test {
 protected:
  // version sets the simulated Word's version string, and snapshotBoxes makes snapshots also write
  // a .boxes file.
  int Run(const std::string& script, std::u16string version = u"16.0", bool snapshotBoxes = false) {
    std::filesystem::create_directories(tmp_.path() / "C" / "Program Files");
    // The copy overwrites existing files, so a test can call Run several times on the same folder.
    std::filesystem::copy(
        std::filesystem::path(TARNWICK_SOURCE_DIR) / "resources",
        tmp_.path() / "C" / "Program Files" / "Velmora",
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    std::filesystem::create_directories(tmp_.path() / "D");
    // Teardown runs newest first: the session refers to the machine and the add-in object, and the
    // add-in object came from the library. Each is released before what it uses.
    session_.reset();
    addin_.reset();
    machine_.reset();
    library_ = std::make_unique<sim::AddinLibrary>(TARNWICK_ADDIN_LIBRARY);
    machine_ = std::make_unique<sim::SimMachine>(tmp_.path(), kLibrary, std::move(version));
    addin_ = std::make_unique<sim::AddinLibrary::ObjectPtr>(library_->CreateConnect(machine_->machine));
    session_ = std::make_unique<sim::SimSession>(*machine_, **addin_, out_, err_);
    // Must be set before Start, since the session begins running straight after.
    session_->SetSnapshotBoxes(snapshotBoxes);
    session_->Start();
    std::istringstream in(script);
    const int status = session_->Run(in);
    // Finish runs whatever the status, so a script that stopped early still ends its session.
    session_->Finish();
    return status;
  }

  TempFolder tmp_;
  std::ostringstream out_, err_;
  // The declaration order matches the creation order, so destruction also releases the session
  // first and the library last, with tmp_ outliving them all.
  std::unique_ptr<sim::AddinLibrary> library_;
  std::unique_ptr<sim::SimMachine> machine_;
  std::unique_ptr<sim::AddinLibrary::ObjectPtr> addin_;
  std::unique_ptr<sim::SimSession> session_;
};

TEST_F(SessionTest, TypesKeysDumpsAndSaves) {
  EXPECT_EQ(Run("new\ntype \"abc\"\nkey Left\nkey Alt+Right\nkey Backspace\nkey Left\ntype \"\\nx\"\ndump\n"
                "expect \"a\\nxbc\\n\"\nsave x.rtf\nsave x.html\nexpect \"wrong\"\ntype \"never\"\n"),
            1);
  // A failed expectation names its line, as a line that cannot run does.
  EXPECT_NE(err_.str().find("line 12: expected: wrong"), std::string::npos) << err_.str();
  // Only the dump writes to out_; expectation failures go to err_.
  EXPECT_EQ(out_.str(), "a\nxbc\n\n");
  EXPECT_TRUE(std::filesystem::exists(tmp_.path() / "D" / "x.html"));
}

TEST_F(SessionTest, ALineThatCannotRunStopsWithItsNumber) {
  EXPECT_EQ(Run("new\n\n# fine so far\nclick frmNowhere.cmdOK\ntype \"never\"\n"), 2);
  EXPECT_NE(err_.str().find("line 4: no open window frmNowhere"), std::string::npos);
  EXPECT_EQ(Run("frobnicate\n"), 2);
  // An unknown verb and a key chord ending in + are both lines that cannot run.
  EXPECT_EQ(Run("key Alt+Q+\n"), 2);
}

TEST_F(SessionTest, AVerbWithTheWrongArgumentsCannotRun) {
  const struct {
    const char* line;
    const char* said;
  } cases[] = {
      {"new extra", "new takes 0 argument(s)"},
      {"run", "run takes at least 1 argument(s)"},
      {"http", "http takes 1 to 2 argument(s)"},
      {"wait -5", "wait takes a count of milliseconds"},
      {"hold-clipboard maybe", "hold-clipboard takes on or off"},
      {"expect-registered 16", "expect-registered takes 32, 64 or nothing"},
  };
  // Each case gets its own session. err_ is emptied first so the search sees only this case's
  // message.
  for (const auto& c : cases) {
    err_.str("");
    EXPECT_EQ(Run(std::string(c.line) + "\n"), 2) << c.line;
    EXPECT_NE(err_.str().find(c.said), std::string::npos) << c.line << ": " << err_.str();
  }
}

// A step on what the user cannot see cannot run: a control hidden itself, one on a page of the
// tab strip that is not chosen or on a panel that is not shown, a window that is not shown.
TEST_F(SessionTest, AStepOnAHiddenControlCannotRunAndSaysWhatHidesIt) {
  const struct {
    const char* lines;
    const char* said;
  } cases[] = {
      {"ribbon setting\nclick frmSetting.btnSetting2",
       "frmSetting.btnSetting2 is hidden: its container ctDB is not shown"},
      {"ribbon setting\nfill frmSetting.txtDBFCS \"x\"",
       "frmSetting.txtDBFCS is hidden: its container ctDB is not shown"},
      {"ribbon setting\nclick frmSetting.tabSetting 300 15\nclick frmSetting.btnQuit",
       "frmSetting.btnQuit is hidden: its container ctChemInput is not shown"},
      {"ribbon setting\nclick frmSetting.tabSetting 300 15\npick frmSetting.lstRegu \"水的化学式\"",
       "frmSetting.lstRegu is hidden: its container ctChemInput is not shown"},
      {"ribbon setting\nclick frmSetting.tabSetting 300 15\nwheel frmSetting.lstRegu 60 60 -4",
       "frmSetting.lstRegu is hidden: its container ctChemInput is not shown"},
      {"ribbon hxSymbol\nclick frmSymbol.myBtn(0)", "frmSymbol.myBtn(0) is hidden"},
      {"ribbon ChemInputMode\nclick frmChemInput", "the window frmChemInput is not shown"},
  };
  for (const auto& c : cases) {
    err_.str("");
    // Each script ends with a typing step, and the message is matched between ": " and the line
    // end, so it must be the whole reason given.
    EXPECT_EQ(Run(std::string("new\n") + c.lines + "\ntype \"never\"\n"), 2) << c.lines;
    EXPECT_NE(err_.str().find(std::string(": ") + c.said + "\n"), std::string::npos)
        << c.lines << ": " << err_.str();
  }
  // Each shown on its page, as the user chooses the page first.
  err_.str("");
  // Clicking a point on the tab strip chooses that strip's page. After that the controls on the
  // page can be filled, picked and clicked, and btnQuit closes the window.
  EXPECT_EQ(Run("new\nribbon setting\nclick frmSetting.tabSetting 300 15\nfill frmSetting.txtDBFCS \"x\"\n"
                "click frmSetting.tabSetting 100 15\npick frmSetting.lstRegu \"单位的负一次方\"\n"
                "expect-text frmSetting.txtName \"单位的负一次方\"\nclick frmSetting.btnQuit\nexpect-closed "
                "frmSetting\n"),
            0)
      << err_.str();
  // A check that a control is hidden fails on one the user sees, and on the wrong reason.
  EXPECT_EQ(Run("new\nribbon setting\nexpect-hidden frmSetting.btnQuit\n"), 1);
  // The reason given is only the start of the real one, which adds its container, so the check
  // fails.
  EXPECT_EQ(
      Run("new\nribbon setting\nexpect-hidden frmSetting.btnSetting2 \"frmSetting.btnSetting2 is hidden\"\n"),
      1);
}

TEST_F(SessionTest, MessageBoxesArePrintedWithTheirTitle) {
  // The answer is queued before F6 so that the message box F6 raises can take it. The box is
  // printed to err_ with its title in brackets.
  EXPECT_EQ(Run("new\nanswer \"OK\"\nkey F6\n"), 0);
  EXPECT_NE(err_.str().find("[温馨提示] 请先选择文字内容，然后再按下F6键\n"), std::string::npos);
}

TEST_F(SessionTest, TheRibbonAndTheBarReachTheAddin) {
  EXPECT_EQ(Run("new\nribbon clearFormat\nribbon ChemInputMode\n"), 0);
  // The same ribbon command also reaches the add-in with the machine set to version 11.0.
  EXPECT_EQ(Run("new\nribbon clearFormat\n", u"11.0"), 0);
  // Without new, and with a control name the ribbon does not have, the line cannot run.
  EXPECT_EQ(Run("ribbon noSuchControl\n"), 2);
}

TEST_F(SessionTest, SavedFilesLandInTheOutputFolder) {
  EXPECT_EQ(Run("new\ntype \"H2O\"\nsave w.rtf\nsave w.txt\n"), 0);
  EXPECT_TRUE(std::filesystem::exists(tmp_.path() / "D" / "w.rtf"));
  EXPECT_TRUE(std::filesystem::exists(tmp_.path() / "D" / "w.txt"));
}

TEST_F(SessionTest, ASnapshotOfWordDrawsThePagesTextAndLeavesWordTheKeyboard) {
  // The typing after the snapshot must still land in the document, or the final expect fails.
  EXPECT_EQ(Run("new\ntype \"H2O\"\nsnapshot Word p.png\ntype \"x\"\nexpect \"H2Ox\\n\"\n"), 0) << err_.str();
  std::ifstream in(tmp_.path() / "D" / "p.png", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const platform::Image page = sim::PictureCodec::DecodePng(bytes);
  // The text column and a white edge around it, cut below the one line of text.
  EXPECT_GT(page.width, 550);
  EXPECT_LT(page.height, 100);
  // A pixel counts as dark when each of its three low bytes is below 0x60.
  const auto dark = [](uint32_t p) {
    return (p & 0xFF) < 0x60 && (p >> 8 & 0xFF) < 0x60 && (p >> 16 & 0xFF) < 0x60;
  };
  EXPECT_TRUE(std::any_of(page.pixels.begin(), page.pixels.end(), dark));
  // A fresh session with no document cannot snapshot Word.
  EXPECT_EQ(Run("snapshot Word p.png\n"), 2);  // no document
}

// Beside a window's picture, its rich-text boxes' places and texts, for a host whose system
// control draws the boxes' text itself to be compared as text.
TEST_F(SessionTest, ASnapshotDescribesItsRichTextBoxesWhenAsked) {
  const std::filesystem::path folder = tmp_.path() / "C" / "Program Files" / "Velmora";
  std::filesystem::create_directories(folder);
  // The script's search needs the equation database in the add-in folder; the script relies on F3
  // showing frmSearch.
  std::filesystem::copy_file(TARNWICK_EQUATION_DB, folder / "vleq.db");
  const std::string script = "new\nkey F3\ntype \"Fe CuSO4\"\nsnapshot frmSearch s.png\n";
  EXPECT_EQ(Run(script), 0) << err_.str();
  // Without SetSnapshotBoxes no .boxes file is written beside the picture.
  EXPECT_FALSE(std::filesystem::exists(tmp_.path() / "D" / "s.png.boxes"));
  EXPECT_EQ(Run(script, u"16.0", true), 0) << err_.str();
  std::ifstream in(tmp_.path() / "D" / "s.png.boxes", std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 10u);  // the ten result boxes, top to bottom
  EXPECT_NE(lines[0].find(" Fe + CuSO4 ══ FeSO4 + Cu"), std::string::npos) << lines[0];
  // The number after the first space is a box's top, so the first line's box lies above the
  // second's.
  EXPECT_LT(std::stoi(lines[0].substr(lines[0].find(' ') + 1)),
            std::stoi(lines[1].substr(lines[1].find(' ') + 1)));
}

TEST(SnapshotBoxes, TextsAreOneLineEachInReadingOrder) {
  // The boxes are given out of order and come back sorted by top: 5, 40, 70. "a\\b\rc" becomes
  // a\\\\b\\nc, "CO2\r\nH2O\r" loses its final \r, and the empty text leaves a line ending in a
  // space.
  const std::string described = sim::DescribeSnapshotBoxes({
      {{10, 40, 90, 60}, u"CO2\r\nH2O\r"},
      {{10, 5, 90, 30}, u"a\\b\rc"},
      {{0, 70, 5, 75}, u""},
  });
  EXPECT_EQ(described, "10 5 90 30 a\\\\b\\nc\n10 40 90 60 CO2\\nH2O\n0 70 5 75 \n");
}

}  // namespace
}  // namespace tarnwick::testing
