/*
 * Runs the game's window and graphic device: it creates both, pumps host events, draws and
 * presents frames, saves snapshots and changes display modes. PumpMessages is the main loop; it
 * turns each host event into a window message and calls Frame once no event is pending. A message
 * passes through GetWindowState, the window procedure, SetWindowState and TakeActions, in that
 * order. Frame calls RenderScene, which takes the device lock, then EndFrame, which presents and
 * gives the lock back, so the two belong together. Much of the state is file-wide rather than per
 * screen, so all screens share one device flag, pause flag, window style and set of hooks.
 */
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_screen.h"

#include "HOST/CLOCK/host_clock.h"
#include "HOST/DEVICE/host_adapter_identifier.h"
#include "HOST/DEVICE/host_gl_adapter.h"
#include "HOST/WINDOW/host_message_box.h"
#include "HOST/WINDOW/host_window.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_method.h"
#include "KERNEL/COMMON/META/TYPE/meta_method_caller_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/persistent_application_pc_xbox.h"
#include "KERNEL/COMMON/PERSISTENT/persistent_file_path.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/REPLAYING/replaying_system.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_property_evaluator_of_.h"
#include "KERNEL/COMMON/VARIABLE/variable_clock.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_image.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_image_ref.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_jpeg_image_format.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_targa_image_format.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_dynamic_object_pass.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_cached_device_states.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_parent_renderer.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_profiler.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_render_state_cache.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_simple_draw.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_world.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// Reaches the window procedure through GetWindowState. The main loop does not look at it;
// PumpMessages stops drawing on ItIsPaused alone.
bool GRAPHIC_SCREEN::RenderingIsDisabledWhenApplicationIsPaused = true;
// Only the directory and base name count: GetRecordingFileName puts its own ".rec" at the end
// whatever extension stands here.
PRIMITIVE_TEXT GRAPHIC_SCREEN::RecordingFilePath("recording.rec");
// Its four words must equal those of a present adapter when the device is made; MakeDevice ends
// the program otherwise.
GRAPHIC_GUID GRAPHIC_SCREEN::CardGuid;

