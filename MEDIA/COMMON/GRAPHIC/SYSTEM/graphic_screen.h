#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_frame_listener.h"

// The screen: the window and its 3D device, the frame loop and the frame listeners called once
// per frame. In this build the screen keeps its settings and listeners and its message loop
// returns at once; the window, the device and the frame rendering grow from this.
class GRAPHIC_SCREEN : public META_COUNTED_OBJECT
{
public:
    INT32 XPixelCount;
    INT32 YPixelCount;
    INT32 RefreshRate;
    bool ItIsFullScreen;
    PRIMITIVE_TEXT WindowClassName;
    // The frame-rate display switch.
    bool ItShowsFramerate;

    // Keeps the settings and becomes the screen singleton.
    GRAPHIC_SCREEN(INT32 x_pixel_count, INT32 y_pixel_count, INT32 refresh_rate, bool it_is_full_screen,
                   const PRIMITIVE_TEXT &window_class_name);
    // Stops being the singleton.
    ~GRAPHIC_SCREEN() override;

    // Returns the screen singleton, null when none lives.
    static GRAPHIC_SCREEN *GetInstance();

    // Returns the window handle the input devices attach to; none in this build.
    void *GetWindowHandle() const { return nullptr; }
    // Appends a frame listener; the only one becomes the exclusive one.
    void AddFrameListener(META_OBJECT *receiver, GRAPHIC_FRAME_METHOD method);
    // Removes every frame listener and the exclusive one.
    void RemoveAllFrameListeners();
    // Returns the number of frame listeners.
    INT32 GetFrameListenerCount() const { return FrameListenerTable.GetItemCount(); }
    // Calls the exclusive listener or, when none is set, every listener in order.
    void CallFrameListeners();
    // Runs the message loop until the window quits; returns at once in this build.
    virtual void PumpMessages();

private:
    PRIMITIVE_PLAIN_ARRAY_OF_<GRAPHIC_FRAME_LISTENER> FrameListenerTable;
    INT32 ExclusiveListenerIndex;
};
