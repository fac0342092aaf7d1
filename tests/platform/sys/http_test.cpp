#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

#include "base/error.h"
#include "platform/sim/sys/SimHttp.h"

namespace tarnwick::sim {
namespace {

// A one-thread HTTP server on 127.0.0.1 at an ephemeral port. "/post/21.html" is a page,
// "/slow" never answers, "/moved" redirects to the page, "/file" redirects to a file address;
// everything else is 404.
class LoopbackServer {
 public:
  LoopbackServer() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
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
  std::u16string Url(std::string_view path) const {
    std::string s = "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
    return std::u16string(s.begin(), s.end());
  }

 private:
  void Serve() {
    while (!stop_) {
      int client = accept(fd_, nullptr, nullptr);
      if (client < 0) return;
      std::string request;
      char buf[1024];
      while (request.find("\r\n\r\n") == std::string::npos) {
        ssize_t n = recv(client, buf, sizeof buf, 0);
        if (n <= 0) break;
        request.append(buf, static_cast<size_t>(n));
      }
      std::string path = request.substr(4, request.find(' ', 4) - 4);
      std::string reply;
      if (path == "/post/21.html") {
        std::string body = "<html>版本 3.1</html>";
        reply = "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
                std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
      } else if (path == "/moved") {
        reply =
            "HTTP/1.1 302 Found\r\nLocation: /post/21.html\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
      } else if (path == "/file") {
        reply =
            "HTTP/1.1 302 Found\r\nLocation: file:///etc/passwd\r\nContent-Length: 0\r\nConnection: "
            "close\r\n\r\n";
      } else if (path == "/slow") {
        slow_.push_back(client);  // held open, never answered
        continue;
      } else {
        reply = "HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\nConnection: close\r\n\r\nnope";
      }
      send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
      close(client);
    }
    for (int c : slow_) close(c);
  }

  int fd_ = -1;
  uint16_t port_ = 0;
  std::atomic<bool> stop_{false};
  std::vector<int> slow_;
  std::thread thread_;
};

TEST(HttpTest, GetsPagesAndStatusesFromALoopbackServer) {
  LoopbackServer server;
  SimHttp http;
  auto page = http.Get(server.Url("/post/21.html"), 5000);
  EXPECT_EQ(page.status, 200);
  EXPECT_EQ(page.body, "<html>版本 3.1</html>");
  EXPECT_EQ(http.Get(server.Url("/moved"), 5000).body, page.body);
  auto missing = http.Get(server.Url("/nothing"), 5000);
  EXPECT_EQ(missing.status, 404);
  EXPECT_EQ(missing.body, "nope");
}

TEST(HttpTest, FailuresAreErrorsWithTheirNumbers) {
  LoopbackServer server;
  SimHttp http;
  auto code = [&](std::u16string url, int32_t timeout) {
    try {
      http.Get(url, timeout);
    } catch (const PlatformError& e) {
      return e.code();
    }
    return 0;
  };
  EXPECT_EQ(code(server.Url("/slow"), 100), kErrHttpTimeout);
  EXPECT_EQ(code(server.Url("/file"), 5000), kErrHttpCannotConnect);  // the redirect is refused
  EXPECT_EQ(code(u"file:///etc/passwd", 5000), kErrInvalidArgument);
  EXPECT_EQ(code(u"ftp://127.0.0.1/", 5000), kErrInvalidArgument);
  EXPECT_EQ(code(u"http://", 5000), kErrInvalidArgument);
  EXPECT_EQ(code(server.Url("/post/21.html"), 0), kErrInvalidArgument);
  // A port nobody listens on: take one from a socket that is then closed.
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  close(fd);
  std::string closed = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/";
  EXPECT_EQ(code(std::u16string(closed.begin(), closed.end()), 5000), kErrHttpCannotConnect);
}

}  // namespace
}  // namespace tarnwick::sim
