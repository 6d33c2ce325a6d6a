// The game as a player starts it: the splash pictures, then the main menu in French with its
// music; Escape on the main menu asks to quit, and answering yes ends the program with 0.

#include "COMMON/EXECUTION/game_combat_screen.h"
#include "COMMON/EXECUTION/game_input.h"
#include "COMMON/EXECUTION/game_judoka_pair_state_chart.h"
#include "COMMON/EXECUTION/game_quickplay_combat_sequence.h"
#include "COMMON/PRESENTATION/PANEL/game_main_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_music_manager.h"
#include "COMMON/PRESENTATION/PANEL/game_options_menu_panel.h"
#include "COMMON/PRESENTATION/TEST/presentation_menu_drive.h"
#include "COMMON/PRESENTATION/TEST/presentation_program_test_support.h"
#include "COMMON/PRESENTATION/game_application.h"
#include "COMMON/PRESENTATION/presentation_main.h"
#include "HOST/TEST/host_test_window_events.h"
#include "KERNEL/COMMON/FOREIGN/foreign_system.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/FILE/persistent_physical_file_callback.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/persistent_application_pc_xbox.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_configuration.h"
#include "MEDIA/COMMON/AUDIO/audio_system_fmod.h"
#include "MEDIA/COMMON/DISPLAY/display_list_box.h"
#include "MEDIA/COMMON/DISPLAY/display_user_interface.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_font_pool.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_interface_text.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_screen.h"
#include "WORLD/COMMON/INPUT/TEST/input_test_device_layer.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

// A named frame, so that the crash report has a known one.
__attribute__((noinline)) void CrashDuringTheGameStart(int *address)
{
    *static_cast<volatile int *>(address) = 1;
}

namespace
{
// The frame past which the program is closed as a failure.
constexpr INT32 LAST_FRAME = 300;

INT32 EntryFrameCount = 0;
std::string EntryFailures;
bool ItHasSeenTheMenu = false;
bool ItHasAskedToQuit = false;

void FailEntry(const std::string &text)
{
    EntryFailures += text + "\n";
}

// The first frame of the main loop: the main menu is up, in French, with its music.
void CheckMainMenu()
{
    GAME_APPLICATION *application = GAME_APPLICATION::GetInstance();
    if (application == nullptr || application->GetMenuSequence() == nullptr)
        return FailEntry("no menus");
    if (application->GetMenuSequence()->GetPanelIndex() != GAME_MAIN_MENU_PANEL::PANEL_INDEX)
        FailEntry("not on the main menu");
    DISPLAY_USER_INTERFACE *menu =
        DISPLAY_USER_INTERFACE::FindShownUserInterface(PRIMITIVE_TEXT("game_start_menu"));
    if (menu == nullptr)
        return FailEntry("game_start_menu not shown");
    FOREIGN_SYSTEM *foreign_system = FOREIGN_SYSTEM::GetInstance();
    if (std::string(foreign_system->GetLanguageName().GetNameCharacters()) != "french")
        FailEntry("the language is not French");
    const DISPLAY_LIST_BOX *list_box =
        dynamic_cast<const DISPLAY_LIST_BOX *>(menu->FindControlByName(PRIMITIVE_TEXT("LISTBOX_START_MENU")));
    if (list_box == nullptr || list_box->InterfaceTextTable.GetItemCount() != 6)
        return FailEntry("the menu has not six lines");
    if (!(list_box->InterfaceTextTable[4]->Text ==
          foreign_system->GetTranslation(PRIMITIVE_NAME("OPTIONS"))) ||
        !(list_box->InterfaceTextTable[5]->Text == foreign_system->GetTranslation(PRIMITIVE_NAME("QUIT"))))
        FailEntry("lines 4 and 5 do not read OPTIONS and QUIT");
    const GAME_MUSIC_MANAGER &music = GAME_MUSIC_MANAGER::GetInstance();
    if (std::string(music.GetMusicName().GetNameCharacters()) != "main_menu_music" ||
        music.GetMusic() == nullptr)
        FailEntry("main_menu_music not started");
    INT32 argument_count = 0;
    if (!SCRIPT_CONFIGURATION::GetInstance()->FindInt32(argument_count,
                                                        PRIMITIVE_TEXT("APPLICATION\\ArgumentCount")) ||
        argument_count != 2)
        FailEntry("the two arguments are not in the configuration");
    ItHasSeenTheMenu = true;
}

// Each frame of the main loop: the menu is checked, then Escape asks to quit, left moves to
// "Yes" and validate answers it, each key pressed and released.
void PlayFrame()
{
    ++EntryFrameCount;
    GAME_APPLICATION *application = GAME_APPLICATION::GetInstance();
    if (EntryFrameCount == 1)
    {
        CheckMainMenu();
        PushGameKey(ESCAPE_KEY, true);
    }
    else if (EntryFrameCount == 3)
        PushGameKey(ESCAPE_KEY, false);
    else if (EntryFrameCount == 5 && application != nullptr)
    {
        ItHasAskedToQuit = application->IsQuitGameAsked() && application->GetMessagePanel().IsShown();
        PushGameKey(LEFT_KEY, true);
    }
    else if (EntryFrameCount == 7)
        PushGameKey(LEFT_KEY, false);
    else if (EntryFrameCount == 9)
        PushGameKey(RETURN_KEY, true);
    else if (EntryFrameCount == 11)
        PushGameKey(RETURN_KEY, false);
    else if (EntryFrameCount == LAST_FRAME)
    {
        FailEntry("the program did not quit");
        PushHostCloseButtonEvents(static_cast<HOST_WINDOW *>(GetApplicationWindowHandle()));
    }
}

[[noreturn]] void RunToTheMainMenuAndQuit()
{
    const int result = RunGameWithKeys(&PlayFrame,
                                       []
                                       {
                                           char program_name[] = "main.exe";
                                           char first[] = "-first";
                                           char second[] = "second argument";
                                           char *argument_table[] = {program_name, first, second, nullptr};
                                           return int(RunProgram(3, argument_table));
                                       });
    if (!ItHasAskedToQuit)
        FailEntry("Escape did not ask to quit");
    std::fprintf(stderr, "result %d, %d frames, menu %d\n%s", result, EntryFrameCount, ItHasSeenTheMenu,
                 EntryFailures.c_str());
    std::exit(result == 0 && ItHasSeenTheMenu && EntryFailures.empty() ? 0 : 1);
}
} // namespace

