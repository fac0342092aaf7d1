// Writes the shipped gallery into a folder: galgen <folder>. The folder receives picData.xml, the
// folder Pic with each picture's JPEG (and its thumbnail when the picture is larger than 1100 twips),
// and what Word builds the add-in template from: the list AutoText.txt of its entries (its own two
// and one per picture) and the folder AutoText with each picture entry's PNG.
#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "base/text.h"
#include "base/vbnum.h"
#include "platform/canvas/Graphics.h"
#include "platform/canvas/Surface.h"
#include "platform/pugixml/PugiXml.h"
#include "platform/sim/SimCodePage.h"
#include "platform/sim/canvas/SimCanvas.h"
#include "resources/galgen/Apparatus.h"
#include "resources/tplgen/TemplateGen.h"

namespace fs = std::filesystem;
using namespace tarnwick;

namespace {

// The picture drawn at `scale` pixels a point on white, with `pad` pixels more on the right and
// at the bottom (the export's allowance).
platform::Image Draw(platform::Canvas& canvas, const galgen::Apparatus& a, float scale, int32_t w,
                     int32_t h) {
  auto surface = canvas.CreateSurface(w, h);
  auto g = surface->CreateGraphics();
  g->Clear(0xFFFFFFFF);
  g->SetSmoothingMode(platform::SmoothingMode::kAntiAlias);
  galgen::Pen pen(*g, scale);
  a.draw(pen);
  return surface->GetImage();
}

// Black ink on white becomes black ink on nothing, so a picture lies over the page's text.
platform::Image InkOnly(const platform::Image& drawn) {
  platform::Image out(drawn.width, drawn.height, 0);
  for (size_t i = 0; i < drawn.pixels.size(); ++i) {
    const uint32_t p = drawn.pixels[i];
    const uint32_t d = 255 - std::min({(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF});
    out.pixels[i] = d << 24;
  }
  return out;
}

int32_t Px(double twips) { return static_cast<int32_t>(RoundHalfEven(twips / 15)); }

void Write(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

// The shortest text that reads back as the same float.
std::string Number(float v) {
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
  return std::string(buffer, end);
}

// One line of the entry list (see host/TemplateEntryList.h) for the shape; a picture's PNG goes
// into the entries' folder.
std::string EntryLine(const fs::path& folder, const sim::RichShape& s) {
  const bool line = s.kind == 9;
  std::string file;
  if (!line) {
    file = ToUtf8(s.name) + ".png";
    Write(folder / fs::u8path(file), s.picture.data);
  }
  return ToUtf8(s.name) + "\t" + (line ? "line" : "picture") + "\t" + file + "\t" + Number(s.width) + "\t" +
         Number(s.height) + "\t" + std::to_string(s.relativeHorizontal) + "\t" +
         std::to_string(s.relativeVertical) + "\t" + Number(s.left) + "\t" + Number(s.top) + "\n";
}

}  // namespace

// Every picture on one sheet with its name, for people to look at; when names are given, only those
// pictures, twice as large.
void ContactSheet(platform::Canvas& canvas, const fs::path& file, const std::vector<std::u16string>& names) {
  std::vector<galgen::Apparatus> all;
  for (const galgen::Apparatus& a : galgen::AllApparatus())
    if (names.empty() || std::find(names.begin(), names.end(), a.name) != names.end()) all.push_back(a);
  if (all.empty()) throw std::runtime_error("no picture of those names");
  const int32_t kCell = names.empty() ? 240 : 480, kCols = names.empty() ? 8 : 4;
  const float kMaxScale = names.empty() ? 2.5f : 5.0f;
  const int32_t rows = static_cast<int32_t>((all.size() + kCols - 1) / kCols);
  auto surface = canvas.CreateSurface(kCell * kCols, kCell * rows);
  auto g = surface->CreateGraphics();
  g->Clear(0xFFFFFFFF);
  g->SetSmoothingMode(platform::SmoothingMode::kAntiAlias);
  g->SetTextRenderingHint(platform::TextRenderingHint::kAntiAlias);
  platform::StringFormat centred;
  centred.align = platform::StringAlignment::kCenter;
  for (size_t i = 0; i < all.size(); ++i) {
    const auto& a = all[i];
    const float x = static_cast<float>(i % kCols) * kCell, y = static_cast<float>(i / kCols) * kCell;
    const float scale = std::min(kMaxScale, std::min((kCell - 20) / a.width, (kCell - 50) / a.height));
    auto cell = canvas.CreateSurface(static_cast<int32_t>(a.width * scale) + 2,
                                     static_cast<int32_t>(a.height * scale) + 2);
    auto cg = cell->CreateGraphics();
    cg->Clear(0xFFFFFFFF);
    cg->SetSmoothingMode(platform::SmoothingMode::kAntiAlias);
    galgen::Pen pen(*cg, scale);
    a.draw(pen);
    g->DrawImage(platform::Picture::FromBitmap(cell->GetImage()),
                 {x + (kCell - a.width * scale) / 2, y + 8, a.width * scale + 2, a.height * scale + 2});
    g->DrawRectangle({0xFFC0C0C0, 1}, {x, y, kCell - 1.0f, kCell - 1.0f});
    g->DrawString(a.name, platform::Font{u"宋体", 16, platform::FontUnit::kPixel},
                  {x, y + kCell - 30.0f, float(kCell), 24}, centred, platform::SolidBrush{0xFF0000FF});
  }
  Write(file, canvas.EncodePng(surface->GetImage()));
}

int main(int argc, char** argv) {
  if (argc >= 3 && std::string(argv[1]) == "--sheet") {
    try {
      std::vector<std::u16string> names;
      for (int i = 3; i < argc; ++i) names.push_back(FromUtf8(argv[i]));
      sim::SimCanvas canvas;
      ContactSheet(canvas, argv[2], names);
    } catch (const std::exception& e) {
      std::cerr << "galgen: " << e.what() << "\n";
      return 1;
    }
    return 0;
  }
  // An option it does not know ("--help") is not a folder to fill.
  if (argc != 2 || argv[1][0] == '-') {
    std::cerr << "usage: galgen <folder> | galgen --sheet <file.png> [name...]\n";
    return 2;
  }
  try {
    const fs::path out = argv[1];
    fs::create_directories(out / "Pic");
    fs::create_directories(out / "AutoText");
    sim::SimCanvas canvas;
    sim::SimCodePage codePage(936);
    platform::PugiXmlFactory xml(codePage);
    auto doc = xml.CreateDocument();
    doc->SetDeclaration(u"1.0", u"gb2312");
    const platform::XmlElement root = doc->CreateRoot(u"Root");
    doc->SetAttribute(root, u"xmlns:xsd", u"http://www.w3.org/2001/XMLSchema");
    doc->SetAttribute(root, u"ID", u"1");

    std::string list =
        "# The add-in template's AutoText entries, which Word builds the template from: name, kind,\n"
        "# picture file, width, height, relative horizontal, relative vertical, left, top (points).\n";
    for (const tplgen::TemplateEntry& e : tplgen::TemplateEntries(canvas))
      list += EntryLine(out / "AutoText", e.content.shapes.at(0));

    int32_t nextId = 100100;
    const auto id = [&] { return FromUtf8(std::to_string(nextId += 7)); };
    for (const std::u16string& category : galgen::Categories()) {
      const platform::XmlElement c = doc->InsertElement(root, {}, u"picClass");
      doc->SetAttribute(c, u"ID", id());
      doc->SetAttribute(c, u"Name", category);
      int32_t pos = 0;
      for (const galgen::Apparatus& a : galgen::AllApparatus()) {
        if (a.category != category) continue;
        const std::string stem = ToUtf8(a.name);
        // The full picture at the screen's size, as the export makes it; the thumbnail when the
        // longer side exceeds 1100 twips, that side then 1100 twips.
        const double wTw = a.width * 20.0, hTw = a.height * 20.0;
        const auto full = Draw(canvas, a, 4.0f / 3, Px(wTw + 40), Px(hTw + 40));
        Write(out / "Pic" / fs::u8path(stem + ".jpg"), canvas.EncodeJpeg(full, 80));
        std::u16string small;
        const double longer = std::max(RoundHalfEven(a.width), RoundHalfEven(a.height));
        if (longer * 20 > 1100) {
          const double k = 1100 / (longer * 20);
          const auto thumb =
              Draw(canvas, a, static_cast<float>(4.0 / 3 * k), Px(wTw * k + 40), Px(hTw * k + 40));
          Write(out / "Pic" / fs::u8path(stem + "@S.jpg"), canvas.EncodeJpeg(thumb, 80));
          small = a.name + u"@S.jpg";
        }
        const platform::XmlElement item = doc->InsertElement(c, {}, u"picItem");
        doc->SetAttribute(item, u"ID", id());
        doc->SetAttribute(item, u"Name", a.name);
        doc->SetAttribute(item, u"Path", a.name + u".jpg");
        doc->SetAttribute(item, u"picSmall", small);
        doc->SetAttribute(item, u"picPos", FromUtf8(std::to_string(pos++)));

        // The entry: the picture at three pixels a point, floating, placed from the column and
        // the paragraph it is anchored in.
        constexpr float kEntryScale = 3;
        const auto ink = InkOnly(Draw(canvas, a, kEntryScale, static_cast<int32_t>(a.width * kEntryScale),
                                      static_cast<int32_t>(a.height * kEntryScale)));
        sim::RichShape s;
        s.kind = 13;
        s.width = a.width;
        s.height = a.height;
        s.name = a.name;
        s.altText = a.name;
        s.relativeHorizontal = 2;
        s.relativeVertical = 2;
        s.picture.data = canvas.EncodePng(ink);
        s.picture.widthPx = ink.width;
        s.picture.heightPx = ink.height;
        s.picture.widthPt = a.width;
        s.picture.heightPt = a.height;
        list += EntryLine(out / "AutoText", s);
      }
    }
    Write(out / "picData.xml", doc->Save());
    Write(out / "AutoText.txt", list);
  } catch (const std::exception& e) {
    std::cerr << "galgen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
