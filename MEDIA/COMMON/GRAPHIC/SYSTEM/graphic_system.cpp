/*
 * Holds the process-wide graphic state: the one owned device, the frame flags, the table of render
 * targets with the current view, the main frame clock and the viewport stack. SetDevice installs a
 * device, StartMainTarget then sizes slot 0 from its back buffer, and ResetViewportStack copies
 * the current target's viewport into the stack's base. Split screen works on the targets' viewport
 * fields, whereas pushing and popping send viewports straight to the device. The state is plain
 * statics and these functions take no lock of their own, so callers bracket device work with
 * EnterDeviceLock and LeaveDeviceLock.
 */
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_parent_renderer.h"

#include "HOST/DEVICE/host_gl_adapter.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

RASTER_RGBA_REAL_PIXEL GRAPHIC_SYSTEM::ClearColor;
bool GRAPHIC_SYSTEM::UseFakeSunlightPass = false;
bool GRAPHIC_SYSTEM::UseHDR = false;

namespace
{
// Owned here: SetDevice is the one place that replaces and deletes it.
HOST_DEVICE *Device = nullptr;
UINT32 DeviceGeneration = 0;
GRAPHIC_DEVICE_FACTORY DeviceFactory = &CreateHostGlDevice;
bool RenderingIsEnabled = true;
bool ItIsInScene = false;
bool TexturesAreLoaded = true;
bool LightingSwitchIsOn = true;

// Counted references, so a target lives at least as long as it is filed in a slot. Slot 0 is the
// main target and slot 1 the second view of a two-way split.
COUNTED_REF_TO_<GRAPHIC_RENDER_TARGET> RenderTargetTable[GRAPHIC_SYSTEM::RENDER_TARGET_SLOT_COUNT];
INT32 RenderTargetCount = 1;
INT32 CurrentViewIndex = 0;
INT32 FrameCounter = 0;
INT32 ViewCount = 0;
bool ItIsSplitScreen = false;
bool ItIsVerticalSplit = false;
struct VIEWPORT_ENTRY
{
    INT32 X, Y, Width, Height;
};
// Entry 0 is the base viewport and ViewportStackDepth is the index of the top entry, not the
// number of entries.
VIEWPORT_ENTRY ViewportStack[GRAPHIC_SYSTEM::VIEWPORT_STACK_SIZE] = {};
INT32 ViewportStackDepth = 0;
COUNTED_REF_TO_<VARIABLE_CLOCK> MainFrameClock;

// The render-surface colour formats of scene targets.
constexpr INT32 SCENE_FORMAT_A8R8G8B8 = 3;
constexpr INT32 SCENE_FORMAT_A16B16G16R16F = 12;
} // namespace

HOST_DEVICE *GRAPHIC_SYSTEM::GetDevice()
{
    return Device;
}

void GRAPHIC_SYSTEM::SetDevice(HOST_DEVICE *device)
{
    // Setting the same device again must do nothing, because the delete below would destroy the
    // device that is still in use.
    if (device == Device)
        return;
    // The debug renderer's font goes with the device it was made on.
    if (Device != nullptr && GRAPHIC_PARENT_RENDERER::HasInstance())
        GRAPHIC_PARENT_RENDERER::GetInstance()->ReleaseFont();
    // The new device is in place before the old one is deleted, so code reached from the old
    // device's destructor does not get the dying device from GetDevice.
    HOST_DEVICE *old_device = Device;
    Device = device;
    // Counts every change, including one to null: from the start, setting a device, clearing it
    // and setting another gives 1, 2 and 3. Objects that stored 1 can thus tell that their device
    // is gone.
    ++DeviceGeneration;
    delete old_device;
}

UINT32 GRAPHIC_SYSTEM::GetDeviceGeneration()
{
    return DeviceGeneration;
}

