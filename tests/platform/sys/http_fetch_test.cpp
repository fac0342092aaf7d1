// The fetch that runs beside its caller, the size cap, and addresses the script answers.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "base/error.h"
#include "platform/sim/sys/SimHttp.h"
#include "tests/support/LoopbackServer.h"

namespace tarnwick::sim {
namespace {

using tarnwick::testing::LoopbackServer;

// Waits in real time for a fetch thread; the bound only keeps a broken fetch from hanging.
bool WaitDone(platform::sys::HttpRequest& r) {
  for (int i = 0; i < 2000 && !r.Done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return r.Done();
}

int32_t FailureCode(platform::sys::HttpRequest& r) {
  try {
    r.Result();
  } catch (const PlatformError& e) {
    return e.code();
  }
  return 0;
}

TEST(HttpFetchTest, ABegunFetchEndsWithTheResponseOrItsFailure) {
  LoopbackServer server;
  server.SetPage("/page", "<body>版本4.1版</body>");
  server.SetPage("/big", std::string(5000, 'x'));
  SimHttp http;

  auto page = http.Begin(server.Url("/page"), 5000, 1000);
  ASSERT_TRUE(WaitDone(*page));
  EXPECT_EQ(page->Result().status, 200);
  EXPECT_EQ(page->Result().body, "<body>版本4.1版</body>");

  auto big = http.Begin(server.Url("/big"), 5000, 1000);
  ASSERT_TRUE(WaitDone(*big));
  EXPECT_EQ(FailureCode(*big), kErrHttpTooLarge);
  EXPECT_EQ(http.Get(server.Url("/big"), 5000, 5000).body.size(), 5000u);  // at the cap it fits
  EXPECT_THROW(http.Get(server.Url("/big"), 5000, 4999), PlatformError);

  // A fetch that has no answer yet can be dropped at once: nobody waits for the server.
  auto slow = http.Begin(server.Url("/slow"), 5000, 1000);
  EXPECT_FALSE(slow->Done());
  EXPECT_THROW(slow->Result(), PlatformError);
  slow.reset();

  EXPECT_THROW(http.Begin(u"file:///etc/passwd", 5000, 1000), PlatformError);
}

TEST(HttpFetchTest, AnAnsweredAddressNeedsNoNetwork) {
  SimHttp http;
  const std::u16string page = u"http://update.example/post/21.html";
  http.Answer(page, platform::sys::HttpResponse{200, "<body>版本4.1版</body>"});
  http.Answer(u"http://down.example/", std::nullopt);
  EXPECT_EQ(http.Get(page, 1000).body, "<body>版本4.1版</body>");
  auto r = http.Begin(page, 1000, 0);
  ASSERT_TRUE(r->Done());  // at once, no thread
  EXPECT_EQ(r->Result().status, 200);
  auto down = http.Begin(u"http://down.example/", 1000, 0);
  ASSERT_TRUE(down->Done());
  EXPECT_EQ(FailureCode(*down), kErrHttpCannotConnect);
  EXPECT_THROW(http.Get(page, 1000, 5), PlatformError);  // the cap holds for answers too
}

}  // namespace
}  // namespace tarnwick::sim
