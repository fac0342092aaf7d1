#include <gtest/gtest.h>

#include <deque>

#include "base/text.h"
#include "core/AddinContext.h"
#include "gallery/GalleryStore.h"
#include "gallery/NewImg.h"
#include "gallery/PicExport.h"
#include "gallery/frmImgCont.h"
#include "gallery/frmShow.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/Surface.h"
#include "platform/sim/SimMachine.h"
#include "platform/sim/word/SimDocument.h"
#include "platform/ui/Form.h"
#include "tests/support/TempFolder.h"

namespace tarnwick::gallery {
namespace {

namespace pw = platform::word;
using testing::TempFolder;

constexpr char16_t kApp[] = u"C:\\Tarnwick\\";

struct Folder {
  TempFolder folder;
};

// A machine with Word, the add-in folder with an index of two categories, a loaded template and
// a store over them whose IDs come from a queue of draws.
class Gallery : public Folder, public sim::SimMachine, public ::testing::Test {
 public:
  Gallery() : sim::SimMachine(folder.path()), ctx(machine) {
    files.CreateFolder(u"C:\\Tarnwick");
    files.CreateFolder(u"C:\\Tarnwick\\Pic");
    files.WriteBytes(
        u"C:\\Tarnwick\\picData.xml",
        "<?xml version=\"1.0\" encoding=\"gb2312\"?>\n<Root ID=\"1\">"
        "<picClass ID=\"11\" Name=\"A\"><picItem ID=\"21\" Name=\"old\" Path=\"old.jpg\" picSmall=\"\" "
        "picPos=\"20\"/></picClass><picClass ID=\"12\" Name=\"B\"/></Root>");
    files.WriteBytes(u"C:\\Tarnwick\\VudiZede.dot", "<tarnwick-template version=\"1\"/>");
    word.AddIns()->Add(u"C:\\Tarnwick\\VudiZede.dot", true);
    word.Documents()->Add();
    ctx.wdApp = &word;
    ctx.sAppPath = kApp;
    store = std::make_unique<GalleryStore>(files, xml, &word, kApp, [this] {
      if (draws.empty()) return 0.5;
      const double d = draws.front();
      draws.pop_front();
      return d;
    });
    EXPECT_TRUE(store->Open());
  }

  // A drawn shape in the document, selected.
  void DrawShape(float w, float h) {
    doc().Content()->SetText(u"x");
    sim::RichShape s;
    s.kind = 1;
    s.left = 10;
    s.top = 10;
    s.width = w;
    s.height = h;
    word.SimActiveDocument()->AddShape(s);
    word.ActiveDocument()->Shapes()->Item(1)->Select();
  }
  pw::Document& doc() { return *word.ActiveDocument(); }
  std::string Index() { return files.ReadBytes(u"C:\\Tarnwick\\picData.xml"); }
  bool Entry(std::u16string_view name) { return store->EntryExists(name); }
  // The darkest pixel of a JPEG file, as a grey level.
  int Darkest(std::u16string_view file) {
    const auto pic = canvas.LoadPicture(files.ReadBytes(file));
    const auto size = pic.PixelSize(96);
    const auto img = canvas.Render(pic, size.cx, size.cy);
    int darkest = 255;
    for (auto p : img.pixels) darkest = std::min<int>(darkest, (p >> 8) & 0xFF);
    return darkest;
  }

