#pragma once

#include "COMMON/EXECUTION/game_combat_sequence.h"
#include "COMMON/PRESENTATION/game_application.h"
#include "COMMON/PRESENTATION/game_bout_setup.h"

#include <string>
#include <vector>

// A bout run outside the game's menus, step by step: the modules started and the setup's data
// mounted, the start-up data the game reads, the game's application over the setup's screen
// device, the mode started in its level, frames of a fixed length updated and drawn. The modules
// are shut down when the stage goes. Errors are noted as "<stage>: <text>".
class GAME_BOUT_STAGE
{
public:
    // The length of one frame.
    static constexpr REAL32 FRAME_SECONDS = 0.04f;

    // Keeps the setup; nothing started yet.
    explicit GAME_BOUT_STAGE(const GAME_BOUT_SETUP &setup);
    // Releases the application when it still exists, unmounts the data and shuts the modules
    // down when it started them.
    ~GAME_BOUT_STAGE();
    GAME_BOUT_STAGE(const GAME_BOUT_STAGE &) = delete;
    GAME_BOUT_STAGE &operator=(const GAME_BOUT_STAGE &) = delete;

    // Starts every module (unless the setup runs them itself), mounts the data, selects the
    // language and runs the preparation.
    void OpenData(std::vector<std::string> &errors);
    // Seeds the global generator, sets the screen's device factory (the recording one when the
    // setup names none) and reads what the game reads at start: the keyboard configuration,
    // the technique statistics, the training paths, the rules and the zone lengths.
    void ReadStartUpData(UINT32 seed, std::vector<std::string> &errors);
    // Makes the game's application (the world's and the game's singleton), which opens the
    // screen and loads the animation pack of the mounted data; the world draws every zone, the
    // arena's stands among them, as it does once the game has loaded.
    void MakeApplication(std::vector<std::string> &errors);
    // Stops the running mode and releases the application; the world tests visibility again as
    // it did before.
    void ReleaseApplication();
    // Starts the mode in the level.
    void Start(GAME_COMBAT_SEQUENCE &mode, std::vector<std::string> &errors);
    // True once the started mode is over.
    bool IsFinished() const;
    // Moves the main frame clock one frame and updates the application by it.
    void Step(std::vector<std::string> &errors);
    // Draws the frame on the screen's device and presents it; when pixels is given, the frame's
    // picture is read into it first as the snapshot writers read it (the offscreen picture while
    // one is drawn, else the back buffer; B, G, R, A bytes, the bottom row first) with its size.
    // False without a device or when the read fails.
    bool Draw(std::vector<UINT8> *pixels = nullptr, INT32 *width = nullptr, INT32 *height = nullptr);

    // Returns the application; valid between MakeApplication and ReleaseApplication.
    GAME_APPLICATION &GetApplication() const { return *Application.Get(); }
    // Returns the started mode, null before Start.
    GAME_COMBAT_SEQUENCE *GetMode() const { return Mode.Get(); }

private:
    // Notes the pending error, if any, as an error of the stage and clears it.
    static void TakePendingError(const char *stage, std::vector<std::string> &errors);

    GAME_BOUT_SETUP Setup;
    bool ItIsOpen = false;
    bool ItTestedVisibility = true;
    COUNTED_REF_TO_<GAME_APPLICATION> Application;
    COUNTED_REF_TO_<GAME_COMBAT_SEQUENCE> Mode;
};
