// The session's verbs for the picture gallery: clicking a category in its tree, answering a
// label edit, and checking that the gallery's three
// stores (index, picture files, template entries) agree about a picture.
#include <ostream>

#include "apps/simhost/SimSession.h"
#include "base/error.h"
#include "base/text.h"
#include "platform/forms/FormsTreeView.h"
#include "platform/pugixml/PugiXml.h"
#include "platform/wordmodel/SimDocument.h"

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
  if (action == u"expect-gallery" || action == u"expect-no-gallery") {
    // expect-gallery NAME CATEGORY POSITION: an index item of that name in the category (its
    // position among the categories, from 1) at that position, its picture file, and its entry.
    const bool present = action == u"expect-gallery";
    need(present ? 3 : 1);
    const std::u16string& name = t[1];
    platform::PugiXmlFactory xml(m_.codePage);
    auto doc = xml.CreateDocument();
    doc->Load(m_.files.ReadBytes(AddinPath(u"picData.xml")));
    std::u16string where;
    int32_t classNo = 0;
    for (platform::XmlElement c : doc->ElementsByTagName({}, u"picClass")) {
      ++classNo;
      for (platform::XmlElement item : doc->Children(c)) {
        if (doc->GetAttribute(item, u"Name") != name) continue;
        where = FromUtf8(std::to_string(classNo)) + u" " + doc->GetAttribute(item, u"picPos").value_or(u"");
        if (doc->GetAttribute(item, u"Path") != name + u".jpg")
          where += u" (path " + doc->GetAttribute(item, u"Path").value_or(u"") + u")";
      }
    }
    const bool file = m_.files.FileExists(AddinPath(u"Pic\\" + name + u".jpg"));
    bool entry = false;
    ResumeNext([&] {
      entry = m_.word.Templates()->Item(AddinPath(u"VudiZede.dot"))->AutoTextEntries()->Item(name) != nullptr;
    });
    const std::u16string want = present ? t[2] + u" " + t[3] : u"";
    if (where == want && file == present && entry == present) return true;
    err_ << "gallery picture " << ToUtf8(name) << ": index " << (where.empty() ? "none" : ToUtf8(where))
         << ", file " << (file ? "yes" : "no") << ", entry " << (entry ? "yes" : "no") << "; expected "
         << (present ? ToUtf8(want) + ", yes, yes" : "none, no, no") << "\n";
    return false;
  }
  return std::nullopt;
}

}  // namespace tarnwick::sim
