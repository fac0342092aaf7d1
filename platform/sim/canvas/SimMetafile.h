#pragma once
// Metafile content of the simulation. Drawn content is a Cairo recording surface: the drawing
// commands themselves, replayed at any scale. Content read from a metafile file is the
// high-resolution image that the file holds, scaled smoothly when replayed.
#include <cairo.h>

#include <memory>

#include "platform/canvas/Image.h"
#include "platform/canvas/Picture.h"

namespace tarnwick::sim {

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

}  // namespace tarnwick::sim
