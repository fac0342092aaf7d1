#include "commands/frmSetting.h"

#include <gtest/gtest.h>

#include "services/EquationStore.h"
#include "tests/commands/CommandFixture.h"
#include "tests/support/ClickControl.h"

namespace tarnwick::testing {
namespace {

// Three rules, the question database's path and an empty equation path.
const char kConfig[] = R"(<?xml version="1.0" encoding="gb2312"?>
<Root ID="1"><Rules ID="101">
<Item ID="11" Name="a" IgnoreCase="0" srcStr="a1$" resStr="A" Desc="da"/>
<Item ID="12" Name="b" IgnoreCase="1" srcStr="b1$" resStr="B" Desc="db"/>
<Item ID="13" Name="c" IgnoreCase="2" srcStr="c1$" resStr="C" Desc="dc"/>
</Rules><QuestionDB ID="1005" Address="C:\q.mdb"/><EquationDB ID="1006" Address=""/></Root>
)";

class SettingTest : public ::testing::Test {
 protected:
  explicit SettingTest(const std::string& config = kConfig) : m(config) {
    m.files.WriteBytes(u"C:\\q.mdb", "x");
    EXPECT_TRUE(m.Run(u"setting"));
    w = frmSetting::Current(m.ctx);
  }
  // The window closed with 退出 and opened again from the ribbon, as it reads the file anew.
  bool Reopen() {
    Click(u"btnQuit");
    m.ui.DoEvents();
    if (!m.Run(u"setting")) return false;
    w = frmSetting::Current(m.ctx);
    return true;
  }
  // Config.XML as a fresh store reads it from the file.
  std::unique_ptr<clsXML> Saved() {
    auto store = std::make_unique<clsXML>(m.files, m.xml);
    store->xmlFilePath(u"C:\\Tarnwick\\Config.XML");
    return store;
  }
  std::vector<std::u16string> SavedNames() {
    std::vector<std::u16string> names;
    for (const auto& r : Saved()->GetItems2Arr(u"101")) names.push_back(r.Name());
    return names;
  }
  std::vector<std::u16string> ListLines() {
    std::vector<std::u16string> lines;
    for (int32_t i = 0; i < w->lstRegu().ListCount(); ++i) lines.push_back(w->lstRegu().List(i));
    return lines;
  }
  void Fill(std::u16string_view name, std::u16string_view src, std::u16string_view res,
            std::u16string_view desc, int32_t igCase) {
    w->txtName().SetText(name);
    w->txtSrc().SetText(src);
    w->txtRes().SetText(res);
    w->txtDes().SetText(desc);
    w->chkIgCase().SetValue(igCase);
  }
  size_t Boxes() const { return m.ui.MsgBoxes().size(); }
  void Click(std::u16string_view control) {
    ClickControl(m.ui, *m.ui.FindForm(frmSetting::kFormName), control);
  }

  Machine m;
  std::shared_ptr<frmSetting> w;
};

// The window shows an address when it names a file as the search finds it: a root-relative one
// on the add-in folder's drive.
class RootRelativePath : public SettingTest {
 protected:
  RootRelativePath() : SettingTest(WithEquationAddress(R"(\data\vleq.db)")) {}
  static std::string WithEquationAddress(const std::string& address) {
    std::string config = kConfig;
    const std::string empty = R"(ID="1006" Address="")";
    config.replace(config.find(empty), empty.size(), R"(ID="1006" Address=")" + address + "\"");
    return config;
  }
};

TEST_F(RootRelativePath, ShownWhenTheSearchWouldOpenIt) {
  EXPECT_EQ(w->txtDBFCS().Text(), u"默认");  // no such file yet
  m.files.CreateFolder(u"C:\\data");
  m.files.WriteBytes(u"C:\\data\\vleq.db", "x");
  ASSERT_TRUE(Reopen());
  EXPECT_EQ(w->txtDBFCS().Text(), u"\\data\\vleq.db");
  EXPECT_EQ(EquationStore::EquationDbPath(m.files, m.ctx.xmlConfig.get(), m.ctx.sAppPath),
            u"C:\\data\\vleq.db");
}

