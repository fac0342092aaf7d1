#include "commands/frmUpdate.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/commands/CommandFixture.h"
#include "tests/support/ClickControl.h"
#include "tests/support/FormsReading.h"
#include "tests/support/LoopbackServer.h"

namespace tarnwick::testing {
namespace {

// The update page as the maker's site lays it out: the product's name, the version between 版本
// and 版, then the list of changes.
std::string Page(const std::string& version) {
  return "<html><head><title>x</title></head><body><div>Velmora 化学助手</div><p>最新版本：" + version +
         "版</p><h3>更新列表</h3><ul>\n<li>修正</li>\n</ul></body></html>";
}

TEST(UpdateVersionTest, TheVersionIsReadFromThePageAndComparedAsADecimalNumber) {
  Machine m;
  struct Case {
    const char* page;
    const char16_t* version;
    bool newer;  // meaningful when the version is a number
    bool number;
  };
  const Case cases[] = {
      {"4.0", u"4.0", false, true},  {"4", u"4", false, true},          {"4.00", u"4.00", false, true},
      {"3.9", u"3.9", false, true},  {"4.1", u"4.1", true, true},       {"4.05", u"4.05", true, true},
      {"4.10", u"4.10", true, true}, {"4.0.1", u"4.0.1", false, false}, {"新", u"", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    const std::u16string v = frmUpdate::VersionOfPage(*m.ctx.regx, FromUtf8(Page(c.page)));
    EXPECT_EQ(v, c.version);
    const auto n = frmUpdate::VersionNumber(v);
    ASSERT_EQ(n.has_value(), c.number);
    if (n) {
      EXPECT_EQ(*n > 4.0f, c.newer);
    }
  }
  // 4.10 is 4.1, lower than 4.9.
  EXPECT_LT(*frmUpdate::VersionNumber(u"4.10"), *frmUpdate::VersionNumber(u"4.9"));
  // Without its marks the page names no version.
  EXPECT_EQ(frmUpdate::VersionOfPage(*m.ctx.regx, u"<body>版本4.1版</body>"), u"");
  EXPECT_EQ(frmUpdate::VersionOfPage(*m.ctx.regx, u""), u"");
  EXPECT_EQ(frmUpdate::PageAddress().substr(0, 7), u"http://");
  EXPECT_TRUE(EndsWith(frmUpdate::PageAddress(), u"/post/21.html"));
}

class UpdateTest : public ::testing::Test {
 protected:
  UpdateTest() {
    EXPECT_TRUE(m.Run(u"update"));
    w = frmUpdate::Current(m.ctx);
  }
  void Click(std::u16string_view control) {
    ClickControl(m.ui, *m.ui.FindForm(frmUpdate::kFormName), control);
  }
  // Runs the check against the test's own server and lets Word's message loop go on, as the
  // user would wait, until it ends (real time passes for the fetch thread).
  void Check(std::string_view path) {
    w->SetPageAddress(server.Url(path));
    Click(u"btnCheckUpdate");
    for (int i = 0; i < 1000 && w->Checking(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      m.ui.Advance(frmUpdate::kPollMs);
    }
    EXPECT_FALSE(w->Checking());
  }
  std::u16string LastBox() const { return m.ui.MsgBoxes().empty() ? u"" : m.ui.MsgBoxes().back().prompt; }

  LoopbackServer server;
  Machine m;
  std::shared_ptr<frmUpdate> w;
};

TEST_F(UpdateTest, ANewerVersionIsOfferedWhicheverButtonIsPressed) {
  const auto& form = *m.ui.FindForm(u"frmUpdate");
  EXPECT_EQ(form.Caption(), u"检查更新-当前版本号：4.0");
  EXPECT_TRUE(form.Visible());
  EXPECT_FALSE(w->btnGoDown().Enabled());
  EXPECT_EQ(w->lblInfo().Caption(), u"");

  server.SetPage("/post/21.html", Page("4.1"));
  m.ui.QueueMsgBoxAnswer(platform::ui::kMbCancel);
  Check("/post/21.html");
  EXPECT_EQ(LastBox(), frmUpdate::kMsgUpdate);
  EXPECT_EQ(w->lblInfo().Caption(), u"升级检测完成！");
  EXPECT_TRUE(w->btnGoDown().Enabled());
  EXPECT_TRUE(m.sys.processes().Started().empty());

  // OK opens the page through the shell's default action.
  m.ui.QueueMsgBoxAnswer(platform::ui::kMbOk);
  Check("/post/21.html");
  ASSERT_EQ(m.sys.processes().Started().size(), 1u);
  const auto& opened = m.sys.processes().Started()[0];
  EXPECT_TRUE(opened.shellExecute);
  EXPECT_EQ(opened.verb, u"");
  EXPECT_EQ(opened.commandLine, server.Url("/post/21.html"));
  EXPECT_EQ(opened.showCommand, platform::sys::kSwShowNormal);

  // Closed and opened again, the button starts disabled.
  Click(u"btnQuit");
  m.ui.DoEvents();
  EXPECT_FALSE(form.IsLoaded());
  ASSERT_TRUE(m.Run(u"update"));
  EXPECT_FALSE(frmUpdate::Current(m.ctx)->btnGoDown().Enabled());
}

TEST_F(UpdateTest, NoNewerVersionSaysSoAndLeavesTheButton) {
  server.SetPage("/post/21.html", Page("4.00"));
  Check("/post/21.html");
  EXPECT_EQ(LastBox(), u"软件无更新！");
  EXPECT_EQ(w->lblInfo().Caption(), u"升级检测完成！");
  EXPECT_FALSE(w->btnGoDown().Enabled());
}

TEST_F(UpdateTest, AFailedFetchOrAnUnreadablePageSaysTheCheckCouldNotBeCompleted) {
  server.SetPage("/other.html", "<html><body>欢迎</body></html>");
  server.SetPage("/odd.html", Page("4.0.1"));
  server.SetPage("/gone.html", Page("4.1"), 500);
  server.SetPage("/huge.html", Page("4.1") + std::string(frmUpdate::kMaxPageBytes, ' '));
  const struct {
    const char* path;
    std::u16string_view message;
  } cases[] = {
      {"/missing.html", frmUpdate::kMsgFetchFailed},  // 404
      {"/gone.html", frmUpdate::kMsgFetchFailed},    {"/huge.html", frmUpdate::kMsgFetchFailed},
      {"/other.html", frmUpdate::kMsgNoVersion},     {"/odd.html", frmUpdate::kMsgNoVersion},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    Check(c.path);
    EXPECT_EQ(LastBox(), c.message);
    EXPECT_EQ(w->lblInfo().Caption(), frmUpdate::kMsgNotDone);
    EXPECT_FALSE(w->btnGoDown().Enabled());
  }
  // An address that cannot be fetched at all.
  w->SetPageAddress(u"ftp://127.0.0.1/");
  Click(u"btnCheckUpdate");
  EXPECT_EQ(LastBox(), frmUpdate::kMsgFetchFailed);
}

// While the server keeps Word waiting, the click has returned and the window answers; closing it
// abandons the fetch.
TEST_F(UpdateTest, WordIsNotHeldWhileTheFetchIsUnderWay) {
  w->SetPageAddress(server.Url("/slow"));
  Click(u"btnCheckUpdate");
  EXPECT_TRUE(w->Checking());
  EXPECT_EQ(w->lblInfo().Caption(), u"正在连接网站...");
  m.ui.Advance(500);
  EXPECT_TRUE(w->Checking());
  Click(u"btnCheckUpdate");  // a second click while one runs starts nothing
  EXPECT_TRUE(m.ui.MsgBoxes().empty());
  testing::CloseByUser(*m.ui.FindForm(u"frmUpdate"));
  EXPECT_FALSE(m.ui.FindForm(u"frmUpdate")->IsLoaded());
  EXPECT_TRUE(m.ui.MsgBoxes().empty());
}

}  // namespace
}  // namespace tarnwick::testing