  AddinContext ctx;
  std::deque<double> draws;
  std::unique_ptr<GalleryStore> store;
};

TEST(GalleryNames, TrimmedAndRefusedWhereAFileNameWouldEscapeOrVanish) {
  struct Case {
    const char16_t* typed;
    const char16_t* name;
    bool ok;
  } cases[] = {
      {u"  烧杯  ", u"烧杯", true},
      {u"蒸馏烧瓶 2", u"蒸馏烧瓶 2", true},
      {u"", u"", false},
      {u"   ", u"", false},
      {u"..\\evil", u"..\\evil", false},
      {u"a/b", u"a/b", false},
      {u".hidden", u".hidden", false},
      {u"a..b", u"a..b", false},
      {u"x:y", u"x:y", false},
      {u"what?", u"what?", false},
      {u"tab\there", u"tab\there", false},
  };
  for (const Case& c : cases) {
    const CheckedName r = CheckPicName(c.typed);
    EXPECT_EQ(r.name, c.name) << ToUtf8(c.typed);
    EXPECT_EQ(r.error.empty(), c.ok) << ToUtf8(c.typed);
  }
}

TEST(GallerySlot, PictureFitsTheInnerBoxKeepingItsAspect) {
  // Inner box 78 x 78 pixels; pictures given in pixels.
  struct Case {
    int pw, ph, left, top, w, h;
  } cases[] = {
      {40, 30, 19, 25, 40, 30}, {300, 200, 0, 14, 78, 52}, {200, 300, 13, 1, 52, 78}, {78, 78, 0, 1, 78, 78}};
  for (const Case& c : cases) {
    const FitRect r = DrawPictureFit(78 * 15, 78 * 15, c.pw * 15, c.ph * 15);
    EXPECT_EQ(r.left, c.left) << c.pw << "x" << c.ph;
    EXPECT_EQ(r.top, c.top) << c.pw << "x" << c.ph;
    EXPECT_EQ(r.width, c.w) << c.pw << "x" << c.ph;
    EXPECT_EQ(r.height, c.h) << c.pw << "x" << c.ph;
  }
  EXPECT_EQ(ThumbnailCandidate(u"C:\\p\\flask.jpg"), u"C:\\p\\flasks.jpg");
  EXPECT_EQ(ThumbnailCandidate(u"C:\\p\\a@S.jpg"), u"C:\\p\\a@Ss.jpg");
}

TEST(GalleryExport, LongerSideDecidesTheThumbnail) {
  EXPECT_EQ(MaxOfArray({55.5f, 10}), 56);
  EXPECT_EQ(MaxOfArray({54.5f, 10}), 54);
  EXPECT_EQ(SurfacePixels(2000), 136);  // 100 points and the allowance
}

TEST_F(Gallery, PositionsReadByPageAndEmptyCategoryReadsAsOneEmptyRecord) {
  const auto items = store->ReadClassItems(0);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].Name, u"old");
  EXPECT_EQ(items[0].picPos, 20);
  const auto empty = store->ReadClassItems(1);
  ASSERT_EQ(empty.size(), 1u);
  EXPECT_TRUE(empty[0].Name.empty());
  EXPECT_THROW(store->ReadClassItems(2), PlatformError);
}

TEST_F(Gallery, NewIdIsDrawnAgainWhileItNamesAnExistingElement) {
  draws = {0.0002, 0.0001, 0.0};  // "210", free: the new item takes it
  store->AddPicItem(1, u"n", u"n.jpg", u"", 0);
  draws = {0.0002, 0.0001, 0.0, 0.0005, 0.0, 0.0};  // "210" again (taken now), then "500"
  EXPECT_EQ(store->NewID(), u"500");
}

TEST_F(Gallery, SavedPictureReachesAllThreeStoresAndReplacesOrphanedFiles) {
  DrawShape(100, 50);
  const ExportResult r = ExportSelection(ctx, store->PicFolder());
  EXPECT_EQ(r.file, u"TempPicS.jpg");
  // The drawn shape copies as a picture of itself, not as a blank one.
  EXPECT_LT(Darkest(u"C:\\Tarnwick\\Pic\\TempPic.jpg"), 100);
  // Files of the name left behind by an earlier failed step.
  files.WriteBytes(u"C:\\Tarnwick\\Pic\\管.jpg", "stale");
  files.WriteBytes(u"C:\\Tarnwick\\Pic\\管@S.jpg", "stale");
  EXPECT_EQ(store->SaveNew(1, 2, 3, u"管"), u"");
  EXPECT_NE(files.ReadBytes(u"C:\\Tarnwick\\Pic\\管.jpg"), "stale");
  EXPECT_NE(files.ReadBytes(u"C:\\Tarnwick\\Pic\\管@S.jpg"), "stale");
  EXPECT_FALSE(files.FileExists(u"C:\\Tarnwick\\Pic\\TempPic.jpg"));
  EXPECT_TRUE(Entry(u"管"));
  store->ReloadView();
  const auto items = store->ReadClassItems(1);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].picPos, 23);
  EXPECT_EQ(items[0].picSmall, u"管@S.jpg");

  // Rename moves all three; delete removes all three.
  EXPECT_EQ(store->Rename(1, u"管", u"试管"), u"");
  EXPECT_TRUE(Entry(u"试管"));
  EXPECT_FALSE(Entry(u"管"));
  EXPECT_TRUE(files.FileExists(u"C:\\Tarnwick\\Pic\\试管@S.jpg"));
  store->ReloadView();
  store->Delete(u"试管", store->ReadClassItems(1));
  EXPECT_FALSE(Entry(u"试管"));
  EXPECT_FALSE(files.FileExists(u"C:\\Tarnwick\\Pic\\试管.jpg"));
  EXPECT_TRUE(store->ReadClassItems(1)[0].Name.empty());
}

TEST_F(Gallery, SaveWithoutAnExportLeavesNoItem) {
  DrawShape(40, 40);
  EXPECT_NE(store->SaveNew(1, 1, 0, u"无图"), u"");
  EXPECT_FALSE(Entry(u"无图"));
  store->ReloadView();
  EXPECT_TRUE(store->ReadClassItems(1)[0].Name.empty());
}

