/*
 * Declares KeptImage, which owns at most one surface created on demand from the engine's canvas;
 * exists and kept let a painter check for it without creating it.
 */
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/canvas/Surface.h"
#include "platform/forms/FormsEngine.h"

namespace tarnwick::forms {

// The kept image of a picture box or a user control.
class KeptImage {
 public:
  explicit KeptImage(FormsEngine& engine) : engine_(engine) {}
  platform::Surface& Get(int32_t width, int32_t height, platform::ColorRef back);
  void Resize(int32_t width, int32_t height);
  void Cls(platform::ColorRef back, const platform::Picture& picture);
  platform::Picture Snapshot(int32_t width, int32_t height, platform::ColorRef back);
  bool exists() const { return surface_ != nullptr; }
  const platform::Surface* kept() const { return surface_.get(); }

 private:
  FormsEngine& engine_;
  // Null until the first Get or Snapshot; owned here and freed with the KeptImage.
  std::unique_ptr<platform::Surface> surface_;
};

}  // namespace tarnwick::forms
