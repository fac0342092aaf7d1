/*
 * Reads and writes a presets text file of envelopes, each running from "//start" to "//end" with
 * its name after an '@'. ReadPresets decodes the file and parses every envelope, counting those
 * before the separator as organic; SavePreset checks name and data, inserts an organic entry
 * before the separator or appends others after it, and writes the file only once every check has
 * passed.
 */
#include "drawing/editor/PresetStore.h"

#include "base/error.h"
#include "drawing/model/PicData.h"
#include "drawing/model/PictureMarker.h"
#include "services/TextFileEncoding.h"

namespace tarnwick::drawing {

namespace {

// Only ASCII letters are folded, so FindNoCase's `what` must already be lower case.
char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

// The first place of `what` (ASCII, lower case) in text from `from` on, case ignored.
size_t FindNoCase(std::u16string_view text, std::u16string_view what, size_t from) {
  if (what.size() > text.size()) return std::u16string_view::npos;
  for (size_t i = from; i + what.size() <= text.size(); ++i) {
    size_t k = 0;
    while (k < what.size() && Lower(text[i + k]) == what[k]) ++k;
    if (k == what.size()) return i;
  }
  return std::u16string_view::npos;
}

bool IsBreak(char16_t c) { return c == u'\r' || c == u'\n'; }

}  // namespace

std::vector<PresetEntry> ParsePresets(std::u16string_view text) {
  std::vector<PresetEntry> out;
  size_t pos = 0;
  for (;;) {
    const size_t start = FindNoCase(text, u"//start", pos);
    if (start == std::u16string_view::npos) break;
    // At least one character between the start and the end.
    const size_t end = FindNoCase(text, u"//end", start + 8);
    if (end == std::u16string_view::npos) break;
    PresetEntry e;
    e.envelope = std::u16string(text.substr(start, end + 5 - start));
    const std::u16string_view body = text.substr(start, end - start);
    const size_t at = body.find(u'@');
    if (at != std::u16string_view::npos) {
      size_t stop = at + 2;  // the name has at least one character
      while (stop < body.size() && !IsBreak(body[stop])) ++stop;
      // The name is kept only when '@' is followed by a non-break character and a line break ends
      // it inside the envelope: "@Ring\r\n" gives "Ring".
      if (at + 1 < body.size() && stop < body.size() && !IsBreak(body[at + 1]))
        e.name = std::u16string(body.substr(at + 1, stop - at - 1));
    }
    out.push_back(std::move(e));
    // A "//start" with no "//end" after it ends the parse.
    pos = end + 5;
  }
  return out;
}

PresetList ReadPresets(const platform::FileSystem& files, const platform::CodePage& cp,
                       std::u16string_view path) {
  PresetList list;
  // A missing file gives an empty list with exists false; a failed read gives exists true and no
  // entries.
  if (!files.FileExists(path)) return list;
  list.exists = true;
  std::string bytes;
  if (!ResumeNext([&] { bytes = files.ReadBytes(path); })) return list;
  if (bytes.size() > kMaxPresetFileBytes) {
    list.tooLarge = true;
    return list;
  }
  const std::u16string text = DecodeTextFile(cp, bytes, cp.AnsiCodePage()).text;
  list.entries = ParsePresets(text);
  const size_t sep = text.find(kPresetSeparator);
  // With no separator every entry counts as organic.
  list.organicCount = sep != std::u16string::npos
                          ? ParsePresets(std::u16string_view(text).substr(0, sep)).size()
                          : list.entries.size();
  return list;
}

std::optional<std::u16string> PresetNameProblem(std::u16string_view name) {
  if (name.empty()) return u"名称不能为空。";
  for (char16_t c : name)
    if (IsBreak(c)) return u"名称不能包含换行。";
  if (FindNoCase(name, u"//start", 0) != std::u16string_view::npos ||
      FindNoCase(name, u"//end", 0) != std::u16string_view::npos)
    return u"名称不能包含“//Start”或“//End”。";
  return std::nullopt;
}

PresetSave SavePreset(platform::FileSystem& files, const platform::CodePage& cp, std::u16string_view path,
                      std::u16string_view name, std::u16string_view data, bool organic,
                      std::u16string* unmappable) {
  // Data holding either marker would split the envelope on the next parse, so it is refused.
  if (PresetNameProblem(name) || data.empty() ||
      FindNoCase(data, u"//start", 0) != std::u16string_view::npos ||
      FindNoCase(data, u"//end", 0) != std::u16string_view::npos)
    return PresetSave::kRefused;
  const std::u16string entry = MakeEnvelope(name, data) + u"\r\n";
  DecodedText file;
  if (files.FileExists(path)) {
    std::string bytes;
    if (!ResumeNext([&] { bytes = files.ReadBytes(path); })) return PresetSave::kFailed;
    if (bytes.size() > kMaxPresetFileBytes) return PresetSave::kTooLarge;
    file = DecodeTextFile(cp, bytes, cp.AnsiCodePage());
    // A file that did not decode whole is left untouched.
    if (!file.whole) return PresetSave::kUnreadable;
  }
  std::u16string& text = file.text;
  const size_t sep = text.find(kPresetSeparator);
  // Organic entries go before the separator; others go after it, the separator being added first
  // when missing, so ReadPresets counts only organic ones before it.
  if (organic && sep != std::u16string::npos) {
    text.insert(sep, entry);
  } else {
    if (!text.empty() && !IsBreak(text.back())) text += u"\r\n";
    if (!organic && sep == std::u16string::npos) text += std::u16string(kPresetSeparator) + u"\r\n";
    text += entry;
  }
  // What UnmappableIn reports is handed back through unmappable when given, and nothing is
  // written.
  if (const auto c = UnmappableIn(cp, text, file.encoding, cp.AnsiCodePage())) {
    if (unmappable) *unmappable = *c;
    return PresetSave::kUnmappable;
  }
  const bool ok = ResumeNext([&] {
    platform::ReplaceFileBytes(files, path, EncodeTextFile(cp, text, file.encoding, cp.AnsiCodePage()));
  });
  return ok ? PresetSave::kSaved : PresetSave::kFailed;
}

}  // namespace tarnwick::drawing
