#pragma once

#include "COMMON/EXECUTION/LESSON/game_lesson_combat.h"
#include "COMMON/EXECUTION/game_combat_sequence.h"
#include "COMMON/EXECUTION/game_demo_combat.h"
#include "COMMON/EXECUTION/game_judoka_pair.h"
#include "COMMON/EXECUTION/game_one_player_combat.h"
#include "COMMON/EXECUTION/game_referee.h"
#include "COMMON/EXECUTION/game_tutorial_combat.h"
#include "COMMON/EXECUTION/game_two_player_combat.h"
#include "COMMON/PRESENTATION/game_application.h"
#include "COMMON/PRESENTATION/game_bout_setup.h"
#include "COMMON/PRESENTATION/game_bout_stage.h"
#include "COMMON/PRESENTATION/game_menu_sequence.h"
#include "HOST/TEST/host_test_folder.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"
#include "WORLD/COMMON/INPUT/TEST/input_test_device_layer.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// A whole bout run headless on a data folder, as the game runs it: the modules started, the
// folder mounted, the global generator seeded, the keyboard scripted, the game's application
// over a screen of recording devices stepping its level by frames of 0.04 s. What the bout
// shows is logged: its states as they change, the sounds of the bout and its referee, the
// panels the finished mode asks for and the errors reported. The harness shuts the modules down when it goes,
// so it lives in a process of its own (GAME_BOUT_HARNESS::RunInChild).

// What a bout showed, with the facts the run noted at its end.
struct GAME_BOUT_LOG
{
    // The bout's states without their "GAME_COMBAT::" prefix, each time it changed.
    std::vector<std::string> StateArray;
    // The sounds played by the bout and its referee, in order.
    std::vector<std::string> SoundArray;
    // The sounds the pair's motions played (steps, falls), in order.
    std::vector<std::string> PairSoundArray;
    // The panels the mode asked the menu sequence for.
    std::vector<INT32> PanelArray;
    // The HUD's timed messages, as shown.
    std::vector<std::string> MessageArray;
    // The message titles the bout gave the HUD each time they changed to words, as shown.
    std::vector<std::string> TitleArray;
    // The referee's words the HUD was given (salute prompts, scores) each time they changed to
    // words, as shown.
    std::vector<std::string> RefereeMessageArray;
    // The errors reported ("<file>:<line>: <text>"), the script failures logged, the turn-based
    // panel's exhausted pools and the errors left pending ("<stage>: <text>").
    std::vector<std::string> ErrorArray;
    // Named results ("winner", "ippon 0"...), in the order noted.
    std::map<std::string, std::string> FactTable;

    // The log as text, one "kind value" line each, as a child process hands it over.
    std::string ToText() const;
    // Reads the log from its text.
    void FromText(const std::string &text);
};

// What a running bout shows, read as the harness reads it; each answers "", 0 or -1 without a bout.
// The bout's state without its "GAME_COMBAT::" prefix.
std::string GetCombatStateName(const GAME_COMBAT *combat);
// The name of the pair's state.
std::string GetCombatPairStateName(const GAME_COMBAT *combat);
// The seconds the pair has spent in its state's motion, and the motion's length.
REAL32 GetCombatMotionTime(GAME_COMBAT *combat);
REAL32 GetCombatMotionDuration(GAME_COMBAT *combat);
// The place in the world of the node of the pair's model ("player_2_center"...); false, the place
// unchanged, without a pair or such a node.
bool GetCombatPairNodePlace(const GAME_COMBAT *combat, const char *node_name, MATH_VECTOR_3 &place);
// The timing ratio of a press read the delay from now for the transition from the pair's state
// to the named one (GAME_BOUT_HARNESS::GetTimingRatio).
REAL32 GetCombatTimingRatio(GAME_COMBAT *combat, const char *target_name, REAL32 delay);

class GAME_BOUT_HARNESS
{
public:
    // The length of one frame.
    static constexpr REAL32 FRAME_SECONDS = GAME_BOUT_STAGE::FRAME_SECONDS;

    // Starts every module, mounts the data and selects the language of the setup, seeds the
    // global generator, installs the scripted keyboard, reads the start-up data and makes the
    // application with its screen, input and level, the level's menu sequence recording the
    // panels.
    GAME_BOUT_HARNESS(const GAME_BOUT_SETUP &setup, UINT32 seed);
    // The harness of the folder's data (GAME_BOUT_SETUP::FromFolder).
    GAME_BOUT_HARNESS(const std::string &folder_path, UINT32 seed);
    // Stops the mode, releases the application and shuts the modules down.
    ~GAME_BOUT_HARNESS();
    GAME_BOUT_HARNESS(const GAME_BOUT_HARNESS &) = delete;
    GAME_BOUT_HARNESS &operator=(const GAME_BOUT_HARNESS &) = delete;

