// The steps every platform's rich-text box must answer alike, on this machine's box.
#include <gtest/gtest.h>

#include "platform/sim/ui/SimWindowSystem.h"
#include "tests/platform/ui/RichTextBoxCases.h"

namespace tarnwick::sim {
namespace {

class RichTextBoxCasesTest : public ::testing::Test {
 protected:
  SimWindowSystem ws;
  // Built from ws, so ws must stay declared above it, because members are initialised in
  // declaration order.
  platform::ui::Form& form = ws.GetForm(u"frmChemDrawer");
  platform::ui::RichTextBox* box = nullptr;
  int changes = 0;
  platform::ui::Subscriptions subs;

  void SetUp() override {
    form.LoadForm();
    box = &form.AddRichTextBox(u"rShow");
    // Counts each Change the box raises after SetUp. subs holds the subscription for the fixture's
    // life, and the last case is handed this counter to check.
    subs += box->Change.Subscribe([this] { ++changes; });
  }
};

TEST_F(RichTextBoxCasesTest, ATypedFormulaKeepsItsSizesAndOffsetsInTwips) {
  // Each case gets the box and the window system's code page, which the format and RTF steps take.
  rich_text_box_cases::TypedFormula(*box, ws.codePage());
}

TEST_F(RichTextBoxCasesTest, TheWritersRtfComesBackAsItWent) {
  rich_text_box_cases::RoundTrip(*box, ws.codePage());
}

TEST_F(RichTextBoxCasesTest, AConditionFieldShowsItsResultAsText) {
  rich_text_box_cases::ConditionField(*box, ws.codePage());
}

TEST_F(RichTextBoxCasesTest, ChangeComesWithTheTextAndBadInputLosesNothing) {
  rich_text_box_cases::ChangesAndBadInput(*box, changes);
}

}  // namespace
}  // namespace tarnwick::sim
