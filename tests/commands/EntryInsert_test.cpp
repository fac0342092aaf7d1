// A template's entry put into the document: the paragraph mark it brings goes again in the story
// it went into, and its shapes stay whether or not Word takes them with that mark.
#include "commands/frmPaperSetting.h"
#include "platform/wordmodel/SimSections.h"
#include "platform/wordmodel/SimShapes.h"
#include "services/AutoTextInsert.h"
#include "tests/commands/CommandFixture.h"
#include "tests/support/SimWord.h"

namespace tarnwick::testing {
namespace {

namespace ui = platform::ui;

// Templates()->Item finds the template by this path once SetUp has installed the shipped template.
constexpr char16_t kTemplate[] = u"C:\\Tarnwick\\VudiZede.dot";

// A Word whose Undo does nothing: what the add-in meets when Word cannot undo.
class NoUndoDocument final : public pw::Document {
 public:
  // Wraps a document and forwards every member except Undo, which reports failure without acting.
  explicit NoUndoDocument(pw::DocumentPtr doc) : doc_(std::move(doc)) {}
  pw::RangePtr Content() override { return doc_->Content(); }
  pw::RangePtr Range(int32_t start, int32_t end) override { return doc_->Range(start, end); }
  pw::SectionsPtr Sections() override { return doc_->Sections(); }
  // Code that counts on undo to bring back a shape Word took with the paragraph mark must take its
  // other path here.
  bool Undo(int32_t) override { return false; }
  pw::ParagraphsPtr Paragraphs() override { return doc_->Paragraphs(); }
  pw::ShapesPtr Shapes() override { return doc_->Shapes(); }
  void SaveAs(std::u16string_view name, int32_t format, bool recent) override {
    doc_->SaveAs(name, format, recent);
  }
  void Close(bool save) override { doc_->Close(save); }

 private:
  pw::DocumentPtr doc_;
};

// Forwards every Application call to the wrapped Word, except ActiveDocument, whose result it
// wraps in NoUndoDocument; it holds a reference, so the wrapped Word must outlive it.
class NoUndoWord final : public pw::Application {
 public:
  explicit NoUndoWord(pw::Application& word) : w_(word) {}
  std::u16string Version() const override { return w_.Version(); }
  pw::DocumentsPtr Documents() override { return w_.Documents(); }
  // A new wrapper on each call; Documents() still gives the unwrapped documents, so only code
  // reaching the document through ActiveDocument meets the failing Undo.
  pw::DocumentPtr ActiveDocument() override { return std::make_shared<NoUndoDocument>(w_.ActiveDocument()); }
  pw::SelectionPtr Selection() override { return w_.Selection(); }
  pw::WindowPtr ActiveWindow() override { return w_.ActiveWindow(); }
  void SetScreenUpdating(bool on) override { w_.SetScreenUpdating(on); }
  int32_t DisplayAlerts() const override { return w_.DisplayAlerts(); }
  void SetDisplayAlerts(int32_t alerts) override { w_.SetDisplayAlerts(alerts); }
  void Activate() override { w_.Activate(); }
  pw::AddInsPtr AddIns() override { return w_.AddIns(); }
  pw::TemplatesPtr Templates() override { return w_.Templates(); }
  pw::TemplatePtr NormalTemplate() override { return w_.NormalTemplate(); }
  pw::TemplatePtr CustomizationContext() override { return w_.CustomizationContext(); }
  void SetCustomizationContext(const pw::Template& context) override { w_.SetCustomizationContext(context); }
  pw::CommandBarsPtr CommandBars() override { return w_.CommandBars(); }
  std::u16string International(int32_t index) const override { return w_.International(index); }
  pw::EventCookie AddWindowBeforeDoubleClick(BeforeDoubleClickHandler h) override {
    return w_.AddWindowBeforeDoubleClick(std::move(h));
  }
  void RemoveWindowBeforeDoubleClick(pw::EventCookie cookie) override {
    w_.RemoveWindowBeforeDoubleClick(cookie);
  }
  bool IsOwnTemplateFile(std::string_view head) const override { return w_.IsOwnTemplateFile(head); }
  pw::UndoRecordPtr UndoRecord() override { return w_.UndoRecord(); }

