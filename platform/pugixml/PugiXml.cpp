/*
 * Puts the XmlDocument interface on pugixml. Load chooses how the bytes reach the parser: pugixml
 * detects the encoding after a byte-order mark, UTF-8 is parsed directly, and other declared
 * encodings are converted to UTF-8 through the CodePage first. The tree is kept only if it has
 * exactly one top-level element. Save writes the tree as indented UTF-8, then re-encodes it into
 * the encoding its declaration names. XmlElement handles wrap pugixml node pointers through E and
 * N, navigation skips nodes that are not elements, and tree walks use loops, not recursion, so
 * nesting depth costs no stack.
 */
#include "platform/pugixml/PugiXml.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <pugixml.hpp>
#include <sstream>

#include "base/error.h"
#include "base/text.h"

namespace tarnwick::platform {

namespace {

// E turns a null node into a null handle, which Require and the callers' checks test.
pugi::xml_node N(XmlElement e) { return pugi::xml_node(static_cast<pugi::xml_node_struct*>(e.impl())); }
XmlElement E(pugi::xml_node n) { return XmlElement(n ? n.internal_object() : nullptr); }
std::string U8(std::u16string_view s) { return ToUtf8(s); }
std::u16string U16(const char* s) { return FromUtf8(s); }

// Every accessor that takes an element goes through this, so a null handle always becomes
// kErrObjectNotSet.
pugi::xml_node Require(XmlElement e) {
  if (!e) throw PlatformError(kErrObjectNotSet, "no XML element");
  return N(e);
}

// XPath number(): optional whitespace, optional minus, digits with an optional fraction.
double XPathNumber(const char* s) {
  auto ws = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (ws(*s)) ++s;
  const char* start = s;
  if (*s == '-') ++s;
  bool digits = false;
  while (*s >= '0' && *s <= '9') ++s, digits = true;
  if (*s == '.') {
    ++s;
    while (*s >= '0' && *s <= '9') ++s, digits = true;
  }
  const char* end = s;
  while (ws(*s)) ++s;
  // NaN equals nothing, so FindById never matches an ID attribute that is not a number.
  if (!digits || *s) return std::numeric_limits<double>::quiet_NaN();
  return std::strtod(std::string(start, end).c_str(), nullptr);
}

// The encoding that the XML declaration at the start of `bytes` names, or "".
std::string DeclaredEncoding(std::string_view bytes) {
  // The declaration must start the bytes exactly, with no leading whitespace. Example: `<?xml
  // version="1.0" encoding='GB2312'?>` gives "GB2312". Without a closing "?>" the search runs over
  // all the bytes.
  if (bytes.substr(0, 5) != "<?xml") return "";
  const auto close = bytes.find("?>");
  const auto decl = bytes.substr(0, close);
  const auto at = decl.find("encoding");
  if (at == std::string_view::npos) return "";
  auto rest = decl.substr(at + 8);
  size_t i = 0;
  while (i < rest.size() && (rest[i] == ' ' || rest[i] == '=')) ++i;
  if (i >= rest.size() || (rest[i] != '"' && rest[i] != '\'')) return "";
  const char quote = rest[i];
  const auto end = rest.find(quote, i + 1);
  if (end == std::string_view::npos) return "";
  return std::string(rest.substr(i + 1, end - i - 1));
}

class PugiXmlDocument final : public XmlDocument {
 public:
  explicit PugiXmlDocument(const CodePage& cp) : cp_(cp) {}

  bool Load(std::string_view bytes) override {
    // Clearing first means a failed load leaves an empty document.
    doc_.reset();
    // Declaration, comments, processing instructions and doctype stay in the tree as nodes, so
    // Save writes them back.
    constexpr unsigned kOptions = pugi::parse_default | pugi::parse_declaration | pugi::parse_comments |
                                  pugi::parse_pi | pugi::parse_doctype;
    const auto b = [&](size_t i) { return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0u; };
    // Marks for UTF-8, UTF-16 little-endian and UTF-16 big-endian. `b` yields 0 past the end, so
    // inputs shorter than a mark count as having none.
    const bool bom = (b(0) == 0xEF && b(1) == 0xBB && b(2) == 0xBF) || (b(0) == 0xFF && b(1) == 0xFE) ||
                     (b(0) == 0xFE && b(1) == 0xFF);
    pugi::xml_parse_result result;
    if (bom) {
      result = doc_.load_buffer(bytes.data(), bytes.size(), kOptions, pugi::encoding_auto);
    } else {
      const auto name = DeclaredEncoding(bytes);
      // No declared encoding means UTF-8. Code page 0 is an unknown name, and Load then fails with
      // the document empty.
      const int32_t codePage = name.empty() ? kCodePageUtf8 : CodePageOfEncodingName(FromUtf8(name));
      if (codePage == 0) return false;
      // A file another editor saved as UTF-8 under its old declaration is read as what it is.
      if (codePage == kCodePageUtf8 || SavedAsUtf8(cp_, bytes, codePage)) {
        result = doc_.load_buffer(bytes.data(), bytes.size(), kOptions, pugi::encoding_utf8);
      } else {
        // The tree's declaration still names the old encoding, and Save encodes back into it.
        const auto utf8 = ToUtf8(cp_.Decode(bytes, codePage));
        result = doc_.load_buffer(utf8.data(), utf8.size(), kOptions, pugi::encoding_utf8);
      }
    }
    int elements = 0;
    // Counts top-level elements only; a parse error, no root or two roots all fail.
    for (auto n : doc_.children()) elements += n.type() == pugi::node_element;
    if (!result || elements != 1) {
      doc_.reset();
      return false;
    }
    return true;
  }

