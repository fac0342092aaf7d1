/*
 * Implements the simulated Word application: it owns the open documents, a single selection and
 * find object shared by every document, the template list with Normal first, the command bars and
 * the view. Documents open from RTF or plain-text bytes and save to RTF, HTML, text, a UTF-8 text
 * dump or a template file, through the file system and code page passed in. Activation and closing
 * keep active_ and the selection bound to a visible document. Mouse messages reach WindowProc,
 * HitAt maps their screen pixels to a page, shape or text position using PageLayout's geometry and
 * the view's scale, and double-clicks then run the registered WindowBeforeDoubleClick handlers.
 */
#include "platform/wordmodel/SimWordApp.h"

#include <algorithm>
#include <optional>

#include "base/error.h"
#include "base/text.h"
#include "base/vbnum.h"
#include "platform/office/Office.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"
#include "platform/ui/UiTypes.h"
#include "platform/wordmodel/PageLayout.h"
#include "platform/wordmodel/SimCommandBars.h"
#include "platform/wordmodel/SimFind.h"
#include "platform/wordmodel/SimSelection.h"
#include "platform/wordmodel/SimShapes.h"
#include "platform/wordmodel/SimWindow.h"

namespace tarnwick::sim::word {

namespace {

// Word's story type (WdStoryType) of each header and footer an RTF file names.
int32_t StoryTypeOf(HeaderFooterKind kind) {
  // Every enumerator returns here; the trailing 0 is reached only for a value outside the
  // enumeration, and OpenDocument then passes 0 to Story.
  switch (kind) {
    case HeaderFooterKind::kPrimaryHeader:
      return pw::wdPrimaryHeaderStory;
    case HeaderFooterKind::kPrimaryFooter:
      return pw::wdPrimaryFooterStory;
    case HeaderFooterKind::kEvenHeader:
      return pw::wdEvenPagesHeaderStory;
    case HeaderFooterKind::kEvenFooter:
      return pw::wdEvenPagesFooterStory;
    case HeaderFooterKind::kFirstHeader:
      return pw::wdFirstPageHeaderStory;
    case HeaderFooterKind::kFirstFooter:
      return pw::wdFirstPageFooterStory;
  }
  return 0;
}

}  // namespace

SimWordApp::SimWordApp(platform::FileSystem& files, const platform::CodePage& codePage,
                       platform::Clipboard& clipboard)
    : files_(files), codePage_(codePage), clipboard_(clipboard) {
  // The selection and find objects are created once here and handed out by Selection() and
  // SharedFind() for every document; later activations rebind the selection rather than replace
  // it.
  selection_ = std::make_shared<SimSelection>(*this);
  find_ = std::make_shared<SimFind>(*this);
  // Normal is pushed first, so templates_.front() is Normal; Add, NormalTemplate and the initial
  // customization context all rely on that.
  auto normal = std::make_shared<TemplateState>();
  normal->fullName = u"C:\\Users\\User\\AppData\\Roaming\\Microsoft\\Templates\\Normal.dotm";
  normal->fileBacked = false;
  templates_.push_back(normal);
  customizationContext_ = normal;
  // Three built-in bars are created, and only "Full Screen" starts hidden; SetFullScreen later
  // ties its visibility to the full-screen state.
  for (const char16_t* name : {u"Standard", u"Formatting", u"Full Screen"}) {
    auto bar = std::make_shared<CommandBarState>();
    bar->name = name;
    bar->builtIn = true;
    bar->visible = std::u16string_view(name) != u"Full Screen";
    commandBars_.push_back(bar);
  }
}

SimWordApp::~SimWordApp() = default;

int32_t SimDocuments::Count() const { return static_cast<int32_t>(app_.documents().size()); }

// Creates an untitled document or template from Normal's body and appends it to the application's
// list. A visible one is activated, and ActivateDocument names it from the untitled_ counter. An
// invisible one is named from the list's new size instead, so the third open document gets the
// suffix 3.
pw::DocumentPtr SimDocuments::Add(bool newTemplate, bool visible) {
  auto doc = std::make_shared<SimDocument>(app_, u"");
  doc->SetKind(newTemplate, visible);
  // Documents and templates alike start as Normal's body.
  if (const RichText& body = app_.templates().front()->body; !body.text.empty()) doc->Load(body);
  // A new template is based on Normal and starts with its AutoText entries, the teacher's own.
  if (newTemplate) {
    // Each entry is copied into a new AutoTextState, so later edits to the new template's entries
    // leave Normal's entries unchanged.
    for (const auto& e : app_.templates().front()->entries)
      doc->templateEntries.push_back(std::make_shared<AutoTextState>(*e));
  }
  app_.documents().push_back(doc);
  if (visible) {
    app_.ActivateDocument(doc);
  } else {
    doc->SetFullName(u"文档" + FromUtf8(std::to_string(app_.documents().size())));
  }
  return doc;
}

// Throws the no-document error when nothing is active, so every click, hit test and window call
// built on it fails the same way when no document is open.
std::shared_ptr<SimDocument> SimWordApp::SimActiveDocument() {
  if (!active_) throw PlatformError(pw::kWdErrNoDocument, "no document is open");
  return active_;
}

pw::FindPtr SimWordApp::SharedFind() { return find_; }

// Invisible documents are never made active because they have no window. A document that is still
// unnamed is named here from untitled_, which counts only documents first activated without a
// name.
void SimWordApp::ActivateDocument(const std::shared_ptr<SimDocument>& doc) {
  if (!doc->Visible()) return;  // no window to bring in front
  if (doc->Name().empty()) doc->SetFullName(u"文档" + FromUtf8(std::to_string(++untitled_)));
  // A window brought in front keeps its selection, in whichever of its stories.
  const bool keep = active_ == doc && selection_->doc() && selection_->doc()->MainDocument() == doc;
  // keep is computed before active_ changes, because it compares against the previous active
  // document. Re-activating that document while the selection sits in one of its stories leaves
  // the selection there.
  active_ = doc;
  if (!keep) selection_->Bind(doc);
}

// Removes every copy of doc from the list. Closing the active document makes the last visible
// document in the list active, or none, and the selection is bound to that document or to null;
// this path does not go through ActivateDocument, so no name is assigned.
void SimWordApp::CloseDocument(const std::shared_ptr<SimDocument>& doc) {
  std::erase(documents_, doc);
  if (active_ == doc) {
    active_ = nullptr;
    for (auto it = documents_.rbegin(); it != documents_.rend() && !active_; ++it) {
      if ((*it)->Visible()) active_ = *it;
    }
    selection_->Bind(active_);
  }
}

void SimWordApp::SelectRange(const std::shared_ptr<SimDocument>& doc, int32_t start, int32_t end) {
  // A header's or footer's range is selected in its document's window.
  const std::shared_ptr<SimDocument> main = doc->MainDocument();
  // When MainDocument() gives null, nothing is activated and the range is selected as it stands;
  // otherwise activation comes first, because ActivateDocument may rebind the selection.
  if (main && main != active_) ActivateDocument(main);
  selection_->SelectFound(doc, start, end);
}

void SimWordApp::SetFullScreen(bool on) {
  view_.fullScreen = on;
  // Word shows its "Full Screen" bar on entering full screen and hides it on leaving.
  for (const auto& bar : commandBars_) {
    if (bar->name == u"Full Screen") bar->visible = on;
  }
}

pw::DocumentsPtr SimWordApp::Documents() { return std::make_shared<SimDocuments>(*this); }

// A file counts as this Word's template only when it begins with templateFileHeader_ and the bytes
// after it carry SimTemplate's mark; a head shorter than the header fails the prefix comparison.
bool SimWordApp::IsOwnTemplateFile(std::string_view head) const {
  if (head.substr(0, templateFileHeader_.size()) != templateFileHeader_) return false;
  return SimTemplate::IsMarked(head.substr(templateFileHeader_.size()));
}
pw::SelectionPtr SimWordApp::Selection() { return selection_; }
pw::WindowPtr SimWordApp::ActiveWindow() { return std::make_shared<SimWindow>(*this, SimActiveDocument()); }

pw::UndoRecordPtr SimWordApp::UndoRecord() {
  // version_ goes through Val and ToInt32, so "14.0" gives 14 and any lower version throws the
  // missing-member error. Each call wraps the one shared undoRecord_ state, so every returned
  // object sees the same record.
  if (ToInt32(Val(version_)) < 14)
    throw PlatformError(platform::office::kErrNoSuchMember, "Word before 2010 has no UndoRecord");
  return std::make_shared<SimUndoRecord>(undoRecord_);
}

void SimWordApp::CheckCompatibility() {
  // Counts one showing of the compatibility checker only for version 12 and later when alerts are
  // not fully off; for example, "11.0" never counts. SaveDocument calls this for every template
  // save.
  if (ToInt32(Val(version_)) >= 12 && displayAlerts_ != pw::wdAlertsNone) ++compatibilityChecks_;
}

void SimWordApp::SetDisplayAlerts(int32_t alerts) {
  // Only wdAlertsNone, wdAlertsAll and -2 are accepted; any other value throws and leaves the
  // current level unchanged.
  if (alerts != pw::wdAlertsNone && alerts != pw::wdAlertsAll && alerts != -2)
    throw PlatformError(pw::kWdErrBadParameter, "no such alert level");
  displayAlerts_ = alerts;
}
void SimWordApp::SetDefaultHighlightColorIndex(int32_t index) {
  // Accepts 0 through 16 inclusive; a value outside that range throws before the stored colour
  // changes.
  if (index < 0 || index > 16) throw PlatformError(pw::kWdErrBadParameter, "unknown highlight colour");
  defaultHighlight_ = index;
}
// Each of these calls returns a new wrapper object built over this application; NormalTemplate
// wraps templates_.front(), the Normal state made in the constructor.
pw::AddInsPtr SimWordApp::AddIns() { return std::make_shared<SimAddIns>(*this); }
pw::TemplatesPtr SimWordApp::Templates() { return std::make_shared<SimTemplates>(*this); }
pw::CommandBarsPtr SimWordApp::CommandBars() { return std::make_shared<SimCommandBars>(*this); }
pw::TemplatePtr SimWordApp::NormalTemplate() {
  return std::make_shared<SimTemplate>(*this, templates_.front());
}
pw::TemplatePtr SimWordApp::CustomizationContext() {
  return std::make_shared<SimTemplate>(*this, customizationContext_);
}

void SimWordApp::SetCustomizationContext(const pw::Template& context) {
  // Only a SimTemplate whose state is one of the loaded templates_ is accepted. A foreign
  // pw::Template throws a type mismatch and an unloaded one throws a bad parameter; neither
  // changes the context.
  const auto* sim = dynamic_cast<const SimTemplate*>(&context);
  if (!sim) throw PlatformError(kErrTypeMismatch, "not a template of this Word");
  if (std::find(templates_.begin(), templates_.end(), sim->state()) == templates_.end())
    throw PlatformError(pw::kWdErrBadParameter, "the template is not loaded");
  customizationContext_ = sim->state();
}

std::u16string SimWordApp::International(int32_t index) const {
  // Only the decimal and thousands separators are known. They come from SetNumberSeparators or
  // default to "." and ",".
  if (index == pw::wdDecimalSeparator) return decimalSeparator_;
  if (index == pw::wdThousandsSeparator) return thousandsSeparator_;
  throw PlatformError(pw::kWdErrBadParameter, "no such international setting");
}

pw::EventCookie SimWordApp::AddWindowBeforeDoubleClick(BeforeDoubleClickHandler handler) {
  // Cookies start at 1 and only increase, so a removed cookie is never handed out again; because
  // the map is ordered by cookie, handlers run in registration order.
  const pw::EventCookie cookie = nextCookie_++;
  doubleClickHandlers_.emplace(cookie, std::move(handler));
  return cookie;
}

void SimWordApp::RemoveWindowBeforeDoubleClick(pw::EventCookie cookie) { doubleClickHandlers_.erase(cookie); }

void SimWordApp::RaiseDoubleClick() {
  bool cancel = false;
  // The handlers are copied first, so a handler that adds or removes handlers cannot disturb the
  // loop. Every handler runs and shares the one cancel flag, and Word's own action is counted only
  // if cancel is still false after the last handler.
  const auto handlers = doubleClickHandlers_;
  for (const auto& [cookie, handler] : handlers) handler(*selection_, cancel);
  if (!cancel) ++wordDoubleClickActions_;
}

void SimWordApp::DoubleClickText(int32_t pos) {
  auto doc = SimActiveDocument();
  // The position is clamped into the text: pos 50 in a 10-character document becomes 9, and pos -3
  // becomes 0.
  pos = std::clamp(pos, 0, doc->Length() - 1);
  if (doc->text()[pos] == kPictureChar) {
    selection_->SelectFound(doc, pos, pos + 1);
  } else {
    // Word selects the word; a character is enough for what the add-in reads.
    selection_->SelectFound(doc, pos, pos + 1);
  }
  RaiseDoubleClick();
}

void SimWordApp::DoubleClickShape(int32_t index) {
  auto doc = SimActiveDocument();
  // index is 1-based over the document's shapes(); 0, or any value past the end, throws before
  // anything is selected.
  if (index < 1 || index > static_cast<int32_t>(doc->shapes().size())) {
    throw PlatformError(pw::kWdErrNoSuchMember, "no such shape");
  }
  selection_->SelectShapes(doc, {doc->shapes()[index - 1]}, true);
  RaiseDoubleClick();
}

// In print view, pages are stacked with a gap above each. At 96 dpi and 100 % zoom the scale is
// 96/72 ≈ 1.333, the stride is the page height times that plus the gap, and (y - gap) / stride
// picks the page. Outside print view, the text runs as one strip of kLinesPerPage lines per page
// with no gap, and the margins are added back so that px and py use print view's page coordinates.
SimWordApp::Hit SimWordApp::HitAt(int32_t x, int32_t y) {
  auto doc = SimActiveDocument();
  const double scale = view_.PixelsPerPoint();
  const double gap = PageLayout::kPageGapPx * view_.ScreenScale();
  const bool print = view_.type == pw::wdPrintView;
  // The point as a page and a place on that page, in points.
  int32_t page = 1;
  double px = 0, py = 0;
  if (print) {
    const double stride = PageLayout::kPageHeight * scale + gap;
    const double fromTop = std::max(0.0, static_cast<double>(y) - gap);
    // The quotient is capped at 1e6 before the cast, so a huge y cannot overflow int32_t.
    page = 1 + static_cast<int32_t>(std::min(fromTop / stride, 1e6));
    px = (x - gap) / scale;
    py = (fromTop - (page - 1) * stride) / scale;
  } else {
    const double pageText = PageLayout::kLinesPerPage * PageLayout::kLineHeight;
    const double fromTop = std::max(0.0, y / scale);
    page = 1 + static_cast<int32_t>(std::min(fromTop / pageText, 1e6));
    px = x / scale + PageLayout::kMarginLeft;
    py = fromTop - (page - 1) * pageText + PageLayout::kMarginTop;
  }
  Hit hit;
  const auto& shapes = doc->shapes();
  // Shapes are scanned from the last added back, and the first undeleted one whose box on the same
  // page contains the point wins, so the shape drawn on top is the one hit.
  for (auto it = shapes.rbegin(); it != shapes.rend() && !hit.shape; ++it) {
    if ((*it)->deleted) continue;
    const RichShape& s = (*it)->data;
    int32_t shapePage = 1;
    float sx = 0, sy = 0;
    ShapePagePlace(*doc, s, shapePage, sx, sy);
    if (shapePage == page && px >= sx && px < sx + s.width && py >= sy && py < sy + s.height) hit.shape = *it;
  }
  CharPlace place;
  place.page = page;
  const double line = (py - PageLayout::kMarginTop) / PageLayout::kLineHeight;
  // The line is clamped to 0 through kLinesPerPage - 1, so a point in the top or bottom margin
  // maps to the page's first or last line.
  place.line = line < 0 ? 0 : static_cast<int32_t>(std::min(line, PageLayout::kLinesPerPage - 1.0));
  const PageLayout layout(doc->text());
  const int32_t lineStart = layout.PositionAt(place);
  // The column is counted in character widths after the left margin and the line's own indent,
  // then clamped to 0..1000. PositionAt turns page, line and column into a text position, which is
  // capped at the last character.
  const double column =
      (px - PageLayout::kMarginLeft - LineIndent(*doc, layout, lineStart)) / PageLayout::kCharWidth;
  place.column = column < 0 ? 0 : ToInt32(std::min(column, 1000.0));
  hit.position = std::min(layout.PositionAt(place), doc->Length() - 1);
  return hit;
}

void SimWordApp::ClickAt(int32_t x, int32_t y) {
  auto doc = SimActiveDocument();
  const Hit hit = HitAt(x, y);
  // A click on a shape selects that shape; anywhere else the selection collapses to the hit
  // position as a caret.
  if (hit.shape) {
    selection_->SelectShapes(doc, {hit.shape}, true);
  } else {
    selection_->SelectFound(doc, hit.position, hit.position);
  }
}

void SimWordApp::DoubleClickAt(int32_t x, int32_t y) {
  auto doc = SimActiveDocument();
  const Hit hit = HitAt(x, y);
  // On a shape the event is raised right after the shape is selected; on text, DoubleClickText
  // selects the character and raises the event.
  if (hit.shape) {
    selection_->SelectShapes(doc, {hit.shape}, true);
    RaiseDoubleClick();
  } else {
    DoubleClickText(hit.position);
  }
}

pw::PointHit SimWordApp::RangeFromPoint(int32_t x, int32_t y) {
  auto doc = SimActiveDocument();
  // Points left of or above the client area give an empty hit without hit-testing; otherwise
  // exactly one of the range and the shape is set.
  if (x < 0 || y < 0) return {};
  const Hit hit = HitAt(x, y);
  if (hit.shape) return {nullptr, std::make_shared<SimShape>(doc, hit.shape)};
  return {doc->Range(hit.position, hit.position), nullptr};
}

bool SimWordApp::ShapeScreenRect(const SimDocument& doc, const RichShape& s, int32_t& left, int32_t& top,
                                 int32_t& width, int32_t& height) const {
  // Reverses HitAt's mapping. In print view, page-relative points become pixels through the same
  // scale, gap and page stride; outside it, the margins are removed and the pages of text are
  // stacked. Values are rounded through ToInt32, and the function returns true in every case.
  const double scale = view_.PixelsPerPoint();
  const double gap = PageLayout::kPageGapPx * view_.ScreenScale();
  int32_t page = 1;
  float x = 0, y = 0;
  ShapePagePlace(doc, s, page, x, y);
  double sx = 0, sy = 0;
  if (view_.type == pw::wdPrintView) {
    sx = gap + x * scale;
    sy = gap + (page - 1) * (PageLayout::kPageHeight * scale + gap) + y * scale;
  } else {
    sx = (x - PageLayout::kMarginLeft) * scale;
    sy = ((page - 1) * PageLayout::kLinesPerPage * PageLayout::kLineHeight + y - PageLayout::kMarginTop) *
         scale;
  }
  left = ToInt32(sx);
  top = ToInt32(sy);
  width = ToInt32(s.width * scale);
  height = ToInt32(s.height * scale);
  return true;
}

intptr_t SimWordApp::WindowProc(uint32_t message, uintptr_t, intptr_t lParam) {
  // The client area of Word's window is the document's (see PageLayout.h); points come packed as
  // two signed 16-bit values, as in every mouse message.
  const auto x = static_cast<int16_t>(lParam & 0xFFFF);
  // Both words are sign-extended from 16 bits, so a point left of or above the window arrives
  // negative; for example, an x word of 0xFFFF becomes -1.
  const auto y = static_cast<int16_t>((lParam >> 16) & 0xFFFF);
  // With no document in the list, mouse messages are ignored; other messages return 0 without
  // effect.
  if (documents_.empty()) return 0;
  try {
    if (message == platform::ui::msg::kLButtonDown) ClickAt(x, y);
    if (message == platform::ui::msg::kLButtonDblClk) DoubleClickAt(x, y);
  } catch (const PlatformError&) {
    // A click Word cannot place does nothing.
  }
  return 0;
}

std::shared_ptr<SimDocument> SimWordApp::OpenDocument(std::u16string_view fileName) {
  const std::string bytes = files_.ReadBytes(fileName);
  RichText content;
  std::map<HeaderFooterKind, RichText> headersFooters;
  // The format is chosen by the first bytes. A "{\rtf" prefix is read as RTF, giving the body plus
  // its headers and footers. Anything else is plain text: UTF-8 when it starts with a byte-order
  // mark, which is dropped, and the code page's ANSI encoding otherwise.
  if (bytes.compare(0, 5, "{\\rtf") == 0) {
    RichDocument read = RtfReader(codePage_).ReadDocument(bytes);
    content = std::move(read.text);
    headersFooters = std::move(read.headersFooters);
  } else {
    const bool utf8 = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0;
    const std::u16string text =
        utf8 ? FromUtf8(std::string_view(bytes).substr(3)) : codePage_.FromAnsi(bytes);
    std::u16string body;
    // Line ends become paragraph marks: a CR before an LF is dropped and each LF becomes a CR, so
    // "a\r\nb\nc" gives "a\rb\rc", and a lone CR stays as it is.
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') continue;
      body += text[i] == u'\n' ? u'\r' : text[i];
    }
    // Plain text is loaded as a single run in the default character format.
    content.Append(body, CharFormat{});
  }
  auto doc = std::make_shared<SimDocument>(*this, std::u16string(fileName));
  doc->Load(content);
  // The headers and footers of a kind this Word does not simulate are left out.
  for (const auto& [kind, story] : headersFooters) {
    if (const std::shared_ptr<SimDocument> target = doc->Story(StoryTypeOf(kind))) target->Load(story);
  }
  // The document is appended last and then activated, so CloseDocument finds it first when it
  // falls back among visible documents.
  documents_.push_back(doc);
  ActivateDocument(doc);
  return doc;
}

