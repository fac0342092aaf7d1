/*
 * Reads the small parts of a script line that both hosts share. It splits a line into tokens and
 * bounds numbers to nine digits. It maps key names, "Mod+Key" strings and message-box button names
 * to the codes the forms engine uses, and picks a save format from a file's extension. Parse
 * failures throw ScriptError through Fail, which stops the session.
 */
#include "apps/session/ScriptWords.h"

#include <algorithm>
#include <map>

#include "base/error.h"
#include "base/text.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiTypes.h"
#include "platform/wordmodel/SimSelection.h"

namespace tarnwick::sim {

namespace ui = platform::ui;
namespace pw = platform::word;

std::string U8(std::u16string_view s) { return ToUtf8(s); }

// The table lookup is case-insensitive through UCase, and so are the F, NumPad and
// single-character rules below.
std::optional<int32_t> VirtualKeyOf(std::u16string_view name) {
  static const std::map<std::u16string, int32_t> keys{
      {u"ESC", ui::vk::kEscape},     {u"ENTER", ui::vk::kReturn},  {u"SPACE", ui::vk::kSpace},
      {u"BACKSPACE", ui::vk::kBack}, {u"DELETE", ui::vk::kDelete}, {u"LEFT", ui::vk::kLeft},
      {u"RIGHT", ui::vk::kRight},    {u"UP", ui::vk::kUp},         {u"DOWN", ui::vk::kDown},
      {u"HOME", ui::vk::kHome},      {u"END", ui::vk::kEnd},       {u"TAB", ui::vk::kTab},
      {u"PAGEUP", ui::vk::kPrior},   {u"PAGEDOWN", ui::vk::kNext}, {u".", ui::vk::kOemPeriod},
      {u"\\", ui::vk::kOem5},
  };
  const std::u16string upper = UCase(name);
  if (const auto it = keys.find(upper); it != keys.end()) return it->second;
  // "f5" gives kF1 + 4. "F13" and "F0" fall through to nullopt, while a name like "FX" throws from
  // ScriptNumber.
  if (upper.size() >= 2 && upper[0] == u'F' && upper.size() <= 3) {
    const int32_t n = ScriptNumber(std::u16string_view(upper).substr(1));
    if (n >= 1 && n <= 12) return ui::vk::kF1 + n - 1;
  }
  if (upper.size() == 7 && StartsWith(upper, u"NUMPAD") && upper[6] >= u'0' && upper[6] <= u'9') {
    return ui::vk::kNumpad0 + (upper[6] - u'0');
  }
  // A single letter or digit is its own virtual-key code, the uppercase character's value.
  if (upper.size() == 1 &&
      ((upper[0] >= u'A' && upper[0] <= u'Z') || (upper[0] >= u'0' && upper[0] <= u'9'))) {
    return upper[0];
  }
  return std::nullopt;
}

int32_t MsgBoxAnswerOf(std::u16string_view button) {
  static const std::map<std::u16string, int32_t> answers{
      {u"OK", ui::kMbOk},         {u"确定", ui::kMbOk},     {u"CANCEL", ui::kMbCancel},
      {u"取消", ui::kMbCancel},   {u"ABORT", ui::kMbAbort}, {u"RETRY", ui::kMbRetry},
      {u"IGNORE", ui::kMbIgnore}, {u"YES", ui::kMbYes},     {u"是", ui::kMbYes},
      {u"NO", ui::kMbNo},         {u"否", ui::kMbNo},
  };
  // The English names are uppercased before lookup, and the Chinese names are unaffected by case.
  const auto it = answers.find(UCase(button));
  if (it == answers.end()) Fail("unknown message box button: " + U8(button));
  return it->second;
}

int32_t ScriptNumber(std::u16string_view text) {
  if (!IsScriptNumber(text)) Fail("not a number: " + U8(text));
  int32_t v = 0;
  // The nine-digit limit from IsScriptNumber keeps v under 10^9, within int32. "-42" accumulates
  // 42 and returns -42.
  for (size_t i = text[0] == u'-' ? 1 : 0; i < text.size(); ++i) v = v * 10 + (text[i] - u'0');
  return text[0] == u'-' ? -v : v;
}

bool IsScriptNumber(std::u16string_view text) {
  // The empty string and a lone "-" fail because no digit follows the sign.
  const size_t i = !text.empty() && text[0] == u'-' ? 1 : 0;
  return i < text.size() && text.size() - i <= 9 &&
         std::all_of(text.begin() + static_cast<std::ptrdiff_t>(i), text.end(),
                     [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

std::vector<std::u16string> TokenizeScriptLine(const std::string& utf8Line) {
  const std::u16string line = FromUtf8(utf8Line);
  std::vector<std::u16string> tokens;
  size_t i = 0;
  while (i < line.size()) {
    const char16_t c = line[i];
    if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n') {
      ++i;
    } else if (c == u'#') {
      break;
    } else if (c == u'"') {
      std::u16string token;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char16_t d = line[i++];
        if (d == u'"') {
          closed = true;
          break;
        }
        if (d == u'\\') {
          if (i == line.size()) Fail("a backslash ends the line");
          const char16_t e = line[i++];
          if (e == u'n')
            token += u'\n';
          else if (e == u'"' || e == u'\\')
            token += e;
          else
            Fail("unknown escape \\" + U8(std::u16string(1, e)));
        } else {
          token += d;
        }
      }
      if (!closed) Fail("unterminated string");
      tokens.push_back(std::move(token));
    } else {
      // A bare word runs to the next space, tab or CR, so quotes inside it are kept as characters.
      const size_t start = i;
      while (i < line.size() && line[i] != u' ' && line[i] != u'\t' && line[i] != u'\r') ++i;
      tokens.emplace_back(line, start, i - start);
    }
  }
  return tokens;
}

ScriptKey ParseKeyName(std::u16string_view keyName) {
  int16_t shift = 0;
  std::u16string_view key = keyName;
  // Modifiers are split at "+" so that "Alt+." and "Alt+\" keep their key.
  while (true) {
    const size_t plus = key.find(u'+');
    // A "+" that ends the remaining text is the key itself, not a separator, so the loop stops
    // before it.
    if (plus == std::u16string_view::npos || plus + 1 == key.size()) break;
    const std::u16string mod = UCase(key.substr(0, plus));
    if (mod == u"ALT")
      shift |= ui::kAltMask;
    else if (mod == u"CTRL")
      shift |= ui::kCtrlMask;
    else if (mod == u"SHIFT")
      shift |= ui::kShiftMask;
    else
      Fail("unknown modifier: " + U8(mod));
    // Each pass strips one modifier. "Ctrl+Shift+Z" ORs the Ctrl and Shift masks and leaves "Z".
    key.remove_prefix(plus + 1);
  }
  const auto vk = VirtualKeyOf(key);
  // The error names the whole key name, modifiers included.
  if (!vk) Fail("unknown key: " + U8(keyName));
  return {*vk, shift};
}

int32_t SaveFormatOf(std::u16string_view file, int32_t textDumpFormat) {
  // With no dot, rfind gives npos and min clamps it to the size, so the extension is empty and the
  // call fails. "out.RTF" gives ".rtf".
  const std::u16string ext = LCase(file.substr(std::min(file.size(), file.rfind(u'.'))));
  if (ext == u".rtf") return pw::wdFormatRTF;
  if (ext == u".html" || ext == u".htm") return pw::wdFormatHTML;
  if (ext == u".txt") return textDumpFormat;
  Fail("save takes a .rtf, .html or .txt file");
}

void WordEditorKey(word::SimWordApp& word, int32_t vk, int16_t shift) {
  // With no document open the key is dropped, and a failure in the editor is swallowed.
  if (word.Documents()->Count() == 0) return;
  ResumeNext([&] { word.SimSelectionObject()->Key(vk, shift); });
}

}  // namespace tarnwick::sim
