/*
 * Keeps the tree as a flat vector in insertion order, each node naming its parent by a stable id,
 * while callers use 1-based positions. The selection is held as an id so it stays with its node,
 * and SelectedIndex turns it back into a position by searching. Rows lays out the visible rows
 * depth first for both Paint and LabelRect, so measured label places match the drawing. Label
 * editing begins in StartLabelEdit. The native side reports the end through a kEndLabelEdit
 * message, and UserEndLabelEdit raises AfterLabelEdit and stores the result.
 */
#include "platform/forms/FormsTreeView.h"

#include <algorithm>
#include <functional>

#include "base/error.h"
#include "base/text.h"
#include "platform/canvas/AccessText.h"
#include "platform/canvas/Graphics.h"
#include "platform/forms/FacePaint.h"

namespace tarnwick::forms {

using namespace platform::ui;
using platform::RectI;

FormsTreeView::TreeNode& FormsTreeView::At(int32_t index) {
  // Positions are 1-based; 0 or anything above the count throws a subscript error.
  if (index < 1 || index > NodeCount()) throw PlatformError(kErrSubscript, "Index out of bounds");
  return nodes_[static_cast<size_t>(index - 1)];
}

const FormsTreeView::TreeNode& FormsTreeView::At(int32_t index) const {
  if (index < 1 || index > NodeCount()) throw PlatformError(kErrSubscript, "Index out of bounds");
  return nodes_[static_cast<size_t>(index - 1)];
}

int32_t FormsTreeView::AddNode(int32_t parentIndex, std::u16string_view key, std::u16string_view text,
                               int32_t image, int32_t selectedImage) {
  uint64_t parentId = 0;
  // Parent index 0 gives parent id 0, the top level that Rows starts from.
  if (parentIndex != 0) {
    if (parentIndex < 1 || parentIndex > NodeCount())
      throw PlatformError(kErrInvalidArgument, "Element not found");
    parentId = nodes_[static_cast<size_t>(parentIndex - 1)].id;
  }
  // Empty keys may repeat; a non-empty key must be unique, checked by a linear scan.
  if (!key.empty())
    for (const auto& n : nodes_)
      if (n.key == key) throw PlatformError(kErrInvalidArgument, "Key is not unique in collection");
  // The node goes at the end, so its position is the new count.
  nodes_.push_back({nextId_++, parentId, std::u16string(key), std::u16string(text), image, selectedImage});
  return NodeCount();
}

void FormsTreeView::Clear() {
  nodes_.clear();
  // The id counter is not reset, so ids handed out before are not given again.
  selected_ = 0;
  editing_ = false;
}

int32_t FormsTreeView::SelectedIndex() const {
  for (size_t i = 0; i < nodes_.size(); ++i)
    if (nodes_[i].id == selected_) return static_cast<int32_t>(i + 1);
  return 0;
}

// 0 clears the selection; any other out-of-range position throws through At.
void FormsTreeView::SetSelectedIndex(int32_t index) { selected_ = index == 0 ? 0 : At(index).id; }

void FormsTreeView::StartLabelEdit() {
  // Editing needs a selected node; the flag is set before the native edit begins.
  if (SelectedIndex() == 0) return;
  editing_ = true;
  engine_.native().BeginLabelEdit(hwnd_);
}

intptr_t FormsTreeView::DefaultProc(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  // lParam points to the edited text, empty for a cancelled edit; lParam 0 falls through to the
  // engine's default handling.
  if (message == kEndLabelEdit && lParam != 0) {
    UserEndLabelEdit(*reinterpret_cast<const std::optional<std::u16string>*>(lParam));
    return 0;
  }
  return FormsNode::DefaultProc(message, wParam, lParam);
}

void FormsTreeView::UserClickNode(int32_t index) {
  SetSelectedIndex(index);
  if (NodeClick) NodeClick(index);
}

void FormsTreeView::UserEndLabelEdit(std::optional<std::u16string> text) {
  // An end with no edit in progress is ignored, and the flag is cleared first, so a second end
  // report does nothing.
  if (!editing_) return;
  editing_ = false;
  int32_t index = SelectedIndex();
  if (!text || index == 0) return;
  bool cancel = false;
  std::u16string newText = *text;
  if (AfterLabelEdit) AfterLabelEdit(cancel, newText);
  // The handler may cancel, change the text or change the selection, so the text is stored only if
  // the same node is still selected.
  if (!cancel && SelectedIndex() == index) SetNodeText(index, newText);
}

PixelRect FormsTreeView::NonClient() const { return border_ ? PixelRect{2, 2, 2, 2} : PixelRect{}; }

std::vector<FormsTreeView::Row> FormsTreeView::Rows(
    const std::function<platform::SizeI(std::u16string_view)>& measure, int32_t height) const {
  std::vector<Row> shown;
  PixelRect nc = NonClient();
  // The row height is the taller of the height of "Ag" and the image height, plus 2; 13-pixel text
  // and 16-pixel images give 18.
  int32_t lineHeight = measure(u"Ag").cy;
  int32_t rowHeight = std::max(lineHeight, images_ ? images_->ImageHeight() : 0) + 2;
  int32_t top = nc.top + 1;
  // Rows in tree order, children of collapsed nodes hidden.
  std::function<void(uint64_t, int32_t)> rows = [&](uint64_t parentId, int32_t depth) {
    // Rows stop once the next top reaches the bottom border, so nodes past the visible height get
    // no row.
    for (size_t i = 0; i < nodes_.size() && top < height - nc.bottom; ++i) {
      const TreeNode& n = nodes_[i];
      if (n.parent != parentId) continue;
      // Indent is 4 pixels past the border plus 19 per level; depth 2 with the 2-pixel border puts
      // the image at 44.
      Row row{i, nc.left + 4 + depth * 19, {}};
      int32_t left = row.imageLeft;
      // The label moves right past the image and 3 more pixels only when the node's image index is
      // valid in the list.
      if (images_ && n.image >= 1 && n.image <= images_->Count()) left += images_->ImageWidth() + 3;
      row.label = {left, top, left + measure(n.text).cx + 4, top + rowHeight};
      shown.push_back(row);
      top += rowHeight;
      // Children follow their parent directly, and only when it is expanded.
      if (n.expanded) rows(n.id, depth + 1);
    }
  };
  rows(0, 0);
  return shown;
}

std::optional<PixelRect> FormsTreeView::LabelRect(int32_t index, const platform::Canvas& canvas) const {
  // Returns the label in control coordinates, or nullopt when the node is under a collapsed parent
  // or below the visible rows; a bad position throws.
  const uint64_t id = At(index).id;
  for (const Row& row :
       Rows([&](std::u16string_view t) { return canvas.TextExtent(t, font_); }, rect.Height()))
    if (nodes_[row.node].id == id) return row.label;
  return std::nullopt;
}

void FormsTreeView::Paint(platform::Surface& s, int32_t x, int32_t y) {
  RectI r{x, y, x + rect.Width(), y + rect.Height()};
  s.FillRect(r, FacePaint::Color(*this, backColor_));
  // Measuring with the drawing surface keeps the layout in step with the text drawn.
  for (const Row& row : Rows([&](std::u16string_view t) { return s.TextExtent(t, font_); }, rect.Height())) {
    const TreeNode& n = nodes_[row.node];
    RectI label{x + row.label.left, y + row.label.top, x + row.label.right, y + row.label.bottom};
    if (images_ && n.image >= 1 && n.image <= images_->Count()) {
      int32_t iw = images_->ImageWidth(), ih = images_->ImageHeight();
      // The selected node uses its selected image when that index is valid, else its normal one,
      // centred in the row height.
      s.DrawPicture(
          images_->Item(n.id == selected_ && n.selectedImage >= 1 && n.selectedImage <= images_->Count()
                            ? n.selectedImage
                            : n.image),
          x + row.imageLeft, label.top + (label.Height() - ih) / 2, iw, ih);
    }
    bool selected = n.id == selected_;
    // The highlight covers only the label, not the image.
    if (selected) s.FillRect(label, FacePaint::Color(*this, FacePaint::SysColor(platform::kColorHighlight)));
    s.DrawText(
        n.text, {label.left + 2, label.top, label.right, label.bottom}, font_,
        FacePaint::Color(*this, selected ? FacePaint::SysColor(platform::kColorHighlightText) : foreColor_),
        platform::kDtSingleLine | platform::kDtVCenter | platform::kDtNoPrefix);
  }
  if (border_) FacePaint::SunkenEdge(s, r);
}

}  // namespace tarnwick::forms
