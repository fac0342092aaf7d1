#pragma once
// A small store over one XML file whose elements carry a numeric ID attribute. Callers address
// elements by ID alone; almost every change is written back to the file at once.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "platform/xml.h"

namespace tarnwick {

// One chemistry-input rule: the attributes ID, Name, IgnoreCase, srcStr, resStr and Desc of an
// Item element.
struct ChemInputRule {
  std::array<std::u16string, 6> fields;
  const std::u16string& ID() const { return fields[0]; }
  const std::u16string& Name() const { return fields[1]; }
  bool IgnoreCase() const { return fields[2] == u"1"; }
  const std::u16string& srcStr() const { return fields[3]; }
  const std::u16string& resStr() const { return fields[4]; }
  const std::u16string& Desc() const { return fields[5]; }
};

class clsXML {
 public:
  clsXML(platform::FileSystem& files, platform::XmlFactory& xml);

  const std::u16string& xmlFilePath() const { return xmlFilePath_; }
  // Binds the store: creates the file when missing (holding `whenMissing`, or an empty root when
  // that is empty), then loads it. A file that exists but
  // cannot be read, is not well-formed or nests deeper than kMaxDepth leaves the document empty
  // and is never overwritten (saves fail until it is mended and read again).
  // A file saved as UTF-8 by another editor is read as such; every save writes the declared
  // GB2312 (a character GB2312 lacks as a character reference, so nothing is lost).
  // A missing file that cannot be created leaves `whenMissing` loaded, for reading only.
  void xmlFilePath(std::u16string_view sData, std::string_view whenMissing = {});

  // Deeper than any file the add-in writes (root, list, item): a deeper one is refused, so a
  // hostile file cannot make a save grow with the square of its depth.
  static constexpr int32_t kMaxDepth = 16;
  // Why the bound file could not be loaded; empty when it was.
  const std::u16string& unreadableReason() const { return unreadableReason_; }
  // Counts each time the file was found unreadable (at binding, or read again after a change), so
  // a break mended and made again can be told apart from the one already said.
  int32_t breaks() const { return breaks_; }
  // Saves that failed since the store was made. A failed save puts the document back to what
  // the file held when last read or written (so nobody is shown a change that is not stored) and
  // reports the failure.
  int32_t failedSaves() const { return failedSaves_; }

  // Reads the bound file again when another program changed it since the store last read or wrote
  // it (its size, write time or identity differ: a rule pasted in with Notepad while Word runs).
  // True when it did; anything changed but not saved is dropped, so call it before a change, never
  // within one. A file that is gone or cannot be read now is left as the store last read it (the
  // next save writes it again); one that is no longer well-formed (or nests too deeply) also
  // leaves the document as last read, but refuses saves until it is mended and read again.
  bool ReloadIfChanged();
  // Counts every state the document took (each load and each save), so a reader can tell that
  // what it showed may no longer be what the document holds.
  int32_t generation() const { return generation_; }

  // nFlag 1: one place up; 2: one place down; 3: first child of sToID.
  void MoveXMLNode(std::u16string_view sSrcID, std::u16string_view sToID, int32_t nFlag = 1);
  // lMode 1: first child of sFatherID; 2: before it; 3: after it; 4: last child. Never fails.
  void AddElem(std::u16string_view sFatherID, std::u16string_view sNodeName, std::u16string_view sAddID,
               std::u16string_view sValue, int32_t lMode = 1);
  std::u16string GetIDByTagName(std::u16string_view sTag, int32_t lIndex, std::u16string_view sID = u"");
  std::vector<std::u16string> GetAttrByTagName2Arr(std::u16string_view sTag, int32_t attrIndex,
                                                   std::u16string_view sID = u"");
  void SetAttr(std::u16string_view sSrcID, std::u16string_view sAttrName, std::u16string_view sAttrValue,
               bool saveFlag = true);
  void xmlSave();
  // One attribute written by SetAttrBatch, found by its name; no value leaves it as it is.
  struct AttrValue {
    std::u16string_view name;
    std::optional<std::u16string_view> value;
  };
  // Writes each attribute by name, whatever order the element's attributes stand in (a missing
  // one is added after the others), then saves once. Every text is stored as given.
  void SetAttrBatch(std::u16string_view sSrcID, std::span<const AttrValue> sAttr);
  void SetNodeText(std::u16string_view sSrcID, std::u16string_view sNodeText);
  void DelNode(std::u16string_view sSrcID);
  // Changes of one rule addressed by its place: the child at `index` (from 0) of element sParentID,
  // which must still read as `shown` (IDs of a file merged by hand may be shared or not be numbers,
  // so an ID cannot tell which rule was chosen). PlatformError when the place holds another rule.
  void SetAttrBatchAt(std::u16string_view sParentID, int32_t index, const ChemInputRule& shown,
                      std::span<const AttrValue> sAttr);
  void DelNodeAt(std::u16string_view sParentID, int32_t index, const ChemInputRule& shown);
  // nFlag 1: one place up; 2: one place down.
  void MoveXMLNodeAt(std::u16string_view sParentID, int32_t index, const ChemInputRule& shown, int32_t nFlag);

