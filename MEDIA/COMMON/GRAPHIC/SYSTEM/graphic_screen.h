#pragma once

#include "HOST/DEVICE/host_device.h"
#include "KERNEL/COMMON/CALLABLE/callable_void_method_table.h"
#include "KERNEL/COMMON/CALLABLE/callable_void_method_table_1_of_.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_property_evaluator_of_.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_to_texture_target.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_device_hooks.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_display_mode_source.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_frame_hooks.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_frame_rate_counter.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_guid.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_performance_profiler.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_screen_message_source.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_window_procedure.h"

#include <vector>

struct HOST_WINDOW;
struct HOST_WINDOW_EVENT;

// The one screen of the program: its window, its message loop and its frame, the three event
// tables the rest of the program connects to, and the small window operations.
class GRAPHIC_SCREEN : public META_OBJECT
{
public:
    // Called once after every presented frame.
    CALLABLE_VOID_METHOD_TABLE FrameListenerTable;
    // Called when the window receives the private network message.
    CALLABLE_VOID_METHOD_TABLE NetworkEventTable;
    // Called once per file dropped on the window, with its full path.
    CALLABLE_VOID_METHOD_TABLE_1_OF_<PRIMITIVE_TEXT> DroppedFilesTable;
    // Updated once per frame.
    GRAPHIC_FRAME_RATE_COUNTER FrameRateCounter;
    // The screen's timing holder.
    GRAPHIC_PERFORMANCE_PROFILER PerformanceProfiler;

    // Drawing waits while the window has lost the focus, when set.
    static bool RenderingIsDisabledWhenApplicationIsPaused;
    // Where recordings are written.
    static PRIMITIVE_TEXT RecordingFilePath;
    // The display adapter to use.
    static GRAPHIC_GUID CardGuid;

    // The event tables, the frame-rate counter (shown) and the profiler; no window, no device.
    GRAPHIC_SCREEN();
    // Opens the window of that client size at (0, 0) with the title, also its class name, hands
    // it to the application, becomes the singleton and the window owner, creates the device,
    // resizes to the size and keeps the screen saver off.
    GRAPHIC_SCREEN(INT32 width, INT32 height, INT32 refresh_rate, bool it_is_full_screen,
                   const char *window_title);
    // Shows the cursor, closes the window, restores the screen saver and stops owning the window.
    ~GRAPHIC_SCREEN() override;

    // The snapshot step, the present and the release of the device lock when rendering is
    // enabled, and the pacing to the fixed frame rate while a snapshot sequence runs or the
    // replay system records or replays.
    virtual void EndFrame();
    // Runs the message loop until the quit message: one event per pass, a frame when none is
    // waiting, a wait while drawing is paused or the window cannot be drawn.
    virtual void PumpMessages();
    // Creates the device on the configured adapter through ResetDevice and sets device-ready.
    virtual void CreateDevice();
    // Sizes the views, the viewport and the device to the new drawing area (integer halves for
    // a split screen); nothing before the first device exists; the device is reset even for
    // the same size.
    virtual void Resize(INT32 width, INT32 height);
    // One frame: a lost device is reset and nothing else happens; otherwise z write on, the
    // scene, EndFrame, the frame listeners and the frame-rate counter.
    virtual void Frame();
    // Lets go of the device when the window closes.
    virtual void OnWindowDestroyed();
    // Calls the dropped-files table once per path, in order.
    virtual void OnFilesDropped(const PRIMITIVE_TEXT *file_path_array, INT32 file_count);
    // Asks for the window to be drawn again.
    virtual void Redraw();

