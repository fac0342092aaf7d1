/*
 * Implements the platform's Word object model over Word's IDispatch automation interface. Each
 * wrapper class pairs a platform::word interface with ComObject. ComObject resolves a member name
 * to a DISPID through the shared context's id cache, after reading the object's type information
 * once, and invokes it as a property get, a put, a method or an Item call, converting values
 * through Var. All wrappers of one application share one ComWordContext, which records every live
 * wrapper so ComWordApplication::Release can drop them together, and holds the canvas used to
 * decode button pictures. Events come through ComEventLink: the application and command-bar
 * controls create a link for the first handler and end it when the last is removed, passing Word's
 * by-reference cancel flag through the handlers in cookie order.
 */
#include "platform/win32/com/ComWordApplication.h"

#include <ocidl.h>

#include "base/error.h"
#include "base/text.h"
#include "platform/win32/com/ComEvents.h"
#include "platform/win32/com/OlePicture.h"

namespace tarnwick::win32 {

namespace pw = platform::word;

namespace {

using Args = std::vector<Var>;
// One-letter builders keep the argument lists short. M() stands for an optional argument left out,
// so a later positional argument can still be given while Word supplies the earlier ones, as in
// Find::Execute, PasteSpecial and Documents::Add.
Var I(int32_t v) { return Var::Int(v); }
Var B(bool v) { return Var::Bool(v); }
Var F(float v) { return Var::Float(v); }
Var T(std::u16string_view v) { return Var::Text(v); }
Var M() { return Var::Missing(); }

// The application's event interfaces, newest first (Word 2003 and later, Word 2002, Word 2000);
// WindowBeforeDoubleClick(Sel, Cancel) has the same DISPID in each.
constexpr GUID kApplicationEvents[] = {
    {0x00020A01, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}},
    {0x00020A00, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}},
    {0x000209FE, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}},
};
// Compared with each Invoke's DISPID, since the sink receives no member names; the one value
// serves whichever of kApplicationEvents the link connected to, and every other application event
// is ignored.
constexpr DISPID kWindowBeforeDoubleClick = 14;
// Office's command-bar button events: Click(Ctrl, CancelDefault).
constexpr GUID kCommandBarButtonEvents = {
    0x000C0351, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
// Any other DISPID arriving on a control's link is ignored.
constexpr DISPID kButtonClick = 1;

// Declared ahead and defined after ComRange, whose complete type the dynamic_cast needs; every
// wrapper that takes a range argument turns it into Word's object through this.
IDispatch* DispatchOf(const pw::Range& range);

// ---- formatting

class ComFont final : public pw::Font, public ComObject {
 public:
  // The class name ComObject puts in its errors, for instance when a member is called after the
  // wrapper was released; every wrapper below declares one the same way.
  static constexpr const char* kClass = "Font";
  // Each wrapper is built on the context of the object it came from, so it joins that
  // application's live set and shares its id cache.
  ComFont(std::shared_ptr<ComWordContext> c, IDispatch* o) : ComObject(std::move(c), kClass, o) {}
  std::u16string Name() const override { return GetProp(u"Name").AsText(); }
  void SetName(std::u16string_view name) override { PutProp(u"Name", T(name)); }
  // Float members travel as floats in points; the int members carry Word's integer codes unchanged
  // in both directions.
  float Size() const override { return GetProp(u"Size").AsFloat(); }
  void SetSize(float points) override { PutProp(u"Size", F(points)); }
  int32_t Color() const override { return GetProp(u"Color").AsInt(); }
  void SetColor(int32_t color) override { PutProp(u"Color", I(color)); }
  int32_t Bold() const override { return GetProp(u"Bold").AsInt(); }
  // Writes pw::wdTrue or 0 as an integer, while the getters hand back Word's integer unchanged, so
  // a value other than those two still reaches the caller.
  void SetBold(bool on) override { PutProp(u"Bold", I(on ? pw::wdTrue : 0)); }
  int32_t Italic() const override { return GetProp(u"Italic").AsInt(); }
  void SetItalic(bool on) override { PutProp(u"Italic", I(on ? pw::wdTrue : 0)); }
  int32_t Underline() const override { return GetProp(u"Underline").AsInt(); }
  void SetUnderline(int32_t kind) override { PutProp(u"Underline", I(kind)); }
  int32_t UnderlineColor() const override { return GetProp(u"UnderlineColor").AsInt(); }
  void SetUnderlineColor(int32_t color) override { PutProp(u"UnderlineColor", I(color)); }
  int32_t Subscript() const override { return GetProp(u"Subscript").AsInt(); }
  void SetSubscript(bool on) override { PutProp(u"Subscript", I(on ? pw::wdTrue : 0)); }
  int32_t Superscript() const override { return GetProp(u"Superscript").AsInt(); }
  void SetSuperscript(bool on) override { PutProp(u"Superscript", I(on ? pw::wdTrue : 0)); }
  int32_t Position() const override { return GetProp(u"Position").AsInt(); }
  void SetPosition(int32_t points) override { PutProp(u"Position", I(points)); }
  int32_t EmphasisMark() const override { return GetProp(u"EmphasisMark").AsInt(); }
  void SetEmphasisMark(int32_t mark) override { PutProp(u"EmphasisMark", I(mark)); }
};

class ComParagraphFormat final : public pw::ParagraphFormat, public ComObject {
 public:
  static constexpr const char* kClass = "ParagraphFormat";
  ComParagraphFormat(std::shared_ptr<ComWordContext> c, IDispatch* o) : ComObject(std::move(c), kClass, o) {}
  // Alignment travels as Word's integer; the two indents can be read here but not set.
  int32_t Alignment() const override { return GetProp(u"Alignment").AsInt(); }
  void SetAlignment(int32_t alignment) override { PutProp(u"Alignment", I(alignment)); }
  float FirstLineIndent() const override { return GetProp(u"FirstLineIndent").AsFloat(); }
  float LeftIndent() const override { return GetProp(u"LeftIndent").AsFloat(); }
};

// ---- text

class ComRange;

class ComCharacters final : public pw::Characters, public ComObject {
 public:
  static constexpr const char* kClass = "Characters";
  ComCharacters(std::shared_ptr<ComWordContext> c, IDispatch* o) : ComObject(std::move(c), kClass, o) {}
  pw::RangePtr Last() override;
};

class ComParagraph final : public pw::Paragraph, public ComObject {
 public:
  static constexpr const char* kClass = "Paragraph";
  ComParagraph(std::shared_ptr<ComWordContext> c, IDispatch* o) : ComObject(std::move(c), kClass, o) {}
  pw::RangePtr Range() override;
};

class ComParagraphs final : public pw::Paragraphs, public ComObject {
 public:
  static constexpr const char* kClass = "Paragraphs";
  ComParagraphs(std::shared_ptr<ComWordContext> c, IDispatch* o) : ComObject(std::move(c), kClass, o) {}
  int32_t Count() const override { return GetProp(u"Count").AsInt(); }
  // The index goes to Word unchanged, so it follows Word's numbering of the collection from 1; the
  // same holds for every Item taking an index below.
  pw::ParagraphPtr Item(int32_t index) override { return Wrap<ComParagraph>(CallItem(I(index))); }
};

class ComInlineShapes;
class ComShapeRange;

// The wrapper DispatchOf accepts, so only ranges built here can be passed back into Word as
// arguments.
class ComRange final : public pw::Range, public ComObject {
 public:
  static constexpr const char* kClass = "Range";
  ComRange(std::shared_ptr<ComWordContext> c, IDispatch* o) : ComObject(std::move(c), kClass, o) {}
  int32_t Start() const override { return GetProp(u"Start").AsInt(); }
  int32_t End() const override { return GetProp(u"End").AsInt(); }
  // SetRange(Start, End): both required.
  void SetRange(int32_t start, int32_t end) override { CallMethod(u"SetRange", {I(start), I(end)}); }
  int32_t StoryType() const override { return GetProp(u"StoryType").AsInt(); }
  int32_t StoryLength() const override { return GetProp(u"StoryLength").AsInt(); }
  std::u16string Text() const override { return GetProp(u"Text").AsText(); }
  void SetText(std::u16string_view text) override { PutProp(u"Text", T(text)); }
  void Delete() override { CallMethod(u"Delete"); }
  void Select() override { CallMethod(u"Select"); }
  void SetCase(int32_t kind) override { PutProp(u"Case", I(kind)); }
  pw::ParagraphsPtr Paragraphs() override { return Wrap<ComParagraphs>(GetProp(u"Paragraphs")); }
  pw::FontPtr Font() override { return Wrap<ComFont>(GetProp(u"Font")); }
  pw::ShapeRangePtr ShapeRange() override;
};

// Only a ComRange holds an IDispatch Word can take back, so a range from any other pw::Range
// implementation is refused, and so is a wrapper whose dispatch() is null; either way the caller's
// Word call is never made.
IDispatch* DispatchOf(const pw::Range& range) {
  const auto* com = dynamic_cast<const ComRange*>(&range);
  if (!com) throw PlatformError(kErrTypeMismatch, "a range of another Word was passed to Word");
  if (!com->dispatch()) throw PlatformError(kErrObjectNotSet, "the range was released");
  return com->dispatch();
}

// These bodies are placed after ComRange because Wrap<ComRange> needs the complete class.
pw::RangePtr ComCharacters::Last() { return Wrap<ComRange>(GetProp(u"Last")); }
pw::RangePtr ComParagraph::Range() { return Wrap<ComRange>(GetProp(u"Range")); }

class ComReplacement final : public pw::Replacement, public ComObject {
 public:
  static constexpr const char* kClass = "Replacement";
  ComReplacement(std::shared_ptr<ComWordContext> c, IDispatch* o) : ComObject(std::move(c), kClass, o) {}
  std::u16string Text() const override { return GetProp(u"Text").AsText(); }
  void SetText(std::u16string_view text) override { PutProp(u"Text", T(text)); }
  pw::FontPtr Font() override { return Wrap<ComFont>(GetProp(u"Font")); }
  int32_t Highlight() const override { return GetProp(u"Highlight").AsInt(); }
  void SetHighlight(int32_t value) override { PutProp(u"Highlight", I(value)); }
  void ClearFormatting() override { CallMethod(u"ClearFormatting"); }
};

class ComFind final : public pw::Find, public ComObject {
 public:
  static constexpr const char* kClass = "Find";
  ComFind(std::shared_ptr<ComWordContext> c, IDispatch* o) : ComObject(std::move(c), kClass, o) {}
  std::u16string Text() const override { return GetProp(u"Text").AsText(); }
  void SetText(std::u16string_view text) override { PutProp(u"Text", T(text)); }
  // Qualified because ComFind's own Wrap() property hides ComObject::Wrap inside this class;
  // Font() below does the same.
  pw::ReplacementPtr Replacement() override {
    return ComObject::Wrap<ComReplacement>(GetProp(u"Replacement"));
  }
  bool Forward() const override { return GetProp(u"Forward").AsBool(); }
  void SetForward(bool forward) override { PutProp(u"Forward", B(forward)); }
  int32_t Wrap() const override { return GetProp(u"Wrap").AsInt(); }
  void SetWrap(int32_t wrap) override { PutProp(u"Wrap", I(wrap)); }
  bool MatchWildcards() const override { return GetProp(u"MatchWildcards").AsBool(); }
  void SetMatchWildcards(bool on) override { PutProp(u"MatchWildcards", B(on)); }
  bool MatchCase() const override { return GetProp(u"MatchCase").AsBool(); }
  void SetMatchCase(bool on) override { PutProp(u"MatchCase", B(on)); }
  bool Format() const override { return GetProp(u"Format").AsBool(); }
  void SetFormat(bool on) override { PutProp(u"Format", B(on)); }
  int32_t Highlight() const override { return GetProp(u"Highlight").AsInt(); }
  void SetHighlight(int32_t value) override { PutProp(u"Highlight", I(value)); }
  pw::FontPtr Font() override { return ComObject::Wrap<ComFont>(GetProp(u"Font")); }
  void ClearFormatting() override { CallMethod(u"ClearFormatting"); }
  // Example: Execute(wdReplaceNone) sends no arguments at all. Any other value goes as the
  // eleventh argument behind ten missing ones, so the replacement text and flags are those set on
  // the object beforehand.
  bool Execute(int32_t replace) override {
    if (replace == pw::wdReplaceNone) return CallMethod(u"Execute").AsBool();
    // FindText, MatchCase, MatchWholeWord, MatchWildcards, MatchSoundsLike, MatchAllWordForms,
    // Forward, Wrap, Format and ReplaceWith come from the find object's settings; Replace is 11th.
    return CallMethod(u"Execute", {M(), M(), M(), M(), M(), M(), M(), M(), M(), M(), I(replace)}).AsBool();
  }
};

// ---- shapes

// Word gives a shape and a shape range the same placement members.
template <class Interface>
class ComShapeLike : public Interface, public ComObject {
 public:
  // Takes the class name from the derived wrapper so errors name Shape or ShapeRange; the shared
  // placement members are defined once here for both interfaces.
  ComShapeLike(std::shared_ptr<ComWordContext> c, const char* className, IDispatch* o)
      : ComObject(std::move(c), className, o) {}
  float Width() const override { return GetProp(u"Width").AsFloat(); }
  float Height() const override { return GetProp(u"Height").AsFloat(); }
  void SetRelativeHorizontalPosition(int32_t frame) override {
    PutProp(u"RelativeHorizontalPosition", I(frame));
  }
  void SetRelativeVerticalPosition(int32_t frame) override { PutProp(u"RelativeVerticalPosition", I(frame)); }
};

class ComColorFormat final : public pw::ColorFormat, public ComObject {
 public:
  static constexpr const char* kClass = "ColorFormat";
  ComColorFormat(std::shared_ptr<ComWordContext> c, IDispatch* o) : ComObject(std::move(c), kClass, o) {}
  void SetRGB(int32_t color) override { PutProp(u"RGB", I(color)); }
};

class ComLineFormat final : public pw::LineFormat, public ComObject {
 public:
  static constexpr const char* kClass = "LineFormat";
  ComLineFormat(std::shared_ptr<ComWordContext> c, IDispatch* o) : ComObject(std::move(c), kClass, o) {}
  void SetEndArrowheadStyle(int32_t style) override { PutProp(u"EndArrowheadStyle", I(style)); }
  void SetWeight(float points) override { PutProp(u"Weight", F(points)); }
  pw::ColorFormatPtr ForeColor() override { return Wrap<ComColorFormat>(GetProp(u"ForeColor")); }
};

class ComShape final : public ComShapeLike<pw::Shape> {
 public:
  static constexpr const char* kClass = "Shape";
  ComShape(std::shared_ptr<ComWordContext> c, IDispatch* o) : ComShapeLike(std::move(c), kClass, o) {}
  std::u16string Name() const override { return GetProp(u"Name").AsText(); }
  void SetName(std::u16string_view name) override { PutProp(u"Name", T(name)); }
  void SetAlternativeText(std::u16string_view text) override { PutProp(u"AlternativeText", T(text)); }
  pw::LineFormatPtr Line() override { return Wrap<ComLineFormat>(GetProp(u"Line")); }
  void SetLeft(float points) override { PutProp(u"Left", F(points)); }
  void SetTop(float points) override { PutProp(u"Top", F(points)); }
  void SetWidth(float points) override { PutProp(u"Width", F(points)); }
  void SetHeight(float points) override { PutProp(u"Height", F(points)); }
  void Flip(int32_t direction) override { CallMethod(u"Flip", {I(direction)}); }
  void Select(bool replace) override { CallMethod(u"Select", {B(replace)}); }
  void Delete() override { CallMethod(u"Delete"); }
  // Anchor is the range the shape is attached to, wrapped as a ComRange so it can be passed back
  // to Word later.
  pw::RangePtr Anchor() override { return Wrap<ComRange>(GetProp(u"Anchor")); }
};

class ComShapeRange final : public ComShapeLike<pw::ShapeRange> {
 public:
  static constexpr const char* kClass = "ShapeRange";
  ComShapeRange(std::shared_ptr<ComWordContext> c, IDispatch* o) : ComShapeLike(std::move(c), kClass, o) {}
  int32_t Count() const override { return GetProp(u"Count").AsInt(); }
  pw::ShapePtr Item(int32_t index) override { return Wrap<ComShape>(CallItem(I(index))); }
  float Left() const override { return GetProp(u"Left").AsFloat(); }
  float Top() const override { return GetProp(u"Top").AsFloat(); }
  std::u16string AlternativeText() const override { return GetProp(u"AlternativeText").AsText(); }
  // Group merges the shapes of the range and returns the resulting single Shape, wrapped as a
  // ComShape.
  pw::ShapePtr Group() override { return Wrap<ComShape>(CallMethod(u"Group")); }
};

class ComShapes final : public pw::Shapes, public ComObject {
 public:
  static constexpr const char* kClass = "Shapes";
  ComShapes(std::shared_ptr<ComWordContext> c, IDispatch* o) : ComObject(std::move(c), kClass, o) {}
  int32_t Count() const override { return GetProp(u"Count").AsInt(); }
  pw::ShapePtr Item(int32_t index) override { return Wrap<ComShape>(CallItem(I(index))); }
  // All eight arguments go positionally. DispatchOf checks the anchor before Word is called, so a
  // foreign or released range throws without a picture being added.
  pw::ShapePtr AddPicture(std::u16string_view fileName, bool linkToFile, bool saveWithDocument, float left,
                          float top, float width, float height, const pw::Range& anchor) override {
    return Wrap<ComShape>(
        CallMethod(u"AddPicture", {T(fileName), B(linkToFile), B(saveWithDocument), F(left), F(top), F(width),
                                   F(height), Var::Object(DispatchOf(anchor))}));
  }
  // Follows the same pattern as AddPicture: four coordinates in points, then the anchor range
  // checked by DispatchOf.
  pw::ShapePtr AddLine(float beginX, float beginY, float endX, float endY, const pw::Range& anchor) override {
    return Wrap<ComShape>(
        CallMethod(u"AddLine", {F(beginX), F(beginY), F(endX), F(endY), Var::Object(DispatchOf(anchor))}));
  }
};

class ComInlineShape final : public pw::InlineShape, public ComObject {
 public:
  static constexpr const char* kClass = "InlineShape";
  ComInlineShape(std::shared_ptr<ComWordContext> c, IDispatch* o) : ComObject(std::move(c), kClass, o) {}
  std::u16string AlternativeText() const override { return GetProp(u"AlternativeText").AsText(); }
  void SetAlternativeText(std::u16string_view text) override { PutProp(u"AlternativeText", T(text)); }
};

class ComInlineShapes final : public pw::InlineShapes, public ComObject {
 public:
  static constexpr const char* kClass = "InlineShapes";
  ComInlineShapes(std::shared_ptr<ComWordContext> c, IDispatch* o) : ComObject(std::move(c), kClass, o) {}
  pw::InlineShapePtr Item(int32_t index) override { return Wrap<ComInlineShape>(CallItem(I(index))); }
};

// Defined here, once ComShapeRange is complete.
pw::ShapeRangePtr ComRange::ShapeRange() { return Wrap<ComShapeRange>(GetProp(u"ShapeRange")); }

// ---- the selection

class ComSelection final : public pw::Selection, public ComObject {
 public:
  static constexpr const char* kClass = "Selection";
  ComSelection(std::shared_ptr<ComWordContext> c, IDispatch* o) : ComObject(std::move(c), kClass, o) {}
  int32_t Type() const override { return GetProp(u"Type").AsInt(); }
  int32_t Start() const override { return GetProp(u"Start").AsInt(); }
  int32_t End() const override { return GetProp(u"End").AsInt(); }
  // As with Range::SetRange, both ends are required, and the selection moves to them.
  void SetRange(int32_t start, int32_t end) override { CallMethod(u"SetRange", {I(start), I(end)}); }
  void SetText(std::u16string_view text) override { PutProp(u"Text", T(text)); }
  void TypeText(std::u16string_view text) override { CallMethod(u"TypeText", {T(text)}); }
  void InsertAfter(std::u16string_view text) override { CallMethod(u"InsertAfter", {T(text)}); }
  void Collapse(int32_t direction) override { CallMethod(u"Collapse", {I(direction)}); }
  // Unit and extend are passed as Word's integers, both always given.
  void HomeKey(int32_t unit, int32_t extend) override { CallMethod(u"HomeKey", {I(unit), I(extend)}); }
  void Delete() override { CallMethod(u"Delete"); }
  pw::CharactersPtr Characters() override { return Wrap<ComCharacters>(GetProp(u"Characters")); }
  pw::FontPtr Font() override { return Wrap<ComFont>(GetProp(u"Font")); }
  pw::ParagraphFormatPtr ParagraphFormat() override {
    return Wrap<ComParagraphFormat>(GetProp(u"ParagraphFormat"));
  }
  void ClearFormatting() override { CallMethod(u"ClearFormatting"); }
  pw::RangePtr Range() override { return Wrap<ComRange>(GetProp(u"Range")); }
  pw::FindPtr Find() override { return Wrap<ComFind>(GetProp(u"Find")); }
  void Copy() override { CallMethod(u"Copy"); }
  void Paste() override { CallMethod(u"Paste"); }
  void PasteSpecial(int32_t placement, int32_t dataType) override {
    // IconIndex, Link, Placement, DisplayAsIcon, DataType.
    CallMethod(u"PasteSpecial", {M(), M(), I(placement), M(), I(dataType)});
  }
  pw::ShapeRangePtr ShapeRange() override { return Wrap<ComShapeRange>(GetProp(u"ShapeRange")); }
  pw::InlineShapesPtr InlineShapes() override { return Wrap<ComInlineShapes>(GetProp(u"InlineShapes")); }
  // Information is a property that takes an argument, so the type goes as the argument of a
  // property get.
  int32_t Information(int32_t type) const override { return GetProp(u"Information", {I(type)}).AsInt(); }
  // Returns the Range Word gives back from GoTo, wrapped; the three selectors go positionally.
  pw::RangePtr GoTo(int32_t what, int32_t which, int32_t count) override {
    return Wrap<ComRange>(CallMethod(u"GoTo", {I(what), I(which), I(count)}));
  }
};

// ---- templates and add-ins

class ComAutoTextEntry final : public pw::AutoTextEntry, public ComObject {
 public:
  static constexpr const char* kClass = "AutoTextEntry";
  ComAutoTextEntry(std::shared_ptr<ComWordContext> c, IDispatch* o) : ComObject(std::move(c), kClass, o) {}
  std::u16string Name() const override { return GetProp(u"Name").AsText(); }
  void SetName(std::u16string_view name) override { PutProp(u"Name", T(name)); }
  void Delete() override { CallMethod(u"Delete"); }
  // DispatchOf checks the target range; richText is passed as the second argument.
  pw::RangePtr Insert(const pw::Range& where, bool richText) override {
    return Wrap<ComRange>(CallMethod(u"Insert", {Var::Object(DispatchOf(where)), B(richText)}));
  }
};

class ComAutoTextEntries final : public pw::AutoTextEntries, public ComObject {
 public:
  static constexpr const char* kClass = "AutoTextEntries";
  ComAutoTextEntries(std::shared_ptr<ComWordContext> c, IDispatch* o) : ComObject(std::move(c), kClass, o) {}
  int32_t Count() const override { return GetProp(u"Count").AsInt(); }
  pw::AutoTextEntryPtr Item(int32_t index) override { return Wrap<ComAutoTextEntry>(CallItem(I(index))); }
  // Name and index both go through CallItem; only the Var's type tells Word which was meant.
  pw::AutoTextEntryPtr Item(std::u16string_view name) override {
    return Wrap<ComAutoTextEntry>(CallItem(T(name)));
  }
  // Add(Name, Range): DispatchOf checks the range before the entry is created.
  pw::AutoTextEntryPtr Add(std::u16string_view name, const pw::Range& range) override {
    return Wrap<ComAutoTextEntry>(CallMethod(u"Add", {T(name), Var::Object(DispatchOf(range))}));
  }
};

class ComTemplate final : public pw::Template, public ComObject {
 public:
  static constexpr const char* kClass = "Template";
  ComTemplate(std::shared_ptr<ComWordContext> c, IDispatch* o) : ComObject(std::move(c), kClass, o) {}
  pw::AutoTextEntriesPtr AutoTextEntries() override {
    return Wrap<ComAutoTextEntries>(GetProp(u"AutoTextEntries"));
  }
  void Save() override { CallMethod(u"Save"); }
  bool Saved() const override { return GetProp(u"Saved").AsBool(); }
  void SetSaved(bool saved) override { PutProp(u"Saved", B(saved)); }
};

class ComTemplates final : public pw::Templates, public ComObject {
 public:
  static constexpr const char* kClass = "Templates";
  ComTemplates(std::shared_ptr<ComWordContext> c, IDispatch* o) : ComObject(std::move(c), kClass, o) {}
  // Templates are looked up by full name only.
  pw::TemplatePtr Item(std::u16string_view fullName) override {
    return Wrap<ComTemplate>(CallItem(T(fullName)));
  }
};

class ComAddIn final : public pw::AddIn, public ComObject {
 public:
  static constexpr const char* kClass = "AddIn";
  ComAddIn(std::shared_ptr<ComWordContext> c, IDispatch* o) : ComObject(std::move(c), kClass, o) {}
  std::u16string Name() const override { return GetProp(u"Name").AsText(); }
  std::u16string Path() const override { return GetProp(u"Path").AsText(); }
  void SetInstalled(bool installed) override { PutProp(u"Installed", B(installed)); }
  void Delete() override { CallMethod(u"Delete"); }
};

class ComAddIns final : public pw::AddIns, public ComObject {
 public:
  static constexpr const char* kClass = "AddIns";
  ComAddIns(std::shared_ptr<ComWordContext> c, IDispatch* o) : ComObject(std::move(c), kClass, o) {}
  int32_t Count() const override { return GetProp(u"Count").AsInt(); }
  pw::AddInPtr Item(int32_t index) override { return Wrap<ComAddIn>(CallItem(I(index))); }
  // Word is handed the text as given, full name or short name alike.
  pw::AddInPtr Item(std::u16string_view fullNameOrName) override {
    return Wrap<ComAddIn>(CallItem(T(fullNameOrName)));
  }
  pw::AddInPtr Add(std::u16string_view fileName, bool install) override {
    return Wrap<ComAddIn>(CallMethod(u"Add", {T(fileName), B(install)}));
  }
};

// ---- Office's command bars (Word 2003)

class ComCommandBarControls;

// Wraps any command-bar control. The click members connect to the button event interface, so they
// need a control that raises those events; otherwise ComEventLink throws.
class ComCommandBarControl final : public pw::CommandBarControl, public ComObject {
 public:
  static constexpr const char* kClass = "CommandBarControl";
  ComCommandBarControl(std::shared_ptr<ComWordContext> c, IDispatch* o)
      : ComObject(std::move(c), kClass, o) {}
  // Ends the click link before the other members go, so no Click reaches OnClick while the
  // handlers are being destroyed.
  ~ComCommandBarControl() override { clicks_.reset(); }
  int32_t Type() const override { return GetProp(u"Type").AsInt(); }
  void SetCaption(std::u16string_view caption) override { PutProp(u"Caption", T(caption)); }
  std::u16string Tag() const override { return GetProp(u"Tag").AsText(); }
  void SetTag(std::u16string_view tag) override { PutProp(u"Tag", T(tag)); }
  void SetVisible(bool visible) override { PutProp(u"Visible", B(visible)); }
  void SetBeginGroup(bool begin) override { PutProp(u"BeginGroup", B(begin)); }
  void SetStyle(int32_t style) override { PutProp(u"Style", I(style)); }
  void SetState(int32_t state) override { PutProp(u"State", I(state)); }
  // Word takes and gives a button's picture and mask as OLE picture objects.
  void SetPicture(pw::ButtonPicturePtr picture) override { PutPicture(u"Picture", picture); }
  void SetMask(pw::ButtonPicturePtr mask) override { PutPicture(u"Mask", mask); }
  // The first handler creates the link and all later ones share it; if no link can be made, the
  // ComEventLink constructor throws before the handler is stored. Cookies count up from 1 per
  // wrapper and are never reused, so a stale cookie cannot remove a later handler.
  pw::EventCookie AddClickHandler(ClickHandler handler) override {
    if (!clicks_) {
      // The lambda captures this, and the link may call it until the link is ended in
      // RemoveClickHandler, Drop or the destructor.
      clicks_ = std::make_unique<ComEventLink>(dispatch(), std::vector<GUID>{kCommandBarButtonEvents},
                                               [this](DISPID id, DISPPARAMS& params) {
                                                 if (id == kButtonClick) OnClick(params);
                                               });
    }
    handlers_.emplace(nextCookie_, std::move(handler));
    return nextCookie_++;
  }
  // An unknown cookie erases nothing. Once the map is empty the link is ended so Word stops
  // calling the sink, and a later AddClickHandler makes a new one.
  void RemoveClickHandler(pw::EventCookie cookie) override {
    handlers_.erase(cookie);
    if (handlers_.empty()) clicks_.reset();
  }
  void Execute() override { CallMethod(u"Execute"); }
  pw::CommandBarControlsPtr Controls() override;
  // The link is ended before the base class drops the object; the registered handlers stay in the
  // map.
  void Drop() override {
    clicks_.reset();
    ComObject::Drop();
  }

 private:
  // The canvas comes from the context given when the application wrapper was made. Without one a
  // picture cannot be decoded, so the setter throws before Word is touched.
  const platform::Canvas& Codec() const {
    if (!context()->canvas) throw PlatformError(kErrObjectNotSet, "no canvas for button pictures");
    return *context()->canvas;
  }
  // A picture's png bytes are decoded by the canvas, made into a bitmap Picture and then an
  // IPictureDisp; with no picture, disp stays empty and the property receives that empty object.
  void PutPicture(std::u16string_view member, const pw::ButtonPicturePtr& picture) {
    // Nothing clears it, as setting the property to Nothing does.
    ComRef<IPictureDisp> disp;
    if (picture)
      disp = PictureDispOf(platform::Picture::FromBitmap(Codec().LoadPicture(picture->png).pixels()));
    PutProp(member, Var::Object(disp.get()));
  }
  // rgvarg[0] is CancelDefault; rgvarg[1] is the control, which goes unread because the wrapper
  // itself is handed to each handler. The flag starts from Word's value, passes through the
  // handlers in cookie order, and is written back only when Word sent a by-reference VARIANT_BOOL.
  // Example: Word sends False and a handler leaves cancelDefault true, so Word receives
  // VARIANT_TRUE. A call with one or three arguments is ignored.
  void OnClick(DISPPARAMS& params) {
    // Click(Ctrl, CancelDefault), last to first.
    if (params.cArgs != 2) return;
    VARIANT& cancel = params.rgvarg[0];
    bool cancelDefault =
        cancel.vt == (VT_BYREF | VT_BOOL) && cancel.pboolVal && *cancel.pboolVal != VARIANT_FALSE;
    const auto handlers = handlers_;  // a handler may remove itself
    for (const auto& [cookie, handler] : handlers) handler(*this, cancelDefault);
    if (cancel.vt == (VT_BYREF | VT_BOOL) && cancel.pboolVal)
      *cancel.pboolVal = cancelDefault ? VARIANT_TRUE : VARIANT_FALSE;
  }
  // Ordered by cookie, so handlers run in the order they were added.
  std::map<pw::EventCookie, ClickHandler> handlers_;
  pw::EventCookie nextCookie_ = 1;
  std::unique_ptr<ComEventLink> clicks_;
};

class ComCommandBarControls final : public pw::CommandBarControls, public ComObject {
 public:
  static constexpr const char* kClass = "CommandBarControls";
  ComCommandBarControls(std::shared_ptr<ComWordContext> c, IDispatch* o)
      : ComObject(std::move(c), kClass, o) {}
  int32_t Count() const override { return GetProp(u"Count").AsInt(); }
  pw::CommandBarControlPtr Item(int32_t index) override {
    return Wrap<ComCommandBarControl>(CallItem(I(index)));
  }
  // Example: Add(type, id, an empty parameter, 0, true) sends Type, Id, missing, missing, True;
  // with before 3, the 3 goes in the fourth place instead.
  pw::CommandBarControlPtr Add(int32_t type, int32_t id, std::u16string_view parameter, int32_t before,
                               bool temporary) override {
    // Type, Id, Parameter, Before, Temporary; an empty parameter and no position are left out,
    // as Office takes 0 for Before as no position only in some versions.
    return Wrap<ComCommandBarControl>(
        CallMethod(u"Add", {I(type), I(id), parameter.empty() ? M() : T(parameter),
                            before > 0 ? I(before) : M(), B(temporary)}));
  }
};

// Defined after ComCommandBarControls, whose complete type Wrap needs.
pw::CommandBarControlsPtr ComCommandBarControl::Controls() {
  return Wrap<ComCommandBarControls>(GetProp(u"Controls"));
}

class ComCommandBar final : public pw::CommandBar, public ComObject {
 public:
  static constexpr const char* kClass = "CommandBar";
  ComCommandBar(std::shared_ptr<ComWordContext> c, IDispatch* o) : ComObject(std::move(c), kClass, o) {}
  std::u16string Name() const override { return GetProp(u"Name").AsText(); }
  bool Visible() const override { return GetProp(u"Visible").AsBool(); }
  void SetVisible(bool visible) override { PutProp(u"Visible", B(visible)); }
  void SetPosition(int32_t position) override { PutProp(u"Position", I(position)); }
  void SetTop(int32_t top) override { PutProp(u"Top", I(top)); }
  pw::CommandBarControlsPtr Controls() override { return Wrap<ComCommandBarControls>(GetProp(u"Controls")); }
  void Delete() override { CallMethod(u"Delete"); }
};

class ComCommandBars final : public pw::CommandBars, public ComObject {
 public:
  static constexpr const char* kClass = "CommandBars";
  ComCommandBars(std::shared_ptr<ComWordContext> c, IDispatch* o) : ComObject(std::move(c), kClass, o) {}
  int32_t Count() const override { return GetProp(u"Count").AsInt(); }
  pw::CommandBarPtr Item(int32_t index) override { return Wrap<ComCommandBar>(CallItem(I(index))); }
  pw::CommandBarPtr Item(std::u16string_view name) override { return Wrap<ComCommandBar>(CallItem(T(name))); }
  // Add(Name, Position, MenuBar, Temporary), all four given positionally.
  pw::CommandBarPtr Add(std::u16string_view name, int32_t position, bool menuBar, bool temporary) override {
    return Wrap<ComCommandBar>(CallMethod(u"Add", {T(name), I(position), B(menuBar), B(temporary)}));
  }
};

// ---- windows and views

class ComZoom final : public pw::Zoom, public ComObject {
 public:
  static constexpr const char* kClass = "Zoom";
  ComZoom(std::shared_ptr<ComWordContext> c, IDispatch* o) : ComObject(std::move(c), kClass, o) {}
  int32_t Percentage() const override { return GetProp(u"Percentage").AsInt(); }
  void SetPercentage(int32_t percent) override { PutProp(u"Percentage", I(percent)); }
};

class ComView final : public pw::View, public ComObject {
 public:
  static constexpr const char* kClass = "View";
  ComView(std::shared_ptr<ComWordContext> c, IDispatch* o) : ComObject(std::move(c), kClass, o) {}
  int32_t Type() const override { return GetProp(u"Type").AsInt(); }
  void SetType(int32_t type) override { PutProp(u"Type", I(type)); }
  bool FullScreen() const override { return GetProp(u"FullScreen").AsBool(); }
  void SetFullScreen(bool on) override { PutProp(u"FullScreen", B(on)); }
  pw::ZoomPtr Zoom() override { return Wrap<ComZoom>(GetProp(u"Zoom")); }
};

class ComPane final : public pw::Pane, public ComObject {
 public:
  static constexpr const char* kClass = "Pane";
  ComPane(std::shared_ptr<ComWordContext> c, IDispatch* o) : ComObject(std::move(c), kClass, o) {}
  pw::ViewPtr View() override { return Wrap<ComView>(GetProp(u"View")); }
};

class ComWindow final : public pw::Window, public ComObject {
 public:
  static constexpr const char* kClass = "Window";
  ComWindow(std::shared_ptr<ComWordContext> c, IDispatch* o) : ComObject(std::move(c), kClass, o) {}
  pw::ViewPtr View() override { return Wrap<ComView>(GetProp(u"View")); }
  pw::PanePtr ActivePane() override { return Wrap<ComPane>(GetProp(u"ActivePane")); }
  pw::SelectionPtr Selection() override { return Wrap<ComSelection>(GetProp(u"Selection")); }
  // Word writes into the LONG locals through by-reference arguments; they are copied into the
  // outputs only after CallMethod returns.
  void GetPoint(int32_t& left, int32_t& top, int32_t& width, int32_t& height, const pw::Range& obj) override {
    // Word writes the rectangle back through its first four arguments.
    LONG l = 0, t = 0, w = 0, h = 0;
    CallMethod(u"GetPoint", {Var::IntRef(&l), Var::IntRef(&t), Var::IntRef(&w), Var::IntRef(&h),
                             Var::Object(DispatchOf(obj))});
    left = l, top = t, width = w, height = h;
  }
  // An empty PointHit means Nothing was at the point. InterfaceOf reads the type name from the
  // object's type information, and the name is compared without regard to case; an object without
  // type information gives an empty name and throws with "()" in the message.
  pw::PointHit RangeFromPoint(int32_t x, int32_t y) override {
    // A Range, a Shape where one covers the point, or Nothing: only the object's type
    // information tells which, and a Shape's members are not a Range's.
    const Var found = CallMethod(u"RangeFromPoint", {I(x), I(y)});
    const ComRef<IDispatch> object(found.AsObject());
    if (!object) return {};
    const auto iface = InterfaceOf(object.get());
    const std::u16string kind = iface ? iface->name : u"";
    if (EqualsNoCase(kind, u"Range")) return {Wrap<ComRange>(found), nullptr};
    if (EqualsNoCase(kind, u"Shape")) return {nullptr, Wrap<ComShape>(found)};
    throw PlatformError(kErrTypeMismatch, "Word gave an object that is neither a Range nor a Shape (" +
                                              ToUtf8(kind) + ") at the point");
  }
  void Activate() override { CallMethod(u"Activate"); }
};

// ---- documents

class ComHeaderFooter final : public pw::HeaderFooter, public ComObject {
 public:
  static constexpr const char* kClass = "HeaderFooter";
  ComHeaderFooter(std::shared_ptr<ComWordContext> c, IDispatch* o) : ComObject(std::move(c), kClass, o) {}
  pw::RangePtr Range() override { return Wrap<ComRange>(GetProp(u"Range")); }
  pw::ShapesPtr Shapes() override { return Wrap<ComShapes>(GetProp(u"Shapes")); }
};

class ComHeadersFooters final : public pw::HeadersFooters, public ComObject {
 public:
  static constexpr const char* kClass = "HeadersFooters";
  ComHeadersFooters(std::shared_ptr<ComWordContext> c, IDispatch* o) : ComObject(std::move(c), kClass, o) {}
  // Item(Index), a WdHeaderFooterIndex.
  pw::HeaderFooterPtr Item(int32_t index) override { return Wrap<ComHeaderFooter>(CallItem(I(index))); }
};

class ComSection final : public pw::Section, public ComObject {
 public:
  static constexpr const char* kClass = "Section";
  ComSection(std::shared_ptr<ComWordContext> c, IDispatch* o) : ComObject(std::move(c), kClass, o) {}
  // Headers and Footers are both HeadersFooters collections, so one wrapper class serves both.
  pw::HeadersFootersPtr Headers() override { return Wrap<ComHeadersFooters>(GetProp(u"Headers")); }
  pw::HeadersFootersPtr Footers() override { return Wrap<ComHeadersFooters>(GetProp(u"Footers")); }
};

class ComSections final : public pw::Sections, public ComObject {
 public:
  static constexpr const char* kClass = "Sections";
  ComSections(std::shared_ptr<ComWordContext> c, IDispatch* o) : ComObject(std::move(c), kClass, o) {}
  int32_t Count() const override { return GetProp(u"Count").AsInt(); }
  pw::SectionPtr Item(int32_t index) override { return Wrap<ComSection>(CallItem(I(index))); }
};

class ComDocument final : public pw::Document, public ComObject {
 public:
  static constexpr const char* kClass = "Document";
  ComDocument(std::shared_ptr<ComWordContext> c, IDispatch* o) : ComObject(std::move(c), kClass, o) {}
  pw::RangePtr Content() override { return Wrap<ComRange>(GetProp(u"Content")); }
  // Range(Start, End) is a method on a document, so the two positions go as arguments.
  pw::RangePtr Range(int32_t start, int32_t end) override {
    return Wrap<ComRange>(CallMethod(u"Range", {I(start), I(end)}));
  }
  pw::ParagraphsPtr Paragraphs() override { return Wrap<ComParagraphs>(GetProp(u"Paragraphs")); }
  pw::ShapesPtr Shapes() override { return Wrap<ComShapes>(GetProp(u"Shapes")); }
  pw::SectionsPtr Sections() override { return Wrap<ComSections>(GetProp(u"Sections")); }
  // Undo(Times): True when every one of them was undone.
  bool Undo(int32_t times) override { return CallMethod(u"Undo", {I(times)}).AsBool(); }
  // SaveAs(FileName, FileFormat, LockComments, Password, AddToRecentFiles, ...): the name every
  // version still answers, where later ones added SaveAs2.
  void SaveAs(std::u16string_view fileName, int32_t fileFormat, bool addToRecentFiles) override {
    // LockComments and Password go as missing so that AddToRecentFiles lands in fifth place; the
    // later arguments are left out.
    CallMethod(u"SaveAs", {T(fileName), I(fileFormat), M(), M(), B(addToRecentFiles)});
  }
  // Close(SaveChanges, OriginalFormat, RouteDocument): wdSaveChanges -1, wdDoNotSaveChanges 0.
  void Close(bool saveChanges) override { CallMethod(u"Close", {I(saveChanges ? -1 : 0)}); }
};

class ComUndoRecord final : public pw::UndoRecord, public ComObject {
 public:
  static constexpr const char* kClass = "UndoRecord";
  ComUndoRecord(std::shared_ptr<ComWordContext> c, IDispatch* o) : ComObject(std::move(c), kClass, o) {}
  bool IsRecordingCustomRecord() const override { return GetProp(u"IsRecordingCustomRecord").AsBool(); }
  // StartCustomRecord(Name).
  void StartCustomRecord(std::u16string_view name) override { CallMethod(u"StartCustomRecord", {T(name)}); }
  void EndCustomRecord() override { CallMethod(u"EndCustomRecord"); }
};

// Used in the member-initializer list so that a null application throws before ComObject is built;
// the reference added here is the one handed to ComObject as its adopted object.
IDispatch* AddRefd(IDispatch* object) {
  if (!object) throw PlatformError(kErrObjectNotSet, "no Word application");
  object->AddRef();
  return object;
}

}  // namespace

