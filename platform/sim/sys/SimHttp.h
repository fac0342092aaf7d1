#pragma once
// HTTP GET on libcurl. Only http and https addresses are fetched, and redirects (at most five)
// may lead only to http or https, so an address from outside can never make the request read a
// local file or speak another protocol. A script can answer an address itself, so that sessions
// need no server.
#include <map>
#include <mutex>
#include <optional>

#include "platform/sys/Http.h"

namespace tarnwick::sim {

// Error numbers of a failed fetch, those of the system's web request object.
inline constexpr int32_t kErrHttpCannotConnect = static_cast<int32_t>(0x800C0005);  // host unknown or refused
inline constexpr int32_t kErrHttpTimeout = static_cast<int32_t>(0x800C000B);
inline constexpr int32_t kErrHttpTooLarge = static_cast<int32_t>(0x800C0007);  // data not available

class SimHttp final : public platform::sys::Http {
 public:
  // The fetch, waited for. PlatformError(kErrInvalidArgument) for an address that is not http or https, or a
  // time-out below 1 ms; kErrHttpCannotConnect or kErrHttpTimeout when no response came;
  // kErrHttpTooLarge when the body passed maxBytes.
  platform::sys::HttpResponse Get(std::u16string_view url, int32_t timeoutMs, size_t maxBytes = 0);
  // The fetch runs on a thread of its own; an answered address is done at once.
  std::unique_ptr<platform::sys::HttpRequest> Begin(std::u16string_view url, int32_t timeoutMs,
                                                    size_t maxBytes) override;

  // From now on the address (compared exactly) answers with this response, or, with nullopt,
  // fails as an unreachable host does; nothing goes out on the network for it.
  void Answer(std::u16string url, std::optional<platform::sys::HttpResponse> response);

 private:
  // The scripted outcome of an address; false when the network is to be asked.
  bool Scripted(std::u16string_view url, size_t maxBytes, platform::sys::HttpResponse& out) const;

  mutable std::mutex mutex_;
  std::map<std::u16string, std::optional<platform::sys::HttpResponse>, std::less<>> answers_;
};

}  // namespace tarnwick::sim
