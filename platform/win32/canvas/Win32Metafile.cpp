/*
 * Plays and records metafile content and writes pictures out as EMF files. A content's Play wraps
 * it in a Picture and hands it to the graphics, which comes back to PlayOn. For recorded content,
 * PlayOn replays the saved calls through a MappedGraphics built from the recorded size and dest;
 * for an EMF, it has GDI+ draw a copy of the handle. Win32MetafileRecorder hands out a Recording
 * graphics until Finish moves its calls into a RecordedMetafile, after which graphics() and Finish
 * throw. EncodeEmf renders any picture to pixels and stretches them into a one-bitmap EMF.
 */
#include "platform/win32/canvas/Win32Metafile.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/error.h"
#include "platform/win32/canvas/GdiObjects.h"
#include "platform/win32/canvas/Win32Canvas.h"
#include "platform/win32/canvas/Win32Graphics.h"
#include "platform/win32/canvas/Win32Pictures.h"
#include "platform/win32/canvas/Win32Surface.h"

namespace tarnwick::win32 {

using platform::RectF;

namespace {

// Reads four bytes little-endian from at; the caller must have checked that at + 4 fits, since b
// is indexed without bounds checks.
uint32_t U32(std::string_view b, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(b[at + i])) << (8 * i);
  return v;
}

constexpr int32_t kEmfScale = 4;

}  // namespace

void Win32Metafile::Play(platform::Graphics& graphics, const RectF& dest) const {
  // The aliasing constructor with an empty owner makes a shared_ptr that points at this without
  // owning it, so this content must stay alive for the DrawImage call.
  graphics.DrawImage(platform::Picture::FromMetafile(std::shared_ptr<const MetafileContent>(
                         std::shared_ptr<const MetafileContent>{}, this)),
                     dest);
}

void RecordedMetafile::PlayOn(Win32Graphics& graphics, const RectF& dest) const {
  // Empty recorded content draws nothing.
  if (size_.cx <= 0 || size_.cy <= 0) return;
  MappedGraphics mapped(graphics, size_, dest);
  for (const Call& call : calls_) call(mapped);
}

bool EmfMetafile::Sniff(std::string_view b) {
  // Sniff checks the size first, so every U32 read here and in the constructor lies inside the 88
  // bytes.
  return b.size() >= 88 && U32(b, 0) == 1 && U32(b, 40) == 0x464D4520;
}

EmfMetafile::EmfMetafile(std::string_view b, int32_t dpi) {
  if (!Sniff(b)) Invalid("not an enhanced metafile");
  // The byte count the header declares at offset 48 must fit in the bytes given.
  if (U32(b, 48) > b.size()) Invalid("truncated metafile");
  // The frame in hundredths of a millimetre.
  const auto left = static_cast<int32_t>(U32(b, 24)), top = static_cast<int32_t>(U32(b, 28));
  const auto right = static_cast<int32_t>(U32(b, 32)), bottom = static_cast<int32_t>(U32(b, 36));
  // Taken in 64 bits so that subtracting two extreme 32-bit edges cannot overflow; a frame wider
  // or taller than 1,000,000 hundredths of a millimetre (10 m) is refused.
  const int64_t w = int64_t{right} - left, h = int64_t{bottom} - top;
  if (w <= 0 || h <= 0 || w > 1'000'000 || h > 1'000'000) Invalid("metafile frame");
  size_ = {platform::Picture::HimetricToPixels(static_cast<int32_t>(w), dpi),
           platform::Picture::HimetricToPixels(static_cast<int32_t>(h), dpi)};
  // A tiny frame can round to zero pixels at this dpi, which is refused as well.
  if (size_.cx <= 0 || size_.cy <= 0) Invalid("metafile frame");
  emf_ = gdi::Emf(b.data(), static_cast<UINT>(b.size()));
  // A null handle means the system refused the bytes.
  if (!emf_) Invalid("damaged metafile");
}

EmfMetafile::~EmfMetafile() { gdi::DeleteEmf(emf_); }

void EmfMetafile::PlayOn(Win32Graphics& graphics, const RectF& dest) const {
  Gdiplus::GpMetafile* made = nullptr;
  // GDI+ takes its own copy of the handle's records, so this one stays the content's.
  HENHMETAFILE copy = gdi::CopyEmf(emf_);
  // With TRUE, a GDI+ metafile that is created takes over copy; on failure the copy is still ours
  // and is deleted here.
  if (!copy || gdip::GdipCreateMetafileFromEmf(copy, TRUE, &made) != gdip::Ok) {
    gdi::DeleteEmf(copy);
    return;
  }
  gdi::HandedOver(copy);
  // Holds the GDI+ metafile for the rest of the call.
  gdip::Image owned(made);
  Gdiplus::GraphicsState state = 0;
  gdip::GdipSaveGraphics(graphics.native(), &state);
  // Half pixel offset puts whole coordinates on pixel edges, matching the dest corner PlayOn is
  // given; the saved state is restored after drawing so later calls on this graphics keep pixel
  // centres.
  gdip::GdipSetPixelOffsetMode(graphics.native(), Gdiplus::PixelOffsetModeHalf);
  gdip::GdipDrawImageRect(graphics.native(), made, dest.x, dest.y, dest.width, dest.height);
  gdip::GdipRestoreGraphics(graphics.native(), state);
}

