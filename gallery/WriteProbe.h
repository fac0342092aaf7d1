#pragma once
// Whether the add-in's template can be written where it lies, asked of the file system itself:
// Word's error numbers for a refused save tell a teacher little, and a save Word reports may not
// have reached the file.
#include <string>
#include <string_view>

#include "base/error.h"
#include "platform/files.h"

namespace tarnwick::gallery {

enum class WriteBlock { kNone, kReadOnly, kFolderNotWritable };

// A read-only file, or a folder in which no file can be made (an empty file is written beside it
// and removed again, so a full disk is left to the save itself).
WriteBlock ProbeWrite(platform::FileSystem& files, std::u16string_view path);

// The file's stamp, or nothing when it cannot be read (no file).
struct StampRead {
  bool read = false;
  platform::FileStamp stamp;
};
StampRead ReadStamp(const platform::FileSystem& files, std::u16string_view path);
// Whether a save reached the file: it is there now and its stamp changed.
bool Rewritten(const StampRead& before, const StampRead& after);

// Word's own words for a failed call, the description its error carries without the name of the
// call the platform put before them; empty when it gave none.
std::u16string WordsOf(const PlatformError& error);

}  // namespace tarnwick::gallery
