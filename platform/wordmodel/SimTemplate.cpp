/*
 * Reads and writes template files as XML that holds AutoText entries, each stored as RTF text plus
 * shape elements whose pictures are Base64-encoded. It also wraps the shared TemplateState,
 * AutoTextState and AddInState records in handle objects made per call. Load turns a file into a
 * TemplateState and Serialize turns one back into bytes; Save goes through Serialize, and IsMarked
 * checks the start of the text Serialize produces. Entries and add-ins keep a deleted flag in
 * their shared state, so every handle to a removed one throws on later use. An add-in loads its
 * template on install and adds it to the application's template list, then removes it again on
 * uninstall.
 */
#include "platform/wordmodel/SimTemplate.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <pugixml.hpp>
#include <sstream>

#include "base/error.h"
#include "base/text.h"
#include "base/winpath.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"
#include "platform/wordmodel/SimRange.h"
#include "platform/wordmodel/SimWordApp.h"

namespace tarnwick::sim::word {

namespace {

// Base64 alphabet: an index 0..63 picks a character here, and FromBase64 maps a character back
// through its position.
const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Feeds 8 bits per byte into a bit buffer and emits a character for every complete 6 bits.
// Leftover bits are left-aligned in one last character, and the output is padded with '=' to a
// multiple of 4. For "M" (0x4D), 8 bits give 'T' (010011) with 2 left over, which become 'Q'
// (010000), so the result is "TQ==". Only the low bits of buffer are read, so bits shifted out
// past 32 do no harm.
std::string ToBase64(std::string_view bytes) {
  std::string out;
  uint32_t buffer = 0;
  int bits = 0;
  for (unsigned char c : bytes) {
    buffer = (buffer << 8) | c;
    bits += 8;
    while (bits >= 6) {
      bits -= 6;
      out += kAlphabet[(buffer >> bits) & 63];
    }
  }
  if (bits > 0) out += kAlphabet[(buffer << (6 - bits)) & 63];
  while (out.size() % 4) out += '=';
  return out;
}

// Skips characters outside the alphabet, padding '=' and line breaks included, and emits a byte
// for each 8 bits gathered; fewer than 8 trailing bits are dropped. "TQ==" gives 12 bits, so one
// byte 0x4D and 4 discarded bits.
std::string FromBase64(std::string_view text) {
  std::string out;
  uint32_t buffer = 0;
  int bits = 0;
  for (char c : text) {
    // strchr would match the string's terminator for a NUL character and give index 64, so NUL is
    // skipped explicitly.
    const char* p = c ? strchr(kAlphabet, c) : nullptr;
    if (!p) continue;
    buffer = (buffer << 6) | static_cast<uint32_t>(p - kAlphabet);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((buffer >> bits) & 0xFF);
    }
  }
  return out;
}

// Writes one shape and, recursively, its group members as nested shape elements. The line
// attributes appear only for msoLine shapes and the picture attributes only when there is picture
// data; ReadShape falls back to defaults where they are absent.
void WriteShape(pugi::xml_node parent, const RichShape& s) {
  pugi::xml_node n = parent.append_child("shape");
  n.append_attribute("kind") = s.kind;
  n.append_attribute("anchor") = s.anchor;
  n.append_attribute("left") = s.left;
  n.append_attribute("top") = s.top;
  n.append_attribute("width") = s.width;
  n.append_attribute("height") = s.height;
  n.append_attribute("relh") = s.relativeHorizontal;
  n.append_attribute("relv") = s.relativeVertical;
  n.append_attribute("fliph") = s.flipHorizontal ? 1 : 0;
  n.append_attribute("flipv") = s.flipVertical ? 1 : 0;
  n.append_attribute("name") = ToUtf8(s.name).c_str();
  n.append_attribute("alt") = ToUtf8(s.altText).c_str();
  if (s.kind == pw::msoLine) {
    n.append_attribute("beginarrow") = s.beginArrowhead;
    n.append_attribute("endarrow") = s.endArrowhead;
    n.append_attribute("weight") = s.lineWeight;
    n.append_attribute("color") = s.lineColor;
  }
  if (!s.picture.data.empty()) {
    n.append_attribute("png") = ToBase64(s.picture.data).c_str();
    n.append_attribute("pxw") = s.picture.widthPx;
    n.append_attribute("pxh") = s.picture.heightPx;
  }
  for (const RichShape& child : s.children) WriteShape(n, child);
}

// Reads what WriteShape writes and brings values into range. Kind defaults to 1, anchor is at
// least 0, relative positions are clamped to 0..3 and arrowheads to 0..6. Weight is clamped to
// 0..1584 and is 0.75 when missing, and color keeps only its low 24 bits. The picture's point size
// is taken from the shape's own size.
RichShape ReadShape(pugi::xml_node n, int depth) {
  RichShape s;
  s.kind = n.attribute("kind").as_int(1);
  s.anchor = std::max(0, n.attribute("anchor").as_int());
  s.left = n.attribute("left").as_float();
  s.top = n.attribute("top").as_float();
  s.width = n.attribute("width").as_float();
  s.height = n.attribute("height").as_float();
  s.relativeHorizontal = std::clamp(n.attribute("relh").as_int(), 0, 3);
  s.relativeVertical = std::clamp(n.attribute("relv").as_int(), 0, 3);
  s.flipHorizontal = n.attribute("fliph").as_int() != 0;
  s.flipVertical = n.attribute("flipv").as_int() != 0;
  s.name = FromUtf8(n.attribute("name").as_string());
  s.altText = FromUtf8(n.attribute("alt").as_string());
  s.beginArrowhead = std::clamp(n.attribute("beginarrow").as_int(), 0, 6);
  s.endArrowhead = std::clamp(n.attribute("endarrow").as_int(), 0, 6);
  s.lineWeight = std::clamp(n.attribute("weight").as_float(0.75f), 0.0f, 1584.0f);
  s.lineColor = n.attribute("color").as_int() & 0xFFFFFF;
  s.picture.data = FromBase64(n.attribute("png").as_string());
  s.picture.widthPx = n.attribute("pxw").as_int();
  s.picture.heightPx = n.attribute("pxh").as_int();
  s.picture.widthPt = s.width;
  s.picture.heightPt = s.height;
  // Group nesting is read down to depth 16 only, so members below a shape at depth 16 are dropped
  // and the recursion is bounded.
  if (depth < 16) {
    for (pugi::xml_node child : n.children("shape")) s.children.push_back(ReadShape(child, depth + 1));
  }
  return s;
}

// Returns the part after the last backslash or slash, or the whole path when it has neither.
std::u16string FileNameOf(std::u16string_view path) {
  const size_t slash = path.find_last_of(u"\\/");
  return std::u16string(slash == std::u16string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

// ---- SimTemplate

pw::AutoTextEntriesPtr SimTemplate::AutoTextEntries() { return std::make_shared<SimAutoTextEntries>(s_); }

// Content that fails to parse or lacks the root element gives a state with no entries, marked
// unreadable, which Save then refuses to overwrite.
std::shared_ptr<TemplateState> SimTemplate::Load(SimWordApp& app, std::u16string_view fullName) {
  auto state = std::make_shared<TemplateState>();
  state->fullName = fullName;
  std::string bytes = app.Files().ReadBytes(fullName);
  const std::string& header = app.TemplateFileHeader();
  // The application's header, when set and present, is stripped before parsing; a file without it
  // is parsed as it is.
  if (!header.empty() && bytes.compare(0, header.size(), header) == 0) bytes.erase(0, header.size());
  pugi::xml_document doc;
  if (!doc.load_buffer(bytes.data(), bytes.size()) || !doc.child("tarnwick-template")) {
    state->unreadable = true;
    return state;
  }
  const RtfReader reader(app.CodePage());
  for (pugi::xml_node e : doc.child("tarnwick-template").children("entry")) {
    auto entry = std::make_shared<AutoTextState>();
    entry->name = FromUtf8(e.attribute("name").as_string());
    const std::string rtf = e.child("rtf").text().as_string();
    // An entry whose RTF fails to read is skipped, shapes included, and the whole template is
    // marked unreadable so Save will not replace the file with fewer entries.
    if (!rtf.empty()) {
      try {
        entry->content = reader.Read(rtf);
      } catch (const PlatformError&) {
        state->unreadable = true;
        continue;
      }
    }
    // Shapes are kept beside the text in the entry's content, not inside the RTF.
    for (pugi::xml_node s : e.children("shape")) entry->content.shapes.push_back(ReadShape(s, 0));
    state->entries.push_back(std::move(entry));
  }
  return state;
}

// Produces the header followed by the XML. The root's attributes are appended in exactly the order
// IsMarked looks for, so reordering them would make files written here unrecognised by IsMarked.
std::string SimTemplate::Serialize(SimWordApp& app, const TemplateState& state) {
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("tarnwick-template");
  root.append_attribute("version") = 1;
  root.append_attribute("written-by") = "word";
  const RtfWriter writer(app.CodePage());
  for (const auto& entry : state.entries) {
    pugi::xml_node e = root.append_child("entry");
    e.append_attribute("name") = ToUtf8(entry->name).c_str();
    RichText text = entry->content;
    // Shapes are moved out of the copy so the RTF carries only text and the shapes go out as shape
    // elements; clear makes sure the moved-from vector is empty.
    const std::vector<RichShape> shapes = std::move(text.shapes);
    text.shapes.clear();
    e.append_child("rtf").text() = writer.Write(text).c_str();
    for (const RichShape& s : shapes) WriteShape(e, s);
  }
  std::ostringstream out;
  doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
  return app.TemplateFileHeader() + out.str();
}

// Line breaks between the declaration and the root are allowed, but spaces or tabs are not. The
// root must begin with exactly these attributes and quotes, and head must already start after any
// application header.
bool SimTemplate::IsMarked(std::string_view head) {
  // Judged by the file's start alone, as it is written: the declaration, then the marked root.
  static constexpr std::string_view kDeclaration = "<?xml version=\"1.0\"?>";
  static constexpr std::string_view kRoot = "<tarnwick-template version=\"1\" written-by=\"word\"";
  if (!head.starts_with(kDeclaration)) return false;
  head.remove_prefix(kDeclaration.size());
  while (!head.empty() && (head.front() == '\r' || head.front() == '\n')) head.remove_prefix(1);
  return head.starts_with(kRoot);
}

// A template with no file behind it is only marked saved.
void SimTemplate::Save() {
  if (!s_->fileBacked) {
    s_->saved = true;
    return;
  }
  // The unreadable check comes before anything touches the file.
  if (s_->unreadable) {
    throw PlatformError(kErrPermissionDenied, "the template could not be read, so it is not overwritten");
  }
  // Word asks about the 97-2003 format at each save of such a template, unless alerts are off.
  app_.CheckCompatibility();
  // CheckCompatibility has already run when the fault is chosen. kNotWritten reports success and
  // clears the unsaved state without writing; kFails and kOutOfMemory throw and leave saved as it
  // was.
  switch (app_.templateWriteFault()) {
    case TemplateWriteFault::kFails:
      throw PlatformError(pw::kWdErrCommandFailed, "文件权限错误，Word 无法保存该模板。");
    case TemplateWriteFault::kNotWritten:
      s_->saved = true;
      return;
    case TemplateWriteFault::kOutOfMemory:
      throw std::bad_alloc();
    case TemplateWriteFault::kNone:
      break;
  }
  // Word writes a template through a temporary file, so a failed save leaves the old one.
  platform::ReplaceFileBytes(app_.Files(), s_->fullName, Serialize(app_, *s_));
  s_->saved = true;
}

// ---- SimAutoTextEntry

AutoTextState& SimAutoTextEntry::Entry() const {
  // Every member goes through here, so any use of a deleted entry throws, whether through this
  // handle or another sharing its state.
  if (s_->deleted) throw PlatformError(pw::kWdErrNoSuchMember, "the AutoText entry has been deleted");
  return *s_;
}

void SimAutoTextEntry::SetName(std::u16string_view name) {
  AutoTextState& e = Entry();
  // The deleted check in Entry comes first, then the check for an empty name.
  if (name.empty()) throw PlatformError(pw::kWdErrBadParameter, "an AutoText entry needs a name");
  // Names must be unique without regard to case. The entry itself is skipped, so changing only the
  // case of its own name is allowed. The template becomes unsaved even when the name is unchanged.
  for (const auto& other : owner_->entries) {
    if (other != s_ && EqualsNoCase(other->name, name)) {
      throw PlatformError(pw::kWdErrCommandFailed, "an AutoText entry of that name exists");
    }
  }
  e.name = name;
  owner_->saved = false;
}

// Returns the entry's text with its picture placeholder characters removed.
std::u16string SimAutoTextEntry::Value() const {
  std::u16string out;
  for (char16_t c : Entry().content.text) {
    if (c != kPictureChar) out += c;
  }
  return out;
}

void SimAutoTextEntry::Delete() {
  // Called only for its throw on an entry that is already deleted.
  Entry();
  s_->deleted = true;
  // Erase compares pointers, so only this state is removed.
  std::erase(owner_->entries, s_);
  owner_->saved = false;
}

// Replaces the given range with the entry and returns the range the entry now occupies.
pw::RangePtr SimAutoTextEntry::Insert(const pw::Range& where, bool richText) {
  const AutoTextState& e = Entry();
  const auto* range = dynamic_cast<const SimRange*>(&where);
  if (!range) throw PlatformError(kErrTypeMismatch, "not a range of this Word");
  const std::shared_ptr<SimDocument>& doc = range->doc();
  // The start is clamped to the document's last character, so a range at or past the end inserts
  // before that character.
  const int32_t start = std::min(where.Start(), doc->Length() - 1);
  RichText content = e.content;
  // Plain insertion drops picture characters and shapes, and gives all the text the format found
  // at the insertion point instead of the entry's own.
  if (!richText) {
    RichText plain;
    std::u16string text;
    for (char16_t c : content.text) {
      if (c != kPictureChar) text += c;
    }
    plain.Append(text, doc->FormatOf(doc->InsertionFormat(start)));
    content = std::move(plain);
  }
  // The shapes ReplaceRich adds are picked out as those past the count taken here.
  const size_t shapesBefore = doc->shapes().size();
  doc->ReplaceRich(start, where.End(), content);
  // The result spans the inserted content from start; for plain insertion its length is that of
  // the stripped text.
  auto inserted = doc->Range(start, start + content.Length());
  // The range's shapes are the entry's own, whatever else is anchored at the same place.
  if (auto* result = dynamic_cast<SimRange*>(inserted.get()); result && doc->shapes().size() > shapesBefore) {
    result->attachedShapes.assign(doc->shapes().begin() + static_cast<std::ptrdiff_t>(shapesBefore),
                                  doc->shapes().end());
  }
  return inserted;
}

// ---- SimAutoTextEntries

pw::AutoTextEntryPtr SimAutoTextEntries::Item(int32_t index) {
  // The index is 1-based: 1 is the first entry and Count() the last.
  if (index < 1 || index > Count()) throw PlatformError(pw::kWdErrNoSuchMember, "no such AutoText entry");
  return std::make_shared<SimAutoTextEntry>(s_, s_->entries[index - 1]);
}

pw::AutoTextEntryPtr SimAutoTextEntries::Item(std::u16string_view name) {
  for (const auto& e : s_->entries) {
    // Returns the first entry whose name matches without regard to case.
    if (EqualsNoCase(e->name, name)) return std::make_shared<SimAutoTextEntry>(s_, e);
  }
  throw PlatformError(pw::kWdErrNoSuchMember, "no AutoText entry named " + ToUtf8(name));
}

// A range with attached shapes, as Insert returns, stores only copies of those shapes, with anchor
// reset to 0, and none of its text. Any other range has its text extracted, and that text must not
// be empty.
pw::AutoTextEntryPtr SimAutoTextEntries::Add(std::u16string_view name, const pw::Range& range) {
  if (name.empty()) throw PlatformError(pw::kWdErrBadParameter, "an AutoText entry needs a name");
  const auto* sim = dynamic_cast<const SimRange*>(&range);
  if (!sim) throw PlatformError(kErrTypeMismatch, "not a range of this Word");
  auto entry = std::make_shared<AutoTextState>();
  entry->name = name;
  if (!sim->attachedShapes.empty()) {
    for (const auto& s : sim->attachedShapes) {
      RichShape copy = s->data;
      copy.anchor = 0;
      entry->content.shapes.push_back(std::move(copy));
    }
  } else {
    if (range.Start() == range.End()) throw PlatformError(pw::kWdErrCommandFailed, "nothing to store");
    entry->content = sim->doc()->Extract(range.Start(), range.End());
  }
  // An existing entry of the same name, in any case, is replaced in place and keeps its index. The
  // old state is marked deleted, so handles still pointing at it throw. With entries A and B,
  // Add("b", ...) keeps Count at 2 and makes Item(2) the new entry.
  for (auto& e : s_->entries) {
    if (EqualsNoCase(e->name, name)) {
      e->deleted = true;
      e = entry;
      s_->saved = false;
      return std::make_shared<SimAutoTextEntry>(s_, entry);
    }
  }
  s_->entries.push_back(entry);
  s_->saved = false;
  return std::make_shared<SimAutoTextEntry>(s_, entry);
}

// ---- SimTemplates

int32_t SimTemplates::Count() const { return static_cast<int32_t>(app_.templates().size()); }

pw::TemplatePtr SimTemplates::Item(std::u16string_view fullName) {
  for (const auto& t : app_.templates()) {
    // Full names compare without regard to case, and each call returns a new handle over the same
    // shared state.
    if (EqualsNoCase(t->fullName, fullName)) return std::make_shared<SimTemplate>(app_, t);
  }
  throw PlatformError(pw::kWdErrNoSuchMember, "no template loaded from " + ToUtf8(fullName));
}

// ---- SimAddIn, SimAddIns

void SimAddIn::SetInstalled(bool installed) {
  // Installing loads the template anew from its file each time. Uninstalling removes it from the
  // application's list but keeps the state in templ. Setting the value an add-in already has
  // changes nothing.
  if (s_->deleted) throw PlatformError(pw::kWdErrNoSuchMember, "the add-in has been removed");
  auto& templates = app_.templates();
  if (installed && !s_->installed) {
    s_->templ = SimTemplate::Load(app_, s_->fullName);
    templates.push_back(s_->templ);
  } else if (!installed && s_->installed) {
    // Word asks whether to save the changes of a template it lets go of (answered no here).
    if (!s_->templ->saved) app_.CountSavePrompt();
    std::erase(templates, s_->templ);
  }
  s_->installed = installed;
}

std::u16string SimAddIn::Name() const { return std::u16string(FileNameOf(s_->fullName)); }

std::u16string SimAddIn::Path() const { return FolderOf(s_->fullName); }

// Uninstalls first, so an unsaved template still counts its prompt. It then marks the state
// deleted, so SetInstalled and Delete throw through every handle.
void SimAddIn::Delete() {
  if (s_->deleted) throw PlatformError(pw::kWdErrNoSuchMember, "the add-in has been removed");
  SetInstalled(false);
  s_->deleted = true;
  std::erase(app_.addIns(), s_);
}

int32_t SimAddIns::Count() const { return static_cast<int32_t>(app_.addIns().size()); }

pw::AddInPtr SimAddIns::Item(int32_t index) {
  if (index < 1 || index > Count()) throw PlatformError(pw::kWdErrNoSuchMember, "no such add-in");
  return std::make_shared<SimAddIn>(app_, app_.addIns()[static_cast<size_t>(index - 1)]);
}

// Matches either the full path or the file name alone, in any case. When add-ins of the same file
// name sit in different folders, the first one listed wins.
pw::AddInPtr SimAddIns::Item(std::u16string_view fullNameOrName) {
  for (const auto& a : app_.addIns()) {
    if (EqualsNoCase(a->fullName, fullNameOrName) || EqualsNoCase(FileNameOf(a->fullName), fullNameOrName)) {
      return std::make_shared<SimAddIn>(app_, a);
    }
  }
  throw PlatformError(pw::kWdErrNoSuchMember, "no add-in " + ToUtf8(fullNameOrName));
}

// An add-in already listed under the same full path, in any case, is returned and installed if
// asked, not added twice; only a new one must exist on disk. One that shares just the file name
// but sits in another folder counts as a different add-in.
pw::AddInPtr SimAddIns::Add(std::u16string_view fileName, bool install) {
  for (const auto& a : app_.addIns()) {
    if (EqualsNoCase(a->fullName, fileName)) {
      // A temporary handle is enough to install, since all state lives in the shared record.
      SimAddIn existing(app_, a);
      if (install) existing.SetInstalled(true);
      return std::make_shared<SimAddIn>(app_, a);
    }
  }
  if (!app_.Files().FileExists(fileName)) {
    throw PlatformError(kErrFileNotFound, "add-in file not found: " + ToUtf8(fileName));
  }
  auto state = std::make_shared<AddInState>();
  state->fullName = fileName;
  app_.addIns().push_back(state);
  auto addIn = std::make_shared<SimAddIn>(app_, state);
  if (install) addIn->SetInstalled(true);
  return addIn;
}

}  // namespace tarnwick::sim::word
