// The first section's headers and footers as stories of their own, and Undo.
#include "platform/wordmodel/SimSections.h"
#include "platform/wordmodel/SimShapes.h"
#include "tests/platform/wordmodel/WordFixture.h"

namespace tarnwick::testing {
namespace {

class Stories : public WordTest {
 protected:
  pw::RangePtr Footer() {
    return doc->Sections()->Item(1)->Footers()->Item(pw::wdHeaderFooterPrimary)->Range();
  }
  pw::RangePtr Header() {
    return doc->Sections()->Item(1)->Headers()->Item(pw::wdHeaderFooterPrimary)->Range();
  }
  std::u16string FooterDump() { return doc->Story(pw::wdPrimaryFooterStory)->TextDump(); }
};

TEST_F(Stories, HeaderAndFooterAreNumberedApartAndTheDocumentsRangeIsTheMainTexts) {
  SetText(u"第一题\r第二题");
  EXPECT_EQ(doc->Content()->StoryType(), pw::wdMainTextStory);
  EXPECT_EQ(Header()->StoryType(), pw::wdPrimaryHeaderStory);
  const pw::RangePtr footer = Footer();
  EXPECT_EQ(footer->StoryType(), pw::wdPrimaryFooterStory);
  EXPECT_EQ(footer->Start(), 0);
  EXPECT_EQ(footer->Text(), u"\r");
  footer->SetText(u"第1页");
  // The caret in the footer: typing, the selection's own moves and its range stay there.
  footer->SetRange(3, 3);
  footer->Select();
  app.Selection()->TypeText(u"，共2页");
  app.Selection()->HomeKey(pw::wdStory, pw::wdMove);
  EXPECT_EQ(app.Selection()->Start(), 0);
  EXPECT_EQ(app.Selection()->Range()->StoryType(), pw::wdPrimaryFooterStory);
  EXPECT_EQ(FooterDump(), u"第1页，共2页\n");
  EXPECT_EQ(Dump(), u"第一题\n第二题\n");
  // Positions of the document are the main text's whatever story holds the caret.
  EXPECT_EQ(doc->Range(0, 3)->Text(), u"第一题");
  doc->Range(4, 4)->Select();
  EXPECT_EQ(app.Selection()->Range()->StoryType(), pw::wdMainTextStory);
  EXPECT_THROW(doc->Sections()->Item(1)->Footers()->Item(3), PlatformError);  // even pages'
  EXPECT_THROW(doc->Sections()->Item(2), PlatformError);
}

// A first page's header is a story apart from the primary one; StoryLength counts the characters
// of whichever story holds the range, its final mark included.
TEST_F(Stories, TheFirstPagesHeaderAndFooterAreStoriesOfTheirOwn) {
  SetText(u"第一题\r第二题");
  const auto section = doc->Sections()->Item(1);
  const pw::RangePtr first = section->Headers()->Item(pw::wdHeaderFooterFirstPage)->Range();
  EXPECT_EQ(first->StoryType(), pw::wdFirstPageHeaderStory);
  EXPECT_EQ(section->Footers()->Item(pw::wdHeaderFooterFirstPage)->Range()->StoryType(),
            pw::wdFirstPageFooterStory);
  first->SetText(u"化学试卷");
  Header()->SetText(u"页眉");
  EXPECT_EQ(first->StoryLength(), 5);
  EXPECT_EQ(Header()->StoryLength(), 3);
  EXPECT_EQ(doc->Range(1, 2)->StoryLength(), 8);
  first->SetRange(4, 4);
  first->Select();
  app.Selection()->TypeText(u"（一）");
  EXPECT_EQ(app.Selection()->Range()->StoryLength(), 8);
  EXPECT_EQ(doc->Story(pw::wdFirstPageHeaderStory)->TextDump(), u"化学试卷（一）\n");
  EXPECT_EQ(doc->Story(pw::wdPrimaryHeaderStory)->TextDump(), u"页眉\n");
  EXPECT_EQ(Dump(), u"第一题\n第二题\n");
}

TEST_F(Stories, ShapesOfAStoryAreNotTheDocuments) {
  SetText(u"正文");
  const pw::RangePtr footer = Footer();
  footer->SetRange(0, 0);
  const auto shapes = std::make_shared<sim::word::SimShapes>(doc->Story(pw::wdPrimaryFooterStory));
  shapes->AddLine(0, 0, 10, 10, *footer);
  EXPECT_EQ(doc->Shapes()->Count(), 0);
  EXPECT_EQ(Footer()->ShapeRange()->Count(), 1);
}

TEST_F(Stories, UndoPutsBackTheTextAndTheShapesAMarksDeletionTook) {
  for (const bool takes : {false, true}) {
    SCOPED_TRACE(takes ? "Word takes the shapes" : "Word keeps the shapes");
    app.SetMarkTakesShapes(takes);
    SetText(u"第一题\r第二题");
    const pw::ShapePtr line = doc->Shapes()->AddLine(0, 0, 50, 0, *doc->Range(0, 0));
    doc->Range(3, 4)->Delete();  // the first paragraph's mark alone
    EXPECT_EQ(Dump(), takes ? u"第一题第二题\n" : u"第一题第二题\n<shape 1>\n");
    EXPECT_TRUE(doc->Undo());
    EXPECT_EQ(Dump(), u"第一题\n第二题\n<shape 1>\n");
    // The same shape, in its own paragraph again.
    EXPECT_EQ(line->Anchor()->Start(), 0);
    EXPECT_EQ(line->Anchor()->End(), 4);
    line->Delete();
  }
}

TEST_F(Stories, UndoGoesBackEditByEditInEveryStory) {
  SetText(u"ab");
  const pw::RangePtr footer = Footer();
  footer->SetText(u"页脚");
  doc->Range(2, 2)->SetText(u"c");
  EXPECT_EQ(Dump(), u"abc\n");
  EXPECT_TRUE(doc->Undo(2));
  EXPECT_EQ(Dump(), u"ab\n");
  EXPECT_EQ(FooterDump(), u"\n");
  EXPECT_TRUE(doc->Undo());  // the typing of SetText
  EXPECT_TRUE(doc->Undo());  // and the deletion before it
  EXPECT_EQ(Dump(), u"\n");
  EXPECT_FALSE(doc->Undo());
}

TEST_F(Stories, AnRtfSaveCarriesTheHeaderAndFooterAndReadingItBackPutsEachInItsStory) {
  SetText(u"第一题");
  Header()->SetText(u"化学试卷");
  Footer()->SetText(u"第1页");
  app.SaveDocument(*doc, u"C:\\addin\\paper.rtf", pw::wdFormatRTF);
  const std::string rtf = files.ReadBytes(u"C:\\addin\\paper.rtf");
  const size_t header = rtf.find("{\\header ");
  const size_t footer = rtf.find("{\\footer ");
  ASSERT_NE(header, std::string::npos);
  ASSERT_NE(footer, std::string::npos);
  EXPECT_LT(header, footer);
  EXPECT_EQ(rtf.find("\\u21270"), rtf.find("\\u21270", header));  // 化 of the header, in the header
  EXPECT_GT(rtf.rfind("\\u31532"), footer);                       // 第 of the main text, after the footer
  const std::shared_ptr<sim::word::SimDocument> reopened = app.OpenDocument(u"C:\\addin\\paper.rtf");
  EXPECT_EQ(reopened->TextDump(), u"第一题\n");
  EXPECT_EQ(reopened->Story(pw::wdPrimaryHeaderStory)->TextDump(), u"化学试卷\n");
  EXPECT_EQ(reopened->Story(pw::wdPrimaryFooterStory)->TextDump(), u"第1页\n");
}

TEST_F(Stories, EveryHeadersAndFootersShapesAreReachedFromAnyOfThem) {
  SetText(u"正文");
  const pw::ShapesPtr fromHeader =
      doc->Sections()->Item(1)->Headers()->Item(pw::wdHeaderFooterPrimary)->Shapes();
  const pw::ShapesPtr fromFooter =
      doc->Sections()->Item(1)->Footers()->Item(pw::wdHeaderFooterPrimary)->Shapes();
  EXPECT_EQ(fromHeader->Count(), 0);
  const pw::ShapePtr inMain = doc->Shapes()->AddLine(0, 0, 5, 5, *doc->Range(0, 0));
  const pw::ShapePtr inFooter = fromHeader->AddLine(0, 0, 10, 10, *Footer());
  const pw::ShapePtr inHeader = fromFooter->AddLine(0, 0, 20, 20, *Header());
  EXPECT_EQ(doc->Shapes()->Count(), 1);
  ASSERT_EQ(fromHeader->Count(), 2);
  ASSERT_EQ(fromFooter->Count(), 2);
  // The header's story before the footer's; names are the document's, none shared.
  EXPECT_EQ(fromFooter->Item(1)->Anchor()->StoryType(), pw::wdPrimaryHeaderStory);
  EXPECT_EQ(fromFooter->Item(2)->Anchor()->StoryType(), pw::wdPrimaryFooterStory);
  EXPECT_EQ(fromFooter->Item(1)->Name(), inHeader->Name());
  EXPECT_NE(inHeader->Name(), inFooter->Name());
  EXPECT_NE(inFooter->Name(), inMain->Name());
  EXPECT_THROW(fromHeader->AddLine(0, 0, 1, 1, *doc->Range(0, 0)), PlatformError);
  EXPECT_THROW(fromHeader->Item(3), PlatformError);
  inFooter->Delete();
  EXPECT_EQ(fromHeader->Count(), 1);
}

// A first page's own header and footer go along as such, and make the first page differ.
TEST_F(Stories, AnRtfSaveCarriesTheFirstPagesHeaderAndFooter) {
  SetText(u"第一题");
  const auto section = doc->Sections()->Item(1);
  app.SaveDocument(*doc, u"C:\\addin\\plain.rtf", pw::wdFormatRTF);
  EXPECT_EQ(files.ReadBytes(u"C:\\addin\\plain.rtf").find("\\titlepg"), std::string::npos);
  section->Headers()->Item(pw::wdHeaderFooterFirstPage)->Range()->SetText(u"化学试卷");
  section->Footers()->Item(pw::wdHeaderFooterFirstPage)->Range()->SetText(u"第1页");
  app.SaveDocument(*doc, u"C:\\addin\\paper.rtf", pw::wdFormatRTF);
  const std::string rtf = files.ReadBytes(u"C:\\addin\\paper.rtf");
  const size_t titlePage = rtf.find("\\titlepg");
  const size_t header = rtf.find("{\\headerf ");
  const size_t footer = rtf.find("{\\footerf ");
  ASSERT_NE(titlePage, std::string::npos);
  ASSERT_NE(header, std::string::npos);
  ASSERT_NE(footer, std::string::npos);
  EXPECT_LT(titlePage, header);
  EXPECT_EQ(rtf.find("{\\header "), std::string::npos);            // the primary ones are empty
  EXPECT_EQ(rtf.find("\\u21270"), rtf.find("\\u21270", header));   // 化, in the first page's header
  EXPECT_LT(rtf.find("\\u31532", footer), rtf.rfind("\\u31532"));  // 第 of the footer, then the main text's
}

}  // namespace
}  // namespace tarnwick::testing
