#pragma once
// A machine whose add-in folder holds a small equation library, and what the windows' tests read
// of the search and entry windows.
#include <string>
#include <utility>
#include <vector>

#include "commands/frmEQ.h"
#include "commands/frmSearch.h"
#include "services/EquationStore.h"
#include "tests/commands/CommandFixture.h"

namespace tarnwick::testing {

inline constexpr char16_t kLibrary[] = u"C:\\Tarnwick\\vleq.db";

// A whole RTF document in Times New Roman holding `body` (RTF text) as one paragraph.
inline std::string RtfDoc(const std::string& body) {
  return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}}\\f0\\fs21 " + body + "\\par\n}";
}

class EquationMachine : public Machine {
 public:
  EquationMachine() {
    follows = ctx.searchEqNow.Observe([this](bool open) { searchToggled.push_back(open); });
  }
  // As the add-in's disconnection does: the windows go before the machine.
  ~EquationMachine() {
    for (auto* form : ui.LoadedForms()) form->UnloadForm();
  }

  // The library holds exactly these rows (keyword, RTF), in this order.
  void WriteLibrary(const std::vector<std::pair<std::u16string, std::string>>& rows) {
    EquationStore::CreateEmpty(files, kLibrary);
    auto store = EquationStore::Open(files, kLibrary);
    for (const auto& [keyword, rtf] : rows) store.Add(files, keyword, FromUtf8(rtf));
  }
  EquationStore Library() { return EquationStore::Open(files, kLibrary); }

  platform::ui::Form* Window(std::u16string_view name) {
    auto* form = ui.FindForm(name);
    return form && form->IsLoaded() ? form : nullptr;
  }
  platform::ui::RichTextBox& ResultBox(int i) {
    return dynamic_cast<platform::ui::RichTextBox&>(
        *Window(frmSearch::kFormName)->FindControl(u"RichTextBox1", i));
  }
  int FilledBoxes() {
    int n = 0;
    for (int i = 0; i < frmSearch::kResultBoxes; ++i) n += ResultBox(i).Text().empty() ? 0 : 1;
    return n;
  }
  // A press of an owner-drawn button, then the message loop.
  void ClickControl(std::u16string_view form, std::u16string_view control) {
    ui.Click(ui.CentreOf(*Window(form)->FindControl(control)));
    ui.DoEvents();
  }
  std::u16string LastMessage() { return ui.MsgBoxes().empty() ? u"" : ui.MsgBoxes().back().prompt; }

  // Each change of the search toggle, as the ribbon and the bar hear it.
  std::vector<bool> searchToggled;
  platform::ui::Subscription follows;
};

}  // namespace tarnwick::testing
