#pragma once
// Rich text as tests compare it: "_" before a subscript run, "^" before a superscript one.
#include <string>

#include "platform/richtext/RichText.h"

namespace tarnwick::sim {

inline std::u16string Marked(const RichText& rt) {
  std::u16string out;
  int32_t pos = 0;
  for (const RichRun& run : rt.runs) {
    std::u16string part = rt.text.substr(pos, run.length);
    if (run.format.vertical == VerticalAlign::kSubscript) part = u"_" + part;
    if (run.format.vertical == VerticalAlign::kSuperscript) part = u"^" + part;
    out += part;
    pos += run.length;
  }
  return out;
}

}  // namespace tarnwick::sim
