#pragma once
// Word's object model, as far as the add-in calls it. Objects are shared handles, as COM objects
// are reference-counted: a Range or Shape stays valid while held, and a Range follows the edits
// made to its document. Call sites read like the object model:
//   app.Selection()->Font()->SetSubscript(true);
//   app.ActiveDocument()->Range(start, end)->SetCase(wdLowerCase);
//   app.Templates()->Item(path)->AutoTextEntries()->Item(u"箭头")->Insert(*sel->Range(), true);
// A call that Word would fail throws PlatformError with Word's error number (kWdErr* below).
// Booleans that Word reports as True/False/undefined (Font.Subscript, Find.Highlight ...) are
// int32_t: -1 true, 0 false, wdUndefined mixed; setters take bool. Lengths are points.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace tarnwick::platform::word {

// Word's error numbers.
inline constexpr int32_t kWdErrNoDocument = 4248;     // no document is open
inline constexpr int32_t kWdErrCommandFailed = 4198;  // command failed
inline constexpr int32_t kWdErrNoSuchMember = 5941;   // requested member of the collection does not exist
inline constexpr int32_t kWdErrBadParameter = 5843;   // value out of range / wrong kind of selection

inline constexpr int32_t wdUndefined = 9999999;
inline constexpr int32_t wdTrue = -1;