// The graphics of a recorder: each call is kept with its arguments. Measuring is answered at
// once by a graphics on a small surface of the canvas.
class Win32MetafileRecorder::Recording final : public platform::Graphics {
 public:
  // canvas must outlive the recording; it is used lazily for measuring.
  explicit Recording(Win32Canvas& canvas) : canvas_(canvas) {}
  std::vector<RecordedMetafile::Call> calls;

  void SetSmoothingMode(platform::SmoothingMode mode) override {
    // Each override captures its arguments by value, so the recorded call does not depend on the
    // caller's objects after it returns.
    calls.push_back([=](platform::Graphics& g) { g.SetSmoothingMode(mode); });
  }
  void SetTextRenderingHint(platform::TextRenderingHint hint) override {
    calls.push_back([=](platform::Graphics& g) { g.SetTextRenderingHint(hint); });
  }
  void Clear(platform::Argb color) override {
    calls.push_back([=](platform::Graphics& g) { g.Clear(color); });
  }
  void DrawLine(const platform::Pen& pen, float x1, float y1, float x2, float y2) override {
    calls.push_back([=](platform::Graphics& g) { g.DrawLine(pen, x1, y1, x2, y2); });
  }
  void DrawPolygon(const platform::Pen& pen, const std::vector<platform::PointF>& points) override {
    calls.push_back([=](platform::Graphics& g) { g.DrawPolygon(pen, points); });
  }
  void FillPolygon(const platform::SolidBrush& brush, const std::vector<platform::PointF>& points) override {
    calls.push_back([=](platform::Graphics& g) { g.FillPolygon(brush, points); });
  }
  void DrawRectangle(const platform::Pen& pen, const RectF& rect) override {
    calls.push_back([=](platform::Graphics& g) { g.DrawRectangle(pen, rect); });
  }
  void FillRectangle(const platform::SolidBrush& brush, const RectF& rect) override {
    calls.push_back([=](platform::Graphics& g) { g.FillRectangle(brush, rect); });
  }
  void DrawEllipse(const platform::Pen& pen, const RectF& box) override {
    calls.push_back([=](platform::Graphics& g) { g.DrawEllipse(pen, box); });
  }
  void FillEllipse(const platform::SolidBrush& brush, const RectF& box) override {
    calls.push_back([=](platform::Graphics& g) { g.FillEllipse(brush, box); });
  }
  void DrawArc(const platform::Pen& pen, const RectF& box, float start, float sweep) override {
    calls.push_back([=](platform::Graphics& g) { g.DrawArc(pen, box, start, sweep); });
  }
  void DrawString(std::u16string_view text, const platform::Font& font, const RectF& layout,
                  const platform::StringFormat& format, const platform::SolidBrush& brush) override {
    // The text is copied into an owned string because the view would dangle once DrawString
    // returns.
    calls.push_back([text = std::u16string(text), font, layout, format, brush](platform::Graphics& g) {
      g.DrawString(text, font, layout, format, brush);
    });
  }
  platform::RectI MeasureInkBounds(std::u16string_view text, const platform::Font& font,
                                   platform::PointF origin) override {
    // Measurements are not recorded; they are answered now and do not appear in the replay.
    return Scratch().MeasureInkBounds(text, font, origin);
  }
  platform::RectI MeasureArcBounds(const RectF& box, float start, float sweep) override {
    return Scratch().MeasureArcBounds(box, start, sweep);
  }
  void DrawImage(const platform::Picture& picture, const RectF& dest) override {
    calls.push_back([=](platform::Graphics& g) { g.DrawImage(picture, dest); });
  }

 private:
  // Made on first measurement only. scratch_ is declared before scratch_graphics_, so the graphics
  // is destroyed before the surface it draws on.
  platform::Graphics& Scratch() {
    if (!scratch_graphics_) {
      scratch_ = canvas_.CreateSurface(1, 1);
      scratch_graphics_ = scratch_->CreateGraphics();
    }
    return *scratch_graphics_;
  }
  Win32Canvas& canvas_;
  std::unique_ptr<platform::Surface> scratch_;
  std::unique_ptr<platform::Graphics> scratch_graphics_;
};

// Sizes below 1 become 1. The dpi is read once here and stamped on the finished picture.
Win32MetafileRecorder::Win32MetafileRecorder(Win32Canvas& canvas, int32_t width, int32_t height)
    : recording_(std::make_unique<Recording>(canvas)),
      size_{std::max(1, width), std::max(1, height)},
      dpi_(canvas.ScreenDpi()) {}