// Addresses pasted with white space around them show without it, as the search and 添加 take
// them; the file keeps them as they stand until 设置 saves the box.
class PastedPaths : public SettingTest {
 protected:
  PastedPaths() : SettingTest(WithAddresses("&#160;C:\\q.mdb&#9;", "C:\\Her\\eq.db&#13;&#10;")) {}
  // kConfig with these addresses (as the file writes them) in elements 1005 and 1006.
  static std::string WithAddresses(const std::string& question, const std::string& equation) {
    std::string config = kConfig;
    const auto put = [&](const std::string& id, const std::string& was, const std::string& address) {
      const std::string from = "ID=\"" + id + "\" Address=\"" + was + "\"";
      config.replace(config.find(from), from.size(), "ID=\"" + id + "\" Address=\"" + address + "\"");
    };
    put("1005", "C:\\q.mdb", question);
    put("1006", "", equation);
    return config;
  }
};

TEST_F(PastedPaths, ShownWithoutTheWhiteSpaceAndStoredSoBySetting) {
  m.files.CreateFolder(u"C:\\Her");
  m.files.WriteBytes(u"C:\\Her\\eq.db", "x");
  ASSERT_TRUE(Reopen());
  EXPECT_EQ(w->txtDBQues().Text(), u"C:\\q.mdb");
  EXPECT_EQ(w->txtDBFCS().Text(), u"C:\\Her\\eq.db");
  EXPECT_EQ(Saved()->GetNodeAttr(u"1006", u"Address"), u"C:\\Her\\eq.db\r\n");
  w->tabSetting().SetActiveTabIndex(2);
  Click(u"btnSetting2");
  EXPECT_EQ(Saved()->GetNodeAttr(u"1006", u"Address"), u"C:\\Her\\eq.db");
  EXPECT_EQ(Saved()->GetNodeAttr(u"1005", u"Address"), u"\u00A0C:\\q.mdb\t");
}

TEST_F(SettingTest, OpensOnTheRulesWithTheFirstSelected) {
  ASSERT_TRUE(w);
  const auto& form = *m.ui.FindForm(u"frmSetting");
  EXPECT_TRUE(form.Visible());
  EXPECT_EQ(form.Caption(), u"设置窗口");
  EXPECT_TRUE(m.ui.windows().IsTopMost(form.hWnd()));
  EXPECT_EQ(ListLines(), (std::vector<std::u16string>{u"a", u"b", u"c"}));
  EXPECT_EQ(w->lstRegu().ListIndex(), 0);
  EXPECT_EQ(w->txtSrc().Text(), u"a1$");
  EXPECT_EQ(w->txtDes().Text(), u"da");
  EXPECT_TRUE(w->ctChemInput().Visible());
  EXPECT_FALSE(w->ctDB().Visible());
  EXPECT_EQ(w->txtDBQues().Text(), u"C:\\q.mdb");
  EXPECT_EQ(w->txtDBFCS().Text(), u"默认");  // empty address

  // A click on a line fills the fields; IgnoreCase 2 shows the box grayed.
  w->lstRegu().SetListIndex(2);
  EXPECT_EQ(w->txtName().Text(), u"c");
  EXPECT_EQ(w->chkIgCase().Value(), 2);

  // The second page takes the first one's place.
  w->tabSetting().SetActiveTabIndex(2);
  EXPECT_FALSE(w->ctChemInput().Visible());
  EXPECT_TRUE(w->ctDB().Visible());
  EXPECT_EQ(w->ctDB().Left(), w->ctChemInput().Left());
  EXPECT_EQ(w->ctDB().Top(), w->ctChemInput().Top());
  // `setting` again shows the rules.
  EXPECT_TRUE(m.Run(u"setting"));
  EXPECT_TRUE(w->ctChemInput().Visible());
  EXPECT_EQ(frmSetting::Current(m.ctx), w);
}