    // Starts the mode in the level; its bouts and referee are the logging ones.
    void Start(GAME_COMBAT_SEQUENCE &mode);
    // Runs frames until the mode is finished or the frames run out; the script is called
    // before each frame with the frame's index. Notes "frames" (every frame run so far),
    // "finished" (yes or no) and "last state".
    // True when the mode finished.
    bool Run(INT32 frame_limit, const std::function<void(INT32)> &script = {});
    // Runs frames as Run does, also ending before a frame where the stop answers true.
    bool RunUntil(INT32 frame_limit, const std::function<void(INT32)> &script,
                  const std::function<bool()> &stop);
    // Taps the key: down for this frame, let go before the next one a run steps.
    void TapKey(UINT8 key_code);
    // Lets go of the keys tapped on earlier frames.
    void EndTaps();
    // Runs one frame, then notes the bout's results.
    void RunFrame();
    // Notes the running bout's winner, its scores ("ippon 0", "waza-ari 1", "yuko 0", "koka 1"...),
    // scored techniques,
    // whether the pair has its model ("pair model") and the head nodes it wears ("heads")
    // among the log's facts.
    void NoteResults();
    // Presses the key (a keyboard device code) down or lets it go, for the next frame.
    void SetKey(UINT8 key_code, bool it_is_down);

    // Returns the running mode's bout, null when none.
    GAME_COMBAT *GetCombat() const;
    // Returns the bout's state name without its prefix, "" when none runs.
    std::string GetStateName() const;
    // Returns the name of the pair's state, "" when none.
    std::string GetPairStateName() const;
    // Returns the seconds the pair has spent in its state's motion, and the motion's length.
    REAL32 GetMotionTime() const;
    REAL32 GetMotionDuration() const;
    // Gives the place in the world of the node of the pair's model (GetCombatPairNodePlace).
    bool GetPairNodePlace(const char *node_name, MATH_VECTOR_3 &place) const;
    // Returns the timing ratio (0 as the window of the transition from the pair's state to the
    // named one opens, 1 at its end) of a press read the delay from now; -1 outside the window
    // or without such a transition.
    REAL32 GetTimingRatio(const char *target_name, REAL32 delay) const;
    // Returns the application.
    GAME_APPLICATION &GetApplication() const { return Stage.GetApplication(); }
    // Returns the stage the bout runs on.
    GAME_BOUT_STAGE &GetStage() { return Stage; }

    GAME_BOUT_LOG Log;

    // Runs the body in a child process and answers the log it filled. The child is the test
    // program started afresh on the running test alone: it runs the test again up to this
    // call, then the body, so the body uses only what the test itself made (the folder, which
    // the child removes as it ends), and a test that runs several children checks their logs
    // only after the last one. Expects the child to end with 0.
    static GAME_BOUT_LOG RunInChild(const HOST_TEST_FOLDER &folder,
                                    const std::function<void(GAME_BOUT_LOG &)> &body);

private:
    // Notes the errors reported since the last call.
    void NoteErrors();
    // Notes the pending error, if any, as an error of the stage and clears it.
    void TakePendingError(const char *stage);

    TEST_DIAGNOSTICS Diagnostics;
    size_t NotedDiagnosticCount = 0;
    GAME_BOUT_STAGE Stage;
    INPUT_TEST_SCRIPT Keyboard;
    std::unique_ptr<INPUT_TEST_DEVICE_LAYER_SCOPE> KeyboardScope;
    COUNTED_REF_TO_<GAME_MENU_SEQUENCE> MenuSequence;
    COUNTED_REF_TO_<GAME_COMBAT_SEQUENCE> Mode;
    std::vector<UINT8> TappedKeys;
    INT32 FrameCount = 0;
};

// A mode whose bouts and referee log what they show into the harness's log.
template <class MODE> class GAME_BOUT_LOGGED_MODE : public MODE
{
public:
    template <class... ARGUMENTS>
    explicit GAME_BOUT_LOGGED_MODE(GAME_BOUT_LOG &log, ARGUMENTS &&...arguments)
        : MODE(std::forward<ARGUMENTS>(arguments)...), Log(log)
    {
    }

protected:
    COUNTED_REF_TO_<GAME_COMBAT> NewCombat(INT32 kind, const PRIMITIVE_TIME &duration) override;
    COUNTED_REF_TO_<GAME_REFEREE> NewReferee() override;
    COUNTED_REF_TO_<GAME_JUDOKA_PAIR> NewJudokaPair(GAME_JUDOKA_CONFIGURATION *judoka_0,
                                                    GAME_JUDOKA_CONFIGURATION *judoka_1,
                                                    const PRIMITIVE_TEXT &head_name_0,
                                                    const PRIMITIVE_TEXT &head_name_1) override;

private:
    GAME_BOUT_LOG &Log;
};

