#pragma once
// The list of the add-in template's AutoText entries that ships in the add-in folder, from which
// Word builds the template: one entry a line, its fields separated by tabs,
//   name  kind  picture-file  width  height  relative-horizontal  relative-vertical  left  top
// kind "line" (the arrow, no picture file) or "picture" (a PNG in the folder kTemplateEntryFolder);
// sizes and places in points, the frames as Word numbers them. UTF-8; lines starting with # and
// empty lines are skipped.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

inline constexpr std::u16string_view kTemplateEntryList = u"AutoText.txt";
inline constexpr std::u16string_view kTemplateEntryFolder = u"AutoText";

struct TemplateEntrySpec {
  std::u16string name;
  bool line = false;
  std::u16string pictureFile;  // a name in kTemplateEntryFolder
  float width = 0, height = 0;
  int32_t relativeHorizontal = 0, relativeVertical = 0;
  float left = 0, top = 0;
};

// PlatformError(kErrInvalidArgument) naming the line for a line that is not an entry: a field
// missing, a number that is not one, a frame Word does not have, a picture file name with a path.
std::vector<TemplateEntrySpec> ReadTemplateEntryList(std::string_view utf8);

}  // namespace tarnwick