namespace
{
typedef GRAPHIC_WINDOW_PROCEDURE PROCEDURE;

// Null before the first use, all bits one after RemoveInstance, otherwise a live screen on which
// this pointer holds one reference.
GRAPHIC_SCREEN *Instance = nullptr;
// The screen that carries out the window procedure's actions. It is a plain pointer without a
// reference, so the destructor has to clear it.
GRAPHIC_SCREEN *WindowOwner = nullptr;
// Resize does nothing while this is false, which keeps size messages away from a device that is
// not made yet.
bool DeviceIsReady = false;
bool ItIsPaused = false;
bool SystemCursorIsHidden = false;
bool SavedScreenSaverState = true;
bool ItIsInSizeMove = false;
UINT32 WindowStyle = PROCEDURE::STYLE_OverlappedVisible;
UINT32 SavedWindowStyle = 0;
REAL32 WindowAspectRatio = 4.0f / 3.0f;
// The full-screen mode asked for at construction. Resize leaves these three alone, so a device
// reset in full screen goes back to this size whatever Width and Height hold by then.
INT32 FullScreenWidth = 0;
INT32 FullScreenHeight = 0;
INT32 FullScreenRefreshRate = 0;
// The text of the latest display-mode step or failure. It is written with snprintf, so a longer
// text is cut at 255 characters.
char DisplayModeChangeText[256] = "";
bool FullScreenIsActive = false;
bool VerticalSyncIsRequested = false;
// Stays true once set, even when the device is made anew, so the one-time part of
// StartGraphicSystem runs once in the program's life.
bool GraphicSystemIsStarted = false;
GRAPHIC_DEVICE_HOOKS DeviceHooks = {};
// The frame's hooks: the current graphic world's object update, visibility and sky box, and
// the debug renderer's recorded primitives, unless replaced.
GRAPHIC_FRAME_HOOKS MakeDefaultFrameHooks()
{
    GRAPHIC_FRAME_HOOKS hooks = {};
    hooks.PrepareZones = &GRAPHIC_WORLD::UpdateCurrentDynamicObjects;
    hooks.FindVisibleObjects = &GRAPHIC_WORLD::FindVisibleObjects;
    hooks.DrawStaticGeometry = &GRAPHIC_WORLD::DrawCurrentSkyBox;
    hooks.DrawDebugPrimitives = &GRAPHIC_PARENT_RENDERER::DrawDebugPrimitives;
    return hooks;
}

GRAPHIC_FRAME_HOOKS FrameHooks = MakeDefaultFrameHooks();
UINT32 (*MillisecondCounter)() = &GetHostMillisecondCount;
UINT32 LastPresentTime = 0;
// The number of the next picture of a sequence. A negative value means that no sequence runs; the
// lowest INT32 serves as that mark.
INT32 SnapshotSequenceCounter = INT32(0x80000000u);
// Counts the pictures of SaveNumberedSnapshot, apart from the sequence counter. Starting or
// stopping a sequence does not touch it.
INT32 NumberedSnapshotCounter = 0;
REAL64 LastTriangleReport = 0.0;
REAL64 LastVertexReport = 0.0;
// The depth kind of the offscreen picture: a depth-stencil surface.
constexpr INT32 OFFSCREEN_DEPTH_KIND = 2;

// Reads the frame's picture: the offscreen target's surface while slot 0 draws into one, else
// the back buffer; B, G, R, A bytes a pixel, the bottom row first. False when it cannot be read.
bool ReadFramePicture(HOST_DEVICE &device, std::vector<UINT8> &bytes, std::int32_t &width,
                      std::int32_t &height)
{
    const GRAPHIC_RENDER_TO_TEXTURE_TARGET *target = GRAPHIC_SCREEN::GetOffscreenTarget();
    const GRAPHIC_RENDER_SURFACE *surface = target != nullptr ? target->Surface.Get() : nullptr;
    if (target == nullptr)
    {
        device.GetBackBufferSize(width, height);
        bytes.resize(size_t(width) * size_t(height) * 4);
        return device.ReadBackBuffer(bytes.data(), bytes.size());
    }
    // A texture target may sit in slot 0 without a colour surface behind it; there is no picture
    // to read then.
    if (surface == nullptr || surface->ColorSurface == 0)
        return false;
    width = surface->Width;
    height = surface->Height;
    const size_t row_size = size_t(width) * 4;
    std::vector<UINT8> top_first(row_size * size_t(height));
    if (!device.ReadSurface(surface->ColorSurface, top_first.data(), top_first.size()))
        return false;
    // A surface reads its top row first.
    bytes.resize(top_first.size());
    // Rows are turned over through a second buffer. With a height of 3, row 0 goes to row 2, row 1
    // stays and row 2 goes to row 0.
    for (size_t row = 0; row < size_t(height); ++row)
        std::copy_n(&top_first[row * row_size], row_size, &bytes[(size_t(height) - 1 - row) * row_size]);
    return true;
}

// Copies the frame's picture into a new image of the format (3 bytes a pixel, the bottom row
// first, red first unless blue first is asked) and saves it to the path; nothing when it cannot
// be read.
void SaveBackBuffer(const PRIMITIVE_TEXT &path, RASTER_IMAGE_FORMAT *new_format, bool it_is_blue_first)
{
    // The new format goes into a reference before anything can fail, so the early return below
    // does not leave a bare pointer behind.
    RASTER_IMAGE_FORMAT_REF format(new_format);
    INT32 width = 0, height = 0;
    std::vector<UINT8> surface;
    if (!GRAPHIC_SCREEN::ReadFramePixels(surface, width, height))
        return;
    format->Width = width;
    format->Height = height;
    format->BytesPerPixel = 3;
    format->PixelFormat = it_is_blue_first ? RASTER_PIXEL_FORMAT::BGR_UINT8 : RASTER_PIXEL_FORMAT::RGB_UINT8;
    PRIMITIVE_UINT8_ARRAY pixel_array;
    pixel_array.SetItemCount(width * height * 3);
    UINT8 *pixel = pixel_array.GetItemArray();
    // The surface holds blue, green, red and alpha, its bottom row first, as the image does.
    for (size_t index = 0; index < surface.size(); index += 4, pixel += 3)
    {
        // Alpha is dropped here. Source bytes 10, 20, 30, 255 (blue, green, red, alpha) become 30,
        // 20, 10 with red first and 10, 20, 30 with blue first.
        pixel[0] = surface[index + (it_is_blue_first ? 0 : 2)];
        pixel[1] = surface[index + 1];
        pixel[2] = surface[index + (it_is_blue_first ? 2 : 0)];
    }
    RASTER_IMAGE_REF image(new RASTER_IMAGE);
    image->Set(path, format, pixel_array);
    image->Save(path);
}

// Calls a hook of a view when it is set.
void RunViewHook(void (*hook)(INT32 view_index), INT32 view_index)
{
    if (hook != nullptr)
        hook(view_index);
}

// In place of the drawing of a view's target in a frame left undrawn: its timed passes count
// the frame down as their drawing would, once a frame, and the frame's lists and passes go.
void LeaveViewUndrawn(GRAPHIC_RENDER_TARGET &target)
{
    const INT32 frame_counter = GRAPHIC_SYSTEM::GetFrameCounter();
    const VARIABLE_CLOCK *clock = GRAPHIC_SYSTEM::GetMainFrameClock();
    for (INT32 pass_index = 0; pass_index < target.GetPassCount(); ++pass_index)
    {
        GRAPHIC_RENDER_PASS *pass = target.GetPass(pass_index);
        // The kind test is what makes the cast below valid: only a pass of this kind is taken to
        // have the stamp and the remaining time.
        if (pass == nullptr ||
            !pass->GetMetaType()->IsKindOf(GRAPHIC_RENDER_DYNAMIC_OBJECT_PASS::GetStaticMetaType()))
            continue;
        GRAPHIC_RENDER_DYNAMIC_OBJECT_PASS &timed_pass =
            static_cast<GRAPHIC_RENDER_DYNAMIC_OBJECT_PASS &>(*pass);
        // A pass met again in the same frame, for example through a second view, has the stamp
        // already and must not lose the time step twice.
        if (timed_pass.FrameStamp == frame_counter)
            continue;
        timed_pass.FrameStamp = frame_counter;
        if (clock != nullptr)
            timed_pass.RemainingTime -= clock->TimeStep;
    }
    // This comes after the loop, which still needs the target's list of passes.
    target.ClearFrame();
}

// The frame's clear colour: each channel times 255, truncated, its low byte in 0x00RRGGBB.
UINT32 GetClearColor()
{
    // Channels are masked, not clamped. Red 1.0, green 0.5 and blue 0 give 255, 127 and 0, so
    // 0xFF7F00; a channel of 1.5 gives 382, whose low byte is 126.
    const RASTER_RGBA_REAL_PIXEL &color = GRAPHIC_SYSTEM::ClearColor;
    const UINT32 red = UINT32(INT32(color.Red * 255.0f)) & 0xFF;
    const UINT32 green = UINT32(INT32(color.Green * 255.0f)) & 0xFF;
    const UINT32 blue = UINT32(INT32(color.Blue * 255.0f)) & 0xFF;
    return red << 16 | green << 8 | blue;
}

// Logs the count when the switch is on and three seconds passed since the last report.
void ReportCount(bool it_is_enabled, REAL64 &last_report, const char *format, INT32 count)
{
    if (!it_is_enabled)
        return;
    const REAL64 now = REAL64(GetHostPerformanceCounter()) / REAL64(GetHostPerformanceFrequency());
    // The times are in seconds and are compared in milliseconds. With the last report at 10.0, a
    // call at 12.5 stays silent and one at 13.0 logs. Each caller passes its own last time, so
    // triangles and vertices are timed apart.
    if (now * 1000.0 - last_report * 1000.0 < 3000.0)
        return;
    last_report = now;
    LogFormat(format, count);
}
// The code logged when the host refuses the device: the generic failure.
constexpr unsigned DEVICE_CREATION_FAILURE = 0x80004005u;

// Calls a hook when it is set.
void RunHook(void (*hook)())
{
    if (hook != nullptr)
        hook();
}

// The singleton's mark once it is removed: all bits one.
GRAPHIC_SCREEN *GetRemovedInstance()
{
    // A value apart from null, so that GetInstance can tell a removed screen from one that was
    // never made. It must not be dereferenced; IsLiveInstance filters it out.
    return reinterpret_cast<GRAPHIC_SCREEN *>(~std::uintptr_t(0));
}

bool IsLiveInstance(const GRAPHIC_SCREEN *screen)
{
    return screen != nullptr && screen != GetRemovedInstance();
}

// The window's identifier as the window procedure compares it; a screen without window stands
// for its window, so that focus events from elsewhere (0) never name it.
UINT64 GetWindowIdentifier(const GRAPHIC_SCREEN &screen)
{
    const HOST_WINDOW *window = screen.GetWindow();
    if (window != nullptr)
        return UINT64(reinterpret_cast<std::uintptr_t>(window));
    return UINT64(reinterpret_cast<std::uintptr_t>(&screen));
}

// What PumpMessages gets its events from: a look without waiting, a wait, and the test whether the
// window can be drawn. SetMessageSource replaces all three together.
GRAPHIC_SCREEN_MESSAGE_SOURCE MessageSource = {&PeekHostWindowEvent, &WaitHostWindowEvent,
                                               &GRAPHIC_SCREEN::IsWindowDrawable};

// The host display's mode of the index.
bool GetHostMode(INT32 index, HOST_DISPLAY_MODE &mode)
{
    return GetHostDisplayMode(index, mode);
}

// Applies the fields of the mode to the application's window, the others as the desktop has
// them; a null mode gives the desktop its mode back.
INT32 ApplyHostMode(const HOST_DISPLAY_MODE *mode, UINT32 fields)
{
    HOST_WINDOW *window = static_cast<HOST_WINDOW *>(GetApplicationWindowHandle());
    if (window == nullptr)
        return HOST_DISPLAY_CHANGE_FAILED;
    if (mode == nullptr)
        return RestoreHostDesktopMode(window) ? HOST_DISPLAY_CHANGE_DONE : HOST_DISPLAY_CHANGE_FAILED;
    HOST_DISPLAY_MODE applied;
    if (!GetHostDesktopDisplayMode(applied))
        return HOST_DISPLAY_CHANGE_FAILED;
    // The refresh rate is taken whatever the flags say. With only the depth flag set, width and
    // height stay those of the desktop while depth and rate come from the mode.
    applied.RefreshRate = mode->RefreshRate;
    if ((fields & GRAPHIC_DISPLAY_MODE_FIELD_BitsPerPixel) != 0)
        applied.BitsPerPixel = mode->BitsPerPixel;
    if ((fields & GRAPHIC_DISPLAY_MODE_FIELD_Width) != 0)
        applied.Width = mode->Width;
    if ((fields & GRAPHIC_DISPLAY_MODE_FIELD_Height) != 0)
        applied.Height = mode->Height;
    return ApplyHostDisplayMode(window, applied);
}

GRAPHIC_DISPLAY_MODE_SOURCE DisplayModeSource = {&GetHostMode, &ApplyHostMode};

// Formats a display-mode text with the size and depth into the buffer.
void FormatDisplayModeText(const char *format, INT32 width, INT32 height, INT32 bits_per_pixel)
{
    std::snprintf(DisplayModeChangeText, sizeof(DisplayModeChangeText), format, long(width), long(height),
                  long(bits_per_pixel));
}

// The index of the mode of exactly that size and depth with the highest refresh rate up to
// 100 Hz; a later mode wins only with a strictly higher rate. -1 when none.
INT32 FindDisplayMode(INT32 width, INT32 height, INT32 bits_per_pixel)
{
    INT32 found_index = -1;
    INT32 found_rate = -1;
    HOST_DISPLAY_MODE mode;
    // The list ends at the first index the source refuses, so the modes must be numbered from 0
    // without gaps.
    for (INT32 index = 0; DisplayModeSource.GetMode(index, mode); ++index)
    {
        if (mode.Width != width || mode.Height != height || mode.BitsPerPixel != bits_per_pixel ||
            mode.RefreshRate > 100)
            continue;
        // Rates of 60, 85, 120 and 85 Hz at indices 0 to 3 give index 1: 120 is over the limit and
        // the second 85 is not strictly higher. Starting from -1 lets a mode that reports a rate
        // of 0 be found too.
        if (mode.RefreshRate > found_rate)
        {
            found_index = index;
            found_rate = mode.RefreshRate;
        }
    }
    return found_index;
}

// One attempt of the fallback: formats its text and applies the fields of the mode.
INT32 TryDisplayMode(const HOST_DISPLAY_MODE &mode, UINT32 fields, const char *format)
{
    // The text is written before the attempt, so after a success it still names the step that
    // worked.
    FormatDisplayModeText(format, mode.Width, mode.Height, mode.BitsPerPixel);
    return DisplayModeSource.Apply(&mode, fields);
}

// The three attempts on the template mode given the requested size and depth; the result of the
// last attempt made.
INT32 TryDisplayModeInSteps(HOST_DISPLAY_MODE mode, INT32 width, INT32 height, INT32 bits_per_pixel)
{
    // The mode is a copy, so the caller's template stays as it was. Its refresh rate is kept and
    // goes along with each attempt.
    mode.Width = width;
    mode.Height = height;
    mode.BitsPerPixel = bits_per_pixel;
    INT32 result = TryDisplayMode(mode,
                                  GRAPHIC_DISPLAY_MODE_FIELD_BitsPerPixel | GRAPHIC_DISPLAY_MODE_FIELD_Width |
                                      GRAPHIC_DISPLAY_MODE_FIELD_Height,
                                  "Trying %ldx%ldx%ld-bit color (Win95 Hack)\n");
    if (result == HOST_DISPLAY_CHANGE_DONE)
        return result;
    result = TryDisplayMode(mode, GRAPHIC_DISPLAY_MODE_FIELD_BitsPerPixel,
                            "Trying %ldx%ldx%ld-bit color (Separate BPP switch)\n");
    // The size switch below makes sense only on top of a depth switch that worked, so a failure
    // here ends the attempts.
    if (result != HOST_DISPLAY_CHANGE_DONE)
        return result;
    result = TryDisplayMode(mode, GRAPHIC_DISPLAY_MODE_FIELD_Width | GRAPHIC_DISPLAY_MODE_FIELD_Height,
                            "Trying %ldx%ldx%ld-bit color (Separate resolution switch)\n");
    // The depth switch had already gone through when the size switch failed, so the desktop mode
    // is put back. The result still tells the failure, not the outcome of this call.
    if (result != HOST_DISPLAY_CHANGE_DONE)
        DisplayModeSource.Apply(nullptr, 0);
    return result;
}

// Formats the failure text of the result.
void FormatDisplayModeFailure(INT32 result, INT32 width, INT32 height, INT32 bits_per_pixel)
{
    // The text for a result that none of the cases below knows. All the formats take the same
    // three long values, which FormatDisplayModeText supplies.
    const char *format = "Failed to change to %ldx%ldx%ld-bit color - unknown reason\n";
    if (result == GRAPHIC_DISPLAY_CHANGE_RESTART)
        format = "You must change your video mode to %ldx%ldx%ld-bit color and then restart\n";
    else if (result == HOST_DISPLAY_CHANGE_BAD_MODE)
        format = "The video mode %ldx%ldx%ld-bit color is not supported\n";
    else if (result == HOST_DISPLAY_CHANGE_FAILED)
        format = "Hardware failed to change to %ldx%ldx%ld-bit color\n";
    FormatDisplayModeText(format, width, height, bits_per_pixel);
}
} // namespace