void SimWordApp::SaveDocument(SimDocument& doc, std::u16string_view fileName, int32_t fileFormat) {
  // Builds the bytes for the chosen format and writes them in one call at the end; an unsupported
  // format throws before anything is written.
  std::string bytes;
  switch (fileFormat) {
    case pw::wdFormatRTF: {
      // The headers and footers go along when they hold anything.
      const auto story = [&](int32_t type) -> std::optional<RichText> {
        const SimDocument* s = doc.FindStory(type);
        // A story is left out when it does not exist, or when it holds only its final paragraph
        // mark and no shapes.
        if (!s || (s->text() == u"\r" && s->shapes().empty())) return std::nullopt;
        RichText rich = s->ToRichText();
        rich.page.reset();  // the page is the document's
        return rich;
      };
      // Only the primary and first-page headers and footers are passed to the writer; the
      // even-page stories are not.
      const std::optional<RichText> header = story(pw::wdPrimaryHeaderStory);
      const std::optional<RichText> footer = story(pw::wdPrimaryFooterStory);
      const std::optional<RichText> firstHeader = story(pw::wdFirstPageHeaderStory);
      const std::optional<RichText> firstFooter = story(pw::wdFirstPageFooterStory);
      const auto held = [](const std::optional<RichText>& s) { return s ? &*s : nullptr; };
      bytes = RtfWriter(codePage_).Write(
          doc.ToRichText(), RtfStories{held(header), held(footer), held(firstHeader), held(firstFooter)});
      break;
    }
    case pw::wdFormatHTML:
    case 10:  // filtered HTML
      bytes = doc.ToHtml();
      break;
    case pw::wdFormatText: {
      std::u16string text;
      // Paragraph marks become CR LF and picture characters are dropped before the text is encoded
      // in the code page, mirroring how OpenDocument reads plain text.
      for (char16_t c : doc.text()) {
        if (c == u'\r')
          text += u"\r\n";
        else if (c != kPictureChar)
          text += c;
      }
      bytes = codePage_.ToAnsi(text);
      break;
    }
    case kFormatTextDump:
      bytes = ToUtf8(doc.TextDump());
      break;
    case pw::wdFormatTemplate: {
      // Each template save first counts a compatibility check, then serializes the document's
      // AutoText entries under the new file name.
      CheckCompatibility();
      // The template's own text is not kept: only its AutoText entries matter here.
      TemplateState state;
      state.fullName = fileName;
      state.entries = doc.templateEntries;
      bytes = SimTemplate::Serialize(*this, state);
      break;
    }
    default:
      throw PlatformError(pw::kWdErrBadParameter, "unsupported file format");
  }
  files_.WriteBytes(fileName, bytes);
}

}  // namespace tarnwick::sim::word
