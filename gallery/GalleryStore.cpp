#include "gallery/GalleryStore.h"

#include <algorithm>
#include <cmath>

#include "base/Shielded.h"
#include "base/error.h"
#include "base/text.h"
#include "gallery/WriteProbe.h"
#include "services/modApi.h"

namespace tarnwick::gallery {

namespace pw = platform::word;

std::u16string TrimSpaces(std::u16string_view s) {
  size_t a = 0, b = s.size();
  while (a < b && s[a] == u' ') ++a;
  while (b > a && s[b - 1] == u' ') --b;
  return std::u16string(s.substr(a, b - a));
}

namespace {

constexpr char16_t kRefused[] = u"名称不可用：";
constexpr char16_t kCauseReadOnly[] = u"该文件是只读的，请去掉它的只读属性后再试。";
constexpr char16_t kCauseFolder[] = u"它所在的文件夹不能写入，请让管理员为该文件夹开放写入权限。";
constexpr char16_t kCauseNotWritten[] = u"Word 报告已经保存，但文件没有改变。";
constexpr char16_t kCauseUnsaved[] = u"Word 无法保存该文件。";
constexpr char16_t kWordsOfWord[] = u"Word 的说明：";
constexpr char16_t kFilesNotMoved[] = u"无法移动图片文件，名称没有修改！";

// Word's alerts off while it saves the template (Word 2007 and later would show the compatibility
// checker for the 97-2003 format at every picture), put back however the save ends: Word never
// resets them by itself.
class AlertsOff {
 public:
  explicit AlertsOff(pw::Application* word) : word_(word) {
    if (!word_) return;
    set_ = ResumeNext([&] {
      alerts_ = word_->DisplayAlerts();
      word_->SetDisplayAlerts(pw::wdAlertsNone);
    });
  }
  AlertsOff(const AlertsOff&) = delete;
  AlertsOff& operator=(const AlertsOff&) = delete;
  ~AlertsOff() {
    if (set_) Shielded([&] { word_->SetDisplayAlerts(alerts_); });
  }

