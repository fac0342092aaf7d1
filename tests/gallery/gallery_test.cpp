#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <set>

#include "base/error.h"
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
#include "platform/ui/Form.h"
#include "platform/wordmodel/SimDocument.h"
#include "tests/support/SimWord.h"
#include "tests/support/TempFolder.h"

namespace tarnwick::gallery {
namespace {

namespace pw = platform::word;
using testing::Sim;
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
    const auto shapes = word.ActiveDocument()->Shapes();
    shapes->Item(shapes->Count())->Select();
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

TEST(GalleryNames, TrimmedAndRefusedWhereWindowsOrWordWouldRefuseOrChangeThem) {
  struct Case {
    const char16_t* typed;
    const char16_t* name;
    bool ok;
  } cases[] = {
      {u"  烧杯  ", u"烧杯", true},
      {u"蒸馏烧瓶 2", u"蒸馏烧瓶 2", true},
      {u"CONSOLE", u"CONSOLE", true},
      {u"COM0", u"COM0", true},
      {u"LPT10", u"LPT10", true},
      {u"12345678901234567890123456789012", u"12345678901234567890123456789012", true},
      {u"", u"", false},
      {u"   ", u"", false},
      {u"..\\evil", u"..\\evil", false},
      {u"a/b", u"a/b", false},
      {u".hidden", u".hidden", false},
      {u"a..b", u"a..b", false},
      {u"x:y", u"x:y", false},
      {u"what?", u"what?", false},
      {u"tab\there", u"tab\there", false},
      {u"CON", u"CON", false},
      {u"con", u"con", false},
      {u"Nul.txt", u"Nul.txt", false},
      {u"aux .x", u"aux .x", false},
      {u"PRN", u"PRN", false},
      {u"COM1", u"COM1", false},
      {u"lpt9.jpg", u"lpt9.jpg", false},
      {u"COM¹", u"COM¹", false},
      {u"lpt³.jpg", u"lpt³.jpg", false},
      {u"COM⁴", u"COM⁴", true},
      {u"烧杯.", u"烧杯.", false},
      {u"123456789012345678901234567890123", u"123456789012345678901234567890123", false},
  };
  for (const Case& c : cases) {
    const CheckedName r = CheckPicName(c.typed);
    EXPECT_EQ(r.name, c.name) << ToUtf8(c.typed);
    EXPECT_EQ(r.error.empty(), c.ok) << ToUtf8(c.typed);
    if (!c.ok) {
      EXPECT_TRUE(r.error.starts_with(u"名称不可用：")) << ToUtf8(r.error);
    }
  }
  EXPECT_FALSE(CheckClassName(u"  ").error.empty());
  EXPECT_EQ(CheckClassName(u" 仪器 ").name, u"仪器");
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
  // At 144 dpi the box is 117 pixels and the picture grows with it.
  const FitRect large = DrawPictureFit(78 * 15, 78 * 15, 40 * 15, 30 * 15, 10);
  EXPECT_EQ((std::array{large.left, large.top, large.width, large.height}), (std::array{28, 37, 60, 45}));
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
  store->Delete(1, u"试管", 23);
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

// An imaging library that will not start for the export is said for each picture, as a critical
// error titled "加载错误", and the pictures are still made where the platform can.
TEST_F(Gallery, AnImagingLibraryThatDoesNotStartIsSaidForEachPicture) {
  DrawShape(120, 90);
  canvas.SetImagingFails(true);
  const ExportResult r = ExportSelection(ctx, store->PicFolder());
  EXPECT_EQ(r.file, u"TempPicS.jpg");
  ASSERT_EQ(ui.MsgBoxes().size(), 2u);
  for (const auto& box : ui.MsgBoxes()) {
    EXPECT_EQ(box.prompt, u"加载GDI+失败！");
    EXPECT_EQ(box.title, u"加载错误");
    EXPECT_EQ(box.Icon(), platform::ui::kMbCritical);
  }
  canvas.SetImagingFails(false);
  ExportSelection(ctx, store->PicFolder());
  EXPECT_EQ(ui.MsgBoxes().size(), 2u);
}

// Pictures saved under names whose files meet ("H2", "H2S", "H2S@S", the work files): no save,
// rename or delete touches another picture's files, a refused or failed step changes nothing,
// and after every step the index, the picture folder and the template agree.
class GalleryFiles : public Gallery {
 public:
  GalleryFiles() {
    // The fixture's item has neither files nor entry: a delete removes it all the same.
    EXPECT_EQ(store->Delete(0, u"old", 20), u"");
  }
  std::u16string Save(std::u16string_view name, float size) {
    DrawShape(size, size);
    EXPECT_FALSE(ExportSelection(ctx, store->PicFolder()).file.empty());
    draws = {0.0001 * (slot + 1), 0, 0};  // an ID of its own
    return store->SaveNew(0, 1, slot++, name);
  }
  // Every file of the picture folder with its bytes, the index and the entries' names.
  std::map<std::u16string, std::string> Snapshot() {
    std::map<std::u16string, std::string> all;
    // The export's metafile is rewritten by every export; it belongs to no picture.
    for (const auto& f : files.ListFolder(store->PicFolder()))
      if (f != kWorkEmf) all[f] = files.ReadBytes(store->PicFolder() + f);
    all[u"<index>"] = Index();
    for (const auto& e : Entries()) all[u"<entry> " + e] = "";
    return all;
  }
  std::vector<std::u16string> Entries() {
    std::vector<std::u16string> names;
    auto entries = Sim(word.Templates()->Item(u"C:\\Tarnwick\\VudiZede.dot")->AutoTextEntries());
    for (int32_t i = 1; i <= entries->Count(); ++i) names.push_back(Sim(entries->Item(i))->Name());
    return names;
  }
  // What the three stores, read back from the disk and Word, disagree about; empty when nothing.
  std::string Disagreement() {
    auto doc = xml.CreateDocument();
    if (!doc->Load(Index())) return "index unreadable";
    std::string out;
    std::set<std::u16string> named, items;
    for (platform::XmlElement c : doc->ElementsByTagName({}, u"picClass")) {
      for (platform::XmlElement item : doc->Children(c)) {
        const std::u16string name = doc->GetAttribute(item, u"Name").value_or(u"");
        items.insert(LCase(name));
        if (!Entry(name)) out += "no entry for " + ToUtf8(name) + "; ";
        for (const char16_t* attr : {u"Path", u"picSmall"}) {
          const std::u16string f = doc->GetAttribute(item, attr).value_or(u"");
          if (f.empty()) continue;
          named.insert(LCase(f));
          if (!files.FileExists(store->PicFolder() + f)) out += "no file " + ToUtf8(f) + "; ";
        }
      }
    }
    for (const auto& f : files.ListFolder(store->PicFolder())) {
      const bool work = f == kWorkFull || f == kWorkThumb || f == kWorkEmf;
      if (!work && !named.count(LCase(f))) out += "stray file " + ToUtf8(f) + "; ";
    }
    for (const auto& e : Entries())
      if (!items.count(LCase(e))) out += "stray entry " + ToUtf8(e) + "; ";
    return out;
  }
  int32_t slot = 0;
};

TEST_F(GalleryFiles, NamesSharingFilesKeepTheirOwnPicturesAndRefusalsChangeNothing) {
  const std::u16string pic = u"C:\\Tarnwick\\Pic\\";
  ASSERT_EQ(Save(u"H2", 40), u"");  // no thumbnail: its small name is "H2S.jpg"
  const std::string h2 = files.ReadBytes(pic + u"H2.jpg");
  ASSERT_EQ(Save(u"H2S", 100), u"");  // thumbnail H2S@S.jpg
  EXPECT_EQ(files.ReadBytes(pic + u"H2.jpg"), h2);
  EXPECT_EQ(Disagreement(), "");
  const auto saved = Snapshot();

  // Names whose own files would be another picture's or a work file: refused before anything
  // is written, the export's work files kept for another try.
  DrawShape(100, 100);
  ASSERT_FALSE(ExportSelection(ctx, store->PicFolder()).file.empty());
  const std::string work = files.ReadBytes(pic + kWorkFull);
  for (const char16_t* name : {u"h2s@s", u"TempPic", u"tempPicS"}) {
    EXPECT_TRUE(store->SaveNew(0, 1, 9, name).starts_with(u"名称不可用：")) << ToUtf8(name);
    EXPECT_EQ(files.ReadBytes(pic + kWorkFull), work);
  }
  EXPECT_TRUE(store->Rename(0, u"H2S", u"H2S@S").starts_with(u"名称不可用："));
  store->DeleteWorkFiles();
  EXPECT_EQ(Snapshot(), saved);
  EXPECT_EQ(Disagreement(), "");

  // Deleting H2 leaves H2S.jpg, H2's small name, to its owner.
  EXPECT_EQ(store->Delete(0, u"H2", 0), u"");
  EXPECT_EQ(files.ReadBytes(pic + u"H2S.jpg"), saved.at(u"H2S.jpg"));
  EXPECT_EQ(files.ReadBytes(pic + u"H2S@S.jpg"), saved.at(u"H2S@S.jpg"));
  EXPECT_FALSE(files.FileExists(pic + u"H2.jpg"));
  EXPECT_EQ(Disagreement(), "");

  // A picture saved under a work file's name before such names were refused keeps its picture.
  files.WriteBytes(u"C:\\Tarnwick\\picData.xml",
                   std::string(Index()).insert(Index().find("<picItem"),
                                               "<picItem ID=\"77\" Name=\"TempPic\" Path=\"TempPic.jpg\" "
                                               "picSmall=\"\" picPos=\"5\"/>"));
  files.WriteBytes(pic + kWorkFull, "legacy");
  store->ReloadView();
  store->DeleteWorkFiles();
  EXPECT_EQ(files.ReadBytes(pic + kWorkFull), "legacy");
}

// The index or the template read-only: each step says which file it could not write, and the
// index, the picture folder and the template, in Word and on disk, stay as they were.
TEST_F(GalleryFiles, AFileThatCannotBeWrittenIsNamedAndNoStepIsHalfDone) {
  ASSERT_EQ(Save(u"烧杯", 100), u"");
  const std::string templateBytes = files.ReadBytes(u"C:\\Tarnwick\\VudiZede.dot");
  struct Case {
    const char16_t* file;
    const char16_t* head;
    std::u16string cause;  // after the file's name
  } cases[] = {{u"C:\\Tarnwick\\picData.xml", u"无法写入图库索引，", {}},
               {u"C:\\Tarnwick\\VudiZede.dot", u"无法写入自动图文集模板，",
                u"\n该文件是只读的，请去掉它的只读属性后再试。"}};
  for (const auto& [file, head, cause] : cases) {
    SCOPED_TRACE(ToUtf8(file));
    const auto says = [&, head = head, file = file, cause = cause](const std::u16string& message,
                                                                   std::u16string_view outcome) {
      EXPECT_EQ(message, std::u16string(head) + std::u16string(outcome) + u"\n" + file + cause);
    };
    const auto before = Snapshot();
    files.SetAttributes(file, platform::kAttrReadOnly);
    store->Open();
    DrawShape(100, 100);
    ASSERT_FALSE(ExportSelection(ctx, store->PicFolder()).file.empty());
    says(store->SaveNew(0, 1, 5, u"试管"), u"图片没有保存！");
    // The work files stay for the next try.
    EXPECT_TRUE(files.FileExists(store->PicFolder() + kWorkFull));
    store->DeleteWorkFiles();
    says(store->Rename(0, u"烧杯", u"量筒"), u"名称没有修改！");
    says(store->Delete(0, u"烧杯", 0), u"图片没有删除！");
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(Disagreement(), "");
    EXPECT_EQ(files.ReadBytes(u"C:\\Tarnwick\\VudiZede.dot"), templateBytes);
    EXPECT_TRUE(Sim(word.Templates()->Item(u"C:\\Tarnwick\\VudiZede.dot"))->Saved());
    EXPECT_FALSE(files.FileExists(std::u16string(file) + u".tmp"));
    files.SetAttributes(file, 0);
    store->Open();
  }
  // Both writable: the picture saved now is in the template file too.
  DrawShape(100, 100);
  ASSERT_FALSE(ExportSelection(ctx, store->PicFolder()).file.empty());
  EXPECT_EQ(store->SaveNew(0, 1, 5, u"试管"), u"");
  EXPECT_NE(files.ReadBytes(u"C:\\Tarnwick\\VudiZede.dot"), templateBytes);
  EXPECT_EQ(Disagreement(), "");
}

TEST_F(GalleryFiles, AnIndexThatCannotBeSavedLeavesEveryStoreAsItWasAndSaysSo) {
  ASSERT_EQ(Save(u"烧杯", 100), u"");
  const auto before = Snapshot();
  files.SetAttributes(u"C:\\Tarnwick\\picData.xml", platform::kAttrReadOnly);
  store->Open();
  EXPECT_FALSE(store->Delete(0, u"烧杯", 0).empty());
  EXPECT_FALSE(store->Rename(0, u"烧杯", u"量筒").empty());
  EXPECT_EQ(Snapshot(), before);
  // A new picture is not half saved either; its work files stay for the next try.
  DrawShape(100, 100);
  ASSERT_FALSE(ExportSelection(ctx, store->PicFolder()).file.empty());
  EXPECT_FALSE(store->SaveNew(0, 1, 5, u"试管").empty());
  EXPECT_FALSE(Entry(u"试管"));
  EXPECT_TRUE(files.FileExists(store->PicFolder() + kWorkFull));
  EXPECT_EQ(Disagreement(), "");
  // Once the index can be written the delete goes through.
  files.SetAttributes(u"C:\\Tarnwick\\picData.xml", 0);
  ResumeNext([&] { files.DeleteFile(u"C:\\Tarnwick\\picData.xml.tmp"); });
  store->Open();
  EXPECT_EQ(store->Delete(0, u"烧杯", 0), u"");
  store->DeleteWorkFiles();
  EXPECT_EQ(Disagreement(), "");
  EXPECT_FALSE(files.FileExists(store->PicFolder() + u"烧杯.jpg"));
}

// Word saves the template with its alerts off (no compatibility checker at each picture), and a
// save that failed or never reached the file, though Word said it saved, is said with Word's or
// the file's words: no success, nothing half done.
TEST_F(GalleryFiles, TemplateSavesAskNothingAndOneThatMissedTheFileIsNeverASuccess) {
  ASSERT_EQ(Save(u"烧杯", 100), u"");
  EXPECT_EQ(word.CompatibilityChecks(), 0);
  EXPECT_EQ(word.DisplayAlerts(), pw::wdAlertsAll);
  const auto before = Snapshot();
  const std::string templateBytes = files.ReadBytes(u"C:\\Tarnwick\\VudiZede.dot");
  const std::u16string file = u"\nC:\\Tarnwick\\VudiZede.dot\n";
  const std::pair<sim::word::TemplateWriteFault, std::u16string> cases[] = {
      {sim::word::TemplateWriteFault::kFails, u"Word 的说明：文件权限错误，Word 无法保存该模板。"},
      {sim::word::TemplateWriteFault::kNotWritten, u"Word 报告已经保存，但文件没有改变。"}};
  for (const auto& [fault, cause] : cases) {
    SCOPED_TRACE(ToUtf8(cause));
    word.SetTemplateWriteFault(fault);
    DrawShape(100, 100);
    ASSERT_FALSE(ExportSelection(ctx, store->PicFolder()).file.empty());
    EXPECT_EQ(store->SaveNew(0, 1, 5, u"试管"), u"无法写入自动图文集模板，图片没有保存！" + file + cause);
    store->DeleteWorkFiles();
    EXPECT_EQ(store->Rename(0, u"烧杯", u"量筒"), u"无法写入自动图文集模板，名称没有修改！" + file + cause);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(Disagreement(), "");
    EXPECT_EQ(files.ReadBytes(u"C:\\Tarnwick\\VudiZede.dot"), templateBytes);
    EXPECT_EQ(word.DisplayAlerts(), pw::wdAlertsAll);
    word.SetTemplateWriteFault(sim::word::TemplateWriteFault::kNone);
  }
  EXPECT_EQ(word.CompatibilityChecks(), 0);
}

// A read-only template or a folder closed to writes is found before anything changes, and said
// with the file's name and why.
TEST_F(GalleryFiles, ATemplateThatCannotBeWrittenIsFoundBeforeAnythingChanges) {
  ASSERT_EQ(Save(u"烧杯", 100), u"");
  const auto before = Snapshot();
  const std::u16string templ = u"C:\\Tarnwick\\VudiZede.dot";
  struct Case {
    const char* what;
    std::function<void(bool)> fault;
    std::u16string cause;
  } cases[] = {
      {"read-only", [&](bool on) { files.SetAttributes(templ, on ? uint32_t{platform::kAttrReadOnly} : 0u); },
       u"该文件是只读的，请去掉它的只读属性后再试。"},
      {"folder closed", [&](bool on) { files.SetWriteDenied(u"C:\\Tarnwick", on); },
       u"它所在的文件夹不能写入，请让管理员为该文件夹开放写入权限。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.fault(true);
    EXPECT_EQ(store->Rename(0, u"烧杯", u"量筒"),
              u"无法写入自动图文集模板，名称没有修改！\n" + templ + u"\n" + c.cause);
    EXPECT_EQ(store->Delete(0, u"烧杯", 0),
              u"无法写入自动图文集模板，图片没有删除！\n" + templ + u"\n" + c.cause);
    c.fault(false);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(Disagreement(), "");
  }
}

// A failed step puts the template's saved mark back only as it was: an entry Word had not saved
// yet is not dropped for it.
TEST_F(GalleryFiles, AFailedStepLeavesAnOlderUnsavedChangeToBeSaved) {
  ASSERT_EQ(Save(u"烧杯", 100), u"");
  const auto templ = word.Templates()->Item(u"C:\\Tarnwick\\VudiZede.dot");
  templ->AutoTextEntries()->Add(u"我的词条", *doc().Range(0, 1));
  ASSERT_FALSE(templ->Saved());
  files.SetAttributes(u"C:\\Tarnwick\\picData.xml", platform::kAttrReadOnly);
  store->Open();
  DrawShape(100, 100);
  ASSERT_FALSE(ExportSelection(ctx, store->PicFolder()).file.empty());
  EXPECT_NE(store->SaveNew(0, 1, 5, u"试管"), u"");
  EXPECT_FALSE(templ->Saved());
  store->DeleteWorkFiles();
  EXPECT_NE(store->Rename(0, u"烧杯", u"量筒"), u"");
  EXPECT_FALSE(templ->Saved());
  EXPECT_TRUE(Entry(u"我的词条"));
  EXPECT_TRUE(Entry(u"烧杯"));
}

// An index merged by hand lists 烧杯 in two categories: they share one entry and one set of
// files, so deleting one leaves them to the other, and neither is renamed alone.
TEST_F(GalleryFiles, APictureListedInTwoCategoriesKeepsItsEntryAndFilesForTheOther) {
  ASSERT_EQ(Save(u"烧杯", 100), u"");
  const std::u16string pic = u"C:\\Tarnwick\\Pic\\";
  files.WriteBytes(pic + u"烧杯S.jpg", "small");  // its small name, which a delete removes with it
  // The item copied into category B under an ID of its own, as the index's own bytes.
  std::string index = Index();
  const size_t from = index.find("<picItem"), to = index.find("/>", from) + 2;
  std::string item = index.substr(from, to - from);
  const size_t id = item.find("ID=\"") + 4;
  item.replace(id, item.find('"', id) - id, "99");
  const size_t b = index.find("Name=\"B\"");
  ASSERT_NE(b, std::string::npos);
  index.replace(index.find("/>", b), 2, ">" + item + "</picClass>");
  files.WriteBytes(u"C:\\Tarnwick\\picData.xml", index);
  ASSERT_TRUE(store->Open());
  EXPECT_EQ(store->SharedNames(), std::vector<std::u16string>{u"烧杯"});
  const auto told = [&] {
    int n = 0;
    for (const auto& m : ui.MsgBoxes()) n += m.prompt == u"图库索引中有多张图片使用同一名称：烧杯";
    return n;
  };
  for (int i = 0; i < 2; ++i) {
    frmImgCont::Show(ctx);
    ui.FindForm(u"frmImgCont")->UnloadForm();
  }
  EXPECT_EQ(told(), 1);

  const std::string templateBytes = files.ReadBytes(u"C:\\Tarnwick\\VudiZede.dot");
  EXPECT_EQ(store->Rename(0, u"烧杯", u"量杯"), kSharedNameNotRenamed + std::u16string(u"烧杯"));
  EXPECT_EQ(store->Rename(1, u"烧杯", u"量杯"), kSharedNameNotRenamed + std::u16string(u"烧杯"));
  EXPECT_EQ(store->Delete(0, u"烧杯", 0), u"");
  EXPECT_EQ(store->ReadClassItems(0).at(0).Name, u"");
  EXPECT_EQ(store->ReadClassItems(1).at(0).Name, u"烧杯");
  EXPECT_TRUE(Entry(u"烧杯"));
  EXPECT_EQ(files.ReadBytes(u"C:\\Tarnwick\\VudiZede.dot"), templateBytes);
  for (const char16_t* f : {u"烧杯.jpg", u"烧杯@S.jpg", u"烧杯S.jpg"}) EXPECT_TRUE(files.FileExists(pic + f));
  files.DeleteFile(pic + u"烧杯S.jpg");
  EXPECT_EQ(Disagreement(), "");
  EXPECT_TRUE(store->SharedNames().empty());

  // Alone now, it is renamed and deleted with its entry and files.
  EXPECT_EQ(store->Rename(1, u"烧杯", u"量杯"), u"");
  EXPECT_EQ(store->Delete(1, u"量杯", 0), u"");
  EXPECT_FALSE(Entry(u"量杯"));
  EXPECT_FALSE(files.FileExists(pic + u"量杯.jpg"));
  EXPECT_EQ(Disagreement(), "");
}

// An index edited by hand names 烧杯's files from another picture as well, in another category
// or in its own (or lists 烧杯 twice in one category): a rename would leave that picture without
// its files or its entry, so it is refused and nothing moves.
TEST_F(GalleryFiles, APictureWhoseFilesAnotherNamesIsNotRenamed) {
  ASSERT_EQ(Save(u"烧杯", 100), u"");
  const std::string saved = Index();
  const size_t from = saved.find("<picItem"), to = saved.find("/>", from) + 2;
  const std::string own = saved.substr(from, to - from);
  const std::string sameAgain = std::string(own).replace(own.find("picPos=\"0\""), 10, "picPos=\"1\"");
  // In the index's own code page.
  const auto gb = [&](std::u16string_view text) { return codePage.Encode(text, 936); };
  struct Case {
    const char* what;
    std::string item;  // the other picture
    bool inB;          // in category B, else after 烧杯 in A
  } cases[] = {
      {"its full picture, from another category",
       gb(uR"(<picItem ID="98" Name="大烧杯" Path="烧杯.jpg" picSmall="" picPos="0"/>)"), true},
      {"its thumbnail, from its own category",
       gb(uR"(<picItem ID="98" Name="大烧杯" Path="大烧杯.jpg" picSmall="烧杯@S.jpg" picPos="1"/>)"), false},
      {"its name twice in its own category", sameAgain, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string index = saved;
    if (c.inB)
      index.replace(index.find("/>", index.find("Name=\"B\"")), 2, ">" + c.item + "</picClass>");
    else
      index.insert(to, c.item);
    files.WriteBytes(u"C:\\Tarnwick\\picData.xml", index);
    ASSERT_TRUE(store->Open());
    const auto before = Snapshot();
    EXPECT_TRUE(store->SharesEntryOrFiles(u"烧杯"));
    EXPECT_EQ(store->Rename(0, u"烧杯", u"量杯"), kSharedNameNotRenamed + std::u16string(u"烧杯"));
    EXPECT_EQ(Snapshot(), before);
    EXPECT_TRUE(Entry(u"烧杯"));
  }
  // Alone again, it is renamed.
  files.WriteBytes(u"C:\\Tarnwick\\picData.xml", saved);
  ASSERT_TRUE(store->Open());
  EXPECT_FALSE(store->SharesEntryOrFiles(u"烧杯"));
  EXPECT_EQ(store->Rename(0, u"烧杯", u"量杯"), u"");
  EXPECT_EQ(Disagreement(), "");
}

TEST(GalleryPaths, KeyedAsWindowsTakesThem) {
  const std::pair<const char16_t*, const char16_t*> cases[] = {
      {u"c:/Tarnwick//Pic/./烧杯.jpg. .", u"C:\\TARNWICK\\PIC\\烧杯.JPG"},
      {u"C:\\a\\..\\..\\..\\b\\Ä", u"C:\\B\\ä"},
      {u"\\\\server\\share\\..\\..\\x", u"\\\\SERVER\\SHARE\\X"},
  };
  for (const auto& [path, key] : cases) EXPECT_EQ(PathKey(path), UCase(key)) << ToUtf8(path);
}

// 大烧杯 names 烧杯's files in spellings Windows takes for the same files: renaming 烧杯 would leave
// 大烧杯's slot empty, so it is refused; deleting 烧杯 leaves them to 大烧杯, and a new picture
// cannot take them. Spellings that lead elsewhere name none of 烧杯's files.
TEST_F(GalleryFiles, FilesAnotherPictureNamesAreFoundHoweverTheIndexSpellsThem) {
  ASSERT_EQ(Save(u"烧杯", 100), u"");
  const std::u16string pic = u"C:\\Tarnwick\\Pic\\";
  const std::string saved = Index();
  const auto withOther = [&](std::u16string_view path, std::u16string_view small) {
    std::string index = saved;
    const std::u16string item = u"><picItem ID=\"98\" Name=\"大烧杯\" Path=\"" + std::u16string(path) +
                                u"\" picSmall=\"" + std::u16string(small) + u"\" picPos=\"0\"/></picClass>";
    index.replace(index.find("/>", index.find("Name=\"B\"")), 2, codePage.Encode(item, 936));
    files.WriteBytes(u"C:\\Tarnwick\\picData.xml", index);
    ASSERT_TRUE(store->Open());
  };
  struct Case {
    const char16_t* path;
    const char16_t* small;
    bool names;
  } cases[] = {
      {u".\\烧杯.jpg", u"", true},
      {u"./烧杯.JPG", u"", true},
      {u"烧杯.jpg. . ", u"", true},
      {u"sub\\..\\烧杯.jpg", u"", true},
      {u"..\\Pic\\烧杯.jpg", u"", true},
      {u"\\烧杯.jpg", u"", true},  // joined to the folder, "\\" is one "\"
      {u"大烧杯.jpg", u".\\烧杯@s.jpg", true},
      {u"..\\烧杯.jpg", u"", false},
      {u"C:\\Tarnwick\\Pic\\烧杯.jpg", u"", false},  // joined to the folder, Windows refuses it
      {u"烧杯 .jpg", u"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.path) + " " + ToUtf8(c.small));
    withOther(c.path, c.small);
    const auto before = Snapshot();
    EXPECT_EQ(store->SharesEntryOrFiles(u"烧杯"), c.names);
    if (c.names) {
      EXPECT_EQ(store->Rename(0, u"烧杯", u"量杯"), kSharedNameNotRenamed + std::u16string(u"烧杯"));
      EXPECT_EQ(Snapshot(), before);
    }
  }
  withOther(u".\\烧杯.jpg", u"烧杯@S.JPG ");
  EXPECT_EQ(store->Delete(0, u"烧杯", 0), u"");
  EXPECT_FALSE(Entry(u"烧杯"));
  for (const char16_t* f : {u"烧杯.jpg", u"烧杯@S.jpg"}) EXPECT_TRUE(files.FileExists(pic + f)) << ToUtf8(f);
  EXPECT_EQ(store->CheckOwnFiles(u"烧杯"), u"名称不可用：烧杯.jpg已是另一张图片的文件！");
}

// 烧杯's files under other names, as an index edited by hand gives them.
class GalleryHandNamed : public GalleryFiles {
 public:
  GalleryHandNamed() {
    EXPECT_EQ(Save(u"烧杯", 100), u"");
    full = files.ReadBytes(pic + u"烧杯.jpg");
    thumb = files.ReadBytes(pic + u"烧杯@S.jpg");
    saved = Index();
  }
  // The picture folder then holds only the files put there: the thumbnail (unless missing) and
  // then the full picture, at the paths the index names, which may lead out of the folder.
  void NameFiles(std::u16string_view path, std::u16string_view small, bool thumbThere = true) {
    for (const auto& f : files.ListFolder(pic))
      if (files.FileExists(pic + f)) files.DeleteFile(pic + f);
    if (thumbThere) files.WriteBytes(pic + std::u16string(small), thumb);
    files.WriteBytes(pic + std::u16string(path), full);
    std::string index = saved;
    const std::string was = codePage.Encode(u"Path=\"烧杯.jpg\" picSmall=\"烧杯@S.jpg\"", 936);
    index.replace(
        index.find(was), was.size(),
        codePage.Encode(u"Path=\"" + std::u16string(path) + u"\" picSmall=\"" + std::u16string(small) + u"\"",
                        936));
    files.WriteBytes(u"C:\\Tarnwick\\picData.xml", index);
    ASSERT_TRUE(store->Open());
  }
  const std::u16string pic = u"C:\\Tarnwick\\Pic\\";
  std::string full, thumb, saved;
};

// A rename moves the very files the index names to the new name's own and the index then names
// those; a file it names outside the picture folder stays there, named as before.
TEST_F(GalleryHandNamed, ARenameMovesTheFilesTheIndexNames) {
  struct Case {
    const char* what;
    const char16_t* path;
    const char16_t* small;
    bool thumbThere;
    const char16_t* wantPath;  // after the rename to 量杯
    const char16_t* wantSmall;
  } cases[] = {
      {"other names", u"beaker.jpg", u"beaker_s.jpg", true, u"量杯.jpg", u"量杯@S.jpg"},
      {"spelled as Windows takes them", u".\\Beaker.JPG", u"sub/beaker.jpg ", true, u"量杯.jpg",
       u"量杯@S.jpg"},
      {"thumbnail missing", u"beaker.jpg", u"gone.jpg", false, u"量杯.jpg", u""},
      {"thumbnail is the full picture", u"beaker.jpg", u".\\BEAKER.jpg", true, u"量杯.jpg", u""},
      {"full picture outside the folder", u"..\\beaker.jpg", u"beaker_s.jpg", true, u"..\\beaker.jpg",
       u"量杯@S.jpg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    files.CreateFolder(pic + u"sub");
    NameFiles(c.path, c.small, c.thumbThere);
    EXPECT_EQ(store->Rename(0, u"烧杯", u"量杯"), u"");
    const PicItemRec item = store->ReadClassItems(0).at(0);
    EXPECT_EQ(item.Name, u"量杯");
    EXPECT_EQ(item.Path, c.wantPath);
    EXPECT_EQ(item.picSmall, c.wantSmall);
    EXPECT_EQ(files.ReadBytes(pic + item.Path), full);
    if (*c.wantSmall) {
      EXPECT_EQ(files.ReadBytes(pic + item.picSmall), thumb);
    }
    EXPECT_EQ(files.FileExists(pic + c.path), item.Path == c.path);
    // Nothing is left behind in the folder the thumbnail came from.
    files.RemoveFolder(pic + u"sub");
    EXPECT_TRUE(Entry(u"量杯"));
    EXPECT_FALSE(Entry(u"烧杯"));
    EXPECT_EQ(Disagreement(), "");
    // Named as the gallery names its own files now, it is renamed back as any picture.
    EXPECT_EQ(store->Rename(0, u"量杯", u"烧杯"), u"");
    EXPECT_EQ(Disagreement(), "");
  }
  EXPECT_EQ(files.ReadBytes(u"C:\\Tarnwick\\beaker.jpg"), full);
}

// A file that cannot be moved puts back the files moved before it and the entry, and says which;
// a name whose full picture would be the picture's own thumbnail is refused before anything moves.
TEST_F(GalleryHandNamed, ARenameThatCannotMoveAFileChangesNothing) {
  NameFiles(u"beaker.jpg", u"beaker_s.jpg");
  const auto before = Snapshot();
  files.SetInUse(pic + u"beaker_s.jpg", true);
  EXPECT_EQ(store->Rename(0, u"烧杯", u"量杯"),
            u"无法移动图片文件，名称没有修改！\n" + pic + u"beaker_s.jpg");
  files.SetInUse(pic + u"beaker_s.jpg", false);
  EXPECT_EQ(Snapshot(), before);
  EXPECT_TRUE(Sim(word.Templates()->Item(u"C:\\Tarnwick\\VudiZede.dot"))->Saved());

  NameFiles(u"beaker.jpg", u"量杯.jpg");
  const auto named = Snapshot();
  EXPECT_EQ(store->Rename(0, u"烧杯", u"量杯"), u"名称不可用：量杯.jpg已是这张图片的另一个文件！");
  EXPECT_EQ(Snapshot(), named);
}

// A rename in a category that no longer holds the picture (the index changed meanwhile) moves
// nothing and says so.
TEST_F(GalleryFiles, ARenameOfAPictureTheCategoryLacksChangesNothing) {
  ASSERT_EQ(Save(u"烧杯", 100), u"");
  const auto before = Snapshot();
  EXPECT_EQ(store->Rename(1, u"烧杯", u"量杯"),
            u"图库索引中找不到这张图片，名称没有修改！\nC:\\Tarnwick\\picData.xml");
  EXPECT_EQ(Snapshot(), before);
  EXPECT_TRUE(Entry(u"烧杯"));
  EXPECT_FALSE(Entry(u"量杯"));
}

// 烧杯 listed twice in one category, in slots 1 and 2 (the second one later in the file): deleting
// the second slot's picture removes that item, and the first keeps its entry and files, which go
// with it when it is deleted in turn.
TEST_F(GalleryFiles, DeleteRemovesThePictureOfTheSlotOfANameListedTwice) {
  ASSERT_EQ(Save(u"烧杯", 100), u"");
  std::string index = Index();
  const size_t from = index.find("<picItem"), to = index.find("/>", from) + 2;
  std::string copy = index.substr(from, to - from);
  copy.replace(copy.find("picPos=\"0\""), 10, "picPos=\"1\"");
  index.insert(to, copy);
  files.WriteBytes(u"C:\\Tarnwick\\picData.xml", index);
  ASSERT_TRUE(store->Open());
  const std::u16string pic = u"C:\\Tarnwick\\Pic\\";

  EXPECT_EQ(store->Delete(0, u"烧杯", 1), u"");
  const auto items = store->ReadClassItems(0);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].picPos, 0);
  EXPECT_TRUE(Entry(u"烧杯"));
  for (const char16_t* f : {u"烧杯.jpg", u"烧杯@S.jpg"}) EXPECT_TRUE(files.FileExists(pic + f));
  // No picture of the name at a position: nothing is deleted.
  EXPECT_EQ(store->Delete(0, u"烧杯", 1),
            u"图库索引中找不到这张图片，图片没有删除！\nC:\\Tarnwick\\picData.xml");
  EXPECT_EQ(store->ReadClassItems(0).size(), 1u);

  EXPECT_EQ(store->Delete(0, u"烧杯", 0), u"");
  EXPECT_FALSE(Entry(u"烧杯"));
  EXPECT_FALSE(files.FileExists(pic + u"烧杯.jpg"));
  EXPECT_EQ(Disagreement(), "");
}

TEST_F(Gallery, CategoriesAddMoveRenameDeleteAndAFirstOneOnAnEmptyIndex) {
  EXPECT_EQ(store->AddClass(1, false), u"");
  EXPECT_EQ(store->ClassNames(), (std::vector<std::u16string>{u"A", kNewClassName, u"B"}));
  EXPECT_EQ(store->MoveClass(2, false), u"");
  EXPECT_EQ(store->RenameClass(3, u"C"), u"");
  EXPECT_EQ(store->ClassNames(), (std::vector<std::u16string>{u"A", u"B", u"C"}));
  EXPECT_EQ(store->DeleteClass(1), u"");
  EXPECT_EQ(store->DeleteClass(1), u"");
  EXPECT_EQ(store->DeleteClass(1), u"");
  EXPECT_EQ(store->ClassCount(), 0);
  EXPECT_NE(store->DeleteClass(1), u"");
  EXPECT_EQ(store->AddClass(0, true), u"");
  EXPECT_EQ(store->ClassNames(), (std::vector<std::u16string>{kNewClassName}));
}

TEST_F(Gallery, CategoryChangesOnAReadOnlyIndexSaySoAndShowWhatTheFileHolds) {
  files.SetAttributes(u"C:\\Tarnwick\\picData.xml", platform::kAttrReadOnly);
  const std::string before = Index();
  const std::u16string said = u"无法写入图库索引，分类没有更改！\nC:\\Tarnwick\\picData.xml";
  EXPECT_EQ(store->AddClass(1, false), said);
  EXPECT_EQ(store->AddClass(1, true), said);
  EXPECT_EQ(store->RenameClass(1, u"C"), said);
  EXPECT_EQ(store->MoveClass(2, true), said);
  EXPECT_EQ(store->DeleteClass(2), said);
  EXPECT_EQ(store->ClassNames(), (std::vector<std::u16string>{u"A", u"B"}));
  EXPECT_EQ(Index(), before);
  // Writable again, the next change goes through from what the file holds.
  files.SetAttributes(u"C:\\Tarnwick\\picData.xml", 0);
  EXPECT_EQ(store->RenameClass(1, u"C"), u"");
  EXPECT_EQ(store->ClassNames(), (std::vector<std::u16string>{u"C", u"B"}));
}

TEST_F(Gallery, ItemsSharingAnIdAreToldOnceAndKeptApart) {
  // An index merged by hand: two pictures of one ID, in two categories.
  for (const auto& [k, name] : {std::pair{0, u"x"}, std::pair{1, u"y"}}) {
    DrawShape(100, 100);
    ASSERT_FALSE(ExportSelection(ctx, store->PicFolder()).file.empty());
    draws.assign(3, k == 0 ? 0.1 : 0.2);
    ASSERT_EQ(store->SaveNew(k, 1, k, name), u"");
  }
  std::string index = Index();
  for (size_t at; (at = index.find("200020002000")) != std::string::npos;)
    index.replace(at, 12, "100010001000");
  files.WriteBytes(u"C:\\Tarnwick\\picData.xml", index);
  ASSERT_TRUE(store->Open());
  EXPECT_EQ(store->SharedIdNames(), (std::vector<std::u16string>{u"x", u"y"}));

  // Said when the gallery first opens after Word starts, not at every opening.
  const auto told = [&] {
    int n = 0;
    for (const auto& m : ui.MsgBoxes()) n += m.prompt == u"图库索引中有多张图片使用同一编号：x、y";
    return n;
  };
  frmImgCont::Show(ctx);
  ui.FindForm(u"frmImgCont")->UnloadForm();
  frmImgCont::Show(ctx);
  ui.FindForm(u"frmImgCont")->UnloadForm();
  EXPECT_EQ(told(), 1);

  // Renaming and deleting the second touch the second only.
  EXPECT_EQ(store->Rename(1, u"y", u"z"), u"");
  EXPECT_EQ(store->ReadClassItems(0).at(0).Name, u"x");
  EXPECT_EQ(store->Delete(1, u"z", 1), u"");
  EXPECT_EQ(store->ReadClassItems(0).at(0).Name, u"x");
  EXPECT_EQ(store->ReadClassItems(1).at(0).Name, u"");
  EXPECT_TRUE(store->SharedIdNames().empty());
}

// Indexes edited by hand: categories are found among categories and pictures among pictures,
// whatever IDs they carry, and a category's own pictures are its direct children.
TEST_F(Gallery, HandEditedIdsStillReachTheChosenCategoryAndPicture) {
  struct Case {
    const char* what;
    const char* secondClass;  // the attributes of the second category
    const char* itemId;       // the ID of the first category's picture
  } cases[] = {
      {"a category sharing its ID with a picture", R"(ID="21" Name="B")", "21"},
      {"a category without an ID", R"(Name="B")", "21"},
      {"a category whose ID is no number", R"(ID="b7" Name="B")", "21"},
      {"a picture with an empty ID", R"(ID="12" Name="B")", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    files.WriteBytes(u"C:\\Tarnwick\\picData.xml",
                     std::string(R"(<?xml version="1.0" encoding="gb2312"?><Root ID="1">)") +
                         R"(<picClass ID="11" Name="A"><picItem ID=")" + c.itemId +
                         R"(" Name="old" Path="old.jpg" picSmall="" picPos="20"/></picClass><picClass )" +
                         c.secondClass + "/></Root>");
    ASSERT_TRUE(store->Open());
    EXPECT_EQ(store->ClassNames(), (std::vector<std::u16string>{u"A", u"B"}));
    DrawShape(100, 100);
    ASSERT_FALSE(ExportSelection(ctx, store->PicFolder()).file.empty());
    draws = {0.1, 0.1, 0.1};
    EXPECT_EQ(store->SaveNew(1, 1, 0, u"new"), u"");
    EXPECT_EQ(store->ReadClassItems(1).at(0).Name, u"new");
    EXPECT_EQ(store->Rename(1, u"new", u"newer"), u"");
    EXPECT_EQ(store->RenameClass(2, u"C"), u"");
    EXPECT_EQ(store->MoveClass(2, true), u"");
    EXPECT_EQ(store->ClassNames(), (std::vector<std::u16string>{u"C", u"A"}));
    EXPECT_EQ(store->ReadClassItems(0).at(0).Name, u"newer");
    EXPECT_EQ(store->Delete(1, u"old", 20), u"");
    EXPECT_EQ(store->ReadClassItems(1).size(), 1u);
    EXPECT_EQ(store->ReadClassItems(1).at(0).Name, u"");
    EXPECT_EQ(store->DeleteClass(2), u"");
    EXPECT_EQ(store->ClassNames(), (std::vector<std::u16string>{u"C"}));
    EXPECT_EQ(store->ReadClassItems(0).at(0).Name, u"newer");
    word.Templates()->Item(u"C:\\Tarnwick\\VudiZede.dot")->AutoTextEntries()->Item(u"newer")->Delete();
  }
}

// A name read from the index passes the check a typed one does before it is used as a file name.
TEST_F(Gallery, AStoredNameLeadingOutOfThePictureFolderNeverMovesOrDeletesFiles) {
  files.CreateFolder(u"C:\\教学");
  for (const char16_t* f : {u"C:\\教学\\照片.jpg", u"C:\\教学\\照片@S.jpg"}) files.WriteBytes(f, "teacher's");
  files.WriteBytes(u"C:\\Tarnwick\\picData.xml", R"(<?xml version="1.0" encoding="gb2312"?>
<Root ID="1"><picClass ID="11" Name="A">
<picItem ID="21" Name="..\..\教学\照片" Path="..\..\教学\照片.jpg" picSmall="..\..\教学\照片@S.jpg" picPos="0"/>
<picItem ID="22" Name=" 烧杯" Path=" 烧杯.jpg" picSmall="" picPos="1"/>
<picItem ID="23" Name="试管" Path="试管.jpg" picSmall="" picPos="2"/>
</picClass></Root>)");
  ASSERT_TRUE(store->Open());
  const std::u16string bad = u"..\\..\\教学\\照片";
  EXPECT_EQ(store->UnusableNames(), (std::vector<std::u16string>{bad, u" 烧杯"}));
  // Shown, but not renamed: its files would be taken from wherever the name leads.
  EXPECT_EQ(store->ReadClassItems(0).at(0).Name, bad);
  EXPECT_EQ(store->Rename(0, bad, u"照片"), kUnusableStoredName + bad);
  EXPECT_FALSE(files.FileExists(u"C:\\Tarnwick\\Pic\\照片.jpg"));
  // Deleted from the gallery, its files kept.
  EXPECT_EQ(store->Delete(0, bad, 0), u"");
  EXPECT_EQ(store->ReadClassItems(0).at(0).Name, u" 烧杯");
  EXPECT_EQ(files.ReadBytes(u"C:\\教学\\照片.jpg"), "teacher's");
  EXPECT_EQ(files.ReadBytes(u"C:\\教学\\照片@S.jpg"), "teacher's");
}

// Categories nested by hand show as siblings in document order; each shows its own pictures,
// and the outer one names the inner ones that would go with it.
TEST_F(Gallery, NestedCategoriesShowAsSiblingsWithTheirOwnPictures) {
  files.WriteBytes(u"C:\\Tarnwick\\picData.xml", R"(<?xml version="1.0" encoding="gb2312"?>
<Root ID="1"><picClass ID="11" Name="A"><picItem ID="21" Name="a" Path="a.jpg" picSmall="" picPos="0"/>
<picClass ID="12" Name="A1"><picItem ID="22" Name="b" Path="b.jpg" picSmall="" picPos="0"/>
<picClass ID="13" Name="A2"/></picClass></picClass><picClass ID="14" Name="B"/></Root>)");
  ASSERT_TRUE(store->Open());
  EXPECT_EQ(store->ClassNames(), (std::vector<std::u16string>{u"A", u"A1", u"A2", u"B"}));
  ASSERT_EQ(store->ReadClassItems(0).size(), 1u);
  EXPECT_EQ(store->ReadClassItems(0)[0].Name, u"a");
  EXPECT_EQ(store->ReadClassItems(1)[0].Name, u"b");
  EXPECT_EQ(store->InnerClassNames(1), (std::vector<std::u16string>{u"A1", u"A2"}));
  EXPECT_TRUE(store->InnerClassNames(4).empty());
  // Moving an inner category passes over the picture beside it: A1 was already first in A.
  EXPECT_EQ(store->MoveClass(2, true), u"");
  EXPECT_EQ(store->ClassNames(), (std::vector<std::u16string>{u"A", u"A1", u"A2", u"B"}));
  EXPECT_EQ(store->DeleteClass(2), u"");
  EXPECT_EQ(store->ClassNames(), (std::vector<std::u16string>{u"A", u"B"}));
  EXPECT_EQ(store->ReadClassItems(0)[0].Name, u"a");
  // b went with A1: nothing to delete is no write fault.
  EXPECT_EQ(store->Delete(0, u"b", 0),
            u"图库索引中找不到这张图片，图片没有删除！\nC:\\Tarnwick\\picData.xml");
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

TEST_F(Gallery, AnUnreadableIndexIsReportedOnceWhenTheWindowOpens) {
  files.WriteBytes(u"C:\\Tarnwick\\picData.xml", "<Root ID=\"1\"><picClass");
  frmImgCont::Show(ctx);
  int reported = 0;
  for (const auto& m : ui.MsgBoxes()) reported += m.prompt == u"无法加载配置文件";
  EXPECT_EQ(reported, 1);
  // Nothing overwrote the teacher's file.
  EXPECT_EQ(Index(), "<Root ID=\"1\"><picClass");
}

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

// A machine whose screen has `dpi` dots per inch, with Word and the add-in's template.
struct GalleryScreen : Folder, sim::SimMachine {
  explicit GalleryScreen(int32_t dpi) : sim::SimMachine(folder.path(), {}, u"16.0", {}, dpi), ctx(machine) {
    files.CreateFolder(u"C:\\Tarnwick");
    files.CreateFolder(u"C:\\Tarnwick\\Pic");
    files.WriteBytes(u"C:\\Tarnwick\\VudiZede.dot", "<tarnwick-template version=\"1\"/>");
    word.AddIns()->Add(u"C:\\Tarnwick\\VudiZede.dot", true);
    word.Documents()->Add();
    ctx.wdApp = &word;
    ctx.sAppPath = kApp;
  }
  AddinContext ctx;
};

// On a screen of 125 % and 150 % a picture file loads as large in pixels as at 100 %, and the
// dragged window is as large: all of the picture follows the pointer, its far quarter too.
TEST(GalleryDrag, TheDraggedPictureShowsWholeOnAScreenOfAnyScale) {
  constexpr platform::Argb kBlack = 0xFF000000, kRed = 0xFFFF0000;
  platform::Image quarters(40, 30, kBlack);
  for (int32_t y = 15; y < 30; ++y)
    for (int32_t x = 20; x < 40; ++x) quarters.At(x, y) = kRed;
  for (const int32_t dpi : {96, 120, 144}) {
    SCOPED_TRACE(dpi);
    GalleryScreen screen(dpi);
    frmShow::Start(screen.ctx, screen.canvas.LoadPicture(screen.canvas.EncodePng(quarters)), u"试管");
    platform::ui::Form* form = screen.ui.FindForm(frmShow::kFormName);
    ASSERT_NE(form, nullptr);
    const platform::Image shot = screen.ui.RenderWindow(*form);
    EXPECT_EQ(shot.width, 40);
    EXPECT_EQ(shot.height, 30);
    EXPECT_EQ(shot.At(shot.width / 3, shot.height / 3), kBlack);
    EXPECT_EQ(shot.At(shot.width - 1, shot.height - 1), kRed);
    form->UnloadForm();
  }
}

// Where Word cannot say where the anchor shows (the page's top scrolled off the screen), a
// dropped picture keeps the place Word gave it instead of one counted from the screen's corner.
TEST_F(Gallery, APictureWhoseAnchorIsOffTheScreenKeepsWordsPlace) {
  files.WriteBytes(
      u"C:\\Tarnwick\\VudiZede.dot",
      "<tarnwick-template version=\"1\" written-by=\"word\"><entry name=\"试管\"><rtf>{\\rtf1 x}</rtf>"
      "<shape kind=\"1\" anchor=\"0\" left=\"10\" top=\"12\" width=\"40\" height=\"30\" relh=\"0\" "
      "relv=\"2\" fliph=\"0\" flipv=\"0\" name=\"s\" alt=\"\" png=\"\" pxw=\"0\" pxh=\"0\"/>"
      "</entry></tarnwick-template>");
  word.AddIns()->Item(u"VudiZede.dot")->Delete();
  word.AddIns()->Add(u"C:\\Tarnwick\\VudiZede.dot", true);
  doc().Content()->SetText(std::u16string(40, u'\r'));
  word.view().screenHeight = 100;
  for (const platform::ui::PixelPoint at : {platform::ui::PixelPoint{300, 400}, {420, 520}}) {
    ui.MoveMouse(at);
    ui.PressButton(platform::ui::kLeftButton);
    frmShow::Start(ctx, platform::Picture::FromBitmap(platform::Image(30, 30, 0xFF000000)), u"试管");
    ui.MoveMouse({at.x + 2, at.y + 2});
    ui.MoveMouse(at);
    ui.ReleaseButton(platform::ui::kLeftButton);
  }
  ASSERT_EQ(doc().Shapes()->Count(), 2);
  const auto& shapes = word.SimActiveDocument()->shapes();
  EXPECT_EQ(shapes[0]->data.left, shapes[1]->data.left);
  EXPECT_EQ(shapes[0]->data.top, shapes[1]->data.top);
}

}  // namespace
}  // namespace tarnwick::gallery
