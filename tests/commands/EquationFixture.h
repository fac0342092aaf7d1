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

// The host's toggles as the windows change them.
struct RecordedToggles : ToggleDisplay {
  std::vector<std::u16string> refreshed;
  std::vector<std::pair<std::u16string, bool>> barStates;
  void RefreshRibbonControl(std::u16string_view id) override { refreshed.emplace_back(id); }
  void SetBarButtonState(std::u16string_view tag, bool down) override { barStates.emplace_back(tag, down); }
};

class EquationMachine : public Machine {
 public:
  EquationMachine() { ctx.toggles = &toggles; }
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

  RecordedToggles toggles;
};

}  // namespace tarnwick::testing
