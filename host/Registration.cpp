#include "host/Registration.h"

#include "host/Connect.h"

namespace tarnwick {

namespace sys = platform::sys;

namespace {

std::u16string ClassKey() { return u"CLSID\\" + std::u16string(kConnectClsid); }
std::u16string WordAddinKey() { return std::u16string(kWordAddinsKey) + u"\\" + std::u16string(kProgId); }

}  // namespace

void RegisterServer(sys::Registry& registry, std::u16string_view libraryFile) {
  const auto root = sys::RegistryRoot::kClassesRoot;
  const std::u16string server = ClassKey() + u"\\InprocServer32";
  registry.CreateKey(root, server);
  registry.SetValue(root, ClassKey(), u"", std::u16string(kProgId));
  registry.SetValue(root, server, u"", std::u16string(libraryFile));
  registry.SetValue(root, server, u"ThreadingModel", std::u16string(u"Apartment"));
  registry.CreateKey(root, ClassKey() + u"\\ProgID");
  registry.SetValue(root, ClassKey() + u"\\ProgID", u"", std::u16string(kProgId));
  const std::u16string progId(kProgId);
  registry.CreateKey(root, progId + u"\\CLSID");
  registry.SetValue(root, progId, u"", progId);
  registry.SetValue(root, progId + u"\\CLSID", u"", std::u16string(kConnectClsid));

  const auto user = sys::RegistryRoot::kCurrentUser;
  registry.CreateKey(user, WordAddinKey());
  registry.SetValue(user, WordAddinKey(), u"FriendlyName", std::u16string(kAddinTitle));
  registry.SetValue(user, WordAddinKey(), u"Description", std::u16string(u"优秀的化学编排软件"));
  registry.SetValue(user, WordAddinKey(), u"LoadBehavior", int32_t{3});
}

void UnregisterServer(sys::Registry& registry) {
  registry.DeleteKey(sys::RegistryRoot::kCurrentUser, WordAddinKey());
  registry.DeleteKey(sys::RegistryRoot::kClassesRoot, std::u16string(kProgId));
  registry.DeleteKey(sys::RegistryRoot::kClassesRoot, ClassKey());
}

}  // namespace tarnwick