GRAPHIC_SCREEN::GRAPHIC_SCREEN()
{
    // This constructor makes neither window nor device. GetInstance uses it, and the methods that
    // touch the window therefore test it for null.
    FrameRateCounter.SetItIsEnabled(true);
}

GRAPHIC_SCREEN::GRAPHIC_SCREEN(INT32 width, INT32 height, INT32 refresh_rate, bool it_is_full_screen,
                               const char *window_title)
    : Width(width), Height(height), ItIsFullScreen(it_is_full_screen)
{
    // FillPresentation reads these when it sets up a full-screen device, so they must be set
    // before CreateDevice.
    FullScreenWidth = width;
    FullScreenHeight = height;
    FullScreenRefreshRate = refresh_rate;
    Window = CreateHostWindow(window_title, window_title, width, height);
    if (Window == nullptr)
        WARN_FORMAT("can't create the window: %s", GetHostWindowErrorText());
    // This comes before SetInstance, which may destroy the former screen. That screen's destructor
    // clears the application's handle only while it is still its own, so the new handle survives.
    SetApplicationWindowHandle(Window);
    SetInstance(this);
    // Claimed after SetInstance for the same reason: a former owner destroyed there drops its
    // device and clears WindowOwner and DeviceIsReady, which must not happen to this screen's
    // values.
    WindowOwner = this;
    CreateDevice();
    DeviceIsReady = true;
    // Works only with DeviceIsReady set. It sizes the views and ends in ResetDevice, so a new
    // device passes through the reset path once before its first frame.
    Resize(width, height);
    DisableScreenSaver();
}

GRAPHIC_SCREEN::~GRAPHIC_SCREEN()
{
    if (Window != nullptr)
    {
        // The device goes with the window.
        if (WindowOwner == this)
            GRAPHIC_SCREEN::OnWindowDestroyed();
        ShowSystemCursor();
        // The host keeps the screen-saver setting with the display, which closes with the last
        // window: it is restored first.
        RestoreScreenSaver();
        // A newer screen may have put its own window here already; that handle must stay.
        if (GetApplicationWindowHandle() == Window)
            SetApplicationWindowHandle(nullptr);
        // By now the device, the screen-saver setting and the application's handle have stopped
        // depending on the window, so it can go.
        DestroyHostWindow(Window);
        Window = nullptr;
        ShowTaskbar(true);
    }
    // A screen that another has replaced as owner leaves the flags to its successor. A screen
    // without a window can be the owner too, so this stands outside the window's block.
    if (WindowOwner == this)
    {
        // The device went with the window.
        WindowOwner = nullptr;
        DeviceIsReady = false;
    }
}

void GRAPHIC_SCREEN::EndFrame()
{
    // The picture is read before Present, because the back buffer's contents cannot be relied on
    // after a swap.
    TakeSnapshot();
    RunHook(FrameHooks.TakeSnapshot);
    HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
    // The same condition guards Enter in RenderScene. If a snapshot hook changed it between the
    // two, the lock would be left held or be given back without having been taken.
    if (GRAPHIC_SYSTEM::IsRenderingEnabled() && device != nullptr)
    {
        device->Present();
        device->Leave();
    }
    // Pacing is for snapshot sequences, recordings and replays; other frames go out as fast as
    // they are drawn.
    if (SnapshotSequenceCounter < 0 && !REPLAYING_SYSTEM::IsRecording() && !REPLAYING_SYSTEM::IsReplaying())
        return;
    // A busy wait: the pacing must not sleep past the frame's time.
    const UINT32 interval = UINT32(1000.0f / VARIABLE_CLOCK::FixedFrameRate);
    // The interval is truncated to whole milliseconds: a fixed rate of 30 frames a second gives
    // 33, not 33.3.
    UINT32 now = MillisecondCounter();
    // The unsigned difference survives the counter's wrap. With the last time at 0xFFFFFFF0 and
    // now at 0x10 it is 32, so an interval of 33 waits one more millisecond.
    while (UINT32(now - LastPresentTime) < interval)
        now = MillisecondCounter();
    // Holds the end of the wait, not the moment of Present. Unpaced frames leave it unchanged.
    LastPresentTime = now;
}

void GRAPHIC_SCREEN::ClearRenderTarget(HOST_DEVICE &device)
{
    GRAPHIC_RENDER_STATE_CACHE &cache = GRAPHIC_RENDER_STATE_CACHE::Get();
    // An OpenGL clear obeys the write masks, so a channel or depth write left off by the last draw
    // would keep old contents. The cache spares the call when the masks are on already.
    if (cache.ColorWriteArray[0] != 1 || cache.ColorWriteArray[1] != 1 || cache.ColorWriteArray[2] != 1 ||
        cache.ColorWriteArray[3] != 1)
    {
        for (INT32 &flag : cache.ColorWriteArray)
            flag = 1;
        // Four bits, 1 + 2 + 4 + 8, one for each of the four flags just set in the cache.
        device.SetRenderState(HOST_RENDER_STATE_COLOR_WRITE_ENABLE, 15);
    }
    if (cache.ZWrite != 1)
    {
        cache.ZWrite = 1;
        device.SetRenderState(HOST_RENDER_STATE_Z_WRITE_ENABLE, 1);
    }
    // Depth is cleared to 1.0, the far end of the viewport's range, so that the less-or-equal test
    // lets the first surface drawn at a pixel through.
    device.Clear(HOST_CLEAR_TARGET | HOST_CLEAR_Z | HOST_CLEAR_STENCIL, GetClearColor(), 1.0f, 0);
}

void GRAPHIC_SCREEN::BeginOffscreenRendering(INT32 width, INT32 height)
{
    GRAPHIC_RENDER_TARGET *main_target = GRAPHIC_SYSTEM::GetRenderTarget(0);
    // Offscreen rendering does not nest: a second call before EndOffscreenRendering is ignored, so
    // the kept target and size stay those of the real screen.
    if (IsRenderingOffscreen() || main_target == nullptr)
        return;
    const COUNTED_REF_TO_<GRAPHIC_RENDER_TO_TEXTURE_TARGET> target(new GRAPHIC_RENDER_TO_TEXTURE_TARGET);
    target->CopyRenderSettings(*main_target);
    target->CreateSurface(GRAPHIC_RENDER_SURFACE::COLOR_FORMAT_BGRA_UINT8, width, height,
                          OFFSCREEN_DEPTH_KIND, false);
    // The reference keeps the main target alive while slot 0 holds the texture target.
    KeptMainTarget = main_target;
    KeptWidth = Width;
    KeptHeight = Height;
    GRAPHIC_SYSTEM::SetRenderTarget(0, target.Get());
    // The size is set directly and not through Resize, which would reset the device.
    Width = width;
    Height = height;
    // The cached states describe the device as the former target left it, so they are forgotten
    // whenever slot 0 changes hands.
    InvalidateCachedDeviceStates();
}

void GRAPHIC_SCREEN::EndOffscreenRendering()
{
    if (!IsRenderingOffscreen())
        return;
    // The main target goes back into its slot before the kept reference is let go, so it is held
    // by one or the other throughout.
    GRAPHIC_SYSTEM::SetRenderTarget(0, KeptMainTarget.Get());
    KeptMainTarget.Reset();
    Width = KeptWidth;
    Height = KeptHeight;
    InvalidateCachedDeviceStates();
}

GRAPHIC_RENDER_TO_TEXTURE_TARGET *GRAPHIC_SCREEN::GetOffscreenTarget()
{
    GRAPHIC_RENDER_TARGET *target = GRAPHIC_SYSTEM::GetRenderTarget(0);
    // The target is recognised by its type and not by KeptMainTarget, so a texture target put into
    // slot 0 by other means counts as offscreen too.
    if (target == nullptr ||
        !target->GetMetaType()->IsKindOf(GRAPHIC_RENDER_TO_TEXTURE_TARGET::GetStaticMetaType()))
        return nullptr;
    return static_cast<GRAPHIC_RENDER_TO_TEXTURE_TARGET *>(target);
}

void GRAPHIC_SCREEN::ClearFrame(HOST_DEVICE &device)
{
    GRAPHIC_RENDER_TO_TEXTURE_TARGET *offscreen = GRAPHIC_SYSTEM::UseHDR ? nullptr : GetOffscreenTarget();
    if (offscreen == nullptr)
    {
        ClearRenderTarget(device);
        return;
    }
    // The views have not begun their targets at this point of RenderScene, so the offscreen target
    // is begun just for the clear and ended again.
    offscreen->Begin();
    ClearRenderTarget(device);
    offscreen->End();
}

