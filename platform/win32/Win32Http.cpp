/*
 * Fetches an http or https address with a GET over WinHTTP, either waited for (Get) or on a thread
 * of its own (Begin). Get splits the address, then opens a session, a connection and a request in
 * that order, each held by an Internet that closes its handle when it leaves scope. It then reads
 * the status and the body in chunks as they arrive. Begin copies its arguments into a FetchState
 * shared by the new thread and the returned request. The thread stores either the response or the
 * caught failure and only then sets done, which the request checks before reading the rest.
 */
#include "platform/win32/Win32Http.h"

#include <exception>
#include <memory>

#include "base/Shielded.h"
#include "platform/win32/WinApi.h"
#include "platform/win32/WinText.h"
// After windows.h, which it needs.
#include <winhttp.h>

namespace tarnwick::win32 {

namespace {

// Owns one WinHTTP handle and closes it on destruction; copying is deleted so each handle is
// closed once. Declared in this order in Get, the request closes before the connection and the
// connection before the session.
class Internet {
 public:
  explicit Internet(HINTERNET h) : h_(h) {}
  ~Internet() {
    if (h_) WinHttpCloseHandle(h_);
  }
  Internet(const Internet&) = delete;
  Internet& operator=(const Internet&) = delete;
  HINTERNET get() const { return h_; }
  explicit operator bool() const { return h_ != nullptr; }

 private:
  HINTERNET h_;
};

// Reads the last error before anything else can overwrite it; a WinHTTP time-out becomes
// kErrPathAccess, every other failure kErrPathNotFound, and the system code travels with the
// thrown error.
[[noreturn]] void Fail(std::string_view what, std::u16string_view url) {
  const DWORD error = GetLastError();
  const int32_t code = error == ERROR_WINHTTP_TIMEOUT ? kErrPathAccess : kErrPathNotFound;
  ThrowWin32(code, what, url, error);
}

}  // namespace

platform::sys::HttpResponse Win32Http::Get(std::u16string_view url, int32_t timeoutMs, size_t maxBytes) {
  const std::wstring address = Wide(url);
  URL_COMPONENTS parts{};
  parts.dwStructSize = sizeof parts;
  // A length of -1 with a null pointer makes WinHttpCrackUrl point into address instead of
  // copying, so host and path below are built from pointer plus length.
  parts.dwHostNameLength = static_cast<DWORD>(-1);
  parts.dwUrlPathLength = static_cast<DWORD>(-1);
  parts.dwExtraInfoLength = static_cast<DWORD>(-1);
  parts.dwSchemeLength = static_cast<DWORD>(-1);
  // An empty address, one WinHTTP cannot split, a scheme other than http or https, or an address
  // with no host is refused before any handle is opened.
  if (address.empty() || !WinHttpCrackUrl(address.c_str(), static_cast<DWORD>(address.size()), 0, &parts) ||
      (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS) ||
      parts.dwHostNameLength == 0) {
    throw PlatformError(kErrInvalidArgument, "not an http address: " + std::string(url.begin(), url.end()));
  }
  const std::wstring host(parts.lpszHostName, parts.dwHostNameLength);
  std::wstring path(parts.lpszUrlPath, parts.dwUrlPathLength);
  path.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);
  if (path.empty()) path = L"/";

  Internet session(WinHttpOpen(L"Tarnwick", WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, WINHTTP_NO_PROXY_NAME,
                               WINHTTP_NO_PROXY_BYPASS, 0));
  if (!session) Fail("cannot start HTTP", url);
  // A zero or negative time-out is clamped to 0 and used for all four stages; Begin requires at
  // least 1 ms, so only direct callers of Get reach the clamp.
  const int t = timeoutMs > 0 ? timeoutMs : 0;
  WinHttpSetTimeouts(session.get(), t, t, t, t);
  Internet connection(WinHttpConnect(session.get(), host.c_str(), parts.nPort, 0));
  if (!connection) Fail("cannot connect", url);
  Internet request(WinHttpOpenRequest(connection.get(), L"GET", path.c_str(), nullptr, WINHTTP_NO_REFERER,
                                      WINHTTP_DEFAULT_ACCEPT_TYPES,
                                      parts.nScheme == INTERNET_SCHEME_HTTPS ? WINHTTP_FLAG_SECURE : 0));
  if (!request) Fail("cannot make request", url);
  if (!WinHttpSendRequest(request.get(), WINHTTP_NO_ADDITIONAL_HEADERS, 0, WINHTTP_NO_REQUEST_DATA, 0, 0,
                          0) ||
      !WinHttpReceiveResponse(request.get(), nullptr)) {
    Fail("no response", url);
  }
  platform::sys::HttpResponse response;
  DWORD status = 0, size = sizeof status;
  if (!WinHttpQueryHeaders(request.get(), WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                           WINHTTP_HEADER_NAME_BY_INDEX, &status, &size, WINHTTP_NO_HEADER_INDEX)) {
    Fail("no status", url);
  }
  response.status = static_cast<int32_t>(status);
  for (;;) {
    DWORD available = 0;
    // Reads until WinHTTP reports nothing left. A maxBytes of 0 means no limit; otherwise the
    // check comes before growing the body, so with a limit of 1000, 900 held and 200 available it
    // throws without reading, and the body never passes the limit.
    if (!WinHttpQueryDataAvailable(request.get(), &available)) Fail("connection lost", url);
    if (available == 0) break;
    const size_t at = response.body.size();
    if (maxBytes != 0 && at + available > maxBytes)
      throw PlatformError(kErrInvalidArgument,
                          "the page is larger than " + std::to_string(maxBytes) + " bytes");
    response.body.resize(at + available);
    DWORD got = 0;
    if (!WinHttpReadData(request.get(), response.body.data() + at, available, &got))
      Fail("connection lost", url);
    // The read may deliver fewer bytes than were available, so the body is cut back to what
    // arrived.
    response.body.resize(at + got);
  }
  return response;
}

