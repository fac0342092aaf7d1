/*
 * Checks that a gallery picture is known the same way by its three stores, or by none of them. It
 * looks the name up among the items of picData.xml, finds the picture file under Pic, and asks the
 * add-in template's entries for it. It builds one "CATEGORY POSITION" string and two yes/no flags
 * from these stores. When they differ from what the line expects, it reports all three at once.
 */
#include "apps/session/ScriptGallery.h"

#include "apps/session/ScriptWords.h"
#include "base/error.h"
#include "base/text.h"
#include "platform/pugixml/PugiXml.h"

namespace tarnwick::sim {

std::optional<bool> RunGalleryCheck(const std::vector<std::u16string>& t, const platform::FileSystem& files,
                                    const platform::CodePage& codePage, platform::word::Application& word,
                                    const ScriptFiles::AddinPath& addinPath, std::ostream& err) {
  const std::u16string& action = t[0];
  // Any other verb gives nullopt, so the caller can hand the line to its next checker.
  if (action != u"expect-gallery" && action != u"expect-no-gallery") return std::nullopt;
  // expect-gallery NAME CATEGORY POSITION: an index item of that name in the category (its
  // position among the categories, from 1) at that position, its picture file, and its entry.
  const bool present = action == u"expect-gallery";
  // expect-gallery needs NAME, CATEGORY and POSITION, and expect-no-gallery only NAME. So
  // "expect-gallery Sun 2 5" must have four tokens in all.
  const size_t n = present ? 3 : 1;
  if (t.size() != n + 1) throw ScriptError(ToUtf8(action) + " takes " + std::to_string(n) + " argument(s)");
  const std::u16string& name = t[1];
  platform::PugiXmlFactory xml(codePage);
  auto doc = xml.CreateDocument();
  doc->Load(files.ReadBytes(addinPath(u"picData.xml")));
  std::u16string where;
  int32_t classNo = 0;
  // classNo counts every picClass element in document order, so a category's number is its
  // position from 1. A later item with the same name overwrites `where`.
  for (platform::XmlElement c : doc->ElementsByTagName({}, u"picClass")) {
    ++classNo;
    for (platform::XmlElement item : doc->Children(c)) {
      if (doc->GetAttribute(item, u"Name") != name) continue;
      where = FromUtf8(std::to_string(classNo)) + u" " + doc->GetAttribute(item, u"picPos").value_or(u"");
      // A Path other than NAME.jpg is added to `where`, so the comparison fails and the message
      // shows the stored path.
      if (doc->GetAttribute(item, u"Path") != name + u".jpg")
        where += u" (path " + doc->GetAttribute(item, u"Path").value_or(u"") + u")";
    }
  }
  const bool file = files.FileExists(addinPath(u"Pic\\" + name + u".jpg"));
  bool entry = false;
  // If the template or the entry lookup fails, the failure is caught and `entry` stays false.
  ResumeNext([&] {
    entry = word.Templates()->Item(addinPath(u"VudiZede.dot"))->AutoTextEntries()->Item(name) != nullptr;
  });
  // For expect-no-gallery `want` is empty, so the index must hold no item of that name.
  const std::u16string want = present ? t[2] + u" " + t[3] : u"";
  if (where == want && file == present && entry == present) return true;
  err << "gallery picture " << ToUtf8(name) << ": index " << (where.empty() ? "none" : ToUtf8(where))
      << ", file " << (file ? "yes" : "no") << ", entry " << (entry ? "yes" : "no") << "; expected "
      << (present ? ToUtf8(want) + ", yes, yes" : "none, no, no") << "\n";
  return false;
}

}  // namespace tarnwick::sim
