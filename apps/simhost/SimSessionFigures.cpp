#include "apps/simhost/SimSessionFigures.h"

#include <cctype>

#include "apps/simhost/SimSession.h"
#include "base/text.h"
#include "platform/ui/PropertyBag.h"
#include "platform/ui/UserControl.h"

namespace tarnwick::sim {

namespace ui = platform::ui;

namespace {

// The text of a label's rich text: groups of tables dropped, control words skipped, hex escapes
// decoded in the system code page.
std::u16string PlainText(SimMachine& m, const std::string& rtf) {
  std::u16string out;
  std::string bytes;
  int skipDepth = 0, depth = 0;
  for (size_t i = 0; i < rtf.size();) {
    const char c = rtf[i];
    if (c == '{') {
      ++depth;
      if (rtf.compare(i, 9, "{\\fonttbl") == 0 || rtf.compare(i, 10, "{\\colortbl") == 0)
        skipDepth = skipDepth ? skipDepth : depth;
      ++i;
    } else if (c == '}') {
      if (skipDepth == depth) skipDepth = 0;
      --depth;
      ++i;
    } else if (c == '\\' && i + 1 < rtf.size() && rtf[i + 1] == '\'' && i + 3 < rtf.size()) {
      if (!skipDepth) bytes += static_cast<char>(std::stoi(rtf.substr(i + 2, 2), nullptr, 16));
      i += 4;
    } else if (c == '\\' && i + 1 < rtf.size() &&
               (rtf[i + 1] == '\\' || rtf[i + 1] == '{' || rtf[i + 1] == '}')) {
      if (!skipDepth) bytes += rtf[i + 1];
      i += 2;
    } else if (c == '\\' && i + 2 < rtf.size() && rtf[i + 1] == 'u' &&
               (std::isdigit(static_cast<unsigned char>(rtf[i + 2])) || rtf[i + 2] == '-')) {
      // A character beyond the code page, then its one-byte stand-in, which is dropped.
      size_t j = i + 2;
      while (j < rtf.size() && (rtf[j] == '-' || std::isdigit(static_cast<unsigned char>(rtf[j])))) ++j;
      const int v = std::stoi(rtf.substr(i + 2, j - i - 2));
      if (j < rtf.size() && rtf[j] == ' ') ++j;
      if (rtf.compare(j, 2, "\\'") == 0)
        j += 4;
      else if (j < rtf.size() && rtf[j] != '\\' && rtf[j] != '{' && rtf[j] != '}')
        ++j;
      if (!skipDepth) {
        out += m.codePage.Decode(bytes, m.codePage.AnsiCodePage());
        bytes.clear();
        out += static_cast<char16_t>(v < 0 ? v + 65536 : v);
      }
      i = j;
    } else if (c == '\\') {
      ++i;
      while (i < rtf.size() &&
             ((rtf[i] >= 'a' && rtf[i] <= 'z') || rtf[i] == '-' || (rtf[i] >= '0' && rtf[i] <= '9')))
        ++i;
      if (i < rtf.size() && rtf[i] == ' ') ++i;
    } else {
      if (!skipDepth && c != '\r' && c != '\n') bytes += c;
      ++i;
    }
  }
  return out + m.codePage.Decode(bytes, m.codePage.AnsiCodePage());
}

}  // namespace

std::optional<bool> RunFigureVerb(SimMachine& m, const std::vector<std::u16string>& t, std::ostream& err) {
  if (!t.empty() && t[0] == u"close-documents") {
    // What quitting Word does to its windows: every document goes, unsaved changes with it.
    if (t.size() != 1) throw ScriptError("close-documents takes no argument");
    const auto docs = m.word.documents();
    for (const auto& doc : docs) m.word.CloseDocument(doc);
    return true;
  }
  if (t.empty() || t[0] != u"expect-figure-labels") return std::nullopt;
  if (t.size() != 3) throw ScriptError("expect-figure-labels takes FORM \"TEXT|TEXT...\"");
  ui::Form* form = m.ui.FindForm(t[1]);
  if (!form || !form->IsLoaded()) throw ScriptError("no open window " + ToUtf8(t[1]));
  std::optional<std::u16string> data;
  for (ui::Window* w : form->Controls()) {
    if (auto* uc = dynamic_cast<ui::UserControl*>(w)) {
      const ui::PropertyBag bag = uc->SaveProperties();
      if (bag.Contains(u"PicData")) data = bag.Read<std::u16string>(u"PicData", u"");
    }
  }
  if (!data) throw ScriptError(ToUtf8(t[1]) + " has no drawing canvas");
  std::u16string found;
  // Labels stand between "Text:" and "Arc:" of each object, joined by "|", each its rich text
  // and three fields; the separators inside rich text are written as hex escapes.
  const std::string all = ToUtf8(*data);
  for (size_t at = all.find("Text:"); at != std::string::npos; at = all.find("Text:", at)) {
    at += 5;
    const size_t end = all.find("Arc:", at);
    if (end == std::string::npos) break;
    for (const std::u16string& item : Split(FromUtf8(all.substr(at, end - at)), u"|")) {
      if (item.empty()) continue;
      std::string label = ToUtf8(item);
      for (int k = 0; k < 3 && label.rfind(',') != std::string::npos; ++k) label.erase(label.rfind(','));
      if (!found.empty()) found += u"|";
      found += PlainText(m, label);
    }
    at = end;
  }
  if (found != t[2]) {
    err << "expected labels: " << ToUtf8(t[2]) << "\n            got: " << ToUtf8(found) << "\n";
    return false;
  }
  return true;
}

}  // namespace tarnwick::sim
