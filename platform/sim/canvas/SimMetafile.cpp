/*
 * Wraps drawn or loaded metafile content as a Cairo source surface that can be replayed scaled
 * into a rectangle, and records drawing into a new metafile. SimMetafileRecorder owns a recording
 * surface and a SimGraphics drawing on it; Finish drops the graphics and hands the surface to a
 * SimMetafile, which takes its own reference. Image content is converted once, at construction,
 * into a premultiplied ARGB32 surface. PlayOn does the replay for both kinds of content, and Play
 * routes through a Graphics' DrawImage.
 */
#include "platform/sim/canvas/SimMetafile.h"

#include <algorithm>
#include <utility>

#include "base/error.h"
#include "platform/sim/canvas/SimGraphics.h"
#include "platform/sim/canvas/SimSurface.h"

namespace tarnwick::sim {

SimMetafile::SimMetafile(cairo_surface_t* recording, platform::SizeI size)
    : source_(cairo_surface_reference(recording)), size_(size) {}

SimMetafile::SimMetafile(platform::Image image, platform::SizeI size)
    : size_(size), image_(std::move(image)) {
  // Cairo's ARGB32 stores premultiplied colour, so each straight-alpha channel is scaled by alpha
  // with rounding: a=128 and c=255 give (32640+127)/255 = 128.
  source_ = NewImageSurface(CAIRO_FORMAT_ARGB32, image_.width, image_.height);
  cairo_surface_flush(source_);
  unsigned char* data = cairo_image_surface_get_data(source_);
  const int stride = cairo_image_surface_get_stride(source_);
  for (int32_t y = 0; y < image_.height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int32_t x = 0; x < image_.width; ++x) {
      const uint32_t px = image_.At(x, y), a = px >> 24;
      auto pre = [a](uint32_t c) { return (c * a + 127) / 255; };
      row[x] = (a << 24) | (pre((px >> 16) & 0xFF) << 16) | (pre((px >> 8) & 0xFF) << 8) | pre(px & 0xFF);
    }
  }
  // The surface's data is written directly, so Cairo must be told after the writes or it may keep
  // stale contents.
  cairo_surface_mark_dirty(source_);
}

SimMetafile::~SimMetafile() { cairo_surface_destroy(source_); }

void SimMetafile::Play(platform::Graphics& graphics, const platform::RectF& dest) const {
  // The aliasing constructor with an empty owner yields a pointer to this that owns nothing, so
  // this metafile must outlive the picture passed to DrawImage.
  graphics.DrawImage(platform::Picture::FromMetafile(std::shared_ptr<const MetafileContent>(
                         std::shared_ptr<const MetafileContent>{}, this)),
                     dest);
}

void SimMetafile::PlayOn(cairo_t* cr, const platform::RectF& dest) const {
  // An empty metafile or destination draws nothing and also avoids dividing by a zero source size.
  if (size_.cx <= 0 || size_.cy <= 0 || dest.width <= 0 || dest.height <= 0) return;
  const bool image = cairo_surface_get_type(source_) == CAIRO_SURFACE_TYPE_IMAGE;
  // An image source is scaled by its own pixel size, which may differ from size_; a recording is
  // scaled by size_, the extents it was made with.
  const double source_w = image ? cairo_image_surface_get_width(source_) : size_.cx;
  const double source_h = image ? cairo_image_surface_get_height(source_) : size_.cy;
  cairo_save(cr);
  cairo_translate(cr, dest.x, dest.y);
  cairo_scale(cr, dest.width / source_w, dest.height / source_h);
  cairo_set_source_surface(cr, source_, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_rectangle(cr, 0, 0, source_w, source_h);
  cairo_fill(cr);
  cairo_restore(cr);
}

SimMetafileRecorder::SimMetafileRecorder(const SimFonts& fonts, int dpi, int32_t width, int32_t height)
    : size_{std::max(1, width), std::max(1, height)} {
  const cairo_rectangle_t extents{0, 0, static_cast<double>(size_.cx), static_cast<double>(size_.cy)};
  recording_ = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents);
  graphics_ = std::make_unique<SimGraphics>(recording_, fonts, dpi);
}

SimMetafileRecorder::~SimMetafileRecorder() {
  // The graphics holds a context on the recording surface, so it must go before the surface is
  // released.
  graphics_.reset();
  cairo_surface_destroy(recording_);
}

platform::Graphics& SimMetafileRecorder::graphics() {
  if (!graphics_) throw PlatformError(kErrObjectNotSet, "metafile recording already finished");
  return *graphics_;
}

platform::Picture SimMetafileRecorder::Finish() {
  if (!graphics_) throw PlatformError(kErrObjectNotSet, "metafile recording already finished");
  // Ending the graphics first finishes its drawing on the recording; SimMetafile then takes its
  // own reference, and the recorder's destructor still releases this one.
  graphics_.reset();
  return platform::Picture::FromMetafile(std::make_shared<SimMetafile>(recording_, size_));
}

}  // namespace tarnwick::sim
