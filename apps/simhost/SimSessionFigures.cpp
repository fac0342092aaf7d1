/*
 * Turns two script verbs into checks on the machine's Word and canvases. RunFigureVerb handles
 * close-documents and expect-figure-labels, and answers nullopt for any other verb so the caller
 * can try its own. For expect-figure-labels, CanvasDrawing takes the form's drawing string from a
 * user control's saved properties, and ParsePicData splits that string into objects. Each label's
 * RTF is read with the machine's code page and flattened by LabelMarkup. The labels are then
 * joined with "|" and compared with the script's text.
 */
#include "apps/simhost/SimSessionFigures.h"

#include "apps/simhost/SimSession.h"
#include "base/text.h"
#include "drawing/model/PicData.h"
#include "platform/richtext/RtfReader.h"
#include "platform/ui/PropertyBag.h"
#include "platform/ui/UserControl.h"

namespace tarnwick::sim {

namespace ui = platform::ui;

std::u16string CanvasDrawing(SimMachine& m, std::u16string_view formName) {
  ui::Form* form = m.ui.FindForm(formName);
  if (!form || !form->IsLoaded()) throw ScriptError("no open window " + ToUtf8(formName));
  // The canvas keeps its drawing among its properties.
  std::vector<ui::Window*> pending = form->Controls();
  // The search pops from the back of form->Controls(), so when several user controls hold a
  // PicData property, the last one listed wins. Only the windows in that list are looked at.
  while (!pending.empty()) {
    ui::Window* w = pending.back();
    pending.pop_back();
    if (auto* uc = dynamic_cast<ui::UserControl*>(w)) {
      const ui::PropertyBag bag = uc->SaveProperties();
      if (bag.Contains(u"PicData")) return bag.Read<std::u16string>(u"PicData", u"");
    }
  }
  throw ScriptError(ToUtf8(formName) + " has no drawing canvas");
}

std::u16string LabelMarkup(const RichText& rt, bool marks) {
  std::u16string out;
  for (size_t i = 0; i < rt.text.size(); ++i) {
    const char16_t c = rt.text[i];
    // Line breaks are dropped, so a two-line label "CH\r\n3" compares as "CH3".
    if (c == u'\r' || c == u'\n') continue;
    if (marks) {
      const CharFormat& f = rt.FormatAt(static_cast<int32_t>(i));
      // Either the vertical-align flag or a nonzero position marks the character. A character that
      // is both subscript and raised gets both "_" and "^".
      if (f.vertical == VerticalAlign::kSubscript || f.position < 0) out += u'_';
      if (f.vertical == VerticalAlign::kSuperscript || f.position > 0) out += u'^';
    }
    out += c;
  }
  return out;
}

std::optional<bool> RunFigureVerb(SimMachine& m, const std::vector<std::u16string>& t, std::ostream& err) {
  if (!t.empty() && t[0] == u"close-documents") {
    // What quitting Word does to its windows: every document goes, unsaved changes with it.
    if (t.size() != 1) throw ScriptError("close-documents takes no argument");
    const auto docs = m.word.documents();
    for (const auto& doc : docs) m.word.CloseDocument(doc);
    return true;
  }
  // An empty line or any other verb is not one of these, and nullopt lets the caller try its own
  // verbs.
  if (t.empty() || t[0] != u"expect-figure-labels") return std::nullopt;
  if (t.size() != 3) throw ScriptError("expect-figure-labels takes FORM \"TEXT|TEXT...\"");
  std::u16string found;
  for (const drawing::PicObject& o : drawing::ParsePicData(CanvasDrawing(m, t[1]))) {
    for (const drawing::PicText& label : o.texts) {
      // Labels of all objects are joined in parse order, so two objects labelled "A" and "B" give
      // "A|B". A drawing with no labels gives the empty string.
      if (!found.empty()) found += u"|";
      // Without marks, sub- and superscripts come out as plain characters, so a script writes
      // "H2O" rather than "H_2O".
      found += LabelMarkup(RtfReader(m.codePage).Read(label.rtf), false);
    }
  }
  // A mismatch writes both strings aligned and returns false: a failed check, not a script error.
  if (found != t[2]) {
    err << "expected labels: " << ToUtf8(t[2]) << "\n            got: " << ToUtf8(found) << "\n";
    return false;
  }
  return true;
}

}  // namespace tarnwick::sim