namespace {

// What a fetch thread and its request share; the last of the two to let go frees it.
struct FetchState {
  std::u16string url;
  int32_t timeoutMs = 0;
  size_t maxBytes = 0;
  platform::sys::HttpResponse response;
  // The exception Get threw on the fetch thread; empty when it succeeded.
  std::exception_ptr failure;
  // Set to 1 only after response or failure is stored, and read with interlocked calls, so a
  // reader that sees 1 also sees those stores.
  volatile LONG done = 0;
};

// Copies the heap-held shared_ptr from Begin and deletes the holder, so the thread's own reference
// keeps the state alive even if the request is dropped first. The second callable records the
// current exception into failure for Result to rethrow.
DWORD WINAPI FetchThread(void* param) {
  auto* held = static_cast<std::shared_ptr<FetchState>*>(param);
  std::shared_ptr<FetchState> state = *held;
  delete held;
  // The request hands the failure to the thread that asks for the response.
  Shielded([&] { state->response = Win32Http().Get(state->url, state->timeoutMs, state->maxBytes); },
           [&] { state->failure = std::current_exception(); });
  InterlockedExchange(&state->done, 1);
  return 0;
}

class Win32HttpRequest final : public platform::sys::HttpRequest {
 public:
  explicit Win32HttpRequest(std::shared_ptr<FetchState> state) : state_(std::move(state)) {}
  // A compare-exchange of 0 with 0 changes nothing and serves as an atomic read.
  bool Done() const override { return InterlockedCompareExchange(&state_->done, 0, 0) != 0; }
  // Called before the fetch ends it throws; afterwards a failure from the thread is rethrown here,
  // on the caller's thread, otherwise the response is returned by value, so Result may be called
  // again.
  platform::sys::HttpResponse Result() override {
    if (!Done()) throw PlatformError(kErrInvalidArgument, "the fetch has not ended yet");
    if (state_->failure) std::rethrow_exception(state_->failure);
    return state_->response;
  }

 private:
  std::shared_ptr<FetchState> state_;
};

}  // namespace

// The fetch runs on a thread of its own; dropping the request leaves the thread to end alone.
std::unique_ptr<platform::sys::HttpRequest> Win32Http::Begin(std::u16string_view url, int32_t timeoutMs,
                                                             size_t maxBytes) {
  if (timeoutMs < 1) throw PlatformError(kErrInvalidArgument, "the time-out must be at least 1 ms");
  auto state = std::make_shared<FetchState>();
  state->url = std::u16string(url);
  state->timeoutMs = timeoutMs;
  state->maxBytes = maxBytes;
  // CreateThread passes one pointer, so the thread gets its own shared_ptr on the heap; if the
  // thread cannot start, the holder is deleted here because FetchThread never runs to do it.
  auto* held = new std::shared_ptr<FetchState>(state);
  HANDLE thread = CreateThread(nullptr, 0, FetchThread, held, 0, nullptr);
  if (!thread) {
    delete held;
    ThrowWin32(kErrPathNotFound, "cannot start the fetch", url, GetLastError());
  }
  // Closing the handle does not stop the thread; nothing waits for it, and the state lives until
  // both the thread and the request let go.
  CloseHandle(thread);
  return std::make_unique<Win32HttpRequest>(std::move(state));
}

}  // namespace tarnwick::win32
