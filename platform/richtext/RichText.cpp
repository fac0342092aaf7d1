/*
 * Builds, edits and slices RichText. Append adds text to the last run or starts a new one, so runs
 * keep covering the text with no gaps. It also adds one paragraph entry per '\r', copying the
 * format of the paragraph in progress. SetFormat and Normalize rebuild the run list, merging
 * neighbours of equal format. SliceOf reads any RichSource through its virtual calls, and
 * RichText::Slice reaches it by wrapping itself in RichTextSource, a view that holds only a
 * reference.
 */
#include "platform/richtext/RichText.h"

#include <algorithm>

#include "base/error.h"

namespace tarnwick::richtext {

void RichText::Append(std::u16string_view part, const CharFormat& format) {
  // An empty part returns at once, so Append never creates a zero-length run.
  if (part.empty()) return;
  text.append(part);
  if (!runs.empty() && runs.back().format == format) {
    runs.back().length += static_cast<int32_t>(part.size());
  } else {
    runs.push_back({static_cast<int32_t>(part.size()), format});
  }
  for (char16_t c : part) {
    // Keeps paragraphs.size() one more than the number of '\r' in the text; back() relies on the
    // one entry every RichText starts with.
    if (c == u'\r') paragraphs.push_back(paragraphs.back());
  }
}

void RichText::AppendPicture(RichPicture picture, const CharFormat& format) {
  // The picture goes in before its marker, so the nth kPictureChar matches pictures[n].
  pictures.push_back(std::move(picture));
  Append(std::u16string_view(&kPictureChar, 1), format);
}

void RichText::Append(const RichText& other) {
  const int32_t base = Length();
  // The first paragraph of `other` continues the current one and brings its format.
  const size_t firstPara = paragraphs.size() - 1;
  int32_t pos = 0;
  for (const RichRun& run : other.runs) {
    // Going through the per-part Append merges the first run with ours when the formats match and
    // creates the paragraph entries overwritten below.
    Append(std::u16string_view(other.text).substr(pos, run.length), run.format);
    pos += run.length;
  }
  for (size_t i = 0; i < other.paragraphs.size() && firstPara + i < paragraphs.size(); ++i) {
    paragraphs[firstPara + i] = other.paragraphs[i];
  }
  pictures.insert(pictures.end(), other.pictures.begin(), other.pictures.end());
  for (RichShape shape : other.shapes) {
    // Positions in `other` count from its own start, so they move by our length before the append.
    shape.anchor += base;
    shapes.push_back(std::move(shape));
  }
  for (RichField field : other.fields) {
    field.start += base;
    field.end += base;
    fields.push_back(std::move(field));
  }
}

// A linear scan. A position past the end gives the last run's format, and a negative one gives the
// first run's; empty text throws.
const CharFormat& RichText::FormatAt(int32_t pos) const {
  if (runs.empty()) throw PlatformError(kErrSubscript, "rich text is empty");
  int32_t at = 0;
  for (const RichRun& run : runs) {
    if (pos < at + run.length) return run.format;
    at += run.length;
  }
  return runs.back().format;
}

// Example: runs [A:5][B:5] and SetFormat(3, 7, F) give [A:3][F:4][B:3], with F's two pieces merged
// by push. An empty range splits a run and joins it again, so it changes nothing.
void RichText::SetFormat(int32_t start, int32_t end, const CharFormat& format) {
  start = std::clamp(start, 0, Length());
  end = std::clamp(end, start, Length());
  std::vector<RichRun> out;
  int32_t at = 0;
  auto push = [&out](int32_t length, const CharFormat& f) {
    if (length <= 0) return;
    if (!out.empty() && out.back().format == f) {
      out.back().length += length;
    } else {
      out.push_back({length, f});
    }
  };
  for (const RichRun& run : runs) {
    const int32_t runEnd = at + run.length;
    // Each old run gives up to three pieces: before `start`, inside the range in the new format,
    // and after `end`; a piece of length zero or less is skipped.
    push(std::min(runEnd, start) - at, run.format);
    push(std::min(runEnd, end) - std::max(at, start), format);
    push(runEnd - std::max(at, end), run.format);
    at = runEnd;
  }
  runs = std::move(out);
}

namespace {

class RichTextSource final : public RichSource {
 public:
  // Holds a reference, so it must not outlive the RichText it reads.
  explicit RichTextSource(const RichText& rich) : rich_(rich) {}
  std::u16string_view Text() const override { return rich_.text; }
  void Formats(int32_t from, int32_t to,
               const std::function<void(int32_t, int32_t, const CharFormat&)>& emit) const override {
    int32_t at = 0;
    for (const RichRun& run : rich_.runs) {
      const int32_t a = std::max(at, from);
      const int32_t b = std::min(at + run.length, to);
      if (a < b) emit(a, b, run.format);
      at += run.length;
    }
  }
  ParaFormat Paragraph(int32_t index, int32_t) const override {
    // An index past the last paragraph gets the last one's format; the position is not used.
    return rich_.paragraphs[std::min<size_t>(index, rich_.paragraphs.size() - 1)];
  }
  const RichPicture* Picture(int32_t index) const override {
    return index < static_cast<int32_t>(rich_.pictures.size()) ? &rich_.pictures[index] : nullptr;
  }
  void Shapes(const std::function<void(const RichShape&)>& visit) const override {
    for (const RichShape& shape : rich_.shapes) visit(shape);
  }
  std::span<const RichField> Fields() const override { return rich_.fields; }

