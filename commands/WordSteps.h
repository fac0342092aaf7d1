#pragma once
// Steps that several commands take on the document, each going on past its own failing parts, so
// a command reads as the few steps it performs.
#include <cstdint>
#include <string_view>

#include "platform/word/Word.h"

namespace tarnwick {

// One replace-all on Word's shared find object. Every search option the outcome depends on is
// set here, so what another command or the user left there changes nothing.
struct FindSpec {
  std::u16string_view text;
  std::u16string_view replacement;
  bool wildcards = false;
  // wdFindStop keeps a replace from a selected text inside it; wdFindContinue goes on around
  // the whole document.
  int32_t wrap = platform::word::wdFindStop;
};

// Replaces every match in the selection (or from the caret on, as `what.wrap` says) and puts the
// user's find settings back. Returns whether the replace itself ran.
bool ReplaceAll(platform::word::Selection& sel, const FindSpec& what);

enum class Script { kSubscript, kSuperscript };

// Sets the range, in whatever story it lies, as subscript or superscript in Times New Roman, the
// font of the add-in's formulas.
void SetScript(platform::word::Range& range, Script script);

// The same on [start, end) of the selection's own story, whatever kind it is.
void SetScriptInSelectionStory(platform::word::Application& app, int32_t start, int32_t end, Script script);

// What is typed next at the selection comes out in normal position.
void TypeInNormalPosition(platform::word::Selection& sel);

// Marks text as a blank to fill in: red with a single black underline (what play mode finds
// blanks by), raised 3 points.
void MarkBlank(platform::word::Font& font);

}  // namespace tarnwick
