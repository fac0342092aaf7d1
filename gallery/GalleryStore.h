#pragma once
// The gallery's three stores, kept in step: the index picData.xml (categories of pictures), the
// folder Pic with each picture's JPEG files, and one AutoText entry per picture in the add-in's
// template. A picture's name ties them together: entry name, index item Name, file stem.
//
// Each operation orders its steps so that a failure leaves no index item pointing at nothing;
// a failed step ends the operation and is reported to the caller.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "platform/word/Word.h"
#include "platform/xml.h"
#include "services/clsXML.h"

namespace tarnwick::gallery {

// One picture as the read view gives it: the picItem's attributes 1 to 5 by position.
struct PicItemRec {
  std::u16string ID;
  std::u16string Name;
  std::u16string Path;
  int32_t picPos = 0;
  std::u16string picSmall;
};

inline constexpr int32_t kSlotsPerPage = 20;
inline constexpr int32_t kPages = 5;
inline constexpr char16_t kTemplateFile[] = u"VudiZede.dot";
inline constexpr char16_t kIndexFile[] = u"picData.xml";
inline constexpr char16_t kNewClassName[] = u"新添加";
inline constexpr char16_t kWorkFull[] = u"TempPic.jpg";
inline constexpr char16_t kWorkThumb[] = u"TempPicS.jpg";
inline constexpr char16_t kWorkEmf[] = u"Export.txt";

// The name as stored (trimmed), or the message why it cannot name a picture: it becomes a file
// stem and an entry name, so nothing may lead it out of the picture folder, make a hidden or
// nameless file, name a device, or be a name Windows or Word would change or refuse.
struct CheckedName {
  std::u16string name;
  std::u16string error;  // empty when the name is usable; else "名称不可用：" and the reason
};
CheckedName CheckPicName(std::u16string_view typed);
// A category's name only shows in the tree; it must not be empty.
CheckedName CheckClassName(std::u16string_view typed);
// Word keeps AutoText entry names to this many characters.
inline constexpr size_t kMaxPicName = 32;

// Said when a picture whose name was read from the index cannot be renamed.
inline constexpr char16_t kUnusableStoredName[] = u"图库索引中的图片名称不可用，不能重命名：";
// Said when a picture is to be renamed whose name or files another picture of the index carries
// too.
inline constexpr char16_t kSharedNameNotRenamed[] = u"图库的其他分类中也有这张图片，不能重命名：";

// Trims spaces at both ends, as the naming panel does.
std::u16string TrimSpaces(std::u16string_view s);

// The key by which paths are compared as Windows takes them: "/" as "\", runs of "\" as one, "."
// dropped and ".." a folder up (never above the drive or share), trailing dots and spaces of each
// segment dropped, letters upper-cased as the file system compares names.
std::u16string PathKey(std::u16string_view path);

class GalleryStore {
 public:
  // `random` gives numbers in [0, 1); IDs are drawn from it.
  GalleryStore(platform::FileSystem& files, platform::XmlFactory& xml, platform::word::Application* word,
               std::u16string appPath, std::function<double()> random);

  // Binds the writer (creating an empty index when missing) and loads the read view; false when
  // the index cannot be read.
  bool Open();
  bool ReloadView();

  const std::u16string& AppPath() const { return appPath_; }
  std::u16string PicFolder() const { return appPath_ + u"Pic\\"; }
  std::u16string TemplatePath() const { return appPath_ + kTemplateFile; }
  std::u16string FullFile(std::u16string_view name) const {
    return PicFolder() + std::u16string(name) + u".jpg";
  }
  std::u16string ThumbFile(std::u16string_view name) const {
    return PicFolder() + std::u16string(name) + u"@S.jpg";
  }
  std::u16string SmallFile(std::u16string_view name) const {
    return PicFolder() + std::u16string(name) + u"S.jpg";
  }

  // Category names in order (from the read view).
  std::vector<std::u16string> ClassNames() const;
  int32_t ClassCount() const;
  // Items of the k-th category (from 0); a category without items reads as one empty record.
  // PlatformError when there is no k-th category.
  std::vector<PicItemRec> ReadClassItems(int32_t k) const;

  // A new ID that no element of the index carries.
  std::u16string NewID();
  // Returns the new item's ID.
  std::u16string AddPicItem(int32_t k, std::u16string_view name, std::u16string_view path,
                            std::u16string_view small, int32_t pos);
  // The item is found among the k-th category's pictures by its name in the index file (`stored`,
  // oldName unless a change not yet in the read view renamed it there). PlatformError when none.
  void UpdatePicItem(int32_t k, std::u16string_view oldName, std::u16string_view newName,
                     std::u16string_view path, std::u16string_view small, std::u16string_view stored = {});

  bool EntryExists(std::u16string_view name) const;

