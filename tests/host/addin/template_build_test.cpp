// The add-in template, built by Word from the shipped entry list on the first command that needs
// it: what it holds, when it is (not) built, and how a failed build leaves everything.
#include <new>

#include "base/text.h"
#include "host/TemplateEntryList.h"
#include "tests/host/addin/HostFixture.h"
#include "tests/support/SimWord.h"

namespace tarnwick::testing {
namespace {

namespace pw = platform::word;
namespace office = platform::office;

constexpr char16_t kTemplate[] = u"C:\\Addin\\VudiZede.dot";

class TemplateBuildTest : public HostTest {
 protected:
  TemplateBuildTest() {
    connect_->OnConnection(machine_->word, office::ext_cm_Startup);
    // The teacher's document is in front with text selected, and Normal holds an entry of theirs
    // and a letterhead every new document starts with (its last paragraph not empty).
    Document(u"试卷", 0, 1);
    auto own = std::make_shared<sim::word::AutoTextState>();
    own->name = u"我的签名";
    own->content.Append(u"王老师", {});
    machine_->word.templates().front()->entries.push_back(own);
    machine_->word.templates().front()->body.Append(u"化学组\r王老师", {});
  }
  void RunCommand(std::u16string_view name) {
    FakeControl control{std::u16string(name), u"0"};
    connect_->GetFunc(control);
  }
  // The loaded template's state, or null.
  std::shared_ptr<sim::word::TemplateState> Loaded() {
    for (const auto& t : machine_->word.templates())
      if (EqualsNoCase(t->fullName, kTemplate)) return t;
    return nullptr;
  }
  // Temporary templates left in the add-in folder.
  std::vector<std::u16string> Leftovers() {
    return platform::FindFiles(machine_->files, u"C:\\Addin\\*.tmp.dot", true);
  }
  // The messages shown since the `from`-th.
  std::vector<std::u16string> Prompts(size_t from = 0) {
    std::vector<std::u16string> out;
    const auto& boxes = machine_->ui.MsgBoxes();
    for (size_t i = from; i < boxes.size(); ++i) out.push_back(boxes[i].prompt);
    return out;
  }
};

TEST_F(TemplateBuildTest, TheArrowToolHasWordBuildTheTemplateWithEveryListedEntry) {
  ASSERT_FALSE(machine_->files.FileExists(kTemplate));
  EXPECT_TRUE(machine_->word.addIns().empty());  // connection builds nothing

  RunCommand(u"drawLine");
  EXPECT_TRUE(Prompts().empty());
  ASSERT_TRUE(machine_->files.FileExists(kTemplate));
  EXPECT_TRUE(Leftovers().empty());
  EXPECT_TRUE(machine_->word.IsOwnTemplateFile(machine_->files.ReadBytes(kTemplate)));
  // Word is as the teacher left it: one add-in, the document active, the screen updating.
  ASSERT_EQ(machine_->word.addIns().size(), 1u);
  EXPECT_EQ(machine_->word.addIns()[0]->fullName, kTemplate);
  EXPECT_EQ(machine_->word.Documents()->Count(), 1);
  EXPECT_EQ(machine_->word.SimActiveDocument()->text(), u"试卷\r");
  EXPECT_EQ(machine_->word.Selection()->Range()->Text(), u"试");
  EXPECT_TRUE(machine_->word.ScreenUpdating());
  EXPECT_EQ(machine_->word.DisplayAlerts(), pw::wdAlertsAll);
  EXPECT_EQ(machine_->word.CompatibilityChecks(), 0);  // asked nothing while saving it
  EXPECT_EQ(machine_->word.SavePrompts(), 0);
  EXPECT_TRUE(machine_->ui.GetForm(u"frmDrawArrow").IsLoaded());  // and the tool goes on

  const auto list = ReadTemplateEntryList(ShippedEntryList());
  ASSERT_EQ(list.size(), 78u);
  const auto templ = Loaded();
  ASSERT_TRUE(templ);
  ASSERT_EQ(templ->entries.size(), list.size());
  for (size_t i = 0; i < list.size(); ++i) {
    const TemplateEntrySpec& want = list[i];
    SCOPED_TRACE(ToUtf8(want.name));
    const auto& entry = *templ->entries[i];
    EXPECT_EQ(entry.name, want.name);
    // The shape with its anchor's paragraph mark, and nothing of Normal's letterhead.
    EXPECT_EQ(entry.content.text, u"\r");
    ASSERT_EQ(entry.content.shapes.size(), 1u);
    const sim::RichShape& s = entry.content.shapes[0];
    EXPECT_EQ(s.kind, want.line ? pw::msoLine : pw::msoPicture);
    EXPECT_EQ(s.name, want.name);
    EXPECT_EQ(s.altText, want.name);
    EXPECT_EQ(s.width, want.width);
    EXPECT_EQ(s.height, want.height);
    EXPECT_EQ(s.relativeHorizontal, want.relativeHorizontal);
    EXPECT_EQ(s.relativeVertical, want.relativeVertical);
    EXPECT_EQ(s.left, want.left);
    EXPECT_EQ(s.top, want.top);
    if (want.line) {
      // From the box's top-left corner to the bottom-right one, a black triangle at the end.
      EXPECT_FALSE(s.flipHorizontal || s.flipVertical);
      EXPECT_EQ(s.beginArrowhead, 0);
      EXPECT_EQ(s.endArrowhead, 1);
      EXPECT_EQ(s.lineWeight, 1);
      EXPECT_EQ(s.lineColor, 0);
    } else {
      EXPECT_EQ(s.picture.data, machine_->files.ReadBytes(u"C:\\Addin\\AutoText\\" + want.pictureFile));
    }
  }
  EXPECT_EQ(list[0].name, u"箭头");
  EXPECT_EQ(list[1].name, u"密封线");

  // The second need finds the template Word wrote and builds nothing.
  const std::string built = machine_->files.ReadBytes(kTemplate);
  machine_->ui.GetForm(u"frmDrawArrow").UnloadForm();
  machine_->files.DeleteFile(u"C:\\Addin\\AutoText.txt");
  RunCommand(u"drawLine");
  EXPECT_TRUE(Prompts().empty());
  EXPECT_EQ(machine_->files.ReadBytes(kTemplate), built);
  EXPECT_TRUE(machine_->ui.GetForm(u"frmDrawArrow").IsLoaded());
}

// Each fault undoes what was made and says once which step failed; nothing of the teacher's and
// no template is touched, and the next need tries again.
TEST_F(TemplateBuildTest, AFailedBuildUndoesItselfTellsOnceAndIsTriedAgain) {
  struct Case {
    const char* what;
    std::function<void(sim::SimMachine&)> fault, mend;
    std::u16string message;
    std::u16string words;  // what Word said of a failed save, on a last line of its own
  };
  const std::u16string notWritable = u"Velmora所在的文件夹不能写入，请让管理员为该文件夹开放写入权限。";
  const std::u16string wordSaid = u"\nWord 的说明：";
  const Case cases[] = {
      {"disk full", [](sim::SimMachine& m) { m.files.SetFreeSpace(0); },
       [](sim::SimMachine& m) { m.files.SetFreeSpace(std::nullopt); },
       u"无法创建自动图文集模板：Document.SaveAs（错误 61）\nC:\\Addin\\VudiZede.dot\n磁盘已满。",
       u"disk full"},
      // The folder takes files: Word's refusal is not taken for a closed folder, and its own words
      // say what it was.
      {"Save refused", [](sim::SimMachine& m) { m.files.SetTemporaryFilesBlocked(true); },
       [](sim::SimMachine& m) { m.files.SetTemporaryFilesBlocked(false); },
       u"无法创建自动图文集模板：Template.Save（错误 70）\nC:\\Addin\\VudiZede.dot",
       u"temporary file blocked"},
      {"Word cannot write the template",
       [](sim::SimMachine& m) { m.word.SetTemplateWriteFault(sim::word::TemplateWriteFault::kFails); },
       [](sim::SimMachine& m) { m.word.SetTemplateWriteFault(sim::word::TemplateWriteFault::kNone); },
       u"无法创建自动图文集模板：Template.Save（错误 4198）\nC:\\Addin\\VudiZede.dot",
       u"文件权限错误，Word 无法保存该模板。"},
      {"folder not writable", [](sim::SimMachine& m) { m.files.SetFolderWritable(u"C:\\Addin", false); },
       [](sim::SimMachine& m) { m.files.SetFolderWritable(u"C:\\Addin", true); },
       u"无法创建自动图文集模板：Document.SaveAs（错误 70）\nC:\\Addin\\VudiZede.dot\n" + notWritable,
       u"the folder is not writable"},
      {"picture missing",
       [](sim::SimMachine& m) {
         m.files.RenameFile(u"C:\\Addin\\AutoText\\烧杯.png", u"C:\\Addin\\烧杯.png");
       },
       [](sim::SimMachine& m) {
         m.files.RenameFile(u"C:\\Addin\\烧杯.png", u"C:\\Addin\\AutoText\\烧杯.png");
       },
       u"无法创建自动图文集模板：Shapes.AddPicture 烧杯（错误 "
       u"53）\nC:\\Addin\\AutoText\\烧杯.png\n找不到该文件。",
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const size_t shown = machine_->ui.MsgBoxes().size();
    c.fault(*machine_);
    EXPECT_FALSE(ctx().ensureTemplate());
    ASSERT_EQ(Prompts(shown).size(), 1u);
    const std::u16string said = Prompts(shown)[0];
    if (c.words.empty()) {
      EXPECT_EQ(said, c.message);
    } else {
      EXPECT_EQ(said.substr(0, said.find(wordSaid)), c.message) << ToUtf8(said);
      EXPECT_NE(said.find(wordSaid + c.words), std::u16string::npos) << ToUtf8(said);
    }
    EXPECT_FALSE(machine_->files.FileExists(kTemplate));
    EXPECT_TRUE(Leftovers().empty());
    EXPECT_TRUE(machine_->word.addIns().empty());
    EXPECT_EQ(machine_->word.templates().size(), 1u);  // Normal alone
    EXPECT_EQ(machine_->word.SavePrompts(), 0);
    EXPECT_EQ(machine_->word.Documents()->Count(), 1);
    EXPECT_EQ(machine_->word.SimActiveDocument()->text(), u"试卷\r");
    EXPECT_TRUE(machine_->word.ScreenUpdating());
    // The next need tries again, and says so again when it fails again.
    RunCommand(u"drawLine");
    EXPECT_EQ(Prompts(shown), (std::vector<std::u16string>{said, Prompts(shown).back()}));  // tried again
    EXPECT_TRUE(Prompts(shown).back().starts_with(c.message));
    EXPECT_FALSE(machine_->ui.GetForm(u"frmDrawArrow").IsLoaded());
    c.mend(*machine_);
    EXPECT_TRUE(ctx().ensureTemplate());
    EXPECT_TRUE(machine_->files.FileExists(kTemplate));
    EXPECT_EQ(Prompts(shown).size(), 2u);
    // Undone for the next case.
    connect_->OnDisconnection(office::ext_dm_UserClosed);
    machine_->files.DeleteFile(kTemplate);
    connect_->OnConnection(machine_->word, office::ext_cm_AfterStartup);
  }
}

// Anything thrown while Word builds (memory running out while it saves, here) still gives Word
// back its alerts and its screen, closes the hidden documents and the half-built add-in, and lets
// go of the lock other Words wait for.
TEST_F(TemplateBuildTest, AnythingThrownDuringTheBuildLeavesWordAsItWas) {
  machine_->word.SetTemplateWriteFault(sim::word::TemplateWriteFault::kOutOfMemory);
  EXPECT_THROW(ctx().ensureTemplate(), std::bad_alloc);
  EXPECT_EQ(machine_->word.DisplayAlerts(), pw::wdAlertsAll);
  EXPECT_TRUE(machine_->word.ScreenUpdating());
  EXPECT_EQ(machine_->word.Documents()->Count(), 1);
  EXPECT_EQ(machine_->word.SimActiveDocument()->text(), u"试卷\r");
  EXPECT_TRUE(machine_->word.addIns().empty());
  EXPECT_EQ(machine_->word.templates().size(), 1u);
  EXPECT_TRUE(Leftovers().empty());
  EXPECT_FALSE(machine_->files.FileExists(kTemplate));
  EXPECT_FALSE(machine_->sys.processes().NamedLockHeld(TemplateBuilder::kLockName));
  // The next need builds it.
  machine_->word.SetTemplateWriteFault(sim::word::TemplateWriteFault::kNone);
  EXPECT_TRUE(ctx().ensureTemplate());
  EXPECT_TRUE(Prompts().empty());
}

TEST_F(TemplateBuildTest, TheOldShippedFileIsReplacedAndAWordTemplateNeverRebuilt) {
  // The file earlier versions shipped, which no Word wrote.
  const std::string old =
      "<tarnwick-template version=\"1\"><entry name=\"箭头\"><rtf></rtf></entry></tarnwick-template>";
  machine_->files.WriteBytes(kTemplate, old);
  ASSERT_FALSE(machine_->word.IsOwnTemplateFile(old));
  EXPECT_TRUE(ctx().ensureTemplate());
  EXPECT_NE(machine_->files.ReadBytes(kTemplate), old);
  ASSERT_TRUE(Loaded());
  EXPECT_EQ(Loaded()->entries.size(), 78u);

  // A template Word wrote, with a picture the teacher saved, is kept as it is.
  connect_->OnDisconnection(office::ext_dm_UserClosed);
  sim::word::TemplateState own;
  own.entries.push_back(std::make_shared<sim::word::AutoTextState>());
  own.entries[0]->name = u"我的装置";
  const std::string teachers = sim::word::SimTemplate::Serialize(machine_->word, own);
  machine_->files.WriteBytes(kTemplate, teachers);
  connect_->OnConnection(machine_->word, office::ext_cm_AfterStartup);
  EXPECT_TRUE(ctx().ensureTemplate());
  EXPECT_EQ(machine_->files.ReadBytes(kTemplate), teachers);
  ASSERT_TRUE(Loaded());
  EXPECT_EQ(Loaded()->entries.size(), 1u);
  EXPECT_TRUE(Prompts().empty());
}

TEST_F(TemplateBuildTest, AWordHoldingTheLockIsWaitedForAndItsTemplateUsed) {
  auto& processes = machine_->sys.processes();
  ASSERT_TRUE(processes.TryNamedLock(TemplateBuilder::kLockName));  // the other Word builds
  sim::word::TemplateState others;
  others.entries.push_back(std::make_shared<sim::word::AutoTextState>());
  others.entries[0]->name = u"箭头";
  const std::string built = sim::word::SimTemplate::Serialize(machine_->word, others);
  int tries = 0;
  processes.onLockBusy = [&] {
    if (++tries < 5) return;
    machine_->files.WriteBytes(kTemplate, built);
    processes.ReleaseNamedLock(TemplateBuilder::kLockName);
  };
  EXPECT_TRUE(ctx().ensureTemplate());
  EXPECT_GE(tries, 5);
  EXPECT_EQ(machine_->files.ReadBytes(kTemplate), built);  // not built a second time
  ASSERT_TRUE(Loaded());
  EXPECT_EQ(Loaded()->entries.size(), 1u);
  EXPECT_FALSE(processes.NamedLockHeld(TemplateBuilder::kLockName));
  EXPECT_TRUE(Prompts().empty());
}

// What lies under the template's name decides: a template Word wrote is used as it is, however
// its end looks; the old shipped file is built over; anything else is set aside, never replaced;
// what cannot be moved or read now is said, and nothing is built.
TEST_F(TemplateBuildTest, WhatIsUnderTheNameIsUsedSetAsideOrSaidNeverReplaced) {
  const std::string words = [&] {
    sim::word::TemplateState own;
    own.entries.push_back(std::make_shared<sim::word::AutoTextState>());
    own.entries[0]->name = u"我的装置";
    return sim::word::SimTemplate::Serialize(machine_->word, own);
  }();
  const std::u16string bak = u"C:\\Addin\\VudiZede.dot.bak";
  enum Outcome { kUsed, kBuilt, kSetAside, kRefused };
  struct Case {
    const char* what;
    std::string bytes;
    std::function<void(sim::SimMachine&)> fault;
    Outcome outcome;
    std::u16string aside;  // where a set-aside file goes
    std::u16string cause;  // of a refusal
  };
  const auto none = [](sim::SimMachine&) {};
  const std::u16string fileLine = u"无法创建自动图文集模板：检查模板文件";
  const Case cases[] = {
      {"Word's, cut short", words.substr(0, words.size() / 2), none, kUsed, {}, {}},
      {"the old shipped file",
       "<?xml version=\"1.0\"?>\n<tarnwick-template version=\"1\">\n<entry",
       none,
       kBuilt,
       {},
       {}},
      {"Word's after a byte-order mark", "\xEF\xBB\xBF" + words, none, kSetAside, bak, {}},
      {"Word's after a blank line, .bak taken",
       "\r\n" + words,
       [&](sim::SimMachine& m) { m.files.WriteBytes(bak, "older"); },
       kSetAside,
       u"C:\\Addin\\VudiZede.dot.2.bak",
       {}},
      {"a folder",
       "",
       [](sim::SimMachine& m) { m.files.CreateFolder(kTemplate); },
       kRefused,
       {},
       u"该名称已被一个文件夹占用，请将它移走或改名后再试。"},
      {"read-only",
       "teacher's",
       [](sim::SimMachine& m) { m.files.SetAttributes(kTemplate, platform::kAttrReadOnly); },
       kRefused,
       {},
       u"该文件是只读的，请去掉它的只读属性后再试。"},
      {"locked by another program",
       words,
       [](sim::SimMachine& m) { m.files.SetReadLocked(kTemplate, true); },
       kRefused,
       {},
       u"（错误 70）"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const size_t shown = machine_->ui.MsgBoxes().size();
    if (!c.bytes.empty()) machine_->files.WriteBytes(kTemplate, c.bytes);
    c.fault(*machine_);
    EXPECT_EQ(ctx().ensureTemplate(), c.outcome != kRefused);
    machine_->files.SetReadLocked(kTemplate, false);
    const auto prompts = Prompts(shown);
    switch (c.outcome) {
      case kUsed:
        EXPECT_TRUE(prompts.empty());
        EXPECT_EQ(machine_->files.ReadBytes(kTemplate), c.bytes);
        break;
      case kBuilt:
        EXPECT_TRUE(prompts.empty());
        ASSERT_TRUE(Loaded());
        EXPECT_EQ(Loaded()->entries.size(), 78u);
        break;
      case kSetAside:
        ASSERT_EQ(prompts.size(), 1u);
        EXPECT_NE(prompts[0].find(c.aside), std::u16string::npos) << ToUtf8(prompts[0]);
        EXPECT_EQ(machine_->files.ReadBytes(c.aside), c.bytes);
        ASSERT_TRUE(Loaded());
        EXPECT_EQ(Loaded()->entries.size(), 78u);
        break;
      case kRefused:
        ASSERT_EQ(prompts.size(), 1u);
        EXPECT_EQ(prompts[0].rfind(fileLine, 0), 0u) << ToUtf8(prompts[0]);
        EXPECT_NE(prompts[0].find(kTemplate), std::u16string::npos);
        EXPECT_NE(prompts[0].find(c.cause), std::u16string::npos) << ToUtf8(prompts[0]);
        EXPECT_TRUE(machine_->word.addIns().empty());
        EXPECT_TRUE(Leftovers().empty());
        if (!c.bytes.empty()) {
          EXPECT_EQ(machine_->files.ReadBytes(kTemplate), c.bytes);
        }
        break;
    }
    // Undone for the next case.
    connect_->OnDisconnection(office::ext_dm_UserClosed);
    if (machine_->files.FolderExists(kTemplate)) machine_->files.RemoveFolder(kTemplate);
    if (machine_->files.FileExists(kTemplate)) {
      machine_->files.SetAttributes(kTemplate, 0);
      machine_->files.DeleteFile(kTemplate);
    }
    for (const auto& f : platform::FindFiles(machine_->files, u"C:\\Addin\\*.bak", true))
      machine_->files.DeleteFile(f);
    connect_->OnConnection(machine_->word, office::ext_cm_AfterStartup);
  }
}

// Another Word that holds the lock is waited for no longer than five seconds, with Word's messages
// handled meanwhile; a command given during the wait does nothing.
TEST_F(TemplateBuildTest, AWaitForAnotherWordEndsWithinFiveSecondsAndACommandMeanwhileDoesNothing) {
  auto& processes = machine_->sys.processes();
  ASSERT_TRUE(processes.TryNamedLock(TemplateBuilder::kLockName));  // the other Word never ends
  auto& clock = machine_->ui.clock();
  bool clicked = false;
  clock.SetTimer(77, 1000, [&] {
    clock.KillTimer(77);
    clicked = true;
    RunCommand(u"drawLine");
  });
  const uint64_t start = clock.Now();
  EXPECT_FALSE(ctx().ensureTemplate());
  EXPECT_TRUE(clicked);
  EXPECT_LE(clock.Now() - start, 5200u);
  EXPECT_EQ(Prompts(), std::vector<std::u16string>{u"另一个 Word 正在创建自动图文集模板，请稍后再试。"});
  EXPECT_FALSE(machine_->ui.GetForm(u"frmDrawArrow").IsLoaded());
  EXPECT_FALSE(machine_->files.FileExists(kTemplate));
  processes.ReleaseNamedLock(TemplateBuilder::kLockName);
}

}  // namespace
}  // namespace tarnwick::testing