 private:
  pw::Application& w_;
};

class EntryInsert : public ::testing::Test {
 protected:
  Machine m;
  void SetUp() override {
    // Puts the shipped entries the tests use, such as 箭头 and 密封线, in the template at kTemplate.
    m.InstallShippedTemplate();
    // A gallery picture, saved as the template's entries are: a floating picture in an empty
    // paragraph.
    m.files.WriteBytes(u"C:\\Tarnwick\\烧杯.png", sim::word::BlankPng(40, 60));
    // The picture anchors at position 0; its anchor range becomes the 烧杯 entry, and deleting the
    // picture afterwards leaves the document with no shapes.
    const pw::ShapePtr picture = m.doc().Shapes()->AddPicture(u"C:\\Tarnwick\\烧杯.png", false, true, 0, 0,
                                                              -1, -1, *m.doc().Range(0, 0));
    m.word.Templates()->Item(kTemplate)->AutoTextEntries()->Add(u"烧杯", *picture->Anchor());
    picture->Delete();
  }
  pw::RangePtr Footer() {
    return m.doc().Sections()->Item(1)->Footers()->Item(pw::wdHeaderFooterPrimary)->Range();
  }
  // Unlike Machine::Dump, this keeps the story's final paragraph mark as a trailing newline.
  std::string FooterDump() { return ToUtf8(m.doc().Story(pw::wdPrimaryFooterStory)->TextDump()); }
};

// Three entries times two Word behaviours gives six runs, each starting from fresh text.
TEST_F(EntryInsert, EachEntryLeavesItsShapeAndNoParagraphOrABlankLineWhereWordTookTheShape) {
  for (const char16_t* entry : {u"箭头", u"密封线", u"烧杯"}) {
    for (const bool takes : {false, true}) {
      SCOPED_TRACE(ToUtf8(entry) + (takes ? ", Word takes the shape" : ", Word keeps it"));
      // Sets whether Word removes the entry's shape along with the paragraph mark the entry
      // brings.
      m.word.SetMarkTakesShapes(takes);
      m.SetText(u"第一题\r第二题");
      // Position 3 is the end of "第一题", just before its paragraph mark.
      m.sel().SetRange(3, 3);
      const pw::ShapeRangePtr shapes =
          InsertAutoTextEntry(m.word, m.ui.dialogs(), kTemplate, entry, *m.sel().Range());
      ASSERT_TRUE(shapes);
      ASSERT_EQ(shapes->Count(), 1);
      EXPECT_NO_THROW(shapes->Item(1)->Name());
      EXPECT_EQ(m.doc().Shapes()->Count(), 1);
      // When Word takes the shape, a blank line stays where the mark was and the shape is kept;
      // otherwise the mark goes and only the shape remains.
      EXPECT_EQ(m.Dump(), takes ? "第一题\n\n第二题\n<shape 1>" : "第一题\n第二题\n<shape 1>");
      EXPECT_TRUE(m.ui.MsgBoxes().empty());
      // Deleting the shape lets the next run's count of 1 stand for its own shape alone.
      m.doc().Shapes()->Item(1)->Delete();
    }
  }
}

TEST_F(EntryInsert, InAFooterTheMarkGoesFromTheFooterAndTheMainTextStays) {
  m.SetText(u"第一题\r第二题");
  const pw::RangePtr footer = Footer();
  footer->SetText(u"第1页");
  // "第1页" is three characters, so position 3 is its end.
  footer->SetRange(3, 3);
  footer->Select();
  const pw::ShapeRangePtr shapes =
      InsertAutoTextEntry(m.word, m.ui.dialogs(), kTemplate, u"箭头", *m.sel().Range());
  ASSERT_TRUE(shapes);
  EXPECT_EQ(shapes->Item(1)->Anchor()->StoryType(), pw::wdPrimaryFooterStory);
  // The main text keeps its two paragraphs, and no mark is added or removed there.
  EXPECT_EQ(m.Dump(), "第一题\n第二题");
  EXPECT_EQ(FooterDump(), "第1页\n<shape 1>\n");
}

TEST_F(EntryInsert, AShapeWordTookForGoodIsSaidWithTheEntrysName) {
  m.word.SetMarkTakesShapes(true);
  m.SetText(u"第一题\r第二题");
  m.sel().SetRange(3, 3);
  // Word takes the shape and the undo that would restore it fails, so the insert returns null,
  // leaves no shape or extra paragraph, and shows one message naming the entry.
  NoUndoWord word(m.word);
  EXPECT_FALSE(InsertAutoTextEntry(word, m.ui.dialogs(), kTemplate, u"箭头", *m.sel().Range()));
  EXPECT_EQ(m.doc().Shapes()->Count(), 0);
  EXPECT_EQ(m.Dump(), "第一题\n第二题");
  ASSERT_EQ(m.ui.MsgBoxes().size(), 1u);
  EXPECT_EQ(m.ui.MsgBoxes()[0].prompt, u"抱歉，自动图文集[箭头]的图形插入后被Word删除了，请重新插入！");
  EXPECT_EQ(m.ui.MsgBoxes()[0].title, u"温馨提示");
}

// While a macro or another add-in holds a custom undo record open, an undo could take more than
// the mark: nothing is undone and the lost shape is said. A Word without undo records undoes.
TEST_F(EntryInsert, WhileACustomUndoRecordIsOpenNothingIsUndoneAndTheLostShapeIsSaid) {
  m.word.SetMarkTakesShapes(true);
  m.word.UndoRecord()->StartCustomRecord(u"另一个宏");
  // Confirms the record is really open; otherwise the 16.0 case would not exercise the open-record
  // path.
  ASSERT_TRUE(m.word.UndoRecord()->IsRecordingCustomRecord());
  const struct {
    const char16_t* version;
    const char* dump;
    bool lost;
  } cases[] = {{u"12.0", "第一题\n\n第二题\n<shape 1>", false}, {u"16.0", "第一题\n第二题", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.version));
    // Under 12.0 the insert undoes as usual and keeps the shape with a blank line; under 16.0,
    // with the record open, nothing is undone and the shape is lost.
    m.word.SetVersion(c.version);
    m.SetText(u"第一题\r第二题");
    m.sel().SetRange(3, 3);
    const pw::ShapeRangePtr shapes =
        InsertAutoTextEntry(m.word, m.ui.dialogs(), kTemplate, u"箭头", *m.sel().Range());
    EXPECT_EQ(!shapes, c.lost);
    EXPECT_EQ(m.doc().Shapes()->Count(), c.lost ? 0 : 1);
    EXPECT_EQ(m.Dump(), c.dump);
    ASSERT_EQ(m.ui.MsgBoxes().size(), c.lost ? 1u : 0u);
    // The message list starts empty in each case because only the last case shows a message.
    if (c.lost)
      EXPECT_EQ(m.ui.MsgBoxes()[0].prompt, u"抱歉，自动图文集[箭头]的图形插入后被Word删除了，请重新插入！");
    else
      m.doc().Shapes()->Item(1)->Delete();
  }
}

}  // namespace
}  // namespace tarnwick::testing
