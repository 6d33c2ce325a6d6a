#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_screen.h"

namespace
{
GRAPHIC_SCREEN *ScreenInstance = nullptr;
} // namespace

GRAPHIC_SCREEN::GRAPHIC_SCREEN(INT32 x_pixel_count, INT32 y_pixel_count, INT32 refresh_rate,
                               bool it_is_full_screen, const PRIMITIVE_TEXT &window_class_name)
    : XPixelCount(x_pixel_count), YPixelCount(y_pixel_count), RefreshRate(refresh_rate),
      ItIsFullScreen(it_is_full_screen), WindowClassName(window_class_name), ItShowsFramerate(false),
      ExclusiveListenerIndex(-1)
{
    ScreenInstance = this;
}

GRAPHIC_SCREEN::~GRAPHIC_SCREEN()
{
    if (ScreenInstance == this)
        ScreenInstance = nullptr;
}

GRAPHIC_SCREEN *GRAPHIC_SCREEN::GetInstance()
{
    return ScreenInstance;
}

void GRAPHIC_SCREEN::AddFrameListener(META_OBJECT *receiver, GRAPHIC_FRAME_METHOD method)
{
    GRAPHIC_FRAME_LISTENER listener;
    listener.Receiver.Assign(receiver);
    listener.Method = method;
    FrameListenerTable.AppendItem(listener);
    ExclusiveListenerIndex = FrameListenerTable.GetItemCount() == 1 ? 0 : -1;
}

void GRAPHIC_SCREEN::RemoveAllFrameListeners()
{
    FrameListenerTable.SetItemCount(0);
    ExclusiveListenerIndex = -1;
}

void GRAPHIC_SCREEN::CallFrameListeners()
{
    if (ExclusiveListenerIndex >= 0)
    {
        FrameListenerTable[ExclusiveListenerIndex].Call();
        return;
    }
    for (INT32 index = 0; index < FrameListenerTable.GetItemCount(); ++index)
        FrameListenerTable[index].Call();
}

void GRAPHIC_SCREEN::PumpMessages()
{
}
