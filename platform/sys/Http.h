#pragma once
// A plain HTTP GET.
#include <cstdint>
#include <string>

namespace tarnwick::platform::sys {

struct HttpResponse {
  int32_t status = 0;  // 200, 404 ...
  std::string body;    // bytes as received
};

class Http {
 public:
  virtual ~Http() = default;
  // Fetches the address and waits for the whole response or the time-out. A failure to connect,
  // a time-out or a malformed address is a PlatformError; an HTTP error status is a response.
  virtual HttpResponse Get(std::u16string_view url, int32_t timeoutMs) = 0;
};

}  // namespace tarnwick::platform::sys
