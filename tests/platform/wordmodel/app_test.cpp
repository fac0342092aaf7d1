#include "platform/wordmodel/SimShapes.h"
#include "tests/platform/wordmodel/WordFixture.h"
#include "tests/support/SimWord.h"

namespace tarnwick::testing {
namespace {

constexpr char16_t kTemplate[] = u"C:\\addin\\VudiZede.dot";

TEST_F(WordTest, AutoTextEntriesRoundTripThroughTheTemplateFile) {
  files.WriteBytes(kTemplate, "<tarnwick-template version=\"1\"/>");
  app.AddIns()->Add(kTemplate, true);
  auto templ = app.Templates()->Item(u"c:\\ADDIN\\vudizede.dot");
  EXPECT_THROW(templ->AutoTextEntries()->Item(u"箭头"), PlatformError);
  // An entry of formatted text, and one of a floating shape.
  SetText(u"H2O");
  doc->Range(1, 2)->Font()->SetSubscript(true);
  templ->AutoTextEntries()->Add(u"水", *doc->Range(0, 3));
  clipboard.SetImage(platform::ClipFormat::kBitmap, {"png", 8, 4});
  app.Selection()->PasteSpecial(pw::wdFloatOverText, pw::wdPasteEnhancedMetafile);
  Sim(app.Selection()->ShapeRange())->SetAlternativeText(u"arrow");
  templ->AutoTextEntries()->Add(u"箭头", *app.Selection()->Range());
  EXPECT_FALSE(Sim(templ)->Saved());
  templ->Save();
  EXPECT_TRUE(Sim(templ)->Saved());

  // Another Word loads the file and inserts both.
  sim::SimClipboard clip2;
  sim::word::SimWordApp word2(files, codePage, clip2);
  word2.Documents()->Add();
  word2.AddIns()->Add(kTemplate, true);
  auto entries = word2.Templates()->Item(kTemplate)->AutoTextEntries();
  EXPECT_EQ(Sim(entries)->Count(), 2);
  EXPECT_EQ(Sim(entries->Item(u"水"))->Value(), u"H2O");
  auto inserted = entries->Item(u"水")->Insert(*word2.Selection()->Range(), true);
  EXPECT_EQ(inserted->Text(), u"H2O");
  entries->Item(u"箭头")->Insert(*word2.Selection()->Range(), true);
  auto doc2 = word2.SimActiveDocument();
  EXPECT_EQ(doc2->TextDump(), u"H<sub>2</sub>O\n<shape 1>\n");
  auto shapes = word2.ActiveDocument()->Shapes();
  EXPECT_EQ(Sim(shapes->Item(shapes->Count()))->AlternativeText(), u"arrow");

  // Rename, delete, and the add-in's removal.
  EXPECT_THROW(entries->Item(u"水")->SetName(u"箭头"), PlatformError);
  entries->Item(u"水")->SetName(u"冰");
  entries->Item(u"箭头")->Delete();
  EXPECT_EQ(Sim(entries)->Count(), 1);
  word2.AddIns()->Item(kTemplate)->Delete();
  EXPECT_THROW(word2.Templates()->Item(kTemplate), PlatformError);
}

TEST_F(WordTest, AMissingOrUnreadableTemplateIsAnErrorOrLeftAlone) {
  EXPECT_THROW(app.AddIns()->Add(u"C:\\addin\\none.dot", true), PlatformError);
  files.WriteBytes(kTemplate, "not ours");
  app.AddIns()->Add(kTemplate, true);
  auto templ = app.Templates()->Item(kTemplate);
  EXPECT_EQ(Sim(templ->AutoTextEntries())->Count(), 0);
  EXPECT_THROW(templ->Save(), PlatformError);
  EXPECT_EQ(files.ReadBytes(kTemplate), "not ours");
}

// Word's selection is the active window's: an invisible document never becomes the active one,
// and what is selected in it does not move the teacher's selection.
TEST_F(WordTest, AHiddenDocumentLeavesTheActiveWindowAndItsSelectionAlone) {
  SetText(u"学生的试卷");
  app.Selection()->SetRange(0, 2);
  const auto hidden = app.Documents()->Add(false, false);
  EXPECT_EQ(app.SimActiveDocument(), doc);
  const auto line = hidden->Shapes()->AddLine(0, 0, 40, 20, *hidden->Range(0, 0));
  line->Select();
  hidden->Range(0, 0)->Select();
  std::dynamic_pointer_cast<sim::word::SimDocument>(hidden)->Activate();
  EXPECT_EQ(app.SimActiveDocument(), doc);
  EXPECT_EQ(app.Selection()->Type(), pw::wdSelectionNormal);
  EXPECT_EQ(app.Selection()->Range()->Text(), u"学生");
  // A window asked for earlier comes in front again.
  const auto window = app.ActiveWindow();
  app.Documents()->Add();
  window->Activate();
  EXPECT_EQ(app.SimActiveDocument(), doc);
}

// An entry made from a floating shape's anchor paragraph carries the mark; deleting that mark
// alone after an insertion joins the paragraphs and keeps the shape.
TEST_F(WordTest, AnEntryOfAShapeCarriesItsAnchorsParagraphMark) {
  files.WriteBytes(kTemplate, "<tarnwick-template version=\"1\"/>");
  app.AddIns()->Add(kTemplate, true);
  const auto entries = app.Templates()->Item(kTemplate)->AutoTextEntries();
  const auto hidden = app.Documents()->Add(false, false);
  hidden->Range(0, 0)->SetText(u"\r");
  const auto line = hidden->Shapes()->AddLine(0, 0, 40, 20, *hidden->Range(0, 0));
  entries->Add(u"箭头", *line->Anchor());

  SetText(u"甲\r乙");
  const auto inserted = entries->Item(u"箭头")->Insert(*doc->Range(2, 2), true);
  EXPECT_EQ(inserted->Text(), u"\r");
  EXPECT_EQ(inserted->ShapeRange()->Count(), 1);
  EXPECT_EQ(doc->text(), u"甲\r\r乙\r");
  doc->Range(2, 3)->Delete();
  EXPECT_EQ(doc->text(), u"甲\r乙\r");
  ASSERT_EQ(doc->Shapes()->Count(), 1);
  EXPECT_EQ(doc->shapes()[0]->data.anchor, 2);
  // A whole paragraph deleted takes its shapes with it.
  doc->Range(2, 4)->Delete();
  EXPECT_EQ(doc->Shapes()->Count(), 0);
}

// A new template starts with Normal's entries; saving it in the 97-2003 format has a later Word
// show its compatibility checker unless alerts are off; unloading a changed template asks.
TEST_F(WordTest, ANewTemplateBringsNormalsEntriesAndWordAsksWhatItAsks) {
  auto normal = std::make_shared<sim::word::AutoTextState>();
  normal->name = u"我的签名";
  normal->content.Append(u"王老师", {});
  app.templates().front()->entries.push_back(normal);
  const auto templ = app.Documents()->Add(true, false);
  templ->SaveAs(kTemplate, pw::wdFormatTemplate, false);
  EXPECT_EQ(app.CompatibilityChecks(), 1);
  app.SetDisplayAlerts(pw::wdAlertsNone);
  templ->SaveAs(kTemplate, pw::wdFormatTemplate, false);
  EXPECT_EQ(app.CompatibilityChecks(), 1);
  const auto addIn = app.AddIns()->Add(kTemplate, true);
  const auto entries = app.Templates()->Item(kTemplate)->AutoTextEntries();
  ASSERT_EQ(entries->Count(), 1);
  EXPECT_EQ(entries->Item(1)->Name(), u"我的签名");
  entries->Item(1)->Delete();
  addIn->SetInstalled(false);
  EXPECT_EQ(app.SavePrompts(), 1);
}

TEST_F(WordTest, ShapePositionFramesAndTheShapeToPictureSteps) {
  SetText(u"line one\rline two");
  clipboard.SetImage(platform::ClipFormat::kBitmap, {"png", 40, 20});
  Select(9, 9);
  app.Selection()->PasteSpecial(pw::wdFloatOverText, pw::wdPasteEnhancedMetafile);
  auto range = app.Selection()->ShapeRange();
  EXPECT_EQ(range->Count(), 1);
  EXPECT_EQ(range->Width(), 30);
  Sim(range)->SetLeft(12);
  Sim(range)->SetTop(6);
  range->SetRelativeHorizontalPosition(pw::wdRelativeHorizontalPositionPage);
  range->SetRelativeVerticalPosition(pw::wdRelativeVerticalPositionPage);
  EXPECT_EQ(range->Left(), 90 + 12);
  EXPECT_FLOAT_EQ(range->Top(), 72 + 15.6f + 6);
  // Copy and paste as a floating picture, then place it where the original was.
  app.Selection()->Copy();
  EXPECT_TRUE(clipboard.Has(platform::ClipFormat::kPicture));
  app.Selection()->PasteSpecial(pw::wdFloatOverText, pw::wdPasteEnhancedMetafile);
  auto shapes = app.ActiveDocument()->Shapes();
  ASSERT_EQ(shapes->Count(), 2);
  shapes->Item(shapes->Count())->Select(true);
  auto pasted = app.Selection()->ShapeRange();
  pasted->SetRelativeHorizontalPosition(1);
  pasted->SetRelativeVerticalPosition(1);
  Sim(pasted)->SetLeft(102);
  EXPECT_EQ(pasted->Left(), 102);
  // A text selection has no shape range to read.
  Select(0, 3);
  EXPECT_THROW(app.Selection()->ShapeRange()->Left(), PlatformError);
  // Grouping two shapes.
  shapes->Item(1)->Select(true);
  shapes->Item(2)->Select(false);
  auto group = app.Selection()->ShapeRange()->Group();
  EXPECT_EQ(Sim(group)->Type(), pw::msoGroup);
  EXPECT_EQ(shapes->Count(), 1);
}

TEST_F(WordTest, CopyAndPasteCarryRichText) {
  SetText(u"H2O");
  doc->Range(1, 2)->Font()->SetSubscript(true);
  Select(0, 3);
  app.Selection()->Copy();
  EXPECT_EQ(clipboard.GetText(), u"H2O");
  Select(3, 3);
  app.Selection()->Paste();
  EXPECT_EQ(Dump(), u"H<sub>2</sub>OH<sub>2</sub>O\n");
  EXPECT_EQ(app.Selection()->Start(), 6);
  // A bitmap pasted goes in as an inline picture; its alternative text is set as the editor does.
  clipboard.Clear();
  clipboard.SetImage(platform::ClipFormat::kBitmap, {"png", 10, 10});
  app.Selection()->Paste();
  const int32_t s = app.Selection()->Start();
  app.Selection()->SetRange(s - 1, s);
  app.Selection()->InlineShapes()->Item(1)->SetAlternativeText(u"VkxNUjpDRDo=");
  EXPECT_EQ(app.Selection()->Type(), pw::wdSelectionInlineShape);
  EXPECT_EQ(doc->InlineShapes()->Item(1)->AlternativeText(), u"VkxNUjpDRDo=");
}

TEST_F(WordTest, DoubleClickRaisesTheEventBeforeWordActs) {
  clipboard.SetImage(platform::ClipFormat::kBitmap, {"png", 10, 10});
  app.Selection()->Paste();
  std::vector<int32_t> types;
  const auto cookie = app.AddWindowBeforeDoubleClick([&](pw::Selection& sel, bool& cancel) {
    types.push_back(sel.Type());
    cancel = sel.Type() == pw::wdSelectionInlineShape;
  });
  app.DoubleClickText(0);
  EXPECT_EQ(app.WordDoubleClickActions(), 0);
  app.Selection()->PasteSpecial(pw::wdFloatOverText, pw::wdPasteBitmap);
  app.DoubleClickShape(1);
  EXPECT_EQ(app.WordDoubleClickActions(), 1);
  EXPECT_EQ(types, (std::vector<int32_t>{pw::wdSelectionInlineShape, pw::wdSelectionShape}));
  app.RemoveWindowBeforeDoubleClick(cookie);
  app.DoubleClickText(0);
  EXPECT_EQ(types.size(), 2u);
}

TEST_F(WordTest, CommandBarsButtonsAndTheFullScreenBar) {
  auto bars = app.CommandBars();
  auto bar = bars->Add(u"Velmora主菜单", pw::msoBarTop, false, true);
  EXPECT_THROW(bars->Add(u"Velmora主菜单", pw::msoBarTop, false, true), PlatformError);
  auto button = bar->Controls()->Add(pw::msoControlButton, 1, u"", 0, true);
  button->SetCaption(u"化学输入(F2)");
  button->SetTag(u"ChemInputMode");
  button->SetStyle(pw::msoButtonIconAndCaption);
  button->SetPicture(std::make_shared<pw::ButtonPicture>(pw::ButtonPicture{"png", 16, 16}));
  auto popup = bar->Controls()->Add(pw::msoControlPopup, 1, u"", 0, true);
  popup->Controls()->Add(pw::msoControlButton, 1, u"", 0, true)->SetTag(u"drawOrg");
  std::vector<std::u16string> clicked;
  button->AddClickHandler([&](pw::CommandBarControl& c, bool&) { clicked.push_back(c.Tag()); });
  bars->Item(u"Velmora主菜单")->Controls()->Item(1)->Execute();
  EXPECT_EQ(clicked, std::vector<std::u16string>{u"ChemInputMode"});
  button->SetState(pw::msoButtonDown);
  EXPECT_EQ(Sim(button)->State(), pw::msoButtonDown);
  EXPECT_THROW(popup->SetState(1), PlatformError);
  bar->Delete();
  EXPECT_THROW(bars->Item(u"Velmora主菜单"), PlatformError);

  auto window = app.ActiveWindow();
  window->View()->SetType(pw::wdWebView);
  window->View()->SetFullScreen(true);
  EXPECT_TRUE(bars->Item(u"Full Screen")->Visible());
  bars->Item(u"Full Screen")->SetVisible(false);
  window->ActivePane()->View()->Zoom()->SetPercentage(100);
  window->View()->SetType(pw::wdPrintView);
  window->View()->SetFullScreen(false);
  EXPECT_EQ(window->View()->Type(), pw::wdPrintView);
}

TEST_F(WordTest, GetPointFollowsTheFixedLayout) {
  SetText(u"abc\rdef");
  int32_t left = 0, top = 0, width = 0, height = 0;
  app.ActiveWindow()->GetPoint(left, top, width, height, *doc->Range(5, 6));
  // Page at (20, 20) px; margin 90 pt, one character of 10.5 pt, second line of 15.6 pt.
  EXPECT_EQ(left, 20 + 134);  // (90 + 10.5) * 4 / 3 = 134
  EXPECT_EQ(top, 20 + 117);   // (72 + 15.6) * 4 / 3 = 116.8
  EXPECT_EQ(width, 14);
  EXPECT_EQ(height, 21);
}

// Word is aware of the screen's scale: a point is dpi / 72 pixels and the gap between pages grows
// by dpi / 96 (20 px at 96 dpi), and what Word shows at a place is what it reads back there.
TEST_F(WordTest, ThePageIsLaidOutAtTheScreensDpi) {
  SetText(u"abc\fdefg");
  sim::RichShape box;  // 30 pt and 40 pt into page 2, 60 pt wide
  box.kind = 1;
  box.anchor = 4;
  box.relativeHorizontal = box.relativeVertical = 1;
  box.left = 30;
  box.top = 40;
  box.width = 60;
  box.height = 30;
  doc->AddShape(box);
  struct Case {
    int32_t dpi;
    int32_t left, top, width, height;  // of "fg", on page 2's first line
    int32_t shapeLeft, shapeTop, shapeWidth;
  };
  // "fg": gap + 111 pt across; gap + 841.9 pt (page 1) + gap + 72 pt down; 21 pt by 15.6 pt.
  for (const Case& c : {Case{96, 20 + 148, 1259, 28, 21, 20 + 40, 1216, 80},
                        Case{120, 25 + 185, 1573, 35, 26, 25 + 50, 1520, 100},
                        Case{144, 30 + 222, 1888, 42, 31, 30 + 60, 1824, 120}}) {
    SCOPED_TRACE(c.dpi);
    app.view().dpi = c.dpi;
    int32_t left = 0, top = 0, width = 0, height = 0;
    app.ActiveWindow()->GetPoint(left, top, width, height, *doc->Range(6, 8));
    EXPECT_EQ(left, c.left);
    EXPECT_EQ(top, c.top);
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, c.height);
    const pw::PointHit hit = app.ActiveWindow()->RangeFromPoint(left + 2, top + 2);
    ASSERT_TRUE(hit.range);
    EXPECT_EQ(hit.range->Start(), 6);
    int32_t sl = 0, st = 0, sw = 0, sh = 0;
    app.ShapeScreenRect(*doc, doc->shapes()[0]->data, sl, st, sw, sh);
    EXPECT_EQ(sl, c.shapeLeft);
    EXPECT_EQ(st, c.shapeTop);
    EXPECT_EQ(sw, c.shapeWidth);
    EXPECT_TRUE(app.ActiveWindow()->RangeFromPoint(sl + sw - 2, st + sh - 2).shape);
  }
}

TEST_F(WordTest, DocumentsSaveAndOpen) {
  SetText(u"Fe3+ 化学\vx");
  doc->Range(2, 4)->Font()->SetSuperscript(true);
  clipboard.SetImage(platform::ClipFormat::kBitmap, {sim::word::BlankPng(2, 2), 2, 2});
  Select(1, 1);
  app.Selection()->Paste();
  doc->SaveAs(u"C:\\addin\\out.rtf", pw::wdFormatRTF);
  doc->SaveAs(u"C:\\addin\\out.html", pw::wdFormatHTML);
  doc->SaveAs(u"C:\\addin\\out.txt", sim::word::SimWordApp::kFormatTextDump);
  EXPECT_EQ(files.ReadBytes(u"C:\\addin\\out.txt"), "F<pic>e<sup>3+</sup> 化学<br>x\n");
  const std::string html = files.ReadBytes(u"C:\\addin\\out.html");
  EXPECT_NE(html.find("<sup>3+</sup>"), std::string::npos);
  EXPECT_NE(html.find("data:image/png;base64,"), std::string::npos);
  auto opened = app.OpenDocument(u"C:\\addin\\out.rtf");
  EXPECT_EQ(opened->TextDump(), u"F<pic>e<sup>3+</sup> 化学<br>x\n");
  EXPECT_EQ(app.Documents()->Count(), 2);
}

}  // namespace
}  // namespace tarnwick::testing
