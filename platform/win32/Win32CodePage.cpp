#include "platform/win32/Win32CodePage.h"

#include <algorithm>

#include "base/error.h"
#include "base/text.h"
#include "platform/win32/WinApi.h"

namespace tarnwick::win32 {

namespace {

void CheckKnown(const Win32CodePage& cp, int32_t codePage) {
  if (!cp.Supports(codePage))
    throw PlatformError(kErrInvalidArgument, "unknown code page " + std::to_string(codePage));
}

// One character (one or two UTF-16 units) in the code page, or nothing when the code page lacks it.
bool EncodeOne(std::u16string_view ch, UINT codePage, std::string& out) {
  char buffer[16];
  BOOL usedDefault = FALSE;
  const int n =
      WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, reinterpret_cast<LPCWCH>(ch.data()),
                          static_cast<int>(ch.size()), buffer, sizeof buffer, nullptr, &usedDefault);
  if (n <= 0 || usedDefault) return false;
  out.append(buffer, n);
  return true;
}

// Where the system puts bytes that a code page leaves undefined.
bool IsPrivateUse(wchar_t c) { return c >= 0xE000 && c < 0xF900; }

bool IsUtf8(int32_t codePage) { return codePage == platform::kCodePageUtf8; }

}  // namespace

Win32CodePage::Win32CodePage() : ansi_(static_cast<int32_t>(GetACP())) {}

bool Win32CodePage::Supports(int32_t codePage) const {
  return codePage > 0 && IsValidCodePage(static_cast<UINT>(codePage));
}

std::string Win32CodePage::Encode(std::u16string_view text, int32_t codePage,
                                  platform::Unmappable mode) const {
  CheckKnown(*this, codePage);
  if (IsUtf8(codePage)) {
    // Lone surrogates are the one thing UTF-8 cannot hold.
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
      const char16_t c = text[i];
      const bool pair =
          c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000;
      if (pair) {
        out += ToUtf8(text.substr(i, 2));
        ++i;
      } else if (c >= 0xD800 && c < 0xE000) {
        out += mode == platform::Unmappable::kXmlCharRef ? "&#" + std::to_string(c) + ";" : "?";
      } else {
        out += ToUtf8(text.substr(i, 1));
      }
    }
    return out;
  }
  const UINT cp = static_cast<UINT>(codePage);
  // Most text converts whole; only text with a character the code page lacks goes one by one.
  if (!text.empty()) {
    BOOL usedDefault = FALSE;
    const auto* wide = reinterpret_cast<LPCWCH>(text.data());
    const int size = static_cast<int>(text.size());
    const int n =
        WideCharToMultiByte(cp, WC_NO_BEST_FIT_CHARS, wide, size, nullptr, 0, nullptr, &usedDefault);
    if (n > 0 && !usedDefault) {
      std::string out(static_cast<size_t>(n), '\0');
      WideCharToMultiByte(cp, WC_NO_BEST_FIT_CHARS, wide, size, out.data(), n, nullptr, &usedDefault);
      if (!usedDefault) return out;
    }
  }
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    size_t len = 1;
    const char16_t c = text[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
      len = 2;
    if (!EncodeOne(text.substr(i, len), cp, out)) {
      if (mode == platform::Unmappable::kXmlCharRef) {
        uint32_t code = c;
        if (len == 2) code = 0x10000 + ((c - 0xD800u) << 10) + (text[i + 1] - 0xDC00u);
        out += "&#" + std::to_string(code) + ";";
      } else {
        out += '?';
      }
    }
    i += len - 1;
  }
  return out;
}

std::u16string Win32CodePage::Decode(std::string_view bytes, int32_t codePage) const {
  CheckKnown(*this, codePage);
  const UINT cp = static_cast<UINT>(codePage);
  // Whole first: the system reports bytes that form no character, and then each character is
  // taken on its own so that exactly those become "?".
  if (!bytes.empty()) {
    const int size = static_cast<int>(bytes.size());
    const int n = MultiByteToWideChar(cp, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0);
    if (n > 0) {
      std::u16string out(static_cast<size_t>(n), u'\0');
      MultiByteToWideChar(cp, MB_ERR_INVALID_CHARS, bytes.data(), size, reinterpret_cast<LPWSTR>(out.data()),
                          n);
      if (IsUtf8(codePage) || std::none_of(out.begin(), out.end(), IsPrivateUse)) return out;
    }
  }
  std::u16string out;
  CPINFO info{};
  GetCPInfo(cp, &info);
  for (size_t i = 0; i < bytes.size();) {
    size_t len = 1;
    const unsigned char b = static_cast<unsigned char>(bytes[i]);
    if (IsUtf8(codePage)) {
      len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
    } else if (info.MaxCharSize == 2 && IsDBCSLeadByteEx(cp, b)) {
      len = 2;
    }
    len = std::min(len, bytes.size() - i);
    wchar_t buffer[4];
    const int n =
        MultiByteToWideChar(cp, MB_ERR_INVALID_CHARS, bytes.data() + i, static_cast<int>(len), buffer, 4);
    // A code page without a mapping for a byte may still "succeed" with a private-use character.
    if (n > 0 && !(n == 1 && IsPrivateUse(buffer[0]) && !IsUtf8(codePage))) {
      out.append(reinterpret_cast<const char16_t*>(buffer), static_cast<size_t>(n));
      i += len;
    } else {
      out += u'?';
      // A broken pair gives up its lead byte only; the next byte starts afresh.
      i += 1;
    }
  }
  return out;
}

}  // namespace tarnwick::win32
