#pragma once
// An XML DOM document, shaped after what the configuration store and the gallery index call.
// Elements are addressed by XmlElement handles that stay valid until the element is removed or
// the document is reloaded. Whitespace-only text between elements is dropped on load.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick::platform {

class XmlElement {
 public:
  XmlElement() = default;
  explicit XmlElement(void* impl) : impl_(impl) {}
  explicit operator bool() const { return impl_ != nullptr; }
  void* impl() const { return impl_; }
  friend bool operator==(XmlElement a, XmlElement b) { return a.impl_ == b.impl_; }

 private:
  void* impl_ = nullptr;
};

class XmlDocument {
 public:
  virtual ~XmlDocument() = default;

  // Replaces the content with the parsed bytes (encoding from a byte-order mark or the
  // declaration, UTF-8 when neither names one; bytes that another editor saved as UTF-8 under a
  // declaration of another encoding are read as UTF-8). False when the bytes are not well-formed XML or
  // name an unknown encoding; the document is then empty.
  virtual bool Load(std::string_view bytes) = 0;
  // The whole document in the encoding its declaration names (UTF-8 without one); characters
  // that encoding lacks are written as character references.
  virtual std::string Save() const = 0;

  // Sets the declaration <?xml version=... encoding=...?>, adding it at the start when the
  // document has none.
  virtual void SetDeclaration(std::u16string_view version, std::u16string_view encoding) = 0;
  // How deeply the elements nest: 0 for an empty document, 1 for a lone document element.
  virtual int32_t Depth() const = 0;
  // Adds the document element; PlatformError when there is one already.
  virtual XmlElement CreateRoot(std::u16string_view name) = 0;
  virtual XmlElement Root() const = 0;

  // The first element, in document order, whose ID attribute equals `id` as a number (XPath
  // comparison: "0101", " 101 " and "101.0" all equal 101).
  virtual XmlElement FindById(double id) const = 0;
  // Descendants of `scope` named `tag`, in document order; a null scope means the whole document.
  virtual std::vector<XmlElement> ElementsByTagName(XmlElement scope, std::u16string_view tag) const = 0;

  virtual XmlElement Parent(XmlElement e) const = 0;  // null for the document element
  virtual std::vector<XmlElement> Children(XmlElement e) const = 0;
  virtual XmlElement PreviousSibling(XmlElement e) const = 0;
  virtual XmlElement NextSibling(XmlElement e) const = 0;

  virtual int32_t AttributeCount(XmlElement e) const = 0;
  // Attribute values by position keep the order in which they stand in the file or were added.
  // PlatformError(kErrSubscript) for a position that does not exist.
  virtual std::u16string AttributeValue(XmlElement e, int32_t index) const = 0;
  virtual std::optional<std::u16string> GetAttribute(XmlElement e, std::u16string_view name) const = 0;
  // A new attribute goes after the existing ones.
  virtual void SetAttribute(XmlElement e, std::u16string_view name, std::u16string_view value) = 0;

  // Replaces everything below the element by one text node (none for an empty text).
  virtual void SetText(XmlElement e, std::u16string_view text) = 0;

  // Creates an element as a child of `parent`, before `before` (a child of `parent`), or as the
  // last child when `before` is null.
  virtual XmlElement InsertElement(XmlElement parent, XmlElement before, std::u16string_view name) = 0;
  // Moves an element, with everything below it, the same way.
  virtual void MoveElement(XmlElement e, XmlElement parent, XmlElement before) = 0;
  // Removes the element with everything below it.
  virtual void Remove(XmlElement e) = 0;
};

class XmlFactory {
 public:
  virtual ~XmlFactory() = default;
  virtual std::unique_ptr<XmlDocument> CreateDocument() = 0;
};

}  // namespace tarnwick::platform