TEST_F(SettingTest, AddedRuleIsSavedInTheFileOrderAndTakenByTheNextInputMode) {
  Fill(u"水", u"h2o$", u"H<B>2</B>O", u"说明", 1);
  Click(u"btnAdd");
  EXPECT_EQ(ListLines(), (std::vector<std::u16string>{u"a", u"b", u"c", u"水"}));
  EXPECT_EQ(w->lstRegu().ListIndex(), 3);
  const auto rules = Saved()->GetItems2Arr(u"101");
  ASSERT_EQ(rules.size(), 4u);
  // Read by position: the attributes stand in the order of the format.
  EXPECT_EQ(rules[3].fields,
            (std::array<std::u16string, 6>{rules[3].ID(), u"水", u"1", u"h2o$", u"H<B>2</B>O", u"说明"}));
  EXPECT_GE(rules[3].ID().size(), 3u);

  ASSERT_TRUE(m.Run(u"ChemInputMode"));
  m.Type(u"h2o");
  EXPECT_EQ(m.Dump(), "H<sub>2</sub>O");

  // All fields empty: a rule with empty attributes and an empty line.
  Fill(u"", u"", u"", u"", 0);
  Click(u"btnAdd");
  EXPECT_EQ(w->lstRegu().List(4), u"");
  EXPECT_EQ(Saved()->GetItems2Arr(u"101").at(4).srcStr(), u"");
}

TEST(NewRuleIDTest, DrawsAgainUntilTheIDIsUnused) {
  Machine m(kConfig);
  m.ctx.xmlConfig->AddElem(u"101", u"Item", u"123", u"", 4);
  // The first three draws give 1, 2 and 3: "123", which exists; the next give "456".
  const double draws[] = {0.00015, 0.00025, 0.00035, 0.00045, 0.00055, 0.00065};
  size_t next = 0;
  EXPECT_EQ(NewRuleID(*m.ctx.xmlConfig, [&] { return draws[next++]; }), u"456");
  EXPECT_EQ(next, 6u);
  next = 0;
  EXPECT_EQ(NewRuleID(*m.ctx.xmlConfig, [&] { return 0.99999; }), u"999999999999");
}

TEST_F(SettingTest, AddingNeverOverwritesAnotherRuleWhoseIdWasDrawn) {
  // The first draws give "0011", which addresses rule 11 (IDs compare as numbers); then "555".
  const double draws[] = {0, 0, 0.0011, 0.0005, 0.0005, 0.0005};
  size_t next = 0;
  w->SetRandomSource([&] { return draws[next++ % 6]; });
  Fill(u"new", u"n1$", u"N", u"", 0);
  Click(u"btnAdd");
  const auto saved = Saved();
  EXPECT_EQ(saved->GetNodeAttr(u"11", u"Name"), u"a");  // untouched
  EXPECT_EQ(saved->GetNodeAttr(u"555", u"Name"), u"new");
}

TEST_F(SettingTest, EditWritesByNameAndKeepsTextsLikeNom) {
  w->lstRegu().SetListIndex(1);
  Fill(u"NOM", u"nom", u"B2", u"", 1);
  Click(u"btnEdit");
  const auto rule = Saved()->GetItems2Arr(u"101").at(1);
  EXPECT_EQ(rule.Name(), u"NOM");
  EXPECT_EQ(rule.srcStr(), u"nom");
  EXPECT_EQ(rule.resStr(), u"B2");
  EXPECT_EQ(rule.Desc(), u"");
  EXPECT_EQ(w->lstRegu().ListIndex(), 1);
  EXPECT_EQ(w->lstRegu().List(1), u"NOM");
}

