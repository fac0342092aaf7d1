/*
 * Fills one common file dialog request, says clipboard failures in a message box, and reads or
 * appends whole ANSI text files. File errors are swallowed by ResumeNext; dialog errors are shown
 * to the user.
 */
#include "services/modDialog.h"

#include "base/error.h"
#include "base/text.h"

namespace tarnwick {

namespace {
constexpr int32_t kFileBufferSize = 255;
}

std::u16string ShowFileDialog(platform::sys::FileDialogs& fileDialogs, platform::ui::Dialogs& boxes,
                              std::u16string_view mode, std::u16string_view title,
                              std::u16string_view initialFile, platform::ui::WindowHandle owner,
                              std::u16string_view filterName, std::u16string_view ext) {
  namespace sys = platform::sys;
  sys::FileDialogRequest request;
  request.save = UCase(mode) != u"OPEN";
  request.ownerHwnd = owner;
  request.title = title;
  request.initialFile = initialFile;
  // With filterName "Text" and ext "txt", the first filter reads "Text(*.txt)" and matches
  // "*.txt"; filterIndex 0 selects it.
  request.filters = {
      {std::u16string(filterName) + u"(*." + std::u16string(ext) + u")", u"*." + std::u16string(ext)},
      {u"所有文件(*.*)", u"*.*"}};
  request.filterIndex = 0;
  request.bufferSize = kFileBufferSize;
  if (request.save) {
    request.flags = sys::kOfnPathMustExist | sys::kOfnHideReadOnly | sys::kOfnOverwritePrompt;
    request.defaultExtension = ext;
  } else {
    request.flags = sys::kOfnFileMustExist | sys::kOfnPathMustExist | sys::kOfnHideReadOnly;
  }
  try {
    // A name that does not fit below kFileBufferSize is refused here. The throw lands in the catch
    // below, so the user is told of it just as of a dialog that fails.
    if (initialFile.size() >= static_cast<size_t>(kFileBufferSize)) {
      throw PlatformError(kErrInvalidArgument, "initial file name too long");
    }
    return fileDialogs.Show(request).value_or(std::u16string());
  } catch (const PlatformError&) {
    boxes.MsgBox(u"未知原因导致操作失败！", platform::ui::kMbCritical, u"");
    return {};
  }
}

void SayClipboardFailed(platform::ui::Dialogs& boxes, const PlatformError& error) {
  if (error.code() == kErrPermissionDenied) {
    boxes.MsgBox(u"剪贴板正被其他程序占用，请稍后再试！", platform::ui::kMbExclamation, kMsgTitle);
  } else {
    boxes.MsgBox(u"未知原因导致操作失败！", platform::ui::kMbCritical, u"");
  }
}

std::u16string ReadTextFile(const platform::FileSystem& files, const platform::CodePage& cp,
                            std::u16string_view path, platform::ui::Clock* messages) {
  std::u16string text;
  if (!ResumeNext([&] { text = platform::ReadAnsiText(files, cp, path); })) return {};
  std::u16string out;
  // Extra room for the LF added after each lone CR and for a final line break.
  out.reserve(text.size() + text.size() / 16 + 2);
  size_t pos = 0;
  while (pos < text.size()) {
    if (messages) messages->DoEvents();
    const size_t cr = text.find(u'\r', pos);
    // Only a CR ends a line: "a\r\nb\rc\n" becomes "a\r\n", "b\r\n" and "c\n\r\n", and a last line
    // without a break gets one.
    const size_t end = cr == std::u16string::npos ? text.size() : cr;
    out.append(text, pos, end - pos);
    out += u"\r\n";
    pos = end;
    // A CR at the very end closes its line and adds no empty line after it.
    if (pos < text.size()) {
      ++pos;
      if (pos < text.size() && text[pos] == u'\n') ++pos;
    }
  }
  return out;
}

void AppendTextLine(platform::FileSystem& files, const platform::CodePage& cp, std::u16string_view path,
                    std::u16string_view line) {
  // The file is rewritten whole through a temporary file, so a full disk cannot cut it.
  ResumeNext([&] {
    // The old content is kept as raw bytes and the new line is added in ANSI bytes, so the
    // existing text is never decoded.
    std::string bytes = files.FileExists(path) ? files.ReadBytes(path) : std::string();
    bytes += cp.ToAnsi(std::u16string(line) + u"\r\n");
    platform::ReplaceFileBytes(files, path, bytes);
  });
}

}  // namespace tarnwick