// ---- ComObject

ComObject::ComObject(std::shared_ptr<ComWordContext> context, const char* className, IDispatch* adopted)
    : context_(std::move(context)), className_(className), object_(adopted) {
  // Every wrapper of any class passes through here, so, together with the destructor's erase, the
  // live set holds exactly the wrappers of this context that still exist.
  context_->live.insert(this);
}

ComObject::~ComObject() { context_->live.erase(this); }

// Throws, naming the class and the member, once the object is gone. The interface is read once per
// wrapper and kept even when none was found, since interfaceRead_ rather than interface_ records
// that the read happened. The name is then resolved through the context's id cache, which all
// wrappers of the application share.
DISPID ComObject::Id(std::u16string_view member) const {
  if (!object_) {
    throw PlatformError(kErrObjectNotSet,
                        std::string("Word's ") + className_ + " was released calling " + ToUtf8(member));
  }
  if (!interfaceRead_) {
    interface_ = InterfaceOf(object_.get(), false);
    interfaceRead_ = true;
  }
  return context_->ids.Lookup(object_.get(), interface_ ? &*interface_ : nullptr, member);
}

// The extra arguments serve properties that take an argument, such as Information and
// International.
Var ComObject::GetProp(std::u16string_view member, const std::vector<Var>& args) const {
  return InvokeId(object_.get(), Id(member), member, args, DISPATCH_PROPERTYGET);
}