void GRAPHIC_SCREEN::RenderScene()
{
    HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
    if (!GRAPHIC_SYSTEM::IsRenderingEnabled() || device == nullptr)
        return;
    const INT32 view_count = GRAPHIC_SYSTEM::GetViewCount() < 1 ? 1 : GRAPHIC_SYSTEM::GetViewCount();
    // A frame whose draws the device drops is never seen: it leaves out the reflections, the
    // HDR passes, the views' drawing and the interfaces, and keeps what later frames read (the
    // particles, the zones, the lights, the cameras and visibility, the frame count, the clock).
    const bool it_is_drawn = !AreHostDrawsSkipped();
    GRAPHIC_SYSTEM::SetRenderTargetCount(view_count);
    // The lock is not given back here but in EndFrame, after Present. A call of RenderScene must
    // be followed by EndFrame. ReadFramePixels enters again in between, so the lock has to allow
    // nesting.
    device->Enter();
    device->BeginScene();
    GRAPHIC_SYSTEM::SetInScene(true);
    GRAPHIC_PROFILER::TriangleCount = 0;
    GRAPHIC_PROFILER::VertexCount = 0;
    RunHook(FrameHooks.UpdateParticles);
    // Comes after the particle hook, so that neither its changes nor those of the last frame are
    // mistaken for the device's present states.
    InvalidateCachedDeviceStates();
    RunHook(FrameHooks.PrepareZones);
    if (it_is_drawn)
        RunHook(FrameHooks.RenderReflections);
    RunHook(FrameHooks.UpdateLighting);
    // Cameras and visibility are settled for all the views before anything is cleared or drawn.
    // This loop runs for undrawn frames as well, since later frames read its results.
    for (INT32 view_index = 0; view_index < view_count; ++view_index)
    {
        GRAPHIC_SYSTEM::SetCurrentViewIndex(view_index);
        if (GRAPHIC_RENDER_TARGET *target = GRAPHIC_SYSTEM::GetCurrentRenderTarget())
            target->UpdateTopCamera();
        RunViewHook(FrameHooks.FindVisibleObjects, view_index);
    }
    if (GRAPHIC_SYSTEM::UseHDR && it_is_drawn)
        RunHook(FrameHooks.BeginHdrScene);
    ClearFrame(*device);
    for (INT32 view_index = 0; it_is_drawn && view_index < view_count; ++view_index)
    {
        GRAPHIC_SYSTEM::SetCurrentViewIndex(view_index);
        GRAPHIC_RENDER_TARGET *target = GRAPHIC_SYSTEM::GetCurrentRenderTarget();
        if (target != nullptr)
            target->Begin();
        RunViewHook(FrameHooks.BeginTarget, view_index);
        RunViewHook(FrameHooks.DrawStaticGeometry, view_index);
        if (target != nullptr)
        {
            // The scene's nodes come first and the view's interfaces after them, so the interfaces
            // lie on top.
            target->RenderNodeTables();
            target->RenderUserInterfaces();
        }
        RunViewHook(FrameHooks.RenderTarget, view_index);
        // The hooks nest inside the target: Begin, then the BeginTarget hook, and at the end the
        // EndTarget hook before End.
        RunViewHook(FrameHooks.EndTarget, view_index);
        if (target != nullptr)
            target->End();
    }
    // Undrawn, the views' passes move on by the frame and the views let go of its lists.
    for (INT32 view_index = 0; !it_is_drawn && view_index < view_count; ++view_index)
        if (GRAPHIC_RENDER_TARGET *target = GRAPHIC_SYSTEM::GetRenderTarget(view_index))
            LeaveViewUndrawn(*target);
    if (GRAPHIC_SYSTEM::UseHDR && it_is_drawn)
        RunHook(FrameHooks.EndHdrScene);
    // Slot 0 is begun a second time for what belongs to the whole screen rather than to one view,
    // such as the shown interfaces.
    GRAPHIC_RENDER_TARGET *main_target = GRAPHIC_SYSTEM::GetRenderTarget(0);
    if (main_target != nullptr)
        main_target->Begin();
    RunViewHook(FrameHooks.BeginTarget, 0);
    if (it_is_drawn)
        RunHook(FrameHooks.RenderShownUserInterfaces);
    // The view loops leave the index at the last view; what follows works on view 0.
    GRAPHIC_SYSTEM::SetCurrentViewIndex(0);
    GRAPHIC_SYSTEM::SetRenderTargetCount(view_count);
    if (GRAPHIC_PROFILER::RenderAABBTreeEnabled)
        RunHook(FrameHooks.RequestBoxTreeDrawing);
    ReportCount(GRAPHIC_PROFILER::ShowTriangleCountEnabled, LastTriangleReport, "Tri Count %d\n",
                GRAPHIC_PROFILER::TriangleCount);
    ReportCount(GRAPHIC_PROFILER::ShowVertexCountEnabled, LastVertexReport, "Vertex Count %d\n",
                GRAPHIC_PROFILER::VertexCount);
    RunViewHook(FrameHooks.EndTarget, 0);
    if (main_target != nullptr)
        main_target->End();
    RunHook(FrameHooks.DrawDebugPrimitives);
    DrawDiagnostics();
    device->EndScene();
    // The counter moves on only after the views are done, so the stamp a pass received in this
    // frame still compares equal if another view meets it.
    GRAPHIC_SYSTEM::CountFrame();
    GRAPHIC_SYSTEM::SetInScene(false);
    // The clock advances last, so the whole frame has seen one and the same time step.
    if (GRAPHIC_SYSTEM::GetMainFrameClock() != nullptr)
        GRAPHIC_SYSTEM::GetMainFrameClock()->Update();
}

void GRAPHIC_SCREEN::SetSplitScreen(INT32 view_count, bool it_is_vertical)
{
    GRAPHIC_SYSTEM::SetSplitScreen(view_count, it_is_vertical);
}

void GRAPHIC_SCREEN::SetCurrentView(INT32 view_index)
{
    GRAPHIC_SYSTEM::SetCurrentViewIndex(view_index);
    // Visibility is found again at once, so that it belongs to the view just chosen and not to the
    // previous one.
    RunViewHook(FrameHooks.FindVisibleObjects, view_index);
}

void GRAPHIC_SCREEN::EndSplitScreen()
{
    GRAPHIC_SYSTEM::EndSplitScreen();
}

GRAPHIC_FRAME_HOOKS GRAPHIC_SCREEN::SetFrameHooks(const GRAPHIC_FRAME_HOOKS &hooks)
{
    // The whole set is replaced. A caller who wants to change one hook starts from GetFrameHooks,
    // and the returned set lets it put the old ones back.
    const GRAPHIC_FRAME_HOOKS old_hooks = FrameHooks;
    FrameHooks = hooks;
    return old_hooks;
}

const GRAPHIC_FRAME_HOOKS &GRAPHIC_SCREEN::GetFrameHooks()
{
    return FrameHooks;
}

// Takes a counter function and returns the one it replaces. EndFrame spins on this counter, so a
// replacement has to advance or a paced frame will not end.
UINT32 (*GRAPHIC_SCREEN::SetMillisecondCounter(UINT32 (*counter)()))()
{
    UINT32 (*old_counter)() = MillisecondCounter;
    MillisecondCounter = counter;
    return old_counter;
}

UINT32 GRAPHIC_SCREEN::GetLastPresentTime()
{
    return LastPresentTime;
}

PRIMITIVE_TEXT GRAPHIC_SCREEN::GetRecordingFileName()
{
    // No separator is added, so the directory part has to bring its own. The default
    // "recording.rec" has no directory and comes out unchanged; "run.old" would become "run.rec".
    PRIMITIVE_TEXT name = PERSISTENT_FILE_PATH::GetDirectoryPath(RecordingFilePath);
    name.Append(PERSISTENT_FILE_PATH::GetBaseName(RecordingFilePath));
    name.AppendCharacters(".rec");
    return name;
}

void GRAPHIC_SCREEN::ToggleRecording()
{
    REPLAYING_SYSTEM *replaying_system = REPLAYING_SYSTEM::GetInstance();
    if (replaying_system == nullptr)
        return;
    // Idle starts a recording, recording stops and saves it, and during a replay the call does
    // nothing.
    if (replaying_system->GetMode() == REPLAYING_SYSTEM::IDLE_MODE)
        replaying_system->StartRecording();
    else if (replaying_system->GetMode() == REPLAYING_SYSTEM::RECORDING_MODE)
    {
        replaying_system->StopRecording();
        replaying_system->SaveRecording(GetRecordingFileName());
    }
}

void GRAPHIC_SCREEN::ToggleReplaying(bool it_takes_snapshots)
{
    const PRIMITIVE_TEXT file_name = GetRecordingFileName();
    // Stored before the other checks, so it takes effect for a running replay too. TakeSnapshot
    // reads it in each frame.
    ItIsSnapshotWhileReplaying = it_takes_snapshots;
    REPLAYING_SYSTEM *replaying_system = REPLAYING_SYSTEM::GetInstance();
    if (replaying_system == nullptr)
        return;
    if (replaying_system->GetMode() == REPLAYING_SYSTEM::IDLE_MODE)
    {
        if (!PERSISTENT_SYSTEM::GetInstance().HasInputFile(file_name))
        {
            // The texts join without a blank, as they always have.
            LogFormat("Recording file %snot found", file_name.GetCharacters());
            return;
        }
        replaying_system->LoadRecording(file_name);
        // A failed load shows as a pending error, not as a result, and the replay must not start
        // on it.
        if (!IsErrorPending())
            replaying_system->StartReplaying();
    }
    else if (replaying_system->GetMode() == REPLAYING_SYSTEM::REPLAYING_MODE)
        replaying_system->StopReplaying();
}

const PRIMITIVE_TEXT &GRAPHIC_SCREEN::GetSnapshotFilePath()
{
    // The watcher is made at the first call and kept. Without a configuration at that moment it is
    // not registered later either, and its value stays at the default or at what
    // SetSnapshotFilePath gives it.
    if (SnapshotPathWatcher.IsNull())
    {
        SnapshotPathWatcher = new SCRIPT_PROPERTY_EVALUATOR_OF_<PRIMITIVE_TEXT>(
            PRIMITIVE_TEXT("REPLAYING\\snapshot_file_path"), PRIMITIVE_TEXT("snapshot.jpg"));
        SCRIPT_CONFIGURATION *configuration = SCRIPT_CONFIGURATION::GetInstance();
        if (configuration != nullptr)
            configuration->AddWatcher(SnapshotPathWatcher.Get());
    }
    return SnapshotPathWatcher->Value;
}

