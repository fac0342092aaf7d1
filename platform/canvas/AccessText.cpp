/*
 * Removes access-key markers from a caption: "&&" becomes one "&", and a single "&" records the
 * next character as the key.
 */
#include "platform/canvas/AccessText.h"

namespace tarnwick::platform {

AccessText ParseAccessText(std::u16string_view caption) {
  AccessText result;
  result.text.reserve(caption.size());
  for (size_t i = 0; i < caption.size(); ++i) {
    const char16_t c = caption[i];
    if (c != u'&') {
      result.text.push_back(c);
      continue;
    }
    if (i + 1 >= caption.size()) break;
    if (caption[i + 1] == u'&') {
      result.text.push_back(u'&');
      ++i;
      continue;
    }
    // The "&" itself is not kept; for "a&bc" the underline is 1, where "b" lands on the next pass.
    result.underline = static_cast<int32_t>(result.text.size());
    result.key = caption[i + 1];
  }
  return result;
}

}  // namespace tarnwick::platform