// The program shuts every module down, so it runs in a child process.
TEST(GameEntry, TheGameOpensOnItsMainMenuAndEscapeThenYesQuitsIt)
{
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT(RunToTheMainMenuAndQuit(), testing::ExitedWithCode(0), "result 0, [0-9]+ frames, menu 1\n$");
}

namespace
{
// The AI level of the bout started from the menus; the scripts read it counted from 1.
constexpr INT32 AI_LEVEL = 2;
// The frame at which the bout's fighting has begun.
constexpr INT32 FIGHTING_FRAME = 120;

REAL32 ReadAIStrength = -1.0f;
REAL32 ReadStamina = -1.0f;

// Starts a quick-play bout against the computer from the main menu, then reads what the
// opponent's scripts read, then closes the window.
void PlayBoutFrame()
{
    ++EntryFrameCount;
    if (EntryFrameCount == 1)
        StartBoutFromFrameHook("traditional", AI_LEVEL);
    else if (EntryFrameCount == FIGHTING_FRAME)
    {
        const GAME_JUDOKA_PAIR_STATE_CHART &chart = GAME_JUDOKA_PAIR_STATE_CHART::GetInstance();
        ReadAIStrength = chart.GetAIStrength();
        ReadStamina = chart.GetStamina(1);
        PushHostCloseButtonEvents(static_cast<HOST_WINDOW *>(GetApplicationWindowHandle()));
    }
}

[[noreturn]] void RunABoutFromTheMenus()
{
    const int result = RunGameWithKeys(&PlayBoutFrame);
    std::fprintf(stderr, "result %d, AI strength %g, stamina %g\n", result, ReadAIStrength, ReadStamina);
    std::exit(result == 0 && ReadAIStrength == REAL32(AI_LEVEL + 1) && ReadStamina > 0.0f ? 0 : 1);
}

// Crashes once the game configuration has been read.
void CrashAfterTheGameConfiguration(const char *step_name)
{
    if (std::string(step_name) == "keyboard configuration")
        CrashDuringTheGameStart(reinterpret_cast<int *>(std::uintptr_t(16)));
}

[[noreturn]] void CrashWithTheReportAsked()
{
    ShortenSplashPictures();
    GAME_APPLICATION::SetConstructionObserver(&CrashAfterTheGameConfiguration);
    std::exit(RunInCopyOfRunFolder(&RunGameProgram,
                                   []
                                   {
                                       // A loose file of the PC folder comes before the archive's.
                                       std::ofstream("PC/game_configuration.txt")
                                           << "initialize GAME_APPLICATION\n    ItHasCrashReport = true\n";
                                   }));
}
} // namespace

