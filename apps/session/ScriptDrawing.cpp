/*
 * Checks a drawing canvas's picture data string against a script's expectation. RunDrawingCheck
 * picks the verb, gets the string through the host's DrawingOf, and compares either the normalised
 * string or a text rebuilt from the parsed objects. Each label's rich text is read from its RTF in
 * the given code page and written out through LabelMarkup. A mismatch prints the expected and
 * found texts, aligned, on `err`.
 */
#include "apps/session/ScriptDrawing.h"

#include <cmath>

#include "apps/session/ScriptDocument.h"
#include "apps/session/ScriptWords.h"
#include "base/text.h"
#include "drawing/model/PicData.h"
#include "platform/richtext/RtfReader.h"

namespace tarnwick::sim {

namespace {

// The drawing written out as its picture data string, each label's rich text as its marked text.
std::u16string DrawingWithText(const drawing::DrawingValue& drawing, const platform::CodePage& codePage) {
  // Objects are joined by "#@". Each is written as "X,Y" followed by "Line:", "Text:" and "Arc:"
  // sections, with the items in a section joined by "|". A label is its marked text, its position
  // and its name, plus ",1" when it has a border. Names are then normalised to T1, T2 and so on.
  std::u16string written;
  for (const drawing::DrawingValue::Object& o : drawing.objects) {
    if (!written.empty()) written += u"#@";
    written += drawing::FormatSingle(o.gX) + u"," + drawing::FormatSingle(o.gY) + u"Line:";
    for (size_t i = 0; i < o.lines.size(); ++i)
      written += (i ? u"|" : u"") + drawing::LineItem(o.lines[i], o);
    written += u"Text:";
    for (size_t i = 0; i < o.texts.size(); ++i) {
      const drawing::DrawingValue::Text& label = o.texts[i];
      const RichText rt = RtfReader(codePage).Read(label.rich.rtf);
      if (i) written += u"|";
      written += LabelMarkup(rt, true);
      written += u"," + drawing::FormatSingle(label.x) + u"," + drawing::FormatSingle(label.y) + u"," +
                 std::u16string(label.name.view()) + (label.border ? u",1" : u"");
    }
    written += u"Arc:";
    for (size_t i = 0; i < o.arcs.size(); ++i) written += (i ? u"|" : u"") + drawing::ArcItem(o.arcs[i]);
  }
  return NormalisedDrawing(written);
}

// The labels in drawing order, each as `one` writes it, joined by `between`.
template <typename One>
std::u16string EachLabel(const drawing::DrawingValue& drawing, const platform::CodePage& codePage,
                         std::u16string_view between, One one) {
  std::u16string found;
  for (const drawing::DrawingValue::Object& o : drawing.objects) {
    for (const drawing::DrawingValue::Text& label : o.texts) {
      if (!found.empty()) found += between;
      found += one(RtfReader(codePage).Read(label.rich.rtf));
    }
  }
  return found;
}

}  // namespace

// Line breaks are dropped. With marks, each character's own format decides: subscript or a
// negative position puts "_" before it, and superscript or a positive position puts "^". For
// example, "H2O" with a subscript 2 gives "H_2O".
std::u16string LabelMarkup(const RichText& rt, bool marks) {
  std::u16string out;
  for (size_t i = 0; i < rt.text.size(); ++i) {
    const char16_t c = rt.text[i];
    if (c == u'\r' || c == u'\n') continue;
    if (marks) {
      const CharFormat& f = rt.FormatAt(static_cast<int32_t>(i));
      if (f.vertical == VerticalAlign::kSubscript || f.position < 0) out += u'_';
      if (f.vertical == VerticalAlign::kSuperscript || f.position > 0) out += u'^';
    }
    out += c;
  }
  return out;
}

std::optional<bool> RunDrawingCheck(const std::vector<std::u16string>& t, const DrawingOf& drawingOf,
                                    const platform::CodePage& codePage, std::ostream& err) {
  const std::u16string& verb = t[0];
  const char* said = nullptr;  // how a failure names what was compared
  if (verb == u"expect-drawing" || verb == u"expect-drawing-text")
    said = "drawing";
  else if (verb == u"expect-labels" || verb == u"expect-label-sizes" || verb == u"expect-figure-labels")
    said = "labels";
  else
    return std::nullopt;
  if (t.size() != 3) {
    // said[0] is 'd' only for the two drawing verbs, so their usage names DATA, and the other
    // label verbs name LABELS.
    throw ScriptError(ToUtf8(verb) + (verb == u"expect-figure-labels" ? " takes FORM \"TEXT|TEXT...\""
                                      : said[0] == 'd'                ? " takes FORM \"DATA\""
                                                                      : " takes FORM \"LABELS\""));
  }
  const std::u16string data = drawingOf(t[1]);
  std::u16string found;
  if (verb == u"expect-drawing") {
    found = NormalisedDrawing(data);
  } else {
    const drawing::DrawingValue objects = drawing::ParsePicData(data);
    if (verb == u"expect-drawing-text") {
      found = DrawingWithText(objects, codePage);
    } else if (verb == u"expect-labels") {
      found = EachLabel(objects, codePage, u" ", [](const RichText& rt) { return LabelMarkup(rt, true); });
    } else if (verb == u"expect-label-sizes") {
      // Each label's first character's size.
      found = EachLabel(objects, codePage, u" ", [](const RichText& rt) {
        // An empty label counts as size 0. Sizes round to the nearest whole point, so 10.5 becomes
        // 11.
        const float size = rt.text.empty() ? 0 : rt.FormatAt(0).size;
        return FromUtf8(std::to_string(static_cast<int32_t>(std::lround(size))));
      });
    } else {
      found = EachLabel(objects, codePage, u"|", [](const RichText& rt) { return LabelMarkup(rt, false); });
    }
  }
  if (found == t[2]) return true;
  // The padding is five spaces shorter than the head, so "got: " ends where "expected drawing: "
  // or "expected labels: " does.
  const std::string head = std::string("expected ") + said + ": ";
  err << head << ToUtf8(t[2]) << "\n"
      << std::string(head.size() - 5, ' ') << "got: " << ToUtf8(found) << "\n";
  return false;
}

}  // namespace tarnwick::sim
