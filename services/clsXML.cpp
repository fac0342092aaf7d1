/*
 * Keeps one XML document in memory, tied to one file. xmlFilePath binds the file, creating it when
 * it is missing, and loads it. Reads find elements by numeric ID, by tag and 1-based position, or
 * by a child's attribute. Each change edits doc_ and then calls xmlSave, which writes the file and
 * keeps those bytes in stored_. When the write fails, Restore parses stored_ back into doc_, so
 * the document never holds a change the file lacks. ReloadIfChanged compares file stamps and
 * reparses in a separate document. unreadable_ blocks every save until a good read clears it, and
 * generation_ goes up whenever doc_ may have changed.
 */
#include "services/clsXML.h"

#include <algorithm>
#include <cstdlib>

#include "base/error.h"
#include "base/text.h"

namespace tarnwick {

using platform::XmlElement;

namespace {

// Throws kErrObjectNotSet and names the ID in the message, so every Find failure reads the same.
[[noreturn]] void NotFound(std::u16string_view id) {
  throw PlatformError(kErrObjectNotSet, "no element with ID " + ToUtf8(id));
}

}  // namespace

// The document starts empty from the factory, and no file is bound until xmlFilePath is called.
clsXML::clsXML(platform::FileSystem& files, platform::XmlFactory& xml)
    : files_(files), xml_(xml), doc_(xml.CreateDocument()) {}

// All state from an earlier file is cleared first, so nothing read from it can be saved over the
// new one. A missing file is created, either with a bare root or with the given bytes, and is then
// read back from disk like any other file.
void clsXML::xmlFilePath(std::u16string_view sData, std::string_view whenMissing) {
  xmlFilePath_ = sData;
  unreadable_ = false;
  unreadableReason_.clear();
  stored_.clear();
  stamp_.reset();
  if (!files_.FileExists(xmlFilePath_)) {
    try {
      if (whenMissing.empty()) {
        CreateXmlFile(u"Root");
      } else {
        platform::ReplaceFileBytes(files_, xmlFilePath_, whenMissing);
      }
    } catch (const PlatformError&) {
      // Read-only: what it would have held can still be read, and no save will pretend to work.
      if (!whenMissing.empty() && LoadBytes(whenMissing)) stored_ = whenMissing;
      // Marked broken before the rethrow, so a later xmlSave refuses to write instead of trying
      // the file again.
      Broken(u"无法创建文件");
      throw;
    }
  }
  // Throws when the file cannot be read. A file that reads but does not parse only marks the store
  // broken.
  LoadXml();
}

// stamp_ is cleared first, so a stamp that cannot be taken leaves none. With no stamp, the next
// ReloadIfChanged sees any stamp as a change.
void clsXML::TakeStamp() {
  stamp_.reset();
  ResumeNext([&] { stamp_ = files_.Stamp(xmlFilePath_); });
}

// Returns true when a changed file was read, even when it then failed to parse. Returns false when
// no file is bound, no stamp can be taken, the stamp is unchanged, or the read fails.
bool clsXML::ReloadIfChanged() {
  if (xmlFilePath_.empty()) return false;
  std::optional<platform::FileStamp> now;
  ResumeNext([&] { now = files_.Stamp(xmlFilePath_); });
  if (!now || now == stamp_) return false;
  std::string bytes;
  // Held open by the editor that is writing it: tried again at the next change.
  if (!ResumeNext([&] { bytes = files_.ReadBytes(xmlFilePath_); })) return false;
  // The new stamp is kept before parsing, so a broken file is not parsed again at every look, only
  // after it changes once more.
  stamp_ = now;
  // Parsed beside the document, so a file broken in the editor leaves every reader what it read
  // last.
  auto fresh = xml_.CreateDocument();
  const std::u16string problem = Parse(*fresh, bytes);
  if (!problem.empty()) {
    // doc_ keeps what was read last, but unreadable_ now stops every save until a good reload.
    Broken(problem);
    return true;
  }
  doc_ = std::move(fresh);
  ++generation_;
  unreadable_ = false;
  unreadableReason_.clear();
  stored_ = std::move(bytes);
  return true;
}

void clsXML::Broken(std::u16string_view reason) {
  unreadable_ = true;
  unreadableReason_ = reason;
  ++breaks_;
}

// Returns an empty string on success and a reason otherwise. A document nested too deeply is
// emptied again, so it does not stay half-accepted in doc.
std::u16string clsXML::Parse(platform::XmlDocument& doc, std::string_view bytes) {
  if (!doc.Load(bytes)) return u"不是有效的 XML 文件";
  if (doc.Depth() > kMaxDepth) {
    doc.Load("");
    return u"元素嵌套层数过多";
  }
  // Whatever the file declared, it is written back as the add-in's files are.
  doc.SetDeclaration(u"1.0", u"gb2312");
  return {};
}

// Parses straight into doc_, so generation_ goes up even when parsing fails. It records the reason
// but leaves unreadable_ alone, and the caller decides on that.
bool clsXML::LoadBytes(std::string_view bytes) {
  ++generation_;
  const std::u16string problem = Parse(*doc_, bytes);
  if (problem.empty()) return true;
  unreadableReason_ = problem;
  return false;
}

void clsXML::LoadXml() {
  std::string bytes;
  // Stamped before it is read: a change made meanwhile is seen at the next look.
  TakeStamp();
  try {
    bytes = files_.ReadBytes(xmlFilePath_);
  } catch (const PlatformError&) {
    // A failed read leaves an empty document rather than the previous file's content.
    doc_->Load("");
    stamp_.reset();  // never read: the next look tries again
    Broken(u"无法读取文件");
    throw;
  }
  // stored_ holds only bytes that parsed, so Restore can always go back to them.
  if (LoadBytes(bytes)) {
    stored_ = std::move(bytes);
    unreadable_ = false;
  } else {
    Broken(unreadableReason_);
  }
}

// The root gets ID 1, which DelNodeAll depends on. It is saved at once, so the file exists before
// any read.
void clsXML::CreateXmlFile(std::u16string_view rootName) {
  doc_->Load("");  // start from an empty document
  doc_->SetDeclaration(u"1.0", u"gb2312");
  const auto root = doc_->CreateRoot(rootName);
  doc_->SetAttribute(root, u"xmlns:xsd", u"http://www.w3.org/2001/XMLSchema");
  doc_->SetAttribute(root, u"ID", u"1");
  xmlSave();
}

// Throws when no file is bound. A broken store is refused before anything is written.
void clsXML::xmlSave() {
  if (xmlFilePath_.empty()) throw PlatformError(kErrFileNotFound, "the store is not bound to a file");
  if (unreadable_) {
    ++failedSaves_;
    // Back to what was read last: nobody is shown a change that is not stored.
    Restore();
    throw PlatformError(kErrPathAccess,
                        "not saved: " + ToUtf8(xmlFilePath_) +
                            " could not be read as XML; fix or remove it, then open it again");
  }
  try {
    // Nesting only grows this deep through the store's own moves; the indentation of a deeper
    // document would grow with the square of its depth.
    if (doc_->Depth() > kMaxDepth)
      throw PlatformError(kErrInvalidArgument,
                          "not saved: elements nest too deeply in " + ToUtf8(xmlFilePath_));
    // stored_ is updated only once the file has been replaced. The stamp is taken again after
    // writing, so the store's own save does not look like an outside change to ReloadIfChanged.
    std::string bytes = doc_->Save();
    platform::ReplaceFileBytes(files_, xmlFilePath_, bytes);
    stored_ = std::move(bytes);
    ++generation_;
    TakeStamp();
  } catch (const PlatformError&) {
    ++failedSaves_;
    // Back to what the file holds; the change is not kept for a later save to slip in.
    Restore();
    throw;
  }
}

void clsXML::Restore() {
  ++generation_;
  // When stored_ is empty or no longer parses, the document is emptied instead of keeping the
  // unsaved change.
  if (stored_.empty() || !Parse(*doc_, stored_).empty()) doc_->Load("");
}

XmlElement clsXML::Lookup(std::u16string_view id) const {
  // Only an empty ID throws. An ID with any non-digit gives a null element. Digits are read as a
  // number, so "007" and "7" ask FindById for the same element.
  if (id.empty()) throw PlatformError(kErrInvalidArgument, "empty ID");
  for (char16_t c : id) {
    if (c < u'0' || c > u'9') return {};
  }
  return doc_->FindById(std::strtod(ToUtf8(id).c_str(), nullptr));
}

XmlElement clsXML::Find(std::u16string_view id) const {
  const auto e = Lookup(id);
  if (!e) NotFound(id);
  return e;
}

// An empty tag means the root, and index is then ignored. Otherwise index is 1-based among all
// elements with that tag in the document: index 1 is elements[0]. Throws when nothing fits,
// including when the root is missing.
XmlElement clsXML::ByTag(std::u16string_view tag, int32_t index) const {
  if (tag.empty()) {
    if (const auto root = doc_->Root()) return root;
  } else {
    const auto elements = doc_->ElementsByTagName({}, tag);
    if (index >= 1 && static_cast<size_t>(index) <= elements.size()) return elements[index - 1];
  }
  throw PlatformError(kErrObjectNotSet,
                      "no element " + ToUtf8(tag) + " at position " + std::to_string(index));
}

XmlElement clsXML::ChildWhere(std::u16string_view tag, int32_t index, std::u16string_view childTag,
                              std::u16string_view attr, std::u16string_view value) const {
  const auto parent = ByTag(tag, index);
  for (const XmlElement c : doc_->ElementsByTagName(parent, childTag)) {
    // Only direct children of parent count; deeper elements with the same tag are skipped. A child
    // missing the attribute never matches.
    if (doc_->Parent(c) == parent && doc_->GetAttribute(c, attr) == value) return c;
  }
  throw PlatformError(kErrObjectNotSet,
                      "no " + ToUtf8(childTag) + " whose " + ToUtf8(attr) + " is " + ToUtf8(value));
}

// Reads the six rule fields by attribute name. Where a name is missing, it takes the attribute at
// that position if there is one. Example: with no "srcStr" attribute, field 3 takes the fourth
// attribute's value.
ChemInputRule clsXML::ReadRule(XmlElement e) const {
  static constexpr const char16_t* kNames[] = {u"ID", u"Name", u"IgnoreCase", u"srcStr", u"resStr", u"Desc"};
  ChemInputRule rule;
  const int32_t count = doc_->AttributeCount(e);
  for (int32_t k = 0; k < 6; ++k) {
    if (auto v = doc_->GetAttribute(e, kNames[k]))
      rule.fields[k] = *v;
    else if (k < count)
      rule.fields[k] = doc_->AttributeValue(e, k);
  }
  return rule;
}

// Position and all six fields must both match what the caller showed. If the list changed in
// between, the call throws instead of editing another rule.
XmlElement clsXML::RuleAt(std::u16string_view sParentID, int32_t index, const ChemInputRule& shown) const {
  const auto children = doc_->Children(Find(sParentID));
  if (index < 0 || static_cast<size_t>(index) >= children.size() ||
      ReadRule(children[index]).fields != shown.fields)
    throw PlatformError(kErrObjectNotSet,
                        "the rule at position " + std::to_string(index) + " is not " + ToUtf8(shown.Name()));
  return children[index];
}

// nFlag 1 moves the element before its previous sibling, 2 moves it after its next one, and 3
// makes it the first child of sToID. Any other flag moves nothing but still saves.
void clsXML::MoveXMLNode(std::u16string_view sSrcID, std::u16string_view sToID, int32_t nFlag) {
  const auto node = Find(sSrcID);
  switch (nFlag) {
    case 1: {
      // Already first: nothing to move, nothing to save.
      const auto prev = doc_->PreviousSibling(node);
      if (!prev) return;
      doc_->MoveElement(node, doc_->Parent(node), prev);
      break;
    }
    case 2: {
      const auto next = doc_->NextSibling(node);
      if (!next) throw PlatformError(kErrObjectNotSet, "element " + ToUtf8(sSrcID) + " is already last");
      // Inserting before the sibling after next places the node just after next. That reference is
      // null when next is last, so the node goes to the end.
      doc_->MoveElement(node, doc_->Parent(node), doc_->NextSibling(next));
      break;
    }
    case 3: {
      const auto to = Find(sToID);
      const auto children = doc_->Children(to);
      // An element that is already the first child of the target is not moved.
      if (children.empty() || children.front() != node) {
        doc_->MoveElement(node, to, children.empty() ? XmlElement() : children.front());
      }
      break;
    }
    default:
      break;
  }
  xmlSave();
}

// ResumeNext wraps each of the three steps, so nothing here throws. A missing father adds nothing,
// yet the file is still saved.
void clsXML::AddElem(std::u16string_view sFatherID, std::u16string_view sNodeName, std::u16string_view sAddID,
                     std::u16string_view sValue, int32_t lMode) {
  // An ID that cannot be looked up (an empty one) might stand for anything: add nothing.
  bool free = false;
  ResumeNext([&] { free = !Lookup(sAddID); });
  if (!free) return;
  ResumeNext([&] {
    if (const auto father = Lookup(sFatherID)) InsertChild(father, sNodeName, sAddID, sValue, lMode);
  });
  ResumeNext([&] { xmlSave(); });
}

// Mode 1 adds a first child, 2 adds a sibling just before father, 3 one just after it, and 4 a
// last child. Returns false for any other mode, and for modes 2 and 3 at the root.
bool clsXML::InsertChild(XmlElement father, std::u16string_view sNodeName, std::u16string_view sAddID,
                         std::u16string_view sValue, int32_t lMode) {
  XmlElement parent;
  XmlElement before;
  switch (lMode) {
    case 1: {
      parent = father;
      const auto children = doc_->Children(father);
      if (!children.empty()) before = children.front();
      break;
    }
    case 2:
      parent = doc_->Parent(father);
      before = father;
      break;
    case 3:
      parent = doc_->Parent(father);
      before = doc_->NextSibling(father);
      break;
    case 4:
      parent = father;
      break;
    default:
      return false;
  }
  // The document element has no parent element: nothing can stand beside it.
  if (!parent) return false;
  const auto element = doc_->InsertElement(parent, before, sNodeName);
  doc_->SetAttribute(element, u"ID", sAddID);
  if (!sValue.empty()) doc_->SetText(element, sValue);
  return true;
}

// Returns the value of the element's first attribute, whatever its name. An empty sID searches the
// whole document, and lIndex is 1-based.
std::u16string clsXML::GetIDByTagName(std::u16string_view sTag, int32_t lIndex, std::u16string_view sID) {
  const auto scope = sID.empty() ? XmlElement() : Find(sID);
  const auto elements = doc_->ElementsByTagName(scope, sTag);
  if (lIndex < 1 || static_cast<size_t>(lIndex) > elements.size()) {
    throw PlatformError(kErrObjectNotSet,
                        "no element " + ToUtf8(sTag) + " at position " + std::to_string(lIndex));
  }
  return doc_->AttributeValue(elements[lIndex - 1], 0);
}

// attrIndex picks each attribute by position, not by name.
std::vector<std::u16string> clsXML::GetAttrByTagName2Arr(std::u16string_view sTag, int32_t attrIndex,
                                                         std::u16string_view sID) {
  const auto scope = sID.empty() ? XmlElement() : Find(sID);
  std::vector<std::u16string> values;
  for (const auto& e : doc_->ElementsByTagName(scope, sTag))
    values.push_back(doc_->AttributeValue(e, attrIndex));
  return values;
}

// With saveFlag false, the change stays in memory until the next save, or until a failed save
// restores the file.
void clsXML::SetAttr(std::u16string_view sSrcID, std::u16string_view sAttrName,
                     std::u16string_view sAttrValue, bool saveFlag) {
  doc_->SetAttribute(Find(sSrcID), sAttrName, sAttrValue);
  if (saveFlag) xmlSave();
}

void clsXML::SetAttrBatch(std::u16string_view sSrcID, std::span<const AttrValue> sAttr) {
  const auto e = Find(sSrcID);
  // Entries without a value are skipped, so those attributes stay as they were.
  for (const AttrValue& a : sAttr) {
    if (a.value) doc_->SetAttribute(e, a.name, *a.value);
  }
  xmlSave();
}

void clsXML::SetNodeText(std::u16string_view sSrcID, std::u16string_view sNodeText) {
  doc_->SetText(Find(sSrcID), sNodeText);
  xmlSave();
}

void clsXML::DelNode(std::u16string_view sSrcID) {
  doc_->Remove(Find(sSrcID));
  xmlSave();
}

void clsXML::SetAttrBatchAt(std::u16string_view sParentID, int32_t index, const ChemInputRule& shown,
                            std::span<const AttrValue> sAttr) {
  const auto e = RuleAt(sParentID, index, shown);
  for (const AttrValue& a : sAttr) {
    if (a.value) doc_->SetAttribute(e, a.name, *a.value);
  }
  xmlSave();
}

void clsXML::DelNodeAt(std::u16string_view sParentID, int32_t index, const ChemInputRule& shown) {
  doc_->Remove(RuleAt(sParentID, index, shown));
  xmlSave();
}

void clsXML::MoveXMLNodeAt(std::u16string_view sParentID, int32_t index, const ChemInputRule& shown,
                           int32_t nFlag) {
  const auto node = RuleAt(sParentID, index, shown);
  const auto other = nFlag == 1 ? doc_->PreviousSibling(node) : doc_->NextSibling(node);
  if (!other) return;
  doc_->MoveElement(node, doc_->Parent(node), nFlag == 1 ? other : doc_->NextSibling(other));
  xmlSave();
}

void clsXML::AddElemByTag(std::u16string_view sTag, int32_t lIndex, std::u16string_view sNodeName,
                          std::u16string_view sAddID, int32_t lMode) {
  // Unlike AddElem, this throws when the ID is taken or the place is invalid, instead of saving
  // quietly.
  if (Lookup(sAddID)) throw PlatformError(kErrInvalidArgument, "ID " + ToUtf8(sAddID) + " is in use");
  if (!InsertChild(ByTag(sTag, lIndex), sNodeName, sAddID, u"", lMode))
    throw PlatformError(kErrInvalidArgument, "nothing can be added there");
  xmlSave();
}

void clsXML::SetAttrByTag(std::u16string_view sTag, int32_t lIndex, std::u16string_view sAttrName,
                          std::u16string_view sAttrValue, bool saveFlag) {
  doc_->SetAttribute(ByTag(sTag, lIndex), sAttrName, sAttrValue);
  if (saveFlag) xmlSave();
}

void clsXML::DelNodeByTag(std::u16string_view sTag, int32_t lIndex) {
  const auto e = ByTag(sTag, lIndex);
  // The document element has no parent, and removing it is refused.
  if (!doc_->Parent(e)) throw PlatformError(kErrInvalidArgument, "the document element cannot be removed");
  doc_->Remove(e);
  xmlSave();
}

void clsXML::MoveXMLNodeByTag(std::u16string_view sTag, int32_t lIndex, int32_t nFlag) {
  const auto node = ByTag(sTag, lIndex);
  const auto parent = doc_->Parent(node);
  if (!parent || (nFlag != 1 && nFlag != 2)) return;
  // Siblings of another tag (the pictures beside a category nested by hand) are passed over.
  const auto same = doc_->ElementsByTagName(parent, sTag);
  const auto step = [&](XmlElement e) {
    return nFlag == 1 ? doc_->PreviousSibling(e) : doc_->NextSibling(e);
  };
  XmlElement other = step(node);
  while (other && std::find(same.begin(), same.end(), other) == same.end()) other = step(other);
  if (!other) return;
  doc_->MoveElement(node, parent, nFlag == 1 ? other : doc_->NextSibling(other));
  xmlSave();
}

std::vector<std::u16string> clsXML::NamesBelowByTag(std::u16string_view sTag, int32_t lIndex,
                                                    std::u16string_view sAttrName) {
  std::vector<std::u16string> names;
  for (const XmlElement e : doc_->ElementsByTagName(ByTag(sTag, lIndex), sTag))
    names.push_back(doc_->GetAttribute(e, sAttrName).value_or(u""));
  return names;
}

void clsXML::SetAttrWhere(std::u16string_view sTag, int32_t lIndex, std::u16string_view sChildTag,
                          std::u16string_view sAttrName, std::u16string_view sAttrValue,
                          std::u16string_view sSetName, std::u16string_view sSetValue, bool saveFlag) {
  doc_->SetAttribute(ChildWhere(sTag, lIndex, sChildTag, sAttrName, sAttrValue), sSetName, sSetValue);
  if (saveFlag) xmlSave();
}

void clsXML::DelNodeWhere(std::u16string_view sTag, int32_t lIndex, std::u16string_view sChildTag,
                          std::u16string_view sAttrName, std::u16string_view sAttrValue) {
  doc_->Remove(ChildWhere(sTag, lIndex, sChildTag, sAttrName, sAttrValue));
  xmlSave();
}

// Groups the elements with this tag by ID, in order of each ID's first appearance. Only IDs held
// by two or more elements are kept. Example: IDs 5, 6, 5 give one pair for "5" with the first and
// third elements' attribute values.
std::vector<std::pair<std::u16string, std::vector<std::u16string>>> clsXML::SharedIDs(
    std::u16string_view sTag, std::u16string_view sAttrName) {
  std::vector<std::pair<std::u16string, std::vector<std::u16string>>> byId;
  for (const XmlElement e : doc_->ElementsByTagName({}, sTag)) {
    const auto id = doc_->GetAttribute(e, u"ID");
    if (!id || id->empty()) continue;
    auto it = std::find_if(byId.begin(), byId.end(), [&](const auto& p) { return p.first == *id; });
    if (it == byId.end()) it = byId.insert(byId.end(), {*id, {}});
    it->second.push_back(doc_->GetAttribute(e, sAttrName).value_or(u""));
  }
  std::erase_if(byId, [](const auto& p) { return p.second.size() < 2; });
  return byId;
}

void clsXML::DelNodeAll() {
  // The root is found by ID 1, as CreateXmlFile sets it. The list of children is taken before any
  // removal.
  const auto root = Find(u"1");
  for (const auto& child : doc_->Children(root)) doc_->Remove(child);
  xmlSave();
}

// nullopt when the element lacks the attribute. An unknown ID throws.
std::optional<std::u16string> clsXML::GetNodeAttr(std::u16string_view sSrcID, std::u16string_view sAttrName) {
  return doc_->GetAttribute(Find(sSrcID), sAttrName);
}

std::vector<std::u16string> clsXML::GetNodeAttr2Arr(std::u16string_view sSrcID) {
  const auto e = Find(sSrcID);
  std::vector<std::u16string> values;
  const int32_t count = doc_->AttributeCount(e);
  for (int32_t i = 0; i < count; ++i) values.push_back(doc_->AttributeValue(e, i));
  return values;
}

// Errors are swallowed, so an unknown or unreadable list gives an empty result. The first n
// children are read whatever their tag, with n the smaller of the Item count and the child count.
std::vector<ChemInputRule> clsXML::GetItems2Arr(std::u16string_view sID) {
  std::vector<ChemInputRule> rules;
  ResumeNext([&] {
    const auto list = Lookup(sID);
    if (!list) return;
    const auto items = doc_->ElementsByTagName(list, u"Item");
    const auto children = doc_->Children(list);
    const size_t n = std::min(items.size(), children.size());
    for (size_t i = 0; i < n; ++i) rules.push_back(ReadRule(children[i]));
  });
  return rules;
}

}  // namespace tarnwick