// In a bout started from the menus the opponent's scripts read the sequence's AI level and the
// fighting pair's staminas.
TEST(GameEntry, ABoutStartedFromTheMenusGivesTheScriptsItsAILevelAndTheStaminas)
{
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT(RunABoutFromTheMenus(), testing::ExitedWithCode(0),
                "result 0, AI strength 3, stamina [0-9.]+\n$");
}

// The configuration asks for the crash report: a fault after it is read leaves the report,
// its call stack naming the faulting function.
TEST(GameEntry, TheConfigurationInstallsTheCrashReport)
{
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT(CrashWithTheReportAsked(), testing::KilledBySignal(SIGSEGV),
                "Crash dump file\nsignal: 11 SIGSEGV(.|\n)*CrashDuringTheGameStart(.|\n)*"
                "Crash dump file: [^\n]*/crash_[0-9]+_[0-9]+_[0-9]+-[0-9]+_[0-9]+\\.mdmp\n$");
    // The reports this test wrote beside the program go.
    const std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    for (const auto &entry : std::filesystem::directory_iterator(folder))
    {
        const std::string name = entry.path().filename().string();
        if (name.rfind("crash_", 0) != 0 || entry.path().extension() != ".mdmp")
            continue;
        std::stringstream report;
        report << std::ifstream(entry.path()).rdbuf();
        if (report.str().find("CrashDuringTheGameStart") != std::string::npos)
            std::filesystem::remove(entry.path());
    }
}

namespace
{
const MENU_ACTION MENU_ACTION_TABLE[] = {
    {"the first visit keeps line 0", 0,
     [](GAME_APPLICATION &application)
     { return GetMainMenu(application) != nullptr && GetKeptLine(application) == 0 && IsMusicPlaying(); },
     nullptr},
    {"down", DOWN_KEY,
     [](GAME_APPLICATION &application) { return GetMainMenu(application)->GetSelectionIndex() == 1; },
     nullptr},
    {"down", DOWN_KEY, nullptr, nullptr},
    {"down", DOWN_KEY, nullptr, nullptr},
    {"down to the options", DOWN_KEY,
     [](GAME_APPLICATION &application) { return GetMainMenu(application)->GetSelectionIndex() == 4; },
     nullptr},
    {"the options stop the music", RETURN_KEY,
     [](GAME_APPLICATION &application)
     {
         return application.GetMenuSequence()->GetPanelIndex() == GAME_OPTIONS_MENU_PANEL::PANEL_INDEX &&
                GetMainMenu(application) == nullptr && !IsMusicPlaying() && GetKeptLine(application) == 4;
     },
     nullptr},
    {"back on the main menu at the options' line, its music again", ESCAPE_KEY,
     [](GAME_APPLICATION &application)
     {
         return GetMainMenu(application) != nullptr && GetMainMenu(application)->GetSelectionIndex() == 4 &&
                IsMusicPlaying();
     },
     nullptr},
    {"down to quit", DOWN_KEY, nullptr, nullptr},
    {"the quit question keeps the music", RETURN_KEY,
     [](GAME_APPLICATION &application)
     { return application.IsQuitGameAsked() && application.GetMessagePanel().IsShown() && IsMusicPlaying(); },
     nullptr},
    {"no leaves the menu as it was", RETURN_KEY,
     [](GAME_APPLICATION &application)
     {
         return !application.GetMessagePanel().IsShown() && !application.IsQuitGameAsked() &&
                GetMainMenu(application) != nullptr &&
                !GetMainMenu(application)->GetUserInterface()->InputIsDisabled && IsMusicPlaying();
     },
     nullptr},
    {"validate on quit again", RETURN_KEY,
     [](GAME_APPLICATION &application) { return application.IsQuitGameAsked(); }, nullptr},
    {"left to yes", LEFT_KEY, nullptr, nullptr},
    {"yes quits", RETURN_KEY, nullptr, nullptr},
};
} // namespace

