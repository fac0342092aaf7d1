#pragma once
// The hidden window of the chemistry input mode. While it is loaded its 30 ms timer watches the
// document: when the end position moved, the up to eight characters before the caret are tried
// against the rules of Config.XML element 101, and the first rule that matches rewrites what was
// typed and sets its tagged parts as subscripts (<B>) and superscripts (<P>).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "commands/WordSteps.h"
#include "core/AddinContext.h"
#include "platform/ui/Event.h"
#include "platform/ui/Form.h"
#include "services/clsRegx.h"
#include "services/clsXML.h"

namespace tarnwick {

class frmChemInput {
 public:
  static constexpr std::u16string_view kFormName = u"frmChemInput";
  static constexpr int32_t kTimerInterval = 30;
  static constexpr int32_t kWindowChars = 8;

  explicit frmChemInput(AddinContext& ctx) : ctx_(ctx) {}

  // Loads the window (hidden) for this add-in, or unloads it.
  static void Load(AddinContext& ctx);
  static void Unload(AddinContext& ctx);
  static bool IsLoaded(AddinContext& ctx);

  // The rules of element 101, in priority order; read once per loading.
  void LoadInputRules();
  void Timer1_Timer();

  const std::vector<ChemInputRule>& rules() const { return rules_; }

 private:
  void Form_Load(platform::ui::Form& form);
  void Form_Unload();
  // A rule's result without its tags, and where its subscripts and superscripts stand in that.
  struct TaggedResult {
    std::u16string plain;
    std::vector<TagSpan> subscripts, superscripts;
  };

  void ApplyRule(const ChemInputRule& rule, const std::u16string& m, int32_t caret);
  static TaggedResult SplitTags(clsRegx& regx, const std::u16string& r, const std::u16string& fallback);
  void Retype(int32_t base, const std::u16string& typed, const std::u16string& plain);
  // Sets the tagged spans of a result written at `base`, `written` characters long.
  void FormatSpans(const std::vector<TagSpan>& spans, int32_t base, int32_t written, Script script);

  AddinContext& ctx_;
  std::vector<ChemInputRule> rules_;
  int32_t lastRule_ = -1;
  int32_t lastEnd_ = 0;
  platform::ui::Subscriptions subs_;
};

}  // namespace tarnwick