GRAPHIC_DEVICE_FACTORY GRAPHIC_SYSTEM::SetDeviceFactory(GRAPHIC_DEVICE_FACTORY factory)
{
    const GRAPHIC_DEVICE_FACTORY old_factory = DeviceFactory;
    DeviceFactory = factory;
    // The former factory is returned so that a caller can put it back afterwards. The factory must
    // not be null, since MakeDevice calls it without a test.
    return old_factory;
}

HOST_DEVICE *GRAPHIC_SYSTEM::MakeDevice(HOST_WINDOW *window, const HOST_PRESENTATION &presentation,
                                        std::string &error_text)
{
    // The device is only made, not installed; the caller owns it until it is handed to SetDevice.
    return DeviceFactory(window, presentation, error_text);
}

void GRAPHIC_SYSTEM::EnterDeviceLock()
{
    if (Device != nullptr)
        Device->Enter();
}

void GRAPHIC_SYSTEM::LeaveDeviceLock()
{
    if (Device != nullptr)
        Device->Leave();
}

bool GRAPHIC_SYSTEM::IsRenderingEnabled()
{
    return RenderingIsEnabled;
}

void GRAPHIC_SYSTEM::SetRenderingEnabled(bool it_is_enabled)
{
    RenderingIsEnabled = it_is_enabled;
}

bool GRAPHIC_SYSTEM::IsInScene()
{
    return ItIsInScene;
}

void GRAPHIC_SYSTEM::SetInScene(bool it_is_in_scene)
{
    ItIsInScene = it_is_in_scene;
}

void GRAPHIC_SYSTEM::PresentFrameAndUnlock()
{
    // With rendering disabled the lock is not given back here either, so a caller that took it
    // must then release it itself.
    if (!RenderingIsEnabled || Device == nullptr)
        return;
    Device->Present();
    // Gives back one take made earlier by the caller, after the present, so the frame is shown
    // while the lock is still held.
    Device->Leave();
}

void GRAPHIC_SYSTEM::EndSceneIfInScene()
{
    if (!ItIsInScene)
        return;
    if (Device != nullptr)
        Device->EndScene();
    // Cleared even when the device has gone, so a second call does nothing and the flag does not
    // outlive the scene.
    ItIsInScene = false;
}

INT32 GRAPHIC_SYSTEM::GetSceneColorFormat()
{
    return UseHDR ? SCENE_FORMAT_A16B16G16R16F : SCENE_FORMAT_A8R8G8B8;
}

void GRAPHIC_SYSTEM::SetTexturesLoaded(bool it_is_loaded)
{
    TexturesAreLoaded = it_is_loaded;
}

bool GRAPHIC_SYSTEM::AreTexturesLoaded()
{
    return TexturesAreLoaded;
}

void GRAPHIC_SYSTEM::SetLightingSwitch(bool it_is_on)
{
    LightingSwitchIsOn = it_is_on;
}

bool GRAPHIC_SYSTEM::IsLightingSwitchOn()
{
    return LightingSwitchIsOn;
}

void GRAPHIC_SYSTEM::StartMainTarget()
{
    CurrentViewIndex = 0;
    RenderTargetCount = 1;
    FrameCounter = 0;
    // Both sizes stay 0 without a device, which gives the main target an empty viewport until
    // SizeViews sets it.
    std::int32_t width = 0;
    std::int32_t height = 0;
    if (Device != nullptr)
        Device->GetBackBufferSize(width, height);
    // Filing the new target releases the table's hold on a former one. Slots 1 and up are left as
    // they are.
    RenderTargetTable[0] = new GRAPHIC_RENDER_TARGET;
    RenderTargetTable[0]->SetViewport(0, 0, width, height);
    MainFrameClock = new VARIABLE_CLOCK;
    MainFrameClock->Reset();
    RenderTargetTable[0]->CameraZoneIndex = 0;
    RenderTargetTable[0]->TableIndex = 0;
}

bool GRAPHIC_SYSTEM::HasMainTarget()
{
    return !RenderTargetTable[0].IsNull();
}

