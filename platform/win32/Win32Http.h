#pragma once
#include "platform/sys/Http.h"

namespace tarnwick::win32 {

// HTTP GET over WinHTTP (the system's proxy settings apply).
class Win32Http final : public platform::sys::Http {
 public:
  // The fetch, waited for: what Begin runs on a thread of its own.
  platform::sys::HttpResponse Get(std::u16string_view url, int32_t timeoutMs, size_t maxBytes = 0);
  std::unique_ptr<platform::sys::HttpRequest> Begin(std::u16string_view url, int32_t timeoutMs,
                                                    size_t maxBytes) override;
};

}  // namespace tarnwick::win32
