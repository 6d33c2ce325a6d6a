/*
 * Runs the main menu from a fixed table that gives each line a screen to open and a music choice.
 * SelectionIndex is the state the methods share: OnLoaded reads it from the menu sequence's
 * setting, OnControlMessage follows the list, and KeepSelection writes it back. Update waits for
 * player one's validate button, stores the line, then passes it to RunLine. RunLine either
 * requests a panel from the menu sequence or has the application ask about quitting.
 */
#include "COMMON/PRESENTATION/PANEL/game_main_menu_panel.h"

#include "COMMON/EXECUTION/game_input.h"
#include "COMMON/EXECUTION/game_joypad.h"
#include "COMMON/PRESENTATION/PANEL/game_championship_judoka_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_judoka_presentation_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_menu_panel_entry.h"
#include "COMMON/PRESENTATION/PANEL/game_music_manager.h"
#include "COMMON/PRESENTATION/PANEL/game_options_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_quickplay_judoka_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_tutorial_menu_panel.h"
#include "COMMON/PRESENTATION/game_application.h"
#include "COMMON/PRESENTATION/game_menu_sequence.h"
#include "KERNEL/COMMON/FOREIGN/foreign_system.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "MEDIA/COMMON/AUDIO/audio_system_fmod.h"
#include "MEDIA/COMMON/DISPLAY/display_list_box.h"
#include "MEDIA/COMMON/DISPLAY/display_user_interface.h"
#include "WORLD/COMMON/INPUT/input_system.h"

GAME_MAIN_MENU_PANEL::GAME_MAIN_MENU_PANEL()
{
    SetMenuPanelEntryFileNames(*this, "GAME_MAIN_MENU_PANEL");
}

namespace
{
// What a line of the main menu does: the screen it opens (NO_PANEL for the quit question) and
// whether the menu music stops.
struct MAIN_MENU_LINE
{
    INT32 PanelIndex;
    bool ItStopsTheMusic;
};

const MAIN_MENU_LINE MAIN_MENU_LINE_TABLE[GAME_MAIN_MENU_PANEL::LINE_COUNT] = {
    {GAME_QUICKPLAY_JUDOKA_MENU_PANEL::PANEL_INDEX, true},
    {GAME_CHAMPIONSHIP_JUDOKA_MENU_PANEL::PANEL_INDEX, false},
    {GAME_JUDOKA_PRESENTATION_MENU_PANEL::PANEL_INDEX, false},
    {GAME_TUTORIAL_MENU_PANEL::PANEL_INDEX, true},
    {GAME_OPTIONS_MENU_PANEL::PANEL_INDEX, true},
    {GAME_MENU_SEQUENCE::NO_PANEL, false},
};

// The labels of the last two lines.
const char *const RELABELLED_LINE_TABLE[2] = {"OPTIONS", "QUIT"};
} // namespace

void GAME_MAIN_MENU_PANEL::Load(GAME_MENU_SEQUENCE *menu_sequence)
{
    GAME_PANEL::Load(menu_sequence);
    GAME_JOYPAD::SelectKeyboardLayout(true);
    AddMessageControl(PRIMITIVE_TEXT(LIST_BOX_NAME));
    DISPLAY_LIST_BOX *list_box = FindListBox(PRIMITIVE_TEXT(LIST_BOX_NAME));
    if (list_box != nullptr)
    {
        // A longer list is cut so that every line has a row in the table; a shorter one is left as
        // it is.
        if (list_box->ItemTable.GetItemCount() > LINE_COUNT)
            list_box->SetItemCount(LINE_COUNT);
        FOREIGN_SYSTEM *foreign_system = FOREIGN_SYSTEM::GetInstance();
        for (INT32 index = 0; index < 2 && foreign_system != nullptr; ++index)
        {
            const INT32 line_index = LINE_COUNT - 2 + index;
            if (line_index < list_box->ItemTable.GetItemCount())
                list_box->SetItemText(
                    line_index, foreign_system->GetTranslation(PRIMITIVE_NAME(RELABELLED_LINE_TABLE[index])));
        }
        // Selected after the cut and the new texts, when the list has its final lines.
        list_box->SetSelectionIndex(SelectionIndex);
    }
    GAME_MUSIC_MANAGER::GetInstance().PlayMainMenuMusic();
    if (INPUT_SYSTEM *input_system = INPUT_SYSTEM::GetCurrent())
        input_system->SetInactivityTime(PRIMITIVE_TIME(0.0f));
}

