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
