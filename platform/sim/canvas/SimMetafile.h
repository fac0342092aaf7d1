#pragma once
// Metafile content of the simulation. Drawn content is a Cairo recording surface: the drawing
// commands themselves, replayed at any scale. Content read from a metafile file is the
// high-resolution image that the file holds, scaled smoothly when replayed.
#include <cairo.h>

#include <memory>

#include "platform/canvas/Image.h"
#include "platform/canvas/Picture.h"

namespace tarnwick::sim {

class SimFonts;
class SimGraphics;

class SimMetafile final : public platform::MetafileContent {
 public:
  // Takes a reference to the recording surface.
  SimMetafile(cairo_surface_t* recording, platform::SizeI size);
  SimMetafile(platform::Image image, platform::SizeI size);
  ~SimMetafile() override;
  SimMetafile(const SimMetafile&) = delete;
  SimMetafile& operator=(const SimMetafile&) = delete;

  platform::SizeI Size() const override { return size_; }
  void Play(platform::Graphics& graphics, const platform::RectF& dest) const override;
  // Replays onto a Cairo context whose user space is surface pixels (edges, not centres).
  void PlayOn(cairo_t* cr, const platform::RectF& dest) const;

 private:
  cairo_surface_t* source_ = nullptr;
  platform::SizeI size_;
  platform::Image image_;  // keeps the pixels of an image source alive
};

// Records drawing as a metafile picture.
class SimMetafileRecorder final {
 public:
  SimMetafileRecorder(const SimFonts& fonts, int dpi, int32_t width, int32_t height);
  ~SimMetafileRecorder();
  SimMetafileRecorder(const SimMetafileRecorder&) = delete;
  SimMetafileRecorder& operator=(const SimMetafileRecorder&) = delete;

  platform::Graphics& graphics();
  // Ends the recording; the recorder is spent afterwards.
  platform::Picture Finish();

 private:
  platform::SizeI size_;
  cairo_surface_t* recording_ = nullptr;
  std::unique_ptr<SimGraphics> graphics_;
};

}  // namespace tarnwick::sim
