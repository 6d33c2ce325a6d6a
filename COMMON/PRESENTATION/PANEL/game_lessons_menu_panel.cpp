/*
 * Turns the selected line of the list into a combat lesson, or goes back to the tutorial menu.
 * SelectedLineIndex is the shared state: OnLoaded fills it from the setting, Load shows it in the
 * list, Update hands it to the lesson and OnClosing stores it. BackRequested links Update to
 * OnClosing, so that the way out decides whether the settings are written.
 */
#include "COMMON/PRESENTATION/PANEL/game_lessons_menu_panel.h"

#include "COMMON/EXECUTION/game_joypad.h"
#include "COMMON/EXECUTION/game_tutorial.h"
#include "COMMON/PRESENTATION/PANEL/game_menu_panel_entry.h"
#include "COMMON/PRESENTATION/PANEL/game_tutorial_menu_panel.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "MEDIA/COMMON/DISPLAY/display_list_box.h"

namespace
{
// The lesson kind of the tutorial sequence.
constexpr INT32 LESSON_COMBAT_KIND = 2;
} // namespace

GAME_LESSONS_MENU_PANEL::GAME_LESSONS_MENU_PANEL()
{
    SetMenuPanelEntryFileNames(*this, "GAME_LESSONS_MENU_PANEL");
}

void GAME_LESSONS_MENU_PANEL::Load(GAME_MENU_SEQUENCE *menu_sequence)
{
    if (DISPLAY_LIST_BOX *list_box = LoadList(menu_sequence))
        list_box->SetSelectionIndex(SelectedLineIndex);
}

void GAME_LESSONS_MENU_PANEL::Update()
{
    GAME_PANEL::Update();
    GAME_JOYPAD *joypad = FindActingJoypad();
    if (joypad == nullptr)
        return;
    // Back is tested first, so it wins when both buttons are pressed in the same frame.
    if (joypad->GetBackButton()->IsJustPressed())
    {
        // Set before the request, so that OnClosing finds it whenever the screen closes.
        BackRequested = true;
        RequestPanel(GAME_TUTORIAL_MENU_PANEL::PANEL_INDEX, "interface_back");
    }
    else if (joypad->GetValidateButton()->IsJustPressed())
    {
        const COUNTED_REF_TO_<GAME_TUTORIAL> lesson(new GAME_TUTORIAL);
        // The line index is the lesson's index, so the order of the lines in the list decides
        // which lesson starts.
        lesson->Configure(LESSON_COMBAT_KIND, SelectedLineIndex);
        StartCombatSequence(lesson.Get());
    }
}

void GAME_LESSONS_MENU_PANEL::OnLoaded()
{
    SelectedLineIndex = GetSetting(SELECTION_SETTING_NAME);
}

void GAME_LESSONS_MENU_PANEL::OnClosing()
{
    if (BackRequested)
        return;
    SetSetting(SELECTION_SETTING_NAME, SelectedLineIndex);
    SetSetting(RETURN_MENU_SETTING_NAME, PANEL_INDEX);
}

META_DEFINE_NAMED_CLASS(GAME_LESSONS_MENU_PANEL, "GAME_LESSONS_MENU_PANEL")
REGISTER_MODULE_INIT(RegisterMenuPanel<GAME_LESSONS_MENU_PANEL>, "GAME_LESSONS_MENU_PANEL", "QOR_KERNEL",
                     nullptr);