TEST_F(Gallery, SmallShapeHasNoThumbnailAndTextSelectionExportsNothing) {
  DrawShape(55, 20);
  EXPECT_EQ(ExportSelection(ctx, store->PicFolder()).file, u"TempPic.jpg");
  EXPECT_FALSE(files.FileExists(u"C:\\Tarnwick\\Pic\\TempPicS.jpg"));
  // With text selected the earlier export is removed and nothing stands in for it.
  ui.clipboard().SetText(u"mine");
  word.Selection()->SetRange(0, 1);
  const ExportResult r = ExportSelection(ctx, store->PicFolder());
  EXPECT_TRUE(r.file.empty());
  EXPECT_FALSE(r.message.empty());
  EXPECT_FALSE(files.FileExists(u"C:\\Tarnwick\\Pic\\TempPic.jpg"));
  EXPECT_EQ(ui.clipboard().GetText(), u"mine");
}

TEST_F(Gallery, CategoriesAddMoveRenameDeleteAndAFirstOneOnAnEmptyIndex) {
  EXPECT_TRUE(store->AddClass(1, false));
  EXPECT_EQ(store->ClassNames(), (std::vector<std::u16string>{u"A", kNewClassName, u"B"}));
  EXPECT_TRUE(store->MoveClass(2, false));
  EXPECT_TRUE(store->RenameClass(3, u"C"));
  EXPECT_EQ(store->ClassNames(), (std::vector<std::u16string>{u"A", u"B", u"C"}));
  EXPECT_TRUE(store->DeleteClass(1));
  EXPECT_TRUE(store->DeleteClass(1));
  EXPECT_TRUE(store->DeleteClass(1));
  EXPECT_EQ(store->ClassCount(), 0);
  EXPECT_FALSE(store->DeleteClass(1));
  EXPECT_TRUE(store->AddClass(0, true));
  EXPECT_EQ(store->ClassNames(), (std::vector<std::u16string>{kNewClassName}));
}

}  // namespace
}  // namespace tarnwick::gallery

namespace tarnwick::gallery {
namespace {

TEST_F(Gallery, SlotClearsItsPictureBeforeLoadingAnother) {
  auto& form = ui.GetForm(u"frmSlotTest");
  form.LoadForm();
  auto& frame = form.AddUserControl(u"NewImg1", u"Quillon.NewImg");
  NewImg slot(frame, {ui, canvas}, files);
  frame.Move(0, 0, 1335, 1335);
  platform::Image black(20, 20, 0xFF000000);
  files.WriteBytes(u"C:\\Tarnwick\\Pic\\a.jpg", canvas.EncodeJpeg(black, 80));
  files.WriteBytes(u"C:\\Tarnwick\\Pic\\broken.jpg", "not a picture");
  const auto centre = [&] {
    const auto& s = slot.inner().surface();
    return s.GetPixel(s.Width() / 2, s.Height() / 2);
  };
  slot.SetPicPath(u"C:\\Tarnwick\\Pic\\a.jpg");
  EXPECT_LT(centre() & 0xFF, 60u);
  // A file that does not load leaves a white box, not the picture before it.
  slot.SetPicPath(u"C:\\Tarnwick\\Pic\\broken.jpg");
  EXPECT_EQ(centre(), 0xFFFFFFu);
  EXPECT_EQ(slot.picPath(), u"C:\\Tarnwick\\Pic\\broken.jpg");
  // Over the picture the caption shows and the frame lights; (0, 0) always counts as outside.
  slot.CapThis(100, 100);
  EXPECT_TRUE(slot.Hot());
  slot.CapThis(0, 0);
  EXPECT_FALSE(slot.Hot());
}

}  // namespace
}  // namespace tarnwick::gallery

namespace tarnwick::gallery {
namespace {

TEST_F(Gallery, LostMouseEndsTheDragWithTheGalleryBackAndTheZoomKept) {
  const auto zoom = [&] { return word.ActiveWindow()->ActivePane()->View()->Zoom(); };
  zoom()->SetPercentage(150);
  frmShow::Start(ctx, platform::Picture::FromBitmap(platform::Image(30, 30, 0xFF000000)), u"试管");
  ASSERT_NE(ui.FindForm(frmShow::kFormName), nullptr);
  EXPECT_TRUE(ui.FindForm(frmShow::kFormName)->IsLoaded());
  EXPECT_EQ(zoom()->Percentage(), 100);
  // Another window takes the mouse.
  ui.input().ReleaseCapture();
  ui.Advance(2 * frmShow::kCaptureCheck);
  EXPECT_FALSE(ui.FindForm(frmShow::kFormName)->IsLoaded());
  EXPECT_EQ(zoom()->Percentage(), 150);
  auto* gallery = ui.FindForm(frmImgCont::kFormName);
  ASSERT_NE(gallery, nullptr);
  EXPECT_TRUE(gallery->IsLoaded() && gallery->Visible());
  EXPECT_EQ(doc().Shapes()->Count(), 0);
}

}  // namespace
}  // namespace tarnwick::gallery
