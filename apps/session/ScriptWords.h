#pragma once
// The words of a session script, shared by the hosts that run scripts (tarnwick-sim here,
// tarnwick-winhost on Windows) so they read a script alike: its tokens, numbers, key names and
// message-box buttons.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/word/Word.h"
#include "platform/wordmodel/SimWordApp.h"

namespace tarnwick::sim {

// A line that cannot run; the session stops with exit status 2.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
[[noreturn]] inline void Fail(const std::string& message) { throw ScriptError(message); }
std::string U8(std::u16string_view s);

// The tokens of one script line: bare words and quoted strings (with \" \\ and \n escapes);
// "#" outside quotes starts a comment.
std::vector<std::u16string> TokenizeScriptLine(const std::string& utf8Line);

// A whole number of up to nine digits with an optional "-"; a script error otherwise.
int32_t ScriptNumber(std::u16string_view text);
bool IsScriptNumber(std::u16string_view text);

// The virtual key of a key name (F1 to F12, NumPad0 to NumPad9, Esc, Enter, Left, ".", "\", a
// letter or digit ...).
std::optional<int32_t> VirtualKeyOf(std::u16string_view name);

struct ScriptKey {
  int32_t virtualKey = 0;
  int16_t shift = 0;  // the forms engine's shift mask
};
// A key with its modifiers, as "Alt+NumPad1" or "Ctrl+Shift+Z"; a script error otherwise.
ScriptKey ParseKeyName(std::u16string_view keyName);

// A key that reached Word's window (not taken by a hotkey or a hook) goes to the simulated Word's
// editor, which both hosts drive, so the arrows, Home and End end a selection alike in both.
void WordEditorKey(word::SimWordApp& word, int32_t vk, int16_t shift);

// The SaveAs format of `save FILE` by the file's extension: .rtf, .html or .htm, and .txt for the
// text dump (the host's `textDumpFormat`); a script error for any other.
int32_t SaveFormatOf(std::u16string_view file, int32_t textDumpFormat);

// The answer number of a message-box button ("OK", "确定", "Cancel", "是" ...).
int32_t MsgBoxAnswerOf(std::u16string_view button);

}  // namespace tarnwick::sim
