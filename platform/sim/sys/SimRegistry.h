#pragma once
// The registry of the simulated machine, kept in one host file that is rewritten after every
// change (to a temporary file first, then renamed over the old one, so a failed write leaves the
// last good file in place and the change is undone in memory).
//
// HKEY_CLASSES_ROOT is the view of HKEY_LOCAL_MACHINE\Software\Classes. Key and value names
// keep the case they were created with and are compared without regard to case. Sub-keys list
// in case-insensitive order, values in the order they were first set.
//
// The file is UTF-8 text, one record a line, fields separated by one TAB:
//
//   TARNWICK-REGISTRY<TAB>1
//   KEY<TAB>HKEY_CURRENT_USER\Software\Microsoft\Office\Word\Addins\Quillon.Connect
//   SZ<TAB>FriendlyName<TAB>Velmora
//   DWORD<TAB>LoadBehavior<TAB>3
//   SZ<TAB><TAB>the default value has the empty name
//
// The first line names the format and its version. KEY starts a key (a full path below
// HKEY_CURRENT_USER or HKEY_LOCAL_MACHINE; a key with neither values nor sub-keys still has its
// line); the SZ and DWORD lines after it are its values, DWORD in signed decimal. In names and
// text, "%" followed by four hex digits is one UTF-16 unit: every control character, "%" itself
// and any unpaired surrogate are written that way, so nothing a program stores is lost. Empty
// lines are ignored. Anything else (an unknown record, a value before the first key, a bad
// number or escape, a duplicate key) makes the whole file damaged: opening it fails with
// kErrBadFileFormat naming the line, and the file is left exactly as it was.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/sys/Registry.h"

namespace tarnwick::sim {

// The runtime's "Bad file format".
inline constexpr int32_t kErrBadFileFormat = 321;

class SimRegistry final : public platform::sys::Registry {
 public:
  // No file: the registry lives in memory only.
  SimRegistry() = default;
  // Reads the file when it exists (PlatformError(kErrBadFileFormat) when it is damaged); every
  // change writes it, and a failed write is PlatformError(kErrPathAccess) with the change undone.
  explicit SimRegistry(std::filesystem::path file);

  void CreateKey(platform::sys::RegistryRoot root, std::u16string_view path) override;
  bool KeyExists(platform::sys::RegistryRoot root, std::u16string_view path) const override;
  // In the 64-bit programs' view (SimRegistryView).
  bool KeyExistsInOtherView(platform::sys::RegistryRoot root, std::u16string_view path) const override;
  void SetValue(platform::sys::RegistryRoot root, std::u16string_view path, std::u16string_view name,
                const platform::sys::RegistryValue& value) override;
  std::optional<platform::sys::RegistryValue> GetValue(platform::sys::RegistryRoot root,
                                                       std::u16string_view path,
                                                       std::u16string_view name) const;
  bool DeleteKey(platform::sys::RegistryRoot root, std::u16string_view path) override;
  std::vector<std::u16string> SubKeys(platform::sys::RegistryRoot root, std::u16string_view path) const;
  std::vector<std::u16string> ValueNames(platform::sys::RegistryRoot root, std::u16string_view path) const;

  // The file's text for the present content, and a registry in memory read from such text
  // (PlatformError(kErrBadFileFormat) when it is damaged).
  std::string Serialize() const;
  static SimRegistry FromText(const std::string& text);
  const std::filesystem::path& file() const { return file_; }
  // Whether the machine's keys (HKEY_LOCAL_MACHINE, HKEY_CLASSES_ROOT) may be changed now, as
  // only a program with administrator rights may; a refused change is
  // PlatformError(kErrPermissionDenied). Unset: always.
  void SetMachineWritable(std::function<bool()> writable) { machineWritable_ = std::move(writable); }

  struct Key {
    std::u16string name;
    std::vector<Key> subKeys;
    std::vector<std::pair<std::u16string, platform::sys::RegistryValue>> values;
  };

 private:
  Key* Find(platform::sys::RegistryRoot root, std::u16string_view path);
  const Key* Find(platform::sys::RegistryRoot root, std::u16string_view path) const;
  Key& Create(platform::sys::RegistryRoot root, std::u16string_view path);
  void Parse(const std::string& text);
  // Runs a change and writes the file; a failed write undoes the change.
  template <class Change>
  auto Commit(Change&& change);

  void CheckWritable(platform::sys::RegistryRoot root) const;

  std::filesystem::path file_;
  std::function<bool()> machineWritable_;
  Key currentUser_{u"HKEY_CURRENT_USER", {}, {}};
  Key localMachine_{u"HKEY_LOCAL_MACHINE", {}, {}};
};

}  // namespace tarnwick::sim
