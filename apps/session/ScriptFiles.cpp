/*
 * Carries out a script's file verbs on the add-in's files. Every path token goes through
 * addinPath_, text arguments get Windows line ends, and writes create the target folder first.
 * Checks read a file back as ANSI text, as exact bytes in a given encoding, or against the
 * snapshot that keep-file stores in kept_ for a later expect-file-kept. Run returns true when a
 * verb ran or a check held, and false after describing a failed check on `err`. It returns nullopt
 * for another verb and throws ScriptError for a wrong argument count or form.
 */
#include "apps/session/ScriptFiles.h"

#include "apps/session/ScriptWords.h"
#include "base/text.h"
#include "base/winpath.h"

namespace tarnwick::sim {

// Puts "\r" before every "\n", so "a\nb" becomes "a\r\nb". A "\r\n" already in the text becomes
// "\r\r\n".
std::u16string WindowsLines(std::u16string_view text) {
  std::u16string out;
  for (char16_t c : text) {
    if (c == u'\n') out += u'\r';
    out += c;
  }
  return out;
}

std::optional<bool> ScriptFiles::Run(const std::vector<std::u16string>& t, std::ostream& err) {
  const std::u16string& action = t[0];
  // `low` and `high` count the arguments after the verb; for example, need(1, 2) accepts two or
  // three tokens in all.
  const auto need = [&](size_t low, size_t high) {
    if (t.size() < low + 1 || t.size() > high + 1)
      throw ScriptError(ToUtf8(action) + " takes " + std::to_string(low) +
                        (high > low ? " to " + std::to_string(high) : std::string()) + " argument(s)");
  };
  if (action == u"write-file") {
    need(2, 2);
    const std::u16string path = addinPath_(t[1]);
    files_.CreateFolder(FolderOf(path));
    platform::WriteAnsiText(files_, codePage_, path, WindowsLines(t[2]));
    return true;
  }
  if (action == u"copy-file") {
    // copy-file FROM TO: the teacher copies a file (her own equation library) where she keeps it.
    need(2, 2);
    const std::u16string to = addinPath_(t[2]);
    files_.CreateFolder(FolderOf(to));
    files_.CopyFile(addinPath_(t[1]), to, true);
    return true;
  }
  if (action == u"delete-file") {
    // delete-file PATH: the file is gone, as when another program or the teacher deleted it.
    need(1, 1);
    files_.DeleteFile(addinPath_(t[1]));
    return true;
  }
  if (action == u"expect-file") {
    need(1, 2);
    const std::u16string path = addinPath_(t[1]);
    // With only a path, a folder also satisfies the check. With text, the file must exist and its
    // ANSI-read text must equal TEXT with Windows line ends.
    if (t.size() == 2) {
      if (files_.FileExists(path) || files_.FolderExists(path)) return true;
      err << "expected a file or folder: " << ToUtf8(path) << "\n";
      return false;
    }
    if (!files_.FileExists(path)) {
      err << "expected a file: " << ToUtf8(path) << "\n";
      return false;
    }
    const std::u16string text = platform::ReadAnsiText(files_, codePage_, path);
    if (text == WindowsLines(t[2])) return true;
    err << "expected in " << ToUtf8(path) << ": " << ToUtf8(WindowsLines(t[2]))
        << "\n     got: " << ToUtf8(text) << "\n";
    return false;
  }
  if (action == u"expect-no-file") {
    need(1, 1);
    const std::u16string path = addinPath_(t[1]);
    if (!files_.FileExists(path) && !files_.FolderExists(path)) return true;
    err << "expected no file or folder: " << ToUtf8(path) << "\n";
    return false;
  }
  if (action == u"write-file-utf8") {
    // As another editor saves: UTF-8, with the byte-order mark when "bom" follows.
    need(2, 3);
    if (t.size() == 4 && t[3] != u"bom") throw ScriptError("write-file-utf8 takes PATH \"TEXT\" [bom]");
    const std::u16string path = addinPath_(t[1]);
    files_.CreateFolder(FolderOf(path));
    files_.WriteBytes(
        path, (t.size() == 4 ? std::string("\xEF\xBB\xBF") : std::string()) + ToUtf8(WindowsLines(t[2])));
    return true;
  }
  if (action == u"write-file-utf16" || action == u"expect-file-utf16" || action == u"expect-file-utf8") {
    // UTF-16 with its mark, as Notepad saves "Unicode" (little-endian unless "be" follows; without
    // the mark when "nomark" follows, as some programs write it); the expectations compare the
    // file's bytes with the text in that encoding.
    need(2, 3);
    const bool utf8 = action == u"expect-file-utf8";
    // expect-file-utf8 accepts only "bom". The UTF-16 verbs accept one of "be" or "nomark", never
    // both together.
    if (t.size() == 4 && (utf8 ? t[3] != u"bom" : t[3] != u"be" && t[3] != u"nomark"))
      throw ScriptError(ToUtf8(action) + " takes PATH \"TEXT\" [" + (utf8 ? "bom" : "be|nomark") + "]");
    const std::u16string path = addinPath_(t[1]);
    const std::u16string text = WindowsLines(t[2]);
    std::string bytes;
    if (action == u"expect-file-utf8") {
      bytes = (t.size() == 4 ? std::string("\xEF\xBB\xBF") : std::string()) + ToUtf8(text);
    } else {
      const bool bigEndian = t.size() == 4 && t[3] == u"be";
      // The mark is written, in the chosen byte order, unless "nomark" is given. Each UTF-16 unit
      // then adds its two bytes in that order, and surrogates go one unit at a time.
      if (t.size() < 4 || t[3] != u"nomark") bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
      for (const char16_t c : text) {
        const char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
        bytes += bigEndian ? hi : lo;
        bytes += bigEndian ? lo : hi;
      }
    }
    if (action == u"write-file-utf16") {
      files_.CreateFolder(FolderOf(path));
      files_.WriteBytes(path, bytes);
      return true;
    }
    // The check passes only when the file exists and its bytes match exactly, mark included.
    if (files_.FileExists(path) && files_.ReadBytes(path) == bytes) return true;
    err << "expected " << ToUtf8(path) << " to hold in "
        << (action == u"expect-file-utf8" ? "UTF-8" : "UTF-16")
        << (t.size() == 4 ? " (" + ToUtf8(t[3]) + ")" : std::string()) << ": " << ToUtf8(text) << "\n";
    return false;
  }
  if (action == u"append-bytes") {
    // Bytes given in hexadecimal added at the file's end, as a damaged copy may hold them.
    need(2, 64);
    const std::u16string path = addinPath_(t[1]);
    std::string bytes = files_.FileExists(path) ? files_.ReadBytes(path) : std::string();
    const auto digit = [](char16_t c) {
      if (c >= u'0' && c <= u'9') return c - u'0';
      if (c >= u'A' && c <= u'F') return c - u'A' + 10;
      if (c >= u'a' && c <= u'f') return c - u'a' + 10;
      return -1;
    };
    for (size_t i = 2; i < t.size(); ++i) {
      if (t[i].size() != 2 || digit(t[i][0]) < 0 || digit(t[i][1]) < 0)
        throw ScriptError("append-bytes takes PATH and bytes such as 81 7F");
      // For example, "7F" gives 7 * 16 + 15 = 127.
      bytes += static_cast<char>(digit(t[i][0]) * 16 + digit(t[i][1]));
    }
    files_.WriteBytes(path, bytes);
    return true;
  }
  if (action == u"read-only" || action == u"writable") {
    need(1, 1);
    const std::u16string path = addinPath_(t[1]);
    // The directory bit is cleared from the attributes read back. Only the read-only bit changes;
    // the other bits are kept.
    const uint32_t bits = files_.GetAttributes(path) & ~uint32_t{platform::kAttrDirectory};
    files_.SetAttributes(path, action == u"read-only" ? bits | platform::kAttrReadOnly
                                                      : bits & ~uint32_t{platform::kAttrReadOnly});
    return true;
  }
  if (action == u"keep-file" || action == u"expect-file-kept") {
    need(1, 1);
    const std::u16string path = addinPath_(t[1]);
    if (action == u"keep-file") {
      // A new snapshot for a path replaces any earlier one.
      kept_[path] = files_.ReadBytes(path);
      return true;
    }
    const auto kept = kept_.find(path);
    if (kept == kept_.end()) throw ScriptError("expect-file-kept needs keep-file first: " + ToUtf8(path));
    // A missing file is compared as the text "(no file)", and the failure message reports its
    // length.
    const std::string now = files_.FileExists(path) ? files_.ReadBytes(path) : std::string("(no file)");
    if (now == kept->second) return true;
    err << "expected " << ToUtf8(path) << " as kept (" << kept->second.size() << " bytes), got " << now.size()
        << " bytes\n";
    return false;
  }
  if (action == u"expect-file-has" || action == u"expect-file-lacks") {
    // The file's text (in the ANSI code page, or UTF-8 when saved so) holds TEXT, or does not.
    need(2, 2);
    const std::u16string path = addinPath_(t[1]);
    const std::string bytes = files_.FileExists(path) ? files_.ReadBytes(path) : std::string();
    // A missing file decodes to empty text, so expect-file-lacks holds and expect-file-has fails.
    const std::u16string text = platform::DecodeUserText(codePage_, bytes, codePage_.AnsiCodePage());
    const bool has = text.find(WindowsLines(t[2])) != std::u16string::npos;
    if (has == (action == u"expect-file-has")) return true;
    // The message shows TEXT as the script gave it, without the added "\r".
    err << "expected " << ToUtf8(path) << (has ? " without: " : " with: ") << ToUtf8(t[2]) << "\n";
    return false;
  }
  return std::nullopt;
}

}  // namespace tarnwick::sim