// A rule whose attributes were reordered by hand shows its own values and gets them back.
TEST(SettingReorderedTest, HandEditedAttributeOrderIsKept) {
  Machine m(R"(<?xml version="1.0" encoding="gb2312"?>
<Root ID="1"><Rules ID="101"><Item srcStr="x1$" ID="21" Desc="d" Name="x" resStr="X" IgnoreCase="0"/></Rules></Root>
)");
  ASSERT_TRUE(m.Run(u"setting"));
  auto w = frmSetting::Current(m.ctx);
  EXPECT_EQ(w->txtName().Text(), u"x");
  EXPECT_EQ(w->txtSrc().Text(), u"x1$");
  w->txtRes().SetText(u"Y");
  ClickControl(m.ui, *m.ui.FindForm(frmSetting::kFormName), u"btnEdit");
  EXPECT_EQ(m.ctx.xmlConfig->GetNodeAttr2Arr(u"21"),
            (std::vector<std::u16string>{u"x1$", u"21", u"d", u"x", u"Y", u"0"}));
}

TEST_F(SettingTest, APatternTheEngineRejectsIsRefusedWithItsMessage) {
  const auto before = SavedNames();
  Fill(u"bad", u"(H2", u"H", u"", 0);
  Click(u"btnAdd");
  ASSERT_EQ(Boxes(), 1u);
  const auto& box = m.ui.MsgBoxes().back();
  EXPECT_EQ(box.title, u"温馨提示");
  EXPECT_EQ(box.prompt.rfind(frmSetting::kMsgBadPattern, 0), 0u);
  EXPECT_NE(box.prompt.find(u"missing closing parenthesis"), std::u16string::npos);
  EXPECT_EQ(SavedNames(), before);

  w->lstRegu().SetListIndex(0);
  w->txtSrc().SetText(u"[a-");
  Click(u"btnEdit");
  EXPECT_EQ(Boxes(), 2u);
  EXPECT_EQ(Saved()->GetItems2Arr(u"101").at(0).srcStr(), u"a1$");
}

TEST_F(SettingTest, DeleteAndMoves) {
  struct Step {
    const char* what;
    int32_t select;  // -1: nothing selected
    void (frmSetting::*action)();
    std::vector<std::u16string> names;
    int32_t selectedAfter;
  };
  const Step steps[] = {
      {"up on the first", 0, &frmSetting::btnUp_Click, {u"a", u"b", u"c"}, 0},
      {"down on the last", 2, &frmSetting::btnDown_Click, {u"a", u"b", u"c"}, 2},
      {"up with nothing selected", -1, &frmSetting::btnUp_Click, {u"a", u"b", u"c"}, -1},
      {"down with nothing selected", -1, &frmSetting::btnDown_Click, {u"a", u"b", u"c"}, -1},
      {"down on the first", 0, &frmSetting::btnDown_Click, {u"b", u"a", u"c"}, 1},
      {"up on the last", 2, &frmSetting::btnUp_Click, {u"b", u"c", u"a"}, 1},
      {"delete the second", 1, &frmSetting::btnDel_Click, {u"b", u"a"}, 0},
      {"delete with nothing selected", -1, &frmSetting::btnDel_Click, {u"b", u"a"}, -1},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    w->lstRegu().SetListIndex(s.select);
    (w.get()->*s.action)();
    EXPECT_EQ(SavedNames(), s.names);
    EXPECT_EQ(ListLines(), s.names);
    EXPECT_EQ(w->lstRegu().ListIndex(), s.selectedAfter);
    if (s.selectedAfter >= 0) {
      EXPECT_EQ(w->txtName().Text(), s.names[s.selectedAfter]);
    }
  }
  // Deleting the last rules leaves the list empty and the fields as they were.
  w->lstRegu().SetListIndex(0);
  Click(u"btnDel");
  w->lstRegu().SetListIndex(0);
  Click(u"btnDel");
  EXPECT_EQ(w->lstRegu().ListCount(), 0);
  EXPECT_EQ(w->txtName().Text(), u"a");
  EXPECT_TRUE(SavedNames().empty());
}

