/*
 * Exports the Word selection as gallery JPEGs: the selection is copied to the clipboard, the
 * picture format is read back, written to a work file and reloaded as a picture. The user's
 * clipboard is captured in SavedClip before the copy and restored right after it, before the
 * result is checked. SaveAsJpeg renders the picture on a white surface and encodes it at quality
 * 80, starting the imaging library before each save and stopping it afterwards.
 */
#include "gallery/PicExport.h"

#include <algorithm>

#include "base/error.h"
#include "base/vbnum.h"
#include "gallery/GalleryStore.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/Surface.h"
#include "platform/clipboard.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WindowSystem.h"

namespace tarnwick::gallery {

namespace {

// Holds text, RTF, bitmap and picture formats. PutBack clears the clipboard first, so a format
// that was absent at capture is also absent afterwards.
struct SavedClip {
  std::optional<std::u16string> text;
  std::optional<std::string> rtf;
  std::optional<platform::ClipImage> bitmap, picture;
  explicit SavedClip(const platform::Clipboard& c)
      : text(c.GetText()),
        rtf(c.GetRtf()),
        bitmap(c.GetImage(platform::ClipFormat::kBitmap)),
        picture(c.GetImage(platform::ClipFormat::kPicture)) {}
  void PutBack(platform::Clipboard& c) const {
    c.Clear();
    if (rtf) c.SetRtf(*rtf);
    if (text) c.SetText(*text);
    if (picture) c.SetImage(platform::ClipFormat::kPicture, *picture);
    if (bitmap) c.SetImage(platform::ClipFormat::kBitmap, *bitmap);
  }
};

// The imaging library for one picture; one that does not start is said, and the picture is
// tried all the same.
bool StartGdiplusOut(AddinContext& ctx) {
  if (ResumeNext([&] { ctx.canvas().StartImaging(); })) return true;
  ResumeNext([&] { ctx.ui().dialogs().MsgBox(u"加载GDI+失败！", platform::ui::kMbCritical, u"加载错误"); });
  return false;
}

// Draws the picture at width x height twips on the window colour and writes it as a JPEG.
void SaveAsJpeg(AddinContext& ctx, const platform::Picture& picture, const std::u16string& jpgFile,
                double width, double height) {
  // Stops imaging on every way out of SaveAsJpeg, including a throw, but only when the start
  // succeeded.
  struct Imaging {
    AddinContext& ctx;
    bool started;
    ~Imaging() {
      if (started) ResumeNext([&] { ctx.canvas().StopImaging(); });
    }
  } imaging{ctx, StartGdiplusOut(ctx)};
  // The surface is 40 twips larger than the drawing: 3000 twips gives round(3040 / 15) = 203
  // pixels while the picture fills 200, leaving a white margin.
  auto surface = ctx.canvas().CreateSurface(SurfacePixels(width), SurfacePixels(height));
  surface->FillRect({0, 0, surface->Width(), surface->Height()}, 0xFFFFFF);
  surface->DrawPicture(picture, 0, 0, static_cast<int32_t>(RoundHalfEven(width / 15)),
                       static_cast<int32_t>(RoundHalfEven(height / 15)));
  platform::ReplaceFileBytes(ctx.files(), jpgFile, ctx.canvas().EncodeJpeg(surface->GetImage(), 80));
}

}  // namespace

// Returns 0 for an empty list, otherwise the largest rounded value: {2.5, 3.5} rounds to 2 and 4
// and gives 4.
float MaxOfArray(std::initializer_list<float> values) {
  float best = 0;
  bool first = true;
  for (float v : values) {
    const float r = static_cast<float>(RoundHalfEven(v));
    if (first || r > best) best = r;
    first = false;
  }
  return best;
}

int32_t SurfacePixels(double twips) { return static_cast<int32_t>(RoundHalfEven((twips + 40) / 15)); }

ExportResult ExportSelection(AddinContext& ctx, const std::u16string& picFolder) {
  auto& app = ctx.App();
  auto sel = app.Selection();
  const float width = static_cast<float>(RoundHalfEven(sel->ShapeRange()->Width()));
  const float height = static_cast<float>(RoundHalfEven(sel->ShapeRange()->Height()));
  const float longer = MaxOfArray({width, height});
  const std::u16string emf = picFolder + kWorkEmf;
  // An earlier export must never stand in for this one.
  for (const std::u16string& f : {emf, picFolder + kWorkFull, picFolder + kWorkThumb})
    ResumeNext([&] {
      if (ctx.files().FileExists(f)) ctx.files().DeleteFile(f);
    });
  ResumeNext([&] {
    if (!ctx.files().FolderExists(picFolder)) ctx.files().CreateFolder(picFolder);
  });

  platform::Clipboard& clip = ctx.ui().clipboard();
  const SavedClip saved(clip);
  std::optional<platform::ClipImage> image;
  // Each step runs on its own, so screen updating is turned back on even when the copy fails.
  ResumeNext([&] { app.SetScreenUpdating(false); });
  ResumeNext([&] {
    sel->Copy();
    image = clip.GetImage(platform::ClipFormat::kPicture);
  });
  ResumeNext([&] { app.SetScreenUpdating(true); });
  ResumeNext([&] { saved.PutBack(clip); });
  // Checked only once the clipboard has been restored, so a failed copy never leaves the user's
  // clipboard replaced.
  if (!image || image->png.empty()) return {{}, u"无法复制选定的图片，请重新选择后再试！"};

  platform::Picture picture;
  if (!ResumeNext([&] {
        ctx.files().WriteBytes(emf, image->png);
        picture = ctx.canvas().LoadPicture(ctx.files().ReadBytes(emf));
      }))
    return {{}, u"无法复制选定的图片，请重新选择后再试！"};

  if (!ResumeNext([&] { SaveAsJpeg(ctx, picture, picFolder + kWorkFull, width * 20.0, height * 20.0); }))
    return {{}, u"无法保存图片文件！"};
  // Shape sizes are in points, and times 20 gives twips. Example: 150 x 100 points saves the full
  // picture at 3000 x 2000 twips, and because 3000 > 1100 it also saves a thumbnail at 1100 x
  // 733.3.
  if (longer * 20 > 1100) {
    if (!ResumeNext([&] {
          SaveAsJpeg(ctx, picture, picFolder + kWorkThumb, width / longer * 1100.0, height / longer * 1100.0);
        }))
      return {{}, u"无法保存图片文件！"};
    return {kWorkThumb, {}};
  }
  return {kWorkFull, {}};
}

}  // namespace tarnwick::gallery