// Selection.Type
inline constexpr int32_t wdNoSelection = 0;
inline constexpr int32_t wdSelectionIP = 1;
inline constexpr int32_t wdSelectionNormal = 2;
inline constexpr int32_t wdSelectionInlineShape = 7;
inline constexpr int32_t wdSelectionShape = 8;
// Collapse
inline constexpr int32_t wdCollapseEnd = 0;
inline constexpr int32_t wdCollapseStart = 1;
// Case
inline constexpr int32_t wdLowerCase = 0;
inline constexpr int32_t wdUpperCase = 1;
inline constexpr int32_t wdTitleWord = 2;
inline constexpr int32_t wdToggleCase = 5;
// Units of HomeKey / EndKey and their Extend argument
inline constexpr int32_t wdLine = 5;
inline constexpr int32_t wdStory = 6;
inline constexpr int32_t wdMove = 0;
inline constexpr int32_t wdExtend = 1;
// Information
inline constexpr int32_t wdActiveEndAdjustedPageNumber = 1;
inline constexpr int32_t wdActiveEndPageNumber = 3;
inline constexpr int32_t wdNumberOfPagesInDocument = 4;
inline constexpr int32_t wdFirstCharacterLineNumber = 10;
// Range.StoryType, and which of a section's headers or footers
inline constexpr int32_t wdMainTextStory = 1;
inline constexpr int32_t wdEvenPagesHeaderStory = 6;
inline constexpr int32_t wdEvenPagesFooterStory = 8;
inline constexpr int32_t wdPrimaryHeaderStory = 7;
inline constexpr int32_t wdPrimaryFooterStory = 9;
inline constexpr int32_t wdFirstPageHeaderStory = 10;
inline constexpr int32_t wdFirstPageFooterStory = 11;
inline constexpr int32_t wdHeaderFooterPrimary = 1;
inline constexpr int32_t wdHeaderFooterFirstPage = 2;
// GoTo
inline constexpr int32_t wdGoToPage = 1;
inline constexpr int32_t wdGoToAbsolute = 1;
inline constexpr int32_t wdGoToNext = 2;
inline constexpr int32_t wdGoToPrevious = 3;
// Find
inline constexpr int32_t wdFindStop = 0;
inline constexpr int32_t wdFindContinue = 1;
inline constexpr int32_t wdFindAsk = 2;
inline constexpr int32_t wdReplaceNone = 0;
inline constexpr int32_t wdReplaceOne = 1;
inline constexpr int32_t wdReplaceAll = 2;
// Colours and highlight
inline constexpr int32_t wdColorAutomatic = -16777216;
inline constexpr int32_t wdNoHighlight = 0;
inline constexpr int32_t wdYellow = 7;
inline constexpr int32_t wdWhite = 8;
// Underline, emphasis
inline constexpr int32_t wdUnderlineNone = 0;
inline constexpr int32_t wdUnderlineSingle = 1;
inline constexpr int32_t wdEmphasisMarkNone = 0;
inline constexpr int32_t wdEmphasisMarkUnderSolidCircle = 4;
// Paragraph alignment
inline constexpr int32_t wdAlignParagraphLeft = 0;
inline constexpr int32_t wdAlignParagraphCenter = 1;
inline constexpr int32_t wdAlignParagraphRight = 2;
// Shapes
inline constexpr int32_t wdRelativeHorizontalPositionMargin = 0;
inline constexpr int32_t wdRelativeHorizontalPositionPage = 1;
inline constexpr int32_t wdRelativeHorizontalPositionColumn = 2;
inline constexpr int32_t wdRelativeHorizontalPositionCharacter = 3;
inline constexpr int32_t wdRelativeVerticalPositionMargin = 0;
inline constexpr int32_t wdRelativeVerticalPositionPage = 1;
inline constexpr int32_t wdRelativeVerticalPositionParagraph = 2;
inline constexpr int32_t wdRelativeVerticalPositionLine = 3;
inline constexpr int32_t msoFlipHorizontal = 0;
inline constexpr int32_t msoFlipVertical = 1;
inline constexpr int32_t msoAutoShape = 1;
inline constexpr int32_t msoGroup = 6;
inline constexpr int32_t msoLine = 9;
inline constexpr int32_t msoPicture = 13;
// PasteSpecial
inline constexpr int32_t wdInLine = 0;
inline constexpr int32_t wdFloatOverText = 1;
inline constexpr int32_t wdPasteBitmap = 4;
inline constexpr int32_t wdPasteEnhancedMetafile = 9;
// Views
inline constexpr int32_t wdNormalView = 1;
inline constexpr int32_t wdPrintView = 3;
inline constexpr int32_t wdWebView = 6;
// International
inline constexpr int32_t wdDecimalSeparator = 17;
inline constexpr int32_t wdThousandsSeparator = 18;
// File formats of SaveAs
inline constexpr int32_t wdFormatDocument = 0;
inline constexpr int32_t wdFormatText = 2;
inline constexpr int32_t wdFormatRTF = 6;
inline constexpr int32_t wdFormatHTML = 8;
inline constexpr int32_t wdFormatTemplate = 1;  // the Word template format in every version
// DisplayAlerts
inline constexpr int32_t wdAlertsNone = 0;
inline constexpr int32_t wdAlertsAll = -1;
// Line ends and colours of shapes
inline constexpr int32_t msoArrowheadNone = 1;
inline constexpr int32_t msoArrowheadTriangle = 2;
// Office command bars
inline constexpr int32_t msoBarTop = 1;
inline constexpr int32_t msoControlButton = 1;
inline constexpr int32_t msoControlPopup = 10;
inline constexpr int32_t msoButtonAutomatic = 0;
inline constexpr int32_t msoButtonIcon = 1;
inline constexpr int32_t msoButtonCaption = 2;
inline constexpr int32_t msoButtonIconAndCaption = 3;
inline constexpr int32_t msoButtonUp = 0;
inline constexpr int32_t msoButtonDown = -1;

class Application;
class AddIn;
class AddIns;
class AutoTextEntries;
class AutoTextEntry;
class Characters;
class ColorFormat;
class CommandBar;
class CommandBarControl;
class CommandBarControls;
class CommandBars;
class Document;
class Documents;
class Find;
class Font;
class HeaderFooter;
class HeadersFooters;
class InlineShape;
class InlineShapes;
class LineFormat;
class Pane;
class Paragraph;
class ParagraphFormat;
class Paragraphs;
class Range;
class Replacement;
class Section;
class Sections;
class Selection;
class Shape;
class ShapeRange;
class Shapes;
class Template;
class Templates;
class UndoRecord;
class View;
class Window;
class Zoom;

