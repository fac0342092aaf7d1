#pragma once
// The shipped preset file adData.txt, drawn here with the editor's own canvas so that every
// entry is the picture data string the editor writes: organic structures first, then the
// separator and the electron formulas.
#include <string>
#include <vector>

#include "drawing/editor/PresetStore.h"

namespace tarnwick::adgen {

// Each preset as a name and its data string, organic ones first; the count of organic ones.
struct Presets {
  std::vector<drawing::PresetEntry> entries;  // envelope holds the bare data string here
  size_t organicCount = 0;
};
Presets BuildPresets();
// The file's text (CR LF line breaks) before it is written in the system code page.
std::u16string PresetFileText(const Presets& presets);

}  // namespace tarnwick::adgen
