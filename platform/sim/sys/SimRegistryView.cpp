/*
 * Gives 64-bit programs their own view of the registry by moving CLSID paths into a separate
 * subtree of the single SimRegistry. Every other path passes through unchanged. Each operation
 * maps its root and path with SixtyFourBitPlace and then calls the same operation on the shared
 * registry, so both views share one file, one set of write rights and one undo on failure.
 */
#include "platform/sim/sys/SimRegistryView.h"

#include "base/text.h"

namespace tarnwick::sim {

using platform::sys::RegistryRoot;
using platform::sys::RegistryValue;

namespace {

constexpr std::u16string_view kClassIds = u"Software\\Classes\\CLSID";
constexpr std::u16string_view kSixtyFourBitClassIds = u"Software\\Classes\\Sim64Node\\CLSID";

}  // namespace

// The classes root is first rewritten as the machine's Software\Classes. Then a path equal to
// Software\Classes\CLSID, or one below it, is moved under Sim64Node, for either root. For example,
// (kClassesRoot, u"CLSID\\{A}") becomes (kLocalMachine,
// u"Software\\Classes\\Sim64Node\\CLSID\\{A}"). A path such as Software\Classes\CLSIDX does not
// match, because of the separator test.
SimRegistryView::Place SimRegistryView::SixtyFourBitPlace(RegistryRoot root, std::u16string_view path) {
  Place place{root, std::u16string(path)};
  if (root == RegistryRoot::kClassesRoot)
    place = {RegistryRoot::kLocalMachine, u"Software\\Classes\\" + place.path};
  const std::u16string_view p = place.path;
  if (p.size() >= kClassIds.size() && EqualsNoCase(p.substr(0, kClassIds.size()), kClassIds) &&
      (p.size() == kClassIds.size() || p[kClassIds.size()] == u'\\'))
    place.path = std::u16string(kSixtyFourBitClassIds) + std::u16string(p.substr(kClassIds.size()));
  return place;
}

void SimRegistryView::CreateKey(RegistryRoot root, std::u16string_view path) {
  const Place place = SixtyFourBitPlace(root, path);
  registry_.CreateKey(place.root, place.path);
}

void SimRegistryView::SetValue(RegistryRoot root, std::u16string_view path, std::u16string_view name,
                               const RegistryValue& value) {
  const Place place = SixtyFourBitPlace(root, path);
  registry_.SetValue(place.root, place.path, name, value);
}

bool SimRegistryView::DeleteKey(RegistryRoot root, std::u16string_view path) {
  const Place place = SixtyFourBitPlace(root, path);
  return registry_.DeleteKey(place.root, place.path);
}

bool SimRegistryView::KeyExists(RegistryRoot root, std::u16string_view path) const {
  const Place place = SixtyFourBitPlace(root, path);
  return registry_.KeyExists(place.root, place.path);
}

// The other view of this one is the shared registry itself, so the path is passed through without
// mapping.
bool SimRegistryView::KeyExistsInOtherView(RegistryRoot root, std::u16string_view path) const {
  return registry_.KeyExists(root, path);
}

std::optional<RegistryValue> SimRegistryView::GetValue(RegistryRoot root, std::u16string_view path,
                                                       std::u16string_view name) const {
  const Place place = SixtyFourBitPlace(root, path);
  return registry_.GetValue(place.root, place.path, name);
}

}  // namespace tarnwick::sim
