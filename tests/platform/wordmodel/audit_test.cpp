#include "tests/platform/wordmodel/WordFixture.h"
#include "tests/support/SimWord.h"

namespace tarnwick::testing {
namespace {

TEST_F(WordTest, InsertAfterAtTheDocumentsEndStaysBeforeTheFinalMark) {
  SetText(u"ab");
  Select(0, doc->Length());
  app.Selection()->InsertAfter(u"①");
  EXPECT_EQ(doc->text(), u"ab①\r");
  app.Selection()->Collapse(pw::wdCollapseEnd);
  app.Selection()->TypeText(u"x");
  EXPECT_EQ(doc->text(), u"ab①x\r");
}

TEST_F(WordTest, TheTemplateAddInComesAndGoesByItsFullNameInAnyCase) {
  files.WriteBytes(u"C:\\addin\\VudiZede.dot", "<tarnwick-template version=\"1\"/>");
  for (int round = 0; round < 2; ++round) {
    app.AddIns()->Add(u"C:\\addin\\VudiZede.dot");
    EXPECT_EQ(Sim(app.AddIns())->Count(), 1);
    EXPECT_NO_THROW(app.Templates()->Item(u"C:\\addin\\vudizede.dot"));
    app.AddIns()->Item(u"c:\\ADDIN\\vudizede.dot")->Delete();
    EXPECT_EQ(Sim(app.AddIns())->Count(), 0);
    EXPECT_THROW(app.Templates()->Item(u"C:\\addin\\VudiZede.dot"), PlatformError);
  }
}

// The charge loop: find-next from a selection, the match selected each time; a negated set also
// takes the paragraph mark after a charge at the end of the text.
TEST_F(WordTest, FindNextWalksTheChargesOfASelection) {
  SetText(u"NO3- x SO42- Fe3+");
  Select(0, doc->Length() - 1);
  auto find = app.Selection()->Find();
  find->SetWrap(pw::wdFindStop);
  find->ClearFormatting();
  find->SetText(u"[A-Za-z\\]2-9]{1,2}[＋－\\+\\-][!A-Z1-9]");
  find->SetMatchWildcards(true);
  std::vector<std::pair<int32_t, int32_t>> got;
  while (got.size() < 10 && find->Execute())
    got.emplace_back(app.Selection()->Start(), app.Selection()->End());
  EXPECT_EQ(got, (std::vector<std::pair<int32_t, int32_t>>{{1, 5}, {9, 13}, {14, 18}}));
}

// Sending a drawing again deletes the picture still selected from the double-click.
TEST_F(WordTest, DeletingASelectedPictureOrShapeLeavesTheText) {
  clipboard.SetImage(platform::ClipFormat::kBitmap, {"png", 10, 10});
  SetText(u"ab");
  Select(1, 1);
  app.Selection()->Paste();
  Select(1, 2);
  ASSERT_EQ(app.Selection()->Type(), pw::wdSelectionInlineShape);
  app.Selection()->Delete();
  EXPECT_EQ(doc->text(), u"ab\r");
  app.Selection()->PasteSpecial(pw::wdFloatOverText, pw::wdPasteEnhancedMetafile);
  ASSERT_EQ(app.Selection()->Type(), pw::wdSelectionShape);
  app.Selection()->Delete();
  EXPECT_EQ(doc->Shapes()->Count(), 0);
  EXPECT_EQ(doc->text(), u"ab\r");
}

// The arrow tool and the drag-insert window read the anchor and the indents of a selected shape.
TEST_F(WordTest, ASelectedShapesRangeIsItsAnchor) {
  SetText(u"abc\rdef");
  Select(5, 5);
  Sim(app.Selection()->ParagraphFormat())->SetLeftIndent(12);
  clipboard.SetImage(platform::ClipFormat::kBitmap, {"png", 10, 10});
  app.Selection()->PasteSpecial(pw::wdFloatOverText, pw::wdPasteBitmap);
  doc->Shapes()->Item(1)->Select();
  auto range = app.Selection()->Range();
  EXPECT_EQ(range->Start(), 4);
  EXPECT_EQ(app.Selection()->ParagraphFormat()->LeftIndent(), 12);
  int32_t l, t, w, h;
  app.ActiveWindow()->GetPoint(l, t, w, h, *range);
  EXPECT_EQ(t, 137);  // 20 + (72 + 15.6) pt at 4/3 pixel a point
}

TEST_F(WordTest, ClickPlacesTheCaretWhereGetPointShowsText) {
  std::u16string text = u"first\rsecond line\r";
  text += std::u16string(60, u'\r');  // page 2 starts at the 45th paragraph
  text += u"on page two";
  SetText(text);
  auto window = app.ActiveWindow();
  struct Case {
    int32_t view, zoom, pos;
  } cases[] = {{pw::wdPrintView, 100, 9},
               {pw::wdPrintView, 150, 3},
               {pw::wdPrintView, 100, 85},
               {pw::wdWebView, 100, 9},
               {pw::wdWebView, 75, 87}};
  for (const Case& c : cases) {
    window->View()->SetType(c.view);
    window->ActivePane()->View()->Zoom()->SetPercentage(c.zoom);
    int32_t l, t, w, h;
    window->GetPoint(l, t, w, h, *doc->Range(c.pos, c.pos));
    app.ClickAt(l + 2, t + h / 2);
    EXPECT_EQ(app.Selection()->Type(), pw::wdSelectionIP);
    EXPECT_EQ(app.Selection()->Start(), c.pos) << c.view << " " << c.zoom;
  }
  window->View()->SetType(pw::wdPrintView);
  window->ActivePane()->View()->Zoom()->SetPercentage(100);
  int32_t l, t, w, h;
  window->GetPoint(l, t, w, h, *doc->Range(0, 0));
  app.ClickAt(l + 600, t + 2);  // right of the line's end
  EXPECT_EQ(app.Selection()->Start(), 5);
  app.ClickAt(l - 50, t - 50);  // in the top margin
  EXPECT_EQ(app.Selection()->Start(), 0);
  window->GetPoint(l, t, w, h, *doc->Range(81, 81));
  app.ClickAt(l, t + 300);  // below the last line of page 2
  EXPECT_EQ(app.Selection()->Start(), doc->Length() - 1);
  app.ClickAt(-100000, 2000000000);  // far outside every page
  EXPECT_EQ(app.Selection()->Start(), doc->Length() - 1);
}

// The arrow tool and the drag-insert window add the indents to a point measured from the anchor's
// screen point, so a line starts on the screen where its indents put it.
TEST_F(WordTest, ALineStartsOnTheScreenAtItsIndents) {
  SetText(u"abc\r" + std::u16string(50, u'x'));
  auto pf = Sim(doc->Range(4, 4))->ParagraphFormat();
  Sim(pf)->SetLeftIndent(21);
  Sim(pf)->SetFirstLineIndent(10.5f);
  struct Case {
    int32_t pos, left;
  } cases[] = {
      {0, 20 + 120}, {4, 20 + 162}, {6, 20 + 190}, {4 + 39, 20 + 148}};  // (90 + indent + 10.5 column) x 4/3
  for (const Case& c : cases) {
    int32_t l, t, w, h;
    app.ActiveWindow()->GetPoint(l, t, w, h, *doc->Range(c.pos, c.pos));
    EXPECT_EQ(l, c.left) << c.pos;
    app.ClickAt(l + 2, t + 2);
    EXPECT_EQ(app.Selection()->Start(), c.pos);
  }
}

TEST_F(WordTest, TheCharacterFrameStartsAtTheIndentedAnchor) {
  SetText(u"abc\rdef");
  Sim(Sim(doc->Range(4, 4))->ParagraphFormat())->SetLeftIndent(20);
  clipboard.SetImage(platform::ClipFormat::kBitmap, {"png", 40, 40});
  Select(5, 5);
  app.Selection()->PasteSpecial(pw::wdFloatOverText, pw::wdPasteBitmap);
  auto shapes = app.Selection()->ShapeRange();
  shapes->SetRelativeHorizontalPosition(pw::wdRelativeHorizontalPositionPage);
  Sim(shapes)->SetLeft(200);
  shapes->SetRelativeHorizontalPosition(pw::wdRelativeHorizontalPositionCharacter);
  EXPECT_FLOAT_EQ(shapes->Left(), 200 - 90 - 20);  // anchored at the paragraph's start
}

TEST_F(WordTest, ClickOnAFloatingShapeSelectsIt) {
  SetText(u"abc\rdef");
  clipboard.SetImage(platform::ClipFormat::kBitmap, {"png", 40, 40});
  Select(4, 4);
  app.Selection()->PasteSpecial(pw::wdFloatOverText, pw::wdPasteBitmap);
  auto shapes = app.Selection()->ShapeRange();
  shapes->SetRelativeHorizontalPosition(pw::wdRelativeHorizontalPositionPage);
  shapes->SetRelativeVerticalPosition(pw::wdRelativeVerticalPositionPage);
  Sim(shapes)->SetLeft(300);
  Sim(shapes)->SetTop(150);
  // Page 1 starts at pixel (20, 20); 96 dpi at 100 %: a point is 4/3 pixel.
  app.ClickAt(20 + 300 * 4 / 3 + 5, 20 + 150 * 4 / 3 + 5);
  EXPECT_EQ(app.Selection()->Type(), pw::wdSelectionShape);
  app.ClickAt(20 + 300 * 4 / 3 - 5, 20 + 150 * 4 / 3 + 5);
  EXPECT_EQ(app.Selection()->Type(), pw::wdSelectionIP);
}

// The passes of the automatic subscripts read the selection after a replace-all that shortened it.
TEST_F(WordTest, TheSelectionFollowsAReplaceAllInsideIt) {
  SetText(u"Na+  x NH4+ 　y z");
  Select(0, 14);
  auto find = app.Selection()->Find();
  find->ClearFormatting();
  find->Replacement()->ClearFormatting();
  find->SetText(u"([!　 ][+＋])[　 ]{1,}");
  find->SetMatchWildcards(true);
  find->Replacement()->SetText(u"\\1");
  find->Execute(pw::wdReplaceAll);
  EXPECT_EQ(doc->text(), u"Na+x NH4+y z\r");
  EXPECT_EQ(Sim(app.Selection())->Text(), u"Na+x NH4+y");
}

// The drop of the arrow tool and the gallery: the caret goes to the top of the page under it, the
// entry's shape comes in anchored there and is placed from the anchor's screen point; a click
// there then meets the shape.
TEST_F(WordTest, AnEntrysShapeIsPlacedFromTheAnchorOfThePageItWentTo) {
  files.WriteBytes(u"C:\\addin\\VudiZede.dot", "<tarnwick-template version=\"1\"/>");
  app.AddIns()->Add(u"C:\\addin\\VudiZede.dot");
  auto templ = app.Templates()->Item(u"C:\\addin\\vudizede.dot");
  SetText(std::u16string(50, u'\r'));
  clipboard.SetImage(platform::ClipFormat::kBitmap, {"png", 40, 40});
  Select(3, 3);
  app.Selection()->PasteSpecial(pw::wdFloatOverText, pw::wdPasteBitmap);
  auto sr = app.Selection()->ShapeRange();
  sr->SetRelativeHorizontalPosition(pw::wdRelativeHorizontalPositionColumn);
  sr->SetRelativeVerticalPosition(pw::wdRelativeVerticalPositionParagraph);
  Sim(sr)->SetLeft(0);
  Sim(sr)->SetTop(0);
  templ->AutoTextEntries()->Add(u"箭头", *app.Selection()->Range());
  Sim(sr)->Delete();
  EXPECT_EQ(doc->Shapes()->Count(), 0);
  Select(46, 46);
  app.Selection()->Collapse(pw::wdCollapseStart);
  app.Selection()->GoTo(pw::wdGoToPage, pw::wdGoToAbsolute,
                        app.Selection()->Information(pw::wdActiveEndPageNumber));
  EXPECT_EQ(app.Selection()->Start(), 44);
  templ->AutoTextEntries()->Item(u"箭头")->Insert(*app.Selection()->Range(), true);
  auto shapes = app.ActiveDocument()->Shapes();
  ASSERT_EQ(shapes->Count(), 1);
  auto s = shapes->Item(shapes->Count());
  s->Select();
  EXPECT_EQ(app.Selection()->Type(), pw::wdSelectionShape);
  EXPECT_EQ(app.Selection()->Range()->Start(), 44);
  EXPECT_EQ(Sim(s)->Top(), 0);
  int32_t l, t, w, h;
  app.ActiveWindow()->GetPoint(l, t, w, h, *app.Selection()->Range());
  s->SetLeft(200 * 3 / 4.0f);  // 200 and 100 pixels from the anchor at 100 %
  s->SetTop(100 * 3 / 4.0f);
  app.ClickAt(l + 200 + 3, t + 100 + 3);
  EXPECT_EQ(app.Selection()->Type(), pw::wdSelectionShape);
  EXPECT_EQ(Dump(), std::u16string(50, u'\n') + u"\n<shape 1>\n");
}
}  // namespace
}  // namespace tarnwick::testing
