/*
 * Reads the add-in's registration from a simulated registry view: whether Word's add-in key exists
 * and has its load bit set, and whether the ProgID's CLSID names a class with an InprocServer32
 * key under the user's or the machine's root.
 */
#include "apps/simhost/AddinRegistrationReader.h"

namespace tarnwick::sim {

namespace {

using platform::sys::RegistryRoot;

constexpr char16_t kWordAddinKey[] = u"Software\\Microsoft\\Office\\Word\\Addins\\Quillon.Connect";
constexpr char16_t kProgIdClsid[] = u"Software\\Classes\\Quillon.Connect\\CLSID";

template <class View>
SessionHost::Registration Read(const View& registry, bool fullAdministrator) {
  SessionHost::Registration r;
  const auto load = registry.GetValue(RegistryRoot::kCurrentUser, kWordAddinKey, u"LoadBehavior");
  // Only an int32 value with its low bit set loads: 3 loads, 2 does not, and a missing or string
  // value does not.
  r.loads = load && std::holds_alternative<int32_t>(*load) && (std::get<int32_t>(*load) & 1) != 0;
  r.wordKey = registry.KeyExists(RegistryRoot::kCurrentUser, kWordAddinKey);
  for (const auto root : {RegistryRoot::kCurrentUser, RegistryRoot::kLocalMachine}) {
    const auto clsid = registry.GetValue(root, kProgIdClsid, u"");
    const bool found = clsid && std::holds_alternative<std::u16string>(*clsid) &&
                       registry.KeyExists(root, u"Software\\Classes\\CLSID\\" +
                                                    std::get<std::u16string>(*clsid) + u"\\InprocServer32");
    // With a full administrator token, a class found under the user's root lands in
    // unreadClassKey; one found under the machine's root always counts.
    const bool read = root == RegistryRoot::kLocalMachine || !fullAdministrator;
    (read ? r.classKey : r.unreadClassKey) |= found;
  }
  return r;
}

}  // namespace

SessionHost::Registration ReadAddinRegistration(SimSystem& sys, std::optional<int> bits) {
  const bool full = sys.processes().FullAdministratorToken();
  // Any other value, or none, reads the default view.
  return bits == 64 ? Read(sys.registry64(), full) : Read(sys.registry(), full);
}

}  // namespace tarnwick::sim