    // Fills the presentation, then creates the device when none exists (on the adapter that
    // CardGuid names; none: an "ERROR" message box and exit code 255; a refused device: exit
    // code 1) or resets it (nothing while it is lost; the subsystems' hooks around the reset), and
    // configures it. A failed reset leaves the device lost for the next frame to retry.
    void ResetDevice();
    // The configuration after every creation and reset: the vsync setting read once, the start
    // of the graphic system, lighting off, Gouraud shading, specular on.
    void ConfigureDevice();
    // The first start (main target, frame clock, switches, the subsystems' hooks) once, then the
    // render-state defaults on every creation and reset.
    void StartGraphicSystem();
    // The presentation the device was last made or reset with.
    const HOST_PRESENTATION &GetPresentation() const { return Presentation; }
    // The lowest index whose identifier's four words equal the GUID's; -1 when none.
    static INT32 SelectAdapter(const GRAPHIC_GUID &guid, const HOST_ADAPTER_IDENTIFIER *identifier_array,
                               INT32 adapter_count);
    // Sets what the subsystems do around device creation and reset; answers the former hooks.
    static GRAPHIC_DEVICE_HOOKS SetDeviceHooks(const GRAPHIC_DEVICE_HOOKS &hooks);
    // What the subsystems do around device creation and reset.
    static const GRAPHIC_DEVICE_HOOKS &GetDeviceHooks();
    // The value of "RENDERING\VIEWPORT\vsync" read at the last configuration.
    static bool IsVerticalSyncRequested();

    // Handles one window message through the window procedure and carries out its actions;
    // answers the procedure's result.
    INT64 HandleWindowMessage(const GRAPHIC_WINDOW_PROCEDURE::MESSAGE &message);
    // Turns one host event into its window message and handles it; a dropped file goes to
    // OnFilesDropped with its path. The quit event is the loop's and is not handled here.
    void DispatchHostEvent(const HOST_WINDOW_EVENT &event);
    // The drawing part of the frame: nothing while rendering is disabled; otherwise the scene
    // of every view, the shown interfaces, the frame's statistics, the debug primitives and
    // the diagnostics, the device lock left held.
    void RenderScene();
    // While the frame-rate counter is enabled and has a figure, draws its text in white debug
    // text at (10, 10); then the performance profiler's page.
    void DrawDiagnostics();
    // Splits the screen into two views, one above the other (vertical) or side by side.
    void SetSplitScreen(INT32 view_count, bool it_is_vertical);
    // Gives the main view its full size back and drops the other views.
    void EndSplitScreen();
    // Makes the view of the index current outside the frame: its camera and visibility.
    static void SetCurrentView(INT32 view_index);
    // Turns colour writes (all four channels) and depth writes on through the render-state
    // cache, then clears target, depth and stencil to the clear colour, depth 1.0, stencil 0.
    static void ClearRenderTarget(HOST_DEVICE &device);
    // The frame's clear: of the offscreen picture while one is drawn without HDR, else of what
    // the device draws into.
    static void ClearFrame(HOST_DEVICE &device);
    // Sets what the subsystems do at their places in the frame; answers the former hooks.
    static GRAPHIC_FRAME_HOOKS SetFrameHooks(const GRAPHIC_FRAME_HOOKS &hooks);
    // What the subsystems do at their places in the frame.
    static const GRAPHIC_FRAME_HOOKS &GetFrameHooks();
    // Sets the millisecond counter the pacing reads; answers the former one.
    static UINT32 (*SetMillisecondCounter(UINT32 (*counter)()))();
    // The millisecond count of the last paced present.
    static UINT32 GetLastPresentTime();
    // Starts recording when the replay system is off; stops it and saves the recording to the
    // recording file when it records; nothing while it replays.
    void ToggleRecording();
    // Keeps whether replayed frames are saved as snapshots; then, when the replay system is off,
    // replays the recording file (a missing one is logged), stops a running replay, and leaves a
    // recording running.
    void ToggleReplaying(bool it_takes_snapshots);
    // The recording file: the directory and base name of RecordingFilePath, with ".rec".
    static PRIMITIVE_TEXT GetRecordingFileName();
    // The snapshot step of EndFrame: while a snapshot sequence runs, or while a replay runs with
    // snapshots on and a snapshot path, saves the frame under the path's name numbered by the
    // sequence counter (then counted up) or the replay frame index; ".tga" and ".jpg" pick the
    // writer, another extension fails the check "bad snapshot file extension".
    void TakeSnapshot();
    // The snapshot path, "REPLAYING\snapshot_file_path" ("snapshot.jpg" by default), followed
    // through its watcher, which the first use makes.
    const PRIMITIVE_TEXT &GetSnapshotFilePath();
    // Sets the snapshot path until the configuration changes it.
    void SetSnapshotFilePath(const PRIMITIVE_TEXT &path);
    // Turns the clock's fixed frame rate on and saves every following frame, numbered from 0.
    static void StartSnapshotSequence();
    // Turns the clock's fixed frame rate off and ends the sequence (counter 0x80000000).
    static void StopSnapshotSequence();
    // The next number of the snapshot sequence; negative while none runs.
    static INT32 GetSnapshotSequenceCounter();
    // Saves the frame as "<folder>snapshot_<number, 4 digits>.jpg", the number then counted up,
    // and logs "Saving <name>".
    static void SaveNumberedSnapshot(const PRIMITIVE_TEXT &folder);
    // Saves the back buffer as a JPEG file of its size, red, green and blue; nothing when it
    // cannot be read.
    static void SaveJpegSnapshot(const PRIMITIVE_TEXT &path);
    // Saves the back buffer as a Targa file of its size, blue, green and red; nothing when it
    // cannot be read.
    static void SaveTargaSnapshot(const PRIMITIVE_TEXT &path);
    // Reads the frame's picture under the device lock, as the snapshot writers read it: the
    // offscreen picture while one is drawn, else the back buffer; B, G, R, A bytes a pixel, the
    // bottom row first, with its size. False, logged, without a device or when it cannot be read.
    static bool ReadFramePixels(std::vector<UINT8> &pixels, INT32 &width, INT32 &height);
    // Calls Frame once ("ManageRedrawEvent").
    void ManageRedrawEvent() { Frame(); }