 private:
  const RichText& rich_;
};

}  // namespace

RichText RichText::Slice(int32_t start, int32_t end) const {
  return SliceOf(RichTextSource(*this), start, end);
}

RichText SliceOf(const RichSource& source, int32_t start, int32_t end) {
  const std::u16string_view text = source.Text();
  const int32_t length = static_cast<int32_t>(text.size());
  start = std::clamp(start, 0, length);
  end = std::clamp(end, start, length);
  RichText out;
  int32_t para = 0;
  int32_t picture = 0;
  // Counts the paragraph marks and picture markers before `start`, to find which paragraph and
  // picture the slice begins in.
  for (int32_t i = 0; i < start; ++i) {
    if (text[i] == u'\r') ++para;
    if (text[i] == kPictureChar) ++picture;
  }
  out.paragraphs[0] = source.Paragraph(para, start);
  // Append adds a copy of the current paragraph format for each '\r'; the loop below replaces
  // those copies with the source's own formats.
  source.Formats(start, end, [&](int32_t from, int32_t to, const CharFormat& format) {
    out.Append(text.substr(from, to - from), format);
  });
  size_t next = 1;
  for (int32_t i = start; i < end; ++i) {
    if (text[i] == u'\r') {
      ++para;
      if (next < out.paragraphs.size()) out.paragraphs[next++] = source.Paragraph(para, i + 1);
    }
    if (text[i] == kPictureChar) {
      if (const RichPicture* p = source.Picture(picture++)) out.pictures.push_back(*p);
    }
  }
  source.Shapes([&](const RichShape& shape) {
    // Text of length 10 with a shape at 10: Slice(5, 10) and Slice(0, 10) take it, Slice(10, 10)
    // does not.
    if (shape.anchor >= start && (shape.anchor < end || (end == length && start < end))) {
      RichShape copy = shape;
      copy.anchor -= start;
      out.shapes.push_back(std::move(copy));
    }
  });
  for (const RichField& field : source.Fields()) {
    // Only fields whose result lies wholly inside the slice are kept; one that crosses an edge is
    // dropped.
    if (field.start >= start && field.end <= end) {
      RichField copy = field;
      copy.start -= start;
      copy.end -= start;
      out.fields.push_back(std::move(copy));
    }
  }
  return out;
}

void RichText::Normalize() {
  std::vector<RichRun> out;
  for (const RichRun& run : runs) {
    // Runs of zero or negative length are dropped before merging.
    if (run.length <= 0) continue;
    if (!out.empty() && out.back().format == run.format) {
      out.back().length += run.length;
    } else {
      out.push_back(run);
    }
  }
  runs = std::move(out);
}

}  // namespace tarnwick::richtext
