#include "gallery/WriteProbe.h"

#include "base/text.h"

namespace tarnwick::gallery {

namespace {
// The test write's name: beside the file, never taken for a temporary file a scanner may lock.
constexpr char16_t kProbeSuffix[] = u".probe";
// What the Windows backend puts before the description Word gave.
constexpr std::string_view kCallPrefix = "call of ";
constexpr std::string_view kDescriptionMark = " failed: ";
}  // namespace

WriteBlock ProbeWrite(platform::FileSystem& files, std::u16string_view path) {
  uint32_t attributes = 0;
  if (files.FileExists(path) && ResumeNext([&] { attributes = files.GetAttributes(path); }) &&
      (attributes & platform::kAttrReadOnly))
    return WriteBlock::kReadOnly;
  const std::u16string test = std::u16string(path) + kProbeSuffix;
  if (!ResumeNext([&] { files.WriteBytes(test, {}); })) return WriteBlock::kFolderNotWritable;
  ResumeNext([&] { files.DeleteFile(test); });
  return WriteBlock::kNone;
}

StampRead ReadStamp(const platform::FileSystem& files, std::u16string_view path) {
  StampRead r;
  r.read = ResumeNext([&] { r.stamp = files.Stamp(path); });
  return r;
}

bool Rewritten(const StampRead& before, const StampRead& after) {
  return after.read && (!before.read || !(before.stamp == after.stamp));
}

std::u16string WordsOf(const PlatformError& error) {
  std::string_view what = error.what();
  if (what.starts_with(kCallPrefix)) {
    const size_t mark = what.find(kDescriptionMark);
    if (mark == std::string_view::npos) return {};
    what.remove_prefix(mark + kDescriptionMark.size());
  }
  return FromUtf8(what);
}

}  // namespace tarnwick::gallery
