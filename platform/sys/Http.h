#pragma once
// A plain HTTP GET running beside the caller.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace tarnwick::platform::sys {

struct HttpResponse {
  int32_t status = 0;  // 200, 404 ...
  std::string body;    // bytes as received
};

// A fetch under way: the caller's message loop goes on and asks now and then whether it ended.
// Dropping the request abandons the fetch without waiting for it.
class HttpRequest {
 public:
  virtual ~HttpRequest() = default;
  // True once the response arrived or the fetch failed.
  virtual bool Done() const = 0;
  // The response once Done, or the fetch's failure thrown: a failure to connect, a time-out or a
  // body longer than maxBytes is a PlatformError; an HTTP error status is a response.
  // PlatformError(kErrInvalidArgument) before Done.
  virtual HttpResponse Result() = 0;
};

class Http {
 public:
  virtual ~Http() = default;
  // Fetches the address without waiting (maxBytes 0: no limit). A malformed address or time-out
  // fails here at once.
  virtual std::unique_ptr<HttpRequest> Begin(std::u16string_view url, int32_t timeoutMs, size_t maxBytes) = 0;
};

}  // namespace tarnwick::platform::sys
