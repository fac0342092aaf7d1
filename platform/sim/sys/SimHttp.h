#pragma once
// HTTP GET on libcurl. Only http and https addresses are fetched, and redirects (at most five)
// may lead only to http or https, so an address from outside can never make the request read a
// local file or speak another protocol.
#include "platform/sys/Http.h"

namespace tarnwick::sim {

// Error numbers of a failed fetch, those of the system's web request object.
inline constexpr int32_t kErrHttpCannotConnect = static_cast<int32_t>(0x800C0005);  // host unknown or refused
inline constexpr int32_t kErrHttpTimeout = static_cast<int32_t>(0x800C000B);

class SimHttp final : public platform::sys::Http {
 public:
  // PlatformError(kErrInvalidArgument) for an address that is not http or https, or a
  // time-out below 1 ms; kErrHttpCannotConnect or kErrHttpTimeout when no response came.
  platform::sys::HttpResponse Get(std::u16string_view url, int32_t timeoutMs) override;
};

}  // namespace tarnwick::sim