TEST_F(SettingTest, PathsAreBrowsedThenSavedOnlyBySetting) {
  // Browsing the equation library asks for its own file type.
  m.files.WriteBytes(u"C:\\Tarnwick\\vleq.db", "x");
  m.sys.fileDialogs().QueueAnswer(u"C:\\Tarnwick\\vleq.db");
  w->tabSetting().SetActiveTabIndex(2);
  Click(u"ucXPBtn1");
  const auto& request = m.sys.fileDialogs().Shown().back();
  EXPECT_FALSE(request.save);
  EXPECT_EQ(request.title, u"选择打开文件");
  ASSERT_FALSE(request.filters.empty());
  EXPECT_EQ(request.filters[0].pattern, u"*.db");
  EXPECT_EQ(w->txtDBFCS().Text(), u"C:\\Tarnwick\\vleq.db");
  EXPECT_EQ(Saved()->GetNodeAttr(u"1006", u"Address"), u"");  // not yet saved

  m.sys.fileDialogs().QueueAnswer(std::nullopt);  // cancelled: nothing changes
  Click(u"btnView");
  EXPECT_EQ(m.sys.fileDialogs().Shown().back().filters[0].pattern, u"*.mdb");
  EXPECT_EQ(w->txtDBQues().Text(), u"C:\\q.mdb");

  Click(u"btnSetting2");
  EXPECT_EQ(Saved()->GetNodeAttr(u"1006", u"Address"), u"C:\\Tarnwick\\vleq.db");
  ASSERT_EQ(Boxes(), 1u);
  EXPECT_EQ(m.ui.MsgBoxes().back().prompt, u"保存成功！");

  // "默认" is stored as it stands, and shows as 默认 again at the next opening.
  w->txtDBQues().SetText(u"默认");
  Click(u"btnSetting1");
  EXPECT_EQ(Saved()->GetNodeAttr(u"1005", u"Address"), u"默认");
  w->tabSetting().SetActiveTabIndex(1);
  Click(u"btnQuit");
  m.ui.DoEvents();
  EXPECT_FALSE(m.ui.FindForm(u"frmSetting")->IsLoaded());
  EXPECT_EQ(frmSetting::Current(m.ctx), nullptr);
  ASSERT_TRUE(m.Run(u"setting"));
  EXPECT_EQ(frmSetting::Current(m.ctx)->txtDBQues().Text(), u"默认");
}

