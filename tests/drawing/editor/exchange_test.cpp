// The drawing leaving the canvas and coming back: the bitmap on the clipboard, the envelope read
// back, and the send into Word with its marker.
#include <gtest/gtest.h>

#include <algorithm>
#include <new>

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

namespace tarnwick::drawing {
namespace {

// The machine's canvas, counting the surfaces the editor makes and the largest of them.
class WatchedCanvas final : public platform::Canvas {
 public:
  explicit WatchedCanvas(platform::Canvas& canvas) : c_(canvas) {}
  std::unique_ptr<platform::Surface> CreateSurface(int32_t width, int32_t height,
                                                   platform::ColorRef back_color) override {
    ++made;
    largest = std::max(largest, int64_t{width} * height);
    if (memory >= 0 && int64_t{width} * height > memory) throw std::bad_alloc();
    return c_.CreateSurface(width, height, back_color);
  }
  int32_t ScreenDpi() const override { return c_.ScreenDpi(); }
  platform::ColorRef TranslateColor(platform::ColorRef color, int32_t palette) const override {
    return c_.TranslateColor(color, palette);
  }
  platform::ColorRef SysColor(int32_t index) const override { return c_.SysColor(index); }
  platform::Picture LoadPicture(std::string_view bytes) const override { return c_.LoadPicture(bytes); }
  std::string EncodePng(const platform::Image& image) const override { return c_.EncodePng(image); }
  std::string EncodeJpeg(const platform::Image& image, int32_t quality) const override {
    return c_.EncodeJpeg(image, quality);
  }
  platform::SizeI TextExtent(std::u16string_view text, const platform::Font& font) const override {
    return c_.TextExtent(text, font);
  }
  platform::RectI MeasureInkBounds(std::u16string_view text, const platform::Font& font) override {
    return c_.MeasureInkBounds(text, font);
  }

  int32_t made = 0;
  int64_t largest = 0;
  // Pixels a surface can have before memory runs out; -1 for no end.
  int64_t memory = -1;

 private:
  platform::Canvas& c_;
};

struct FarDrawing : ::testing::Test, testing::EditorMachine {
  FarDrawing() {
    const EditorEnv base = editor.Env();
    dialog = frmChemDrawer::Show(
        ctx, {base.ws, watched, base.regex, base.gdip, base.drawEnv, base.publishDrawSettings, base.codePage},
        nullptr);
  }
  chemDraw& Draw() { return dialog->myDraw(); }
  void Load(std::u16string_view data) {
    Draw().CreateObjByString(u"//Start@\r\n" + std::u16string(data) + u"\r\n//End");
    watched.made = 0;
    watched.largest = 0;
  }
  std::optional<platform::ClipImage> Clip() { return ui.clipboard().GetImage(platform::ClipFormat::kBitmap); }

  WatchedCanvas watched{canvas};
  std::shared_ptr<frmChemDrawer> dialog;
};

TEST_F(FarDrawing, APictureIsMadeOfTheDrawingsOwnBoundsAndATooLargeOneIsRefusedBeforeAnySurface) {
  // A short line far out on the canvas: a picture of the line, rendered at about its size.
  Load(u"29990,29990Line:0,0,9,9,10,0,0,,Text:Arc:");
  ASSERT_TRUE(Draw().CopyPic2Clip());
  ASSERT_TRUE(Clip());
  EXPECT_LE(Clip()->width, 16);
  EXPECT_LE(Clip()->height, 16);
  EXPECT_EQ(watched.made, 1);
  EXPECT_LE(watched.largest, 50 * 50);

  // An object at (30000, 30000) goes to Word as a picture.
  Load(u"30000,30000Line:0,0,40,0,10,0,0,,Text:Arc:");
  ui.clipboard().Clear();
  ASSERT_TRUE(SendDrawingToWord(ctx, Draw(), kOrganicPrefix));
  EXPECT_EQ(ui.MsgBoxes().size(), 0u) << LastMessage();
  ASSERT_EQ(word.SimActiveDocument()->pictures().size(), 1u);
  EXPECT_EQ(Clip()->width, 44);
  EXPECT_LE(watched.largest, 80 * 40);

  // Two lines 9000 pixels apart on both axes, more than 64 megapixels between them: a message,
  // no surface, the clipboard and the drawing as they were.
  Load(u"0,0Line:0,0,10,0,10,0,0,,Text:Arc:#@9000,9000Line:0,0,10,0,10,0,0,,Text:Arc:");
  ui.clipboard().SetText(u"kept");
  EXPECT_FALSE(SendDrawingToWord(ctx, Draw(), kOrganicPrefix));
  EXPECT_EQ(LastMessage().rfind("图形太大，", 0), 0u) << LastMessage();
  EXPECT_EQ(watched.made, 0);
  EXPECT_EQ(ui.clipboard().GetText(), u"kept");
  EXPECT_EQ(word.SimActiveDocument()->pictures().size(), 1u);
  EXPECT_EQ(Draw().objCol().objCount(), 2);
}

// Memory running out while the picture is made, in the add-in's own allocations or in the system's
// canvas: a message, nothing pasted, the clipboard and the drawing as they were.
TEST_F(FarDrawing, RunningOutOfMemoryWhileThePictureIsMadeSaysSoAndSendsNothing) {
  // The simulated canvas refuses a surface Cairo cannot make as the system's does, with an error.
  try {
    canvas.CreateSurface(40000, 10);
    ADD_FAILURE() << "a surface 40000 pixels wide was made";
  } catch (const PlatformError& e) {
    EXPECT_EQ(e.code(), 7);
  }

  struct Case {
    const char16_t* drawing;
    int64_t memory;
  };
  for (const Case& c :
       {Case{u"100,100Line:0,0,100,0,10,0,0,,Text:Arc:", 1000},
        Case{u"0,0Line:0,0,10,0,10,0,0,,Text:Arc:#@40000,0Line:0,0,10,0,10,0,0,,Text:Arc:", -1}}) {
    SCOPED_TRACE(ToUtf8(c.drawing));
    Load(c.drawing);
    const std::u16string before = Draw().GetDataString();
    watched.memory = c.memory;
    ui.clipboard().SetText(u"kept");
    const size_t boxes = ui.MsgBoxes().size();
    EXPECT_FALSE(SendDrawingToWord(ctx, Draw(), kOrganicPrefix));
    ASSERT_EQ(ui.MsgBoxes().size(), boxes + 1);
    EXPECT_EQ(LastMessage().rfind("内存不足，", 0), 0u) << LastMessage();
    EXPECT_EQ(ui.clipboard().GetText(), u"kept");
    EXPECT_TRUE(word.SimActiveDocument()->pictures().empty());
    EXPECT_EQ(Draw().GetDataString(), before);
    watched.memory = -1;
  }
  // With memory again, the same drawing goes.
  Load(u"100,100Line:0,0,100,0,10,0,0,,Text:Arc:");
  EXPECT_TRUE(SendDrawingToWord(ctx, Draw(), kOrganicPrefix));
  EXPECT_EQ(word.SimActiveDocument()->pictures().size(), 1u);
}

}  // namespace
}  // namespace tarnwick::drawing
