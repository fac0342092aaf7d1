#pragma once
// The preset file adData.txt: named drawings kept as data envelopes, the organic ones before the
// separator "预置电子式", the electron formulas after it. The dialogs list the names, load an
// entry by its place in the list and add new ones.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codepage.h"
#include "platform/files.h"

namespace tarnwick::drawing {

inline constexpr std::u16string_view kPresetFileName = u"adData.txt";
inline constexpr std::u16string_view kPresetSeparator = u"预置电子式";
// A preset file is read whole; anything larger is refused rather than read.
inline constexpr size_t kMaxPresetFileBytes = 4 * 1024 * 1024;

struct PresetEntry {
  std::u16string name;
  std::u16string envelope;  // "//Start@name" ... "//End", as it stands in the file
};

struct PresetList {
  bool exists = false;
  bool tooLarge = false;
  // Every entry of the file, and how many of them are organic: those before the separator, or all
  // of them in a file without one (the organic dialog's saves made it).
  std::vector<PresetEntry> entries;
  size_t organicCount = 0;
};

// The entries of a file's text, in file order.
std::vector<PresetEntry> ParsePresets(std::u16string_view text);
// Reads the file in its own encoding (UTF-8 or UTF-16 when another editor saved it so, else the
// system code page); a missing file gives exists false, one beyond the size cap tooLarge.
PresetList ReadPresets(const platform::FileSystem& files, const platform::CodePage& cp,
                       std::u16string_view path);

// Why a name cannot be saved: empty, a line break, or text that would end or start an entry.
// nullopt for a name that can.
std::optional<std::u16string> PresetNameProblem(std::u16string_view name);

enum class PresetSave { kSaved, kRefused, kTooLarge, kUnmappable, kUnreadable, kFailed };
// Adds an entry: an organic one before the separator (so the organic list shows it), any other
// at the end, after a separator written first when the file has none (so it does not join the
// organic ones). The name and the data are checked first; nothing is written when they are refused.
// The file is read in its own encoding and written whole in the same (a new file in the system
// code page) through a temporary file: a failure leaves the old file as it was. In the code page,
// a character it cannot hold refuses the save (kUnmappable, the character in `unmappable`). A file
// that cannot be read whole in its encoding (a byte invalid there) is not written at all
// (kUnreadable): writing its text back would change the entries already in it.
PresetSave SavePreset(platform::FileSystem& files, const platform::CodePage& cp, std::u16string_view path,
                      std::u16string_view name, std::u16string_view data, bool organic,
                      std::u16string* unmappable = nullptr);

}  // namespace tarnwick::drawing
