/*
 * Declares the system registry behind platform::sys::Registry, defaulting to the machine-wide
 * classes root. The flag is fixed at construction and used by every lookup, so one instance never
 * mixes the two classes roots.
 */
#pragma once
#include "platform/sys/Registry.h"

namespace tarnwick::win32 {

// The system registry. With per-user classes, the classes root is the current user's
// Software\Classes, so that registering needs no administrator.
class Win32Registry final : public platform::sys::Registry {
 public:
  explicit Win32Registry(bool perUserClasses = false) : perUserClasses_(perUserClasses) {}

  void CreateKey(platform::sys::RegistryRoot root, std::u16string_view path) override;
  bool KeyExists(platform::sys::RegistryRoot root, std::u16string_view path) const override;
  bool KeyExistsInOtherView(platform::sys::RegistryRoot root, std::u16string_view path) const override;
  void SetValue(platform::sys::RegistryRoot root, std::u16string_view path, std::u16string_view name,
                const platform::sys::RegistryValue& value) override;
  // Gives no value for a missing key or value, or for any kind but a four-byte DWORD, a string or
  // an expandable string.
  std::optional<platform::sys::RegistryValue> GetValue(platform::sys::RegistryRoot root,
                                                       std::u16string_view path,
                                                       std::u16string_view name) const;
  bool DeleteKey(platform::sys::RegistryRoot root, std::u16string_view path) override;
  std::vector<std::u16string> SubKeys(platform::sys::RegistryRoot root, std::u16string_view path) const;
  std::vector<std::u16string> ValueNames(platform::sys::RegistryRoot root, std::u16string_view path) const;

 private:
  bool perUserClasses_;
};

}  // namespace tarnwick::win32
