#pragma once
// The gallery's checks in a session script, shared by the hosts that run scripts: the gallery's
// three stores (the index picData.xml, the picture files under Pic, the template's entries) agree
// about a picture.
//   expect-gallery NAME CATEGORY POSITION | expect-no-gallery NAME
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "apps/session/ScriptFiles.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/word/Word.h"

namespace tarnwick::sim {

// True when the check held, false when it failed (said on `err`), nullopt for another verb.
std::optional<bool> RunGalleryCheck(const std::vector<std::u16string>& tokens,
                                    const platform::FileSystem& files, const platform::CodePage& codePage,
                                    platform::word::Application& word,
                                    const ScriptFiles::AddinPath& addinPath, std::ostream& err);

}  // namespace tarnwick::sim
