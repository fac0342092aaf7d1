#pragma once
// A one-thread HTTP server on 127.0.0.1 at an ephemeral port that the test starts itself. Each
// path answers with the page set for it (status and body); "/slow" is held open and never
// answered; every other path is 404.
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
    pages_[path] = {status, std::move(body)};
  }
  std::u16string Url(std::string_view path) const {
    std::string s = "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
    return std::u16string(s.begin(), s.end());
  }

 private:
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
      int status = 404;
      std::string body = "nope";
      {
        std::lock_guard lock(mutex_);
        if (auto it = pages_.find(path); it != pages_.end()) {
          status = it->second.first;
          body = it->second.second;
        }
      }
      std::string reply =
          "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Type: text/html; charset=utf-8\r\n" +
          "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
      send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
      close(client);
    }
    for (int c : slow_) close(c);
  }

  int fd_ = -1;
  uint16_t port_ = 0;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::map<std::string, std::pair<int, std::string>> pages_;
  std::vector<int> slow_;
  std::thread thread_;
};

}  // namespace tarnwick::testing
