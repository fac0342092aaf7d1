#pragma once
// The 64-bit programs' view of a simulated 64-bit Windows' registry. As on Windows, the classes'
// CLSID keys (the user's and the machine's) are kept apart for each bitness, and everything else
// (ProgIDs, Word's add-in key) is shared. The machine's one registry (SimRegistry) is the 32-bit
// programs' view, which is also the whole registry of a 32-bit Windows; the 64-bit view keeps
// its own CLSID keys under Software\Classes\Sim64Node, where a 32-bit Windows writes nothing.
#include <optional>
#include <string>

#include "platform/sim/sys/SimRegistry.h"

namespace tarnwick::sim {

class SimRegistryView final : public platform::sys::Registry {
 public:
  explicit SimRegistryView(SimRegistry& registry) : registry_(registry) {}

  struct Place {
    platform::sys::RegistryRoot root;
    std::u16string path;
  };
  // Where a key of the 64-bit view lies in the machine's registry.
  static Place SixtyFourBitPlace(platform::sys::RegistryRoot root, std::u16string_view path);

  void CreateKey(platform::sys::RegistryRoot root, std::u16string_view path) override;
  void SetValue(platform::sys::RegistryRoot root, std::u16string_view path, std::u16string_view name,
                const platform::sys::RegistryValue& value) override;
  bool DeleteKey(platform::sys::RegistryRoot root, std::u16string_view path) override;
  bool KeyExists(platform::sys::RegistryRoot root, std::u16string_view path) const override;
  // In the 32-bit programs' view.
  bool KeyExistsInOtherView(platform::sys::RegistryRoot root, std::u16string_view path) const override;
  std::optional<platform::sys::RegistryValue> GetValue(platform::sys::RegistryRoot root,
                                                       std::u16string_view path,
                                                       std::u16string_view name) const;

 private:
  SimRegistry& registry_;
};

}  // namespace tarnwick::sim
