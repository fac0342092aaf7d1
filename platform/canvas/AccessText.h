#pragma once
// Captions with access keys: a single "&" underlines the character after it and is not shown;
// "&&" shows one "&". The window system and the drawing of captions share this reading.
#include <cstdint>
#include <string>
#include <string_view>

namespace tarnwick::platform {

struct AccessText {
  std::u16string text;     // what is shown
  int32_t underline = -1;  // position in text of the underlined character, -1 for none
  char16_t key = 0;        // the access key as typed (the underlined character), 0 for none
};

// When several single "&" occur, the last one marks the key, as the window system does; a
// trailing "&" marks nothing and is dropped.
AccessText ParseAccessText(std::u16string_view caption);

}  // namespace tarnwick::platform
