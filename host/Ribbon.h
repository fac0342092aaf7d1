#pragma once
// The ribbon's custom UI: the tab "Velmora" with its six groups, as Word 2007 and later ask for it.
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

struct RibbonControlSpec {
  std::u16string_view group;
  std::u16string_view id;  // the command's name
  std::u16string_view label;
  bool large;
  bool imageOnly;
  std::u16string_view screentip;  // empty: none
  std::u16string_view tag;        // the bitmap's number, or a tag without picture
  bool getImage;
};

// The controls in document order; the first two are toggle buttons.
const std::vector<RibbonControlSpec>& RibbonControls();

// The XML text that GetCustomUI returns.
const std::u16string& RibbonXml();

}  // namespace tarnwick
