/*
 * Reads and writes the system registry under the three roots callers name. Every method first maps
 * the root and path to a system key and path with Locate, then opens or creates the key with only
 * the access it needs. The key is held by a Key, so it is closed on every return and throw. Reads
 * of a missing key give false, no value or an empty list, while SetValue on a missing key and any
 * failed write throw.
 */
#include "platform/win32/Win32Registry.h"

#include "platform/win32/WinApi.h"
#include "platform/win32/WinText.h"

namespace tarnwick::win32 {

namespace sys = platform::sys;

namespace {

struct Place {
  HKEY root;
  std::wstring path;
};

// Owns an opened key; out() lets the open and create calls write the handle, and the destructor
// closes it only if one was opened.
class Key {
 public:
  Key() = default;
  ~Key() {
    if (h_) RegCloseKey(h_);
  }
  Key(const Key&) = delete;
  Key& operator=(const Key&) = delete;
  HKEY* out() { return &h_; }
  HKEY get() const { return h_; }

 private:
  HKEY h_ = nullptr;
};

// Example: with per-user classes, kClassesRoot and Foo give HKEY_CURRENT_USER with
// Software\Classes\Foo. A root outside the three cases throws.
Place Locate(sys::RegistryRoot root, std::u16string_view path, bool perUserClasses) {
  switch (root) {
    case sys::RegistryRoot::kClassesRoot:
      if (perUserClasses) return {HKEY_CURRENT_USER, L"Software\\Classes\\" + Wide(path)};
      return {HKEY_CLASSES_ROOT, Wide(path)};
    case sys::RegistryRoot::kCurrentUser:
      return {HKEY_CURRENT_USER, Wide(path)};
    case sys::RegistryRoot::kLocalMachine:
      return {HKEY_LOCAL_MACHINE, Wide(path)};
  }
  throw PlatformError(kErrInvalidArgument, "unknown registry root");
}

bool Open(const Place& place, REGSAM access, Key& key) {
  return RegOpenKeyExW(place.root, place.path.c_str(), 0, access, key.out()) == ERROR_SUCCESS;
}

}  // namespace

void Win32Registry::CreateKey(sys::RegistryRoot root, std::u16string_view path) {
  const Place place = Locate(root, path, perUserClasses_);
  Key key;
  const LONG rc =
      RegCreateKeyExW(place.root, place.path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, key.out(), nullptr);
  if (rc != ERROR_SUCCESS) ThrowWin32(kErrPermissionDenied, "cannot create registry key", path, rc);
}

bool Win32Registry::KeyExists(sys::RegistryRoot root, std::u16string_view path) const {
  Key key;
  return Open(Locate(root, path, perUserClasses_), KEY_READ, key);
}

bool Win32Registry::KeyExistsInOtherView(sys::RegistryRoot root, std::u16string_view path) const {
  // A 64-bit process looks in the 32-bit view. A 32-bit process has another view only on 64-bit
  // Windows, where it looks in the 64-bit one; elsewhere the answer is false.
  REGSAM other = KEY_WOW64_32KEY;
  if (sizeof(void*) == 4) {
    BOOL wow64 = FALSE;
    if (!IsWow64Process(GetCurrentProcess(), &wow64) || !wow64) return false;
    other = KEY_WOW64_64KEY;
  }
  Key key;
  return Open(Locate(root, path, perUserClasses_), KEY_READ | other, key);
}

void Win32Registry::SetValue(sys::RegistryRoot root, std::u16string_view path, std::u16string_view name,
                             const sys::RegistryValue& value) {
  Key key;
  // The key must exist already; CreateKey makes it.
  if (!Open(Locate(root, path, perUserClasses_), KEY_SET_VALUE, key)) {
    ThrowWin32(kErrPathNotFound, "registry key not found", path, ERROR_FILE_NOT_FOUND);
  }
  const std::wstring valueName = Wide(name);
  LONG rc;
  if (const auto* text = std::get_if<std::u16string>(&value)) {
    const std::wstring data = Wide(*text);
    // The size counts the terminating zero: "abc" is four wide characters, 8 bytes.
    rc = RegSetValueExW(key.get(), valueName.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                        static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t)));
  } else {
    // A negative number keeps its bits as a REG_DWORD.
    const DWORD number = static_cast<DWORD>(std::get<int32_t>(value));
    rc = RegSetValueExW(key.get(), valueName.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                        sizeof number);
  }
  if (rc != ERROR_SUCCESS) ThrowWin32(kErrPermissionDenied, "cannot set registry value", path, rc);
}

