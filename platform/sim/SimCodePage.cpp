/*
 * Converts between UTF-16 text and Windows code page numbers by mapping each number to an iconv
 * encoding name and running iconv through the Iconv wrapper; code page 65001 bypasses iconv and
 * uses the base UTF-8 helpers. Encode feeds the text as UTF-16LE bytes and Decode feeds raw bytes;
 * the wrapper stops at the first spot it cannot convert, and the caller appends a substitute,
 * steps past the offending unit or byte and resumes with the same converter. Numbers missing from
 * the table throw in Encode and Decode but make Supports return false.
 */
#include "platform/sim/SimCodePage.h"

#include <errno.h>
#include <iconv.h>

#include <string>

#include "base/error.h"
#include "base/text.h"

namespace tarnwick::sim {

namespace {

// Returns nullptr for any number outside this table; Require turns that into an error and Supports
// into false.
const char* IconvName(int32_t codePage) {
  switch (codePage) {
    case 936:
      return "CP936";
    case 54936:
      return "GB18030";
    case 950:
      return "BIG5";
    case 932:
      return "CP932";
    case 1252:
      return "CP1252";
    // The code pages of the other Windows charsets, as documents from other systems use them.
    case 1250:
      return "CP1250";
    case 1251:
      return "CP1251";
    case 1253:
      return "CP1253";
    case 1254:
      return "CP1254";
    case 1255:
      return "CP1255";
    case 1256:
      return "CP1256";
    case 1257:
      return "CP1257";
    case 1258:
      return "CP1258";
    case 949:
      return "CP949";
    case 1361:
      return "JOHAB";
    case 874:
      return "CP874";
    case 437:
      return "CP437";
    case 850:
      return "CP850";
    case 10000:
      return "MACINTOSH";
    case 10007:
      return "MAC-CYRILLIC";
    case 28591:
      return "ISO-8859-1";
    case 20127:
      return "ASCII";
    case 65001:
      return "UTF-8";
    default:
      return nullptr;
  }
}

class Iconv {
 public:
  Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) {
      throw PlatformError(kErrInvalidArgument, std::string("code page not available: ") + from + " -> " + to);
    }
  }
  ~Iconv() { iconv_close(cd_); }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;

  // Converts as much as it can; returns errno of the stop (0 when all input was taken).
  int Run(const char*& in, size_t& inLeft, std::string& out) {
    char buf[4096];
    // E2BIG only means the 4096-byte buffer filled, so its contents are appended and the loop
    // continues; any other errno returns at once with `in` and `inLeft` left at the unconvertible
    // input.
    while (inLeft > 0) {
      char* outPtr = buf;
      size_t outLeft = sizeof buf;
      const size_t rc = iconv(cd_, const_cast<char**>(&in), &inLeft, &outPtr, &outLeft);
      out.append(buf, static_cast<size_t>(outPtr - buf));
      if (rc == static_cast<size_t>(-1) && errno != E2BIG) return errno;
    }
    char* outPtr = buf;
    size_t outLeft = sizeof buf;
    // The call with null input asks the converter to write any closing shift sequence into buf, so
    // a stateful encoding ends in its initial state.
    iconv(cd_, nullptr, nullptr, &outPtr, &outLeft);
    out.append(buf, static_cast<size_t>(outPtr - buf));
    return 0;
  }

 private:
  iconv_t cd_;
};

const char* Require(int32_t codePage) {
  const char* name = IconvName(codePage);
  if (!name) throw PlatformError(kErrInvalidArgument, "unknown code page " + std::to_string(codePage));
  return name;
}

}  // namespace

std::string SimCodePage::Encode(std::u16string_view text, int32_t codePage, platform::Unmappable mode) const {
  const char* name = Require(codePage);
  if (codePage == platform::kCodePageUtf8) return ToUtf8(text);
  Iconv cv(name, "UTF-16LE");
  std::string in;
  in.reserve(text.size() * 2);
  // Low byte first to match "UTF-16LE": U+4E2D becomes 0x2D then 0x4E.
  for (char16_t c : text) {
    in += static_cast<char>(c & 0xFF);
    in += static_cast<char>(c >> 8);
  }
  std::string out;
  out.reserve(text.size() * 2);
  const char* ptr = in.data();
  size_t left = in.size();
  while (left > 0) {
    if (cv.Run(ptr, left, out) == 0) break;
    // The character at ptr cannot be represented (or is a lone surrogate): substitute it.
    const size_t index = (in.size() - left) / 2;
    const char16_t c = text[index];
    size_t units = 1;
    char32_t cp = c;
    if (c >= 0xD800 && c <= 0xDBFF && index + 1 < text.size() && text[index + 1] >= 0xDC00 &&
        text[index + 1] <= 0xDFFF) {
      units = 2;
      // Joins a surrogate pair into one code point: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200
      // = 0x1F600, and both units are skipped below.
      cp = 0x10000 + ((char32_t(c) - 0xD800) << 10) + (text[index + 1] - 0xDC00);
    }
    const bool lone = c >= 0xD800 && c <= 0xDFFF && units == 1;
    // In kXmlCharRef mode a whole character becomes a decimal reference, 0x1F600 as "&#128512;"; a
    // lone surrogate has no code point to name and becomes "?" as every unmappable character does
    // in the default mode.
    if (mode == platform::Unmappable::kXmlCharRef && !lone) {
      out += "&#" + std::to_string(static_cast<uint32_t>(cp)) + ";";
    } else {
      out += '?';
    }
    ptr += 2 * units;
    left -= 2 * units;
  }
  return out;
}

bool SimCodePage::Supports(int32_t codePage) const {
  const char* name = IconvName(codePage);
  if (!name) return false;
  if (codePage == platform::kCodePageUtf8) return true;
  const iconv_t cd = iconv_open("UTF-16LE", name);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  iconv_close(cd);
  return true;
}

std::u16string SimCodePage::Decode(std::string_view bytes, int32_t codePage) const {
  const char* name = Require(codePage);
  if (codePage == platform::kCodePageUtf8) return FromUtf8(bytes);
  Iconv cv("UTF-16LE", name);
  std::string out;
  out.reserve(bytes.size() * 2);
  const char* ptr = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    if (cv.Run(ptr, left, out) == 0) break;
    // A byte that starts no character, or a lead byte without its trail, becomes "?".
    out += '?';
    out += '\0';
    ++ptr;
    --left;
  }
  std::u16string text(out.size() / 2, u'\0');
  for (size_t i = 0; i < text.size(); ++i) {
    text[i] = static_cast<char16_t>(static_cast<unsigned char>(out[2 * i]) |
                                    (static_cast<unsigned char>(out[2 * i + 1]) << 8));
  }
  return text;
}

}  // namespace tarnwick::sim