  // Changes addressed by tag: the lIndex-th (from 1) element named sTag in document order, found
  // whatever IDs it or any other element carries; an empty sTag addresses the document element.
  // PlatformError when there is no such element.
  // lMode as AddElem's; unlike AddElem it fails when nothing could be added (sAddID in use).
  void AddElemByTag(std::u16string_view sTag, int32_t lIndex, std::u16string_view sNodeName,
                    std::u16string_view sAddID, int32_t lMode);
  void SetAttrByTag(std::u16string_view sTag, int32_t lIndex, std::u16string_view sAttrName,
                    std::u16string_view sAttrValue, bool saveFlag = true);
  void DelNodeByTag(std::u16string_view sTag, int32_t lIndex);
  // nFlag 1: before the previous sibling of the same tag; 2: after the next one. Nothing moves
  // (and nothing is saved) when there is none.
  void MoveXMLNodeByTag(std::u16string_view sTag, int32_t lIndex, int32_t nFlag);
  // The names (attribute sAttrName) of the elements named sTag below the lIndex-th one.
  std::vector<std::u16string> NamesBelowByTag(std::u16string_view sTag, int32_t lIndex,
                                              std::u16string_view sAttrName);
  // The first child named sChildTag of the lIndex-th sTag element whose attribute sAttrName is
  // sAttrValue, exactly as written, gets attribute sSetName = sSetValue, or is removed.
  void SetAttrWhere(std::u16string_view sTag, int32_t lIndex, std::u16string_view sChildTag,
                    std::u16string_view sAttrName, std::u16string_view sAttrValue,
                    std::u16string_view sSetName, std::u16string_view sSetValue, bool saveFlag = true);
  void DelNodeWhere(std::u16string_view sTag, int32_t lIndex, std::u16string_view sChildTag,
                    std::u16string_view sAttrName, std::u16string_view sAttrValue);
  // IDs that more than one element named sTag carries, each with those elements' attribute
  // sAttrName. An empty ID is no ID and shared by nobody.
  std::vector<std::pair<std::u16string, std::vector<std::u16string>>> SharedIDs(
      std::u16string_view sTag, std::u16string_view sAttrName);
  void DelNodeAll();
  // nullopt when the element lacks the attribute.
  std::optional<std::u16string> GetNodeAttr(std::u16string_view sSrcID, std::u16string_view sAttrName);
  std::vector<std::u16string> GetNodeAttr2Arr(std::u16string_view sSrcID);

  // The rules below element sID, one per Item child in order, each field taken from the attribute
  // of its name, or by position when the element has no attribute of that name (so a file edited
  // by hand with its attributes in another order reads the same). Never fails, never saves.
  std::vector<ChemInputRule> GetItems2Arr(std::u16string_view sID);

 private:
  // The element with that ID, or null. An empty ID is an error; an ID that is not all decimal
  // digits addresses nothing.
  platform::XmlElement Lookup(std::u16string_view id) const;
  platform::XmlElement Find(std::u16string_view id) const;  // PlatformError when not found
  platform::XmlElement ByTag(std::u16string_view tag, int32_t index) const;
  platform::XmlElement ChildWhere(std::u16string_view tag, int32_t index, std::u16string_view childTag,
                                  std::u16string_view attr, std::u16string_view value) const;
  // The rule at that place below sParentID, PlatformError unless it reads as `shown`.
  platform::XmlElement RuleAt(std::u16string_view sParentID, int32_t index, const ChemInputRule& shown) const;
  ChemInputRule ReadRule(platform::XmlElement e) const;
  // False when lMode places nothing (an unknown mode, a sibling of the document element).
  bool InsertChild(platform::XmlElement father, std::u16string_view sNodeName, std::u16string_view sAddID,
                   std::u16string_view sValue, int32_t lMode);
  void LoadXml();
  void CreateXmlFile(std::u16string_view rootName);

  // Loads bytes into the document; false (with the reason) when they cannot stand as the store.
  bool LoadBytes(std::string_view bytes);
  // Why the bytes cannot stand as the store, or empty when `doc` now holds them.
  static std::u16string Parse(platform::XmlDocument& doc, std::string_view bytes);
  void Broken(std::u16string_view reason);
  // The document back to the file's bytes as last loaded or saved.
  void Restore();

  platform::FileSystem& files_;
  platform::XmlFactory& xml_;
  std::unique_ptr<platform::XmlDocument> doc_;
  std::u16string xmlFilePath_;
  bool unreadable_ = false;  // the bound file exists but could not be read or parsed
  std::u16string unreadableReason_;
  std::string stored_;  // the file's bytes as last loaded or saved
  int32_t failedSaves_ = 0;
  // The file as last read or written; none when it could not be stamped.
  std::optional<platform::FileStamp> stamp_;
  int32_t generation_ = 0;
  int32_t breaks_ = 0;
  void TakeStamp();
};

}  // namespace tarnwick
