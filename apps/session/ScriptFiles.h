#pragma once
// The file verbs of a session script, shared by the hosts that run scripts: each works on the
// host's file system (the simulated machine's, or Windows' own), relative paths in the add-in
// folder.
//   write-file PATH "TEXT" | write-file-utf8 PATH "TEXT" [bom] | delete-file PATH
//   expect-file PATH ["TEXT"] | expect-no-file PATH
//   expect-file-has PATH "TEXT" | expect-file-lacks PATH "TEXT"
//   keep-file PATH | expect-file-kept PATH | read-only PATH | writable PATH
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "platform/files.h"

namespace tarnwick::sim {

class ScriptFiles {
 public:
  // `addinPath` turns a script's path into the machine's: relative ones into the add-in folder.
  using AddinPath = std::function<std::u16string(std::u16string_view path)>;
  ScriptFiles(platform::FileSystem& files, const platform::CodePage& codePage, AddinPath addinPath)
      : files_(files), codePage_(codePage), addinPath_(std::move(addinPath)) {}

  // True when the verb ran or its check held, false when a check failed (said on `err`), nullopt
  // for another verb; a ScriptError for a malformed line.
  std::optional<bool> Run(const std::vector<std::u16string>& tokens, std::ostream& err);
  platform::FileSystem& Files() const { return files_; }

 private:
  platform::FileSystem& files_;
  const platform::CodePage& codePage_;
  AddinPath addinPath_;
  std::map<std::u16string, std::string> kept_;  // keep-file: bytes to compare with later
};

// Script text ("\n" between lines) as a Windows text file's.
std::u16string WindowsLines(std::u16string_view text);

}  // namespace tarnwick::sim
