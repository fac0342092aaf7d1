// Saving a lesson as RTF (its drawings with their fallbacks for simpler readers, the arrows of an
// exam page with their pictures) and reading it back.
#include <benchmark/benchmark.h>

#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"
#include "platform/sim/SimCodePage.h"
#include "platform/sim/canvas/PictureCodec.h"

namespace {

using namespace tarnwick::sim;

// Eight blocks are built in turn, each holding a caption, the picture, a paragraph break and an
// arrow shape anchored to that break.
RichText Lesson() {
  tarnwick::platform::Image drawing(400, 300, 0xFFFFFFFF);
  // This draws a jagged line so the PNG is not blank: (x % 40) / 4 runs from 0 to 9, so x = 39
  // puts the pixel at y = 159 and x = 40 puts it back at y = 150.
  for (int32_t x = 20; x < 380; ++x) drawing.At(x, 150 + (x % 40) / 4) = 0xFF000000;
  RichPicture picture;
  picture.data = PictureCodec::EncodePng(drawing);
  picture.widthPx = 400;
  picture.heightPx = 300;
  // 300 by 225 points is 400 by 300 pixels at 0.75 point per pixel, which is 96 pixels to the
  // inch.
  picture.widthPt = 300;
  picture.heightPt = 225;
  RichText rt;
  rt.page = PageSetup{};
  for (int k = 0; k < 8; ++k) {
    rt.Append(u"乙醇的结构式：", CharFormat{});
    rt.AppendPicture(picture, CharFormat{});
    rt.Append(u"\r", CharFormat{});
    RichShape arrow;
    arrow.kind = 9;
    // Length() - 1 is the "\r" that was just appended, so each arrow sits at the end of its own
    // picture's line.
    arrow.anchor = rt.Length() - 1;
    arrow.width = 150;
    arrow.endArrowhead = 1;
    rt.shapes.push_back(arrow);
  }
  return rt;
}

void BM_SaveLessonAsRtf(benchmark::State& state) {
  const SimCodePage cp;
  const RichText lesson = Lesson();
  for (auto _ : state) benchmark::DoNotOptimize(RtfWriter(cp).Write(lesson));
}
BENCHMARK(BM_SaveLessonAsRtf)->Unit(benchmark::kMillisecond);

void BM_ReadLessonRtf(benchmark::State& state) {
  const SimCodePage cp;
  // The RTF is written once, before timing starts, so the loop measures only the reading.
  const std::string rtf = RtfWriter(cp).Write(Lesson());
  for (auto _ : state) benchmark::DoNotOptimize(RtfReader(cp).Read(rtf));
}
BENCHMARK(BM_ReadLessonRtf)->Unit(benchmark::kMillisecond);

}  // namespace