  // Example: a declaration naming GB2312 makes the UTF-8 text pass through UTF-16 into that code
  // page, and characters it cannot hold are written as character references. With no declaration,
  // or an empty encoding attribute, the UTF-8 text is returned as it is. format_no_declaration
  // only stops pugixml adding a default declaration; one in the tree is still written.
  std::string Save() const override {
    std::ostringstream out;
    doc_.save(out, "\t", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    const auto decl = doc_.child("xml");
    const char* name = decl.type() == pugi::node_declaration ? decl.attribute("encoding").value() : "";
    const int32_t codePage = *name ? CodePageOfEncodingName(FromUtf8(name)) : kCodePageUtf8;
    if (codePage == 0) throw PlatformError(kErrInvalidArgument, std::string("unknown encoding ") + name);
    if (codePage == kCodePageUtf8) return out.str();
    return cp_.Encode(FromUtf8(out.str()), codePage, Unmappable::kXmlCharRef);
  }

  void SetDeclaration(std::u16string_view version, std::u16string_view encoding) override {
    auto decl = doc_.first_child();
    // A declaration is reused only when it is the first child; otherwise a new one is put in
    // front.
    if (decl.type() != pugi::node_declaration) {
      decl = doc_.prepend_child(pugi::node_declaration);
      decl.set_name("xml");
    }
    const auto set = [&](const char* name, std::u16string_view value) {
      auto a = decl.attribute(name);
      if (!a) a = decl.append_attribute(name);
      a.set_value(U8(value).c_str());
    };
    set("version", version);
    set("encoding", encoding);
  }

  // The root alone is depth 1, and `<a><b/></a>` gives 2. Text and other nodes below an element
  // are entered but never raise `deepest`.
  int32_t Depth() const override {
    int32_t deepest = 0, depth = 0;
    // Iterative, like the walks below: the depth of a hostile file must not cost stack.
    pugi::xml_node n = doc_.first_child();
    while (n) {
      if (n.type() == pugi::node_element) {
        deepest = std::max(deepest, depth + 1);
        if (n.first_child()) {
          n = n.first_child();
          ++depth;
          continue;
        }
      }
      while (n && !n.next_sibling()) {
        n = n.parent();
        --depth;
        // Climbing back to the document node means every node has been visited.
        if (n == doc_) return deepest;
      }
      if (n) n = n.next_sibling();
    }
    return deepest;
  }

  XmlElement CreateRoot(std::u16string_view name) override {
    // Keeps the single-root rule that Load enforces.
    if (doc_.document_element())
      throw PlatformError(kErrInvalidArgument, "the document has a root element already");
    return E(doc_.append_child(U8(name).c_str()));
  }

  XmlElement Root() const override { return E(doc_.document_element()); }

  // The first element in document order whose "ID" attribute (exact case) parses to `id`, so "007"
  // and "7.0" both match 7.
  XmlElement FindById(double id) const override {
    return E(WalkUntil(doc_, [&](pugi::xml_node n) {
      const auto attr = n.attribute("ID");
      return attr && XPathNumber(attr.value()) == id;
    }));
  }

  std::vector<XmlElement> ElementsByTagName(XmlElement scope, std::u16string_view tag) const override {
    const auto name = U8(tag);
    std::vector<XmlElement> out;
    // A null scope searches the whole document; the scope element itself is never included.
    const pugi::xml_node from = scope ? N(scope) : pugi::xml_node(doc_);
    Walk(from, [&](pugi::xml_node n) {
      // Exact, case-sensitive comparison of UTF-8 names; "*" has no special meaning.
      if (name == n.name()) out.push_back(E(n));
    });
    return out;
  }

  XmlElement Parent(XmlElement e) const override {
    const auto p = Require(e).parent();
    // The root's parent is the document node, which is reported as no parent.
    return p.type() == pugi::node_element ? E(p) : XmlElement();
  }

  std::vector<XmlElement> Children(XmlElement e) const override {
    std::vector<XmlElement> out;
    for (auto c : Require(e).children()) {
      if (c.type() == pugi::node_element) out.push_back(E(c));
    }
    return out;
  }

  XmlElement PreviousSibling(XmlElement e) const override {
    auto n = Require(e).previous_sibling();
    while (n && n.type() != pugi::node_element) n = n.previous_sibling();
    return E(n);
  }

  XmlElement NextSibling(XmlElement e) const override {
    auto n = Require(e).next_sibling();
    while (n && n.type() != pugi::node_element) n = n.next_sibling();
    return E(n);
  }

  int32_t AttributeCount(XmlElement e) const override {
    int32_t count = 0;
    for (auto a = Require(e).first_attribute(); a; a = a.next_attribute()) ++count;
    return count;
  }

  std::u16string AttributeValue(XmlElement e, int32_t index) const override {
    // At throws kErrSubscript for a position outside the attributes.
    return U16(At(e, index).value());
  }

  std::optional<std::u16string> GetAttribute(XmlElement e, std::u16string_view name) const override {
    const auto a = Require(e).attribute(U8(name).c_str());
    if (!a) return std::nullopt;
    return U16(a.value());
  }

  void SetAttribute(XmlElement e, std::u16string_view name, std::u16string_view value) override {
    auto n = Require(e);
    const auto key = U8(name);
    auto a = n.attribute(key.c_str());
    if (!a) a = n.append_attribute(key.c_str());
    a.set_value(U8(value).c_str());
  }

  void SetText(XmlElement e, std::u16string_view text) override {
    auto n = Require(e);
    while (n.first_child()) n.remove_child(n.first_child());
    if (!text.empty()) n.append_child(pugi::node_pcdata).set_value(U8(text).c_str());
  }

  XmlElement InsertElement(XmlElement parent, XmlElement before, std::u16string_view name) override {
    auto p = Require(parent);
    const auto key = U8(name);
    // A null `before` appends. When pugixml refuses the insertion it returns an empty node, which
    // becomes the error below.
    const auto n = before ? p.insert_child_before(key.c_str(), N(before)) : p.append_child(key.c_str());
    if (!n) throw PlatformError(kErrInvalidArgument, "cannot insert element " + key);
    return E(n);
  }

  void MoveElement(XmlElement e, XmlElement parent, XmlElement before) override {
    auto p = Require(parent);
    // A null `before` moves the element to the end; a move pugixml refuses yields an empty node
    // and the error.
    const auto n = before ? p.insert_move_before(Require(e), N(before)) : p.append_move(Require(e));
    if (!n) throw PlatformError(kErrInvalidArgument, "cannot move the element there");
  }

  void Remove(XmlElement e) override {
    auto n = Require(e);
    // pugixml frees the node and its subtree, so handles to any of them must not be used
    // afterwards.
    n.parent().remove_child(n);
  }

 private:
  pugi::xml_attribute At(XmlElement e, int32_t index) const {
    auto a = Require(e).first_attribute();
    // Index 2 on an element with two attributes runs off the end, leaves `a` null and throws; a
    // negative index throws too.
    for (int32_t i = 0; a && i < index; ++i) a = a.next_attribute();
    if (index < 0 || !a)
      throw PlatformError(kErrSubscript, "no attribute at position " + std::to_string(index));
    return a;
  }

  // Pre-order walk of the elements below `from` (document order), `from` excluded; stops when
  // `visit` returns true. Iterative, so a deeply nested file cannot exhaust the stack.
  template <class F>
  static pugi::xml_node WalkUntil(pugi::xml_node from, F&& visit) {
    pugi::xml_node n = from.first_child();
    while (n) {
      if (n.type() == pugi::node_element) {
        if (visit(n)) return n;
        if (n.first_child()) {
          n = n.first_child();
          continue;
        }
      }
      while (n && !n.next_sibling()) {
        n = n.parent();
        // Climbing back to `from` ends the walk, so nodes outside the subtree are never visited.
        if (n == from) return {};
      }
      if (n) n = n.next_sibling();
    }
    return {};
  }

  template <class F>
  static void Walk(pugi::xml_node from, F&& visit) {
    // Visits every element, since the visitor never asks to stop.
    WalkUntil(from, [&](pugi::xml_node n) {
      visit(n);
      return false;
    });
  }

  // A reference to the factory's CodePage, which must outlive every document it creates.
  const CodePage& cp_;
  pugi::xml_document doc_;
};

}  // namespace

std::unique_ptr<XmlDocument> PugiXmlFactory::CreateDocument() {
  return std::make_unique<PugiXmlDocument>(codePage_);
}

}  // namespace tarnwick::platform