using AddInPtr = std::shared_ptr<AddIn>;
using AddInsPtr = std::shared_ptr<AddIns>;
using AutoTextEntriesPtr = std::shared_ptr<AutoTextEntries>;
using AutoTextEntryPtr = std::shared_ptr<AutoTextEntry>;
using CharactersPtr = std::shared_ptr<Characters>;
using ColorFormatPtr = std::shared_ptr<ColorFormat>;
using CommandBarPtr = std::shared_ptr<CommandBar>;
using CommandBarControlPtr = std::shared_ptr<CommandBarControl>;
using CommandBarControlsPtr = std::shared_ptr<CommandBarControls>;
using CommandBarsPtr = std::shared_ptr<CommandBars>;
using DocumentPtr = std::shared_ptr<Document>;
using DocumentsPtr = std::shared_ptr<Documents>;
using FindPtr = std::shared_ptr<Find>;
using FontPtr = std::shared_ptr<Font>;
using HeaderFooterPtr = std::shared_ptr<HeaderFooter>;
using HeadersFootersPtr = std::shared_ptr<HeadersFooters>;
using InlineShapePtr = std::shared_ptr<InlineShape>;
using InlineShapesPtr = std::shared_ptr<InlineShapes>;
using LineFormatPtr = std::shared_ptr<LineFormat>;
using PanePtr = std::shared_ptr<Pane>;
using ParagraphPtr = std::shared_ptr<Paragraph>;
using ParagraphFormatPtr = std::shared_ptr<ParagraphFormat>;
using ParagraphsPtr = std::shared_ptr<Paragraphs>;
using RangePtr = std::shared_ptr<Range>;
using ReplacementPtr = std::shared_ptr<Replacement>;
using SectionPtr = std::shared_ptr<Section>;
using SectionsPtr = std::shared_ptr<Sections>;
using SelectionPtr = std::shared_ptr<Selection>;
using ShapePtr = std::shared_ptr<Shape>;
using ShapeRangePtr = std::shared_ptr<ShapeRange>;
using ShapesPtr = std::shared_ptr<Shapes>;
using TemplatePtr = std::shared_ptr<Template>;
using TemplatesPtr = std::shared_ptr<Templates>;
using UndoRecordPtr = std::shared_ptr<UndoRecord>;
using ViewPtr = std::shared_ptr<View>;
using WindowPtr = std::shared_ptr<Window>;
using ZoomPtr = std::shared_ptr<Zoom>;

// A picture of a command-bar button or its mask: PNG bytes and the size in pixels.
struct ButtonPicture {
  std::string png;
  int32_t width = 0;
  int32_t height = 0;
};
using ButtonPicturePtr = std::shared_ptr<const ButtonPicture>;

// The cookie of a connected event handler, for disconnecting it.
using EventCookie = int32_t;

// Character formatting of a range, of the selection (at an insertion point: the format of what is
// typed next), or the formatting criteria of Find and Replacement (only what was set counts).
class Font {
 public:
  virtual ~Font() = default;
  // Word keeps two fonts per character: Name is the Latin one; setting it leaves the one Chinese,
  // Japanese and Korean text shows in alone.
  virtual std::u16string Name() const = 0;  // "" when mixed
  virtual void SetName(std::u16string_view name) = 0;
  virtual float Size() const = 0;  // wdUndefined when mixed
  virtual void SetSize(float points) = 0;
  virtual int32_t Color() const = 0;  // 0x00BBGGRR or wdColorAutomatic
  virtual void SetColor(int32_t color) = 0;
  virtual int32_t Bold() const = 0;
  virtual void SetBold(bool on) = 0;
  virtual int32_t Italic() const = 0;
  virtual void SetItalic(bool on) = 0;
  virtual int32_t Underline() const = 0;
  virtual void SetUnderline(int32_t kind) = 0;
  virtual int32_t UnderlineColor() const = 0;
  virtual void SetUnderlineColor(int32_t color) = 0;
  // Setting one of the two clears the other, as in Word.
  virtual int32_t Subscript() const = 0;
  virtual void SetSubscript(bool on) = 0;
  virtual int32_t Superscript() const = 0;
  virtual void SetSuperscript(bool on) = 0;
  virtual int32_t Position() const = 0;  // whole points raised
  virtual void SetPosition(int32_t points) = 0;
  virtual int32_t EmphasisMark() const = 0;
  virtual void SetEmphasisMark(int32_t mark) = 0;
};

