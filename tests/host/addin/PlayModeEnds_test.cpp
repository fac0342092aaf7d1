// Play mode started with F5 ends with the add-in: the disconnection (Word closing, or the add-in
// switched off) unloads its window, so the answers are red again and no hook stays behind.
#include "commands/frmWord2PPT.h"
#include "tests/host/addin/HostFixture.h"

namespace tarnwick::testing {
namespace {

namespace ui = platform::ui;

class PlayModeEnds : public HostTest {};

TEST_F(PlayModeEnds, DisconnectionRestoresTheBlanksAndRemovesTheHook) {
  ConnectAndStart();
  auto doc = Document(u"答案是氧气。", 3, 5);
  machine_->ui.PressKey(ui::vk::kF1 + 5);  // F6 marks the blank
  machine_->ui.DoEvents();
  ASSERT_EQ(doc->TextDump(), u"答案是<blank>氧气</blank>。\n");
  machine_->ui.PressKey(ui::vk::kF1 + 4);  // F5 plays
  machine_->ui.DoEvents();
  ASSERT_TRUE(frmWord2PPT::IsLoaded(ctx()));
  ASSERT_EQ(doc->TextDump(), u"答案是<hidden>氧气</hidden>。\n");
  connect_->OnBeginShutdown();
  connect_->OnDisconnection(platform::office::ext_dm_HostShutdown);
  EXPECT_FALSE(frmWord2PPT::IsLoaded(ctx()));
  EXPECT_EQ(doc->TextDump(), u"答案是<blank>氧气</blank>。\n");
  EXPECT_EQ(ctx().hookObj, nullptr);
  EXPECT_EQ(machine_->word.ActiveWindow()->View()->Type(), platform::word::wdPrintView);
  EXPECT_FALSE(machine_->word.ActiveWindow()->View()->FullScreen());
  // No hook of the add-in is left: Esc reaches Word.
  const size_t before = machine_->ui.ForeignKeys().size();
  machine_->ui.PressKey(ui::vk::kEscape);
  EXPECT_GT(machine_->ui.ForeignKeys().size(), before);
}

}  // namespace
}  // namespace tarnwick::testing
