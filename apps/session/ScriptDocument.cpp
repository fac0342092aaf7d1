/*
 * Runs the document verbs of a session script against the simulated Word. RunDocumentVerb first
 * hands the tokens to RunStoryVerb, then matches its own verbs, and answers nullopt for any verb
 * neither knows, so the host can try others. Actions go through Word's selection, ranges and the
 * simulated document. Checks compare a text dump, the view, a picture or a shape with the script's
 * tokens and describe any difference on `err`. Malformed lines end in Fail or ScriptError, not in
 * a false result.
 */
#include "apps/session/ScriptDocument.h"

#include <algorithm>
#include <cstdlib>

#include "apps/session/ScriptPointer.h"
#include "apps/session/ScriptWords.h"
#include "base/error.h"
#include "base/text.h"
#include "platform/wordmodel/SimDocument.h"
#include "platform/wordmodel/SimRange.h"
#include "platform/wordmodel/SimShapes.h"

namespace tarnwick::sim {

namespace pw = platform::word;

namespace {

// Decodes Base64 into `out`, stopping at the first "=". It returns an empty string on success, or
// "not Base64" at the first character outside the alphabet, with the bytes decoded so far left in
// `out`. Each character adds six bits, and a byte is taken whenever eight are held. Four
// characters give three bytes; two characters then "=" give 12 bits, so one byte is kept and four
// bits are dropped. Only bits below `bits + 8` are read, so bits shifted out of the top of `acc`
// do not matter.
std::u16string Base64Bytes(std::u16string_view text, std::string& out) {
  static constexpr std::string_view kAlphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  uint32_t acc = 0;
  int bits = 0;
  for (char16_t c : text) {
    if (c == u'=') break;
    // Characters of 128 and above are rejected before the narrowing cast, so none can map onto an
    // ASCII letter.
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

// std::stof reads the leading number and ignores what follows, so "12pt" gives 12. A token with no
// number, or one out of range, becomes a ScriptError naming the token.
float PointsOf(std::u16string_view text) {
  try {
    return std::stof(ToUtf8(text));
  } catch (const std::exception&) {
    throw ScriptError("not a number: " + ToUtf8(text));
  }
}

// Picture N counts inline pictures and floating shapes together, ordered by text position. For
// example, an inline picture at 10 and a shape anchored at 5 make the shape picture 1. The stable
// sort keeps inline pictures, added first, ahead of shapes anchored at the same position.
void DoubleClickPicture(word::SimWordApp& word, int32_t n) {
  const auto doc = word.SimActiveDocument();
  // Inline pictures by their place in the text, floating ones by their anchor.
  struct Found {
    int32_t position;
    int32_t inlinePos;   // -1 for a floating shape
    int32_t shapeIndex;  // 1-based index into the document's shapes
  };
  std::vector<Found> found;
  for (const auto& p : doc->pictures()) {
    const int32_t pos = doc->PicturePosition(p);
    // Pictures with a negative position, which have no place in the text, are left out.
    if (pos >= 0) found.push_back({pos, pos, 0});
  }
  const auto& shapes = doc->shapes();
  for (size_t i = 0; i < shapes.size(); ++i) {
    // Deleted shapes are skipped but still counted by `i`, so shapeIndex stays the shape's place
    // in the document's whole list.
    if (!shapes[i]->deleted) found.push_back({shapes[i]->data.anchor, -1, static_cast<int32_t>(i + 1)});
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const Found& a, const Found& b) { return a.position < b.position; });
  if (n < 1 || n > static_cast<int32_t>(found.size()))
    Fail("the document has no picture " + std::to_string(n));
  const Found& f = found[n - 1];
  if (f.inlinePos >= 0)
    word.DoubleClickText(f.inlinePos);
  else
    word.DoubleClickShape(f.shapeIndex);
}

// N counts only inline pictures, in text order. An N out of range is a failed check written to
// `err`, not a malformed line.
bool ExpectInlinePicture(word::SimWordApp& word, const std::vector<std::u16string>& t, std::ostream& err) {
  const bool alt = t[0] == u"expect-alt";
  if (t.size() != (alt ? 3u : 4u)) Fail(alt ? "expect-alt takes N \"TEXT\"" : "expect-picture takes N W H");
  const auto doc = word.SimActiveDocument();
  std::vector<std::pair<int32_t, std::shared_ptr<word::PicState>>> inlinePictures;
  for (const auto& p : doc->pictures()) {
    const int32_t pos = doc->PicturePosition(p);
    if (pos >= 0) inlinePictures.emplace_back(pos, p);
  }
  std::stable_sort(inlinePictures.begin(), inlinePictures.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  const int32_t n = ScriptNumber(t[1]);
  if (n < 1 || n > static_cast<int32_t>(inlinePictures.size())) {
    err << U8(t[0]) << ": the document has " << inlinePictures.size() << " inline picture(s), not " << n
        << "\n";
    return false;
  }
  const RichPicture& picture = inlinePictures[n - 1].second->picture;
  if (alt) {
    std::string bytes;
    // The alt text is read as Base64, its bytes are decoded in Word's ANSI code page, and label
    // names are normalised. When it is not Base64, `found` stays "not Base64" and is compared as
    // it is.
    std::u16string found = Base64Bytes(picture.altText, bytes);
    const platform::CodePage& codePage = word.CodePage();
    if (found.empty()) found = NormalisedDrawing(codePage.Decode(bytes, codePage.AnsiCodePage()));
    if (found != t[2]) {
      err << "expected alt text: " << U8(t[2]) << "\n              got: " << U8(found) << "\n";
      return false;
    }
  } else if (picture.widthPx != ScriptNumber(t[2]) || picture.heightPx != ScriptNumber(t[3])) {
    err << "expected picture " << n << ": " << U8(t[2]) << " x " << U8(t[3])
        << "\n                got: " << picture.widthPx << " x " << picture.heightPx << "\n";
    return false;
  }
  return true;
}

bool ExpectArrow(word::SimWordApp& word, platform::ui::PixelPoint origin,
                 const std::vector<std::u16string>& t, std::ostream& err) {
  if (t.size() != 6) Fail("expect-arrow takes N X1 Y1 X2 Y2");
  const auto doc = word.SimActiveDocument();
  // Here N is a 1-based index into the document's stored shapes, deleted ones included, unlike the
  // order dblclick-picture uses.
  const int32_t n = ScriptNumber(t[1]);
  if (n < 1 || n > static_cast<int32_t>(doc->shapes().size())) Fail("the document has no shape " + U8(t[1]));
  const auto& s = doc->shapes()[n - 1]->data;
  int32_t l = 0, top = 0, w = 0, h = 0;
  // ShapeScreenRect gives the box relative to Word's document window; adding the window's origin
  // turns it into a screen point.
  word.ShapeScreenRect(*doc, s, l, top, w, h);
  l += origin.x;
  top += origin.y;
  // The entry's arrow runs from its box's top-left corner to its bottom-right one; flips turn it.
  const int32_t x1 = s.flipHorizontal ? l + w : l, x2 = s.flipHorizontal ? l : l + w;
  const int32_t y1 = s.flipVertical ? top + h : top, y2 = s.flipVertical ? top : top + h;
  // The script's points are of a 96-dpi screen, scaled with the screen as the pointer's are.
  const int32_t dpi = word.view().dpi;
  int32_t want[4];
  for (int k = 0; k < 4; ++k) want[k] = ScreenPixels(ScriptNumber(t[2 + k]), dpi);
  const int32_t got[] = {x1, y1, x2, y2};
  // A pixel either way, of the screen's scale: the shape's place is kept in points.
  const int32_t slack = std::max(1, ScreenPixels(1, dpi));
  for (int k = 0; k < 4; ++k) {
    if (std::abs(want[k] - got[k]) > slack) {
      err << "expected an arrow from (" << want[0] << "," << want[1] << ") to (" << want[2] << "," << want[3]
          << ")\n     got one from (" << x1 << "," << y1 << ") to (" << x2 << "," << y2 << ")"
          << (dpi != 96 ? " (screen pixels at " + std::to_string(dpi) + " dpi)" : "") << "\n";
      return false;
    }
  }
  return true;
}

// The positions of select and select-text are the main text's: a caret in a header or a footer
// comes back there first.
void ToMainText(word::SimWordApp& word) {
  // The selection moves only when it sits in another story; a selection already in the main text
  // stays where it is.
  if (word.Selection()->Range()->StoryType() != pw::wdMainTextStory)
    word.ActiveDocument()->Range(0, 0)->Select();
}

// Used both to reject an unknown story name and in the usage messages.
constexpr const char* kStoryNames = "main|header|footer|first-page-header|first-page-footer";

// The range of that whole story of the active document: the main text, or the first section's
// primary or first-page header or footer.
pw::RangePtr StoryRange(word::SimWordApp& word, std::u16string_view name) {
  // "main" is the document's whole content. Otherwise the 11-character "first-page-" prefix is
  // stripped, what remains must be header or footer, and the story is always taken from section 1.
  const pw::DocumentPtr doc = word.ActiveDocument();
  if (name == u"main") return doc->Content();
  const bool firstPage = name.starts_with(u"first-page-");
  const std::u16string_view part = firstPage ? name.substr(11) : name;
  if (part != u"header" && part != u"footer")
    Fail(std::string("a story is ") + kStoryNames + ", not " + U8(name));
  const pw::SectionPtr section = doc->Sections()->Item(1);
  const pw::HeadersFootersPtr stories = part == u"header" ? section->Headers() : section->Footers();
  return stories->Item(firstPage ? pw::wdHeaderFooterFirstPage : pw::wdHeaderFooterPrimary)->Range();
}

std::u16string StoryDump(word::SimWordApp& word, std::u16string_view name) {
  // The dump is of the simulated document behind the story's range, not just of the range's span.
  const auto* range = dynamic_cast<const word::SimRange*>(StoryRange(word, name).get());
  if (!range) Fail("not a range of the simulated Word");
  return range->doc()->TextDump();
}

// caret-in STORY [POS [END]] | dump-story STORY | expect-story STORY "DUMP" | mark-takes-shapes on|off
std::optional<bool> RunStoryVerb(word::SimWordApp& word, const std::vector<std::u16string>& t,
                                 std::ostream& out, std::ostream& err) {
  const std::u16string& verb = t[0];
  if (verb == u"caret-in") {
    // As a click there puts it: at POS, or else at the end of the story's text; a drag there
    // from POS to END selects that stretch.
    if (t.size() < 2 || t.size() > 4)
      Fail(std::string("caret-in takes ") + kStoryNames + ", an optional position and an optional end");
    const pw::RangePtr range = StoryRange(word, t[1]);
    // End() - 1 is the last position the caret may take. A story whose range ends at 12 accepts 0
    // to 11, and without POS the caret goes to 11. END must lie between POS and that last
    // position.
    const int32_t last = range->End() - 1;
    const int32_t pos = t.size() >= 3 ? ScriptNumber(t[2]) : last;
    const int32_t end = t.size() == 4 ? ScriptNumber(t[3]) : pos;
    if (pos < 0 || pos > last) Fail("the " + U8(t[1]) + " has no position " + std::to_string(pos));
    if (end < pos || end > last) Fail("the " + U8(t[1]) + " has no stretch to " + std::to_string(end));
    range->SetRange(pos, end);
    range->Select();
  } else if (verb == u"dump-story") {
    if (t.size() != 2) Fail(std::string("dump-story takes ") + kStoryNames);
    out << U8(StoryDump(word, t[1])) << "\n";
  } else if (verb == u"expect-story") {
    if (t.size() != 3) Fail(std::string("expect-story takes ") + kStoryNames + " and the story's dump");
    const std::u16string dump = StoryDump(word, t[1]);
    if (dump != t[2]) {
      err << "expected in the " << U8(t[1]) << ": " << U8(t[2]) << "\n"
          << std::string(U8(t[1]).size(), ' ') << "            got: " << U8(dump) << "\n";
      return false;
    }
  } else if (verb == u"mark-takes-shapes") {
    // A Word that deletes the shapes anchored in a paragraph whose mark alone is deleted.
    if (t.size() != 2 || (t[1] != u"on" && t[1] != u"off")) Fail("mark-takes-shapes takes on or off");
    // The setting stays with the simulated Word for the verbs that follow.
    word.SetMarkTakesShapes(t[1] == u"on");
  } else {
    // nullopt lets RunDocumentVerb go on to match its own verbs.
    return std::nullopt;
  }
  return true;
}

}  // namespace

std::u16string NormalisedDrawing(std::u16string_view text) {
  std::u16string out;
  std::vector<std::u16string> names;
  // Walks the text once, turning "\r\n" into "\n" and each "Text " followed by digits into "T"
  // plus the 1-based order in which that name first appeared. For example, "Text 12 Text 34 Text
  // 12" becomes "T1 T2 T1".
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

std::optional<bool> RunDocumentVerb(word::SimWordApp& word, platform::ui::PixelPoint wordOrigin,
                                    const std::vector<std::u16string>& t, std::ostream& out,
                                    std::ostream& err) {
  const std::u16string& verb = t[0];
  // `n` counts the arguments after the verb.
  const auto need = [&](size_t n) {
    if (t.size() != n + 1) Fail(U8(verb) + " takes " + std::to_string(n) + " argument(s)");
  };
  // Story verbs are tried first, and any result from them, true or false, is returned at once.
  if (auto done = RunStoryVerb(word, t, out, err)) return done;
  if (verb == u"select") {
    need(2);
    // SetRange takes main-text positions, so the caret is brought back there first even if it was
    // in a header.
    ToMainText(word);
    word.Selection()->SetRange(ScriptNumber(t[1]), ScriptNumber(t[2]));
  } else if (verb == u"select-text") {
    if (t.size() != 2 && t.size() != 3) Fail("select-text takes a text and an optional occurrence");
    const int32_t n = t.size() == 3 ? ScriptNumber(t[2]) : 1;
    const std::u16string text = word.ActiveDocument()->Content()->Text();
    ToMainText(word);
    size_t at = std::u16string::npos;
    // Each search starts one past the previous match, so occurrences may overlap: "aa" in "aaa"
    // has occurrence 2 at position 1. An empty text never matches and fails.
    for (int32_t k = 0, from = 0; k < n; ++k) {
      at = t[1].empty() ? std::u16string::npos : text.find(t[1], from);
      if (at == std::u16string::npos) Fail("text not found: " + U8(t[1]));
      from = static_cast<int32_t>(at + 1);
    }
    word.Selection()->SetRange(static_cast<int32_t>(at), static_cast<int32_t>(at + t[1].size()));
  } else if (verb == u"select-paragraph") {
    need(1);
    int32_t n = 0;
    for (char16_t c : t[1]) {
      // The check above 100000 runs before the next multiply, which keeps `n` within int32_t. An
      // empty token leaves `n` at 0, which the range check below rejects.
      if (c < u'0' || c > u'9' || n > 100000) Fail("select-paragraph takes a paragraph number");
      n = n * 10 + (c - u'0');
    }
    const auto paragraphs = word.ActiveDocument()->Paragraphs();
    if (n < 1 || n > paragraphs->Count()) Fail("the document has no paragraph " + U8(t[1]));
    paragraphs->Item(n)->Range()->Select();
  } else if (verb == u"dump") {
    need(0);
    out << U8(word.SimActiveDocument()->TextDump()) << "\n";
  } else if (verb == u"expect") {
    need(1);
    const std::u16string dump = word.SimActiveDocument()->TextDump();
    if (dump != t[1]) {
      err << "expected: " << U8(t[1]) << "\n     got: " << U8(dump) << "\n";
      return false;
    }
  } else if (verb == u"expect-view") {
    if (t.size() != 3 && t.size() != 4) Fail("expect-view takes print|web normal|full [ZOOM]");
    const auto& v = word.view();
    // A view that is neither print nor web reads "other", which no script token matches. ZOOM is
    // compared only when given.
    const std::u16string type = v.type == pw::wdPrintView ? u"print"
                                : v.type == pw::wdWebView ? u"web"
                                                          : u"other";
    const std::u16string screen = v.fullScreen ? u"full" : u"normal";
    const bool zoomOk = t.size() == 3 || ScriptNumber(t[3]) == v.zoom;
    if (type != t[1] || screen != t[2] || !zoomOk) {
      err << "expected the view " << U8(t[1]) << " " << U8(t[2]) << (t.size() == 4 ? " " + U8(t[3]) : "")
          << "\n     got " << U8(type) << " " << U8(screen) << " " << v.zoom << "\n";
      return false;
    }
  } else if (verb == u"dblclick-picture") {
    need(1);
    DoubleClickPicture(word, ScriptNumber(t[1]));
  } else if (verb == u"draw-shape") {
    // draw-shape LEFT TOP WIDTH HEIGHT (points from the column and the caret's paragraph): a drawn
    // shape anchored at the caret in the caret's own story, then selected.
    need(4);
    // The shape goes into the simulated document of the selection's story, so a caret in a header
    // draws into that header, anchored at the selection's start.
    const pw::RangePtr range = word.Selection()->Range();
    const auto* caret = dynamic_cast<const word::SimRange*>(range.get());
    if (!caret) Fail("not a range of the simulated Word");
    const std::shared_ptr<word::SimDocument> story = caret->doc();
    RichShape s;
    s.kind = 1;
    s.anchor = word.Selection()->Start();
    s.left = PointsOf(t[1]);
    s.top = PointsOf(t[2]);
    s.width = PointsOf(t[3]);
    s.height = PointsOf(t[4]);
    s.relativeHorizontal = 2;
    s.relativeVertical = 2;
    word::SimShape(story, story->AddShape(std::move(s))).Select(true);
  } else if (verb == u"close-documents") {
    // What quitting Word does to its windows: every document goes, unsaved changes with it.
    if (t.size() != 1) Fail("close-documents takes no argument");
    // The documents are iterated from a copy, so closing one does not change the list being
    // walked.
    const auto docs = word.documents();
    for (const auto& doc : docs) word.CloseDocument(doc);
  } else if (verb == u"expect-alt" || verb == u"expect-picture") {
    // These checks return their own true or false instead of reaching the final true.
    return ExpectInlinePicture(word, t, err);
  } else if (verb == u"expect-arrow") {
    return ExpectArrow(word, wordOrigin, t, err);
  } else {
    return std::nullopt;
  }
  return true;
}

}  // namespace tarnwick::sim
