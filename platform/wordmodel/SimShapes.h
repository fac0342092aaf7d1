/*
 * Declares handles for a simulated document's floating shapes and inline pictures, plus helpers
 * that turn shapes and clipboard images into pictures and place shapes on a page. Each handle
 * holds shared pointers to its document or story and to a state record, so handles are cheap to
 * make and several can refer to one shape. The state's deleted flag makes handles to a removed
 * shape throw. SimShapes and SimInlineShapes read their document afresh on each call, while
 * SimShapeRange keeps the list it was given.
 */
#pragma once
// Floating shapes (Shape, ShapeRange, Shapes) and inline pictures (InlineShape, InlineShapes) of
// a simulated document.
#include <memory>
#include <vector>

#include "base/error.h"
#include "platform/clipboard.h"
#include "platform/wordmodel/SimDocument.h"

namespace tarnwick::sim::word {

// Word's "object has been deleted".
inline constexpr int32_t kWdErrDeleted = 5825;

// What a copy of the shape puts on the clipboard: its picture, or a blank one of its size.
RichPicture ShapePicture(const RichShape& shape);
// Keeps the clipboard image's PNG bytes as they are and derives the size in points from its pixel
// size.
RichPicture PictureFromClip(const platform::ClipImage& image);
// A transparent PNG of the given size in pixels (at least 1 x 1, at most 4096 x 4096).
std::string BlankPng(int32_t width, int32_t height);
// Where the shape lies: the page of its anchor, and its top-left corner on that page in points.
void ShapePagePlace(const SimDocument& doc, const RichShape& shape, int32_t& page, float& x, float& y);

// Shape.Line and its ForeColor: the line's own settings (line shapes only).
class SimColorFormat final : public pw::ColorFormat {
 public:
  // Shares the shape's state, so the colour set here becomes that shape's line colour.
  explicit SimColorFormat(std::shared_ptr<ShapeState> state) : s_(std::move(state)) {}
  void SetRGB(int32_t color) override;

 private:
  std::shared_ptr<ShapeState> s_;
};

// Writes straight into the shared state, and each setter first throws if the shape is deleted.
class SimLineFormat final : public pw::LineFormat {
 public:
  explicit SimLineFormat(std::shared_ptr<ShapeState> state) : s_(std::move(state)) {}
  void SetEndArrowheadStyle(int32_t style) override;
  void SetWeight(float points) override;
  pw::ColorFormatPtr ForeColor() override;

 private:
  std::shared_ptr<ShapeState> s_;
};

class SimShape final : public pw::Shape {
 public:
  // A handle over one shape's state within one story; copies and other handles see the same data.
  SimShape(std::shared_ptr<SimDocument> doc, std::shared_ptr<ShapeState> state)
      : doc_(std::move(doc)), s_(std::move(state)) {}
  // Returns the shared record itself, the same one that selection lists hold for this shape.
  const std::shared_ptr<ShapeState>& state() const { return s_; }

  std::u16string Name() const override { return Data().name; }
  void SetName(std::u16string_view name) override;
  pw::LineFormatPtr Line() override;
  int32_t Type() const { return Data().kind; }
  float Left() const { return Data().left; }
  // Setting the position or size also moves or scales a group's members.
  void SetLeft(float points) override;
  float Top() const { return Data().top; }
  void SetTop(float points) override;
  float Width() const override { return Data().width; }
  void SetWidth(float points) override;
  float Height() const override { return Data().height; }
  void SetHeight(float points) override;
  int32_t RelativeHorizontalPosition() const { return Data().relativeHorizontal; }
  void SetRelativeHorizontalPosition(int32_t frame) override;
  int32_t RelativeVerticalPosition() const { return Data().relativeVertical; }
  void SetRelativeVerticalPosition(int32_t frame) override;
  std::u16string AlternativeText() const { return Data().altText; }
  // Goes through Data, so like every other accessor it throws on a deleted shape.
  void SetAlternativeText(std::u16string_view text) override { Data().altText = text; }
  void Flip(int32_t direction) override;
  void Select(bool replace) override;
  void Delete() override;
  pw::RangePtr Anchor() override;

