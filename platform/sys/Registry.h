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
  virtual bool KeyExists(RegistryRoot root, std::u16string_view path) const = 0;
  // The key in the registry view of the other bitness (a 64-bit Windows keeps the classes of
  // 32-bit and 64-bit programs apart); false where there is no other view.
  virtual bool KeyExistsInOtherView(RegistryRoot root, std::u16string_view path) const = 0;
};

}  // namespace tarnwick::platform::sys