class ParagraphFormat {
 public:
  virtual ~ParagraphFormat() = default;
  virtual int32_t Alignment() const = 0;  // wdUndefined when mixed
  virtual void SetAlignment(int32_t alignment) = 0;
  virtual float FirstLineIndent() const = 0;
  virtual float LeftIndent() const = 0;
};

class Characters {
 public:
  virtual ~Characters() = default;
  // Of an insertion point: the character after it.
  virtual RangePtr Last() = 0;
};

class Paragraph {
 public:
  virtual ~Paragraph() = default;
  virtual RangePtr Range() = 0;  // including its paragraph mark
};

class Paragraphs {
 public:
  virtual ~Paragraphs() = default;
  virtual int32_t Count() const = 0;
  virtual ParagraphPtr Item(int32_t index) = 0;  // 1-based
};

// A stretch of one story's text [Start, End): the main text, or a header's or footer's, each
// numbered from 0. It follows later edits of its story.
class Range {
 public:
  virtual ~Range() = default;
  virtual int32_t Start() const = 0;
  virtual int32_t End() const = 0;
  // Moves the range to [start, end) of its own story.
  virtual void SetRange(int32_t start, int32_t end) = 0;
  virtual int32_t StoryType() const = 0;  // wdMainTextStory, wdPrimaryHeaderStory ...
  // The number of characters of the story that holds the range, its final paragraph mark included.
  virtual int32_t StoryLength() const = 0;
  virtual std::u16string Text() const = 0;
  // Replaces the text; the range then covers the new text, formatted as the text before it.
  virtual void SetText(std::u16string_view text) = 0;
  virtual void Delete() = 0;
  virtual void Select() = 0;
  virtual void SetCase(int32_t kind) = 0;
  virtual ParagraphsPtr Paragraphs() = 0;
  virtual FontPtr Font() = 0;
  virtual ShapeRangePtr ShapeRange() = 0;  // floating shapes anchored in the range
};

class Replacement {
 public:
  virtual ~Replacement() = default;
  virtual std::u16string Text() const = 0;
  virtual void SetText(std::u16string_view text) = 0;
  virtual FontPtr Font() = 0;
  virtual int32_t Highlight() const = 0;  // wdUndefined: left alone
  virtual void SetHighlight(int32_t value) = 0;
  virtual void ClearFormatting() = 0;
};

// The one find object that Word shares between Selection.Find and its Find dialog: settings
// persist between calls until set again.
class Find {
 public:
  virtual ~Find() = default;
  virtual std::u16string Text() const = 0;
  virtual void SetText(std::u16string_view text) = 0;
  virtual ReplacementPtr Replacement() = 0;
  virtual bool Forward() const = 0;
  virtual void SetForward(bool forward) = 0;
  virtual int32_t Wrap() const = 0;
  virtual void SetWrap(int32_t wrap) = 0;
  virtual bool MatchWildcards() const = 0;
  virtual void SetMatchWildcards(bool on) = 0;
  virtual bool MatchCase() const = 0;
  virtual void SetMatchCase(bool on) = 0;
  virtual bool Format() const = 0;
  virtual void SetFormat(bool on) = 0;
  virtual int32_t Highlight() const = 0;  // -1 highlighted only, 0 not highlighted, wdUndefined any
  virtual void SetHighlight(int32_t value) = 0;
  virtual FontPtr Font() = 0;
  virtual void ClearFormatting() = 0;
  // Finds the next match (and selects it, for the selection's find) or, with wdReplaceOne or
  // wdReplaceAll, replaces. True when something was found.
  virtual bool Execute(int32_t replace = wdReplaceNone) = 0;
};