 private:
  pw::Application* word_;
  int32_t alerts_ = pw::wdAlertsAll;
  bool set_ = false;
};

// CON, PRN, AUX, NUL, COM1-COM9 and LPT1-LPT9 name devices whatever extension follows, and
// Windows ignores spaces before the extension. It takes the superscript digits ¹ ² ³ after COM
// and LPT as ports too.
bool IsDeviceName(std::u16string_view name) {
  std::u16string stem(name.substr(0, name.find(u'.')));
  while (!stem.empty() && stem.back() == u' ') stem.pop_back();
  const std::u16string upper = UCase(stem);
  if (upper == u"CON" || upper == u"PRN" || upper == u"AUX" || upper == u"NUL") return true;
  if (upper.size() != 4 || !(upper.starts_with(u"COM") || upper.starts_with(u"LPT"))) return false;
  const char16_t port = upper[3];
  return (port >= u'1' && port <= u'9') || port == u'¹' || port == u'²' || port == u'³';
}

std::u16string Refusal(std::u16string_view reason) { return kRefused + std::u16string(reason); }

}  // namespace

std::u16string PathKey(std::u16string_view path) {
  std::u16string p(path);
  std::replace(p.begin(), p.end(), u'/', u'\\');
  // The drive ("C:") or the share ("\\server\share") stays, as ".." never climbs above it.
  size_t rootEnd = 0;
  if (p.starts_with(u"\\\\")) {
    const size_t server = p.find(u'\\', 2);
    rootEnd = server == std::u16string::npos ? p.size() : std::min(p.find(u'\\', server + 1), p.size());
  } else if (p.size() >= 2 && p[1] == u':') {
    rootEnd = 2;
  }
  std::vector<std::u16string> segments;
  for (std::u16string segment : Split(std::u16string_view(p).substr(rootEnd), u"\\")) {
    if (segment == u"..") {
      if (!segments.empty()) segments.pop_back();
      continue;
    }
    while (!segment.empty() && (segment.back() == u'.' || segment.back() == u' ')) segment.pop_back();
    if (!segment.empty()) segments.push_back(UCase(segment));
  }
  std::u16string key = UCase(std::u16string_view(p).substr(0, rootEnd));
  for (const std::u16string& segment : segments) key += u"\\" + segment;
  return key;
}

CheckedName CheckPicName(std::u16string_view typed) {
  CheckedName r{TrimSpaces(typed), {}};
  const std::u16string& n = r.name;
  if (n.empty()) {
    r.error = Refusal(u"图片名称不能为空！");
  } else if (n.size() > kMaxPicName) {
    r.error = Refusal(u"图片名称不能超过32个字符！");
  } else if (n.front() == u'.' || n.find(u"..") != std::u16string::npos) {
    r.error = Refusal(u"图片名称不能以“.”开头，也不能含有“..”！");
  } else if (n.back() == u'.' || n.back() == u' ') {
    r.error = Refusal(u"图片名称不能以“.”或空格结尾！");
  } else if (std::any_of(n.begin(), n.end(), [](char16_t c) {
               return c < 0x20 || std::u16string_view(u"\\/:*?\"<>|").find(c) != std::u16string_view::npos;
             })) {
    r.error = Refusal(u"图片名称不能含有下列字符：\\ / : * ? \" < > |");
  } else if (IsDeviceName(n)) {
    r.error = Refusal(u"“" + n + u"”是Windows保留的设备名！");
  }
  return r;
}

CheckedName CheckClassName(std::u16string_view typed) {
  CheckedName r{TrimSpaces(typed), {}};
  if (r.name.empty()) r.error = Refusal(u"分类名称不能为空！");
  return r;
}

GalleryStore::GalleryStore(platform::FileSystem& files, platform::XmlFactory& xml, pw::Application* word,
                           std::u16string appPath, std::function<double()> random)
    : files_(files), xml_(xml), word_(word), appPath_(std::move(appPath)), random_(std::move(random)) {}

bool GalleryStore::Open() {
  xmlPic_ = std::make_unique<clsXML>(files_, xml_);
  ResumeNext([&] { xmlPic_->xmlFilePath(appPath_ + kIndexFile); });
  picDoc_ = xml_.CreateDocument();
  return ReloadView();
}

bool GalleryStore::ReloadView() {
  if (!picDoc_) picDoc_ = xml_.CreateDocument();
  std::string bytes;
  if (!ResumeNext([&] { bytes = files_.ReadBytes(appPath_ + u"PicData.xml"); })) {
    picDoc_ = xml_.CreateDocument();
    return false;
  }
  return picDoc_->Load(bytes) && picDoc_->Root();
}

namespace {

// An attribute by its name, or at its place in the format when a hand edit dropped the name.
std::u16string Field(const platform::XmlDocument& doc, platform::XmlElement e, std::u16string_view name,
                     int32_t place) {
  if (auto v = doc.GetAttribute(e, name)) return *v;
  return place < doc.AttributeCount(e) ? doc.AttributeValue(e, place) : std::u16string();
}

// A position as written, or -1 when it is no whole number (shown on no page).
int32_t PosOf(std::u16string_view pos) {
  if (pos.empty() || pos.size() >= 9) return -1;
  int32_t v = 0;
  for (char16_t ch : pos) {
    if (ch < u'0' || ch > u'9') return -1;
    v = v * 10 + (ch - u'0');
  }
  return v;
}

PicItemRec RecordOf(const platform::XmlDocument& doc, platform::XmlElement e) {
  PicItemRec r;
  r.ID = Field(doc, e, u"ID", 0);
  r.Name = Field(doc, e, u"Name", 1);
  r.Path = Field(doc, e, u"Path", 2);
  r.picSmall = Field(doc, e, u"picSmall", 3);
  r.picPos = PosOf(Field(doc, e, u"picPos", 4));
  return r;
}

}  // namespace

std::vector<std::u16string> GalleryStore::ClassNames() const {
  std::vector<std::u16string> names;
  if (!picDoc_) return names;
  for (platform::XmlElement e : picDoc_->ElementsByTagName({}, u"picClass"))
    names.push_back(Field(*picDoc_, e, u"Name", 1));
  return names;
}

int32_t GalleryStore::ClassCount() const { return static_cast<int32_t>(ClassNames().size()); }

std::vector<PicItemRec> GalleryStore::ReadClassItems(int32_t k) const {
  const auto classes =
      picDoc_ ? picDoc_->ElementsByTagName({}, u"picClass") : std::vector<platform::XmlElement>{};
  if (k < 0 || k >= static_cast<int32_t>(classes.size()))
    throw PlatformError(kErrSubscript, "no such category");
  std::vector<PicItemRec> items;
  // Its own pictures only: a category nested inside it by hand keeps its pictures to itself.
  for (platform::XmlElement c : picDoc_->ElementsByTagName(classes[k], u"picItem")) {
    if (picDoc_->Parent(c) == classes[k]) items.push_back(RecordOf(*picDoc_, c));
  }
  if (items.empty()) items.emplace_back();
  return items;
}

std::u16string GalleryStore::NewID() {
  // Three draws of 0 to 9999 joined; drawn again while any element carries it, since adding an
  // element under an ID in use would write into that element instead.
  for (;;) {
    std::u16string id;
    for (int i = 0; i < 3; ++i) {
      const auto v = static_cast<int32_t>(std::floor(random_() * 10000));
      for (char c : std::to_string(std::clamp(v, 0, 9999))) id += static_cast<char16_t>(c);
    }
    bool used = false;
    ResumeNext([&] { used = xmlPic_->GetNodeAttr2Arr(id).size() > 0; });
    if (!used) return id;
  }
}

std::u16string GalleryStore::AddPicItem(int32_t k, std::u16string_view name, std::u16string_view path,
                                        std::u16string_view small, int32_t pos) {
  const std::u16string id = NewID();
  // The category by its place: its ID may be missing, not a number, or another element's too.
  xmlPic_->AddElemByTag(u"picClass", k + 1, u"picItem", id, 1);
  xmlPic_->SetAttr(id, u"Name", name, false);
  xmlPic_->SetAttr(id, u"Path", path, false);
  xmlPic_->SetAttr(id, u"picSmall", small, false);
  std::u16string p;
  for (char c : std::to_string(pos)) p += static_cast<char16_t>(c);
  xmlPic_->SetAttr(id, u"picPos", p, false);
  xmlPic_->xmlSave();
  return id;
}

void GalleryStore::UpdatePicItem(int32_t k, std::u16string_view oldName, std::u16string_view newName,
                                 std::u16string_view path, std::u16string_view small,
                                 std::u16string_view stored) {
  // Found by its category's place and its name: IDs of an index merged by hand may be shared or
  // missing.
  const std::u16string old(stored.empty() ? oldName : stored);
  xmlPic_->SetAttrWhere(u"picClass", k + 1, u"picItem", u"Name", old, u"Path", path, false);
  xmlPic_->SetAttrWhere(u"picClass", k + 1, u"picItem", u"Name", old, u"picSmall", small, false);
  xmlPic_->SetAttrWhere(u"picClass", k + 1, u"picItem", u"Name", old, u"Name", newName, false);
  xmlPic_->xmlSave();
}

pw::TemplatePtr GalleryStore::Template() const {
  if (!word_) throw PlatformError(kErrObjectNotSet, "Word is not connected");
  return word_->Templates()->Item(TemplatePath());
}

bool GalleryStore::EntryExists(std::u16string_view name) const {
  return word_ && AutoTextExists(*word_, TemplatePath(), name);
}

std::u16string GalleryStore::TemplateBlocked() const {
  switch (ProbeWrite(files_, TemplatePath())) {
    case WriteBlock::kReadOnly:
      return kCauseReadOnly;
    case WriteBlock::kFolderNotWritable:
      return kCauseFolder;
    case WriteBlock::kNone:
      break;
  }
  return {};
}

bool GalleryStore::TemplateSaved() const {
  bool saved = false;
  ResumeNext([&] { saved = Template()->Saved(); });
  return saved;
}

std::u16string GalleryStore::SaveTemplate() {
  const StampRead before = ReadStamp(files_, TemplatePath());
  try {
    const auto t = Template();
    // Word writes nothing for a template without changes.
    const bool changed = !t->Saved();
    {
      const AlertsOff off(word_);
      t->Save();
    }
    // Only the file itself shows that the save reached it; what it lacks stays to be saved.
    if (changed && !Rewritten(before, ReadStamp(files_, TemplatePath()))) {
      ResumeNext([&] { t->SetSaved(false); });
      return kCauseNotWritten;
    }
    t->SetSaved(true);
  } catch (const PlatformError& e) {
    std::u16string cause = TemplateBlocked();
    const std::u16string words = WordsOf(e);
    if (!words.empty()) cause += (cause.empty() ? u"" : u"\n") + std::u16string(kWordsOfWord) + words;
    return cause.empty() ? std::u16string(kCauseUnsaved) : cause;
  }
  return {};
}

std::u16string GalleryStore::IndexFailure(std::u16string_view outcome, int32_t failedBefore,
                                          std::u16string_view missing) const {
  // A change that found nothing to change is no write fault: the index lacks what was shown.
  const std::u16string what = xmlPic_->failedSaves() > failedBefore
                                  ? u"无法写入图库索引，"
                                  : u"图库索引中找不到" + std::u16string(missing) + u"，";
  return what + std::u16string(outcome) + u"\n" + appPath_ + kIndexFile;
}

bool GalleryStore::StoredNameUsable(std::u16string_view name) {
  const CheckedName checked = CheckPicName(name);
  return checked.error.empty() && checked.name == name;
}

std::vector<std::u16string> GalleryStore::UnusableNames() const {
  std::vector<std::u16string> names;
  if (!picDoc_) return names;
  for (platform::XmlElement e : picDoc_->ElementsByTagName({}, u"picItem")) {
    const std::u16string name = Field(*picDoc_, e, u"Name", 1);
    if (!StoredNameUsable(name)) names.push_back(name);
  }
  return names;
}

int32_t GalleryStore::ItemPlace(int32_t k, std::u16string_view name, int32_t pos) const {
  const auto classes =
      picDoc_ ? picDoc_->ElementsByTagName({}, u"picClass") : std::vector<platform::XmlElement>{};
  if (k < 0 || k >= static_cast<int32_t>(classes.size()))
    throw PlatformError(kErrSubscript, "no such category");
  const auto items = picDoc_->ElementsByTagName({}, u"picItem");
  int32_t place = 0;
  // Of two at one position the page shows the later one.
  for (size_t i = 0; i < items.size(); ++i) {
    const platform::XmlElement e = items[i];
    if (picDoc_->Parent(e) == classes[k] && Field(*picDoc_, e, u"Name", 1) == name &&
        PosOf(Field(*picDoc_, e, u"picPos", 4)) == pos)
      place = static_cast<int32_t>(i) + 1;
  }
  if (place == 0) throw PlatformError(kErrObjectNotSet, "no such picture");
  // The writer must still hold the same item there.
  if (picDoc_->AttributeCount(items[place - 1]) > 0 &&
      xmlPic_->GetIDByTagName(u"picItem", place) != picDoc_->AttributeValue(items[place - 1], 0))
    throw PlatformError(kErrObjectNotSet, "the index changed");
  return place;
}

bool GalleryStore::SharesEntryOrFiles(std::u16string_view name) const {
  if (ItemsNamed(name) > 1) return true;
  // The files a rename moves are the ones the picture names; the item itself is left out.
  const std::optional<PicItemRec> item = FirstItemNamed(name);
  return item && (IsItemFile(item->Path, name) || IsItemFile(item->picSmall, name));
}

std::optional<PicItemRec> GalleryStore::FirstItemNamed(std::u16string_view name) const {
  if (!picDoc_) return std::nullopt;
  for (platform::XmlElement e : picDoc_->ElementsByTagName({}, u"picItem"))
    if (EqualsNoCase(Field(*picDoc_, e, u"Name", 1), name)) return RecordOf(*picDoc_, e);
  return std::nullopt;
}

int32_t GalleryStore::ItemsNamed(std::u16string_view name) const {
  int32_t n = 0;
  if (!picDoc_) return n;
  // Without case, as Word tells its entries apart and Windows its files.
  for (platform::XmlElement e : picDoc_->ElementsByTagName({}, u"picItem"))
    n += EqualsNoCase(Field(*picDoc_, e, u"Name", 1), name) ? 1 : 0;
  return n;
}

std::vector<std::u16string> GalleryStore::SharedNames() const {
  std::vector<std::u16string> names;
  if (!picDoc_) return names;
  for (platform::XmlElement e : picDoc_->ElementsByTagName({}, u"picItem")) {
    const std::u16string name = Field(*picDoc_, e, u"Name", 1);
    if (name.empty() || ItemsNamed(name) < 2) continue;
    if (std::none_of(names.begin(), names.end(),
                     [&](const std::u16string& n) { return EqualsNoCase(n, name); }))
      names.push_back(name);
  }
  return names;
}

std::u16string GalleryStore::TemplateFailure(std::u16string_view outcome, std::u16string_view cause) const {
  std::u16string text = u"无法写入自动图文集模板，" + std::u16string(outcome) + u"\n" + TemplatePath();
  if (!cause.empty()) text += u"\n" + std::u16string(cause);
  return text;
}

std::u16string GalleryStore::PicFileKey(std::u16string_view fileName) const {
  // Joined to the folder, a drive or a stream (":"), or a character Windows refuses, leads nowhere.
  if (std::any_of(fileName.begin(), fileName.end(), [](char16_t c) {
        return c < 0x20 || std::u16string_view(u"<>:\"|?*").find(c) != std::u16string_view::npos;
      }))
    return {};
  const std::u16string folder = PathKey(PicFolder()) + u"\\";
  std::u16string key = PathKey(PicFolder() + std::u16string(fileName));
  return key.size() > folder.size() && key.starts_with(folder) ? key : std::u16string();
}

bool GalleryStore::IsItemFile(std::u16string_view fileName, std::u16string_view except) const {
  const std::u16string key = PicFileKey(fileName);
  if (!picDoc_ || key.empty()) return false;
  for (platform::XmlElement item : picDoc_->ElementsByTagName({}, u"picItem")) {
    if (!except.empty() && EqualsNoCase(Field(*picDoc_, item, u"Name", 1), except)) continue;
    if (PicFileKey(Field(*picDoc_, item, u"Path", 2)) == key ||
        PicFileKey(Field(*picDoc_, item, u"picSmall", 3)) == key)
      return true;
  }
  return false;
}

std::u16string GalleryStore::CheckOwnFiles(std::u16string_view name, std::u16string_view renamedFrom) const {
  std::u16string own[2];  // the renamed picture's full picture and thumbnail
  if (!renamedFrom.empty()) {
    if (const std::optional<PicItemRec> item = FirstItemNamed(renamedFrom))
      own[0] = PicFileKey(item->Path), own[1] = PicFileKey(item->picSmall);
  }
  const std::u16string files[2] = {std::u16string(name) + u".jpg", std::u16string(name) + u"@S.jpg"};
  for (int i = 0; i < 2; ++i) {
    const std::u16string& f = files[i];
    for (const char16_t* work : {kWorkFull, kWorkThumb, kWorkEmf}) {
      if (EqualsNoCase(f, work)) return u"名称不可用：" + f + u"是添加图片时的临时文件名！";
    }
    const std::u16string key = PicFileKey(f);
    if (key.empty() || key == own[i]) continue;
    if (key == own[1 - i]) return u"名称不可用：" + f + u"已是这张图片的另一个文件！";
    if (IsItemFile(f, renamedFrom)) return u"名称不可用：" + f + u"已是另一张图片的文件！";
  }
  return {};
}

void GalleryStore::DeleteUnowned(std::u16string_view fileName, std::u16string_view except) {
  if (IsItemFile(fileName, except)) return;
  const std::u16string path = PicFolder() + std::u16string(fileName);
  ResumeNext([&] {
    if (FileExists(files_, path)) files_.DeleteFile(path);
  });
}

void GalleryStore::RebindIndex() {
  ResumeNext([&] { xmlPic_->xmlFilePath(appPath_ + kIndexFile); });
  ReloadView();
}

void GalleryStore::DeleteWorkFiles() {
  // A picture saved under a work file's name before such names were refused keeps its file.
  for (const char16_t* f : {kWorkFull, kWorkThumb}) DeleteUnowned(f);
}

std::u16string GalleryStore::SaveNew(int32_t k, int32_t page, int32_t slot, std::u16string_view name) {
  const std::u16string full = FullFile(name), thumb = ThumbFile(name), work = PicFolder() + kWorkFull,
                       workThumb = PicFolder() + kWorkThumb;
  if (const std::u16string refused = CheckOwnFiles(name); !refused.empty()) return refused;
  if (!FileExists(files_, work)) return u"没有可保存的图片，请重新添加！";
  // A template that cannot take the entry is found before anything changes.
  if (const std::u16string cause = TemplateBlocked(); !cause.empty())
    return TemplateFailure(u"图片没有保存！", cause);
  const bool savedBefore = TemplateSaved();
  // Files of the name that no item owns (left by an earlier failed step) are replaced; the small
  // file (name + "S.jpg") is only ever looked up, as it may be another picture's full file.
  DeleteUnowned(std::u16string(name) + u".jpg");
  DeleteUnowned(std::u16string(name) + u"@S.jpg");
  std::u16string small;
  const auto undoFiles = [&] {
    // The pictures go back to the work files, so that the panel can still save them.
    ResumeNext([&] {
      if (FileExists(files_, full) && !FileExists(files_, work)) files_.RenameFile(full, work);
    });
    ResumeNext([&] {
      if (FileExists(files_, thumb) && !FileExists(files_, workThumb)) files_.RenameFile(thumb, workThumb);
    });
  };
  if (!ResumeNext([&] { files_.RenameFile(work, full); })) {
    undoFiles();
    return u"无法保存图片文件！";
  }
  if (FileExists(files_, workThumb)) {
    if (!ResumeNext([&] { files_.RenameFile(workThumb, thumb); })) {
      undoFiles();
      return u"无法保存图片文件！";
    }
    small = std::u16string(name) + u"@S.jpg";
  }
  // The entry before the index item: an item is only written once all it stands for exists.
  if (!ResumeNext([&] { Template()->AutoTextEntries()->Add(name, *word_->Selection()->Range()); })) {
    undoFiles();
    return u"无法添加自动图文集！";
  }
  const auto dropEntry = [&] {
    // The template then holds what its file holds again, unless it held unsaved changes before,
    // which Word must not drop.
    ResumeNext([&] {
      Template()->AutoTextEntries()->Item(name)->Delete();
      if (savedBefore) Template()->SetSaved(true);
    });
  };
  std::u16string id;
  const int32_t failedBefore = xmlPic_->failedSaves();
  if (!ResumeNext([&] {
        id = AddPicItem(k, name, std::u16string(name) + u".jpg", small, (page - 1) * kSlotsPerPage + slot);
      })) {
    dropEntry();
    undoFiles();
    RebindIndex();
    return IndexFailure(u"图片没有保存！", failedBefore, u"所选的分类");
  }
  if (const std::u16string cause = SaveTemplate(); !cause.empty()) {
    // An item whose entry is not in the template file would name nothing after Word restarts.
    if (ResumeNext([&] { xmlPic_->DelNode(id); })) {
      dropEntry();
      undoFiles();
    }
    // Otherwise the item, its files and the entry stay, and the next template save keeps it.
    RebindIndex();
    return TemplateFailure(u"图片没有保存！", cause);
  }
  ReloadView();
  return {};
}

std::u16string GalleryStore::Rename(int32_t k, std::u16string_view oldName, std::u16string_view newName) {
  // Its files would be taken from wherever the name leads.
  if (!StoredNameUsable(oldName)) return kUnusableStoredName + std::u16string(oldName);
  if (const std::u16string refused = CheckOwnFiles(newName, oldName); !refused.empty()) return refused;
  // The entry or the files are another item's too, which would lose them.
  if (SharesEntryOrFiles(oldName)) return kSharedNameNotRenamed + std::u16string(oldName);
  if (const std::u16string cause = TemplateBlocked(); !cause.empty())
    return TemplateFailure(u"名称没有修改！", cause);
  std::optional<PicItemRec> old;
  ResumeNext([&] {
    for (const PicItemRec& r : ReadClassItems(k))
      if (r.Name == oldName) old = r;
  });
  if (!old) return IndexFailure(u"名称没有修改！", xmlPic_->failedSaves(), u"这张图片");
  // The files the item names in the picture folder become the new name's, whatever an index
  // edited by hand called them; one it names elsewhere is not the gallery's to move and stays
  // named as it is. A thumbnail that is missing, or is the full picture itself, is named no more:
  // the slot shows the full picture then.
  const std::u16string fullKey = PicFileKey(old->Path), thumbKey = PicFileKey(old->picSmall);
  std::u16string path = old->Path, small = old->picSmall;
  std::vector<std::pair<std::u16string, std::u16string>> moves;  // from, to
  if (!fullKey.empty()) {
    path = std::u16string(newName) + u".jpg";
    if (FileExists(files_, PicFolder() + old->Path))
      moves.push_back({PicFolder() + old->Path, FullFile(newName)});
  }
  if (!thumbKey.empty()) {
    small.clear();
    if (thumbKey != fullKey && FileExists(files_, PicFolder() + old->picSmall)) {
      small = std::u16string(newName) + u"@S.jpg";
      moves.push_back({PicFolder() + old->picSmall, ThumbFile(newName)});
    }
  }
  const bool savedBefore = TemplateSaved();
  if (!ResumeNext([&] { Template()->AutoTextEntries()->Item(oldName)->SetName(newName); }))
    return u"无法更改自动图文集名称！";
  // Files of the new name that no item owns are replaced; the picture's own are owned.
  DeleteUnowned(std::u16string(newName) + u".jpg");
  DeleteUnowned(std::u16string(newName) + u"@S.jpg");
  size_t moved = 0;
  const auto undo = [&] {
    for (; moved > 0; --moved)
      ResumeNext([&] { files_.RenameFile(moves[moved - 1].second, moves[moved - 1].first); });
    ResumeNext([&] {
      Template()->AutoTextEntries()->Item(newName)->SetName(oldName);
      if (savedBefore) Template()->SetSaved(true);
    });
  };
  for (; moved < moves.size(); ++moved) {
    if (!ResumeNext([&] { files_.RenameFile(moves[moved].first, moves[moved].second); })) {
      const std::u16string file = moves[moved].first;
      undo();
      return kFilesNotMoved + (u"\n" + file);
    }
  }
  const int32_t failedBefore = xmlPic_->failedSaves();
  if (!ResumeNext([&] { UpdatePicItem(k, oldName, newName, path, small); })) {
    // The index still names the old files and entry: put them back.
    undo();
    RebindIndex();
    return IndexFailure(u"名称没有修改！", failedBefore, u"这张图片");
  }
  if (const std::u16string cause = SaveTemplate(); !cause.empty()) {
    // The template file keeps the old name, so the index does too. The read view still holds the
    // old name, by which the item is found.
    if (ResumeNext([&] { UpdatePicItem(k, oldName, oldName, old->Path, old->picSmall, newName); })) undo();
    // Otherwise the index keeps the new name with its files and entry, which the next template
    // save keeps.
    RebindIndex();
    return TemplateFailure(u"名称没有修改！", cause);
  }
  ReloadView();
  return {};
}

std::u16string GalleryStore::Delete(int32_t k, std::u16string_view name, int32_t pos) {
  // An index merged by hand may list the picture in another category too: that item keeps the
  // entry and the files, and only this item goes.
  const bool shared = ItemsNamed(name) > 1;
  // A deleted entry cannot be made again, so the template is tried before anything changes.
  const bool hasEntry = !shared && EntryExists(name);
  if (hasEntry) {
    std::u16string cause = TemplateBlocked();
    if (cause.empty()) cause = SaveTemplate();
    if (!cause.empty()) return TemplateFailure(u"图片没有删除！", cause);
  }
  // The index first: a picture it still lists keeps its files and its entry. Exactly this item,
  // by its place among the index's pictures: another one may carry the same ID, or the same name
  // in the same category.
  const int32_t failedBefore = xmlPic_->failedSaves();
  if (!ResumeNext([&] { xmlPic_->DelNodeByTag(u"picItem", ItemPlace(k, name, pos)); })) {
    RebindIndex();
    return IndexFailure(u"图片没有删除！", failedBefore, u"这张图片");
  }
  ReloadView();
  std::u16string result;
  if (hasEntry) {
    ResumeNext([&] { Template()->AutoTextEntries()->Item(name)->Delete(); });
    // The template failed only now: the picture is gone from the index and from Word, and its
    // entry leaves the file with the template's next save.
    if (const std::u16string cause = SaveTemplate(); !cause.empty())
      result = TemplateFailure(u"图片已从图库删除，模板文件中的词条下次保存时删除！", cause);
  }
  // A name that could not have been typed may lead out of the picture folder: its files stay.
  if (shared || !StoredNameUsable(name)) return result;
  // Only files no other picture names go: "H2S.jpg", the small name of "H2", may be H2S's own.
  for (const std::u16string& f :
       {std::u16string(name) + u".jpg", std::u16string(name) + u"@S.jpg", std::u16string(name) + u"S.jpg"}) {
    if (EqualsNoCase(f, kWorkFull) || EqualsNoCase(f, kWorkThumb)) continue;
    DeleteUnowned(f);
  }
  return result;
}

std::u16string GalleryStore::ChangeClasses(const std::function<void()>& change) {
  const int32_t failedBefore = xmlPic_->failedSaves();
  if (ResumeNext(change)) return {};
  RebindIndex();
  return IndexFailure(u"分类没有更改！", failedBefore, u"所选的分类");
}

std::vector<std::u16string> GalleryStore::SharedIdNames() {
  std::vector<std::u16string> names;
  ResumeNext([&] {
    for (const auto& [id, shared] : xmlPic_->SharedIDs(u"picItem", u"Name"))
      for (const auto& name : shared) names.push_back(name);
  });
  return names;
}

std::vector<std::u16string> GalleryStore::InnerClassNames(int32_t n) {
  std::vector<std::u16string> names;
  ResumeNext([&] { names = xmlPic_->NamesBelowByTag(u"picClass", n, u"Name"); });
  return names;
}

// Categories are found by their place among the categories, whatever their IDs.
std::u16string GalleryStore::AddClass(int32_t n, bool before) {
  return ChangeClasses([&] {
    const std::u16string id = NewID();
    // The first category goes into the document element.
    if (ClassCount() == 0)
      xmlPic_->AddElemByTag(u"", 0, u"picClass", id, 4);
    else
      xmlPic_->AddElemByTag(u"picClass", n, u"picClass", id, before ? 2 : 3);
    xmlPic_->SetAttr(id, u"Name", kNewClassName, true);
    ReloadView();
  });
}

std::u16string GalleryStore::DeleteClass(int32_t n) {
  return ChangeClasses([&] {
    xmlPic_->DelNodeByTag(u"picClass", n);
    ReloadView();
  });
}

std::u16string GalleryStore::MoveClass(int32_t n, bool up) {
  return ChangeClasses([&] {
    xmlPic_->MoveXMLNodeByTag(u"picClass", n, up ? 1 : 2);
    ReloadView();
  });
}

std::u16string GalleryStore::RenameClass(int32_t n, std::u16string_view text) {
  return ChangeClasses([&] {
    xmlPic_->SetAttrByTag(u"picClass", n, u"Name", text, true);
    ReloadView();
  });
}

}  // namespace tarnwick::gallery
