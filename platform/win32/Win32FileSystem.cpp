/*
 * Maps the platform's file operations onto Win32 calls on the wide paths that Native makes. Reads
 * open the file shared for reading and writing and read it in chunks. Writes, deletes and renames
 * first refuse folders and read-only files, then call the system. Each system failure goes through
 * Fail, which reads GetLastError and throws through ThrowWin32. Handle closes each opened file on
 * every path out, including those that throw.
 */
#include "platform/win32/Win32FileSystem.h"

#include <algorithm>

#include "base/text.h"
#include "platform/win32/WinApi.h"
#include "platform/win32/WinText.h"

namespace tarnwick::win32 {

namespace {

// The attributes a caller may change through SetAttributes; GetAttributes also reports the folder
// and reparse-point bits.
constexpr DWORD kSettable =
    FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;

// Windows refuses to write or delete a read-only file; checked here too, so a process whose
// rights pass over the bit (an administrator's tool, Wine run as root) keeps the same rule.
void RefuseReadOnly(const std::wstring& native, std::u16string_view path) {
  // Unreadable attributes refuse nothing here, so the open or delete that follows reports the real
  // failure; a folder's read-only bit is never treated as a refusal.
  const DWORD a = GetFileAttributesW(native.c_str());
  if (a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_READONLY) && !(a & FILE_ATTRIBUTE_DIRECTORY)) {
    ThrowWin32(kErrPermissionDenied, "the file is read-only", path, ERROR_ACCESS_DENIED);
  }
}

// A name Windows keeps for a device (CON, NUL, COM1 ...) opens the device in whatever folder and
// with whatever extension it stands: the full path Windows makes of it is the device's own.
bool NamesDevice(const std::wstring& native) {
  // Starts with MAX_PATH characters; if the full path does not fit, the call returns the size it
  // needs, terminator included, and the second call fills a buffer of that size. For a
  // 300-character path, the first call returns 301 and the second returns 300.
  std::wstring full(MAX_PATH, L'\0');
  DWORD size = GetFullPathNameW(native.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
  if (size >= full.size()) {
    full.assign(size, L'\0');
    size = GetFullPathNameW(native.c_str(), size, full.data(), nullptr);
  }
  // A failing call returns 0 and so gives false, as does a second call that still did not fit.
  return size < full.size() && std::wstring_view(full.data(), size).starts_with(L"\\\\.\\");
}

// GetLastError is read before any other call can overwrite it; FileErrorCode receives it together
// with the code given as otherwise.
[[noreturn]] void Fail(std::string_view what, std::u16string_view path, int32_t otherwise) {
  const DWORD error = GetLastError();
  ThrowWin32(FileErrorCode(error, otherwise), what, path, error);
}

// Owns one handle from CreateFileW and closes it on destruction, so a throwing Fail never leaks
// it; copies are deleted so it is closed only once.
class Handle {
 public:
  explicit Handle(HANDLE h) : h_(h) {}
  ~Handle() {
    if (h_ != INVALID_HANDLE_VALUE) CloseHandle(h_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE get() const { return h_; }
  bool valid() const { return h_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE h_;
};

// GetLongPathNameW; empty when it fails.
std::wstring LongNative(const std::wstring& native) {
  // The sizing call counts the terminator and the filling call does not, so any result not below
  // size means failure or a path that changed between the calls.
  const DWORD size = GetLongPathNameW(native.c_str(), nullptr, 0);
  if (size == 0) return L"";
  std::wstring out(size, L'\0');
  const DWORD got = GetLongPathNameW(native.c_str(), out.data(), size);
  if (got == 0 || got >= size) return L"";
  out.resize(got);
  return out;
}

}  // namespace

// Expands short names to long ones; when the system cannot, the path comes back as given.
std::u16string Win32FileSystem::LongPathName(std::u16string_view path) const {
  const std::wstring native = Native(path);
  const std::u16string longPath = Narrow16(LongNative(native));
  if (longPath.empty()) return std::u16string(path);
  if (native == Wide(path)) return longPath;
  // A drive placed under a folder (the tests'): the part past that drive's own place.
  if (path.size() < 2 || path[1] != u':') return std::u16string(path);
  const std::u16string drive = std::u16string(path.substr(0, 2)) + u"\\";
  const std::u16string driveLong = Narrow16(LongNative(Native(drive)));
  // The drive's long form must prefix the long path, compared ignoring case; for example, if the
  // long path is "X:\t\D\Program Files" and the drive's is "X:\t\D\", the result is "D:\" +
  // "Program Files".
  if (driveLong.empty() ||
      !EqualsNoCase(std::u16string_view(longPath).substr(0, driveLong.size()), driveLong))
    return std::u16string(path);
  return drive + longPath.substr(driveLong.size());
}

std::wstring Win32FileSystem::Native(std::u16string_view path) const { return Wide(path); }

bool Win32FileSystem::FileExists(std::u16string_view path) const {
  // A device answers for its name anywhere, yet no file is there.
  const std::wstring native = Native(path);
  const DWORD a = GetFileAttributesW(native.c_str());
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY) && !NamesDevice(native);
}

bool Win32FileSystem::FolderExists(std::u16string_view path) const {
  const DWORD a = GetFileAttributesW(Native(path).c_str());
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

std::string Win32FileSystem::ReadHead(std::u16string_view path, size_t count) const {
  Handle file(CreateFileW(Native(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) Fail("cannot open file", path, kErrPathAccess);
  // A single ReadFile of at most 1 MiB (1 << 20); the result is shorter than count when the file
  // is.
  std::string bytes(std::min<size_t>(count, 1u << 20), '\0');
  DWORD got = 0;
  if (!ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr))
    Fail("cannot read file", path, kErrPathAccess);
  bytes.resize(got);
  return bytes;
}

std::string Win32FileSystem::ReadBytes(std::u16string_view path) const {
  Handle file(CreateFileW(Native(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) Fail("cannot open file", path, kErrPathAccess);
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.get(), &size)) Fail("cannot read file", path, kErrPathAccess);
  // Sized from the file, then read in chunks of at most 1 GiB because ReadFile takes a DWORD
  // count; a read of 0 bytes, from a file that shrank, ends the loop and resize trims the rest.
  std::string bytes(static_cast<size_t>(size.QuadPart), '\0');
  size_t done = 0;
  while (done < bytes.size()) {
    DWORD got = 0;
    const DWORD want = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 30));
    if (!ReadFile(file.get(), bytes.data() + done, want, &got, nullptr))
      Fail("cannot read file", path, kErrPathAccess);
    if (got == 0) break;
    done += got;
  }
  bytes.resize(done);
  return bytes;
}

void Win32FileSystem::Write(std::u16string_view path, std::string_view bytes, bool append) {
  const std::wstring native = Native(path);
  // Both checks come before the open, because CREATE_ALWAYS would otherwise truncate the file
  // before any refusal.
  if (FolderExists(path)) ThrowWin32(kErrPathAccess, "a folder has that name", path, ERROR_ACCESS_DENIED);
  RefuseReadOnly(native, path);
  // Appending opens or creates the file and writes at its end; otherwise CREATE_ALWAYS empties or
  // creates it. Others may read but not write while it is open.
  Handle file(CreateFileW(native.c_str(), append ? FILE_APPEND_DATA : GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                          append ? OPEN_ALWAYS : CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) Fail("cannot write file", path, kErrPermissionDenied);
  size_t done = 0;
  while (done < bytes.size()) {
    DWORD put = 0;
    const DWORD want = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 30));
    if (!WriteFile(file.get(), bytes.data() + done, want, &put, nullptr))
      Fail("cannot write file", path, kErrPathAccess);
    done += put;
  }
  // A whole-file save renames this file over its target next: its bytes reach the disk first, so
  // a power cut after the rename cannot leave the target empty.
  if (!append && platform::IsTemporaryPath(path) && !FlushFileBuffers(file.get()))
    Fail("cannot write file", path, kErrPathAccess);
}

void Win32FileSystem::WriteBytes(std::u16string_view path, std::string_view bytes) {
  Write(path, bytes, false);
}
void Win32FileSystem::DeleteFile(std::u16string_view path) {
  // A folder counts as a missing file here.
  if (FolderExists(path)) ThrowWin32(kErrFileNotFound, "not a file", path, ERROR_FILE_NOT_FOUND);
  RefuseReadOnly(Native(path), path);
  if (!DeleteFileW(Native(path).c_str())) Fail("cannot delete file", path, kErrPermissionDenied);
}

void Win32FileSystem::RenameFile(std::u16string_view from, std::u16string_view to) {
  // Windows refuses to replace a read-only file; a whole-file save relies on that to fail.
  if (!EqualsNoCase(from, to)) RefuseReadOnly(Native(to), to);
  // COPY_ALLOWED lets the move cross volumes; WRITE_THROUGH returns only once the move has reached
  // the disk.
  if (!MoveFileExW(Native(from).c_str(), Native(to).c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED | MOVEFILE_WRITE_THROUGH)) {
    Fail("cannot rename file", from, kErrPathAccess);
  }
}

void Win32FileSystem::CopyFile(std::u16string_view from, std::u16string_view to, bool overwrite) {
  // Checked first so that a missing source, or a device name, throws file-not-found.
  if (!FileExists(from)) ThrowWin32(kErrFileNotFound, "file not found", from, ERROR_FILE_NOT_FOUND);
  // CopyFileW's third argument means fail if the target exists, hence the inversion of overwrite.
  if (!CopyFileW(Native(from).c_str(), Native(to).c_str(), overwrite ? FALSE : TRUE)) {
    Fail("cannot copy file", to, kErrPathAccess);
  }
}

// Example: "C:\a\b\" is trimmed to "C:\a\b", whose parent "C:\a" is made first; that one's parent
// keeps its slash as "C:\", already a folder. The size > 3 test keeps the slash of a root such as
// "C:\".
void Win32FileSystem::CreateFolder(std::u16string_view path) {
  // Parents first, as the other platform's folders are made.
  std::u16string p(path);
  while (p.size() > 3 && (p.back() == u'\\' || p.back() == u'/')) p.pop_back();
  if (p.empty() || FolderExists(p)) return;
  const size_t cut = p.find_last_of(u"\\/");
  if (cut != std::u16string::npos && cut > 0) {
    const std::u16string parent = p.substr(0, cut + (p[cut - 1] == u':' ? 1 : 0));
    if (parent != p && !parent.empty() && parent.back() != u':' && !FolderExists(parent))
      CreateFolder(parent);
  }
  // A folder that appears between the check and the create is accepted; the check after it then
  // catches a file that holds the name.
  if (!CreateDirectoryW(Native(p).c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
    Fail("cannot create folder", path, kErrPathNotFound);
  }
  if (!FolderExists(p)) ThrowWin32(kErrPathAccess, "a file has that name", path, ERROR_ALREADY_EXISTS);
}

std::vector<std::u16string> Win32FileSystem::ListFolder(std::u16string_view path) const {
  if (!FolderExists(path)) ThrowWin32(kErrPathNotFound, "path not found", path, ERROR_PATH_NOT_FOUND);
  std::wstring pattern = Native(path);
  // A separator is added before "*" only when missing, so "C:\" becomes "C:\*".
  if (!pattern.empty() && pattern.back() != L'\\' && pattern.back() != L'/') pattern += L'\\';
  pattern += L'*';
  std::vector<std::u16string> names;
  WIN32_FIND_DATAW found{};
  HANDLE find = FindFirstFileW(pattern.c_str(), &found);
  if (find == INVALID_HANDLE_VALUE) {
    // No match at all means an empty folder, not an error.
    if (GetLastError() == ERROR_FILE_NOT_FOUND) return names;
    Fail("cannot list folder", path, kErrPathNotFound);
  }
  do {
    const std::wstring_view name(found.cFileName);
    if (name != L"." && name != L"..") names.push_back(Narrow16(name));
  } while (FindNextFileW(find, &found));
  FindClose(find);
  // Sorted by the lower-case names, so the order ignores case.
  std::sort(names.begin(), names.end(), [](const auto& a, const auto& b) { return LCase(a) < LCase(b); });
  return names;
}

void Win32FileSystem::RemoveFolder(std::u16string_view path) {
  if (!FolderExists(path)) ThrowWin32(kErrPathNotFound, "path not found", path, ERROR_PATH_NOT_FOUND);
  if (!RemoveDirectoryW(Native(path).c_str())) {
    const DWORD error = GetLastError();
    ThrowWin32(kErrPathAccess, "cannot remove folder", path, error);
  }
}

uint32_t Win32FileSystem::GetAttributes(std::u16string_view path) const {
  const DWORD a = GetFileAttributesW(Native(path).c_str());
  if (a == INVALID_FILE_ATTRIBUTES) ThrowWin32(kErrFileNotFound, "file not found", path, GetLastError());
  // Other bits, such as FILE_ATTRIBUTE_NORMAL, are dropped.
  return a & (kSettable | FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT);
}

platform::FileStamp Win32FileSystem::Stamp(std::u16string_view path) const {
  if (!FileExists(path)) ThrowWin32(kErrFileNotFound, "file not found", path, ERROR_FILE_NOT_FOUND);
  // Opened for no access at all: a file another program holds open still answers.
  Handle file(CreateFileW(Native(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  BY_HANDLE_FILE_INFORMATION info{};
  if (!file.valid() || !GetFileInformationByHandle(file.get(), &info))
    Fail("cannot read file", path, kErrPathAccess);
  // Joins two DWORDs: high 1 and low 5 give 4294967301. The write time is a FILETIME count of
  // 100-ns ticks.
  const auto wide = [](DWORD high, DWORD low) { return (static_cast<uint64_t>(high) << 32) | low; };
  return {wide(info.nFileSizeHigh, info.nFileSizeLow),
          static_cast<int64_t>(wide(info.ftLastWriteTime.dwHighDateTime, info.ftLastWriteTime.dwLowDateTime)),
          wide(info.nFileIndexHigh, info.nFileIndexLow)};
}

void Win32FileSystem::SetAttributes(std::u16string_view path, uint32_t attributes) {
  const DWORD a = GetFileAttributesW(Native(path).c_str());
  if (a == INVALID_FILE_ATTRIBUTES) ThrowWin32(kErrFileNotFound, "file not found", path, GetLastError());
  // Keeps every bit outside the settable ones, drops NORMAL, then adds the settable bits asked
  // for.
  DWORD wanted = (a & ~kSettable & ~FILE_ATTRIBUTE_NORMAL) | (attributes & kSettable);
  // NORMAL is only valid on its own: a file that is only read-only, given 0, ends up NORMAL, which
  // clears the read-only bit.
  if (wanted == 0) wanted = FILE_ATTRIBUTE_NORMAL;
  if (!SetFileAttributesW(Native(path).c_str(), wanted)) Fail("cannot set attributes", path, kErrPathAccess);
}

}  // namespace tarnwick::win32
