#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/PERSISTENT/persistent_file_path.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_time.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_rgba_pixel_of_.h"
#include "WORLD/COMMON/VIRTUAL/virtual_input.h"
#include "WORLD/COMMON/VIRTUAL/virtual_level.h"

class GRAPHIC_SCREEN;

// The spine of a program built on the world library, a singleton: it creates the screen, the
// input and the level, listens to the screen's frames and runs the stepped update once per frame,
// input first, then the level. A derived application overrides CreateInput, CreateLevel and
// UpdateLevel.
class VIRTUAL_APPLICATION : public META_OBJECT
{
public:
    // The input is read only while this is above 0, or while the replay system replays.
    static REAL32 InactivityTime;
    // The screen's width, height and refresh rate, read when the screen is made.
    static INT32 XPixelCount;
    static INT32 YPixelCount;
    static INT32 RefreshRate;
    // Registered settings that nothing here reads.
    static bool WatchDisplayed;
    static bool ProfilerDisplayed;
    static bool SolidWorldRendered;
    static bool SurroundingWorldRendered;
    // Full screen when true, a window when false.
    static bool WindowIsFullscreen;
    // Copied into the screen's frame-rate display switch.
    static bool ShowFramerate;
    // Passed to the graphic system's texture-loading switch.
    static bool TexturesAreLoaded;
    // Copied into the graphic system's clear colour.
    static RASTER_RGBA_REAL_PIXEL ClearColor;

    COUNTED_REF_TO_<VIRTUAL_INPUT> Input;
    COUNTED_REF_TO_<VIRTUAL_LEVEL> Level;
    // The length of one update step.
    PRIMITIVE_TIME StepTime;
    // Elapsed time not yet consumed by steps.
    PRIMITIVE_TIME Accumulator;
    // When false every frame sets the step time to the frame's elapsed time.
    bool ItHasFixedStep;

    // Step 0.02 s, nothing accumulated, no fixed step; initialised at once when asked, and only
    // then made the singleton (holding one reference). A derived application passes false and
    // calls Initialize itself, so that its own CreateInput and CreateLevel serve.
    explicit VIRTUAL_APPLICATION(bool it_initializes = true);
    // Leaves the singleton's place when it still holds it, empties the screen's whole
    // frame-listener table, then releases the level and the input.
    ~VIRTUAL_APPLICATION() override;

    // Creates the screen with the class-wide settings, copies the clear colour, frame-rate and
    // texture switches, and adds the application's OnFrame as a frame listener.
    virtual void CreateScreen();
    // Answers a new input.
    virtual COUNTED_REF_TO_<VIRTUAL_INPUT> CreateInput();
    // Input := CreateInput, initialised with the screen's window and 2 pads.
    virtual void InitializeInput();
    // Answers a new level, set up.
    virtual COUNTED_REF_TO_<VIRTUAL_LEVEL> CreateLevel();
    // Level := CreateLevel; it gets the input, its graphic world becomes current, and its camera
    // replaces the render target's top camera.
    virtual void InitializeLevel();
    // CreateScreen, InitializeInput, InitializeLevel, then the debug recorders "gameplay",
    // "physics" and "graphic".
    virtual void Initialize();
    // Does nothing.
    virtual void Merge(const PERSISTENT_FILE_PATH &path);
    // Updates the input with the step while InactivityTime is above 0 or a replay runs.
    virtual void UpdateInput(const PRIMITIVE_TIME &step);
    // Updates the level with the step.
    virtual void UpdateLevel(const PRIMITIVE_TIME &step);
    // The stepped update of a frame of the elapsed time (see the source for its cases).
    virtual void Update(const PRIMITIVE_TIME &elapsed_time);
    // Spare hooks: nothing.
    virtual void FirstSpareHook();
    virtual void SecondSpareHook();
    // Once per frame: the replay system's update, then Update with the frame clock's step.
    virtual void OnFrame();
    // Spare hook: nothing.
    virtual void ThirdSpareHook();
    // Resets the level, then runs the screen's message loop.
    virtual void Run();

    // Returns the singleton, making a plain initialised application when there is none; null
    // once it was removed.
    static VIRTUAL_APPLICATION *GetInstance();
    // Returns the singleton's address, pointer-sized; 0 when there is none.
    static UINT64 GetInstanceAddress();
    // Releases the singleton and marks it removed, so that none is made again.
    static void RemoveInstance();
    // Puts the application in the singleton's place (null for none) and returns the one that was
    // there, with the reference the singleton held; a removed singleton answers null.
    static VIRTUAL_APPLICATION *ExchangeInstance(VIRTUAL_APPLICATION *application);
    // Returns the screen the application made, null before CreateScreen.
    GRAPHIC_SCREEN *GetScreen() const { return Screen.Get(); }

    META_DECLARE_CLASS()
    // Adds the class-wide settings and the script methods GetInstance, GetInstanceAddress,
    // RemoveInstance and Merge.
    static void RegisterMetaMembers(META_TYPE &type);

private:
    COUNTED_REF_TO_<GRAPHIC_SCREEN> Screen;
};
