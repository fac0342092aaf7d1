#pragma once
// The ribbon as Word shows it, for the hosts that run session scripts: it reads the add-in's
// custom UI, raises its onLoad, clicks a button or toggle by its id through the add-in's
// callbacks, and keeps the toggles' pressed state as Word asks for it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/office/Office.h"
#include "platform/word/Word.h"

namespace tarnwick::sim {

class ScriptRibbon final : public platform::office::IRibbonUI {
 public:
  struct Control final : platform::office::IRibbonControl {
    std::u16string id;
    std::u16string tag;
    std::u16string onAction;
    std::u16string getPressed;
    bool toggle = false;
    bool pressed = false;
    std::u16string Id() const override { return id; }
    std::u16string Tag() const override { return tag; }
  };
  explicit ScriptRibbon(platform::office::AddinObject& addin);
  ~ScriptRibbon() override;

  // Parses the custom UI and raises its onLoad; false when the XML is unusable.
  bool Load(const std::u16string& xml);
  Control* Find(std::u16string_view id) const;
  void Click(Control& c);
  void Invalidate() override;
  void InvalidateControl(std::u16string_view controlId) override;

 private:
  void Refresh(Control& c);
  platform::office::AddinObject& addin_;
  std::vector<std::unique_ptr<Control>> controls_;
};

// Clicks the button of the add-in's Word 2003 bar "Velmora主菜单" whose tag is `tag`, in any of
// its popups; a ScriptError when the bar or the button is missing.
void ClickBarButton(platform::word::Application& word, std::u16string_view tag);

}  // namespace tarnwick::sim