void ComObject::PutProp(std::u16string_view member, const Var& value) {
  InvokeId(object_.get(), Id(member), member, {value}, DISPATCH_PROPERTYPUT);
}

// The plain methods above call this with no arguments; any arguments given, missing ones included,
// go in the order listed.
Var ComObject::CallMethod(std::u16string_view member, const std::vector<Var>& args) {
  return InvokeId(object_.get(), Id(member), member, args, DISPATCH_METHOD);
}

Var ComObject::CallItem(const Var& index) {
  // Flags both a method and a property get, so the call works whether the collection declares Item
  // as a method or as a property.
  return InvokeId(object_.get(), Id(u"Item"), u"Item", {index}, DISPATCH_METHOD | DISPATCH_PROPERTYGET);
}

// ---- the Documents collection

int32_t ComDocuments::Count() const { return GetProp(u"Count").AsInt(); }
// Add(Template, NewTemplate, DocumentType, Visible).
pw::DocumentPtr ComDocuments::Add(bool newTemplate, bool visible) {
  // With the defaults (no new template, visible), Add is sent with no arguments; otherwise
  // Template and DocumentType go as missing. Example: Add(true, false) sends missing, True,
  // missing, False.
  if (!newTemplate && visible) return Wrap<ComDocument>(CallMethod(u"Add"));
  return Wrap<ComDocument>(CallMethod(u"Add", {M(), B(newTemplate), M(), B(visible)}));
}