void GRAPHIC_SCREEN::SetSnapshotFilePath(const PRIMITIVE_TEXT &path)
{
    // Called for its side effect only: it makes sure the watcher exists before its value is
    // written.
    GetSnapshotFilePath();
    SnapshotPathWatcher->Value = path;
}

void GRAPHIC_SCREEN::TakeSnapshot()
{
    const PRIMITIVE_TEXT path = GetSnapshotFilePath();
    INT32 frame_number = 0;
    // A running sequence goes before a replay and numbers its own pictures from 0; a replay uses
    // the index of the replayed frame instead. Without either, nothing is saved.
    if (SnapshotSequenceCounter >= 0)
        frame_number = SnapshotSequenceCounter++;
    else if (REPLAYING_SYSTEM::IsReplaying() && ItIsSnapshotWhileReplaying && !path.IsEmpty() &&
             REPLAYING_SYSTEM::GetInstance()->GetStream().HasRemainingBytes())
        // The replay stops at the update after its last frame: the frame drawn before that
        // update replays nothing and is not saved.
        frame_number = REPLAYING_SYSTEM::GetInstance()->GetFrameIndex();
    else
        return;
    const PRIMITIVE_TEXT directory = PERSISTENT_FILE_PATH::GetDirectoryPath(path);
    const PRIMITIVE_TEXT base_name = PERSISTENT_FILE_PATH::GetBaseName(path);
    const PRIMITIVE_TEXT extension = PERSISTENT_FILE_PATH::GetExtension(path);
    // The 16 spare characters cover the underscore, up to 11 characters for an INT32 with its
    // sign, and the closing zero.
    std::vector<char> name(size_t(directory.GetCharacterCount() + base_name.GetCharacterCount() +
                                  extension.GetCharacterCount() + 16));
    // The path "shots\a.jpg" at frame 12 gives "shots\a_00000012.jpg". The eight digits keep the
    // files in order when sorted by name.
    std::snprintf(name.data(), name.size(), "%s%s_%08d%s", directory.GetCharacters(),
                  base_name.GetCharacters(), int(frame_number), extension.GetCharacters());
    LogFormat("Saving snapshot into %s\n", name.data());
    // The extension chooses the format and is compared with its dot. Only these two are known;
    // another one ends in the abort below.
    if (extension.IsEqualToCharacters(".tga"))
        SaveTargaSnapshot(PRIMITIVE_TEXT(name.data()));
    else if (extension.IsEqualToCharacters(".jpg"))
        SaveJpegSnapshot(PRIMITIVE_TEXT(name.data()));
    else
        PRIMITIVE_AbortInFile(__FILE__, __LINE__, "bad snapshot file extension");
}

void GRAPHIC_SCREEN::StartSnapshotSequence()
{
    // A fixed rate keeps the time saving takes from showing in the pictures. EndFrame paces the
    // frames while the counter is not negative.
    VARIABLE_CLOCK::FixedFrameRateEnabled = true;
    SnapshotSequenceCounter = 0;
}

void GRAPHIC_SCREEN::StopSnapshotSequence()
{
    VARIABLE_CLOCK::FixedFrameRateEnabled = false;
    // Back to the negative mark. The next sequence starts at 0 again and so uses the same file
    // names if the path has not changed.
    SnapshotSequenceCounter = INT32(0x80000000u);
}

INT32 GRAPHIC_SCREEN::GetSnapshotSequenceCounter()
{
    return SnapshotSequenceCounter;
}

void GRAPHIC_SCREEN::SaveNumberedSnapshot(const PRIMITIVE_TEXT &folder)
{
    // The 32 spare characters hold "snapshot_", up to 11 characters for the number, ".jpg" and the
    // closing zero, 25 in all.
    std::vector<char> name(size_t(folder.GetCharacterCount() + 32));
    // The folder must end in its own separator. A counter of 3 gives "snapshot_0003.jpg"; beyond
    // 9999 the number simply grows wider.
    std::snprintf(name.data(), name.size(), "%ssnapshot_%04d.jpg", folder.GetCharacters(),
                  int(NumberedSnapshotCounter++));
    LogFormat("Saving %s\n", name.data());
    SaveJpegSnapshot(PRIMITIVE_TEXT(name.data()));
}

void GRAPHIC_SCREEN::SaveJpegSnapshot(const PRIMITIVE_TEXT &path)
{
    SaveBackBuffer(path, new RASTER_JPEG_IMAGE_FORMAT, false);
}

void GRAPHIC_SCREEN::SaveTargaSnapshot(const PRIMITIVE_TEXT &path)
{
    // Targa files store blue first, so the bytes keep the order in which the surface holds them.
    SaveBackBuffer(path, new RASTER_TARGA_IMAGE_FORMAT, true);
}

bool GRAPHIC_SCREEN::ReadFramePixels(std::vector<UINT8> &pixels, INT32 &width, INT32 &height)
{
    HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
    if (device == nullptr)
        return false;
    // The sizes are read into locals, so the caller's width and height change only on success. The
    // pixel array may have been resized even when the call fails.
    std::int32_t read_width = 0, read_height = 0;
    device->Enter();
    const bool it_is_read = ReadFramePicture(*device, pixels, read_width, read_height);
    device->Leave();
    // An empty picture counts as a failure even if the device reports a read, so callers can rely
    // on sizes above zero.
    if (!it_is_read || read_width <= 0 || read_height <= 0)
    {
        LogFormat("Cannot read the back buffer: %s\n", device->GetErrorText());
        return false;
    }
    width = read_width;
    height = read_height;
    return true;
}

void GRAPHIC_SCREEN::PumpMessages()
{
    for (;;)
    {
        HOST_WINDOW_EVENT event;
        // Pending events are all handled before a frame is drawn, so a frame sees the latest size
        // and focus.
        if (MessageSource.Peek(event))
        {
            if (event.Kind == HOST_WINDOW_EVENT_QUIT)
                return;
            DispatchHostEvent(event);
            continue;
        }
        // Paused or not drawable, the loop sleeps in Wait instead of spinning. Each event it gets
        // is dispatched and the test is made again.
        if (ItIsPaused || !MessageSource.IsDrawable(Window))
        {
            // The event the wait takes is handled like any other; with nothing to wait on,
            // nothing can ever end the wait.
            if (!MessageSource.Wait(event) || event.Kind == HOST_WINDOW_EVENT_QUIT)
                return;
            DispatchHostEvent(event);
            continue;
        }
        Frame();
        // The focus changes last for one frame: Frame and its listeners see them, then they are
        // cleared. While paused no frame runs, so they stay set until drawing goes on.
        SetApplicationFocusLost(false);
        SetApplicationFocusRegained(false);
    }
}

void GRAPHIC_SCREEN::CreateDevice()
{
    // With no device set, ResetDevice takes its first branch and makes one.
    GRAPHIC_SYSTEM::SetDevice(nullptr);
    ResetDevice();
    DeviceIsReady = true;
}

void GRAPHIC_SCREEN::FillPresentation()
{
    // Starts from the defaults each time, so nothing of a former full-screen setup stays behind. A
    // windowed device gets no size or refresh rate from here.
    Presentation = HOST_PRESENTATION();
    Presentation.BackBufferFormat = HOST_FORMAT_A8R8G8B8;
    Presentation.DepthStencilFormat = HOST_FORMAT_D24S8;
    Presentation.ItIsFullScreen = ItIsFullScreen;
    if (ItIsFullScreen)
    {
        Presentation.BackBufferWidth = FullScreenWidth;
        Presentation.BackBufferHeight = FullScreenHeight;
        Presentation.RefreshRate = FullScreenRefreshRate;
        FullScreenIsActive = true;
        ShowHostCursor(false);
    }
    else
        FullScreenIsActive = false;
}

INT32 GRAPHIC_SCREEN::SelectAdapter(const GRAPHIC_GUID &guid, const HOST_ADAPTER_IDENTIFIER *identifier_array,
                                    INT32 adapter_count)
{
    // All four words must match, and the first such adapter wins. With no adapters the result is
    // -1, which MakeDevice treats as a missing card.
    for (INT32 index = 0; index < adapter_count; ++index)
    {
        const std::uint32_t *words = identifier_array[index].DeviceIdentifier;
        if (words[0] == guid.Value1 && words[1] == guid.Value2 && words[2] == guid.Value3 &&
            words[3] == guid.Value4)
            return index;
    }
    return -1;
}

void GRAPHIC_SCREEN::MakeDevice()
{
    const INT32 adapter_count = GetHostAdapterCount();
    std::vector<HOST_ADAPTER_IDENTIFIER> identifier_array(size_t(adapter_count > 0 ? adapter_count : 0));
    // Only the identifier words choose the adapter: naming the renderer would make a GL of its own.
    for (INT32 index = 0; index < adapter_count; ++index)
        GetHostAdapterDeviceIdentifier(index, identifier_array[size_t(index)]);
    if (SelectAdapter(CardGuid, identifier_array.data(), adapter_count) < 0)
    {
        ShowHostMessageBox(
            nullptr, "ERROR",
            "Card selected in configuration file is not present.\n Run configuration program to correct.");
        std::exit(255);
    }
    std::string error_text;
    HOST_DEVICE *device = GRAPHIC_SYSTEM::MakeDevice(Window, Presentation, error_text);
    if (device == nullptr)
    {
        // A device that cannot be made ends the program as a failure, with the reason.
        char text[512];
        // The text is cut to the buffer if the reason is long. The code is printed in hexadecimal,
        // as 80004005.
        std::snprintf(text, sizeof(text), "Cannot initialize D3D, error %x (%s)", DEVICE_CREATION_FAILURE,
                      error_text.c_str());
        LogText(text);
        ShowHostMessageBox(nullptr, "ERROR", text);
        std::exit(1);
    }
    GRAPHIC_SYSTEM::SetDevice(device);
}

