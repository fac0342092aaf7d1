#pragma once
// Reads RTF as Word, LibreOffice and RichEdit write it into a RichText (see RichText.h): groups,
// font and colour tables, paper and margins, \plain \pard \par \line \tab \page, \b \i \ul* \ulc
// \cf \f \fs \highlight \sub \super \nosupersub \up \dn \acc*, a run's Latin and East Asian font
// (\f, \loch \hich \dbch with \af), \q* \fi \li, \'hh in the font's charset or the document's
// code page (\ansicpgN, \mac; double-byte pairs included), \uN with \ucN, pictures (\pict with PNG,
// JPEG, EMF or WMF data, alternative text from \*\picprop wzDescription), floating shapes (\shp
// with a picture), fields by their result (an EQ field by its instruction's text), list numbers
// (\listtext, \pntext) as text with the symbol fonts' bullets as the characters they show,
// \nonshppict when no \shppict came before it, the Unicode twin (\ud) of \upr text, nested
// tables' cells without their \nonesttables copy; other destinations are skipped.
// ReadDocument also reads the first section's headers and footers (\header, \headerr, \headerl,
// \headerf and the footers' like words), each as a text of its own; Read leaves them out.
// As other readers do, groups left open at the end close there and groups nested deeper than
// kMaxDepth are read as if flat. Damaged input (not RTF, a broken escape) is a
// PlatformError(kErrInvalidArgument) naming the line; nothing is returned half-read.
#include <map>
#include <string_view>

#include "platform/codepage.h"
#include "platform/richtext/RichText.h"
#include "platform/richtext/RtfScanner.h"

namespace tarnwick::richtext {

// Which of a section's headers or footers a group holds, by the word that opens it: \header and
// \headerr (right-hand pages, every page of a single-sided document) are the primary one,
// \headerl the left-hand (even) pages', \headerf the first page's; the footers' alike.
enum class HeaderFooterKind : int8_t {
  kPrimaryHeader,
  kPrimaryFooter,
  kEvenHeader,
  kEvenFooter,
  kFirstHeader,
  kFirstFooter
};

// A whole document: its main text, and its first section's headers and footers; the first group
// of each kind is the one read.
struct RichDocument {
  RichText text;
  std::map<HeaderFooterKind, RichText> headersFooters;
};

class RtfReader {
 public:
  static constexpr int kMaxDepth = rtf::kMaxDepth;
  explicit RtfReader(const platform::CodePage& codePage) : cp_(codePage) {}
  RichText Read(std::string_view rtf) const;
  RichDocument ReadDocument(std::string_view rtf) const;

 private:
  const platform::CodePage& cp_;
};

}  // namespace tarnwick::richtext