// ---- the Application

namespace {

// Each application wrapper gets a context of its own, so the live set, id cache and canvas belong
// to one application and to the wrappers made from it.
std::shared_ptr<ComWordContext> ContextWith(const platform::Canvas* canvas) {
  auto context = std::make_shared<ComWordContext>();
  context->canvas = canvas;
  return context;
}

}  // namespace

// Takes its own reference to application through AddRefd, and records the canvas that command-bar
// pictures are decoded with.
ComWordApplication::ComWordApplication(IDispatch* application, const platform::Canvas* canvas)
    : ComObject(ContextWith(canvas), kClass, AddRefd(application)) {}

// Ends the event link before the handlers map is destroyed, so no event reaches OnDoubleClick
// during destruction.
ComWordApplication::~ComWordApplication() { events_.reset(); }

// Drops every wrapper made from this application, this one included, since it too is in the live
// set.
void ComWordApplication::Release() {
  // Copied: dropping may end event links, which touch nothing in the set.
  const std::set<ComObject*> live = context()->live;
  for (ComObject* object : live) object->Drop();
}

// Ends the link and forgets the handlers before ComObject::Drop runs; nextCookie_ keeps counting,
// so cookies stay unique after a drop.
void ComWordApplication::Drop() {
  events_.reset();
  doubleClickHandlers_.clear();
  ComObject::Drop();
}