std::optional<sys::RegistryValue> Win32Registry::GetValue(sys::RegistryRoot root, std::u16string_view path,
                                                          std::u16string_view name) const {
  Key key;
  if (!Open(Locate(root, path, perUserClasses_), KEY_QUERY_VALUE, key)) return std::nullopt;
  const std::wstring valueName = Wide(name);
  DWORD type = 0, size = 0;
  // The first query asks only for type and size in bytes; a missing value gives no value.
  if (RegQueryValueExW(key.get(), valueName.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  // One extra wide character, so a string stored without its terminating zero still ends in one. A
  // value that grew between the two queries fails the second and gives no value.
  std::wstring data(size / sizeof(wchar_t) + 1, L'\0');
  if (RegQueryValueExW(key.get(), valueName.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data.data()),
                       &size) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  // A DWORD counts only at exactly four bytes; its bits come back as int32_t, so 0xFFFFFFFF reads
  // as -1.
  if (type == REG_DWORD && size == sizeof(DWORD)) {
    DWORD number;
    memcpy(&number, data.data(), sizeof number);
    return static_cast<int32_t>(number);
  }
  if (type == REG_SZ || type == REG_EXPAND_SZ) {
    // Example: "abc" stored with its zero has size 8, a buffer of 5, cut to 4, and the zero is
    // dropped. REG_EXPAND_SZ comes back unexpanded.
    data.resize(size / sizeof(wchar_t));
    while (!data.empty() && data.back() == L'\0') data.pop_back();
    return Narrow16(data);
  }
  return std::nullopt;  // kinds the add-in never reads
}

bool Win32Registry::DeleteKey(sys::RegistryRoot root, std::u16string_view path) {
  // An empty path would name the root itself.
  if (path.empty()) throw PlatformError(kErrInvalidArgument, "refusing to delete a registry root");
  const Place place = Locate(root, path, perUserClasses_);
  // A missing key returns false without trying to delete.
  if (!KeyExists(root, path)) return false;
  const LONG rc = RegDeleteTreeW(place.root, place.path.c_str());
  if (rc != ERROR_SUCCESS) ThrowWin32(kErrPermissionDenied, "cannot delete registry key", path, rc);
  // RegDeleteTree empties the key; the key itself goes with RegDeleteKey.
  RegDeleteKeyW(place.root, place.path.c_str());
  return true;
}

std::vector<std::u16string> Win32Registry::SubKeys(sys::RegistryRoot root, std::u16string_view path) const {
  std::vector<std::u16string> names;
  Key key;
  if (!Open(Locate(root, path, perUserClasses_), KEY_ENUMERATE_SUB_KEYS, key)) return names;
  // 256 wide characters hold a key name at its limit of 255 plus the terminating zero; any failed
  // call, the end of the list included, ends the loop.
  wchar_t name[256];
  for (DWORD i = 0;; ++i) {
    DWORD length = 256;
    if (RegEnumKeyExW(key.get(), i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
      break;
    names.push_back(Narrow16(std::wstring_view(name, length)));
  }
  return names;
}

std::vector<std::u16string> Win32Registry::ValueNames(sys::RegistryRoot root,
                                                      std::u16string_view path) const {
  std::vector<std::u16string> names;
  Key key;
  if (!Open(Locate(root, path, perUserClasses_), KEY_QUERY_VALUE, key)) return names;
  // 16384 characters hold a value name at its limit of 16383 plus the terminating zero; as in
  // SubKeys, any failure ends the list.
  wchar_t name[16384];
  for (DWORD i = 0;; ++i) {
    DWORD length = 16384;
    if (RegEnumValueW(key.get(), i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
      break;
    names.push_back(Narrow16(std::wstring_view(name, length)));
  }
  return names;
}

}  // namespace tarnwick::win32
