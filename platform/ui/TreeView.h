#pragma once
#include "platform/ui/ImageList.h"
#include "platform/ui/Window.h"

namespace tarnwick::platform::ui {

// The tree-view control. Nodes are numbered from 1 in the order they were added (Index), as the
// platform's Nodes collection numbers them; removing a node renumbers the rest.
class TreeView : public Window {
 public:
  // A click of the user on a node (not a selection made by the program).
  Event<int32_t> NodeClick;  // nodeIndex
  // The user finished editing a label; setting cancel to true keeps the old text.
  Event<bool&, std::u16string&> AfterLabelEdit;  // cancel, newText

  // Adds a node as the last child of `parentIndex` (0: a root node) and returns its index.
  // PlatformError(kErrInvalidArgument) for a key already in use or a parent that does not exist.
  virtual int32_t AddNode(int32_t parentIndex, std::u16string_view key, std::u16string_view text,
                          int32_t image = 0, int32_t selectedImage = 0) = 0;
  virtual void Clear() = 0;
  virtual int32_t NodeCount() const = 0;
  // Node members; PlatformError(kErrSubscript) for an index out of range.
  virtual void SetNodeExpanded(int32_t index, bool v) = 0;
  // 0 when no node is selected.
  virtual int32_t SelectedIndex() const = 0;
  virtual void SetSelectedIndex(int32_t index) = 0;
  // Puts the selected node's label into edit mode; the user's answer ends it with AfterLabelEdit.
  virtual void StartLabelEdit() = 0;
  virtual void SetImageList(ImageList* list) = 0;
  virtual void SetHasBorder(bool v) = 0;
};

}  // namespace tarnwick::platform::ui
