#pragma once
// Metafile content on Windows. A drawing recorded by the canvas keeps its drawing calls and
// replays them through GDI+ at any size; a metafile read from a file is an enhanced metafile
// (EMF) that GDI+ plays. Written to a file, a picture becomes an EMF of GDI records only, so that
// Word and anything that plays metafiles through GDI shows it.
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/MappedGraphics.h"
#include "platform/win32/canvas/Gdip.h"

namespace tarnwick::win32 {

class Win32Canvas;
class Win32Graphics;
using platform::MappedGraphics;

class Win32Metafile : public platform::MetafileContent {
 public:
  void Play(platform::Graphics& graphics, const platform::RectF& dest) const override;
  // Draws the content into dest, whose corner lies on a pixel's edge.
  virtual void PlayOn(Win32Graphics& graphics, const platform::RectF& dest) const = 0;
};

// Drawing calls recorded on a graphics, replayed in order.
class RecordedMetafile final : public Win32Metafile {
 public:
  using Call = std::function<void(platform::Graphics&)>;
  RecordedMetafile(platform::SizeI size, std::vector<Call> calls) : size_(size), calls_(std::move(calls)) {}
  platform::SizeI Size() const override { return size_; }
  void PlayOn(Win32Graphics& graphics, const platform::RectF& dest) const override;

 private:
  platform::SizeI size_;
  std::vector<Call> calls_;
};

// An enhanced metafile read from its bytes.
class EmfMetafile final : public Win32Metafile {
 public:
  // Throws PlatformError(kErrInvalidPicture) for bytes that hold no enhanced metafile.
  EmfMetafile(std::string_view bytes, int32_t dpi);
  ~EmfMetafile() override;
  EmfMetafile(const EmfMetafile&) = delete;
  EmfMetafile& operator=(const EmfMetafile&) = delete;
  platform::SizeI Size() const override { return size_; }
  void PlayOn(Win32Graphics& graphics, const platform::RectF& dest) const override;
  // Whether the bytes begin as an enhanced metafile does.
  static bool Sniff(std::string_view bytes);

 private:
  HENHMETAFILE emf_ = nullptr;
  platform::SizeI size_;
};

// Records the calls made on its graphics.
class Win32MetafileRecorder final {
 public:
  Win32MetafileRecorder(Win32Canvas& canvas, int32_t width, int32_t height);
  ~Win32MetafileRecorder();
  platform::Graphics& graphics();
  // Ends the recording; the recorder is spent afterwards.
  platform::Picture Finish();

 private:
  class Recording;
  std::unique_ptr<Recording> recording_;
  platform::SizeI size_;
  int32_t dpi_;
};

// The picture as an EMF file of GDI records: the picture rendered at a few times its size and
// stretched onto its frame, which plays back the same in GDI and GDI+.
std::string EncodeEmf(const Win32Canvas& canvas, const platform::Picture& picture);

}  // namespace tarnwick::win32