// A Config.XML merged by hand: two rules share the shipped rule's ID and one ID is no number.
// Each change reaches exactly the rule chosen in the list.
TEST(SettingHandMergedTest, ChangesReachTheChosenRuleWhateverItsId) {
  const char config[] = R"(<?xml version="1.0" encoding="gb2312"?>
<Root ID="1"><Rules ID="101">
<Item ID="101001" Name="shipped" IgnoreCase="0" srcStr="s1$" resStr="S" Desc=""/>
<Item ID="101001" Name="merged" IgnoreCase="0" srcStr="m1$" resStr="M" Desc=""/>
<Item ID="x7" Name="lettered" IgnoreCase="0" srcStr="l1$" resStr="L" Desc=""/>
</Rules></Root>
)";
  struct Case {
    const char* what;
    int32_t select;
    const char16_t* button;
    std::vector<std::u16string> names;  // in the file afterwards
  } cases[] = {
      {"edit the second", 1, u"btnEdit", {u"shipped", u"edited", u"lettered"}},
      {"edit the lettered", 2, u"btnEdit", {u"shipped", u"merged", u"edited"}},
      {"delete the second", 1, u"btnDel", {u"shipped", u"lettered"}},
      {"up the second", 1, u"btnUp", {u"merged", u"shipped", u"lettered"}},
      {"down the second", 1, u"btnDown", {u"shipped", u"lettered", u"merged"}},
      {"up the lettered", 2, u"btnUp", {u"shipped", u"lettered", u"merged"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Machine m(config);
    ASSERT_TRUE(m.Run(u"setting"));
    auto w = frmSetting::Current(m.ctx);
    w->lstRegu().SetListIndex(c.select);
    w->txtName().SetText(u"edited");
    ClickControl(m.ui, *m.ui.FindForm(frmSetting::kFormName), c.button);
    clsXML saved(m.files, m.xml);
    saved.xmlFilePath(u"C:\\Tarnwick\\Config.XML");
    std::vector<std::u16string> names;
    for (const auto& r : saved.GetItems2Arr(u"101")) names.push_back(r.Name());
    EXPECT_EQ(names, c.names);
    EXPECT_TRUE(m.ui.MsgBoxes().empty());
  }
}

// The list no longer matching the file (changed behind the window's back) changes nothing and
// says so.
TEST_F(SettingTest, ARuleNoLongerWhereTheListShowsItIsNotChangedAndThatIsSaid) {
  m.ctx.xmlConfig->SetAttr(u"12", u"Name", u"b2");
  w->lstRegu().SetListIndex(1);
  w->txtName().SetText(u"edited");
  Click(u"btnEdit");
  EXPECT_EQ(SavedNames(), (std::vector<std::u16string>{u"a", u"b2", u"c"}));
  ASSERT_EQ(Boxes(), 1u);
  EXPECT_EQ(m.ui.MsgBoxes().back().prompt, std::u16string(frmSetting::kMsgRuleNotFound) + u"b");
  // The list shows what the file holds; what was typed stays for another try.
  EXPECT_EQ(ListLines(), (std::vector<std::u16string>{u"a", u"b2", u"c"}));
  EXPECT_EQ(w->txtName().Text(), u"edited");
}

// Config.XML changed with Notepad while the window is open (a rule pasted before "b"): each
// change first shows the list as the file now holds it, reaches the chosen rule where it now
// stands, and keeps what was pasted.
TEST(SettingChangedOnDiskTest, AChangeKeepsWhatWasPastedAndReachesTheChosenRule) {
  std::string pasted = kConfig;
  pasted.insert(pasted.find(R"(<Item ID="12")"),
                R"(<Item ID="14" Name="p" IgnoreCase="0" srcStr="p1$" resStr="P" Desc=""/>)");
  struct Case {
    const char* what;
    const char16_t* button;
    std::vector<std::u16string> names;  // in the file and the list afterwards
    int32_t selected;
  } cases[] = {
      {"edit", u"btnEdit", {u"a", u"p", u"edited", u"c"}, 2},
      {"delete", u"btnDel", {u"a", u"p", u"c"}, 0},
      {"up", u"btnUp", {u"a", u"b", u"p", u"c"}, 1},
      {"down", u"btnDown", {u"a", u"p", u"c", u"b"}, 3},
      {"add", u"btnAdd", {u"a", u"p", u"b", u"c", u"edited"}, 4},
      {"equation library path", u"btnSetting2", {u"a", u"p", u"b", u"c"}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Machine m(kConfig);
    ASSERT_TRUE(m.Run(u"setting"));
    auto w = frmSetting::Current(m.ctx);
    w->lstRegu().SetListIndex(1);
    w->txtName().SetText(u"edited");
    w->txtDBFCS().SetText(u"D:\\eq.db");
    m.files.WriteBytes(u"C:\\Tarnwick\\Config.XML", pasted);
    if (std::u16string_view(c.button) == u"btnSetting2") w->tabSetting().SetActiveTabIndex(2);
    ClickControl(m.ui, *m.ui.FindForm(frmSetting::kFormName), c.button);
    clsXML saved(m.files, m.xml);
    saved.xmlFilePath(u"C:\\Tarnwick\\Config.XML");
    std::vector<std::u16string> names, lines;
    for (const auto& r : saved.GetItems2Arr(u"101")) names.push_back(r.Name());
    for (int32_t i = 0; i < w->lstRegu().ListCount(); ++i) lines.push_back(w->lstRegu().List(i));
    EXPECT_EQ(names, c.names);
    EXPECT_EQ(lines, c.names);
    EXPECT_EQ(w->lstRegu().ListIndex(), c.selected);
    // The path typed before is what 设置 stores, and what the other buttons leave in the box.
    EXPECT_EQ(w->txtDBFCS().Text(), u"D:\\eq.db");
    if (std::u16string_view(c.button) == u"btnSetting2") {
      EXPECT_EQ(saved.GetNodeAttr(u"1006", u"Address"), u"D:\\eq.db");
      ASSERT_EQ(m.ui.MsgBoxes().size(), 1u);
      EXPECT_EQ(m.ui.MsgBoxes().back().prompt, frmSetting::kMsgSaved);
    } else {
      EXPECT_EQ(saved.GetNodeAttr(u"1006", u"Address"), u"");
      EXPECT_TRUE(m.ui.MsgBoxes().empty());
    }
  }
}

// The chosen rule was taken out with Notepad: the change is refused by its name, the file stays
// as the teacher left it, and the list shows it.
TEST_F(SettingTest, ARuleRemovedFromTheFileMeanwhileIsNotChanged) {
  std::string without = kConfig;
  const size_t b = without.find(R"(<Item ID="12")");
  without.erase(b, without.find('\n', b) + 1 - b);
  for (const char16_t* button : {u"btnEdit", u"btnDel", u"btnUp", u"btnDown"}) {
    SCOPED_TRACE(ToUtf8(button));
    m.files.WriteBytes(u"C:\\Tarnwick\\Config.XML", kConfig);
    ASSERT_TRUE(Reopen());
    w->lstRegu().SetListIndex(1);
    w->txtName().SetText(u"edited");
    m.files.WriteBytes(u"C:\\Tarnwick\\Config.XML", without);
    const size_t boxes = Boxes();
    Click(button);
    EXPECT_EQ(m.files.ReadBytes(u"C:\\Tarnwick\\Config.XML"), without);
    EXPECT_EQ(ListLines(), (std::vector<std::u16string>{u"a", u"c"}));
    ASSERT_EQ(Boxes(), boxes + 1);
    EXPECT_EQ(m.ui.MsgBoxes().back().prompt, std::u16string(frmSetting::kMsgRuleNotFound) + u"b");
    EXPECT_EQ(w->txtName().Text(), u"edited");
  }
}

// Left broken in the editor: a change says so and writes nothing over it; mended, it goes through.
TEST_F(SettingTest, AFileBrokenMeanwhileIsSaidAndNotWrittenOver) {
  const std::string broken = R"(<Root ID="1"><Rules ID="101">)";
  m.files.WriteBytes(u"C:\\Tarnwick\\Config.XML", broken);
  Fill(u"x", u"x1$", u"X", u"", 0);
  Click(u"btnAdd");
  EXPECT_EQ(m.files.ReadBytes(u"C:\\Tarnwick\\Config.XML"), broken);
  ASSERT_EQ(Boxes(), 1u);
  EXPECT_TRUE(m.ui.MsgBoxes().back().prompt.starts_with(u"配置文件已损坏或无法读取："));
  EXPECT_EQ(w->txtName().Text(), u"x");
  m.files.WriteBytes(u"C:\\Tarnwick\\Config.XML", kConfig);
  Click(u"btnAdd");
  EXPECT_EQ(SavedNames(), (std::vector<std::u16string>{u"a", u"b", u"c", u"x"}));
  EXPECT_EQ(ListLines(), SavedNames());
}

TEST(SettingWithoutElementsTest, MissingListsStoreNothingAndSayNothing) {
  Machine m(R"(<?xml version="1.0" encoding="gb2312"?>
<Root ID="1"/>
)");
  ASSERT_TRUE(m.Run(u"setting"));
  auto w = frmSetting::Current(m.ctx);
  EXPECT_EQ(w->txtDBQues().Text(), u"默认");
  w->txtName().SetText(u"x");
  ClickControl(m.ui, *m.ui.FindForm(frmSetting::kFormName), u"btnAdd");
  EXPECT_EQ(w->lstRegu().ListCount(), 0);
  w->tabSetting().SetActiveTabIndex(2);
  ClickControl(m.ui, *m.ui.FindForm(frmSetting::kFormName), u"btnSetting1");
  EXPECT_TRUE(m.ui.MsgBoxes().empty());
}

}  // namespace
}  // namespace tarnwick::testing
