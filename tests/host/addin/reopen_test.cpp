#include "drawing/model/PictureMarker.h"
#include "services/modBase.h"
#include "tests/host/addin/HostFixture.h"

namespace tarnwick::testing {
namespace {

// Stands in for the structure editor's dialogs: records what the host asks of them.
class RecordingDialog final : public DrawingDialog {
 public:
  explicit RecordingDialog(std::vector<std::u16string>& log, std::u16string name)
      : log_(log), name_(std::move(name)) {}
  void Show() override { log_.push_back(name_ + u".Show"); }
  void CreateObjByString(std::u16string_view sStr) override {
    log_.push_back(name_ + u".CreateObjByString:" + std::u16string(sStr));
  }

 private:
  std::vector<std::u16string>& log_;
  std::u16string name_;
};

constexpr char16_t kEnvelope[] = u"//Start@\r\nObj 00000001|VLMR:x\r\n//End";

class ReopenTest : public HostTest {
 protected:
  void SetUp() override {
    connect_->OnConnection(machine_->word, platform::office::ext_cm_Startup);
    for (const char16_t* form : {u"frmChemDrawer", u"frmProc", u"frmDrawSymbol"}) {
      dialogs_.push_back(std::make_unique<RecordingDialog>(log_, form));
    }
    ctx().windows.drawingDialog = [this](std::u16string_view form) -> DrawingDialog* {
      if (form == u"frmChemDrawer") return dialogs_[0].get();
      if (form == u"frmProc") return dialogs_[1].get();
      if (form == u"frmDrawSymbol") return dialogs_[2].get();
      return nullptr;
    };
    machine_->word.Documents()->Add();
    doc_ = machine_->word.SimActiveDocument();
    doc_->Replace(0, 0, u"ab", doc_->InsertionFormat(0));
  }

  std::u16string Marker(std::u16string_view kind) {
    return Base64Encode(machine_->codePage, u"VLMR:" + std::u16string(kind) + u":" + kEnvelope);
  }

  // An inline picture at position 1 with that alternative text; double-clicked.
  void DoubleClickInline(std::u16string altText) {
    sim::RichText rich;
    sim::RichPicture picture;
    picture.altText = std::move(altText);
    rich.AppendPicture(picture, {});
    doc_->ReplaceRich(1, 1, rich);
    machine_->word.DoubleClickText(1);
  }

  void DoubleClickFloating(std::u16string altText) {
    sim::RichShape shape;
    shape.kind = 13;
    shape.altText = std::move(altText);
    shape.width = shape.height = 20;
    doc_->AddShape(shape);
    machine_->word.DoubleClickShape(static_cast<int32_t>(doc_->shapes().size()));
  }

  std::vector<std::u16string> log_;
  std::vector<std::unique_ptr<RecordingDialog>> dialogs_;
  std::shared_ptr<sim::word::SimDocument> doc_;
};

TEST_F(ReopenTest, AnInlineDrawingReopensInItsDialogAndWordDoesNotAct) {
  DoubleClickInline(Marker(u"CD"));
  EXPECT_EQ(log_, (std::vector<std::u16string>{u"frmChemDrawer.Show", u"frmChemDrawer.CreateObjByString:" +
                                                                          std::u16string(kEnvelope)}));
  EXPECT_EQ(machine_->word.WordDoubleClickActions(), 0);
}

TEST_F(ReopenTest, AFloatingDrawingIsFoundThroughItsShapeRange) {
  DoubleClickFloating(Marker(u"PC"));
  DoubleClickFloating(Marker(u"SM"));
  EXPECT_EQ(log_,
            (std::vector<std::u16string>{
                u"frmProc.Show", u"frmProc.CreateObjByString:" + std::u16string(kEnvelope),
                u"frmDrawSymbol.Show", u"frmDrawSymbol.CreateObjByString:" + std::u16string(kEnvelope)}));
  EXPECT_EQ(machine_->word.WordDoubleClickActions(), 0);
}

TEST_F(ReopenTest, TheDescriptionLabelIsDroppedOnlyAsAPrefix) {
  const struct {
    std::u16string altText;
    bool reopens;
  } cases[] = {
      {u"说明: " + Marker(u"CD"), true},
      {u"说明:" + Marker(u"CD"), true},  // without the space the marker keeps its first character
      {u"说明:   " + Marker(u"CD"), true},
      {u"x说明: " + Marker(u"CD"), false},  // the label elsewhere is part of the text
  };
  for (const auto& c : cases) {
    log_.clear();
    const int32_t before = machine_->word.WordDoubleClickActions();
    DoubleClickInline(c.altText);
    EXPECT_EQ(!log_.empty(), c.reopens);
    EXPECT_EQ(machine_->word.WordDoubleClickActions() - before, c.reopens ? 0 : 1);
  }
}

TEST_F(ReopenTest, OtherPicturesAndKindsAsSpecified) {
  // A plain description, an empty one and a near miss leave the double-click to Word.
  for (const std::u16string& alt :
       std::vector<std::u16string>{u"一张图片", u"", Base64Encode(machine_->codePage, u"VLMX:CD:data")}) {
    DoubleClickInline(alt);
  }
  EXPECT_TRUE(log_.empty());
  EXPECT_EQ(machine_->word.WordDoubleClickActions(), 3);
  // An unknown kind is still a marker: Word's action is suppressed, nothing opens.
  DoubleClickInline(Marker(u"XX"));
  EXPECT_TRUE(log_.empty());
  EXPECT_EQ(machine_->word.WordDoubleClickActions(), 3);
  // Text is not a picture.
  machine_->word.DoubleClickText(0);
  EXPECT_EQ(machine_->word.WordDoubleClickActions(), 4);
}

// Until a dialog can take the drawing, Word's own double-click (picture formatting) stays the
// user's: the add-in has nothing to open in its place.
TEST_F(ReopenTest, WithoutADialogToOpenWordKeepsItsDoubleClick) {
  ctx().windows.drawingDialog = nullptr;  // the editor's dialogs are not built
  DoubleClickInline(Marker(u"CD"));
  DoubleClickFloating(Marker(u"SM"));
  EXPECT_EQ(machine_->word.WordDoubleClickActions(), 2);
  ctx().windows.drawingDialog = [](std::u16string_view) -> DrawingDialog* { return nullptr; };
  DoubleClickInline(Marker(u"PC"));
  EXPECT_EQ(machine_->word.WordDoubleClickActions(), 3);
  EXPECT_TRUE(log_.empty());
}

TEST(DrawingMarker, OnlyTheLeadingPrefixIsRemoved) {
  sim::SimCodePage cp(936);
  const auto m = DecodeDrawingMarker(cp, Base64Encode(cp, u"VLMR:SM://Start@\r\nText VLMR: 化学\r\n//End"));
  ASSERT_TRUE(m);
  EXPECT_EQ(m->kind, u"SM");
  EXPECT_EQ(m->data, u"//Start@\r\nText VLMR: 化学\r\n//End");
  EXPECT_EQ(DrawingFormOfKind(u"SM"), u"frmDrawSymbol");
  EXPECT_EQ(DrawingFormOfKind(u"sm"), u"");
  const auto shortest = DecodeDrawingMarker(cp, Base64Encode(cp, u"VLMR:"));
  ASSERT_TRUE(shortest);
  EXPECT_EQ(shortest->kind, u"");
  EXPECT_FALSE(DecodeDrawingMarker(cp, Base64Encode(cp, u"VLM")));
}

}  // namespace
}  // namespace tarnwick::testing
