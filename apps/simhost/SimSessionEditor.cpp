// The session's verbs for the structure editor: the pointer on a control with its button and
// modifier keys (move, press, release, click, dblclick, drag), choosing a list item (pick), and
// the checks of a canvas's drawing, of the pictures a drawing became in the document and of the
// last message shown.
#include <algorithm>
#include <cmath>
#include <ostream>

#include "apps/session/ScriptPointer.h"
#include "apps/simhost/SimSession.h"
#include "apps/simhost/SimSessionFigures.h"
#include "base/error.h"
#include "base/text.h"
#include "drawing/model/PicData.h"
#include "platform/richtext/RtfReader.h"

namespace tarnwick::sim {

namespace ui = platform::ui;

namespace {

std::string U8(std::u16string_view s) { return ToUtf8(s); }

[[noreturn]] void Fail(const std::string& message) { throw ScriptError(message); }

std::u16string Base64Bytes(std::u16string_view text, std::string& out) {
  static constexpr std::string_view kAlphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  uint32_t acc = 0;
  int bits = 0;
  for (char16_t c : text) {
    if (c == u'=') break;
    const size_t v = c < 128 ? kAlphabet.find(static_cast<char>(c)) : std::string_view::npos;
    if (v == std::string_view::npos) return u"not Base64";
    acc = (acc << 6) | static_cast<uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((acc >> bits) & 0xFF);
    }
  }
  return {};
}

// Label names drawn at random become T1, T2... in order of appearance; line breaks become "\n".
std::u16string Normalised(std::u16string_view text) {
  std::u16string out;
  std::vector<std::u16string> names;
  for (size_t i = 0; i < text.size();) {
    if (text.substr(i, 2) == u"\r\n") {
      out += u'\n';
      i += 2;
      continue;
    }
    if (text.substr(i, 5) == u"Text ") {
      size_t j = i + 5;
      while (j < text.size() && ((text[j] >= u'0' && text[j] <= u'9') || text[j] == u' ')) ++j;
      while (j > i + 5 && text[j - 1] == u' ') --j;
      if (j > i + 5) {
        const std::u16string name(text.substr(i, j - i));
        auto it = std::find(names.begin(), names.end(), name);
        if (it == names.end()) it = names.insert(names.end(), name);
        out += u"T" + FromUtf8(std::to_string(it - names.begin() + 1));
        i = j;
        continue;
      }
    }
    out += text[i++];
  }
  return out;
}

}  // namespace

