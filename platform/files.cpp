#include "platform/files.h"

namespace tarnwick::platform {

std::u16string ReadAnsiText(const FileSystem& fs, const CodePage& cp, std::u16string_view path) {
  return cp.FromAnsi(fs.ReadBytes(path));
}

void WriteAnsiText(FileSystem& fs, const CodePage& cp, std::u16string_view path, std::u16string_view text) {
  fs.WriteBytes(path, cp.ToAnsi(text));
}

void AppendAnsiText(FileSystem& fs, const CodePage& cp, std::u16string_view path, std::u16string_view text) {
  fs.AppendBytes(path, cp.ToAnsi(text));
}

}  // namespace tarnwick::platform
