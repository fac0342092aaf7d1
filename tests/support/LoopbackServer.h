#pragma once
// A one-thread HTTP server on 127.0.0.1 at an ephemeral port that the test starts itself. Each
// path answers with the page set for it (status and body) or the redirect set for it (status and
// Location); "/slow" is held open and never answered; every other path is 404.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tarnwick::testing {

class LoopbackServer {
 public:
  LoopbackServer() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd_, 8) != 0) std::abort();
    socklen_t len = sizeof addr;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~LoopbackServer() {
    stop_ = true;
    shutdown(fd_, SHUT_RDWR);
    close(fd_);
    thread_.join();
  }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  void SetPage(const std::string& path, std::string body, int status = 200) {
    std::lock_guard lock(mutex_);
    pages_[path] = {status, std::move(body), {}};
  }
  // Answers `path` with a redirect to `location` (a path of this server or any address).
  void SetRedirect(const std::string& path, std::string location, int status = 302) {
    std::lock_guard lock(mutex_);
    pages_[path] = {status, {}, std::move(location)};
  }
  std::u16string Url(std::string_view path) const {
    std::string s = "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
    return std::u16string(s.begin(), s.end());
  }
  // An address on 127.0.0.1 where nothing listens: the port of a socket bound, then closed.
  static std::u16string ClosedUrl() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
      std::abort();
    close(fd);
    std::string s = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/";
    return std::u16string(s.begin(), s.end());
  }

 private:
  struct Page {
    int status = 200;
    std::string body;
    std::string location;  // set for a redirect
  };

  void Serve() {
    while (!stop_) {
      int client = accept(fd_, nullptr, nullptr);
      if (client < 0) break;
      std::string request;
      char buf[1024];
      while (request.find("\r\n\r\n") == std::string::npos) {
        ssize_t n = recv(client, buf, sizeof buf, 0);
        if (n <= 0) break;
        request.append(buf, static_cast<size_t>(n));
      }
      const size_t end = request.find(' ', 4);
      std::string path = request.size() > 4 && end != std::string::npos ? request.substr(4, end - 4) : "";
      if (path == "/slow") {
        slow_.push_back(client);
        continue;
      }
      Page page{404, "nope", {}};
      {
        std::lock_guard lock(mutex_);
        if (auto it = pages_.find(path); it != pages_.end()) page = it->second;
      }
      std::string reply = "HTTP/1.1 " + std::to_string(page.status) + " X\r\n";
      if (!page.location.empty()) reply += "Location: " + page.location + "\r\n";
      reply +=
          "Content-Type: text/html; charset=utf-8\r\nContent-Length: " + std::to_string(page.body.size()) +
          "\r\nConnection: close\r\n\r\n" + page.body;
      send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
      close(client);
    }
    for (int c : slow_) close(c);
  }

  int fd_ = -1;
  uint16_t port_ = 0;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::map<std::string, Page> pages_;
  std::vector<int> slow_;
  std::thread thread_;
};

}  // namespace tarnwick::testing
