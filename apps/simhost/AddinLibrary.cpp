#include "apps/simhost/AddinLibrary.h"

#include <dlfcn.h>

#include "base/error.h"

namespace tarnwick::sim {

namespace {

template <class Fn>
Fn Symbol(void* handle, const char* name) {
  void* p = dlsym(handle, name);
  if (!p) throw PlatformError(kErrFileNotFound, std::string("entry point missing: ") + name);
  return reinterpret_cast<Fn>(p);
}

}  // namespace

AddinLibrary::AddinLibrary(const std::filesystem::path& file) {
  handle_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) throw PlatformError(kErrFileNotFound, std::string("cannot load the add-in: ") + dlerror());
  try {
    create_ = Symbol<TarnwickCreateConnectFn>(handle_, kCreateConnectExport);
    release_ = Symbol<TarnwickReleaseConnectFn>(handle_, kReleaseConnectExport);
    register_ = Symbol<TarnwickRegisterServerFn>(handle_, kRegisterServerExport);
    unregister_ = Symbol<TarnwickUnregisterServerFn>(handle_, kUnregisterServerExport);
  } catch (...) {
    dlclose(handle_);
    throw;
  }
}

AddinLibrary::~AddinLibrary() {
  if (handle_) dlclose(handle_);
}

AddinLibrary::ObjectPtr AddinLibrary::CreateConnect(platform::Machine& machine) const {
  ObjectPtr object(create_(&machine), release_);
  if (!object) throw PlatformError(kErrObjectNotSet, "the add-in made no object");
  return object;
}

int32_t AddinLibrary::RegisterServer(platform::sys::Registry& registry,
                                     std::u16string_view libraryFile) const {
  const std::u16string file(libraryFile);
  return register_(&registry, file.c_str());
}

int32_t AddinLibrary::UnregisterServer(platform::sys::Registry& registry) const {
  return unregister_(&registry);
}

}  // namespace tarnwick::sim
