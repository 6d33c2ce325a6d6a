#pragma once

#include "COMMON/EXECUTION/game_level.h"
#include "COMMON/EXECUTION/game_long_operation_state_chart.h"
#include "COMMON/EXECUTION/game_mode_services.h"
#include "COMMON/EXECUTION/game_time_step_manager.h"
#include "COMMON/INFORMATION/game_profile.h"
#include "COMMON/PRESENTATION/PANEL/game_ingame_option_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_loading_screen_callback.h"
#include "COMMON/PRESENTATION/PANEL/game_message_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_pause_menu_panel.h"
#include "COMMON/PRESENTATION/game_menu_sequence.h"
#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/FILE/persistent_physical_file_callback.h"
#include "MEDIA/COMMON/DISPLAY/display_user_interface_ref.h"
#include "WORLD/COMMON/VIRTUAL/virtual_application.h"

class GAME_COMBAT_SEQUENCE;

// The game's application object over the world's application. Made to load the game, its
// construction mounts the data, reads the configuration, opens the window, loads the fonts, the
// sound banks, the motions and the game's tables behind the splash pictures, and opens the main
// menu. Its game step gives the step to the running long operation, else the open message,
// else the menus, the pause panels or the running bout. It is the services its level hands the
// game modes: the HUD, the profile, the loading screen, the pause panel, the sound banks, the
// pools and the displays the modes make.
class GAME_APPLICATION : public VIRTUAL_APPLICATION, public GAME_MODE_SERVICES
{
public:
    // The answer mode and the answer a question opens with: the "No" answer selected.
    static constexpr INT32 NO_ANSWER = 1;
    // The message kind of a yes-or-no question.
    static constexpr INT32 QUESTION_MESSAGE_KIND = 9;
    // The keyboard code of Escape.
    static constexpr INT32 ESCAPE_KEY_CODE = 1;
    // The window's icon.
    static constexpr const char *WINDOW_ICON_FILE_NAME = "diza_icon.dds";
    // The file of the error screen's layout.
    static constexpr const char *ERROR_LAYOUT_FILE_NAME = "game_error_menu_gui.txt";

    // Installs the crash report right after the game configuration is read; false by default.
    static bool ItHasCrashReport;

    // The construction step of the index (0 to 27, in order) has begun: the observer gets its
    // name. Null for none.
    typedef void (*CONSTRUCTION_OBSERVER)(const char *step_name);

    // A bare application, as the bouts and the tests use it: the animation pack loaded when the
    // mounted data has it, its level and profile made on first use, no window until Initialize.
    // Made to load the game, it runs the construction steps instead and becomes the running
    // application.
    explicit GAME_APPLICATION(bool it_loads_the_game = false);
    // Releases the long operation, the error screen, the panels and the menus.
    ~GAME_APPLICATION() override;

    // Tells the observer each construction step's name as it begins; answers the former one.
    static CONSTRUCTION_OBSERVER SetConstructionObserver(CONSTRUCTION_OBSERVER observer);
    // Tells whether the construction mounted the game's data; false when it stopped there.
    bool HasLoadedTheGame() const { return ItHasLoadedTheGame; }

    // Loads the motions of "anim_pak.bin" into the motion table, logged before and after; a
    // missing pack is skipped silently.
    static void LoadAnimationPack();
    // Mounts the start-up archive first: its flattened copy when there is one, else the archive
    // itself flattening into that copy as it is read; nothing when neither exists.
    static void MountStartUpArchive();
    // Unmounts the start-up archive mounted by MountStartUpArchive, when there is one.
    static void UnmountStartUpArchive();

    // Returns the running application, null while none runs.
    static GAME_APPLICATION *GetInstance();
    // Makes the application the running one (null for none) and returns the previous one.
    static GAME_APPLICATION *SetInstance(GAME_APPLICATION *application);

