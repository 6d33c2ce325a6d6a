#pragma once

#include "KERNEL/COMMON/FOREIGN/foreign_text.h"
#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_time.h"

#include <vector>

class DISPLAY_USER_INTERFACE;
class GAME_COMBAT;
class GAME_HUD_VIEW;
class GAME_PROFILE;
class GRAPHIC_REGION;

// What a game mode uses of the application around its bouts: the HUD's view, the player's
// profile, the loading screen, the pause panel, the game step's scaling, the sound banks, the
// pools and the displays it makes (an audience, the explanations of a turn-based bout, the career's
// result pages). The presentation's application implements it and hands itself to its level;
// the level hands it to each game mode as it starts, the mode to its bouts. The displays the
// match holds or drives (an audience, the explanations, the result pages, the message panel, the
// menu sequence) reach it as the handles below, which the presentation implements.
class GAME_MODE_SERVICES
{
public:
    // The audience of a dojo as the bout drives it: set up, loaded for a dojo kind, its
    // idle-sound volume at each excitement level, the excitement level it is asked to move to
    // over a time, and its step.
    class AUDIENCE : public META_OBJECT
    {
    public:
        // The number of excitement levels, 0 to 2.
        static constexpr INT32 EXCITEMENT_LEVEL_COUNT = 3;

        // The drawable parts of the dojo's public stands, whose meshes are the crowd.
        typedef std::vector<GRAPHIC_REGION *> STAND_REGION_ARRAY;

        // Prepares the audience in the current dojo, its crowd the meshes of the stands.
        virtual void SetUp(const STAND_REGION_ARRAY &stand_regions) = 0;
        // Loads the audience of the dojo kind.
        virtual void Load(const PRIMITIVE_TEXT &dojo_kind) = 0;
        // Sets the idle-sound volume of the excitement level (0 to 2).
        virtual void SetCrowdVolume(INT32 level, REAL32 volume) = 0;
        // Asks the excitement to move to the level (0 to 2), one level per transition time.
        virtual void SetExcitement(INT32 level, const PRIMITIVE_TIME &transition_time) = 0;
        // Moves the audience on by the step.
        virtual void Update(const PRIMITIVE_TIME &step) = 0;
    };

    // The explanations of a turn-based bout as its sequence drives them: attached to the bout
    // as it starts, stepped with it, detached as it ends.
    class TURN_BASED_MANAGER : public META_OBJECT
    {
    public:
        // Starts explaining the bout.
        virtual void Attach(GAME_COMBAT &combat) = 0;
        // One bout step of the explanations.
        virtual void Update(const PRIMITIVE_TIME &step) = 0;
        // Stops explaining, the bout running again.
        virtual void Detach() = 0;
    };

    // The experience of a career bout as the career shows it after the bout: thirteen amounts and
    // their total under the caption of the bout's stage, revealed line by line from the time the
    // display starts until the player closes it. Times are seconds of the main clock.
    class BOUT_RESULT
    {
    public:
        // The lines of a bout.
        static constexpr INT32 LINE_COUNT = 13;

        virtual ~BOUT_RESULT() = default;
        // Sets the amount of a line; an index outside the lines changes nothing.
        virtual void SetLineValue(INT32 line_index, INT32 value) = 0;
        // Sums the lines into the total, never below 0.
        virtual void ComputeTotal() = 0;
        // Returns the total.
        virtual INT32 GetTotal() const = 0;
        // Keeps the stage and shows its caption.
        virtual void ShowStage(INT32 stage_index) = 0;
        // Starts the display again at the time: nothing shown yet, the prompt to go on up.
        virtual void Reset(REAL32 now) = 0;
        // One frame at the time, with the first pad's validate just pressed or not.
        virtual void UpdateBoutExperience(bool validate_is_just_pressed, REAL32 now) = 0;
        // Tells whether the player has closed the display.
        virtual bool IsClosed() const = 0;
        // Returns the interface the display draws into, null without its layout; the caller puts
        // it on the screen and takes it off.
        virtual DISPLAY_USER_INTERFACE *GetUserInterface() const = 0;
    };

    // The end of a championship as the championships show it on the podium: the final place's
    // message and medal and, for the career, the seven amounts the championship earned with
    // their total; the player's validate takes it off the screen.
    class CHAMPIONSHIP_RESULT
    {
    public:
        // The lines of a championship.
        static constexpr INT32 LINE_COUNT = 7;