class ColorFormat {
 public:
  virtual ~ColorFormat() = default;
  virtual void SetRGB(int32_t color) = 0;  // 0x00BBGGRR
};

class LineFormat {
 public:
  virtual ~LineFormat() = default;
  virtual void SetEndArrowheadStyle(int32_t style) = 0;
  virtual void SetWeight(float points) = 0;
  virtual ColorFormatPtr ForeColor() = 0;
};

class Shape {
 public:
  virtual ~Shape() = default;
  virtual std::u16string Name() const = 0;
  virtual void SetName(std::u16string_view name) = 0;
  virtual void SetAlternativeText(std::u16string_view text) = 0;
  virtual LineFormatPtr Line() = 0;
  virtual void SetLeft(float points) = 0;
  virtual void SetTop(float points) = 0;
  virtual float Width() const = 0;
  virtual void SetWidth(float points) = 0;
  virtual float Height() const = 0;
  virtual void SetHeight(float points) = 0;
  // Changing a frame keeps the shape where it is on the page.
  virtual void SetRelativeHorizontalPosition(int32_t frame) = 0;
  virtual void SetRelativeVerticalPosition(int32_t frame) = 0;
  virtual void Flip(int32_t direction) = 0;
  virtual void Select(bool replace = true) = 0;
  virtual void Delete() = 0;
  // The paragraph the shape is anchored in.
  virtual RangePtr Anchor() = 0;
};

// Several floating shapes at once: setters apply to each, getters read the first.
class ShapeRange {
 public:
  virtual ~ShapeRange() = default;
  virtual int32_t Count() const = 0;
  virtual ShapePtr Item(int32_t index) = 0;  // 1-based
  virtual float Left() const = 0;
  virtual float Top() const = 0;
  virtual float Width() const = 0;
  virtual float Height() const = 0;
  virtual void SetRelativeHorizontalPosition(int32_t frame) = 0;
  virtual void SetRelativeVerticalPosition(int32_t frame) = 0;
  virtual std::u16string AlternativeText() const = 0;
  virtual ShapePtr Group() = 0;  // needs two shapes or more
};

class Shapes {
 public:
  virtual ~Shapes() = default;
  virtual int32_t Count() const = 0;
  virtual ShapePtr Item(int32_t index) = 0;  // 1-based, in the order the shapes were added
  // A floating picture from a file, stored in the document, anchored in `anchor`'s paragraph.
  virtual ShapePtr AddPicture(std::u16string_view fileName, bool linkToFile, bool saveWithDocument,
                              float left, float top, float width, float height,
                              const word::Range& anchor) = 0;
  // A line from (beginX, beginY) to (endX, endY), anchored in `anchor`'s paragraph.
  virtual ShapePtr AddLine(float beginX, float beginY, float endX, float endY, const word::Range& anchor) = 0;
};

class InlineShape {
 public:
  virtual ~InlineShape() = default;
  virtual std::u16string AlternativeText() const = 0;
  virtual void SetAlternativeText(std::u16string_view text) = 0;
};

class InlineShapes {
 public:
  virtual ~InlineShapes() = default;
  virtual InlineShapePtr Item(int32_t index) = 0;  // 1-based
};

