// Writes the add-in's ribbon XML as UTF-8 to standard output.
#include <iostream>

#include "base/text.h"
#include "host/Ribbon.h"

int main() {
  std::cout << tarnwick::ToUtf8(tarnwick::RibbonXml());
  return std::cout ? 0 : 1;
}
