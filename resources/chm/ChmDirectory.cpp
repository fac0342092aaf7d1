/*
 * Lists the directory of an ITSF container and reads its uncompressed files. ChmDirectory checks
 * the "ITSF" tag, finds the "ITSP" directory from the 64-bit offset and length in the file header,
 * and walks the directory's fixed-size chunks. It decodes every "PMGL" listing entry as a name
 * length, the name and three variable-length numbers. ChmStoredFile adds an entry's offset to the
 * start of the content. Every read is bounds-checked and throws ChmFormatError through Bad.
 */
#include "resources/chm/ChmDirectory.h"

#include <cstdint>

namespace tarnwick {

namespace {

constexpr size_t kDirectoryOffsetField = 0x48;  // in the file header: offset and length (64-bit)
constexpr size_t kContentOffsetField = 0x58;    // in a version 3 file header
constexpr size_t kChunkHeader = 0x14;           // of a listing chunk, before its entries

[[noreturn]] void Bad(const std::string& what) { throw ChmFormatError("not a help file: " + what); }

class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  uint64_t Le(size_t at, size_t width) const {
    // Checking at first, then comparing width with size - at, keeps the sum at + width from
    // overflowing when at comes from the file.
    if (at > bytes_.size() || width > bytes_.size() - at) Bad("truncated");
    uint64_t v = 0;
    // Little-endian: byte i goes to bits 8i, so bytes 34 12 read with width 2 give 0x1234.
    for (size_t i = 0; i < width; ++i) v |= uint64_t{static_cast<uint8_t>(bytes_[at + i])} << (8 * i);
    return v;
  }
  bool Tag(size_t at, std::string_view tag) const {
    return at <= bytes_.size() && bytes_.size() - at >= tag.size() && bytes_.substr(at, tag.size()) == tag;
  }
  std::string_view bytes() const { return bytes_; }

 private:
  std::string_view bytes_;
};

// A variable-length number: seven bits a byte, most significant first, the top bit set on every
// byte but the last.
uint64_t EncInt(std::string_view chunk, size_t& at) {
  uint64_t v = 0;
  // At most nine bytes, and 9 × 7 = 63 bits fit in 64. For example, bytes 0x81 0x00 give (1 << 7)
  // | 0 = 128.
  for (int n = 0; n < 9; ++n) {
    if (at >= chunk.size()) Bad("entry runs past its chunk");
    const auto b = static_cast<uint8_t>(chunk[at++]);
    v = (v << 7) | (b & 0x7F);
    if ((b & 0x80) == 0) return v;
  }
  Bad("number too long");
}

}  // namespace

std::vector<ChmEntry> ChmDirectory(std::string_view bytes) {
  const Reader file(bytes);
  if (!file.Tag(0, "ITSF")) Bad("no file header");
  const uint64_t dirOffset = file.Le(kDirectoryOffsetField, 8);
  const uint64_t dirLength = file.Le(kDirectoryOffsetField + 8, 8);
  if (dirOffset > bytes.size() || dirLength > bytes.size() - dirOffset) Bad("directory outside the file");
  const Reader dir(bytes.substr(dirOffset, dirLength));
  if (!dir.Tag(0, "ITSP")) Bad("no directory header");
  const uint64_t headerLength = dir.Le(0x08, 4);
  const uint64_t chunkSize = dir.Le(0x10, 4);
  const uint64_t chunkCount = dir.Le(0x2C, 4);
  // A chunk size of at most 0x14 leaves no room for entries and would also allow a zero divisor.
  // Dividing instead of multiplying keeps chunkCount × chunkSize from overflowing, so every chunk
  // taken below lies wholly inside the directory.
  if (chunkSize <= kChunkHeader || headerLength > dirLength ||
      chunkCount > (dirLength - headerLength) / chunkSize)
    Bad("directory chunks outside the directory");

  std::vector<ChmEntry> entries;
  for (uint64_t c = 0; c < chunkCount; ++c) {
    const std::string_view chunk = dir.bytes().substr(headerLength + c * chunkSize, chunkSize);
    if (chunk.substr(0, 4) != "PMGL") continue;  // index chunks repeat names already listed
    const uint64_t freeSpace = Reader(chunk).Le(0x04, 4);
    // The free space lies at the chunk's end. Its limit keeps the listing from cutting into the
    // 0x14-byte chunk header.
    if (freeSpace > chunkSize - kChunkHeader) Bad("chunk with more free space than room");
    const std::string_view listing = chunk.substr(0, chunkSize - freeSpace);
    size_t at = kChunkHeader;
    // An entry cut off at the listing's end throws in EncInt instead of being read short.
    while (at < listing.size()) {
      const uint64_t length = EncInt(listing, at);
      if (length > listing.size() - at) Bad("name runs past its chunk");
      ChmEntry& e = entries.emplace_back();
      e.name = listing.substr(at, length);
      at += length;
      e.section = EncInt(listing, at);
      e.offset = EncInt(listing, at);
      e.length = EncInt(listing, at);
    }
  }
  return entries;
}

std::vector<std::string> ChmDirectoryNames(std::string_view bytes) {
  std::vector<std::string> names;
  for (auto& e : ChmDirectory(bytes)) names.push_back(std::move(e.name));
  return names;
}

std::string_view ChmStoredFile(std::string_view bytes, const ChmEntry& entry) {
  // Only section 0 holds bytes as stored; the other sections would need decompressing.
  if (entry.section != 0) Bad(entry.name + " is compressed");
  const Reader file(bytes);
  uint64_t content = 0;
  // The header version is at 0x04; only version 3 and later carry the content offset at 0x58.
  if (file.Le(0x04, 4) >= 3) {
    content = file.Le(kContentOffsetField, 8);
  } else {
    // Version 2 headers have no content offset: the content follows the directory.
    const uint64_t dirOffset = file.Le(kDirectoryOffsetField, 8);
    const uint64_t dirLength = file.Le(kDirectoryOffsetField + 8, 8);
    if (dirOffset > bytes.size() || dirLength > bytes.size() - dirOffset) Bad("directory outside the file");
    content = dirOffset + dirLength;
  }
  // Chained subtractions, each valid because the previous test passed, keep content + offset +
  // length from overflowing.
  if (content > bytes.size() || entry.offset > bytes.size() - content ||
      entry.length > bytes.size() - content - entry.offset)
    Bad(entry.name + " lies outside the file");
  return bytes.substr(content + entry.offset, entry.length);
}

}  // namespace tarnwick