    // Selects the current language again, reloading its dictionaries with the button names, and
    // reloads the lesson dictionary when it holds texts; the kept menus and the HUD show their
    // labels again.
    virtual void ReloadLanguage();
    // Applies the gameplay options: the button names they choose are read in the running
    // application's language again, and the HUD shows the visual cues or not as they say. The
    // construction does it once, after the profile.
    void ApplyGameplayConfiguration();
    // Nothing when the current language has the name; otherwise makes it current, loading it,
    // and loads the lesson dictionary again when it holds texts; the running application's kept
    // menus and the HUD show their labels in it. It needs no running application, so that a language can be
    // chosen before the game starts.
    static void SetLanguage(const PRIMITIVE_NAME &language_name);
    // Shows the labels of the menus kept across menu rebuilds (the pause menu, the in-game
    // options) in the current language.
    void TranslateKeptMenus();
    // Shows the labels of the HUD, which lives for the whole run, in the current language: its
    // layout's labelled texts (the demo caption, the lesson commands, shown or not) and the
    // score display's grade labels. Nothing without a HUD.
    static void TranslateHud();
    // Hands the running application's HUD and the application itself to the game mode, as
    // its screen; nothing while none runs.
    static void GiveScreen(GAME_COMBAT_SEQUENCE &sequence);
    // The bout's pause check, each step: player one's pause button pressed this step, or player
    // two's in a bout with a second human, pauses the sounds and shows the pause menu.
    void CheckPauseRequest() override;
    // Tells whether the player's pad (0 or 1) is read: in the menus, player two only on the
    // quick-play screens that take a second player; in a bout, the level's and the sequence's
    // answer.
    bool IsPlayerActive(INT32 player_index) const;
    // Marks a bout's fighting running or not: the game step is scaled while it runs.
    void SetInFight(bool it_is_in_fight) override { TimeStepManager.ItScales = it_is_in_fight; }
    // Sets the time-step scaling flag: the game-speed factor applies to the game step.
    void SetTimeStepScaling(bool it_scales) override { TimeStepManager.ItScales = it_scales; }
    // Tells whether the game step is scaled.
    bool IsTimeStepScaling() const { return TimeStepManager.ItScales; }
    // Shows the loading screen drawn by the service thread, animated or not, with the dojo's
    // picture (none for the empty name); nothing in a bare application.
    void StartLoadingScreen(bool it_is_animated, const PRIMITIVE_TEXT &dojo_name) override;
    // Ends the loading screen, waiting for the drawing under way.
    void StopLoadingScreen() override;
    // Asks whether to leave the arena (in a championship: to give the championship up), the answer
    // mode given; the answer is read when the message closes.
    void AskLeaveArena(INT32 answer_mode = 0) override;
    // Asks whether to quit the game, the answer mode given.
    void AskQuitGame(INT32 answer_mode);
    // Shows the translated text as a question with the answer mode and the answer selected, the
    // current menu's input blocked until it closes.
    void ShowMessage(const FOREIGN_TEXT &text, INT32 answer_mode, INT32 selected_answer);
    // Ends the running sequence and asks for the menu of "ReturnMenuIndex" (1 when absent).
    void LeaveArena();
    // Empties the shown interfaces and posts the quit message, which ends Run.
    void QuitApplication();
    // Sets up the pause panel's lists for the running mode, with or without its options.
    void SetUpPausePanel(bool it_has_options) override;
    // Clears the pause panel's mode lists.
    void ClearPausePanelLists() override;
    // Activates the sound bank of the name exclusively in the audio system's sound pool.
    void ActivateSoundBank(const PRIMITIVE_NAME &bank_name) override;
    // Empties the audio system's list of sounds.
    void RemoveAllSounds() override;
    // Drops the shader pool's and then the texture pool's entries that only the pool holds.
    void RemoveUnusedPoolEntries() override;
    // Returns the player's profile, creating it on first use.
    GAME_PROFILE &GetProfile();
    GAME_PROFILE *FindProfile() override { return &GetProfile(); }
    // Returns the in-bout HUD, made on first use.
    GAME_HUD_VIEW &GetHudView() override;
    // Returns a new audience, a new explanation manager with its screens, and the career's
    // records of a bout's experience and of a championship's end, their layouts loaded.
    AUDIENCE *CreateAudience() override;
    TURN_BASED_MANAGER *CreateTurnBasedManager() override;
    BOUT_RESULT *CreateBoutResult() override;
    CHAMPIONSHIP_RESULT *CreateChampionshipResult() override;
    // Returns the time-step manager.
    GAME_TIME_STEP_MANAGER &GetTimeStepManager() { return TimeStepManager; }
    // Returns the game step of the frame step: the game-speed option's factor (1.0 for an index
    // outside the table) while the step is scaled, the frame step cut to 0.4 s.
    PRIMITIVE_TIME ComputeGameStep(const PRIMITIVE_TIME &frame_step);
    // Returns the level, creating it on first use with the application as its services.
    GAME_LEVEL &GetLevel();
    // Answers a new game input: the players' pads and the keyboard's key tables.
    COUNTED_REF_TO_<VIRTUAL_INPUT> CreateInput() override;
    // Answers a new game level, set up, the application its services.
    COUNTED_REF_TO_<VIRTUAL_LEVEL> CreateLevel() override;
    // The game step (see the source for its order).
    void UpdateLevel(const PRIMITIVE_TIME &step) override;

