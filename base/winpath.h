#pragma once
// Windows paths as text: backslashes, drive letters and UNC shares. Pure string work; the file
// system resolves them.
#include <string>
#include <string_view>

namespace tarnwick {

// Ensures exactly one trailing backslash; doubled backslashes inside become single, except the
// two that open a UNC path ("\\server\share").
std::u16string WithTrailingBackslash(std::u16string_view path);

// folder + "\" + name with exactly one backslash between them.
std::u16string PathJoin(std::u16string_view folder, std::u16string_view name);

// The folder part, without its trailing backslash ("C:\a\b.txt" -> "C:\a", "C:\b.txt" -> "C:\").
// A path without a backslash gives an empty text.
std::u16string FolderOf(std::u16string_view path);

// The last component ("C:\a\b.txt" -> "b.txt").
std::u16string FileNameOf(std::u16string_view path);

}  // namespace tarnwick
