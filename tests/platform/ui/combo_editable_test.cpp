// The editable combo box: typed text, a pick that puts its item there and raises Click, and the
// list style left as it was.
#include <gtest/gtest.h>

#include "platform/forms/FormsComboBox.h"
#include "platform/sim/ui/SimWindowSystem.h"

namespace tarnwick::sim {
namespace {

using namespace platform::ui;

TEST(EditableCombo, TakesTypedTextAndAPickRaisesClickEvenForTheSameItem) {
  SimWindowSystem ws;
  Form& form = ws.GetForm(u"frmTest");
  form.LoadForm();
  form.Show();
  auto& combo = static_cast<forms::FormsComboBox&>(form.AddComboBox(u"cbSize"));
  combo.Move(0, 0, 1500, 315);
  for (const char16_t* item : {u"10", u"12", u"14"}) combo.AddItem(item, std::nullopt);
  combo.SetListIndex(0);
  std::vector<std::u16string> clicks, enters;
  Subscriptions subs;
  subs += combo.ClickEvent.Subscribe([&] { clicks.push_back(combo.Text()); });
  subs += combo.events.KeyDown.Subscribe([&](int16_t& code, int16_t&) {
    if (code == vk::kReturn) enters.push_back(combo.Text());
  });

  // The list style takes no typing.
  combo.SetFocus();
  ws.TypeText(u"7");
  EXPECT_EQ(combo.Text(), u"10");

  combo.SetEditable(true);
  EXPECT_EQ(combo.Text(), u"10");
  ws.TypeText(u"\b\b1e6");
  EXPECT_EQ(combo.Text(), u"1e6");
  ws.PressKey(vk::kReturn);
  EXPECT_EQ(enters, std::vector<std::u16string>{u"1e6"});
  EXPECT_TRUE(clicks.empty());
  // Picking the item already selected still applies it over the typed text.
  combo.SetListIndex(0);
  combo.SetListIndex(2);
  EXPECT_EQ(clicks, (std::vector<std::u16string>{u"10", u"14"}));
  combo.SetText(u"16");
  EXPECT_EQ(combo.Text(), u"16");
}

}  // namespace
}  // namespace tarnwick::sim
