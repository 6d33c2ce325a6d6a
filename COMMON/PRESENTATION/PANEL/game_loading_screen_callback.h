#pragma once

#include "KERNEL/COMMON/FOREIGN/foreign_text.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/FILE/persistent_physical_file_callback.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "MEDIA/COMMON/DISPLAY/display_panel_ref.h"
#include "MEDIA/COMMON/DISPLAY/display_text_box_ref.h"
#include "MEDIA/COMMON/DISPLAY/display_user_interface_ref.h"

#include <atomic>

class DISPLAY_CONTROL;
class GRAPHIC_TEXTURE;

// The screen shown while a bout loads and the main thread draws nothing: the layout
// "game_load_gui" with the picture of the dojo being loaded, then a progress strip that scrolls
// from the buffered-file service thread until the application stops the screen. When the file
// errors' line has a text, it stands in place of the strip.
//
// The application starts it on the main thread, then registers it with the service
// (RegisterServiceClient), loads the bout, and unregisters it (UnregisterServiceClient), which
// waits for a running update and lets the screen go. The main thread must not draw meanwhile.
//
// Start draws the screen's frame once and keeps a copy of it: animated, the whole layout (and
// presents it four times); not animated, the screen's clear colour. Each update draws that
// copy, then the strip or the error line, as one complete frame under the device lock.
class GAME_LOADING_SCREEN_CALLBACK : public PERSISTENT_PHYSICAL_FILE_CALLBACK
{
public:
    // The time between two updates, in seconds.
    static constexpr REAL32 UPDATE_PERIOD = 0.05f;
    // The frames an animated start presents.
    static constexpr INT32 ANIMATED_FRAME_COUNT = 4;

    // The period 0.05 s, no controls, offset 0, animated, no dojo name.
    GAME_LOADING_SCREEN_CALLBACK();
    // Releases the kept frame, the dojo name, the layout, the error line and the strip.
    ~GAME_LOADING_SCREEN_CALLBACK() override;

    // Loads the layout ("game_load_gui.bin" when it exists, else "game_load_gui.txt"), shows
    // the dojo's picture or hides it without a dojo name, takes the strip, draws and keeps the
    // frame, then lets the layout go. Main thread, before the screen is registered.
    void Start() override;
    // The service thread's call: Update with the time since the last one.
    void Run(PRIMITIVE_TIME step) override { Update(step); }
    // One frame: the kept frame, then the error line when it has a text, else the strip moved
    // left by half the step (its texture wraps once past -1). A late pass of the service thread
    // (IsServicePassLate) moves the strip and draws nothing.
    void Update(const PRIMITIVE_TIME &step);
    // Gives the layout's "PANEL_DOJO_PICTURE" the texture "loading_" + dojo name + "_dojo".
    void ShowDojoPicture();

    // The dojo whose picture Start shows; empty for none.
    void SetDojoName(const PRIMITIVE_TEXT &dojo_name) { DojoName = dojo_name; }
    const PRIMITIVE_TEXT &GetDojoName() const { return DojoName; }
    // Whether Start draws the whole layout; without, the updates draw the strip alone.
    void SetAnimated(bool it_is_animated) { ItIsAnimated = it_is_animated; }
    bool IsAnimated() const { return ItIsAnimated; }
    // The strip's horizontal texture offset, from 0 down to -1.
    REAL32 GetProgressOffset() const { return ProgressOffset; }
    // The number of updates drawn.
    INT32 GetUpdateCount() const { return UpdateCount; }

    META_DECLARE_CLASS()

private:
    // The frame's start and end: presentation on, the device lock, the scene and the main
    // target; then the present, which leaves the lock.
    static void BeginFrame();
    static void EndFrame();
    // Copies the drawn back buffer into the kept frame, shown by a panel over the whole screen.
    void KeepFrame();
    // The text of the error line: its label's translation, else its literal text.
    FOREIGN_TEXT GetErrorText() const;
    // Draws the controls over the whole screen, the first at the back.
    void DrawControls(DISPLAY_CONTROL *first, DISPLAY_CONTROL *second);

    DISPLAY_PANEL_REF ProgressPanel;
    DISPLAY_TEXT_BOX_REF ErrorTextBox;
    DISPLAY_USER_INTERFACE_REF Layout;
    REAL32 ProgressOffset;
    bool ItIsAnimated;
    PRIMITIVE_TEXT DojoName;
    // The copy of the frame Start drew and the panel that shows it; null when not animated.
    COUNTED_REF_TO_<GRAPHIC_TEXTURE> KeptFrameTexture;
    DISPLAY_PANEL_REF KeptFramePanel;
    // The interface the updates draw through, whose root holds what a frame shows.
    DISPLAY_USER_INTERFACE_REF Overlay;
    // Written by the service thread, read by the main thread.
    std::atomic<INT32> UpdateCount;
};