    // Draws the following frames into a picture of the size instead of the window: a
    // render-to-texture target of that size (colour format 3, A8R8G8B8, with a depth-stencil
    // surface, depth kind 2) takes slot 0 of the render-target table with the main target's
    // render settings and no camera (push the camera the picture is seen from, and pop it
    // before the end); the main target and the screen's size are kept aside and the screen
    // takes the picture's size, so that interfaces fill the picture. The frames clear the
    // picture and draw the views and the shown interfaces into it (HDR frames still compose
    // into the back buffer); the snapshot writers read the picture. The cached device states
    // are unknown afterwards. Nothing while offscreen rendering is on or without a main target.
    void BeginOffscreenRendering(INT32 width, INT32 height);
    // Puts the kept main target back in slot 0 and the screen's size back, and lets the picture
    // go; the cached device states are unknown afterwards. Nothing while offscreen rendering is
    // off.
    void EndOffscreenRendering();
    // True between BeginOffscreenRendering and EndOffscreenRendering.
    bool IsRenderingOffscreen() const { return !KeptMainTarget.IsNull(); }
    // The target slot 0 draws into when it draws into a picture: the offscreen target; null
    // when slot 0 draws into the back buffer.
    static GRAPHIC_RENDER_TO_TEXTURE_TARGET *GetOffscreenTarget();

    // The singleton, created with the plain constructor on first use.
    static GRAPHIC_SCREEN &GetInstance();
    // The singleton's address, for scripts.
    static UINT64 GetInstanceAddress();
    // Releases the singleton and marks it removed.
    static void RemoveInstance();
    // Makes the screen the singleton (one reference taken, the old one released); null: none.
    static void SetInstance(GRAPHIC_SCREEN *screen);
    // True while a singleton exists and is not removed.
    static bool HasInstance();