 private:
  // The story that holds the shape, used for frame origins, removal and selection.
  std::shared_ptr<SimDocument> doc_;
  std::shared_ptr<ShapeState> s_;
  RichShape& Data() const;
};

// A fixed list of shapes: getters read the first one, setters apply to each in turn, and an empty
// list throws in both cases.
class SimShapeRange final : public pw::ShapeRange {
 public:
  SimShapeRange(std::shared_ptr<SimDocument> doc, std::vector<std::shared_ptr<ShapeState>> shapes)
      : doc_(std::move(doc)), shapes_(std::move(shapes)) {}
  int32_t Count() const override { return static_cast<int32_t>(shapes_.size()); }
  pw::ShapePtr Item(int32_t index) override;
  float Left() const override { return First().Left(); }
  void SetLeft(float points) {
    // Every shape gets the same left, so the shapes are lined up rather than shifted together.
    Each([=](SimShape& s) { s.SetLeft(points); });
  }
  float Top() const override { return First().Top(); }
  void SetTop(float points) {
    Each([=](SimShape& s) { s.SetTop(points); });
  }
  float Width() const override { return First().Width(); }
  void SetWidth(float points) {
    Each([=](SimShape& s) { s.SetWidth(points); });
  }
  float Height() const override { return First().Height(); }
  void SetHeight(float points) {
    Each([=](SimShape& s) { s.SetHeight(points); });
  }
  int32_t RelativeHorizontalPosition() const { return First().RelativeHorizontalPosition(); }
  void SetRelativeHorizontalPosition(int32_t frame) override {
    Each([=](SimShape& s) { s.SetRelativeHorizontalPosition(frame); });
  }
  int32_t RelativeVerticalPosition() const { return First().RelativeVerticalPosition(); }
  void SetRelativeVerticalPosition(int32_t frame) override {
    Each([=](SimShape& s) { s.SetRelativeVerticalPosition(frame); });
  }
  std::u16string AlternativeText() const override { return First().AlternativeText(); }
  void SetAlternativeText(std::u16string_view text) {
    Each([=](SimShape& s) { s.SetAlternativeText(text); });
  }
  // Replaces the listed shapes with one group and leaves the range holding only that group.
  pw::ShapePtr Group() override;
  void Delete() {
    Each([](SimShape& s) { s.Delete(); });
  }

 private:
  std::shared_ptr<SimDocument> doc_;
  std::vector<std::shared_ptr<ShapeState>> shapes_;
  SimShape First() const;
  template <class F>
  void Each(F&& f) {
    // A handle is made for each stored state. If f throws on one shape, the shapes before it keep
    // their change.
    if (shapes_.empty()) throw PlatformError(pw::kWdErrCommandFailed, "no shape is selected");
    for (auto& s : shapes_) {
      SimShape shape(doc_, s);
      f(shape);
    }
  }
};

// The document's floating shapes, read live, so Count and the 1-based Item follow the current
// list.
class SimShapes final : public pw::Shapes {
 public:
  explicit SimShapes(std::shared_ptr<SimDocument> doc) : doc_(std::move(doc)) {}
  int32_t Count() const override { return static_cast<int32_t>(doc_->shapes().size()); }
  pw::ShapePtr Item(int32_t index) override;
  pw::ShapePtr AddPicture(std::u16string_view fileName, bool linkToFile, bool saveWithDocument, float left,
                          float top, float width, float height, const pw::Range& anchor) override;
  pw::ShapePtr AddLine(float beginX, float beginY, float endX, float endY, const pw::Range& anchor) override;

 private:
  std::shared_ptr<SimDocument> doc_;
  // Turns the anchor range into a clamped position in this document, or throws.
  int32_t AnchorOf(const pw::Range& anchor) const;
};

// HeaderFooter.Shapes: the floating shapes of every header and footer of a document, story by
// story in the order of their story types. A shape added goes into the anchor's header or footer.
class SimHeaderFooterShapes final : public pw::Shapes {
 public:
  // Built on the main document; the header and footer stories are looked up again on each call.
  explicit SimHeaderFooterShapes(std::shared_ptr<SimDocument> main) : main_(std::move(main)) {}
  int32_t Count() const override;
  pw::ShapePtr Item(int32_t index) override;
  pw::ShapePtr AddPicture(std::u16string_view fileName, bool linkToFile, bool saveWithDocument, float left,
                          float top, float width, float height, const pw::Range& anchor) override;
  pw::ShapePtr AddLine(float beginX, float beginY, float endX, float endY, const pw::Range& anchor) override;

 private:
  std::shared_ptr<SimDocument> main_;
  std::vector<std::shared_ptr<SimDocument>> Stories() const;
  // Returns the SimShapes of the anchor's header or footer story, and throws for any other range.
  SimShapes StoryOf(const pw::Range& anchor) const;
};

// A handle over one inline picture's shared state; reading or writing the alt text throws once the
// picture is deleted.
class SimInlineShape final : public pw::InlineShape {
 public:
  SimInlineShape(std::shared_ptr<SimDocument> doc, std::shared_ptr<PicState> state)
      : doc_(std::move(doc)), s_(std::move(state)) {}
  std::u16string AlternativeText() const override { return Pic().altText; }
  void SetAlternativeText(std::u16string_view text) override { Pic().altText = text; }

 private:
  std::shared_ptr<SimDocument> doc_;
  std::shared_ptr<PicState> s_;
  RichPicture& Pic() const;
};

// The inline pictures within a position range. Positions are rescanned on each call, so Count and
// Item follow edits to the text.
class SimInlineShapes final : public pw::InlineShapes {
 public:
  SimInlineShapes(std::shared_ptr<SimDocument> doc, std::shared_ptr<LivePos> pos)
      : doc_(std::move(doc)), pos_(std::move(pos)) {}
  int32_t Count() const { return static_cast<int32_t>(Positions().size()); }
  pw::InlineShapePtr Item(int32_t index) override;

 private:
  std::shared_ptr<SimDocument> doc_;
  // The range whose picture characters are counted; it is held shared and read afresh on each
  // call.
  std::shared_ptr<LivePos> pos_;
  std::vector<int32_t> Positions() const;
};

}  // namespace tarnwick::sim::word
