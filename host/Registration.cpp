/*
 * Writes and removes the registry entries through which COM finds the `Connect` class and Word
 * loads it. RegisterClass writes one root's CLSID key (in-process server, threading model, ProgID)
 * and the ProgID key that points back at the CLSID. RegisterServer calls it for the user's root,
 * and for the machine's root only on request. It writes Word's add-in key under the user's root
 * alone. UnregisterServer clears the class from both roots before it decides whether the shared
 * keys may go.
 */
#include "host/Registration.h"

#include "host/Connect.h"

namespace tarnwick {

namespace sys = platform::sys;

namespace {

constexpr std::u16string_view kClasses = u"Software\\Classes\\";
// The roots UnregisterServer clears, user's first; registration writes the machine's only when
// asked for.
constexpr sys::RegistryRoot kClassRoots[] = {sys::RegistryRoot::kCurrentUser,
                                             sys::RegistryRoot::kLocalMachine};

std::u16string ClassKey() { return std::u16string(kClasses) + u"CLSID\\" + std::u16string(kConnectClsid); }
std::u16string ProgIdKey() { return std::u16string(kClasses) + std::u16string(kProgId); }
std::u16string WordAddinKey() { return std::u16string(kWordAddinsKey) + u"\\" + std::u16string(kProgId); }

// Each key path is rebuilt from the constants on every use, so the class and ProgID keys always
// pair `kConnectClsid` with `kProgId`.
void RegisterClass(sys::Registry& registry, sys::RegistryRoot root, std::u16string_view libraryFile) {
  const std::u16string server = ClassKey() + u"\\InprocServer32";
  const std::u16string progId(kProgId);
  registry.CreateKey(root, server);
  registry.SetValue(root, ClassKey(), u"", progId);
  registry.SetValue(root, server, u"", std::u16string(libraryFile));
  registry.SetValue(root, server, u"ThreadingModel", std::u16string(u"Apartment"));
  registry.CreateKey(root, ClassKey() + u"\\ProgID");
  registry.SetValue(root, ClassKey() + u"\\ProgID", u"", progId);
  registry.CreateKey(root, ProgIdKey() + u"\\CLSID");
  registry.SetValue(root, ProgIdKey(), u"", progId);
  registry.SetValue(root, ProgIdKey() + u"\\CLSID", u"", std::u16string(kConnectClsid));
}

}  // namespace

void RegisterServer(sys::Registry& registry, std::u16string_view libraryFile, bool perMachine) {
  RegisterClass(registry, sys::RegistryRoot::kCurrentUser, libraryFile);
  if (perMachine) RegisterClass(registry, sys::RegistryRoot::kLocalMachine, libraryFile);

  // The add-in key is written only for the current user, which is also the only root
  // UnregisterServer removes it from.
  const auto user = sys::RegistryRoot::kCurrentUser;
  registry.CreateKey(user, WordAddinKey());
  registry.SetValue(user, WordAddinKey(), u"FriendlyName", std::u16string(kAddinTitle));
  registry.SetValue(user, WordAddinKey(), u"Description", std::u16string(u"优秀的化学编排软件"));
  registry.SetValue(user, WordAddinKey(), u"LoadBehavior", int32_t{3});
}

void UnregisterServer(sys::Registry& registry) {
  const std::u16string server = ClassKey() + u"\\InprocServer32";
  // Once either root reports the server in the other view, this stays true; the check runs after
  // this view's class key is gone.
  bool otherView = false;
  for (const auto root : kClassRoots) {
    registry.DeleteKey(root, ClassKey());
    otherView = otherView || registry.KeyExistsInOtherView(root, server);
  }
  // The library of the other bitness still needs them.
  if (otherView) return;
  // Deleting the ProgID under both roots mirrors registration writing it wherever the class went.
  for (const auto root : kClassRoots) registry.DeleteKey(root, ProgIdKey());
  registry.DeleteKey(sys::RegistryRoot::kCurrentUser, WordAddinKey());
}

}  // namespace tarnwick