    // False when the window is null, hidden or minimised.
    static bool IsWindowDrawable(const HOST_WINDOW *window);
    // Nothing: there is no task bar.
    static void ShowTaskbar(bool it_is_shown);
    // Maximises a windowed screen's window without caption and frame, or gives them back; nothing
    // in full-screen mode. Creates the singleton first when none exists.
    static void ToggleMaximized(HOST_WINDOW *window);
    // Saves whether the screen saver may start and keeps it from starting.
    static void DisableScreenSaver();
    // Gives the screen saver its saved state back.
    static void RestoreScreenSaver();
    // Shows the cursor over the window again.
    static void ShowSystemCursor();
    // Hides the cursor over the window's client area.
    static void HideSystemCursor();
    // True while the cursor is hidden over the client area.
    static bool IsSystemCursorHidden();
    // Switches the display to the mode of that size and depth; true on success. The texts it
    // formats go to GetDisplayModeChangeText only.
    static bool ChangeDisplayMode(INT32 width, INT32 height, INT32 bits_per_pixel);
    // The last text ChangeDisplayMode formatted.
    static const char *GetDisplayModeChangeText();

    // Makes the screen the one the window procedure serves; null: none, every message then
    // gets the default handling.
    static void SetWindowOwner(GRAPHIC_SCREEN *screen);
    // The screen the window procedure serves; null for none.
    static GRAPHIC_SCREEN *GetWindowOwner();
    // The window's style as the window procedure keeps it.
    static UINT32 GetWindowStyle();
    // True while drawing waits for the focus to come back.
    static bool IsPaused();
    // True once the first device exists.
    static bool IsDeviceReady();
    // Sets the device-ready flag.
    static void SetDeviceReady(bool it_is_ready);
    // Sets the window's aspect ratio kept while an edge is dragged.
    static void SetWindowAspectRatio(REAL32 aspect_ratio);

    // Sets where the message loop takes its events; answers the previous source.
    static GRAPHIC_SCREEN_MESSAGE_SOURCE SetMessageSource(const GRAPHIC_SCREEN_MESSAGE_SOURCE &source);
    // Sets where ChangeDisplayMode finds and applies modes; answers the previous source.
    static GRAPHIC_DISPLAY_MODE_SOURCE SetDisplayModeSource(const GRAPHIC_DISPLAY_MODE_SOURCE &source);

    // The size of the drawing area in pixels.
    INT32 GetWidth() const { return Width; }
    INT32 GetHeight() const { return Height; }
    // True when the device runs full screen.
    bool IsFullScreen() const { return ItIsFullScreen; }
    // The screen's window; null for a screen made by the plain constructor.
    HOST_WINDOW *GetWindow() const { return Window; }

    META_DECLARE_CLASS()
    // Registers the static methods, "ManageRedrawEvent", "ToggleRecording", "ToggleReplaying"
    // and the static attributes.
    static void RegisterMetaMembers(META_TYPE &type);

protected:
    INT32 Width = 0;
    INT32 Height = 0;
    bool ItIsSnapshotWhileReplaying = false;
    bool ItIsFullScreen = false;
    HOST_WINDOW *Window = nullptr;
    HOST_PRESENTATION Presentation;
    COUNTED_REF_TO_<SCRIPT_PROPERTY_EVALUATOR_OF_<PRIMITIVE_TEXT>> SnapshotPathWatcher;
    // While offscreen rendering is on: the main target and the screen's size kept aside.
    COUNTED_REF_TO_<GRAPHIC_RENDER_TARGET> KeptMainTarget;
    INT32 KeptWidth = 0;
    INT32 KeptHeight = 0;

private:
    // Fills the presentation for the window mode.
    void FillPresentation();
    // Makes the device on the configured adapter; exits the program when it cannot.
    void MakeDevice();
    // Builds the window procedure's state from the screen and the module state.
    GRAPHIC_WINDOW_PROCEDURE::STATE GetWindowState() const;
    // Writes the state the procedure may have changed back.
    static void SetWindowState(const GRAPHIC_WINDOW_PROCEDURE::STATE &state);
    // Carries out the actions of the reply to the message.
    void TakeActions(const GRAPHIC_WINDOW_PROCEDURE::MESSAGE &message,
                     const GRAPHIC_WINDOW_PROCEDURE::REPLY &reply);
};