// The main menu on the keyboard: the line is kept across a screen, the options stop the music
// and the main menu starts it again, the quit question keeps it, and a refused question leaves
// the menu as it was.
TEST(GameEntry, TheMainMenuKeepsItsLineAndItsMusicByLine)
{
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT(PlayMenuActions(MENU_ACTION_TABLE, INT32(std::size(MENU_ACTION_TABLE))),
                testing::ExitedWithCode(0), "result 0, 12 of 13 actions\n$");
}

namespace
{

bool IsBoutRunning(GAME_APPLICATION &application)
{
    return application.GetLevel().GetRunningSequence() != nullptr;
}

bool IsPauseMenuUp(GAME_APPLICATION &application)
{
    return application.IsPaused() && application.GetPauseMenuPanel()->IsShown();
}

// A bout started from the main menu, paused with Start, asked to leave twice from the pause: a
// refusal shows the pause menu again, still paused; yes ends the bout for the main menu.
const MENU_ACTION PAUSE_ACTION_TABLE[] = {
    {"the main menu starts a bout", 0,
     [](GAME_APPLICATION &application) { return GetMainMenu(application) != nullptr; },
     [](GAME_APPLICATION &) { StartBoutFromFrameHook("traditional", AI_LEVEL); }},
    {"the bout runs", 0,
     [](GAME_APPLICATION &application) { return IsBoutRunning(application) && !application.IsPaused(); },
     nullptr},
    {"Start pauses the bout", SPACE_KEY, &IsPauseMenuUp, nullptr},
    {"down", DOWN_KEY, nullptr, nullptr},
    {"down to leave the arena", DOWN_KEY,
     [](GAME_APPLICATION &application)
     {
         return application.GetPauseMenuPanel()->GetSelectedLineIndex() ==
                GAME_PAUSE_MENU_PANEL::LEAVE_ARENA_LINE;
     },
     nullptr},
    {"the question keeps the bout paused", RETURN_KEY,
     [](GAME_APPLICATION &application)
     {
         return application.IsPaused() && application.IsLeaveArenaAsked() &&
                application.GetMessagePanel().IsShown() && !application.GetPauseMenuPanel()->IsShown();
     },
     nullptr},
    {"no shows the pause menu again", RETURN_KEY, &IsPauseMenuUp, nullptr},
    {"the second question", RETURN_KEY,
     [](GAME_APPLICATION &application) { return application.GetMessagePanel().IsShown(); }, nullptr},
    {"left to yes", LEFT_KEY, nullptr, nullptr},
    {"yes leaves the arena for the main menu", RETURN_KEY,
     [](GAME_APPLICATION &application)
     {
         return !IsBoutRunning(application) && !application.IsPaused() &&
                GetMainMenu(application) != nullptr && !GAME_COMBAT_SCREEN::GetInstance().IsShown();
     },
     [](GAME_APPLICATION &application) { application.AskQuitGame(0); }},
    {"left to yes", LEFT_KEY, nullptr, nullptr},
    {"yes quits", RETURN_KEY, nullptr, nullptr},
};
} // namespace

TEST(GameEntry, APausedBoutAsksToLeaveAndARefusalShowsThePauseMenuAgain)
{
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT(PlayMenuActions(PAUSE_ACTION_TABLE, INT32(std::size(PAUSE_ACTION_TABLE))),
                testing::ExitedWithCode(0), "result 0, 11 of 12 actions\n$");
}

