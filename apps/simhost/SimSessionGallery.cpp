// The gallery's tree on the simulated machine: a category clicked.
#include <ostream>

#include "apps/session/ScriptGallery.h"
#include "apps/simhost/SimSession.h"
#include "base/error.h"
#include "base/text.h"
#include "platform/forms/FormsTreeView.h"

namespace tarnwick::sim {

// Node numbers are 1-based and are checked against NodeCount before the click. DoEvents then lets
// the tree's handlers run before the next script step.
void SimSession::ClickTreeNode(std::u16string_view control, int32_t node) {
  auto* tree = dynamic_cast<forms::FormsTreeView*>(&ResolveControl(control));
  if (!tree) throw ScriptError("not a tree: " + ToUtf8(control));
  if (node < 1 || node > tree->NodeCount()) throw ScriptError("the tree has no node " + std::to_string(node));
  tree->UserClickNode(node);
  m_.ui.DoEvents();
}

}  // namespace tarnwick::sim
