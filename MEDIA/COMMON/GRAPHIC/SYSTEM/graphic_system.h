#pragma once

#include "HOST/DEVICE/host_device.h"
#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/VARIABLE/variable_clock.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_rgba_pixel_of_.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"

#include <iosfwd>

struct HOST_WINDOW;

// Creates the device on the window as the presentation says; null with the reason in the error
// text when it cannot.
typedef HOST_DEVICE *(*GRAPHIC_DEVICE_FACTORY)(HOST_WINDOW *window, const HOST_PRESENTATION &presentation,
                                               std::string &error_text);

// The graphic system's settings and the services around its one device: the device and its
// lock, the rendering and in-scene flags, the scene colour format and two switches.
class GRAPHIC_SYSTEM : public META_OBJECT
{
public:
    // The colour every frame is cleared to.
    static RASTER_RGBA_REAL_PIXEL ClearColor;
    // The fake-sunlight pass is made at the first start.
    static bool UseFakeSunlightPass;
    // Frames are drawn through the HDR target.
    static bool UseHDR;

    // The device; null before the screen made it and after the window went.
    static HOST_DEVICE *GetDevice();
    // Takes the device (owned from now on); the former one is deleted.
    static void SetDevice(HOST_DEVICE *device);
    // Counts the devices handed to SetDevice: device objects made under another count belong to
    // a device that is gone.
    static UINT32 GetDeviceGeneration();
    // Makes devices through the factory from now on; answers the former factory.
    static GRAPHIC_DEVICE_FACTORY SetDeviceFactory(GRAPHIC_DEVICE_FACTORY factory);
    // Makes a device through the factory.
    static HOST_DEVICE *MakeDevice(HOST_WINDOW *window, const HOST_PRESENTATION &presentation,
                                   std::string &error_text);

    // Takes the device lock, recursive; nothing without a device.
    static void EnterDeviceLock();
    // Gives back one take of the device lock.
    static void LeaveDeviceLock();

    // True while frames are drawn and presented (the start).
    static bool IsRenderingEnabled();
    // Sets whether frames are drawn and presented.
    static void SetRenderingEnabled(bool it_is_enabled);
    // True between the frame's BeginScene and EndScene.
    static bool IsInScene();
    // Sets the in-scene flag.
    static void SetInScene(bool it_is_in_scene);
    // Presents and leaves the device lock when rendering is enabled.
    static void PresentFrameAndUnlock();
    // Ends the scene and clears the in-scene flag when a scene is open.
    static void EndSceneIfInScene();

    // The colour format of scene targets: A16B16G16R16F (12) with HDR, else A8R8G8B8 (3).
    static INT32 GetSceneColorFormat();
    // The textures-loaded switch, true at the first start.
    static void SetTexturesLoaded(bool it_is_loaded);
    static bool AreTexturesLoaded();
    // The lighting switch, true at the first start.
    static void SetLightingSwitch(bool it_is_on);
    static bool IsLightingSwitchOn();

    // The number of slots of the render-target table and of entries of the viewport stack.
    static constexpr INT32 RENDER_TARGET_SLOT_COUNT = 20;
    static constexpr INT32 VIEWPORT_STACK_SIZE = 10;

    // Makes the main target (slot 0, the device's back-buffer size) and the main frame clock
    // (reset), with view 0 current, one target and no frame counted.
    static void StartMainTarget();
    // True once the main target exists.
    static bool HasMainTarget();
    // The target of a slot; null for an empty slot.
    static GRAPHIC_RENDER_TARGET *GetRenderTarget(INT32 slot);
    // The target of the current view.
    static GRAPHIC_RENDER_TARGET *GetCurrentRenderTarget();
    // The main frame clock; null before the first start.
    static VARIABLE_CLOCK *GetMainFrameClock();
    // The number of frames drawn.
    static INT32 GetFrameCounter();
    // Sets the viewport stack's depth to 0 and its entry 0 to the current target's viewport.
    static void ResetViewportStack();
    // Gives the viewport-stack entry of the index: x, y, width and height.
    static void GetViewportStackEntry(INT32 index, INT32 &x, INT32 &y, INT32 &width, INT32 &height);
    // No split screen, view count 0.
    static void ClearSplitScreen();
    // The number of split-screen views; below 1 means one view.
    static INT32 GetViewCount();
    // Sets the number of render-target slots in use.
    static void SetRenderTargetCount(INT32 count);
    // The number of render-target slots in use.
    static INT32 GetRenderTargetCount();
    // Files the target in the slot, holding it (null empties the slot); a slot outside the
    // table reports the check and changes nothing.
    static void SetRenderTarget(INT32 slot, GRAPHIC_RENDER_TARGET *target);
    // Makes the view of the index current.
    static void SetCurrentViewIndex(INT32 view_index);
    // The index of the current view.
    static INT32 GetCurrentViewIndex();
    // Counts one drawn frame.
    static void CountFrame();
    // Sizes the views' viewports to the drawing area: the current target whole without split
    // screen, else both views halved (heights when vertical, widths when not), the second placed
    // at the half; a field is written only when it differs.
    static void SizeViews(INT32 width, INT32 height);
    // Pushes the viewport on the viewport stack and sets it on the device, depth 0 to 1; a full
    // stack reports the check, changes nothing and answers false.
    static bool PushViewport(INT32 x, INT32 y, INT32 width, INT32 height);
    // Pops the viewport stack and sets the entry below on the device; an empty stack reports the
    // check and changes nothing.
    static void PopViewport();
    // The depth of the viewport stack: 0 with only the base entry.
    static INT32 GetViewportStackDepth();
    // Sets the viewport-stack entry at the current depth to (0, 0, width, height).
    static void SetViewportStackEntry(INT32 width, INT32 height);
    // Overwrites the viewport-stack entry at the current depth and sets it on the device, depth 0
    // to 1.
    static void SetViewportStackTop(INT32 x, INT32 y, INT32 width, INT32 height);
    // Two views: a second target of the main target's size as slot 1, both halved in height
    // (vertical) or width, the second placed at the half.
    static void SetSplitScreen(INT32 view_count, bool it_is_vertical);
    // The main target's full size back (both sides first with four views), the other slots
    // released, one view.
    static void EndSplitScreen();
    // True while the screen is split.
    static bool IsSplitScreen();
    // Releases the main frame clock and every slot of the render-target table.
    static void Shutdown();

    META_DECLARE_CLASS()
    // Registers the static attributes.
    static void RegisterMetaMembers(META_TYPE &type);
};
