#include "services/clsXML.h"

#include <gtest/gtest.h>

#include <functional>

#include "base/error.h"
#include "base/text.h"
#include "platform/pugixml/PugiXml.h"
#include "platform/sim/SimCodePage.h"
#include "platform/sim/SimFileSystem.h"
#include "tests/support/TempFolder.h"

namespace tarnwick {
namespace {

constexpr char16_t kPath[] = u"C:\\Velmora\\Config.XML";

class XmlStoreTest : public ::testing::Test {
 protected:
  XmlStoreTest() { fs.CreateFolder(u"C:\\Velmora"); }

  // A store bound to a file that holds `content`.
  std::unique_ptr<clsXML> Bound(const std::string& content) {
    fs.WriteBytes(kPath, content);
    return Open();
  }
  std::unique_ptr<clsXML> Open() {
    auto store = std::make_unique<clsXML>(fs, xml);
    store->xmlFilePath(kPath);
    return store;
  }
  std::string File() { return fs.ReadBytes(kPath); }

  testing::TempFolder temp;
  sim::SimFileSystem fs{temp.path()};
  sim::SimCodePage cp;
  platform::PugiXmlFactory xml{cp};
};

const char kConfig[] = R"(<?xml version="1.0" encoding="gb2312"?>
<Root ID="1"><List ID="101"><Item ID="11" Name="a"/><Item ID="12" Name="b"/><Item ID="13" Name="c"/></List>
<Path ID="1005" Address="q.mdb"/><Path ID="1006" Address="VLEQ.mdb"/></Root>)";

TEST_F(XmlStoreTest, BindingToAMissingFileCreatesIt) {
  auto store = Open();
  EXPECT_EQ(store->xmlFilePath(), kPath);
  const std::string created = File();
  EXPECT_EQ(created.rfind("<?xml version=\"1.0\" encoding=\"gb2312\"?>", 0), 0u);
  EXPECT_NE(created.find("<Root xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" ID=\"1\""), std::string::npos);
  EXPECT_EQ(store->GetNodeAttr2Arr(u"1").size(), 2u);
  EXPECT_FALSE(fs.FileExists(std::u16string(kPath) + u".tmp"));
  // Bound again and saved without changes, the file stays byte for byte the same.
  auto again = Open();
  again->xmlSave();
  EXPECT_EQ(File(), created);
}

TEST_F(XmlStoreTest, AMissingFileIsWrittenWithTheContentGivenForIt) {
  auto store = std::make_unique<clsXML>(fs, xml);
  store->xmlFilePath(kPath, kConfig);
  EXPECT_EQ(File(), kConfig);
  EXPECT_EQ(store->GetItems2Arr(u"101").size(), 3u);

  // Where the file cannot be made (its folder is gone), the content is there to read and no save
  // pretends to work.
  constexpr char16_t kNowhere[] = u"C:\\Velmora\\gone\\Config.XML";
  auto readOnly = std::make_unique<clsXML>(fs, xml);
  EXPECT_THROW(readOnly->xmlFilePath(kNowhere, kConfig), PlatformError);
  EXPECT_EQ(readOnly->GetItems2Arr(u"101").size(), 3u);
  EXPECT_THROW(readOnly->SetAttr(u"11", u"Name", u"x"), PlatformError);
  EXPECT_FALSE(fs.FileExists(kNowhere));
}

TEST_F(XmlStoreTest, BindingToAnExistingFileLeavesItUnchanged) {
  Bound(kConfig);
  EXPECT_EQ(File(), kConfig);
}

TEST_F(XmlStoreTest, RulesAddedAndSetComeBackInTheirFields) {
  auto store = Bound(kConfig);
  store->AddElem(u"101", u"Item", u"4242", u"", 4);
  const char16_t* names[] = {u"Name", u"IgnoreCase", u"srcStr", u"resStr", u"Desc"};
  const char16_t* values[] = {u"水", u"1", u"h2o$", u"H<B>2</B>O", u"说明"};
  for (int i = 0; i < 5; ++i) store->SetAttr(u"4242", names[i], values[i], i == 4);
  auto reread = Open();
  const auto rules = reread->GetItems2Arr(u"101");
  ASSERT_EQ(rules.size(), 4u);
  EXPECT_EQ(rules[3].ID(), u"4242");
  EXPECT_EQ(rules[3].Name(), u"水");
  EXPECT_TRUE(rules[3].IgnoreCase());
  EXPECT_EQ(rules[3].srcStr(), u"h2o$");
  EXPECT_EQ(rules[3].resStr(), u"H<B>2</B>O");
  EXPECT_EQ(rules[3].Desc(), u"说明");
  EXPECT_EQ(rules[0].Name(), u"a");
  EXPECT_EQ(rules[0].srcStr(), u"");  // a missing attribute leaves its field empty
}

TEST_F(XmlStoreTest, RuleFieldsAreTakenByNameWhateverTheirOrder) {
  // A rule edited by hand with its attributes reordered reads as written; a field without its
  // attribute falls back to the attribute at its position.
  auto store = Bound(
      R"(<Root ID="1"><L ID="101">)"
      R"(<Item resStr="H&lt;B&gt;2&lt;/B&gt;O" Desc="d" srcStr="h2o$" IgnoreCase="1" Name="水" ID="7"/>)"
      R"(<Item Name="n" ID="5" x="1" y="2" z="3" w="4" v="5"/></L></Root>)");
  const auto rules = store->GetItems2Arr(u"101");
  ASSERT_EQ(rules.size(), 2u);
  EXPECT_EQ(rules[0].ID(), u"7");
  EXPECT_EQ(rules[0].Name(), u"水");
  EXPECT_TRUE(rules[0].IgnoreCase());
  EXPECT_EQ(rules[0].srcStr(), u"h2o$");
  EXPECT_EQ(rules[0].resStr(), u"H<B>2</B>O");
  EXPECT_EQ(rules[0].Desc(), u"d");
  EXPECT_EQ(rules[1].ID(), u"5");
  EXPECT_EQ(rules[1].Name(), u"n");
  EXPECT_EQ(rules[1].srcStr(), u"2");
  EXPECT_EQ(rules[1].Desc(), u"4");
  EXPECT_TRUE(store->GetItems2Arr(u"999").empty());
  EXPECT_TRUE(store->GetItems2Arr(u"1005").empty());
  EXPECT_TRUE(store->GetItems2Arr(u"").empty());
}

TEST_F(XmlStoreTest, AddElemWithAnExistingOrEmptyIdDoesNothing) {
  auto store = Bound(kConfig);
  store->AddElem(u"1", u"Other", u"1006", u"text", 4);
  EXPECT_EQ(File(), kConfig);  // not even saved
  EXPECT_EQ(store->GetNodeAttr(u"1006", u"Address"), u"VLEQ.mdb");
  // An empty ID cannot be looked up, so whether it exists is unknown: nothing is added.
  store->AddElem(u"101", u"Item", u"", u"", 4);
  EXPECT_EQ(File(), kConfig);
  EXPECT_EQ(store->GetAttrByTagName2Arr(u"Item", 0, u"101"),
            (std::vector<std::u16string>{u"11", u"12", u"13"}));
}

TEST_F(XmlStoreTest, AddElemModes) {
  const struct {
    const char16_t* father;
    int32_t mode;
    const char16_t* tag;  // the new element's name, and the one listed afterwards
    std::vector<std::u16string> ids;
  } cases[] = {
      {u"101", 1, u"Item", {u"9", u"11", u"12", u"13"}},
      {u"101", 4, u"Item", {u"11", u"12", u"13", u"9"}},
      {u"1005", 2, u"Path", {u"9", u"1005", u"1006"}},
      {u"1005", 3, u"Path", {u"1005", u"9", u"1006"}},
      {u"1006", 3, u"Path", {u"1005", u"1006", u"9"}},
      {u"101", 7, u"Item", {u"11", u"12", u"13"}},  // unknown mode: nothing inserted
      {u"1", 2, u"Path", {u"1005", u"1006"}},       // nothing stands beside the root
      {u"404", 1, u"Path", {u"1005", u"1006"}},     // no such father
  };
  for (const auto& c : cases) {
    auto store = Bound(kConfig);
    store->AddElem(c.father, c.tag, u"9", u"v", c.mode);
    EXPECT_NE(File(), kConfig) << "saved even when nothing was inserted";
    EXPECT_EQ(Open()->GetAttrByTagName2Arr(c.tag, 0, u"1"), c.ids) << ToUtf8(c.father) << " mode " << c.mode;
  }
  auto store = Bound(kConfig);
  store->AddElem(u"101", u"Item", u"9", u"水", 4);
  EXPECT_NE(File().find("<Item ID=\"9\">\xCB\xAE</Item>"), std::string::npos);
}

TEST_F(XmlStoreTest, MoveXMLNode) {
  auto store = Bound(kConfig);
  const auto order = [&] { return store->GetAttrByTagName2Arr(u"Item", 0, u"101"); };
  store->MoveXMLNode(u"12", u"", 2);
  EXPECT_EQ(order(), (std::vector<std::u16string>{u"11", u"13", u"12"}));
  EXPECT_THROW(store->MoveXMLNode(u"12", u"", 2), PlatformError);  // already last
  EXPECT_EQ(order(), (std::vector<std::u16string>{u"11", u"13", u"12"}));
  store->MoveXMLNode(u"13", u"", 1);
  EXPECT_EQ(order(), (std::vector<std::u16string>{u"13", u"11", u"12"}));
  const std::string before = File();
  store->MoveXMLNode(u"13", u"", 1);  // already first: nothing happens
  EXPECT_EQ(order(), (std::vector<std::u16string>{u"13", u"11", u"12"}));
  EXPECT_EQ(File(), before);
  store->MoveXMLNode(u"1006", u"101", 3);
  EXPECT_EQ(store->GetIDByTagName(u"Path", 1, u"101"), u"1006");
  EXPECT_EQ(Open()->GetIDByTagName(u"Path", 1, u"101"), u"1006");
  EXPECT_THROW(store->MoveXMLNode(u"404", u"", 1), PlatformError);
}

TEST_F(XmlStoreTest, LookupsAndTheirFailures) {
  auto store = Bound(kConfig);
  EXPECT_EQ(store->GetNodeAttr(u"0101", u"ID"), u"101");  // a leading zero finds the same element
  EXPECT_EQ(store->GetNodeAttr(u"1006", u"Missing"), std::nullopt);
  EXPECT_EQ(store->GetIDByTagName(u"Item", 2), u"12");
  EXPECT_EQ(store->GetAttrByTagName2Arr(u"Item", 1), (std::vector<std::u16string>{u"a", u"b", u"c"}));
  EXPECT_TRUE(store->GetAttrByTagName2Arr(u"Nothing", 0).empty());
  EXPECT_EQ(store->GetNodeAttr2Arr(u"1006"), (std::vector<std::u16string>{u"1006", u"VLEQ.mdb"}));
  const std::function<void()> failing[] = {
      [&] { store->GetNodeAttr(u"404", u"ID"); },
      [&] { store->GetNodeAttr(u"", u"ID"); },
      [&] { store->GetNodeAttr(u"101 or 1=1", u"ID"); },  // not digits: addresses nothing
      [&] { store->GetNodeAttr(u"1]|//*[@ID=101", u"ID"); },
      [&] { store->GetIDByTagName(u"Item", 4); },
      [&] { store->GetIDByTagName(u"Item", 0); },
      [&] { store->SetAttr(u"404", u"a", u"b"); },
      [&] { store->DelNode(u"404"); },
      [&] { store->SetNodeText(u"-1", u"x"); },
  };
  for (const auto& f : failing) EXPECT_THROW(f(), PlatformError);
  EXPECT_EQ(File(), kConfig);
}

TEST_F(XmlStoreTest, EditsAreSavedAtOnceUnlessAsked) {
  auto store = Bound(kConfig);
  store->SetAttr(u"1006", u"Address", u"D:\\方程式.mdb", false);
  EXPECT_EQ(File(), kConfig);
  store->xmlSave();
  EXPECT_EQ(Open()->GetNodeAttr(u"1006", u"Address"), u"D:\\方程式.mdb");

  // By name, whatever the order; "NOM" is text like any other, and only no value keeps.
  const clsXML::AttrValue batch[] = {{u"Name", u"NOM"}, {u"ID", std::nullopt}, {u"Desc", u"d"}};
  store->SetAttrBatch(u"11", batch);
  EXPECT_EQ(Open()->GetNodeAttr2Arr(u"11"), (std::vector<std::u16string>{u"11", u"NOM", u"d"}));
  store->SetNodeText(u"12", u"文本");
  store->DelNode(u"13");
  auto reread = Open();
  EXPECT_EQ(reread->GetAttrByTagName2Arr(u"Item", 0), (std::vector<std::u16string>{u"11", u"12"}));
  store->DelNodeAll();
  EXPECT_TRUE(Open()->GetAttrByTagName2Arr(u"Item", 0).empty());
}

// Another program (Notepad, with Word open) changes the file: the store reads it again before a
// change, so the next save keeps what was pasted in.
TEST_F(XmlStoreTest, AFileChangedByAnotherProgramIsReadAgainBeforeAChange) {
  auto store = Bound(kConfig);
  EXPECT_FALSE(store->ReloadIfChanged());
  store->SetAttr(u"1006", u"Address", u"x.db");  // its own save is no change by another
  EXPECT_FALSE(store->ReloadIfChanged());

  std::string pasted = File();
  pasted.insert(pasted.find("</List>"), R"(<Item ID="14" Name="pasted"/>)");
  fs.WriteBytes(kPath, pasted);
  const int32_t before = store->generation();
  EXPECT_TRUE(store->ReloadIfChanged());
  EXPECT_NE(store->generation(), before);
  store->SetAttr(u"1005", u"Address", u"q2.mdb");
  auto reread = Open();
  EXPECT_EQ(reread->GetAttrByTagName2Arr(u"Item", 1),
            (std::vector<std::u16string>{u"a", u"b", u"c", u"pasted"}));
  EXPECT_EQ(reread->GetNodeAttr(u"1006", u"Address"), u"x.db");

  // Gone: kept as last read, and the next save writes it again.
  fs.DeleteFile(kPath);
  EXPECT_FALSE(store->ReloadIfChanged());
  store->xmlSave();
  EXPECT_EQ(Open()->GetAttrByTagName2Arr(u"Item", 1).size(), 4u);

  // Broken in the editor: nothing is written over it until it is mended.
  const std::string broken = "<Root ID=\"1\"><List ID=\"101\">";
  fs.WriteBytes(kPath, broken);
  EXPECT_TRUE(store->ReloadIfChanged());
  EXPECT_FALSE(store->unreadableReason().empty());
  EXPECT_THROW(store->SetAttr(u"1005", u"Address", u"q3.mdb"), PlatformError);
  EXPECT_THROW(store->xmlSave(), PlatformError);
  EXPECT_EQ(File(), broken);
  fs.WriteBytes(kPath, kConfig);
  EXPECT_TRUE(store->ReloadIfChanged());
  EXPECT_TRUE(store->unreadableReason().empty());
  store->SetAttr(u"1005", u"Address", u"q3.mdb");
  EXPECT_EQ(Open()->GetNodeAttr(u"1005", u"Address"), u"q3.mdb");
}

// Broken in the editor while Word runs, whatever the break: every reader keeps what was read
// last, a change is refused and taken back out, and each break after a change counts anew.
TEST_F(XmlStoreTest, AFileBrokenMeanwhileKeepsWhatWasReadLast) {
  std::string deep = "<Root ID=\"1\">";
  for (int i = 0; i <= clsXML::kMaxDepth; ++i) deep += "<a>";
  for (int i = 0; i <= clsXML::kMaxDepth; ++i) deep += "</a>";
  deep += "</Root>";
  const struct {
    const char* name;
    std::string bytes;
    std::u16string reason;
  } breaks[] = {{"cut short", "<Root ID=\"1\"><List ID=\"101\">", u"不是有效的 XML 文件"},
                {"emptied", "", u"不是有效的 XML 文件"},
                {"nested too deeply", deep, u"元素嵌套层数过多"}};
  auto store = Bound(kConfig);
  int32_t count = 0;
  for (const auto& b : breaks) {
    SCOPED_TRACE(b.name);
    fs.WriteBytes(kPath, b.bytes);
    const int32_t generation = store->generation();
    EXPECT_TRUE(store->ReloadIfChanged());
    EXPECT_EQ(store->unreadableReason(), b.reason);
    EXPECT_EQ(store->breaks(), ++count);
    EXPECT_EQ(store->generation(), generation);  // nothing a reader showed has changed
    EXPECT_EQ(store->GetItems2Arr(u"101").size(), 3u);
    EXPECT_EQ(store->GetNodeAttr(u"1006", u"Address"), u"VLEQ.mdb");

    EXPECT_THROW(store->SetAttr(u"11", u"Name", u"改"), PlatformError);
    store->AddElem(u"101", u"Item", u"14", u"");  // never fails, but is refused as well
    EXPECT_EQ(store->GetNodeAttr(u"11", u"Name"), u"a");
    EXPECT_EQ(store->GetItems2Arr(u"101").size(), 3u);
    EXPECT_EQ(File(), b.bytes);
    // Unchanged since: the same break.
    EXPECT_FALSE(store->ReloadIfChanged());
    EXPECT_EQ(store->breaks(), count);

    fs.WriteBytes(kPath, kConfig);
    ASSERT_TRUE(store->ReloadIfChanged());
    EXPECT_TRUE(store->unreadableReason().empty());
    EXPECT_EQ(store->breaks(), count);
  }
}

TEST_F(XmlStoreTest, AnUnreadableFileIsNeverOverwritten) {
  const std::string broken = "<Root ID=\"1\"><List ID=\"101\">";
  auto store = Bound(broken);
  EXPECT_TRUE(store->GetItems2Arr(u"101").empty());
  EXPECT_THROW(store->GetNodeAttr(u"1", u"ID"), PlatformError);
  store->AddElem(u"1", u"Item", u"5", u"");  // never fails...
  try {
    store->xmlSave();
    FAIL() << "saving over an unreadable file";
  } catch (const PlatformError& e) {
    EXPECT_NE(std::string(e.what()).find("could not be read"), std::string::npos);
  }
  EXPECT_EQ(File(), broken);  // ...and the file is left as it was
}

TEST_F(XmlStoreTest, BindingWhereNoFileCanBeWrittenFails) {
  clsXML store(fs, xml);
  EXPECT_THROW(store.xmlFilePath(u"C:\\NoSuchFolder\\Config.XML"), PlatformError);
  EXPECT_THROW(store.xmlSave(), PlatformError);
  clsXML unbound(fs, xml);
  EXPECT_THROW(unbound.xmlSave(), PlatformError);
}

// A save that cannot reach the file leaves it whole, says so, and takes the change back out of
// the document, so no later save slips it in and nobody is shown what the file lacks.
TEST_F(XmlStoreTest, AFailedSaveKeepsTheFileAndTakesTheChangeBack) {
  struct Fault {
    const char* name;
    std::function<void(bool)> set;
  };
  // Faults that both platforms' file systems can show; the full disk is the window tests'.
  const std::u16string tempPath = platform::TemporaryPathOf(kPath);
  const Fault faults[] = {
      {"read-only", [&](bool on) { fs.SetAttributes(kPath, on ? uint32_t{platform::kAttrReadOnly} : 0u); }},
      {"temporary file blocked",
       [&](bool on) { on ? fs.CreateFolder(tempPath) : fs.RemoveFolder(tempPath); }},
  };
  for (const Fault& f : faults) {
    SCOPED_TRACE(f.name);
    auto store = Bound(kConfig);
    f.set(true);
    const int32_t failed = store->failedSaves();
    store->SetAttr(u"11", u"Desc", u"pending", false);
    EXPECT_THROW(store->SetAttr(u"11", u"Name", u"改", true), PlatformError);
    store->AddElem(u"101", u"Item", u"14", u"");  // never fails, but counts
    EXPECT_EQ(store->failedSaves(), failed + 2);
    f.set(false);
    EXPECT_EQ(File(), kConfig);
    EXPECT_FALSE(fs.FileExists(std::u16string(kPath) + u".tmp"));
    EXPECT_EQ(store->GetNodeAttr(u"11", u"Name"), u"a");
    EXPECT_EQ(store->GetNodeAttr(u"11", u"Desc"), std::nullopt);
    EXPECT_EQ(store->GetItems2Arr(u"101").size(), 3u);
    store->SetAttr(u"12", u"Name", u"乙");
    EXPECT_EQ(Open()->GetNodeAttr2Arr(u"11"), (std::vector<std::u16string>{u"11", u"a"}));
    EXPECT_EQ(Open()->GetNodeAttr(u"12", u"Name"), u"乙");
  }
}

// Notepad keeps the gb2312 declaration and writes UTF-8; the next change must not garble it.
TEST_F(XmlStoreTest, AFileSavedAsUtf8KeepsEveryCharacterThroughAChange) {
  const std::string body =
      "<?xml version=\"1.0\" encoding=\"gb2312\"?>\n<Root ID=\"1\"><List ID=\"101\">"
      "<Item ID=\"11\" Name=\"水\" resStr=\"H<B>2</B>O ⇌ 😀\"/></List></Root>";
  for (const std::string& file : {body, "\xEF\xBB\xBF" + body}) {
    auto store = Bound(file);
    ASSERT_TRUE(store->unreadableReason().empty());
    EXPECT_EQ(store->GetNodeAttr(u"11", u"Name"), u"水");
    store->SetAttr(u"11", u"Desc", u"化学");
    // Written as the declaration says, GB2312; what it lacks as character references.
    const std::string saved = File();
    EXPECT_EQ(saved.find("\xEF\xBB\xBF"), std::string::npos);
    EXPECT_NE(saved.find(cp.Encode(u"化学", 936)), std::string::npos);
    auto reread = Open();
    EXPECT_EQ(reread->GetNodeAttr(u"11", u"Name"), u"水");
    EXPECT_EQ(reread->GetNodeAttr(u"11", u"resStr"), u"H<B>2</B>O ⇌ 😀");
    EXPECT_EQ(reread->GetNodeAttr(u"11", u"Desc"), u"化学");
  }
  // A declaration of another encoding is written back as the add-in's own.
  auto store = Bound("<?xml version=\"1.0\" encoding=\"utf-8\"?><Root ID=\"1\" N=\"水\"/>");
  store->xmlSave();
  EXPECT_EQ(File().rfind("<?xml version=\"1.0\" encoding=\"gb2312\"?>", 0), 0u);
  EXPECT_EQ(Open()->GetNodeAttr(u"1", u"N"), u"水");
}

TEST_F(XmlStoreTest, AFileNestedDeeperThanTheStoreWritesIsRefused) {
  std::string deep = "<?xml version=\"1.0\" encoding=\"gb2312\"?><Root ID=\"1\">";
  for (int i = 0; i < 16000; ++i) deep += "<a>";
  for (int i = 0; i < 16000; ++i) deep += "</a>";
  deep += "</Root>";
  auto store = Bound(deep);
  EXPECT_EQ(store->unreadableReason(), u"元素嵌套层数过多");
  EXPECT_THROW(store->xmlSave(), PlatformError);
  EXPECT_EQ(File(), deep);

  // Nor can the store's own moves build one deeper than it will save.
  auto config = Bound(kConfig);
  config->AddElem(u"1", u"a", u"202", u"", 4);
  for (int id = 203; id <= 200 + clsXML::kMaxDepth + 1; ++id)
    config->AddElem(FromUtf8(std::to_string(id - 1)), u"a", FromUtf8(std::to_string(id)), u"", 4);
  EXPECT_LE(Open()->GetAttrByTagName2Arr(u"a", 0).size(), static_cast<size_t>(clsXML::kMaxDepth));
  EXPECT_GT(config->failedSaves(), 0);
}

TEST_F(XmlStoreTest, AnEmptyOrUnreadableFileSaysWhy) {
  EXPECT_EQ(Bound("")->unreadableReason(), u"不是有效的 XML 文件");
  // A folder where the file belongs can be neither read nor replaced.
  fs.DeleteFile(kPath);
  fs.CreateFolder(kPath);
  clsXML store(fs, xml);
  EXPECT_THROW(store.xmlFilePath(kPath), PlatformError);
  EXPECT_FALSE(store.unreadableReason().empty());
}

}  // namespace
}  // namespace tarnwick