std::optional<bool> SimSession::RunEditorVerb(const std::vector<std::u16string>& t) {
  if (auto figures = RunFigureVerb(m_, t, err_)) return figures;
  const std::u16string& action = t[0];
  if (const auto a = ParsePointerAction(t)) {
    using Kind = PointerAction::Kind;
    // "Word" is Word's document window; anything else a window or control of the add-in.
    ui::Window* control = a->OnWord() ? nullptr : &ResolveControl(a->target);
    const ui::PixelPoint origin = control
                                      ? ui::PixelPoint{control->ScreenRect().left, control->ScreenRect().top}
                                      : m_.ui.input().ClientToScreen(m_.wordHwnd, {0, 0});
    std::vector<ui::PixelPoint> at;
    for (const ui::PixelPoint& o : a->offsets) at.push_back({origin.x + o.x, origin.y + o.y});
    if (at.empty()) at.push_back(m_.ui.CentreOf(*control));
    // The modifier keys are held around the pointer's action, as the user holds them.
    const std::vector<int32_t> held = ModifierKeys(a->shift);
    for (int32_t vk : held) m_.ui.KeyDown(vk);
    switch (a->kind) {
      case Kind::kMove:
        m_.ui.MoveMouse(at[0]);
        break;
      case Kind::kPress:
        m_.ui.MoveMouse(at[0]);
        m_.ui.PressButton(a->button);
        break;
      case Kind::kRelease:
        m_.ui.MoveMouse(at[0]);
        m_.ui.ReleaseButton(a->button);
        break;
      case Kind::kClick:
        m_.ui.Click(at[0], a->button);
        break;
      case Kind::kDoubleClick:
        m_.ui.DoubleClick(at[0], a->button);
        break;
      case Kind::kDrag:
        m_.ui.MoveMouse(at[0]);
        m_.ui.PressButton(a->button);
        for (const ui::PixelPoint& p : DragPath(at[0], at[1])) m_.ui.MoveMouse(p);
        m_.ui.ReleaseButton(a->button);
        break;
    }
    for (int32_t vk : held) m_.ui.KeyUp(vk);
    m_.ui.DoEvents();
    return true;
  }
  if (action == u"pick") {
    if (t.size() != 3) Fail("pick takes CONTROL \"ITEM\"");
    auto* combo = dynamic_cast<ui::ComboBox*>(&ResolveControl(t[1]));
    if (!combo) return std::nullopt;  // a list box: the tool windows' verb clicks its line
    for (int32_t i = 0; i < combo->ListCount(); ++i) {
      if (combo->List(i) == t[2]) {
        combo->SetListIndex(i);
        m_.ui.DoEvents();
        return true;
      }
    }
    Fail("no item " + U8(t[2]) + " in " + U8(t[1]));
  }
  if (action == u"expect-message") {
    if (t.size() != 2) Fail("expect-message takes \"TEXT\"");
    const auto& boxes = m_.ui.MsgBoxes();
    const std::u16string found = boxes.empty() ? u"(no message)" : boxes.back().prompt;
    if (found != t[1]) {
      err_ << "expected message: " << U8(t[1]) << "\n             got: " << U8(found) << "\n";
      return false;
    }
    return true;
  }
  if (action == u"expect-drawing") {
    if (t.size() != 3) Fail("expect-drawing takes FORM \"DATA\"");
    const std::u16string found = Normalised(CanvasDrawing(m_, t[1]));
    if (found != t[2]) {
      err_ << "expected drawing: " << U8(t[2]) << "\n             got: " << U8(found) << "\n";
      return false;
    }
    return true;
  }
  if (action == u"expect-labels" || action == u"expect-label-sizes") {
    // The labels of a window's drawing in order, joined by spaces; a lowered character is written
    // after "_", a raised one after "^". The sizes: each label's first character's, in points.
    const bool sizes = action == u"expect-label-sizes";
    if (t.size() != 3) Fail(U8(action) + " takes FORM \"LABELS\"");
    std::u16string found;
    for (const drawing::PicObject& o : drawing::ParsePicData(CanvasDrawing(m_, t[1]))) {
      for (const drawing::PicText& label : o.texts) {
        const RichText rt = RtfReader(m_.codePage).Read(label.rtf);
        if (!found.empty()) found += u' ';
        if (sizes) {
          const float size = rt.text.empty() ? 0 : rt.FormatAt(0).size;
          found += FromUtf8(std::to_string(static_cast<int32_t>(std::lround(size))));
          continue;
        }
        found += LabelMarkup(rt, true);
      }
    }
    if (found != t[2]) {
      err_ << "expected labels: " << U8(t[2]) << "\n            got: " << U8(found) << "\n";
      return false;
    }
    return true;
  }
  if (action == u"expect-drawing-text") {
    // As expect-drawing, with each label's rich text written as its plain text (a lowered
    // character after "_", a raised one after "^"), so a script can state a drawing with labels.
    if (t.size() != 3) Fail("expect-drawing-text takes FORM \"DATA\"");
    std::u16string written;
    for (const drawing::PicObject& o : drawing::ParsePicData(CanvasDrawing(m_, t[1]))) {
      if (!written.empty()) written += u"#@";
      written += drawing::FormatSingle(o.gX) + u"," + drawing::FormatSingle(o.gY) + u"Line:";
      for (size_t i = 0; i < o.lines.size(); ++i) written += (i ? u"|" : u"") + drawing::LineItem(o.lines[i]);
      written += u"Text:";
      for (size_t i = 0; i < o.texts.size(); ++i) {
        const drawing::PicText& label = o.texts[i];
        const RichText rt = RtfReader(m_.codePage).Read(label.rtf);
        if (i) written += u"|";
        written += LabelMarkup(rt, true);
        written += u"," + drawing::FormatSingle(label.x) + u"," + drawing::FormatSingle(label.y) + u"," +
                   label.name + (label.border ? u",1" : u"");
      }
      written += u"Arc:";
      for (size_t i = 0; i < o.arcs.size(); ++i) written += (i ? u"|" : u"") + drawing::ArcItem(o.arcs[i]);
    }
    const std::u16string found = Normalised(written);
    if (found != t[2]) {
      err_ << "expected drawing: " << U8(t[2]) << "\n             got: " << U8(found) << "\n";
      return false;
    }
    return true;
  }
  if (action == u"expect-alt" || action == u"expect-picture") {
    const bool alt = action == u"expect-alt";
    if (t.size() != (alt ? 3u : 4u)) Fail(alt ? "expect-alt takes N \"TEXT\"" : "expect-picture takes N W H");
    const auto doc = m_.word.SimActiveDocument();
    std::vector<std::pair<int32_t, std::shared_ptr<word::PicState>>> inline_pictures;
    for (const auto& p : doc->pictures()) {
      const int32_t pos = doc->PicturePosition(p);
      if (pos >= 0) inline_pictures.emplace_back(pos, p);
    }
    std::stable_sort(inline_pictures.begin(), inline_pictures.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    const int32_t n = ScriptNumber(t[1]);
    if (n < 1 || n > static_cast<int32_t>(inline_pictures.size())) {
      err_ << U8(action) << ": the document has " << inline_pictures.size() << " inline picture(s), not " << n
           << "\n";
      return false;
    }
    const RichPicture& picture = inline_pictures[n - 1].second->picture;
    if (alt) {
      std::string bytes;
      std::u16string found = Base64Bytes(picture.altText, bytes);
      if (found.empty()) found = Normalised(m_.codePage.Decode(bytes, m_.codePage.AnsiCodePage()));
      if (found != t[2]) {
        err_ << "expected alt text: " << U8(t[2]) << "\n              got: " << U8(found) << "\n";
        return false;
      }
    } else if (picture.widthPx != ScriptNumber(t[2]) || picture.heightPx != ScriptNumber(t[3])) {
      err_ << "expected picture " << n << ": " << U8(t[2]) << " x " << U8(t[3])
           << "\n                got: " << picture.widthPx << " x " << picture.heightPx << "\n";
      return false;
    }
    return true;
  }
  return std::nullopt;
}

}  // namespace tarnwick::sim
