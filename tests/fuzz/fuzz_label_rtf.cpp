// A label's rich text read by the drawing model on arbitrary bytes: it never fails, and what it
// reads is spans that cover the text, neighbours differing in format, with paragraph marks
// written CR LF.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "drawing/model/RichLabel.h"
#include "platform/sim/SimCodePage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const tarnwick::sim::SimCodePage cp;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const tarnwick::drawing::RichLabel label = tarnwick::drawing::ReadLabelRtf(input, &cp);
  if (label.spans.empty()) __builtin_trap();
  for (size_t i = 0; i < label.spans.size(); ++i) {
    const auto& s = label.spans[i];
    if (label.spans.size() > 1 && s.text.empty()) __builtin_trap();
    if (i > 0) {
      const auto& p = label.spans[i - 1];
      if (p.size == s.size && p.offset == s.offset && p.font == s.font) __builtin_trap();
    }
  }
  const std::u16string text = label.Text();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\r' && (i + 1 == text.size() || text[i + 1] != u'\n')) __builtin_trap();
  }
  return 0;
}
