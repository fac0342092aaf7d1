#pragma once
#include <cstdint>
#include <string>

#include "platform/ui/UiTypes.h"

namespace tarnwick::platform::ui {

// A list of same-size images, numbered from 1, that a tree view draws its nodes with.
class ImageList {
 public:
  virtual ~ImageList() = default;
  virtual int32_t ImageWidth() const = 0;
  virtual int32_t ImageHeight() const = 0;
  virtual void SetImageSize(int32_t width, int32_t height) = 0;
  // Returns the new image's number.
  virtual int32_t Add(const platform::Picture& p, std::u16string_view key = {}) = 0;
  virtual int32_t Count() const = 0;
  // PlatformError(kErrSubscript) for a number out of the list.
  virtual platform::Picture Item(int32_t number) const = 0;
};

}  // namespace tarnwick::platform::ui
