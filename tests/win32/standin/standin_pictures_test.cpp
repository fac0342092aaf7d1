// Pictures in the stand-in for Word: a bitmap pasted from the system clipboard is kept as the bytes
// the simulated Word keeps on the other platform, and the documents it saves carry the copies made
// for simpler readers, so the same picture is saved as the same bytes on both platforms.
#include <gtest/gtest.h>

#include "apps/winstandin/StandInMachine.h"
#include "apps/winstandin/WordStandIn.h"
#include "platform/richtext/RtfFallback.h"
#include "platform/sim/canvas/PictureCodec.h"
#include "platform/win32/com/ComWordApplication.h"

namespace tarnwick {
namespace {

TEST(StandInPictures, APastedBitmapIsKeptAsTheAddinWroteItAndSavedWithItsMetafileCopy) {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  {
    standin::StandInMachine machine;
    IDispatch* standIn = standin::CreateApplication(machine.word);
    win32::ComWordApplication adapter(standIn);
    adapter.Documents()->Add();

    // A drawing as the add-in puts it on the clipboard; the clipboard carries only its pixels.
    platform::Image drawing(5, 3, 0xFFFFFFFF);
    drawing.At(1, 0) = 0xFF0000FF;
    drawing.At(4, 2) = 0xFF20A040;
    const std::string png = sim::PictureCodec::EncodePngFast(drawing);
    machine.clipboard.SetImage(platform::ClipFormat::kBitmap, {png, 5, 3});
    adapter.Selection()->Paste();

    const auto& pictures = machine.word->SimActiveDocument()->pictures();
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0]->picture.data, png);
    const auto copies = richtext::FallbacksOf(pictures[0]->picture);
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[1].format, richtext::PictureFormat::kWmf);
    adapter.Release();
    standIn->Release();
  }
  CoUninitialize();
}

}  // namespace
}  // namespace tarnwick
