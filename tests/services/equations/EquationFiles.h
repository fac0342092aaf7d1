#pragma once
// What the equation tests stand on: a simulated disk in a temporary folder, the code page and the
// XML reader, and a Config.XML naming an equation library, read back as the add-in reads it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/pugixml/PugiXml.h"
#include "platform/sim/SimCodePage.h"
#include "platform/sim/SimFileSystem.h"
#include "services/clsXML.h"
#include "tests/support/TempFolder.h"

namespace tarnwick::testing {

class EquationFiles : public ::testing::Test {
 protected:
  // Config.XML in `folder` (ending in a backslash) with `address` as the library's.
  std::unique_ptr<clsXML> ConfigIn(const std::u16string& folder, const std::string& address) {
    const std::u16string path = folder + u"Config.XML";
    fs.WriteBytes(
        path, "<?xml version=\"1.0\" encoding=\"gb2312\"?><Root ID=\"1\"><EquationDB ID=\"1006\" Address=\"" +
                  address + "\"/></Root>");
    auto xml = std::make_unique<clsXML>(fs, xmlFactory);
    xml->xmlFilePath(path);
    return xml;
  }

  TempFolder temp;
  sim::SimFileSystem fs{temp.path()};
  sim::SimCodePage cp;
  platform::PugiXmlFactory xmlFactory{cp};
};

}  // namespace tarnwick::testing
