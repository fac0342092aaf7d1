#include "platform/sim/sys/SimHttp.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

#include "base/error.h"
#include "base/text.h"

namespace tarnwick::sim {

namespace {

size_t Collect(char* data, size_t size, size_t count, void* body) {
  static_cast<std::string*>(body)->append(data, size * count);
  return size * count;
}

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

platform::sys::HttpResponse SimHttp::Get(std::u16string_view url, int32_t timeoutMs) {
  std::u16string lower = LCase(Trim(url));
  if (!StartsWith(lower, u"http://") && !StartsWith(lower, u"https://"))
    throw PlatformError(kErrInvalidArgument, "only http and https addresses can be fetched");
  if (timeoutMs < 1) throw PlatformError(kErrInvalidArgument, "the time-out must be at least 1 ms");
  GlobalInit();
  std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) throw PlatformError(kErrHttpCannotConnect, "the web request cannot be created");
  std::string address = ToUtf8(Trim(url));
  platform::sys::HttpResponse response;
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, address.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutMs));
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &response.body);
  CURLcode rc = curl_easy_perform(c);
  if (rc == CURLE_OPERATION_TIMEDOUT)
    throw PlatformError(kErrHttpTimeout,
                        "no response from " + address + " within " + std::to_string(timeoutMs) + " ms");
  if (rc == CURLE_URL_MALFORMAT)
    throw PlatformError(kErrInvalidArgument, std::string("bad address: ") + curl_easy_strerror(rc));
  // The address itself was http or https: only a redirect can lead elsewhere.
  if (rc == CURLE_UNSUPPORTED_PROTOCOL)
    throw PlatformError(kErrHttpCannotConnect,
                        address + ": redirected to an address that is not http or https");
  if (rc != CURLE_OK) throw PlatformError(kErrHttpCannotConnect, address + ": " + curl_easy_strerror(rc));
  long status = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  response.status = static_cast<int32_t>(status);
  return response;
}

}  // namespace tarnwick::sim