void GRAPHIC_SCREEN::ResetDevice()
{
    // Filled before the branch, because making a device and resetting one both read it.
    FillPresentation();
    HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
    if (device == nullptr)
    {
        MakeDevice();
        ConfigureDevice();
        return;
    }
    // A device still lost cannot be reset yet. Nothing has been released at this point, and Frame
    // comes back here at the next frame.
    if (device->TestCooperativeLevel() == HOST_DEVICE_LOST)
        return;
    // What lives on the device lets go before Reset. A failed Reset leaves these hooks run without
    // their counterparts, and the next try runs them again, so they must bear being called twice
    // in a row.
    RunHook(DeviceHooks.NotifyEffectsLost);
    RunHook(DeviceHooks.ReleaseSurfacePool);
    RunHook(DeviceHooks.SaveDynamicBuffers);
    if (GRAPHIC_PARENT_RENDERER::HasInstance())
        GRAPHIC_PARENT_RENDERER::GetInstance()->ReleaseFont();
    if (!device->Reset(Presentation))
    {
        // The device stays lost: the next frame tries again.
        LogFormat("Cannot reset the device: %s\n", device->GetErrorText());
        return;
    }
    // The reverse order of the release: the buffers come back first, then the effects.
    RunHook(DeviceHooks.RestoreDynamicBuffers);
    RunHook(DeviceHooks.NotifyEffectsReset);
    ConfigureDevice();
}

void GRAPHIC_SCREEN::ConfigureDevice()
{
    SCRIPT_CONFIGURATION *configuration = SCRIPT_CONFIGURATION::GetInstance();
    if (configuration != nullptr)
    {
        COUNTED_REF_TO_<SCRIPT_PROPERTY_EVALUATOR_OF_<bool>> vsync(
            new SCRIPT_PROPERTY_EVALUATOR_OF_<bool>("RENDERING\\VIEWPORT\\vsync", false));
        configuration->AddWatcher(vsync.Get());
        // The value is copied once. A later change in the configuration takes effect at the next
        // device reset, and without a configuration the last value stays.
        VerticalSyncIsRequested = vsync->Value;
    }
    // The states go to the device under its lock, which the reset has left free.
    GRAPHIC_SYSTEM::EnterDeviceLock();
    StartGraphicSystem();
    HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
    device->SetRenderState(HOST_RENDER_STATE_LIGHTING, 0);
    device->SetRenderState(HOST_RENDER_STATE_SHADE_MODE, 2);
    device->SetRenderState(HOST_RENDER_STATE_SPECULAR_ENABLE, 1);
    // The first device makes the renderer. Later ones only give it its font back, which
    // ResetDevice has released.
    if (!GRAPHIC_PARENT_RENDERER::HasInstance())
        GRAPHIC_PARENT_RENDERER::SetInstance(new GRAPHIC_PARENT_RENDERER);
    else
        GRAPHIC_PARENT_RENDERER::GetInstance()->ResetFont();
    GRAPHIC_SYSTEM::LeaveDeviceLock();
}

void GRAPHIC_SCREEN::StartGraphicSystem()
{
    // This block runs for the first device only; all that follows it runs again after each reset.
    if (!GraphicSystemIsStarted)
    {
        GraphicSystemIsStarted = true;
        GRAPHIC_WORLD::SetCurrentGraphicWorld(nullptr);
        GRAPHIC_SYSTEM::StartMainTarget();
        GRAPHIC_SYSTEM::SetTexturesLoaded(true);
        GRAPHIC_SYSTEM::SetLightingSwitch(true);
        RunHook(DeviceHooks.CreateLightingCalculator);
        RunHook(DeviceHooks.StartParticlesAndSurfacePool);
        if (GRAPHIC_SYSTEM::UseFakeSunlightPass)
            RunHook(DeviceHooks.CreateFakeSunlightPass);
        RunHook(DeviceHooks.EmptyTexturePool);
        RunHook(DeviceHooks.CreateDefaultShaders);
    }
    // The cache is rewritten here without telling the device, because a reset throws the device's
    // states away. The calls further down then set device and cache side by side.
    GRAPHIC_RENDER_STATE_CACHE &cache = GRAPHIC_RENDER_STATE_CACHE::Get();
    InvalidateCachedDeviceStates();
    cache.LastDeclarationIdentifier = -1;
    cache.ZEnable = cache.ZWrite = cache.AlphaTest = cache.AlphaBlending = cache.Culling = cache.Stencil = 0;
    for (INT32 &flag : cache.FurtherFlagArray)
        flag = 0;
    for (INT32 &flag : cache.ColorWriteArray)
        flag = 0;
    cache.StencilFail = cache.StencilZFail = cache.StencilPass = 2;
    cache.StencilFunction = 8;
    cache.CullMode = 4;
    cache.DepthBiasFactor = 0.5f;
    cache.ForgetShaderStates();
    GRAPHIC_SYSTEM::ResetViewportStack();
    GRAPHIC_SYSTEM::ClearSplitScreen();

    HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
    device->SetRenderState(HOST_RENDER_STATE_Z_ENABLE, 1);
    cache.ZEnable = 1;
    if (cache.DepthFunction != GRAPHIC_COMPARE_LessOrEqual)
    {
        device->SetRenderState(HOST_RENDER_STATE_Z_FUNCTION, HOST_COMPARE_LESS_EQUAL);
        cache.DepthFunction = GRAPHIC_COMPARE_LessOrEqual;
    }
    // Culling goes on with the clockwise mode, and the mode cache, which starts at a value no
    // caller uses, sends it again.
    device->SetRenderState(HOST_RENDER_STATE_CULL_MODE, HOST_CULL_CLOCKWISE);
    cache.Culling = 1;
    device->SetRenderState(HOST_RENDER_STATE_CULL_MODE, HOST_CULL_CLOCKWISE);
    cache.CullMode = INT32(HOST_CULL_CLOCKWISE);
    // Function and reference are sent as a pair when either differs. Greater than 0 means that the
    // alpha test, once on, drops fully transparent pixels.
    if (cache.AlphaFunction != GRAPHIC_COMPARE_Greater || cache.AlphaReference != 0)
    {
        device->SetRenderState(HOST_RENDER_STATE_ALPHA_FUNCTION, HOST_COMPARE_GREATER);
        device->SetRenderState(HOST_RENDER_STATE_ALPHA_REFERENCE, 0);
        cache.AlphaFunction = GRAPHIC_COMPARE_Greater;
        cache.AlphaReference = 0;
    }
}

GRAPHIC_DEVICE_HOOKS GRAPHIC_SCREEN::SetDeviceHooks(const GRAPHIC_DEVICE_HOOKS &hooks)
{
    // Several of the hooks run only in the one-time part of StartGraphicSystem, so a set installed
    // after the first device was made misses those calls.
    const GRAPHIC_DEVICE_HOOKS old_hooks = DeviceHooks;
    DeviceHooks = hooks;
    return old_hooks;
}

const GRAPHIC_DEVICE_HOOKS &GRAPHIC_SCREEN::GetDeviceHooks()
{
    return DeviceHooks;
}

bool GRAPHIC_SCREEN::IsVerticalSyncRequested()
{
    return VerticalSyncIsRequested;
}

void GRAPHIC_SCREEN::Resize(INT32 width, INT32 height)
{
    if (!DeviceIsReady)
        return;
    GRAPHIC_SYSTEM::SizeViews(width, height);
    GRAPHIC_SYSTEM::SetViewportStackEntry(width, height);
    HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
    if (device != nullptr)
    {
        // The viewport is set under the device lock, which is given back before ResetDevice
        // because ConfigureDevice takes it for itself.
        device->Enter();
        device->SetViewport(HOST_VIEWPORT{0, 0, UINT32(width), UINT32(height), 0.0f, 1.0f});
        device->Leave();
    }
    Width = width;
    Height = height;
    ResetDevice();
}

void GRAPHIC_SCREEN::Frame()
{
    HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
    if (device == nullptr)
        return;
    // Any state other than OK costs this frame: the reset is tried and drawing waits for the next
    // call, which tests the device again.
    if (device->TestCooperativeLevel() != HOST_DEVICE_OK)
    {
        ResetDevice();
        return;
    }
    GRAPHIC_RENDER_STATE_CACHE &cache = GRAPHIC_RENDER_STATE_CACHE::Get();
    if (cache.ZWrite != 1)
    {
        device->Enter();
        device->SetRenderState(HOST_RENDER_STATE_Z_WRITE_ENABLE, 1);
        device->Leave();
        cache.ZWrite = 1;
    }
    RenderScene();
    EndFrame();
    // The listeners run after EndFrame has given the device lock back, so a listener that uses the
    // device has to enter it itself.
    FrameListenerTable.Call();
    // The new text shows in the next frame, since DrawDiagnostics has already run in this one.
    FrameRateCounter.Update();
}

void GRAPHIC_SCREEN::DrawDiagnostics()
{
    GRAPHIC_PARENT_RENDERER *renderer = GRAPHIC_PARENT_RENDERER::GetInstance();
    if (FrameRateCounter.IsEnabled() && FrameRateCounter.GetText().GetCharacterCount() != 0 &&
        renderer != nullptr)
    {
        renderer->BeginDrawing();
        renderer->SetColor(1.0f, 1.0f, 1.0f, 1.0f);
        renderer->DrawTextAtPixel(FrameRateCounter.GetText(), 10, 10);
        renderer->EndDrawing();
    }
    PerformanceProfiler.Draw();
}