  // The key of the file a name of the index leads to, joined to the picture folder as the slots
  // join it; empty when it leads to no file inside the folder (out of it through "..", or a name
  // Windows refuses there, such as "C:\...").
  std::u16string PicFileKey(std::u16string_view fileName) const;
  // True when an index item (any category) names the file of the picture folder as its full
  // picture or its thumbnail, however it spells it (see PicFileKey); `except` names an item left
  // out (the one being renamed).
  bool IsItemFile(std::u16string_view fileName, std::u16string_view except = {}) const;
  // Why the name's own files (full picture, thumbnail) cannot be made, or empty: one of them
  // would be another picture's file or a work file of the add. `renamedFrom` is the picture
  // being renamed: its own file of the same kind may be the name's already (a change of letter
  // case), one of the other kind may not, as the rename would write over it.
  std::u16string CheckOwnFiles(std::u16string_view name, std::u16string_view renamedFrom = {}) const;

  // Saves the picture whose work files the export left, with the entry made from Word's
  // selection. Returns an empty string on success, else what failed (nothing is left in the
  // index for a picture whose files or entry could not be made, and a template that cannot be
  // saved takes the item, the entry and the files back). A failure to write the index or the
  // template names that file's path on a line of its own, the template's followed by the cause.
  // A failed step marks the template saved only when it was so before.
  std::u16string SaveNew(int32_t k, int32_t page, int32_t slot, std::u16string_view name);
  // Refused while another picture of the index carries the name or names its files. The files
  // the picture names in the picture folder (whatever the index calls them) become the new name's
  // full picture and thumbnail; a file it names outside the folder stays where it is, named as
  // before. A file that cannot be moved puts everything back and is named in the message.
  std::u16string Rename(int32_t k, std::u16string_view oldName, std::u16string_view newName);
  // The picture of that name at that position (page and slot, as picPos) in the k-th category:
  // of several, the one the page shows there. The index is saved first: when that fails the
  // picture's files and entry are kept and the message says so; empty on success. The entry and
  // the files stay while another picture of the index carries the name.
  std::u16string Delete(int32_t k, std::u16string_view name, int32_t pos);
  void DeleteWorkFiles();

  // Categories, n counted from 1; with no category at all the add commands make the first. Each
  // returns an empty string on success, else the message (an index that cannot be written ends
  // with its path); the read view then holds what the file holds.
  std::u16string AddClass(int32_t n, bool before);
  std::u16string DeleteClass(int32_t n);
  std::u16string MoveClass(int32_t n, bool up);
  std::u16string RenameClass(int32_t n, std::u16string_view text);

  // How many pictures of the index (any category) carry the name, compared without case.
  int32_t ItemsNamed(std::u16string_view name) const;
  // True when the picture of that name is not the only one to use its entry or its files: another
  // picture carries the name (in any category, its own too), or names a file the picture names
  // (an index edited by hand). A rename would take them from that picture.
  bool SharesEntryOrFiles(std::u16string_view name) const;
  // The names that more than one picture of the index carries (an index merged by hand lists a
  // picture in two categories), each once; they share one entry and one set of files.
  std::vector<std::u16string> SharedNames() const;
  // The pictures of the index that share their ID with another picture (an index merged by
  // hand), by name; empty when every ID is its own.
  std::vector<std::u16string> SharedIdNames();
  // A name read from the index is used as a file stem only when it could have been typed:
  // ..\教学\照片 would lead out of the picture folder.
  static bool StoredNameUsable(std::u16string_view name);
  // The names of the index's pictures that are not usable so (from the read view).
  std::vector<std::u16string> UnusableNames() const;
  // The categories nested by hand inside the n-th one (n from 1), which go with it when it is
  // deleted.
  std::vector<std::u16string> InnerClassNames(int32_t n);

  platform::FileSystem& files() { return files_; }

 private:
  // Runs a change of the categories; a failure rebinds the index and says so.
  std::u16string ChangeClasses(const std::function<void()>& change);
  platform::word::TemplatePtr Template() const;
  // Why the template's file cannot be written now (read-only, its folder closed to writes), in
  // words, or empty.
  std::u16string TemplateBlocked() const;
  bool TemplateSaved() const;
  // Saves the template with Word's alerts off; empty when its file took the save, else why not
  // in words (Word's own among them).
  std::u16string SaveTemplate();
  // The message for a change of the index that failed, then the index's path: a failed write,
  // when a save failed since `failedBefore`, else that `missing` was not found.
  std::u16string IndexFailure(std::u16string_view outcome, int32_t failedBefore,
                              std::u16string_view missing) const;
  std::u16string TemplateFailure(std::u16string_view outcome, std::u16string_view cause) const;
  // The place (from 1, in document order among all pictures of the index) of the picture of that
  // name and position in the k-th category, the later of two; PlatformError when there is none.
  int32_t ItemPlace(int32_t k, std::u16string_view name, int32_t pos) const;
  // The first picture of the index (any category) that carries the name, compared without case.
  std::optional<PicItemRec> FirstItemNamed(std::u16string_view name) const;
  // Loads the writer again from the file after a failed save, so it holds what the file holds.
  void RebindIndex();
  // Deletes a file of the picture folder unless an index item names it.
  void DeleteUnowned(std::u16string_view fileName, std::u16string_view except = {});

  platform::FileSystem& files_;
  platform::XmlFactory& xml_;
  platform::word::Application* word_;
  std::u16string appPath_;
  std::function<double()> random_;
  std::unique_ptr<clsXML> xmlPic_;
  std::unique_ptr<platform::XmlDocument> picDoc_;
};

}  // namespace tarnwick::gallery