class Selection {
 public:
  virtual ~Selection() = default;
  virtual int32_t Type() const = 0;
  virtual int32_t Start() const = 0;
  virtual int32_t End() const = 0;
  virtual void SetRange(int32_t start, int32_t end) = 0;
  // Replaces the selection and selects the new text, formatted as the text before it.
  virtual void SetText(std::u16string_view text) = 0;
  // Replaces the selection; the caret ends after the text, in the typing format.
  virtual void TypeText(std::u16string_view text) = 0;
  virtual void InsertAfter(std::u16string_view text) = 0;  // extends the selection over it
  virtual void Collapse(int32_t direction = wdCollapseStart) = 0;
  virtual void HomeKey(int32_t unit = wdLine, int32_t extend = wdMove) = 0;
  virtual void Delete() = 0;
  virtual CharactersPtr Characters() = 0;
  virtual FontPtr Font() = 0;
  virtual ParagraphFormatPtr ParagraphFormat() = 0;
  virtual void ClearFormatting() = 0;
  virtual RangePtr Range() = 0;
  virtual FindPtr Find() = 0;
  virtual void Copy() = 0;
  virtual void Paste() = 0;
  virtual void PasteSpecial(int32_t placement = wdInLine, int32_t dataType = wdPasteEnhancedMetafile) = 0;
  virtual ShapeRangePtr ShapeRange() = 0;
  virtual InlineShapesPtr InlineShapes() = 0;
  virtual int32_t Information(int32_t type) const = 0;
  virtual RangePtr GoTo(int32_t what, int32_t which = wdGoToAbsolute, int32_t count = 1) = 0;
};

class AutoTextEntry {
 public:
  virtual ~AutoTextEntry() = default;
  virtual std::u16string Name() const = 0;
  virtual void SetName(std::u16string_view name) = 0;  // fails when the name is taken
  virtual void Delete() = 0;
  // Puts the entry in place of `where`; returns the range of the inserted text. Floating shapes
  // of the entry are added after the document's other shapes.
  virtual RangePtr Insert(const word::Range& where, bool richText = true) = 0;
};

class AutoTextEntries {
 public:
  virtual ~AutoTextEntries() = default;
  virtual int32_t Count() const = 0;
  virtual AutoTextEntryPtr Item(int32_t index) = 0;             // 1-based
  virtual AutoTextEntryPtr Item(std::u16string_view name) = 0;  // fails when missing
  // The range's content and the floating shapes anchored in it (or selected, for the
  // selection's range) become the entry; an entry of that name is replaced.
  virtual AutoTextEntryPtr Add(std::u16string_view name, const word::Range& range) = 0;
};

class Template {
 public:
  virtual ~Template() = default;
  virtual AutoTextEntriesPtr AutoTextEntries() = 0;
  virtual void Save() = 0;
  virtual bool Saved() const = 0;
  virtual void SetSaved(bool saved) = 0;
};

class Templates {
 public:
  virtual ~Templates() = default;
  // By full file name, compared without case as Windows paths are.
  virtual TemplatePtr Item(std::u16string_view fullName) = 0;
};

class AddIn {
 public:
  virtual ~AddIn() = default;
  virtual std::u16string Name() const = 0;  // the file name
  virtual std::u16string Path() const = 0;  // its folder, without a trailing backslash
  // Installed = False unloads the template; it stays in the list.
  virtual void SetInstalled(bool installed) = 0;
  virtual void Delete() = 0;
};

class AddIns {
 public:
  virtual ~AddIns() = default;
  virtual int32_t Count() const = 0;
  virtual AddInPtr Item(int32_t index) = 0;  // 1-based
  // Word takes the file name; a full path only in some versions.
  virtual AddInPtr Item(std::u16string_view fullNameOrName) = 0;
  // Adds a template as an add-in; installed, its AutoText entries are in Templates.
  virtual AddInPtr Add(std::u16string_view fileName, bool install = true) = 0;
};

class CommandBarControls {
 public:
  virtual ~CommandBarControls() = default;
  virtual int32_t Count() const = 0;
  virtual CommandBarControlPtr Item(int32_t index) = 0;
  virtual CommandBarControlPtr Add(int32_t type = msoControlButton, int32_t id = 1,
                                   std::u16string_view parameter = {}, int32_t before = 0,
                                   bool temporary = false) = 0;
};

