#pragma once
// Conversions between text and the bytes of a Windows code page. The ANSI code page (the code
// page for non-Unicode programs; 936 on a Chinese system) is what text files, markers and
// non-Unicode APIs use.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarnwick::platform {

enum class Unmappable {
  kDefaultChar,  // a character the code page lacks becomes "?", as Windows does
  kXmlCharRef,   // ... becomes "&#N;", so XML text stays lossless in any encoding
};

class CodePage {
 public:
  virtual ~CodePage() = default;

  virtual int32_t AnsiCodePage() const = 0;
  // Whether this machine converts the code page.
  virtual bool Supports(int32_t codePage) const = 0;

  // Never fail for a known code page: unmappable characters follow `mode`, and bytes that do
  // not form a character decode to "?". An unknown code page is a PlatformError.
  virtual std::string Encode(std::u16string_view text, int32_t codePage,
                             Unmappable mode = Unmappable::kDefaultChar) const = 0;
  virtual std::u16string Decode(std::string_view bytes, int32_t codePage) const = 0;

  std::string ToAnsi(std::u16string_view text) const { return Encode(text, AnsiCodePage()); }
  std::u16string FromAnsi(std::string_view bytes) const { return Decode(bytes, AnsiCodePage()); }
};

// The code page that an encoding name of an XML declaration or a web page stands for
// ("gb2312" -> 936, "utf-8" -> 65001); 0 when the name is unknown.
int32_t CodePageOfEncodingName(std::u16string_view name);

inline constexpr int32_t kCodePageUtf8 = 65001;

// Whether a file that should be in `codePage` was saved as UTF-8 by another editor: it starts
// with the UTF-8 byte-order mark, or it is valid UTF-8 beyond ASCII and not valid in the code page.
// Short UTF-8 Chinese often passes for valid double-byte text too; such a file counts as UTF-8
// when that reading holds fewer characters a chemistry teacher would hardly write (letters of other
// scripts, rare Chinese) than the code page's reading does.
bool SavedAsUtf8(const CodePage& cp, std::string_view bytes, int32_t codePage);
// The text of a user's file that should be in `codePage`: read as UTF-8 (without its mark) when
// SavedAsUtf8, else in `codePage`.
std::u16string DecodeUserText(const CodePage& cp, std::string_view bytes, int32_t codePage);
// The first character (one or two UTF-16 units) of `text` that `codePage` cannot hold, or nullopt
// when it holds them all.
std::optional<std::u16string> FirstUnmappable(const CodePage& cp, std::u16string_view text, int32_t codePage);

}  // namespace tarnwick::platform
