#pragma once
// A Config.XML in `folder` naming `address` as the equation library, read back as the add-in reads it.
#include <memory>
#include <string>

#include "base/text.h"
#include "platform/files.h"
#include "platform/xml.h"
#include "services/clsXML.h"

namespace tarnwick::testing {

inline std::unique_ptr<clsXML> EquationConfig(platform::FileSystem& fs, platform::XmlFactory& xmlFactory,
                                              const std::u16string& folder, const std::string& address) {
  const std::u16string path = folder + u"Config.XML";
  fs.WriteBytes(
      path, "<?xml version=\"1.0\" encoding=\"gb2312\"?><Root ID=\"1\"><EquationDB ID=\"1006\" Address=\"" +
                address + "\"/></Root>");
  auto xml = std::make_unique<clsXML>(fs, xmlFactory);
  xml->xmlFilePath(path);
  return xml;
}

}  // namespace tarnwick::testing
