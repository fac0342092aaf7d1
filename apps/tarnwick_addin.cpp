// The add-in library Tarnwick: its exported entry points.
#include "apps/AddinExports.h"
#include "base/error.h"
#include "host/Connect.h"
#include "host/Registration.h"

extern "C" {

TARNWICK_EXPORT tarnwick::platform::office::AddinObject* TarnwickCreateConnect(
    tarnwick::platform::Machine* machine) {
  // A null machine gives null. Otherwise the caller owns the new Connect and hands it back to
  // TarnwickReleaseConnect, which deletes it.
  if (!machine) return nullptr;
  return new tarnwick::Connect(*machine);
}

TARNWICK_EXPORT void TarnwickReleaseConnect(tarnwick::platform::office::AddinObject* object) {
  delete object;
}

TARNWICK_EXPORT int32_t TarnwickRegisterServer(tarnwick::platform::sys::Registry* registry,
                                               const char16_t* libraryFile, int32_t perMachine) {
  if (!registry || !libraryFile) return tarnwick::kSelfRegError;
  // Any nonzero perMachine asks for a per-machine registration. 0 means success, and only a
  // PlatformError is turned into kSelfRegError.
  try {
    tarnwick::RegisterServer(*registry, libraryFile, perMachine != 0);
    return 0;
  } catch (const tarnwick::PlatformError&) {
    return tarnwick::kSelfRegError;
  }
}

TARNWICK_EXPORT int32_t TarnwickUnregisterServer(tarnwick::platform::sys::Registry* registry) {
  if (!registry) return tarnwick::kSelfRegError;
  try {
    // As with registering, only a PlatformError becomes kSelfRegError; 0 means success.
    tarnwick::UnregisterServer(*registry);
    return 0;
  } catch (const tarnwick::PlatformError&) {
    return tarnwick::kSelfRegError;
  }
}

}  // extern "C"
