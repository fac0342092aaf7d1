// Writes the shipped preset file: adgen <adData.txt>.
#include <fstream>
#include <iostream>

#include "platform/sim/SimMachine.h"
#include "resources/adgen/PresetGen.h"

// Builds the presets, turns them into their CR LF text and writes that to the single path
// argument, converted by the code page of a simulated machine rooted in a temporary directory. It
// returns 2 for a wrong argument count and 1 when the stream has failed, whether on opening or on
// writing.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: adgen <adData.txt>\n";
    return 2;
  }
  const auto presets = tarnwick::adgen::BuildPresets();
  const std::u16string text = tarnwick::adgen::PresetFileText(presets);
  const auto root = std::filesystem::temp_directory_path() / "tarnwick-adgen-cp";
  std::filesystem::create_directories(root);
  tarnwick::sim::SimMachine m(root);
  std::ofstream out(argv[1], std::ios::binary);
  out << m.codePage.ToAnsi(text);
  if (!out) {
    std::cerr << "adgen: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
