/*
 * Fetches HTTP(S) GET responses with libcurl, or serves them from answers a script registered. Get
 * and Begin both validate the address first and then consult the scripted answers under the mutex,
 * and only an address without one reaches Fetch. Get fetches on the caller's thread. Begin hands
 * Fetch to a detached thread that shares a reference-counted FetchState with the returned request.
 * The thread writes the response or the failure and then sets done, and dropping the request sets
 * cancel, which the transfer polls through its progress callback.
 */
#include "platform/sim/sys/SimHttp.h"

#include <curl/curl.h>

#include <atomic>
#include <exception>
#include <memory>
#include <thread>

#include "base/Shielded.h"
#include "base/error.h"
#include "base/text.h"

namespace tarnwick::sim {

namespace {

// What the callbacks see during one transfer: where the body goes, its size limit, and the cancel
// flag, which is null when the transfer cannot be cancelled.
struct Sink {
  std::string* body;
  size_t maxBytes;  // 0: no limit
  const std::atomic<bool>* cancel;
  bool tooLarge = false;
};

// The libcurl write callback. Example: with maxBytes 100 and 90 bytes held, a 20-byte chunk is
// refused and the body stays at 90 bytes.
size_t Collect(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  const size_t n = size * count;
  if (sink->maxBytes != 0 && sink->body->size() + n > sink->maxBytes) {
    sink->tooLarge = true;
    return 0;  // curl stops with a write error
  }
  sink->body->append(data, n);
  return n;
}

// Returning non-zero from the transfer-progress callback makes libcurl abort the transfer.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto* sink = static_cast<Sink*>(user);
  return sink->cancel && sink->cancel->load() ? 1 : 0;
}

// curl_global_init runs once per process, before the first handle is created.
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The checks that fail before anything goes out.
std::string CheckedAddress(std::u16string_view url, int32_t timeoutMs) {
  // The scheme check ignores case and surrounding whitespace; the address sent keeps its original
  // case.
  std::u16string lower = LCase(Trim(url));
  if (!StartsWith(lower, u"http://") && !StartsWith(lower, u"https://"))
    throw PlatformError(kErrInvalidArgument, "only http and https addresses can be fetched");
  if (timeoutMs < 1) throw PlatformError(kErrInvalidArgument, "the time-out must be at least 1 ms");
  return ToUtf8(Trim(url));
}

// Runs on the caller's thread or a fetch thread of its own; touches nothing but its arguments.
platform::sys::HttpResponse Fetch(const std::string& address, int32_t timeoutMs, size_t maxBytes,
                                  const std::atomic<bool>* cancel) {
  GlobalInit();
  std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) throw PlatformError(kErrHttpCannotConnect, "the web request cannot be created");
  platform::sys::HttpResponse response;
  Sink sink{&response.body, maxBytes, cancel};
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, address.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutMs));
  // Stops libcurl from using signals for its time-out, which matters when fetches run on several
  // threads.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
  // The progress callback is installed only when there is a flag to poll.
  if (cancel) {
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &sink);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  }
  CURLcode rc = curl_easy_perform(c);
  // This is checked first because a refused chunk also makes curl_easy_perform fail with a write
  // error.
  if (sink.tooLarge)
    throw PlatformError(kErrHttpTooLarge,
                        address + ": the response is larger than " + std::to_string(maxBytes) + " bytes");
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
  // Any HTTP status, 404 included, is returned as a response; only transport failures throw.
  long status = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  response.status = static_cast<int32_t>(status);
  return response;
}

// What the request and its fetch thread share; the thread may outlive the request.
struct FetchState {
  std::atomic<bool> done{false};
  std::atomic<bool> cancel{false};
  // The fetch thread writes these before setting done, so they are read only after Done() is true.
  platform::sys::HttpResponse response;
  std::exception_ptr failure;
};

class SimHttpRequest final : public platform::sys::HttpRequest {
 public:
  explicit SimHttpRequest(std::shared_ptr<FetchState> state) : state_(std::move(state)) {}
  // The fetch thread holds its own reference to the state, so this only asks the transfer to stop;
  // a finished fetch ignores it.
  ~SimHttpRequest() override { state_->cancel = true; }
  bool Done() const override { return state_->done.load(); }
  platform::sys::HttpResponse Result() override {
    if (!Done()) throw PlatformError(kErrInvalidArgument, "the web request has not completed");
    if (state_->failure) std::rethrow_exception(state_->failure);
    return state_->response;
  }

 private:
  std::shared_ptr<FetchState> state_;
};

}  // namespace

void SimHttp::Answer(std::u16string url, std::optional<platform::sys::HttpResponse> response) {
  std::lock_guard lock(mutex_);
  // A later answer for the same address replaces the earlier one.
  answers_[std::move(url)] = std::move(response);
}

bool SimHttp::Scripted(std::u16string_view url, size_t maxBytes, platform::sys::HttpResponse& out) const {
  std::lock_guard lock(mutex_);
  const auto it = answers_.find(url);
  if (it == answers_.end()) return false;
  // nullopt means the scripted host is unreachable. The size limit applies to a scripted body just
  // as to a fetched one.
  if (!it->second) throw PlatformError(kErrHttpCannotConnect, ToUtf8(url) + ": the host cannot be reached");
  if (maxBytes != 0 && it->second->body.size() > maxBytes)
    throw PlatformError(kErrHttpTooLarge,
                        ToUtf8(url) + ": the response is larger than " + std::to_string(maxBytes) + " bytes");
  out = *it->second;
  return true;
}

platform::sys::HttpResponse SimHttp::Get(std::u16string_view url, int32_t timeoutMs, size_t maxBytes) {
  // The address is checked before the scripted answers, so a bad address fails even if it was
  // answered. The lookup uses the text as given, not the trimmed form.
  const std::string address = CheckedAddress(url, timeoutMs);
  platform::sys::HttpResponse scripted;
  if (Scripted(url, maxBytes, scripted)) return scripted;
  return Fetch(address, timeoutMs, maxBytes, nullptr);
}

std::unique_ptr<platform::sys::HttpRequest> SimHttp::Begin(std::u16string_view url, int32_t timeoutMs,
                                                           size_t maxBytes) {
  const std::string address = CheckedAddress(url, timeoutMs);
  auto state = std::make_shared<FetchState>();
  // A scripted failure is stored, not thrown, so Begin's caller gets it from Result as it would a
  // network failure.
  try {
    if (Scripted(url, maxBytes, state->response)) state->done = true;
  } catch (const PlatformError&) {
    state->failure = std::current_exception();
    state->done = true;
  }
  if (!state->done) {
    // The thread captures the shared state by value, so the state lives until both the thread and
    // the request are gone.
    std::thread([state, address, timeoutMs, maxBytes] {
      // The request hands the failure to the thread that asks for the response.
      Shielded([&] { state->response = Fetch(address, timeoutMs, maxBytes, &state->cancel); },
               [&] { state->failure = std::current_exception(); });
      state->done = true;
    }).detach();
  }
  return std::make_unique<SimHttpRequest>(std::move(state));
}

}  // namespace tarnwick::sim