std::u16string ComWordApplication::Version() const { return GetProp(u"Version").AsText(); }
// Wrapped as ComDocuments, whose members are defined further up in this file.
pw::DocumentsPtr ComWordApplication::Documents() { return Wrap<ComDocuments>(GetProp(u"Documents")); }

// Compares the first eight bytes of head with kCompoundFile; a head shorter than eight bytes never
// matches. The literal carries a ninth terminating byte, which the explicit length of 8 leaves
// out.
bool ComWordApplication::IsOwnTemplateFile(std::string_view head) const {
  static constexpr char kCompoundFile[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
  return head.size() >= 8 && head.compare(0, 8, std::string_view(kCompoundFile, 8)) == 0;
}
pw::DocumentPtr ComWordApplication::ActiveDocument() { return Wrap<ComDocument>(GetProp(u"ActiveDocument")); }
pw::SelectionPtr ComWordApplication::Selection() { return Wrap<ComSelection>(GetProp(u"Selection")); }
pw::WindowPtr ComWordApplication::ActiveWindow() { return Wrap<ComWindow>(GetProp(u"ActiveWindow")); }
void ComWordApplication::SetScreenUpdating(bool on) { PutProp(u"ScreenUpdating", B(on)); }
void ComWordApplication::Activate() { CallMethod(u"Activate"); }
int32_t ComWordApplication::DisplayAlerts() const { return GetProp(u"DisplayAlerts").AsInt(); }
void ComWordApplication::SetDisplayAlerts(int32_t alerts) { PutProp(u"DisplayAlerts", I(alerts)); }
pw::AddInsPtr ComWordApplication::AddIns() { return Wrap<ComAddIns>(GetProp(u"AddIns")); }
pw::TemplatesPtr ComWordApplication::Templates() { return Wrap<ComTemplates>(GetProp(u"Templates")); }
pw::TemplatePtr ComWordApplication::NormalTemplate() { return Wrap<ComTemplate>(GetProp(u"NormalTemplate")); }
pw::TemplatePtr ComWordApplication::CustomizationContext() {
  return Wrap<ComTemplate>(GetProp(u"CustomizationContext"));
}
// Runs the same checks as DispatchOf, for templates: only a live ComTemplate can be handed back to
// Word.
void ComWordApplication::SetCustomizationContext(const pw::Template& context) {
  const auto* com = dynamic_cast<const ComTemplate*>(&context);
  if (!com) throw PlatformError(kErrTypeMismatch, "a template of another Word was passed to Word");
  if (!com->dispatch()) throw PlatformError(kErrObjectNotSet, "the template was released");
  PutProp(u"CustomizationContext", Var::Object(com->dispatch()));
}
// Word before 2010 has no such member: the call fails as one to a member an object lacks.
pw::UndoRecordPtr ComWordApplication::UndoRecord() { return Wrap<ComUndoRecord>(GetProp(u"UndoRecord")); }
pw::CommandBarsPtr ComWordApplication::CommandBars() { return Wrap<ComCommandBars>(GetProp(u"CommandBars")); }
// International(Index) is a property that takes an argument; the result is read as text.
std::u16string ComWordApplication::International(int32_t index) const {
  return GetProp(u"International", {I(index)}).AsText();
}

// The link tries the interfaces of kApplicationEvents in order and keeps the first one Word
// offers. It is made for the first handler only, and a failure throws before the handler is
// stored. Cookies work as for command-bar controls.
pw::EventCookie ComWordApplication::AddWindowBeforeDoubleClick(BeforeDoubleClickHandler handler) {
  if (!events_) {
    events_ = std::make_unique<ComEventLink>(
        dispatch(), std::vector<GUID>(std::begin(kApplicationEvents), std::end(kApplicationEvents)),
        [this](DISPID id, DISPPARAMS& params) {
          if (id == kWindowBeforeDoubleClick) OnDoubleClick(params);
        });
  }
  doubleClickHandlers_.emplace(nextCookie_, std::move(handler));
  return nextCookie_++;
}

// Once no handler remains, the link is ended; a later add connects again.
void ComWordApplication::RemoveWindowBeforeDoubleClick(pw::EventCookie cookie) {
  doubleClickHandlers_.erase(cookie);
  if (doubleClickHandlers_.empty()) events_.reset();
}

// rgvarg[1] is Sel; when it gives no object, the event returns with Cancel untouched. The
// selection is wrapped on the stack for the length of the call, so a handler may use it only while
// it runs. The cancel flag passes through the handlers in cookie order and is written back only to
// a by-reference VARIANT_BOOL, as for control clicks.
void ComWordApplication::OnDoubleClick(DISPPARAMS& params) {
  // WindowBeforeDoubleClick(Sel, Cancel), last to first.
  if (params.cArgs != 2) return;
  VARIANT& cancel = params.rgvarg[0];
  IDispatch* sel = Var(params.rgvarg[1]).AsObject();
  if (!sel) return;
  ComSelection selection(context(), sel);
  bool cancelled = cancel.vt == (VT_BYREF | VT_BOOL) && cancel.pboolVal && *cancel.pboolVal != VARIANT_FALSE;
  const auto handlers = doubleClickHandlers_;  // a handler may remove itself
  for (const auto& [cookie, handler] : handlers) handler(selection, cancelled);
  if (cancel.vt == (VT_BYREF | VT_BOOL) && cancel.pboolVal)
    *cancel.pboolVal = cancelled ? VARIANT_TRUE : VARIANT_FALSE;
}

}  // namespace tarnwick::win32