namespace
{
// What holds as a construction step begins: what the steps before it made.
struct STEP_CHECK
{
    const char *StepName;
    const char *What;
    bool (*Check)();
};

bool HasFile(const char *name)
{
    return PERSISTENT_SYSTEM::GetInstance().HasInputFile(PRIMITIVE_TEXT(name));
}

// The construction steps in the order the game makes itself.
const char *const CONSTRUCTION_STEP_NAMES[] = {
    "engine singletons",
    "type sizes",
    "archives",
    "game configuration",
    "keyboard configuration",
    "application",
    "window icon",
    "cursor",
    "names",
    "start-up archive",
    "application configuration",
    "fonts",
    "audio",
    "button dictionary",
    "start language",
    "splash pictures",
    "motions",
    "file-error callback",
    "game singletons",
    "profile",
    "gameplay configuration",
    "start-up archive unmounted",
    "error screen",
    "message panel",
    "splash pictures ended",
    "loading ended",
    "menus",
};

const STEP_CHECK STEP_CHECK_TABLE[] = {
    {"game configuration", "the data is mounted", [] { return HasFile("game_configuration.txt"); }},
    {"application", "the key tables are read",
     [] { return GAME_INPUT::GetKeyCode(GAME_INPUT::PLAYER_ALONE_TABLE, 54) == 28; }},
    {"window icon", "the window is open", [] { return GetApplicationWindowHandle() != nullptr; }},
    {"audio", "the fonts are pooled", [] { return GRAPHIC_FONT_POOL::GetInstance().GetFontCount() > 0; }},
    {"button dictionary", "the six bank files are loaded",
     [] { return AUDIO_SYSTEM::GetInstance()->SoundPool.Banks.GetItemCount() >= 6; }},
    {"start language", "the buttons' names are the keyboard's",
     []
     {
         return std::string(FOREIGN_SYSTEM::GetInstance()->GetSharedDictionaryName().GetCharacters()) ==
                "gameplay_buttons";
     }},
    {"splash pictures", "the language is French",
     [] {
         return std::string(FOREIGN_SYSTEM::GetInstance()->GetLanguageName().GetNameCharacters()) == "french";
     }},
    {"motions", "the splash pictures run on the service thread", [] { return HasServiceThread(); }},
    {"profile", "the graph and the technique table are made",
     [] { return GAME_JUDOKA_PAIR_STATE_CHART::GetInstance().GetStateCount() > 0; }},
    {"menus", "the splash pictures have ended and the loading with them",
     []
     { return !HasServiceThread() && GAME_APPLICATION::GetInstance()->GetErrorUserInterface() != nullptr; }},
};

std::vector<std::string> StepLog;

void LogAndCheckStep(const char *step_name)
{
    StepLog.push_back(step_name);
    for (const STEP_CHECK &check : STEP_CHECK_TABLE)
        if (std::string(check.StepName) == step_name && !check.Check())
            FailEntry(std::string(step_name) + ": " + check.What);
}

void CloseAtOnce()
{
    if (++EntryFrameCount == 1)
        PushHostCloseButtonEvents(static_cast<HOST_WINDOW *>(GetApplicationWindowHandle()));
}

[[noreturn]] void LogTheConstruction()
{
    GAME_APPLICATION::SetConstructionObserver(&LogAndCheckStep);
    const int result = RunGameWithKeys(&CloseAtOnce);
    std::string missing;
    for (size_t index = 0; index < std::size(CONSTRUCTION_STEP_NAMES); ++index)
        if (index >= StepLog.size() || StepLog[index] != CONSTRUCTION_STEP_NAMES[index])
            missing += std::string(CONSTRUCTION_STEP_NAMES[index]) + " ";
    std::fprintf(stderr, "result %d, %d steps logged, out of order: %s\n%s", result, INT32(StepLog.size()),
                 missing.c_str(), EntryFailures.c_str());
    std::exit(result == 0 && missing.empty() && EntryFailures.empty() ? 0 : 1);
}
} // namespace

// Each construction step begins on what the steps before it made.
TEST(GameEntry, TheConstructionStepsRunInOrderEachOnWhatTheOnesBeforeMade)
{
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT(LogTheConstruction(), testing::ExitedWithCode(0),
                "result 0, 27 steps logged, out of order: \n$");
}