    // Makes the menu sequence on the main menu and shows it, links it to the level, and makes
    // and loads the pause and in-game option panels.
    void CreateMenus();
    // Returns the menu sequence, null before the menus are made.
    GAME_MENU_SEQUENCE *GetMenuSequence() const { return MenuSequence.Get(); }
    // Returns the pause menu and the in-game option panels, null before the menus are made.
    GAME_PAUSE_MENU_PANEL *GetPauseMenuPanel() const { return PauseMenuPanel.Get(); }
    GAME_INGAME_OPTION_MENU_PANEL *GetInGameOptionPanel() const { return InGameOptionPanel.Get(); }
    // Returns the loading screen while one is shown, null otherwise.
    GAME_LOADING_SCREEN_CALLBACK *GetLoadingScreen() const { return LoadingScreen.Get(); }
    // Returns the error screen's layout, null before it is loaded.
    DISPLAY_USER_INTERFACE *GetErrorUserInterface() const { return ErrorUserInterface.Get(); }
    // Tells whether the bout is paused under the pause menu.
    bool IsPaused() const { return ItIsPaused; }
    // Tells whether the open message asks to leave the arena, or to quit the game.
    bool IsLeaveArenaAsked() const { return LeaveArenaIsAsked; }
    bool IsQuitGameAsked() const { return QuitGameIsAsked; }

    // Returns the message panel, created and loaded on first use.
    GAME_MESSAGE_PANEL &GetMessagePanel();
    // Tells whether the message's selected answer is the first (0).
    bool IsMessageConfirmed() const;
    // Starts loading the profile from the slot (NO_VALUE chooses one), through the catalogue
    // chart when asked: the current menu's input is blocked while it runs.
    void StartLoadSaveOperation(INT32 slot_argument, bool it_is_catalog, INT32 message_mode);
    // Starts saving the profile to the slot: the current menu's input is blocked while it runs.
    void StartSaveOperation(INT32 slot_argument, INT32 message_mode);
    // Steps the long operation; once it has finished, keeps its result, releases it and
    // unblocks the current menu's input (or makes the menus when there are none yet). False
    // when none runs.
    bool UpdateLongOperation();
    // Returns the running long operation, null when none runs.
    GAME_LONG_OPERATION_STATE_CHART *GetLongOperation() const;
    // The result of the last finished long operation: 1 when it failed, else 0.
    UINT8 LastOperationResult = 0;

    META_DECLARE_CLASS()
    // Registers the static "ItHasCrashReport".
    static void RegisterMetaMembers(META_TYPE &type);

private:
    typedef void (GAME_APPLICATION::*CONSTRUCTION_STEP)();
    struct CONSTRUCTION_STEP_ENTRY
    {
        const char *Name;
        CONSTRUCTION_STEP Step;
    };
    static const CONSTRUCTION_STEP_ENTRY ConstructionStepTable[];

    // The construction steps, in order.
    void CreateEngineSingletons();
    void DeclareTypeSizes();
    void MountArchives();
    void ReadGameConfiguration();
    void ReadKeyboardConfiguration();
    void InitializeApplication();
    void SetWindowIcon();
    void HideCursor();
    void PreloadNames();
    void MountStartUpData();
    void ReadApplicationConfiguration();
    void LoadFonts();
    void LoadAudio();
    void SetButtonDictionary();
    void SetStartLanguage();
    void StartSplashPictures();
    void LoadMotions();
    void CreateFileErrorCallback();
    void CreateGameSingletons();
    void CreateProfile();
    void UnmountStartUpData();
    void LoadErrorScreen();
    void CreateMessagePanel();
    void WaitForSplashPictures();
    void EndLoading();
    void MakeMenus();

    // Blocks (true) or unblocks the current menu's input, when there is a menu.
    void SetCurrentPanelInputBlocked(bool it_is_blocked);
    // Keeps the chart as the long operation, blocks the menu's input and starts it.
    void StartLongOperation(GAME_LONG_OPERATION_STATE_CHART *chart, INT32 message_mode);
    // Steps the open message; true while it holds the step.
    bool UpdateMessagePanel();
    // Steps the pause or in-game option panel that is shown; true when one was.
    bool UpdatePausePanels();
    // Tells whether Escape was pressed this step.
    bool IsEscapePressed() const;
    // Tells whether the player's pad pressed its pause button this step.
    bool IsPausePressed(INT32 player_index) const;

    COUNTED_REF_TO_<GAME_MENU_SEQUENCE> MenuSequence;
    COUNTED_REF_TO_<GAME_PAUSE_MENU_PANEL> PauseMenuPanel;
    COUNTED_REF_TO_<GAME_MESSAGE_PANEL> MessagePanel;
    COUNTED_REF_TO_<GAME_INGAME_OPTION_MENU_PANEL> InGameOptionPanel;
    DISPLAY_USER_INTERFACE_REF ErrorUserInterface;
    bool ItIsPaused = false;
    bool LeaveArenaIsAsked = false;
    bool QuitGameIsAsked = false;
    COUNTED_REF_TO_<GAME_LONG_OPERATION_STATE_CHART> LongOperation;
    GAME_TIME_STEP_MANAGER TimeStepManager;
    COUNTED_REF_TO_<GAME_LOADING_SCREEN_CALLBACK> LoadingScreen;
    COUNTED_REF_TO_<PERSISTENT_PHYSICAL_FILE_CALLBACK> SplashPictures;
    COUNTED_REF_TO_<GAME_PROFILE> Profile;
    bool ItHasLoadedTheGame = false;
};