        virtual ~CHAMPIONSHIP_RESULT() = default;
        // Sets the amount of a line; an index outside the lines changes nothing.
        virtual void SetLineValue(INT32 line_index, INT32 value) = 0;
        // Sums the lines into the total, a negative sum kept.
        virtual void ComputeTotal() = 0;
        // Returns the total.
        virtual INT32 GetTotal() const = 0;
        // Hides the rows of the lines.
        virtual void Reset() = 0;
        // Shows or hides the summary's frame, title and total.
        virtual void SetSummaryVisible(bool it_is_visible) const = 0;
        // Puts the display on the screen or takes it off.
        virtual void Show(bool it_is_shown) = 0;
        // One frame, with the first pad's validate just pressed or not: validate takes the display
        // off the screen; the non-zero lines and the total are written.
        virtual void ShowChampionshipExperience(bool validate_is_just_pressed) = 0;
        // Shows the final place's message, with its medal for the podium.
        virtual void ShowChampionshipResult(INT32 rank) const = 0;
        // Tells whether the player has validated the display.
        virtual bool IsValidated() const = 0;
    };

    // The panel that shows a message and the player's answers to it, as the long operations
    // drive it. It is a counted object of its own: the operations hold it through
    // GetPanelObject.
    class MESSAGE_PANEL
    {
    public:
        virtual ~MESSAGE_PANEL() = default;
        // Shows the text with the answers of the kind, answered on the pad of the index, the
        // answer selected first (and given by back unless it is 0x80000000).
        virtual void ShowMessage(const FOREIGN_TEXT &text, INT32 kind, INT32 joypad_index, INT32 answer) = 0;
        // The frame of the shown panel: the answer given hides it.
        virtual void Update() = 0;
        // Hides the panel.
        virtual void Hide() = 0;
        // Tells whether the panel is shown.
        virtual bool IsShown() const = 0;
        // Returns the selected answer.
        virtual INT32 GetSelectedAnswer() const = 0;
        // Returns the counted object that is the panel.
        virtual META_COUNTED_OBJECT &GetPanelObject() = 0;
    };

    // The chain of menu panels, as far as the game modes reach it: a finished mode asks it for
    // the panel that follows.
    class MENU_SEQUENCE : public META_COUNTED_OBJECT
    {
    public:
        // Asks for the panel of the index (a GAME_MENU_PANEL_INDEX) to be shown next.
        virtual void RequestPanel(INT32 panel_index) = 0;
    };

    virtual ~GAME_MODE_SERVICES() = default;

    // Returns the HUD the game modes' bouts show; it lives as long as the services.
    virtual GAME_HUD_VIEW &GetHudView() = 0;
    // Returns the player's profile, null when there is none.
    virtual GAME_PROFILE *FindProfile() = 0;
    // The per-step pause check of a bout.
    virtual void CheckPauseRequest() = 0;
    // Marks a bout's fighting running or not.
    virtual void SetInFight(bool it_is_in_fight) = 0;
    // Sets the time-step scaling flag: the game-speed option applies to the game step.
    virtual void SetTimeStepScaling(bool it_scales) = 0;
    // Shows the loading screen, animated or not, with the dojo's picture (none for the empty
    // name); and ends it.
    virtual void StartLoadingScreen(bool it_is_animated, const PRIMITIVE_TEXT &dojo_name) = 0;
    virtual void StopLoadingScreen() = 0;
    // Asks whether to leave the arena for the menus, the answer mode given.
    virtual void AskLeaveArena(INT32 answer_mode) = 0;
    // Sets up the pause panel's lists for the running mode, with or without its options, and
    // clears them.
    virtual void SetUpPausePanel(bool it_has_options) = 0;
    virtual void ClearPausePanelLists() = 0;
    // Activates the sound bank of the name exclusively.
    virtual void ActivateSoundBank(const PRIMITIVE_NAME &bank_name) = 0;
    // Empties the audio system's list of sounds.
    virtual void RemoveAllSounds() = 0;
    // Drops the pools' entries that only the pools hold.
    virtual void RemoveUnusedPoolEntries() = 0;
    // Returns a new audience for a dojo.
    virtual AUDIENCE *CreateAudience() = 0;
    // Returns a new explanation manager for a turn-based bout.
    virtual TURN_BASED_MANAGER *CreateTurnBasedManager() = 0;
    // Returns a new display of a career bout's experience, and of a championship's end; the
    // caller owns it.
    virtual BOUT_RESULT *CreateBoutResult() = 0;
    virtual CHAMPIONSHIP_RESULT *CreateChampionshipResult() = 0;
};
