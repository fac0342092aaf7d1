#pragma once
// The registry: keys by path below a root, names compared without regard to case; values are
// text or 32-bit numbers; the unnamed ("") value is the key's default value.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tarnwick::platform::sys {

enum class RegistryRoot { kClassesRoot, kCurrentUser, kLocalMachine };

using RegistryValue = std::variant<std::u16string, int32_t>;

class Registry {
 public:
  virtual ~Registry() = default;
  // Creates the key and any missing parents.
  virtual void CreateKey(RegistryRoot root, std::u16string_view path) = 0;
  // PlatformError(kErrPathNotFound) when the key does not exist.
  virtual void SetValue(RegistryRoot root, std::u16string_view path, std::u16string_view name,
                        const RegistryValue& value) = 0;
  // Deletes the key with everything below it; false when it does not exist.
  virtual bool DeleteKey(RegistryRoot root, std::u16string_view path) = 0;
};

}  // namespace tarnwick::platform::sys
