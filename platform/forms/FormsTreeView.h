#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/FormsForm.h"
#include "platform/ui/Form.h"

namespace tarnwick::forms {

class FormsTreeView final : public FormsWindow<platform::ui::TreeView> {
 public:
  void Paint(platform::Surface& target, int32_t x, int32_t y) override;
  platform::ui::PixelRect NonClient() const override;
  FormsTreeView(FormsEngine& s, FormsForm* f, std::u16string n, int32_t i)
      : FormsWindow(s, u"TreeView", false, f, std::move(n), i) {
    backColor_ = 0xFFFFFF;
  }
  bool CanTakeFocus() const override { return true; }
  intptr_t DefaultProc(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
  int32_t AddNode(int32_t parentIndex, std::u16string_view key, std::u16string_view text, int32_t image,
                  int32_t selectedImage) override;
  void Clear() override;
  int32_t NodeCount() const override { return static_cast<int32_t>(nodes_.size()); }
  std::u16string NodeText(int32_t index) const { return At(index).text; }
  bool Editing() const { return editing_; }
  void SetNodeText(int32_t index, std::u16string_view text) { At(index).text = text; }
  void SetNodeExpanded(int32_t index, bool v) override { At(index).expanded = v; }
  int32_t SelectedIndex() const override;
  void SetSelectedIndex(int32_t index) override;
  void StartLabelEdit() override;
  void SetImageList(platform::ui::ImageList* list) override { images_ = list; }
  void SetHasBorder(bool v) override { border_ = v; }

  // The user clicks a node: it becomes selected and NodeClick is raised.
  void UserClickNode(int32_t index);
  // The user ends the label edit that StartLabelEdit began (nullopt: Esc).
  void UserEndLabelEdit(std::optional<std::u16string> text);
  // Where a node's label is shown, in the tree view's own pixels; none for a node scrolled out
  // or under a collapsed one. The in-place edit box opens over it.
  std::optional<PixelRect> LabelRect(int32_t index, const platform::Canvas& canvas) const;

 private:
  // A shown row: the node's index, its image's left edge and its label's rectangle (own pixels).
  struct Row {
    size_t node;
    int32_t imageLeft;
    PixelRect label;
  };
  std::vector<Row> Rows(const std::function<platform::SizeI(std::u16string_view)>& measure,
                        int32_t height) const;
  struct TreeNode {
    uint64_t id;
    uint64_t parent;  // 0 for a root node
    std::u16string key;
    std::u16string text;
    int32_t image;
    int32_t selectedImage;
    bool expanded = false;
  };
  TreeNode& At(int32_t index);
  const TreeNode& At(int32_t index) const;
  std::vector<TreeNode> nodes_;
  uint64_t nextId_ = 1;
  uint64_t selected_ = 0;
  bool editing_ = false;
  platform::ui::ImageList* images_ = nullptr;
  bool border_ = true;
};

}  // namespace tarnwick::forms
