#pragma once
#include "platform/codepage.h"
#include "platform/xml.h"

namespace tarnwick::platform {

// XML documents on pugixml. Encodings other than UTF-8 and UTF-16 go through the code page
// layer. Children and siblings are elements only: comments and processing instructions are kept
// in the file but never counted among an element's children.
class PugiXmlFactory final : public XmlFactory {
 public:
  explicit PugiXmlFactory(const CodePage& codePage) : codePage_(codePage) {}
  std::unique_ptr<XmlDocument> CreateDocument() override;

 private:
  const CodePage& codePage_;
};

}  // namespace tarnwick::platform