// A button (msoControlButton) or a popup menu (msoControlPopup).
class CommandBarControl {
 public:
  using ClickHandler = std::function<void(CommandBarControl& ctrl, bool& cancelDefault)>;
  virtual ~CommandBarControl() = default;
  virtual int32_t Type() const = 0;
  virtual void SetCaption(std::u16string_view caption) = 0;
  virtual std::u16string Tag() const = 0;
  virtual void SetTag(std::u16string_view tag) = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual void SetBeginGroup(bool begin) = 0;
  // Buttons only:
  virtual void SetStyle(int32_t style) = 0;
  virtual void SetState(int32_t state) = 0;
  virtual void SetPicture(ButtonPicturePtr picture) = 0;
  virtual void SetMask(ButtonPicturePtr mask) = 0;
  virtual EventCookie AddClickHandler(ClickHandler handler) = 0;
  virtual void RemoveClickHandler(EventCookie cookie) = 0;
  virtual void Execute() = 0;  // as a click
  // Popups only:
  virtual CommandBarControlsPtr Controls() = 0;
};

class CommandBar {
 public:
  virtual ~CommandBar() = default;
  virtual std::u16string Name() const = 0;
  virtual bool Visible() const = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual void SetPosition(int32_t position) = 0;
  virtual void SetTop(int32_t top) = 0;
  virtual CommandBarControlsPtr Controls() = 0;
  virtual void Delete() = 0;
};

class CommandBars {
 public:
  virtual ~CommandBars() = default;
  virtual int32_t Count() const = 0;
  virtual CommandBarPtr Item(int32_t index) = 0;
  virtual CommandBarPtr Item(std::u16string_view name) = 0;  // fails when missing
  virtual CommandBarPtr Add(std::u16string_view name, int32_t position = msoBarTop, bool menuBar = false,
                            bool temporary = false) = 0;
};

class Zoom {
 public:
  virtual ~Zoom() = default;
  virtual int32_t Percentage() const = 0;
  virtual void SetPercentage(int32_t percent) = 0;
};

class View {
 public:
  virtual ~View() = default;
  virtual int32_t Type() const = 0;
  virtual void SetType(int32_t type) = 0;
  virtual bool FullScreen() const = 0;
  virtual void SetFullScreen(bool on) = 0;
  virtual ZoomPtr Zoom() = 0;
};

class Pane {
 public:
  virtual ~Pane() = default;
  virtual ViewPtr View() = 0;
};

// What lies under a point of the screen: the text there, a floating shape covering it, or
// nothing (both null) where the point is off the document.
struct PointHit {
  RangePtr range;
  ShapePtr shape;
};

class Window {
 public:
  virtual ~Window() = default;
  virtual ViewPtr View() = 0;
  virtual PanePtr ActivePane() = 0;
  virtual SelectionPtr Selection() = 0;
  // Screen rectangle in pixels of the start of `obj`.
  virtual void GetPoint(int32_t& left, int32_t& top, int32_t& width, int32_t& height,
                        const word::Range& obj) = 0;
  // What is at a screen point in pixels: the floating shape on top there, else the collapsed range
  // of the text where a click would put the caret.
  virtual PointHit RangeFromPoint(int32_t x, int32_t y) = 0;
  // Brings the window in front: its document becomes the active one and its selection Word's.
  virtual void Activate() = 0;
};

// A header or a footer of a section: a story of its own.
class HeaderFooter {
 public:
  virtual ~HeaderFooter() = default;
  virtual RangePtr Range() = 0;
  // The floating shapes of every header and footer of the document, whichever one it is read from.
  virtual ShapesPtr Shapes() = 0;
};

class HeadersFooters {
 public:
  virtual ~HeadersFooters() = default;
  virtual HeaderFooterPtr Item(int32_t index) = 0;  // wdHeaderFooterPrimary ...
};

class Section {
 public:
  virtual ~Section() = default;
  virtual HeadersFootersPtr Headers() = 0;
  virtual HeadersFootersPtr Footers() = 0;
};

