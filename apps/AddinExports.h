#pragma once
// The add-in library's exported entry points, standing for its COM exports: creating the
// `Connect` object (the class factory), releasing it, and self-registration.
#include <cstdint>

#include "platform/Machine.h"
#include "platform/office/Office.h"
#include "platform/sys/Registry.h"

// Marks the library's entry points, the only names it exports.
#if defined(_WIN32)
#define TARNWICK_EXPORT __declspec(dllexport)
#else
#define TARNWICK_EXPORT __attribute__((visibility("default")))
#endif

extern "C" {
// DllGetClassObject and CreateInstance in one: a new add-in object on the given machine.
using TarnwickCreateConnectFn =
    tarnwick::platform::office::AddinObject* (*)(tarnwick::platform::Machine* machine);
// The last Release.
using TarnwickReleaseConnectFn = void (*)(tarnwick::platform::office::AddinObject* object);
// DllRegisterServer and DllUnregisterServer: 0 on success, a negative HRESULT on failure.
// `perMachine` (non-zero): the registering program has a full administrator token.
using TarnwickRegisterServerFn = int32_t (*)(tarnwick::platform::sys::Registry* registry,
                                             const char16_t* libraryFile, int32_t perMachine);
using TarnwickUnregisterServerFn = int32_t (*)(tarnwick::platform::sys::Registry* registry);
}

namespace tarnwick {
inline constexpr const char* kCreateConnectExport = "TarnwickCreateConnect";
inline constexpr const char* kReleaseConnectExport = "TarnwickReleaseConnect";
inline constexpr const char* kRegisterServerExport = "TarnwickRegisterServer";
inline constexpr const char* kUnregisterServerExport = "TarnwickUnregisterServer";
inline constexpr int32_t kSelfRegError = static_cast<int32_t>(0x80040200);  // SELFREG_E_CLASS
}  // namespace tarnwick
