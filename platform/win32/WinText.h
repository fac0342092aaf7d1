#pragma once
// Text at the edge of the Windows API: wchar_t is a UTF-16 unit there, so the conversions only
// change the type.
#include <string>
#include <string_view>

#include "base/error.h"

namespace tarnwick::win32 {

inline std::wstring Wide(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }
inline std::u16string Narrow16(std::wstring_view text) { return std::u16string(text.begin(), text.end()); }
inline std::u16string Narrow16(const wchar_t* text) { return text ? Narrow16(std::wstring_view(text)) : u""; }

// The runtime's error number for a Win32 error code (GetLastError) of a file operation.
int32_t FileErrorCode(unsigned long win32Error, int32_t otherwise);
// A PlatformError naming the operation, the path and the system's code.
[[noreturn]] void ThrowWin32(int32_t code, std::string_view what, std::u16string_view path,
                             unsigned long win32Error);

}  // namespace tarnwick::win32
