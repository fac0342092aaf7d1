#pragma once
// The add-in template's AutoText entries, made here: "箭头", the arrow that the arrow tool sizes
// and flips (a line shape with an arrowhead), and "密封线", the sealing strip of an exam paper's
// first page (a picture with a transparent background, so it lies over the text without hiding it).
#include <string>
#include <vector>

#include "platform/canvas/Canvas.h"
#include "platform/richtext/RichText.h"

namespace tarnwick::tplgen {

struct TemplateEntry {
  std::u16string name;
  sim::RichText content;
};

inline constexpr char16_t kArrowEntry[] = u"箭头";
inline constexpr char16_t kSealingEntry[] = u"密封线";

// The arrow runs from its box's top-left corner to the bottom-right one, its head at the end.
sim::RichShape ArrowShape();
// A strip for the left margin of page 1: the fields 学校, 班级, 姓名, 考号 on its outer side, then
// the dashed line with 密封线内不要答题, read from the bottom up.
sim::RichShape SealingShape(platform::Canvas& canvas);

std::vector<TemplateEntry> TemplateEntries(platform::Canvas& canvas);

}  // namespace tarnwick::tplgen
