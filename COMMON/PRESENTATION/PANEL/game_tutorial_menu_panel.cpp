/*
 * Shows the tutorial's choices and turns a validated line into a screen change or a bout. LoadList
 * gives Load the list box to fit to the four lines, SelectedLineIndex holds the line, and Update
 * acts on it through the acting pad. The menu sequence's settings carry the line and the return
 * screen past the panel's closing.
 */
#include "COMMON/PRESENTATION/PANEL/game_tutorial_menu_panel.h"

#include "COMMON/EXECUTION/game_joypad.h"
#include "COMMON/EXECUTION/game_turn_based_combat_sequence.h"
#include "COMMON/PRESENTATION/PANEL/game_lessons_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_main_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_menu_panel_entry.h"
#include "COMMON/PRESENTATION/PANEL/game_training_menu_panel.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "MEDIA/COMMON/DISPLAY/display_list_box.h"

namespace
{
// The tutorial menu's lines.
enum TUTORIAL_LINE
{
    // The values are compared with the list's selection index, 0 to 3, so their order must match
    // the rows, with Back at LINE_COUNT - 1.
    TUTORIAL_LINE_Lessons,
    TUTORIAL_LINE_Training,
    TUTORIAL_LINE_TurnBasedBout,
    TUTORIAL_LINE_Back
};
} // namespace

GAME_TUTORIAL_MENU_PANEL::GAME_TUTORIAL_MENU_PANEL()
{
    SetMenuPanelEntryFileNames(*this, "GAME_TUTORIAL_MENU_PANEL");
}

void GAME_TUTORIAL_MENU_PANEL::Load(GAME_MENU_SEQUENCE *menu_sequence)
{
    DISPLAY_LIST_BOX *list_box = LoadList(menu_sequence);
    if (list_box == nullptr)
        return;
    // A longer list is cut to four lines; a shorter one is not extended.
    if (list_box->ItemTable.GetItemCount() > LINE_COUNT)
        list_box->SetItemCount(LINE_COUNT);
    SetListItemLabel(*list_box, TUTORIAL_LINE_Back, PRIMITIVE_NAME("BACK"));
    list_box->SetSelectionIndex(SelectedLineIndex);
}

void GAME_TUTORIAL_MENU_PANEL::Update()
{
    GAME_PANEL::Update();
    GAME_JOYPAD *joypad = FindActingJoypad();
    if (joypad == nullptr)
        return;
    const bool it_validates = joypad->GetValidateButton()->IsJustPressed();
    // Back is tested first, so back and validate pressed in the same step leave the menu.
    if (joypad->GetBackButton()->IsJustPressed() || (it_validates && SelectedLineIndex == TUTORIAL_LINE_Back))
    {
        RequestPanel(GAME_MAIN_MENU_PANEL::PANEL_INDEX, "interface_back");
        BackRequested = true;
        return;
    }
    if (!it_validates)
        return;
    switch (SelectedLineIndex)
    {
    case TUTORIAL_LINE_Lessons:
        RequestPanel(GAME_LESSONS_MENU_PANEL::PANEL_INDEX, "interface_validate");
        break;
    case TUTORIAL_LINE_Training:
        RequestPanel(GAME_TRAINING_MENU_PANEL::PANEL_INDEX, "interface_validate");
        break;
    case TUTORIAL_LINE_TurnBasedBout:
    {
        // The braces are needed: without them default would jump past this initialised local,
        // which C++ forbids.
        const COUNTED_REF_TO_<GAME_TURN_BASED_COMBAT_SEQUENCE> sequence(new GAME_TURN_BASED_COMBAT_SEQUENCE);
        StartCombatSequence(sequence.Get());
        break;
    }
    default:
        break;
    }
}

void GAME_TUTORIAL_MENU_PANEL::OnLoaded()
{
    SelectedLineIndex = GetSetting(SELECTION_SETTING_NAME);
}

void GAME_TUTORIAL_MENU_PANEL::OnClosing()
{
    if (!BackRequested)
        SetSetting(SELECTION_SETTING_NAME, SelectedLineIndex);
    SetSetting(RETURN_MENU_SETTING_NAME, PANEL_INDEX);
}

META_DEFINE_NAMED_CLASS(GAME_TUTORIAL_MENU_PANEL, "GAME_TUTORIAL_MENU_PANEL")
REGISTER_MODULE_INIT(RegisterMenuPanel<GAME_TUTORIAL_MENU_PANEL>, "GAME_TUTORIAL_MENU_PANEL", "QOR_KERNEL",
                     nullptr);
