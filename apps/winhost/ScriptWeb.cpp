/*
 * Stands in for the web during a run. The first Answer starts a loopback listener, points
 * WinHTTP's proxy setting at it and starts the Serve thread. Serve reads each request's head,
 * reduces its address to the key the script used, and replies with the stored body or closes the
 * connection. answers_ is shared between the two threads under the SRW lock.
 */
#include "apps/winhost/ScriptWeb.h"

#include <cstdint>
#include <utility>

#include "apps/session/ScriptWords.h"
#include "base/text.h"

namespace tarnwick::winhost {

// Only a started proxy has anything to undo. Closing the listener makes Serve's accept fail, so
// its thread returns; the wait is bounded at 2 s in case a reply is still going out.
ScriptWeb::~ScriptWeb() {
  if (listener_ == INVALID_SOCKET) return;
  closesocket(listener_);
  // Removes the proxy value so WinHTTP stops pointing at a port that nobody listens on any more.
  RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kSettingsKey, kSettingsValue);
  WaitForSingleObject(thread_, 2000);
  CloseHandle(thread_);
  WSACleanup();
}

void ScriptWeb::Answer(std::u16string url, std::optional<std::string> body) {
  if (!Start()) throw sim::ScriptError("cannot answer web fetches on this machine");
  // Exclusive because Serve reads the map on its own thread; a later answer for the same url
  // replaces the earlier one.
  AcquireSRWLockExclusive(&lock_);
  answers_[std::move(url)] = std::move(body);
  ReleaseSRWLockExclusive(&lock_);
}

bool ScriptWeb::Start() {
  if (listener_ != INVALID_SOCKET) return true;
  WSADATA data;
  if (WSAStartup(MAKEWORD(2, 2), &data) != 0) return false;
  listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  // The port stays zero, so the system picks a free one; getsockname below reads it back into at.
  sockaddr_in at{};
  at.sin_family = AF_INET;
  at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  int length = sizeof at;
  if (listener_ == INVALID_SOCKET || bind(listener_, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0 ||
      listen(listener_, 8) != 0 || getsockname(listener_, reinterpret_cast<sockaddr*>(&at), &length) != 0) {
    if (listener_ != INVALID_SOCKET) closesocket(listener_);
    listener_ = INVALID_SOCKET;
    WSACleanup();
    return false;
  }
  // WinHTTP's default proxy: a header (its mark 0x18, a counter, "a proxy" 2), then the proxy and
  // the addresses that bypass it, each a length and its characters.
  const std::string proxy = "127.0.0.1:" + std::to_string(ntohs(at.sin_port));
  std::string settings;
  const auto dword = [&](uint32_t v) { settings.append(reinterpret_cast<const char*>(&v), 4); };
  dword(0x18), dword(0), dword(2), dword(static_cast<uint32_t>(proxy.size()));
  settings += proxy;
  dword(0);
  RegSetKeyValueW(HKEY_LOCAL_MACHINE, kSettingsKey, kSettingsValue, REG_BINARY, settings.data(),
                  static_cast<DWORD>(settings.size()));
  thread_ = CreateThread(nullptr, 0, Serve, this, 0, nullptr);
  return thread_ != nullptr;
}

DWORD WINAPI ScriptWeb::Serve(void* self) {
  auto& web = *static_cast<ScriptWeb*>(self);
  for (;;) {
    const SOCKET client = accept(web.listener_, nullptr, nullptr);
    if (client == INVALID_SOCKET) return 0;  // the listener closed: the run is over
    std::string request;
    char buffer[4096];
    for (int n;
         request.find("\r\n\r\n") == std::string::npos && (n = recv(client, buffer, sizeof buffer, 0)) > 0;)
      request.append(buffer, static_cast<size_t>(n));
    // A proxy is asked for the whole address: "GET http://host/path HTTP/1.1".
    const size_t from = request.find(' '), to = request.find(' ', from + 1);
    std::string asked =
        from == std::string::npos || to == std::string::npos ? "" : request.substr(from + 1, to - from - 1);
    // WinHTTP names the port even when it is http's own.
    const size_t host = asked.find("://"), path = asked.find('/', host == std::string::npos ? 0 : host + 3);
    if (host != std::string::npos && path != std::string::npos && path >= 3 &&
        asked.compare(path - 3, 3, ":80") == 0)
      asked.erase(path - 3, 3);
    const std::u16string url = FromUtf8(asked);
    std::optional<std::string> body;
    AcquireSRWLockShared(&web.lock_);
    // The body is copied under the lock so the send below runs without holding it.
    if (const auto it = web.answers_.find(url); it != web.answers_.end()) body = it->second;
    ReleaseSRWLockShared(&web.lock_);
    if (body) {
      const std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body->size()) +
                                "\r\nConnection: close\r\n\r\n" + *body;
      send(client, reply.data(), static_cast<int>(reply.size()), 0);
      // Shutting down sending before closing lets the whole reply go out before the connection
      // ends; with no body the connection is simply closed.
      shutdown(client, SD_SEND);
    }
    closesocket(client);
  }
}

}  // namespace tarnwick::winhost