GRAPHIC_RENDER_TARGET *GRAPHIC_SYSTEM::GetRenderTarget(INT32 slot)
{
    if (slot < 0 || slot >= RENDER_TARGET_SLOT_COUNT)
        return nullptr;
    return RenderTargetTable[slot].Get();
}

GRAPHIC_RENDER_TARGET *GRAPHIC_SYSTEM::GetCurrentRenderTarget()
{
    // The view index is stored unchecked, and the range test in GetRenderTarget turns a wrong
    // index or an empty slot into null; callers must be ready for that.
    return GetRenderTarget(CurrentViewIndex);
}

VARIABLE_CLOCK *GRAPHIC_SYSTEM::GetMainFrameClock()
{
    return MainFrameClock.Get();
}

INT32 GRAPHIC_SYSTEM::GetFrameCounter()
{
    return FrameCounter;
}

void GRAPHIC_SYSTEM::ResetViewportStack()
{
    ViewportStackDepth = 0;
    // Zeroed first, so that without a current target the base is an empty viewport and not a stale
    // one. Nothing is sent to the device here.
    ViewportStack[0] = VIEWPORT_ENTRY{};
    const GRAPHIC_RENDER_TARGET *target = GetCurrentRenderTarget();
    if (target != nullptr)
        ViewportStack[0] = {target->ViewportXPixelIndex.GetValue(), target->ViewportYPixelIndex.GetValue(),
                            target->ViewportXPixelCount.GetValue(), target->ViewportYPixelCount.GetValue()};
}

void GRAPHIC_SYSTEM::GetViewportStackEntry(INT32 index, INT32 &x, INT32 &y, INT32 &width, INT32 &height)
{
    // The index is not checked and must lie in 0 to 9. Entries above the current depth hold
    // leftovers of earlier pushes.
    const VIEWPORT_ENTRY &entry = ViewportStack[index];
    x = entry.X;
    y = entry.Y;
    width = entry.Width;
    height = entry.Height;
}

// Resets only the flags and the count; viewport sizes and extra targets stay. EndSplitScreen is
// the one that restores those.
void GRAPHIC_SYSTEM::ClearSplitScreen()
{
    ItIsSplitScreen = false;
    ItIsVerticalSplit = false;
    ViewCount = 0;
}

INT32 GRAPHIC_SYSTEM::GetViewCount()
{
    return ViewCount;
}

void GRAPHIC_SYSTEM::SetRenderTargetCount(INT32 count)
{
    RenderTargetCount = count;
}

INT32 GRAPHIC_SYSTEM::GetRenderTargetCount()
{
    return RenderTargetCount;
}

void GRAPHIC_SYSTEM::SetRenderTarget(INT32 slot, GRAPHIC_RENDER_TARGET *target)
{
    VALIDATE(slot >= 0 && slot < RENDER_TARGET_SLOT_COUNT);
    if (slot >= 0 && slot < RENDER_TARGET_SLOT_COUNT)
        RenderTargetTable[slot] = target;
}

void GRAPHIC_SYSTEM::SetCurrentViewIndex(INT32 view_index)
{
    CurrentViewIndex = view_index;
}

INT32 GRAPHIC_SYSTEM::GetCurrentViewIndex()
{
    return CurrentViewIndex;
}

void GRAPHIC_SYSTEM::CountFrame()
{
    ++FrameCounter;
}

namespace
{
// Writes a viewport field; an equal value changes nothing.
void SetField(VARIABLE_INTEGER &field, INT32 value)
{
    field.SetValue(value);
}

// Multiplies a viewport field's value by the factor, or divides it.
void ScaleField(VARIABLE_INTEGER &field, INT32 factor, INT32 divisor)
{
    // Multiplies before dividing, because the factor 1/2 worked out first would be 0 in whole
    // numbers.
    field.SetValue(field.GetValue() * factor / divisor);
}

// Sets the entry on the device as its viewport, depth 0 to 1.
void SendViewport(const VIEWPORT_ENTRY &entry)
{
    // The values must not be negative, as the unsigned casts would turn them into huge ones.
    if (Device != nullptr)
        Device->SetViewport(HOST_VIEWPORT{UINT32(entry.X), UINT32(entry.Y), UINT32(entry.Width),
                                          UINT32(entry.Height), 0.0f, 1.0f});
}
} // namespace

