#pragma once
// Writes a RichText (see RichText.h) as RTF that Word, LibreOffice and RichEdit read: a font and
// colour table, paper and margins of a whole document, paragraph and character formatting (each
// run with its Latin and East Asian font), non-ASCII text as \uN with a "?" fallback, inline
// pictures in their own format with their alternative text and copies for simpler readers
// (\nonshppict), floating shapes as \shp with pictures of them (\shprslt); a whole document's
// lines exactly the layout's pitch apart on its line grid.
#include <string>

#include "platform/codepage.h"
#include "platform/richtext/RichText.h"

namespace tarnwick::richtext {

// The headers and footers of a document's section; each may be null. A first page's own make the
// section's first page differ (\titlepg).
struct RtfStories {
  const RichText* header = nullptr;
  const RichText* footer = nullptr;
  const RichText* firstPageHeader = nullptr;
  const RichText* firstPageFooter = nullptr;
};

class RtfWriter {
 public:
  explicit RtfWriter(const platform::CodePage& codePage) : cp_(codePage) {}
  std::string Write(const RichText& text) const;
  // A whole document with its section's headers and footers.
  std::string Write(const RichText& text, const RtfStories& stories) const;

 private:
  void FontEntry(std::string& out, int32_t index, const std::u16string& name) const;

  const platform::CodePage& cp_;
};

}  // namespace tarnwick::richtext
