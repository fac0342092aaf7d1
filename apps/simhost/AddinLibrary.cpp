/*
 * Loads an add-in shared library with dlopen and resolves its four entry points at construction.
 * It then exposes object creation and server registration through them, and closes the library at
 * destruction.
 */
#include "apps/simhost/AddinLibrary.h"

#include <dlfcn.h>

#include <memory>

#include "base/error.h"

namespace tarnwick::sim {

namespace {

// Resolves one export as the function type Fn, throwing PlatformError when it is missing.
template <class Fn>
Fn Symbol(void* handle, const char* name) {
  void* p = dlsym(handle, name);
  if (!p) throw PlatformError(kErrFileNotFound, std::string("entry point missing: ") + name);
  return reinterpret_cast<Fn>(p);
}

}  // namespace

AddinLibrary::AddinLibrary(const std::filesystem::path& file) {
  // Closed again when an entry point is missing; kept once all four are found.
  std::unique_ptr<void, int (*)(void*)> held(dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL), dlclose);
  if (!held) throw PlatformError(kErrFileNotFound, std::string("cannot load the add-in: ") + dlerror());
  create_ = Symbol<TarnwickCreateConnectFn>(held.get(), kCreateConnectExport);
  release_ = Symbol<TarnwickReleaseConnectFn>(held.get(), kReleaseConnectExport);
  register_ = Symbol<TarnwickRegisterServerFn>(held.get(), kRegisterServerExport);
  unregister_ = Symbol<TarnwickUnregisterServerFn>(held.get(), kUnregisterServerExport);
  // Ownership moves to handle_, so the guard no longer closes the library.
  handle_ = held.release();
}

AddinLibrary::~AddinLibrary() {
  if (handle_) dlclose(handle_);
}

AddinLibrary::ObjectPtr AddinLibrary::CreateConnect(platform::Machine& machine) const {
  // The object carries the add-in's own release function as its deleter.
  ObjectPtr object(create_(&machine), release_);
  if (!object) throw PlatformError(kErrObjectNotSet, "the add-in made no object");
  return object;
}

int32_t AddinLibrary::RegisterServer(platform::sys::Registry& registry, std::u16string_view libraryFile,
                                     bool perMachine) const {
  const std::u16string file(libraryFile);
  // Copied so the library is given a null-terminated string; perMachine travels as 1 or 0.
  return register_(&registry, file.c_str(), perMachine ? 1 : 0);
}

int32_t AddinLibrary::UnregisterServer(platform::sys::Registry& registry) const {
  return unregister_(&registry);
}

}  // namespace tarnwick::sim