bool GRAPHIC_SYSTEM::PushViewport(INT32 x, INT32 y, INT32 width, INT32 height)
{
    VALIDATE(ViewportStackDepth + 1 < VIEWPORT_STACK_SIZE);
    // Entry 0 is the base, so nine pushes fit: at depth 9 the test is 10 >= 10 and the push is
    // refused. A caller that gets false must not pop for it.
    if (ViewportStackDepth + 1 >= VIEWPORT_STACK_SIZE)
        return false;
    ViewportStack[++ViewportStackDepth] = {x, y, width, height};
    SendViewport(ViewportStack[ViewportStackDepth]);
    return true;
}

void GRAPHIC_SYSTEM::PopViewport()
{
    VALIDATE(ViewportStackDepth > 0);
    if (ViewportStackDepth <= 0)
        return;
    // Steps down first, then sends the entry now on top: popping from depth 1 restores the base
    // entry 0.
    SendViewport(ViewportStack[--ViewportStackDepth]);
}

INT32 GRAPHIC_SYSTEM::GetViewportStackDepth()
{
    return ViewportStackDepth;
}

void GRAPHIC_SYSTEM::SizeViews(INT32 width, INT32 height)
{
    // Expects view 0 to be current when split, since slot 1 is taken as the other half. Only the
    // targets' fields change; the viewport stack and the device are left alone.
    GRAPHIC_RENDER_TARGET *current = GetCurrentRenderTarget();
    GRAPHIC_RENDER_TARGET *second = GetRenderTarget(1);
    if (current == nullptr)
        return;
    if (!ItIsSplitScreen || second == nullptr)
    {
        SetField(current->ViewportXPixelCount, width);
        SetField(current->ViewportYPixelCount, height);
        return;
    }
    // Vertical means one view above the other. For 1280 by 720 the second view starts at y 360 and
    // both are 1280 by 360; otherwise it starts at x 640 and both are 640 by 720.
    if (ItIsVerticalSplit)
    {
        SetField(second->ViewportYPixelIndex, height / 2);
        SetField(second->ViewportXPixelCount, width);
        SetField(second->ViewportYPixelCount, height / 2);
        SetField(current->ViewportXPixelCount, width);
        SetField(current->ViewportYPixelCount, height / 2);
    }
    else
    {
        SetField(second->ViewportXPixelIndex, width / 2);
        SetField(second->ViewportXPixelCount, width / 2);
        SetField(second->ViewportYPixelCount, height);
        SetField(current->ViewportXPixelCount, width / 2);
        SetField(current->ViewportYPixelCount, height);
    }
}

void GRAPHIC_SYSTEM::SetViewportStackEntry(INT32 width, INT32 height)
{
    // Unlike SetViewportStackTop, this does not send the entry to the device; it takes effect
    // there when a pop returns to this depth.
    ViewportStack[ViewportStackDepth] = {0, 0, width, height};
}

void GRAPHIC_SYSTEM::SetViewportStackTop(INT32 x, INT32 y, INT32 width, INT32 height)
{
    ViewportStack[ViewportStackDepth] = {x, y, width, height};
    SendViewport(ViewportStack[ViewportStackDepth]);
}