void GRAPHIC_SCREEN::OnWindowDestroyed()
{
    // Without a device, Frame, RenderScene and ReadFramePixels return early, so a late call after
    // the window's end draws nothing.
    GRAPHIC_SYSTEM::SetDevice(nullptr);
}

void GRAPHIC_SCREEN::OnFilesDropped(const PRIMITIVE_TEXT *file_path_array, INT32 file_count)
{
    for (INT32 index = 0; index < file_count; ++index)
    {
        // Each path goes out in a call of its own and as a copy, so the caller's array stays as it
        // was.
        PRIMITIVE_TEXT file_path(file_path_array[index]);
        DroppedFilesTable.Call(file_path);
    }
}

void GRAPHIC_SCREEN::Redraw()
{
    GRAPHIC_WINDOW_PROCEDURE::MESSAGE message;
    // A redraw takes the same way as a paint message, so the procedure decides on it with the
    // pause and focus state in view.
    message.Identifier = GRAPHIC_WINDOW_PROCEDURE::MESSAGE_Paint;
    HandleWindowMessage(message);
}

GRAPHIC_WINDOW_PROCEDURE::STATE GRAPHIC_SCREEN::GetWindowState() const
{
    GRAPHIC_WINDOW_PROCEDURE::STATE state;
    state.ItHasOwner = WindowOwner != nullptr;
    state.Window = GetWindowIdentifier(*this);
    // Zero stands for no focus here, which the identifier of a screen cannot equal.
    state.FocusWindow = Window != nullptr && HasHostWindowFocus(Window) ? state.Window : 0;
    state.ItIsPaused = ItIsPaused;
    state.ItIsFocusLost = IsApplicationFocusLost();
    state.ItIsFocusRegained = IsApplicationFocusRegained();
    state.ItIsSystemCursorHidden = SystemCursorIsHidden;
    state.ItIsInSizeMove = ItIsInSizeMove;
    state.RenderingIsDisabledWhenApplicationIsPaused = RenderingIsDisabledWhenApplicationIsPaused;
    state.WindowStyle = WindowStyle;
    state.SavedWindowStyle = SavedWindowStyle;
    state.AspectRatio = WindowAspectRatio;
    // The screen's own size serves when there is no window; otherwise the window's present client
    // size replaces it below.
    state.ClientWidth = Width;
    state.ClientHeight = Height;
    if (Window != nullptr)
    {
        std::int32_t width = 0;
        std::int32_t height = 0;
        GetHostWindowClientSize(Window, width, height);
        state.ClientWidth = width;
        state.ClientHeight = height;
    }
    return state;
}

void GRAPHIC_SCREEN::SetWindowState(const GRAPHIC_WINDOW_PROCEDURE::STATE &state)
{
    ItIsPaused = state.ItIsPaused;
    // Focus flags are only raised here, never lowered: PumpMessages clears them after the frame
    // that has seen them. The cursor flag, the aspect ratio and the client size are not taken back
    // from the state.
    if (state.ItIsFocusRegained && !IsApplicationFocusRegained())
        SetApplicationFocusRegained(true);
    if (state.ItIsFocusLost && !IsApplicationFocusLost())
        SetApplicationFocusLost(true);
    ItIsInSizeMove = state.ItIsInSizeMove;
    WindowStyle = state.WindowStyle;
    SavedWindowStyle = state.SavedWindowStyle;
}

INT64 GRAPHIC_SCREEN::HandleWindowMessage(const GRAPHIC_WINDOW_PROCEDURE::MESSAGE &message)
{
    GRAPHIC_WINDOW_PROCEDURE::STATE state = GetWindowState();
    const GRAPHIC_WINDOW_PROCEDURE::REPLY reply = GRAPHIC_WINDOW_PROCEDURE::Process(message, state);
    // The state is written back before the actions run, because an action can send a message of
    // its own, as ToggleMaximized does, and that one reads the state afresh.
    SetWindowState(state);
    // The actions go to the owner, which need not be the screen that received the message.
    if (WindowOwner != nullptr)
        WindowOwner->TakeActions(message, reply);
    // The host does every default handling itself.
    return reply.Has(GRAPHIC_WINDOW_PROCEDURE::ACTION_CallDefault) ? 0 : reply.Result;
}

void GRAPHIC_SCREEN::TakeActions(const GRAPHIC_WINDOW_PROCEDURE::MESSAGE &message,
                                 const GRAPHIC_WINDOW_PROCEDURE::REPLY &reply)
{
    typedef GRAPHIC_WINDOW_PROCEDURE PROCEDURE;
    if (reply.Has(PROCEDURE::ACTION_OnWindowDestroyed))
        OnWindowDestroyed();
    if (reply.Has(PROCEDURE::ACTION_PostQuit))
        PostHostQuit();
    if (reply.Has(PROCEDURE::ACTION_Resize))
        Resize(reply.ResizeWidth, reply.ResizeHeight);
    if (reply.Has(PROCEDURE::ACTION_HideCursor))
        ShowHostCursor(false);
    if (reply.Has(PROCEDURE::ACTION_SetFocus) && Window != nullptr)
        FocusHostWindow(Window);
    if (reply.Has(PROCEDURE::ACTION_ToggleMaximized))
        ToggleMaximized(Window);
    if (reply.Has(PROCEDURE::ACTION_Maximize) && Window != nullptr)
    {
        // The border goes before the window is maximised, and Restore below likewise changes the
        // border first and the size second.
        SetHostWindowBordered(Window, false);
        MaximizeHostWindow(Window);
        ShowHostCursor(false);
    }
    if (reply.Has(PROCEDURE::ACTION_Restore) && Window != nullptr)
    {
        SetHostWindowBordered(Window, true);
        RestoreHostWindow(Window);
    }
    // WParam holds the address of one PRIMITIVE_TEXT in DispatchHostEvent, which stays alive until
    // the message is handled. It must not be kept beyond that.
    if (reply.Has(PROCEDURE::ACTION_OnFilesDropped))
        OnFilesDropped(reinterpret_cast<const PRIMITIVE_TEXT *>(std::uintptr_t(message.WParam)), 1);
    if (reply.Has(PROCEDURE::ACTION_LogNetworkEvent))
        LogFormat("Net Event %d, %d\n", int(message.WParam), int(message.LParam));
    if (reply.Has(PROCEDURE::ACTION_CallNetworkEventTable))
        NetworkEventTable.Call();
}

void GRAPHIC_SCREEN::DispatchHostEvent(const HOST_WINDOW_EVENT &event)
{
    GRAPHIC_WINDOW_PROCEDURE::MESSAGE message;
    // Declared outside the switch because the drop message carries its address, which must hold
    // until HandleWindowMessage returns.
    PRIMITIVE_TEXT file_path;
    switch (event.Kind)
    {
    case HOST_WINDOW_EVENT_CLOSE:
        message.Identifier = GRAPHIC_WINDOW_PROCEDURE::MESSAGE_Destroy;
        break;
    case HOST_WINDOW_EVENT_FOCUS_GAINED:
        message.Identifier = GRAPHIC_WINDOW_PROCEDURE::MESSAGE_SetFocus;
        break;
    case HOST_WINDOW_EVENT_FOCUS_LOST:
        message.Identifier = GRAPHIC_WINDOW_PROCEDURE::MESSAGE_KillFocus;
        break;
    case HOST_WINDOW_EVENT_SIZE_CHANGED:
        message.Identifier = GRAPHIC_WINDOW_PROCEDURE::MESSAGE_Size;
        // Packs the size into one value, width in the low 16 bits and height above it: 800 by 600,
        // or 0x320 and 0x258, gives 0x02580320.
        message.LParam = INT64(event.Width & 0xFFFF) | (INT64(event.Height & 0xFFFF) << 16);
        break;
    case HOST_WINDOW_EVENT_MINIMIZED:
        // A minimised window reports an empty size, which the procedure ignores.
        message.Identifier = GRAPHIC_WINDOW_PROCEDURE::MESSAGE_Size;
        break;
    case HOST_WINDOW_EVENT_FILE_DROPPED:
        // The drop handle is the dropped file's path.
        file_path.AssignCString(event.FilePath.c_str());
        message.Identifier = GRAPHIC_WINDOW_PROCEDURE::MESSAGE_DropFiles;
        message.WParam = UINT64(reinterpret_cast<std::uintptr_t>(&file_path));
        break;
    case HOST_WINDOW_EVENT_PRIVATE:
        message.Identifier = GRAPHIC_WINDOW_PROCEDURE::MESSAGE_NetworkEvent;
        // Going through UINT32 keeps a negative value from filling the upper half: -1 becomes
        // 0xFFFFFFFF, which TakeActions turns back into -1 for the log.
        message.WParam = UINT64(UINT32(event.First));
        message.LParam = INT64(event.Second);
        break;
    default:
        return;
    }
    HandleWindowMessage(message);
}

GRAPHIC_SCREEN &GRAPHIC_SCREEN::GetInstance()
{
    if (Instance == GetRemovedInstance())
    {
        // Used after its removal: a fresh screen serves, and the next removal releases it.
        PRIMITIVE_AbortInFile(__FILE__, __LINE__, "can't validate Instance != GetRemovedInstance()");
        Instance = nullptr;
    }
    if (Instance == nullptr)
    {
        Instance = new GRAPHIC_SCREEN;
        // This reference belongs to Instance; RemoveInstance or SetInstance gives it back.
        Instance->AddReference();
    }
    return *Instance;
}

UINT64 GRAPHIC_SCREEN::GetInstanceAddress()
{
    return UINT64(reinterpret_cast<std::uintptr_t>(&GetInstance()));
}

