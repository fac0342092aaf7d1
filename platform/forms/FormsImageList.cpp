/*
 * Keeps pictures with their keys in insertion order and hands them out by 1-based number. Add
 * appends and returns the new count, which is the new picture's number; Item throws a subscript
 * error outside 1 to Count, so 0 and an empty list both fail.
 */
#include "platform/forms/FormsImageList.h"

#include <algorithm>
#include <functional>

#include "base/error.h"
#include "base/text.h"
#include "platform/canvas/AccessText.h"
#include "platform/canvas/Graphics.h"
#include "platform/forms/FacePaint.h"

namespace tarnwick::forms {

using namespace platform::ui;
using platform::RectI;

int32_t FormsImageList::Add(const platform::Picture& p, std::u16string_view key) {
  images_.emplace_back(std::u16string(key), p);
  return Count();
}

platform::Picture FormsImageList::Item(int32_t number) const {
  if (number < 1 || number > Count()) throw PlatformError(kErrSubscript, "image number out of range");
  return images_[static_cast<size_t>(number - 1)].second;
}

}  // namespace tarnwick::forms
