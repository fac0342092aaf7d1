// OLE picture objects for the ribbon's images and the Word 2003 buttons, made from the add-in's
// pixels and read back, and the ribbon's getImage answered with one through COM.
#include <gtest/gtest.h>

#include <atomic>

#include "base/error.h"
#include "platform/win32/com/ComAddin.h"
#include "platform/win32/com/OlePicture.h"
#include "tests/win32/ErrorCode.h"

namespace tarnwick {
namespace {

using platform::Image;
using platform::Picture;

// The alpha is 0xFF everywhere, and each channel is distinct, so swapped channels would show up,
// as in 0x123456.
Image Colours() {
  Image image(3, 2);
  image.pixels = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF123456, 0xFFFFFFFF, 0xFF000000};
  return image;
}

struct PictureFacts {
  // -1 stays if the IPicture query fails, which no real picture type gives.
  SHORT type = -1;
  OLE_XSIZE_HIMETRIC width = 0;
  OLE_YSIZE_HIMETRIC height = 0;
};

// A null or non-picture object leaves the defaults in place; the width and height are in HIMETRIC
// units.
PictureFacts FactsOf(IPictureDisp* disp) {
  PictureFacts f;
  win32::ComRef<IPicture> picture;
  if (disp && SUCCEEDED(disp->QueryInterface(IID_IPicture, reinterpret_cast<void**>(picture.out())))) {
    picture->get_Type(&f.type);
    picture->get_Width(&f.width);
    picture->get_Height(&f.height);
  }
  return f;
}

TEST(OlePicture, ABitmapBecomesABitmapPictureOfItsPixels) {
  const auto disp = win32::PictureDispOf(Picture::FromBitmap(Colours()));
  ASSERT_TRUE(disp);
  const PictureFacts f = FactsOf(disp.get());
  EXPECT_EQ(f.type, PICTYPE_BITMAP);
  // Three pixels at the screen's resolution, in hundredths of a millimetre.
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  // At 96 dpi, 3 × 2540 / 96 = 79.375, which MulDiv rounds to 79.
  EXPECT_EQ(f.width, MulDiv(3, 2540, dpi));
  EXPECT_EQ(win32::PixelsOf(disp.get()), Colours());
}

TEST(OlePicture, AnIconKeepsItsTransparency) {
  Image image(2, 1);
  // A fully transparent pixel next to an opaque one; both must come back exactly as they were.
  image.pixels = {0x00000000, 0xFF336699};
  const auto disp = win32::PictureDispOf(Picture::FromIcon(image));
  ASSERT_TRUE(disp);
  EXPECT_EQ(FactsOf(disp.get()).type, PICTYPE_ICON);
  EXPECT_EQ(win32::PixelsOf(disp.get()), image);
}

TEST(OlePicture, WhatIsNoBitmapOrIconGivesNoPicture) {
  // An empty Picture gives no object at all, not an empty one.
  EXPECT_FALSE(win32::PictureDispOf(Picture()));
  EXPECT_EQ(CodeOf([] { win32::PixelsOf(nullptr); }), platform::kErrInvalidPicture);
  // A metafile picture object has no pixels to give.
  HDC dc = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
  Rectangle(dc, 0, 0, 10, 10);
  PICTDESC desc{};
  desc.cbSizeofstruct = sizeof desc;
  desc.picType = PICTYPE_ENHMETAFILE;
  desc.emf.hemf = CloseEnhMetaFile(dc);
  win32::ComRef<IPictureDisp> metafile;
  // TRUE gives the picture object ownership of the metafile handle, so releasing the object also
  // frees the metafile.
  ASSERT_TRUE(SUCCEEDED(
      OleCreatePictureIndirect(&desc, IID_IPictureDisp, TRUE, reinterpret_cast<void**>(metafile.out()))));
  EXPECT_EQ(CodeOf([&] { win32::PixelsOf(metafile.get()); }), platform::kErrInvalidPicture);
}

// An add-in whose ribbon callback answers a picture, or none.
class PictureAddin final : public platform::office::AddinObject {
 public:
  // Invoke answers with this picture whatever callback name and arguments it is given.
  explicit PictureAddin(Picture picture) : picture_(std::move(picture)) {}
  void OnConnection(platform::word::Application&, int32_t) override {}
  void OnDisconnection(int32_t) override {}
  void OnAddInsUpdate() override {}
  void OnStartupComplete() override {}
  void OnBeginShutdown() override {}
  std::u16string GetCustomUI(std::u16string_view) override { return {}; }
  platform::office::Variant Invoke(std::u16string_view,
                                   const std::vector<platform::office::Variant>&) override {
    return picture_;
  }

 private:
  Picture picture_;
};

TEST(OlePicture, TheRibbonsGetImageAnswersAPictureObject) {
  // Counts the live COM objects; it must be back at zero at the end.
  std::atomic<long> live{0};
  const auto answer = [&](Picture picture) {
    // The factory makes the add-in object, and getImage is declared as the callback.
    win32::ComAddinDefinition definition{
        [picture](platform::Machine&) { return std::make_unique<PictureAddin>(picture); }, {u"getImage"}, {}};
    auto* addin = new win32::ComAddin(definition, live);
    // "GetIMAGE" differs in case from the declared "getImage", and the call is still answered.
    win32::Var result = win32::CallByName(static_cast<win32::IDTExtensibility2*>(addin), u"GetIMAGE");
    addin->Release();
    return result;
  };
  const win32::Var image = answer(Picture::FromBitmap(Colours()));
  ASSERT_EQ(image.ref().vt, VT_DISPATCH);
  win32::ComRef<IPictureDisp> disp;
  ASSERT_TRUE(SUCCEEDED(
      image.ref().pdispVal->QueryInterface(IID_IPictureDisp, reinterpret_cast<void**>(disp.out()))));
  EXPECT_EQ(win32::PixelsOf(disp.get()), Colours());
  // No picture: an empty answer, and Office shows no image.
  EXPECT_EQ(answer(Picture()).ref().vt, VT_EMPTY);
  // Every object made during both calls has been released.
  EXPECT_EQ(live.load(), 0);
}

}  // namespace
}  // namespace tarnwick
