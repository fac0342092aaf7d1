// The session's verbs for the picture gallery: clicking a category in its tree, answering a
// label edit, and checking (as every host checks) that the gallery's three
// stores (index, picture files, template entries) agree about a picture.
#include <ostream>

#include "apps/session/ScriptGallery.h"
#include "apps/simhost/SimSession.h"
#include "base/error.h"
#include "base/text.h"
#include "platform/forms/FormsTreeView.h"

namespace tarnwick::sim {

namespace {
float GalleryNumber(std::u16string_view text) {
  try {
    return std::stof(ToUtf8(text));
  } catch (const std::exception&) {
    throw ScriptError("not a number: " + ToUtf8(text));
  }
}
}  // namespace

std::optional<bool> SimSession::RunGalleryVerb(const std::vector<std::u16string>& t) {
  const std::u16string& action = t[0];
  const auto need = [&](size_t n) {
    if (t.size() != n + 1) throw ScriptError(ToUtf8(action) + " takes " + std::to_string(n) + " argument(s)");
  };
  if (action == u"tree") {
    // tree WINDOW.CONTROL NODE: the user clicks the node (1 is the root).
    need(2);
    auto* tree = dynamic_cast<forms::FormsTreeView*>(&ResolveControl(t[1]));
    if (!tree) throw ScriptError("not a tree: " + ToUtf8(t[1]));
    const auto n = static_cast<int32_t>(GalleryNumber(t[2]));
    if (n < 1 || n > tree->NodeCount()) throw ScriptError("the tree has no node " + ToUtf8(t[2]));
    tree->UserClickNode(n);
    m_.ui.DoEvents();
    return true;
  }
  if (action == u"label-edit") {
    need(1);
    m_.ui.QueueLabelEdit(t[1]);
    return true;
  }
  return RunGalleryCheck(
      t, m_.files, m_.codePage, m_.word, [this](std::u16string_view path) { return AddinPath(path); }, err_);
}

}  // namespace tarnwick::sim
