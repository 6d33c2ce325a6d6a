// The game as a player starts it: the splash pictures, then the main menu in French with its
// music; Escape on the main menu asks to quit, and answering yes ends the program with 0.

#include "COMMON/PRESENTATION/PANEL/game_menu_panels.h"
#include "COMMON/PRESENTATION/PANEL/game_music_manager.h"
#include "COMMON/PRESENTATION/TEST/presentation_program_test_support.h"
#include "COMMON/PRESENTATION/game_application.h"
#include "COMMON/PRESENTATION/presentation_main.h"
#include "HOST/TEST/host_test_window_events.h"
#include "KERNEL/COMMON/FOREIGN/foreign_system.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/persistent_application_pc_xbox.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_configuration.h"
#include "MEDIA/COMMON/DISPLAY/display_list_box.h"
#include "MEDIA/COMMON/DISPLAY/display_user_interface.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_interface_text.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_screen.h"
#include "WORLD/COMMON/INPUT/TEST/input_test_device_layer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
constexpr UINT8 ESCAPE_KEY = 1;
// The frame past which the program is closed as a failure.
constexpr INT32 LAST_FRAME = 300;

INPUT_TEST_SCRIPT *EntryScript = nullptr;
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

// Each frame of the main loop: the menu is checked, then Escape pressed and released, and the
// quit question answered yes.
void PlayFrame()
{
    ++EntryFrameCount;
    GAME_APPLICATION *application = GAME_APPLICATION::GetInstance();
    if (EntryFrameCount == 1)
    {
        CheckMainMenu();
        EntryScript->PushKey(ESCAPE_KEY, true);
    }
    else if (EntryFrameCount == 3)
        EntryScript->PushKey(ESCAPE_KEY, false);
    else if (EntryFrameCount == 4 && application != nullptr)
    {
        ItHasAskedToQuit = application->IsQuitGameAsked() && application->GetMessagePanel().IsShown();
        application->GetMessagePanel().Answer(0);
    }
    else if (EntryFrameCount == LAST_FRAME)
    {
        FailEntry("the program did not quit");
        PushHostCloseButtonEvents(static_cast<HOST_WINDOW *>(GetApplicationWindowHandle()));
    }
}

[[noreturn]] void RunToTheMainMenuAndQuit()
{
    INPUT_TEST_SCRIPT script;
    EntryScript = &script;
    const INPUT_TEST_DEVICE_LAYER_SCOPE scope(script);
    ShortenSplashPictures();
    GRAPHIC_FRAME_HOOKS hooks = GRAPHIC_SCREEN::SetFrameHooks(GRAPHIC_FRAME_HOOKS());
    hooks.TakeSnapshot = &PlayFrame;
    GRAPHIC_SCREEN::SetFrameHooks(hooks);
    const int result = RunInCopyOfRunFolder(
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
