/*
 * Ties the selection of a list box to an integer menu setting and to the acting pad. The setting
 * is read while the panel loads, selection messages then keep SelectedLineIndex up to date, and
 * Update passes validate on to the derived TakeSelectedLine, which can write the line back with
 * KeepSelectedLine.
 */
#include "COMMON/PRESENTATION/PANEL/game_options_list_panel.h"

#include "COMMON/EXECUTION/game_joypad.h"
#include "COMMON/PRESENTATION/game_menu_sequence.h"
#include "MEDIA/COMMON/DISPLAY/display_list_box.h"

void GAME_OPTIONS_LIST_PANEL::Load(GAME_MENU_SEQUENCE *menu_sequence)
{
    // Goes first: it loads the interface that FindListBox searches and runs OnLoaded, so
    // SelectedLineIndex already holds the setting when the box is given its selection.
    GAME_PANEL::Load(menu_sequence);
    AddMessageControl(PRIMITIVE_TEXT(LIST_BOX_NAME));
    UsesSecondJoypad = false;
    if (DISPLAY_LIST_BOX *list_box = FindListBox(PRIMITIVE_TEXT(LIST_BOX_NAME)))
        list_box->SetSelectionIndex(SelectedLineIndex);
}

void GAME_OPTIONS_LIST_PANEL::Update()
{
    GAME_PANEL::Update();
    GAME_JOYPAD *joypad = FindActingJoypad();
    if (joypad == nullptr)
        return;
    if (joypad->GetBackButton()->IsJustPressed())
        RequestPanel(BackPanelIndex, "interface_back");
    else if (joypad->GetValidateButton()->IsJustPressed())
        TakeSelectedLine();
}

void GAME_OPTIONS_LIST_PANEL::KeepSelectedLine()
{
    if (GAME_MENU_SEQUENCE *menu_sequence = GetMenuSequence())
        menu_sequence->SetSetting(PRIMITIVE_NAME(SettingName), SelectedLineIndex);
}

void GAME_OPTIONS_LIST_PANEL::OnLoaded()
{
    if (GAME_MENU_SEQUENCE *menu_sequence = GetMenuSequence())
        SelectedLineIndex = menu_sequence->GetSetting(PRIMITIVE_NAME(SettingName), 0);
}

void GAME_OPTIONS_LIST_PANEL::OnControlMessage(DISPLAY_CONTROL *, const DISPLAY_MESSAGE &message, INT32,
                                               INT32 second)
{
    if (message == DISPLAY_MESSAGE_SelectionMoved)
        SelectedLineIndex = second;
}
