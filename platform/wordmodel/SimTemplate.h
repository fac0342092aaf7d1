#pragma once
// Templates, their AutoText entries, and the add-ins through which templates load.
//
// A template file is our own format: UTF-8 XML
//   <tarnwick-template version="1" written-by="word">
//     <entry name="箭头">
//       <rtf>the entry's text as RTF</rtf>
//       <shape kind="1" anchor="0" left=".." top=".." width=".." height=".." relh="0" relv="2"
//              fliph="0" flipv="0" name=".." alt=".." png="Base64" pxw=".." pxh="..">
//         <shape .../>   (members of a group)
//       </shape>
//     </entry>
//   </tarnwick-template>
// A file that does not parse loads as a template without entries, and Save is refused for it
// so that nothing overwrites a file we could not read. Every file this Word writes carries the
// written-by mark, which the files our own tools once wrote never had; the application's
// template file header, if any, comes before the XML.
#include <memory>
#include <string>
#include <vector>

#include "platform/richtext/RichText.h"
#include "platform/word/Word.h"

namespace tarnwick::sim::word {

namespace pw = platform::word;
class SimWordApp;

// Why Template.Save may not reach the file: it fails with Word's error, it says it saved and
// leaves the file as it was, or memory runs out on the way.
enum class TemplateWriteFault { kNone, kFails, kNotWritten, kOutOfMemory };

struct AutoTextState {
  std::u16string name;
  RichText content;
  bool deleted = false;
};

struct TemplateState {
  std::u16string fullName;
  std::vector<std::shared_ptr<AutoTextState>> entries;
  bool saved = true;
  bool fileBacked = true;
  bool unreadable = false;
  // Text a new document based on it starts with (a teacher's Normal may hold a letterhead).
  RichText body;
};

class SimTemplate final : public pw::Template {
 public:
  SimTemplate(SimWordApp& app, std::shared_ptr<TemplateState> state) : app_(app), s_(std::move(state)) {}
  pw::AutoTextEntriesPtr AutoTextEntries() override;
  void Save() override;
  bool Saved() const override { return s_->saved; }
  const std::shared_ptr<TemplateState>& state() const { return s_; }
  void SetSaved(bool saved) override { s_->saved = saved; }

  // Reads a template file; see the format above.
  static std::shared_ptr<TemplateState> Load(SimWordApp& app, std::u16string_view fullName);
  static std::string Serialize(SimWordApp& app, const TemplateState& state);
  // Whether a file's first bytes (after any header) are those of a template this Word wrote.
  static bool IsMarked(std::string_view head);

 private:
  SimWordApp& app_;
  std::shared_ptr<TemplateState> s_;
};

class SimAutoTextEntry final : public pw::AutoTextEntry {
 public:
  SimAutoTextEntry(std::shared_ptr<TemplateState> owner, std::shared_ptr<AutoTextState> state)
      : owner_(std::move(owner)), s_(std::move(state)) {}
  std::u16string Name() const override { return Entry().name; }
  void SetName(std::u16string_view name) override;
  std::u16string Value() const;
  void Delete() override;
  pw::RangePtr Insert(const pw::Range& where, bool richText) override;

 private:
  std::shared_ptr<TemplateState> owner_;
  std::shared_ptr<AutoTextState> s_;
  AutoTextState& Entry() const;
};

class SimAutoTextEntries final : public pw::AutoTextEntries {
 public:
  explicit SimAutoTextEntries(std::shared_ptr<TemplateState> state) : s_(std::move(state)) {}
  int32_t Count() const override { return static_cast<int32_t>(s_->entries.size()); }
  pw::AutoTextEntryPtr Item(int32_t index) override;
  pw::AutoTextEntryPtr Item(std::u16string_view name) override;
  pw::AutoTextEntryPtr Add(std::u16string_view name, const pw::Range& range) override;

 private:
  std::shared_ptr<TemplateState> s_;
};

class SimTemplates final : public pw::Templates {
 public:
  explicit SimTemplates(SimWordApp& app) : app_(app) {}
  int32_t Count() const;
  pw::TemplatePtr Item(std::u16string_view fullName) override;

 private:
  SimWordApp& app_;
};

struct AddInState {
  std::u16string fullName;
  bool installed = false;
  std::shared_ptr<TemplateState> templ;
  bool deleted = false;
};

class SimAddIn final : public pw::AddIn {
 public:
  SimAddIn(SimWordApp& app, std::shared_ptr<AddInState> state) : app_(app), s_(std::move(state)) {}
  bool Installed() const { return s_->installed; }
  void SetInstalled(bool installed) override;
  std::u16string Name() const override;
  std::u16string Path() const override;
  void Delete() override;

 private:
  SimWordApp& app_;
  std::shared_ptr<AddInState> s_;
};

class SimAddIns final : public pw::AddIns {
 public:
  explicit SimAddIns(SimWordApp& app) : app_(app) {}
  int32_t Count() const override;
  pw::AddInPtr Item(int32_t index) override;
  pw::AddInPtr Item(std::u16string_view fullNameOrName) override;
  pw::AddInPtr Add(std::u16string_view fileName, bool install) override;

 private:
  SimWordApp& app_;
};

}  // namespace tarnwick::sim::word