Win32MetafileRecorder::~Win32MetafileRecorder() = default;

platform::Graphics& Win32MetafileRecorder::graphics() {
  // recording_ is null after Finish.
  if (!recording_) throw PlatformError(kErrObjectNotSet, "metafile recording already finished");
  return *recording_;
}

platform::Picture Win32MetafileRecorder::Finish() {
  if (!recording_) throw PlatformError(kErrObjectNotSet, "metafile recording already finished");
  // The calls are moved out, so the Recording is left empty and then destroyed.
  auto content = std::make_shared<RecordedMetafile>(size_, std::move(recording_->calls));
  recording_.reset();
  return platform::Picture::FromMetafile(std::move(content), dpi_);
}

std::string EncodeEmf(const Win32Canvas& canvas, const platform::Picture& picture) {
  if (picture.IsEmpty()) throw PlatformError(kErrInvalidArgument, "no picture to write");
  // Bitmaps and icons keep their own pixel size; other pictures take their size at the screen's
  // dpi.
  const bool pixels =
      picture.kind() == platform::PictureKind::kBitmap || picture.kind() == platform::PictureKind::kIcon;
  const platform::SizeI size = pixels ? platform::SizeI{picture.pixels().width, picture.pixels().height}
                                      : picture.PixelSize(canvas.ScreenDpi());
  if (size.cx <= 0 || size.cy <= 0) throw PlatformError(kErrInvalidArgument, "no picture to write");
  int32_t scale = kEmfScale;
  while (scale > 1 && int64_t{size.cx} * size.cy * scale * scale > kMaxPixels) --scale;
  if (int64_t{size.cx} * size.cy > kMaxPixels)
    throw PlatformError(kErrInvalidArgument, "picture too large to write");
  const platform::Image image = canvas.Render(picture, size.cx * scale, size.cy * scale);

  // The frame in hundredths of a millimetre at the canvas's resolution; the records in the
  // reference screen's pixels, which the frame maps whatever that screen is.
  const RECT frame{0, 0, platform::Picture::PixelsToHimetric(size.cx, canvas.ScreenDpi()),
                   platform::Picture::PixelsToHimetric(size.cy, canvas.ScreenDpi())};
  // Opens a recording DC whose frame is given in hundredths of a millimetre.
  HDC dc = gdi::EmfDc(frame);
  if (!dc) throw PlatformError(kErrOutOfMemory, "the system could not make a metafile");
  // The screen's size in pixels and in millimetres gives the scale between the frame and the
  // record coordinates.
  HDC screen = GetDC(nullptr);
  const int ref_w = std::max(1, GetDeviceCaps(screen, HORZRES)),
            ref_h = std::max(1, GetDeviceCaps(screen, VERTRES));
  const int ref_mm_w = std::max(1, GetDeviceCaps(screen, HORZSIZE)),
            ref_mm_h = std::max(1, GetDeviceCaps(screen, VERTSIZE));
  ReleaseDC(nullptr, screen);
  // Converts the frame to reference pixels: a 2540 frame (one inch) on a 1920-pixel, 480 mm screen
  // gives MulDiv(2540, 1920, 48000) = 102 after rounding 101.6.
  const int dest_w = std::max(1, MulDiv(frame.right, ref_w, ref_mm_w * 100));
  const int dest_h = std::max(1, MulDiv(frame.bottom, ref_h, ref_mm_h * 100));
  BITMAPINFO bmi{};
  bmi.bmiHeader.biSize = sizeof bmi.bmiHeader;
  bmi.bmiHeader.biWidth = image.width;
  // A negative height makes the DIB top-down, matching image rows stored from the top.
  bmi.bmiHeader.biHeight = -image.height;
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 32;
  bmi.bmiHeader.biCompression = BI_RGB;
  // HALFTONE averages the scaled-up image down into dest; the brush origin is reset after choosing
  // that mode, as Windows requires.
  SetStretchBltMode(dc, HALFTONE);
  SetBrushOrgEx(dc, 0, 0, nullptr);
  // One stretch record covers the whole frame.
  StretchDIBits(dc, 0, 0, dest_w, dest_h, 0, 0, image.width, image.height, image.pixels.data(), &bmi,
                DIB_RGB_COLORS, SRCCOPY);
  HENHMETAFILE emf = gdi::CloseEmfDc(dc);
  if (!emf) throw PlatformError(kErrOutOfMemory, "the system could not make a metafile");
  // The first call gets the size, the second copies the records.
  const UINT n = GetEnhMetaFileBits(emf, 0, nullptr);
  std::string out(n, '\0');
  GetEnhMetaFileBits(emf, n, reinterpret_cast<BYTE*>(out.data()));
  gdi::DeleteEmf(emf);
  // Checked after the handle is deleted so a failure does not leak it.
  if (n == 0) throw PlatformError(kErrOutOfMemory, "the system could not write a metafile");
  return out;
}

}  // namespace tarnwick::win32