void GAME_MAIN_MENU_PANEL::Update()
{
    GAME_PANEL::Update();
    // A question up over the menu holds its input.
    if (GetUserInterface() == nullptr || GetUserInterface()->InputIsDisabled)
        return;
    const GAME_INPUT *input = GAME_INPUT::GetInstance();
    // The joypad is looked up only once player one is known to have one.
    if (input == nullptr || !input->HasPlayerJoypad(0))
        return;
    const INPUT_BUTTON *validate = input->GetPlayerJoypad(0)->GetValidateButton();
    if (validate == nullptr || !validate->IsJustPressed())
        return;
    // Stored before the action runs, so the setting already holds the line whatever the action
    // leads to.
    KeepSelection();
    RunLine(SelectionIndex);
}

void GAME_MAIN_MENU_PANEL::RunLine(INT32 line_index)
{
    // Guards the table access: an index below 0 or above 5 has no row, so nothing happens, not
    // even the sound.
    if (line_index < 0 || line_index >= LINE_COUNT)
        return;
    const MAIN_MENU_LINE &line = MAIN_MENU_LINE_TABLE[line_index];
    // A line whose screen the game does not have does nothing.
    if (line.PanelIndex != GAME_MENU_SEQUENCE::NO_PANEL && !GAME_PANEL_FACTORY::HasEntry(line.PanelIndex))
        return;
    // Played after the checks, so a line that is refused stays silent.
    if (AUDIO_SYSTEM *audio = AUDIO_SYSTEM::GetInstance())
        audio->PlaySound(PRIMITIVE_NAME("interface_validate"));
    if (line.PanelIndex != GAME_MENU_SEQUENCE::NO_PANEL)
    {
        if (GAME_MENU_SEQUENCE *menu_sequence = GetMenuSequence())
            menu_sequence->RequestPanel(line.PanelIndex);
    }
    else if (GAME_APPLICATION *application = GAME_APPLICATION::GetInstance())
        application->AskQuitGame(0);
    // Reached after the request, and only by lines that passed the checks: a line whose screen is
    // not registered leaves the music playing. Quick play, tutorial and options stop it;
    // championship, career and the quit question let it go on.
    if (line.ItStopsTheMusic)
        GAME_MUSIC_MANAGER::GetInstance().StopMusic();
}

void GAME_MAIN_MENU_PANEL::OnLoaded()
{
    GAME_MENU_SEQUENCE *menu_sequence = GetMenuSequence();
    if (menu_sequence == nullptr)
        return;
    // The setting is created at 0 when absent, so later readers find it. On a return visit a
    // stored 3 puts the selection back on the tutorial line. Without a menu sequence
    // SelectionIndex keeps the value it had.
    const PRIMITIVE_NAME setting_name(SELECTION_SETTING_NAME);
    if (!menu_sequence->HasSetting(setting_name))
        menu_sequence->SetSetting(setting_name, 0);
    SelectionIndex = menu_sequence->GetSetting(setting_name, 0);
}

void GAME_MAIN_MENU_PANEL::OnClosing()
{
    KeepSelection();
}

void GAME_MAIN_MENU_PANEL::OnControlMessage(DISPLAY_CONTROL *, const DISPLAY_MESSAGE &message, INT32,
                                            INT32 second)
{
    // The second value of this message is the new line. Other messages leave the selection alone.
    if (message == DISPLAY_MESSAGE_SelectionMoved)
        SelectionIndex = second;
}

void GAME_MAIN_MENU_PANEL::KeepSelection()
{
    // Called both on validate and on closing, so a line that was only moved to is kept as well.
    if (GAME_MENU_SEQUENCE *menu_sequence = GetMenuSequence())
        menu_sequence->SetSetting(PRIMITIVE_NAME(SELECTION_SETTING_NAME), SelectionIndex);
}

META_DEFINE_NAMED_CLASS(GAME_MAIN_MENU_PANEL, "GAME_MAIN_MENU_PANEL")
REGISTER_MODULE_INIT(RegisterMenuPanel<GAME_MAIN_MENU_PANEL>, "GAME_MAIN_MENU_PANEL", "QOR_KERNEL", nullptr);
