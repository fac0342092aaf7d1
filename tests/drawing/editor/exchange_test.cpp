// The drawing leaving the canvas and coming back: the bitmap on the clipboard, the envelope read
// back, and the send into Word with its marker.
#include <gtest/gtest.h>

#include "base/error.h"
#include "drawing/editor/SendToWord.h"
#include "platform/clipboard.h"
#include "services/modBase.h"
#include "tests/drawing/editor/EditorFixture.h"

namespace tarnwick::drawing {
namespace {

namespace pw = platform::word;
namespace pui = platform::ui;

struct Exchange : ::testing::Test, testing::EditorMachine {
  Exchange() { Open(); }
  void Load(std::u16string_view data) {
    Canvas().CreateObjByString(u"//Start@\r\n" + std::u16string(data) + u"\r\n//End");
  }
  std::optional<platform::ClipImage> Clip() { return ui.clipboard().GetImage(platform::ClipFormat::kBitmap); }
  sim::word::SimDocument& Doc() { return *word.SimActiveDocument(); }
  // Inline pictures in document order: their alternative texts.
  std::vector<std::u16string> AltTexts() {
    std::vector<std::pair<int32_t, std::u16string>> found;
    for (const auto& p : Doc().pictures()) {
      if (const int32_t pos = Doc().PicturePosition(p); pos >= 0) found.emplace_back(pos, p->picture.altText);
    }
    std::sort(found.begin(), found.end());
    std::vector<std::u16string> out;
    for (auto& f : found) out.push_back(f.second);
    return out;
  }
  std::u16string Marker() { return AltTextMarker(codePage, kOrganicPrefix, Canvas().GetDataString()); }
  bool Send() { return SendDrawingToWord(ctx, Canvas(), kOrganicPrefix); }
};

TEST_F(Exchange, EmptyCanvasSaysSoAndLeavesTheClipboardAlone) {
  ui.clipboard().SetText(u"kept");
  EXPECT_FALSE(Canvas().CopyPic2Clip());
  EXPECT_EQ(LastMessage(), "绘图区没有任何内容！");
  EXPECT_EQ(ui.clipboard().GetText(), u"kept");
  // Objects that draw nothing are no picture either.
  Load(u"10,10Line:Text:Arc:0,0,0,0,0,360,0");
  ASSERT_EQ(Canvas().objCol().objCount(), 1);
  EXPECT_FALSE(Canvas().CopyPic2Clip());
  EXPECT_EQ(ui.clipboard().GetText(), u"kept");
}

TEST_F(Exchange, BitmapIsTheDrawingCroppedWithMarginsAndHoldsObjectsBeyondTheCanvas) {
  Load(u"100,100Line:0,0,100,0,10,0,0,,Text:Arc:");
  ASSERT_TRUE(Canvas().CopyPic2Clip());
  ASSERT_TRUE(Clip());
  EXPECT_EQ(Clip()->width, 104);
  EXPECT_EQ(Clip()->height, 4);
  const std::string before = Data();
  EXPECT_EQ(Data(), before);

  // One object dragged off the top left, one off the right: both are in the picture.
  Load(u"-60,-40Line:0,0,40,0,10,0,0,,Text:Arc:#@700,300Line:0,0,40,0,10,0,0,,Text:Arc:");
  ASSERT_TRUE(Canvas().CopyPic2Clip());
  EXPECT_EQ(Clip()->width, 800 + 4);
  EXPECT_EQ(Clip()->height, 340 + 4);
  const platform::Image image = canvas.LoadPicture(Clip()->png).pixels();
  EXPECT_NE(image.At(22, 1) & 0xFFFFFF, 0xFFFFFFu) << "the left line";
  EXPECT_NE(image.At(780, 341) & 0xFFFFFF, 0xFFFFFFu) << "the right line";
  EXPECT_EQ(Data(), "-60,-40Line:0,0,40,0,10,0,0,,Text:Arc:#@700,300Line:0,0,40,0,10,0,0,,Text:Arc:");
}

TEST_F(Exchange, ReaderRebuildsOrRefusesWholeAndLeavesTheCanvasIdle) {
  Load(
      u"12,30Line:0,0,5,5,10,1,0,Text 1,Text 2|Text:{\\rtf1 C},0,0,Text 1|{\\rtf1 H},9,9,Text "
      u"2|Arc:0,0,100,60,0,360,1");
  EXPECT_EQ(Data(),
            "12,30Line:0,0,5,5,10,1,0,Text 1,Text 2Text:{\\rtf1 C},0,0,Text 1|{\\rtf1 H},9,9,Text "
            "2Arc:0,0,100,60,0,360,1");
  const std::string good = Data();

  // A shape under creation and a selection go with the old drawing.
  Canvas().ArmTool(kShpPolyline);
  Click(300, 300);
  Move(350, 300);
  Load(u"1,1Line:0,0,9,0,10,0,0,,Text:Arc:");
  EXPECT_EQ(Canvas().msMode(), EditMode::kIdle);
  EXPECT_FALSE(Canvas().PolyDrawing());
  EXPECT_EQ(Canvas().selOBJS().size(), 1u);
  Load(
      u"12,30Line:0,0,5,5,10,1,0,Text 1,Text 2|Text:{\\rtf1 C},0,0,Text 1|{\\rtf1 H},9,9,Text "
      u"2|Arc:0,0,100,60,0,360,1");

  const std::u16string bad[] = {
      u"//Start@\r\n1,1Line:0,0,9,0,10,0,0,,Text:Arc://End",  // no line break before the end
      u"//Start@\r\n1,1Text:Arc:\r\n//End",                   // no "Line:"
      u"//Start@\r\n1,xLine:0,0,9,0,10,0,0,,Text:Arc:\r\n//End",
      u"//Start@\r\n1,1Line:0,0,nine,0,10,0,0,,Text:Arc:\r\n//End",
      u"no envelope at all",
  };
  for (const auto& text : bad) {
    EXPECT_THROW(Canvas().CreateObjByString(text), PlatformError) << ToUtf8(text);
    EXPECT_EQ(Data(), good) << ToUtf8(text);
  }
  // Reached through the dialog link, the failure is a message and nothing else.
  EXPECT_NO_THROW(editor.Dialog(u"frmChemDrawer")->CreateObjByString(bad[2]));
  EXPECT_NE(LastMessage().find("损坏"), std::string::npos);
  EXPECT_EQ(Data(), good);
}

TEST_F(Exchange, SendPastesAMarkedPictureAndReplacesOnlyAMarkedSelection) {
  pw::Selection& sel = *word.Selection();
  sel.TypeText(u"甲乙");
  // A photograph in the text, selected when the drawing is sent: it stays.
  ui.clipboard().Clear();
  ui.clipboard().SetImage(platform::ClipFormat::kBitmap,
                          {canvas.EncodePng(platform::Image(8, 8, 0xFF336699)), 8, 8});
  sel.SetRange(1, 1);
  sel.Paste();
  sel.SetRange(1, 2);
  sel.InlineShapes()->Item(1)->SetAlternativeText(u"照片");

  Load(u"10,10Line:0,0,40,0,10,0,0,,Text:Arc:");
  ASSERT_TRUE(Send());
  EXPECT_EQ(AltTexts(), (std::vector<std::u16string>{u"照片", Marker()}));
  EXPECT_EQ(sel.Type(), pw::wdSelectionInlineShape);
  EXPECT_EQ(Base64Decode(codePage, Marker()),
            u"VLMR:CD://Start@\r\n10,10Line:0,0,40,0,10,0,0,,Text:Arc:\r\n//End");

  // Still selected, the drawing's picture is replaced by the next send.
  Load(u"10,10Line:0,0,80,0,10,0,0,,Text:Arc:");
  ASSERT_TRUE(Send());
  EXPECT_EQ(AltTexts(), (std::vector<std::u16string>{u"照片", Marker()}));
  EXPECT_EQ(ToUtf8(Doc().TextDump()), "甲<pic><pic>乙\n");

  // An empty canvas deletes nothing and pastes nothing.
  ui.clipboard().SetText(u"other");
  Canvas().CreateObjByString(u"//Start@\r\n\r\n//End");
  EXPECT_FALSE(Send());
  EXPECT_EQ(AltTexts().size(), 2u);
  EXPECT_EQ(ToUtf8(Doc().TextDump()), "甲<pic><pic>乙\n");
}

TEST_F(Exchange, ASendReplacesExactlyThePicturesADoubleClickReopens) {
  const auto marker = [&](std::u16string_view kind) {
    return Base64Encode(codePage, u"VLMR:" + std::u16string(kind) + u"://Start@\r\n\r\n//End");
  };
  const struct {
    std::u16string alt;
    bool drawing;
  } cases[] = {
      {marker(u"CD"), true},
      {u"说明: " + marker(u"PC"), true},
      {u"说明:\u3000" + marker(u"SM"), true},
      {u"x说明: " + marker(u"CD"), false},
      {marker(u"XX"), false},
      {u"照片", false},
      {u"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsDrawingMarker(codePage, c.alt), c.drawing) << ToUtf8(c.alt);
    const auto decoded = DecodeDrawingMarker(codePage, c.alt);
    EXPECT_EQ(decoded && !DrawingFormOfKind(decoded->kind).empty(), c.drawing) << ToUtf8(c.alt);
  }
}

TEST_F(Exchange, DrawingTooLongForTheAlternativeTextIsRefusedWhole) {
  std::u16string data;
  for (int i = 0; i < 1000; ++i) {
    if (i) data += u"#@";
    data +=
        FromUtf8(std::to_string(i % 600) + "," + std::to_string(i % 300) + "Line:0,0,10,0,10,0,0,,Text:Arc:");
  }
  Load(data);
  ASSERT_GT(Marker().size(), kMaxAltTextLength);
  ui.clipboard().SetText(u"kept");
  EXPECT_FALSE(Send());
  EXPECT_NE(LastMessage().find("长度限制"), std::string::npos);
  EXPECT_EQ(AltTexts().size(), 0u);
  EXPECT_EQ(ui.clipboard().GetText(), u"kept");
}

}  // namespace
}  // namespace tarnwick::drawing