void GRAPHIC_SCREEN::RemoveInstance()
{
    GRAPHIC_SCREEN *old_instance = Instance;
    // The mark is set before the release, so code run by the screen's destructor finds no
    // instance. A second call finds the mark and releases nothing.
    Instance = GetRemovedInstance();
    if (IsLiveInstance(old_instance))
        old_instance->Release();
}

void GRAPHIC_SCREEN::SetInstance(GRAPHIC_SCREEN *screen)
{
    GRAPHIC_SCREEN *old_instance = Instance;
    Instance = screen;
    // The new screen gets its reference before the old one loses its own, so setting the same
    // screen again does not destroy it.
    if (screen != nullptr)
        screen->AddReference();
    if (IsLiveInstance(old_instance))
        old_instance->Release();
}

bool GRAPHIC_SCREEN::HasInstance()
{
    return IsLiveInstance(Instance);
}

bool GRAPHIC_SCREEN::IsWindowDrawable(const HOST_WINDOW *window)
{
    return window != nullptr && IsHostWindowDrawable(window);
}

void GRAPHIC_SCREEN::ShowTaskbar(bool)
{
}

void GRAPHIC_SCREEN::ToggleMaximized(HOST_WINDOW *)
{
    // Works on the singleton, whatever window is passed. A full-screen window has no maximised
    // state to toggle.
    GRAPHIC_SCREEN &screen = GetInstance();
    if (screen.ItIsFullScreen)
        return;
    GRAPHIC_WINDOW_PROCEDURE::MESSAGE message;
    message.Identifier = GRAPHIC_WINDOW_PROCEDURE::MESSAGE_SystemCommand;
    // The caption bit tells the present form: a window with a caption is maximised, one without is
    // restored. The command goes through the window procedure, whose reply makes TakeActions
    // change the host's window.
    if ((WindowStyle & GRAPHIC_WINDOW_PROCEDURE::STYLE_Caption) != 0)
    {
        ShowTaskbar(false);
        message.WParam = GRAPHIC_WINDOW_PROCEDURE::SYSTEM_COMMAND_Maximize;
    }
    else
    {
        ShowTaskbar(true);
        message.WParam = GRAPHIC_WINDOW_PROCEDURE::SYSTEM_COMMAND_Restore;
    }
    screen.HandleWindowMessage(message);
}

void GRAPHIC_SCREEN::DisableScreenSaver()
{
    // Keeps the user's setting for RestoreScreenSaver. Calling this twice without a restore
    // between them would keep the disabled state instead.
    SavedScreenSaverState = IsHostScreenSaverEnabled();
    DisableHostScreenSaver();
}

void GRAPHIC_SCREEN::RestoreScreenSaver()
{
    if (SavedScreenSaverState)
        EnableHostScreenSaver();
    else
        DisableHostScreenSaver();
}

void GRAPHIC_SCREEN::ShowSystemCursor()
{
    SystemCursorIsHidden = false;
    ShowHostCursor(true);
}

void GRAPHIC_SCREEN::HideSystemCursor()
{
    SystemCursorIsHidden = true;
    // No cursor message comes from the host: its hidden cursor is hidden over the window only,
    // which is what the message would do.
    ShowHostCursor(false);
}

bool GRAPHIC_SCREEN::IsSystemCursorHidden()
{
    return SystemCursorIsHidden;
}

bool GRAPHIC_SCREEN::ChangeDisplayMode(INT32 width, INT32 height, INT32 bits_per_pixel)
{
    const INT32 found_index = FindDisplayMode(width, height, bits_per_pixel);
    HOST_DISPLAY_MODE mode = {};
    if (found_index < 0)
    {
        FormatDisplayModeText("No matching mode to %ldx%ldx%ld-bit color available\n", width, height,
                              bits_per_pixel);
        // With no exact match, mode 0 is only a template: its size and depth are replaced in the
        // steps, and its refresh rate is what remains of it.
        DisplayModeSource.GetMode(0, mode);
    }
    else
    {
        DisplayModeSource.GetMode(found_index, mode);
        // A matching mode that the host still refuses goes on to the stepwise attempts below with
        // the same values.
        if (DisplayModeSource.Apply(&mode, GRAPHIC_DISPLAY_MODE_FIELD_BitsPerPixel |
                                               GRAPHIC_DISPLAY_MODE_FIELD_Width |
                                               GRAPHIC_DISPLAY_MODE_FIELD_Height) == HOST_DISPLAY_CHANGE_DONE)
            return true;
    }
    const INT32 result = TryDisplayModeInSteps(mode, width, height, bits_per_pixel);
    if (result == HOST_DISPLAY_CHANGE_DONE)
        return true;
    FormatDisplayModeFailure(result, width, height, bits_per_pixel);
    return false;
}

const char *GRAPHIC_SCREEN::GetDisplayModeChangeText()
{
    return DisplayModeChangeText;
}

void GRAPHIC_SCREEN::SetWindowOwner(GRAPHIC_SCREEN *screen)
{
    // No reference is taken, so the caller must keep the screen alive or set another owner; the
    // screen's own destructor clears the pointer too.
    WindowOwner = screen;
}

GRAPHIC_SCREEN *GRAPHIC_SCREEN::GetWindowOwner()
{
    return WindowOwner;
}

UINT32 GRAPHIC_SCREEN::GetWindowStyle()
{
    return WindowStyle;
}

bool GRAPHIC_SCREEN::IsPaused()
{
    return ItIsPaused;
}

bool GRAPHIC_SCREEN::IsDeviceReady()
{
    return DeviceIsReady;
}

void GRAPHIC_SCREEN::SetDeviceReady(bool it_is_ready)
{
    DeviceIsReady = it_is_ready;
}

void GRAPHIC_SCREEN::SetWindowAspectRatio(REAL32 aspect_ratio)
{
    WindowAspectRatio = aspect_ratio;
}

GRAPHIC_SCREEN_MESSAGE_SOURCE GRAPHIC_SCREEN::SetMessageSource(const GRAPHIC_SCREEN_MESSAGE_SOURCE &source)
{
    // All three pointers must be filled, as PumpMessages calls them without a null test. The old
    // set is returned for putting back.
    const GRAPHIC_SCREEN_MESSAGE_SOURCE old_source = MessageSource;
    MessageSource = source;
    return old_source;
}

GRAPHIC_DISPLAY_MODE_SOURCE GRAPHIC_SCREEN::SetDisplayModeSource(const GRAPHIC_DISPLAY_MODE_SOURCE &source)
{
    // Both pointers are called without a null test, by FindDisplayMode, the stepwise attempts and
    // ChangeDisplayMode.
    const GRAPHIC_DISPLAY_MODE_SOURCE old_source = DisplayModeSource;
    DisplayModeSource = source;
    return old_source;
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_SCREEN)

void GRAPHIC_SCREEN::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_SCREEN", sizeof(GRAPHIC_SCREEN), META_OBJECT::GetStaticMetaType());
}

void GRAPHIC_SCREEN::RegisterMetaMembers(META_TYPE &type)
{
    // The names are texts of their own, apart from the C++ ones: renaming a method here does not
    // rename what reflection finds. One local is reused, so each setting belongs to the method
    // added last.
    META_METHOD *method = type.AddStaticMethod("GetInstance", META_TEXT(), false);
    SetMethodFunction<&GRAPHIC_SCREEN::GetInstance>(*method);
    method->SetResult(META_QUALIFIED_TYPE(&type, true, false, false));
    method->SetSignatureText("GRAPHIC_SCREEN &");
    // The address is pointer-sized: 64 bits here.
    method = type.AddStaticMethod("GetInstanceAddress", META_TEXT(), false);
    SetMethodFunction<&GRAPHIC_SCREEN::GetInstanceAddress>(*method);
    method->SetResult(META_QUALIFIED_TYPE(GetStaticMetaTypeOf<UINT64>(), false, false, false));
    method->SetSignatureText("UINT64");
    method = type.AddStaticMethod("RemoveInstance", META_TEXT(), false);
    SetMethodFunction<&GRAPHIC_SCREEN::RemoveInstance>(*method);
    method = type.AddMethod("ManageRedrawEvent", META_TEXT(), false);
    SetMethodFunction<&GRAPHIC_SCREEN::ManageRedrawEvent>(*method);
    method = type.AddMethod("ToggleRecording", META_TEXT(), false);
    SetMethodFunction<&GRAPHIC_SCREEN::ToggleRecording>(*method);
    method = type.AddMethod("ToggleReplaying", META_TEXT(), false);
    SetMethodFunction<&GRAPHIC_SCREEN::ToggleReplaying>(*method);
    // Matches the one parameter of ToggleReplaying. A change of its signature has to be repeated
    // here and in the text below.
    method->AddParameter(META_QUALIFIED_TYPE(GetStaticMetaTypeOf<bool>(), false, false, false));
    method->SetSignatureText("bool");
    // The attributes carry the addresses of the static fields, so a write through reflection
    // changes the very variables the code above reads.
    type.AddStaticAttribute("RenderingIsDisabledWhenApplicationIsPaused",
                            &RenderingIsDisabledWhenApplicationIsPaused, GetStaticMetaTypeOf<bool>(), "",
                            META_ATTRIBUTE_StaticField);
    type.AddStaticAttribute("RecordingFilePath", &RecordingFilePath, PRIMITIVE_TEXT::GetStaticMetaType(), "",
                            META_ATTRIBUTE_StaticField);
    type.AddStaticAttribute("CardGuid", &CardGuid, GRAPHIC_GUID::GetStaticMetaType(), "",
                            META_ATTRIBUTE_StaticField);
}

// The module's shutdown gives back the singleton's reference. GetInstance reports a use after this
// point through the removed mark.
REGISTER_MODULE_SHUTDOWN(GRAPHIC_SCREEN::RemoveInstance, "GRAPHIC_SCREEN", "MEMORY", "QOR_MEDIA");
