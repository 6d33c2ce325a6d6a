/*
 * Gives the list panels their shared parts: loading the layout and listening to its list box,
 * following the selected line, and reaching the menu sequence for settings and combat. Without a
 * menu sequence, writes are dropped and reads give 0.
 */
#include "COMMON/PRESENTATION/PANEL/game_tutorial_list_panel.h"

#include "COMMON/PRESENTATION/game_menu_sequence.h"
#include "MEDIA/COMMON/DISPLAY/display_list_box.h"

void GAME_TUTORIAL_LIST_PANEL::OnControlMessage(DISPLAY_CONTROL *, const DISPLAY_MESSAGE &message, INT32,
                                                INT32 second)
{
    if (message == DISPLAY_MESSAGE_SelectionMoved)
        SelectedLineIndex = second;
}

DISPLAY_LIST_BOX *GAME_TUTORIAL_LIST_PANEL::LoadList(GAME_MENU_SEQUENCE *menu_sequence)
{
    // The base Load comes first, before the list box is looked up by name.
    GAME_PANEL::Load(menu_sequence);
    AddMessageControl(PRIMITIVE_TEXT(LIST_BOX_NAME));
    UsesSecondJoypad = false;
    return FindListBox(PRIMITIVE_TEXT(LIST_BOX_NAME));
}

void GAME_TUTORIAL_LIST_PANEL::SetSetting(const char *setting_name, INT32 value) const
{
    if (GAME_MENU_SEQUENCE *menu_sequence = GetMenuSequence())
        menu_sequence->SetSetting(PRIMITIVE_NAME(setting_name), value);
}

INT32 GAME_TUTORIAL_LIST_PANEL::GetSetting(const char *setting_name) const
{
    GAME_MENU_SEQUENCE *menu_sequence = GetMenuSequence();
    // A setting never written also falls back to 0, so a first visit starts on the first line.
    return menu_sequence != nullptr ? menu_sequence->GetSetting(PRIMITIVE_NAME(setting_name), 0) : 0;
}

void GAME_TUTORIAL_LIST_PANEL::StartCombatSequence(GAME_COMBAT_SEQUENCE *sequence) const
{
    // The sound plays even when there is no menu sequence to start the combat.
    PlaySound("interface_validate");
    if (GAME_MENU_SEQUENCE *menu_sequence = GetMenuSequence())
        menu_sequence->StartCombatSequence(sequence);
}