void GRAPHIC_SYSTEM::SetSplitScreen(INT32 view_count, bool it_is_vertical)
{
    ItIsSplitScreen = true;
    ViewCount = view_count;
    ItIsVerticalSplit = it_is_vertical;
    GRAPHIC_RENDER_TARGET *main_target = GetRenderTarget(0);
    // For other view counts, or without a main target, only the flags and the count are recorded.
    if (view_count != 2 || main_target == nullptr)
        return;
    RenderTargetTable[1] = new GRAPHIC_RENDER_TARGET;
    RenderTargetCount = 2;
    GRAPHIC_RENDER_TARGET *second = RenderTargetTable[1].Get();
    // The second target starts as a full-size copy at the origin and is halved below along with
    // the main one.
    second->SetViewport(0, 0, main_target->ViewportXPixelCount.GetValue(),
                        main_target->ViewportYPixelCount.GetValue());
    if (it_is_vertical)
    {
        ScaleField(main_target->ViewportYPixelCount, 1, 2);
        ScaleField(second->ViewportYPixelCount, 1, 2);
        // Reads the main target's height after it was halved, so the order matters: from 720 the
        // main height becomes 360, and the second view starts at 360. The width branch works the
        // same way.
        SetField(second->ViewportYPixelIndex, main_target->ViewportYPixelCount.GetValue());
    }
    else
    {
        ScaleField(main_target->ViewportXPixelCount, 1, 2);
        ScaleField(second->ViewportXPixelCount, 1, 2);
        SetField(second->ViewportXPixelIndex, main_target->ViewportXPixelCount.GetValue());
    }
}

// Undoes the split by doubling the main target's current size, without testing whether the screen
// is split, so it must be called only after a split.
void GRAPHIC_SYSTEM::EndSplitScreen()
{
    GRAPHIC_RENDER_TARGET *main_target = GetRenderTarget(0);
    if (main_target != nullptr)
    {
        // ViewCount and the vertical flag tell which sides were halved, so they are read before
        // the count is set to 1.
        if (ViewCount == 4)
        {
            ScaleField(main_target->ViewportXPixelCount, 2, 1);
            ScaleField(main_target->ViewportYPixelCount, 2, 1);
        }
        else if (ItIsVerticalSplit)
            ScaleField(main_target->ViewportYPixelCount, 2, 1);
        else
            ScaleField(main_target->ViewportXPixelCount, 2, 1);
    }
    // Starts at 1 to keep the main target. A released target lives on only if something else holds
    // a reference to it.
    for (INT32 slot = 1; slot < RENDER_TARGET_SLOT_COUNT; ++slot)
        RenderTargetTable[slot].Reset();
    ViewCount = 1;
    ItIsSplitScreen = false;
}

bool GRAPHIC_SYSTEM::IsSplitScreen()
{
    return ItIsSplitScreen;
}

// The device is not touched here; it goes through SetDevice. Afterwards GetMainFrameClock and the
// target getters answer null until StartMainTarget runs again.
void GRAPHIC_SYSTEM::Shutdown()
{
    MainFrameClock.Reset();
    for (COUNTED_REF_TO_<GRAPHIC_RENDER_TARGET> &slot : RenderTargetTable)
        slot.Reset();
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_SYSTEM)

void GRAPHIC_SYSTEM::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_SYSTEM", sizeof(GRAPHIC_SYSTEM), nullptr);
}

void GRAPHIC_SYSTEM::RegisterMetaMembers(META_TYPE &type)
{
    // The addresses of the statics themselves are registered, so the attributes refer to the live
    // settings and not to copies.
    type.AddStaticAttribute("ClearColor", &ClearColor, GetStaticMetaTypeOf<RASTER_RGBA_REAL_PIXEL>(), "",
                            META_ATTRIBUTE_StaticField);
    type.AddStaticAttribute("UseFakeSunlightPass", &UseFakeSunlightPass, GetStaticMetaTypeOf<bool>(), "",
                            META_ATTRIBUTE_StaticField);
    type.AddStaticAttribute("UseHDR", &UseHDR, GetStaticMetaTypeOf<bool>(), "", META_ATTRIBUTE_StaticField);
}

REGISTER_MODULE_SHUTDOWN(GRAPHIC_SYSTEM::Shutdown, "GRAPHIC_SYSTEM", "QOR_KERNEL", "QOR_MEDIA");
