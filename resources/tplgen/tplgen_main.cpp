// Writes the add-in template with its AutoText entries: tplgen <VudiZede.dot>.
#include <fstream>
#include <iostream>

#include "platform/sim/canvas/SimCanvas.h"
#include "resources/tplgen/TemplateGen.h"

int main(int argc, char** argv) {
  // Exactly one argument, the output path, is accepted; anything else prints the usage and exits
  // with 2, apart from the write failure's 1.
  if (argc != 2) {
    std::cerr << "usage: tplgen <VudiZede.dot>\n";
    return 2;
  }
  tarnwick::sim::SimCanvas canvas;
  const std::string bytes = tarnwick::tplgen::TemplateFile(canvas);
  std::ofstream out(argv[1], std::ios::binary);
  out << bytes;
  // This one check catches both a file that failed to open and a failed write, since the stream
  // stays failed after either.
  if (!out) {
    std::cerr << "tplgen: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
