// A window with every common control, opened, used, painted and closed a thousand times on the
// system's canvas: afterwards the thread has the windows it had, the canvas holds the GDI objects
// it held, and the system's own counts of GDI and USER objects (0 under Wine) have not grown.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "platform/canvas/Graphics.h"
#include "platform/canvas/Surface.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Frame.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Timer.h"
#include "platform/ui/TreeView.h"
#include "platform/win32/Win32System.h"
#include "platform/win32/canvas/GdiObjects.h"
#include "platform/win32/canvas/Win32Canvas.h"
#include "platform/win32/ui/Win32WindowManager.h"
#include "platform/win32/ui/Win32WindowSystem.h"
#include "tests/win32/TestWindows.h"

namespace tarnwick::win32 {
namespace {

namespace ui = platform::ui;

void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

auto Counts() {
  return std::make_tuple(ThreadWindows(), gdi::LiveGdiObjects(),
                         GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS),
                         GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS));
}

TEST(WindowCycles, AThousandWindowsWithEveryCommonControlLeaveNoHandlesBehind) {
  Win32System sys(false);
  Win32Canvas canvas;
  Win32WindowSystem system(sys.screen(), &canvas);
  // A picture of each kind the controls show: a bitmap, and a metafile drawn through GDI+.
  auto surface = canvas.CreateSurface(16, 16, 0x00FF00);
  const platform::Picture bitmap = platform::Picture::FromBitmap(surface->GetImage());
  auto recorder = canvas.RecordMetafile(16, 16);
  recorder->graphics().FillEllipse(platform::SolidBrush{0xFF0000FF}, {2, 2, 12, 12});
  const platform::Picture metafile = recorder->Finish();

  ui::Form& form = system.GetForm(u"frmCycle");
  long busiest = 0;
  const auto cycle = [&] {
    form.LoadForm();
    form.SetScaleMode(ui::ScaleMode::kPixels);
    form.SetCaption(u"元素周期表");
    form.Move(50 * 15, 50 * 15, 320 * 15, 240 * 15);
    form.AddLabel(u"lblName").SetCaption(u"氯化钠 NaCl");
    auto& picture = form.AddPictureBox(u"picBox");
    picture.Move(10, 20, 40, 30);
    picture.SetPicture(bitmap);
    auto& frame = form.AddFrame(u"fraOptions");
    frame.Move(60, 20, 100, 80);
    form.AddImage(u"imgIcon", &frame).SetPicture(metafile);
    form.AddShape(u"shpBox", &frame).Move(5, 40, 20, 20);
    form.AddLine(u"linRule", &frame).Move(5, 70, 90, 70);
    auto& text = form.AddTextField(u"txtFormula", false);
    text.Move(170, 20, 100, 20);
    text.SetText(u"2H2+O2=2H2O");
    form.AddTextField(u"txtNote", true).Move(170, 50, 100, 40);
    auto& combo = form.AddComboBox(u"cboKind");
    combo.Move(10, 110, 120, 20);
    for (const char16_t* item : {u"酸", u"碱", u"盐"}) combo.AddItem(item);
    combo.SetListIndex(1);
    auto& list = form.AddListBox(u"lstElements");
    list.Move(140, 110, 80, 60);
    for (const char16_t* item : {u"H", u"He", u"Li", u"Be"}) list.AddItem(item);
    auto& images = form.AddImageList(u"ilsIcons");
    images.Add(bitmap, u"leaf");
    auto& tree = form.AddTreeView(u"tvTopics");
    tree.Move(230, 110, 80, 100);
    tree.SetImageList(&images);
    const int32_t root = tree.AddNode(0, u"r", u"化学实验", 1);
    tree.AddNode(root, u"c", u"试管", 1);
    tree.SetNodeExpanded(root, true);
    form.AddTimer(u"tmrBlink").SetInterval(1000);
    form.AddMenu(u"mnuEdit", u"编辑").AddItem(u"mnuCopy", u"复制");
    form.Show();
    text.SetFocus();
    Pump();
    // Painted as WM_PAINT paints, into a bitmap of ours.
    const HDC dc = CreateCompatibleDC(nullptr);
    const HBITMAP target = CreateBitmap(320, 240, 1, 32, nullptr);
    const HGDIOBJ old = SelectObject(dc, target);
    SendMessageW(ToHwnd(form.hWnd()), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc),
                 PRF_CLIENT | PRF_CHILDREN);
    SelectObject(dc, old);
    DeleteObject(target);
    DeleteDC(dc);
    busiest = std::max(busiest, gdi::LiveGdiObjects());
    ASSERT_TRUE(form.UnloadForm());
    Pump();
  };
  // Once first, so what the system makes on first use (classes, brushes, caches) is there before.
  cycle();
  const auto before = Counts();
  for (int i = 0; i < 1000; ++i) cycle();
  EXPECT_EQ(Counts(), before);
  // The count means something: painting the window made objects of the canvas.
  EXPECT_GT(busiest, std::get<1>(before));
}

}  // namespace
}  // namespace tarnwick::win32
