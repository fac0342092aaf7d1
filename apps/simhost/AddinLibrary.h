#pragma once
// The add-in library loaded as Word loads a COM add-in: by its file, through its entry points.
#include <filesystem>
#include <memory>
#include <string>

#include "apps/AddinExports.h"

namespace tarnwick::sim {

class AddinLibrary {
 public:
  // PlatformError(kErrFileNotFound) when the library or one of its entry points is missing.
  explicit AddinLibrary(const std::filesystem::path& file);
  ~AddinLibrary();
  AddinLibrary(const AddinLibrary&) = delete;
  AddinLibrary& operator=(const AddinLibrary&) = delete;

  using ObjectPtr = std::unique_ptr<platform::office::AddinObject, TarnwickReleaseConnectFn>;
  ObjectPtr CreateConnect(platform::Machine& machine) const;
  int32_t RegisterServer(platform::sys::Registry& registry, std::u16string_view libraryFile,
                         bool perMachine = false) const;
  int32_t UnregisterServer(platform::sys::Registry& registry) const;

 private:
  void* handle_ = nullptr;
  TarnwickCreateConnectFn create_ = nullptr;
  TarnwickReleaseConnectFn release_ = nullptr;
  TarnwickRegisterServerFn register_ = nullptr;
  TarnwickUnregisterServerFn unregister_ = nullptr;
};

}  // namespace tarnwick::sim
