#include "gallery/GalleryStore.h"

#include <cmath>

#include "base/error.h"
#include "services/modApi.h"

namespace tarnwick::gallery {

namespace pw = platform::word;

std::u16string TrimSpaces(std::u16string_view s) {
  size_t a = 0, b = s.size();
  while (a < b && s[a] == u' ') ++a;
  while (b > a && s[b - 1] == u' ') --b;
  return std::u16string(s.substr(a, b - a));
}

CheckedName CheckPicName(std::u16string_view typed) {
  CheckedName r{TrimSpaces(typed), {}};
  const std::u16string& n = r.name;
  if (n.empty()) {
    r.error = u"图片名称不能为空！";
    return r;
  }
  if (n.front() == u'.' || n.find(u"..") != std::u16string::npos) {
    r.error = u"图片名称不能以“.”开头，也不能含有“..”！";
    return r;
  }
  for (char16_t c : n) {
    if (c < 0x20 || std::u16string_view(u"\\/:*?\"<>|").find(c) != std::u16string_view::npos) {
      r.error = u"图片名称不能含有下列字符：\\ / : * ? \" < > |";
      return r;
    }
  }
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

std::vector<std::u16string> GalleryStore::ClassNames() const {
  std::vector<std::u16string> names;
  if (!picDoc_) return names;
  for (platform::XmlElement e : picDoc_->ElementsByTagName({}, u"picClass"))
    names.push_back(picDoc_->AttributeCount(e) >= 2 ? picDoc_->AttributeValue(e, 1) : u"");
  return names;
}

int32_t GalleryStore::ClassCount() const { return static_cast<int32_t>(ClassNames().size()); }

std::vector<PicItemRec> GalleryStore::ReadClassItems(int32_t k) const {
  const auto classes =
      picDoc_ ? picDoc_->ElementsByTagName({}, u"picClass") : std::vector<platform::XmlElement>{};
  if (k < 0 || k >= static_cast<int32_t>(classes.size()))
    throw PlatformError(kErrSubscript, "no such category");
  std::vector<PicItemRec> items;
  for (platform::XmlElement c : picDoc_->Children(classes[k])) {
    PicItemRec r;
    const auto attr = [&](int32_t i) {
      return i < picDoc_->AttributeCount(c) ? picDoc_->AttributeValue(c, i) : std::u16string();
    };
    r.ID = attr(0);
    r.Name = attr(1);
    r.Path = attr(2);
    r.picSmall = attr(3);
    const std::u16string pos = attr(4);
    int32_t v = -1;
    if (!pos.empty() && pos.size() < 9) {
      v = 0;
      for (char16_t ch : pos) {
        if (ch < u'0' || ch > u'9') {
          v = -1;
          break;
        }
        v = v * 10 + (ch - u'0');
      }
    }
    r.picPos = v;
    items.push_back(std::move(r));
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

std::u16string GalleryStore::ReadClassID(int32_t k) const {
  const auto classes = picDoc_->ElementsByTagName({}, u"picClass");
  if (k < 0 || k >= static_cast<int32_t>(classes.size()))
    throw PlatformError(kErrSubscript, "no such category");
  const auto id = picDoc_->GetAttribute(classes[k], u"ID");
  if (!id) throw PlatformError(kErrSubscript, "category without ID");
  return *id;
}

void GalleryStore::AddPicItem(int32_t k, std::u16string_view name, std::u16string_view path,
                              std::u16string_view small, int32_t pos) {
  const std::u16string id = NewID();
  const std::u16string classId = ReadClassID(k);
  xmlPic_->AddElem(classId, u"picItem", id, u"", 1);
  xmlPic_->SetAttr(id, u"Name", name, false);
  xmlPic_->SetAttr(id, u"Path", path, false);
  xmlPic_->SetAttr(id, u"picSmall", small, false);
  std::u16string p;
  for (char c : std::to_string(pos)) p += static_cast<char16_t>(c);
  xmlPic_->SetAttr(id, u"picPos", p, false);
  xmlPic_->xmlSave();
}

bool GalleryStore::UpdatePicItem(int32_t k, std::u16string_view oldName, std::u16string_view newName,
                                 std::u16string_view path, std::u16string_view small) {
  const auto classes = picDoc_->ElementsByTagName({}, u"picClass");
  if (k < 0 || k >= static_cast<int32_t>(classes.size())) return false;
  for (platform::XmlElement c : picDoc_->Children(classes[k])) {
    if (picDoc_->GetAttribute(c, u"Name") != std::u16string(oldName)) continue;
    const auto id = picDoc_->GetAttribute(c, u"ID");
    if (!id) return false;
    xmlPic_->SetAttr(*id, u"Name", newName, false);
    xmlPic_->SetAttr(*id, u"Path", path, false);
    xmlPic_->SetAttr(*id, u"picSmall", small, false);
    xmlPic_->xmlSave();
    return true;
  }
  return false;
}

pw::TemplatePtr GalleryStore::Template() const {
  if (!word_) throw PlatformError(kErrObjectNotSet, "Word is not connected");
  return word_->Templates()->Item(TemplatePath());
}

bool GalleryStore::EntryExists(std::u16string_view name) const {
  return word_ && AutoTextExists(*word_, TemplatePath(), name);
}

void GalleryStore::SaveTemplate() {
  ResumeNext([&] {
    const auto t = Template();
    t->Save();
    t->SetSaved(true);
  });
}

void GalleryStore::DeleteWorkFiles() {
  for (const char16_t* f : {kWorkFull, kWorkThumb}) {
    const std::u16string path = PicFolder() + f;
    ResumeNext([&] {
      if (files_.FileExists(path)) files_.DeleteFile(path);
    });
  }
}

std::u16string GalleryStore::SaveNew(int32_t k, int32_t page, int32_t slot, std::u16string_view name) {
  const std::u16string full = FullFile(name), thumb = ThumbFile(name), work = PicFolder() + kWorkFull,
                       workThumb = PicFolder() + kWorkThumb;
  if (!FileExists(files_, work)) return u"没有可保存的图片，请重新添加！";
  // Files of the same name that no item owns (left by an earlier failed step) are replaced.
  for (const std::u16string& f : {full, thumb, SmallFile(name)}) {
    ResumeNext([&] {
      if (files_.FileExists(f)) files_.DeleteFile(f);
    });
  }
  std::u16string small;
  const auto undoFiles = [&] {
    for (const std::u16string& f : {full, thumb})
      ResumeNext([&] {
        if (files_.FileExists(f)) files_.DeleteFile(f);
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
  if (!ResumeNext([&] {
        AddPicItem(k, name, std::u16string(name) + u".jpg", small, (page - 1) * kSlotsPerPage + slot);
      })) {
    ResumeNext([&] { Template()->AutoTextEntries()->Item(name)->Delete(); });
    undoFiles();
    return u"无法写入图库索引！";
  }
  SaveTemplate();
  return {};
}

std::u16string GalleryStore::Rename(int32_t k, std::u16string_view oldName, std::u16string_view newName) {
  if (!ResumeNext([&] { Template()->AutoTextEntries()->Item(oldName)->SetName(newName); }))
    return u"无法更改自动图文集名称！";
  for (const std::u16string& f : {FullFile(newName), ThumbFile(newName)})
    ResumeNext([&] {
      if (files_.FileExists(f)) files_.DeleteFile(f);
    });
  ResumeNext([&] { files_.RenameFile(FullFile(oldName), FullFile(newName)); });
  std::u16string small;
  if (FileExists(files_, ThumbFile(oldName)) &&
      ResumeNext([&] { files_.RenameFile(ThumbFile(oldName), ThumbFile(newName)); }))
    small = std::u16string(newName) + u"@S.jpg";
  ResumeNext([&] { UpdatePicItem(k, oldName, newName, std::u16string(newName) + u".jpg", small); });
  SaveTemplate();
  return {};
}

void GalleryStore::Delete(std::u16string_view name, const std::vector<PicItemRec>& items) {
  if (EntryExists(name)) {
    ResumeNext([&] { Template()->AutoTextEntries()->Item(name)->Delete(); });
    SaveTemplate();
  }
  for (const std::u16string& f : {FullFile(name), ThumbFile(name), SmallFile(name)})
    ResumeNext([&] {
      if (FileExists(files_, f)) files_.DeleteFile(f);
    });
  for (const PicItemRec& r : items) {
    if (r.Name == name) {
      ResumeNext([&] { xmlPic_->DelNode(r.ID); });
      break;
    }
  }
  ReloadView();
}

std::u16string GalleryStore::ClassID(int32_t n) { return xmlPic_->GetIDByTagName(u"picClass", n); }

bool GalleryStore::AddClass(int32_t n, bool before) {
  return ResumeNext([&] {
    const std::u16string id = NewID();
    if (ClassCount() == 0) {
      // The first category goes into the root.
      const std::u16string root = xmlPic_->GetNodeAttr(u"1", u"ID").value_or(u"1");
      xmlPic_->AddElem(root, u"picClass", id, u"", 4);
    } else {
      xmlPic_->AddElem(ClassID(n), u"picClass", id, u"", before ? 2 : 3);
    }
    xmlPic_->SetAttr(id, u"Name", kNewClassName, true);
    ReloadView();
  });
}

bool GalleryStore::DeleteClass(int32_t n) {
  return ResumeNext([&] {
    xmlPic_->DelNode(ClassID(n));
    ReloadView();
  });
}

bool GalleryStore::MoveClass(int32_t n, bool up) {
  return ResumeNext([&] {
    xmlPic_->MoveXMLNode(ClassID(n), u"", up ? 1 : 2);
    ReloadView();
  });
}

bool GalleryStore::RenameClass(int32_t n, std::u16string_view text) {
  return ResumeNext([&] {
    xmlPic_->SetAttr(ClassID(n), u"Name", text, true);
    ReloadView();
  });
}

}  // namespace tarnwick::gallery
