#pragma once
// Writes a RichText (see RichText.h) as RTF that Word, LibreOffice and RichEdit read: a font and
// colour table, paragraph and character formatting, non-ASCII text as \uN with an ANSI fallback,
// inline pictures as \pict\pngblip with their alternative text, floating shapes as \shp.
#include <string>

#include "platform/codepage.h"
#include "platform/sim/rtf/RichText.h"

namespace tarnwick::sim {

class RtfWriter {
 public:
  explicit RtfWriter(const platform::CodePage& codePage) : cp_(codePage) {}
  std::string Write(const RichText& text) const;

 private:
  const platform::CodePage& cp_;
};

}  // namespace tarnwick::sim