class Sections {
 public:
  virtual ~Sections() = default;
  virtual int32_t Count() const = 0;
  virtual SectionPtr Item(int32_t index) = 0;  // 1-based
};

class Document {
 public:
  virtual ~Document() = default;
  virtual RangePtr Content() = 0;
  // Of the main text only, whatever story the selection is in.
  virtual RangePtr Range(int32_t start, int32_t end) = 0;
  virtual SectionsPtr Sections() = 0;
  // Undoes the last `times` actions in any of the document's stories; false when there were not
  // so many to undo.
  virtual bool Undo(int32_t times = 1) = 0;
  virtual ParagraphsPtr Paragraphs() = 0;
  virtual ShapesPtr Shapes() = 0;
  virtual void SaveAs(std::u16string_view fileName, int32_t fileFormat, bool addToRecentFiles = true) = 0;
  virtual void Close(bool saveChanges = false) = 0;
};

class Documents {
 public:
  virtual ~Documents() = default;
  virtual int32_t Count() const = 0;
  // A new document, or a new template; an invisible one opens without a window and is not made
  // the active document.
  virtual DocumentPtr Add(bool newTemplate = false, bool visible = true) = 0;
};

// Word 2010 and later: the custom undo record a program may hold open, in which Word gathers
// the actions done meanwhile until it ends.
class UndoRecord {
 public:
  virtual ~UndoRecord() = default;
  virtual bool IsRecordingCustomRecord() const = 0;
  // The name shows in Word's undo list; calls nested in an open record join it.
  virtual void StartCustomRecord(std::u16string_view name) = 0;
  virtual void EndCustomRecord() = 0;
};

class Application {
 public:
  using BeforeDoubleClickHandler = std::function<void(word::Selection& sel, bool& cancel)>;
  virtual ~Application() = default;
  virtual std::u16string Version() const = 0;  // "11.0" for Word 2003 ... "16.0"
  virtual DocumentsPtr Documents() = 0;
  virtual DocumentPtr ActiveDocument() = 0;  // fails when no document is open
  // The active window's selection: a document opened invisible is never the active one.
  virtual SelectionPtr Selection() = 0;
  virtual WindowPtr ActiveWindow() = 0;
  virtual void SetScreenUpdating(bool on) = 0;
  // wdAlertsNone keeps Word from asking anything (the compatibility checker of a save in an
  // older format among it) while the add-in works unseen.
  virtual int32_t DisplayAlerts() const = 0;
  virtual void SetDisplayAlerts(int32_t alerts) = 0;
  virtual void Activate() = 0;
  virtual AddInsPtr AddIns() = 0;
  virtual TemplatesPtr Templates() = 0;
  virtual TemplatePtr NormalTemplate() = 0;
  // The template that changes to command bars are saved in (Normal's unless set).
  virtual TemplatePtr CustomizationContext() = 0;
  virtual void SetCustomizationContext(const word::Template& context) = 0;
  virtual CommandBarsPtr CommandBars() = 0;
  // The system's number settings as Word reports them (wdDecimalSeparator, wdThousandsSeparator).
  virtual std::u16string International(int32_t index) const = 0;
  // Raised when the user double-clicks in a document window, after the click has selected what
  // is under it and before Word's own action, which `cancel` suppresses.
  virtual EventCookie AddWindowBeforeDoubleClick(BeforeDoubleClickHandler handler) = 0;
  virtual void RemoveWindowBeforeDoubleClick(EventCookie cookie) = 0;
  // Not one of Word's members: whether a file's first bytes are a template this Word wrote itself
  // (Word's compound file; the simulated Word's own marked format), as against anything else
  // that carries the name.
  virtual bool IsOwnTemplateFile(std::string_view head) const = 0;
  // Fails in a Word before 2010, which has none.
  virtual UndoRecordPtr UndoRecord() = 0;
};

}  // namespace tarnwick::platform::word
