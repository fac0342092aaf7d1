#pragma once
// The common open and save dialogs with a one-type filter, and whole text files in the ANSI code
// page.
#include <string>
#include <string_view>

#include "base/error.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/sys/FileDialogs.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiTypes.h"

namespace tarnwick {

// The title of the add-in's reminders and warnings.
inline constexpr std::u16string_view kMsgTitle = u"温馨提示";

// The chosen full path, or "" when the user cancels. A mode of "OPEN" in any case opens; anything
// else saves, with `ext` (no dot) as the default extension. When the dialog cannot be shown it
// says so in a message box and returns "".
std::u16string ShowFileDialog(platform::sys::FileDialogs& fileDialogs, platform::ui::Dialogs& boxes,
                              std::u16string_view mode, std::u16string_view title,
                              std::u16string_view initialFile, platform::ui::WindowHandle owner,
                              std::u16string_view filterName, std::u16string_view ext);

// Says why the clipboard refused what a command meant to carry through it: another program keeps
// it open (permission denied), or anything else.
void SayClipboardFailed(platform::ui::Dialogs& boxes, const PlatformError& error);

// The whole file, every line followed by CR LF; a line ends at CR LF or a CR alone (a lone LF stays
// in its line). "" when the file cannot be read. Window messages are let through between lines
// when a clock is given.
std::u16string ReadTextFile(const platform::FileSystem& files, const platform::CodePage& cp,
                            std::u16string_view path, platform::ui::Clock* messages = nullptr);

// Appends the line and CR LF, creating the file when missing; a file that cannot be written is
// left as it was.
void AppendTextLine(platform::FileSystem& files, const platform::CodePage& cp, std::u16string_view path,
                    std::u16string_view line);

}  // namespace tarnwick