// A bout of the kind that logs its sounds and its states.
template <class COMBAT> class GAME_BOUT_LOGGED_COMBAT : public COMBAT
{
public:
    template <class... ARGUMENTS>
    explicit GAME_BOUT_LOGGED_COMBAT(GAME_BOUT_LOG &log, ARGUMENTS &&...arguments)
        : COMBAT(std::forward<ARGUMENTS>(arguments)...), Log(log)
    {
    }

    void PlaySound(const PRIMITIVE_NAME &name) override
    {
        Log.SoundArray.push_back(name.GetNameCharacters());
        COMBAT::PlaySound(name);
    }
    void Update(const PRIMITIVE_TIME &step) override
    {
        COMBAT::Update(step);
        NoteState();
    }
    // Logs the state when it changed.
    void NoteState()
    {
        const std::string name = GetCombatStateName(this);
        if (Log.StateArray.empty() || Log.StateArray.back() != name)
            Log.StateArray.push_back(name);
    }

private:
    GAME_BOUT_LOG &Log;
};

// A referee that logs its sounds.
class GAME_BOUT_LOGGED_REFEREE : public GAME_REFEREE
{
public:
    GAME_BOUT_LOGGED_REFEREE(GAME_BOUT_LOG &log, const PRIMITIVE_NAME &entity_name)
        : GAME_REFEREE(entity_name), Log(log)
    {
    }
    void PlaySound(const PRIMITIVE_NAME &name) override
    {
        Log.SoundArray.push_back(name.GetNameCharacters());
        GAME_REFEREE::PlaySound(name);
    }

private:
    GAME_BOUT_LOG &Log;
};

// A pair that logs the sounds its motions play.
class GAME_BOUT_LOGGED_PAIR : public GAME_JUDOKA_PAIR
{
public:
    GAME_BOUT_LOGGED_PAIR(GAME_BOUT_LOG &log, GAME_JUDOKA_CONFIGURATION *judoka_0,
                          GAME_JUDOKA_CONFIGURATION *judoka_1)
        : GAME_JUDOKA_PAIR(judoka_0, judoka_1), Log(log)
    {
    }
    void PlaySound(const PRIMITIVE_NAME &name) override
    {
        Log.PairSoundArray.push_back(name.GetNameCharacters());
        GAME_JUDOKA_PAIR::PlaySound(name);
    }

private:
    GAME_BOUT_LOG &Log;
};

template <class MODE>
COUNTED_REF_TO_<GAME_COMBAT> GAME_BOUT_LOGGED_MODE<MODE>::NewCombat(INT32 kind,
                                                                    const PRIMITIVE_TIME &duration)
{
    GAME_DOJO *dojo = this->GetDojo();
    GAME_JUDOKA_PAIR *pair = this->GetJudokaPair();
    GAME_REFEREE *referee = this->GetReferee();
    const INT32 level = this->AILevel;
    GAME_HUD_VIEW &hud = this->GetHudView();
    GAME_MODE_SERVICES &services = this->GetServices();
    switch (kind)
    {
    case 0:
        return COUNTED_REF_TO_<GAME_COMBAT>(new GAME_BOUT_LOGGED_COMBAT<GAME_ONE_PLAYER_COMBAT>(
            Log, hud, services, dojo, pair, referee, duration, level));
    case 1:
        return COUNTED_REF_TO_<GAME_COMBAT>(new GAME_BOUT_LOGGED_COMBAT<GAME_TWO_PLAYER_COMBAT>(
            Log, hud, services, dojo, pair, referee, duration));
    case 2:
        return COUNTED_REF_TO_<GAME_COMBAT>(new GAME_BOUT_LOGGED_COMBAT<GAME_LESSON_COMBAT>(
            Log, hud, services, dojo, pair, referee, duration, level));
    case 3:
    case 4:
        return COUNTED_REF_TO_<GAME_COMBAT>(new GAME_BOUT_LOGGED_COMBAT<GAME_TUTORIAL_COMBAT>(
            Log, hud, services, dojo, pair, duration, level));
    case 5:
        return COUNTED_REF_TO_<GAME_COMBAT>(new GAME_BOUT_LOGGED_COMBAT<GAME_DEMO_COMBAT>(
            Log, hud, services, dojo, pair, referee, duration, level));
    default:
        return MODE::NewCombat(kind, duration);
    }
}

template <class MODE> COUNTED_REF_TO_<GAME_REFEREE> GAME_BOUT_LOGGED_MODE<MODE>::NewReferee()
{
    return COUNTED_REF_TO_<GAME_REFEREE>(new GAME_BOUT_LOGGED_REFEREE(Log, PRIMITIVE_NAME("referee_entity")));
}

template <class MODE>
COUNTED_REF_TO_<GAME_JUDOKA_PAIR> GAME_BOUT_LOGGED_MODE<MODE>::NewJudokaPair(
    GAME_JUDOKA_CONFIGURATION *judoka_0, GAME_JUDOKA_CONFIGURATION *judoka_1,
    const PRIMITIVE_TEXT &head_name_0, const PRIMITIVE_TEXT &head_name_1)
{
    COUNTED_REF_TO_<GAME_JUDOKA_PAIR> pair(new GAME_BOUT_LOGGED_PAIR(Log, judoka_0, judoka_1));
    pair->Initialize(head_name_0, head_name_1);
    return pair;
}
