/*
 * Runs blocking fetches against a local server. Found, redirected and missing pages return their
 * bodies and statuses. Each failure is a PlatformError whose code separates a timeout, a refused
 * connection and an invalid argument, and a redirect to a non-http address counts as a refused
 * connection.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/error.h"
#include "platform/sim/sys/SimHttp.h"
#include "tests/support/LoopbackServer.h"

namespace tarnwick::sim {
namespace {

using tarnwick::testing::LoopbackServer;

// "/post/21.html" is a page, "/slow" never answers, "/moved" redirects to the page, "/file"
// redirects to a file address; everything else is 404.
void ServeThePages(LoopbackServer& server) {
  server.SetPage("/post/21.html", "<html>版本 3.1</html>");
  server.SetRedirect("/moved", "/post/21.html");
  server.SetRedirect("/file", "file:///etc/passwd");
}

TEST(HttpTest, GetsPagesAndStatusesFromALoopbackServer) {
  LoopbackServer server;
  ServeThePages(server);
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
  ServeThePages(server);
  SimHttp http;
  // Returns the PlatformError code of a failed Get, or 0 when it succeeds.
  auto code = [&](std::u16string url, int32_t timeout) {
    try {
      http.Get(url, timeout);
    } catch (const PlatformError& e) {
      return e.code();
    }
    return 0;
  };
  // /slow never answers, so a 100 ms limit ends as a timeout.
  EXPECT_EQ(code(server.Url("/slow"), 100), kErrHttpTimeout);
  EXPECT_EQ(code(server.Url("/file"), 5000), kErrHttpCannotConnect);  // the redirect is refused
  // Only http addresses with a host and a timeout above zero are accepted; the rest fail before
  // any connection.
  EXPECT_EQ(code(u"file:///etc/passwd", 5000), kErrInvalidArgument);
  EXPECT_EQ(code(u"ftp://127.0.0.1/", 5000), kErrInvalidArgument);
  EXPECT_EQ(code(u"http://", 5000), kErrInvalidArgument);
  EXPECT_EQ(code(server.Url("/post/21.html"), 0), kErrInvalidArgument);
  // A port nobody listens on.
  EXPECT_EQ(code(LoopbackServer::ClosedUrl(), 5000), kErrHttpCannotConnect);
}

}  // namespace
}  // namespace tarnwick::sim
