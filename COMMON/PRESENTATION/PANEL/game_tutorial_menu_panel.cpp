#include "COMMON/PRESENTATION/PANEL/game_tutorial_menu_panel.h"

#include "COMMON/EXECUTION/game_input.h"
#include "COMMON/EXECUTION/game_joypad.h"
#include "COMMON/EXECUTION/game_turn_based_combat_sequence.h"
#include "COMMON/EXECUTION/game_tutorial.h"
#include "COMMON/PRESENTATION/PANEL/game_main_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_training_menu_panel.h"
#include "COMMON/PRESENTATION/game_menu_sequence.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "MEDIA/COMMON/DISPLAY/display_list_box.h"
#include "MEDIA/COMMON/DISPLAY/display_user_interface.h"

namespace
{
// The tutorial menu's lines.
enum TUTORIAL_LINE
{
    TUTORIAL_LINE_Lessons,
    TUTORIAL_LINE_Training,
    TUTORIAL_LINE_TurnBasedBout,
    TUTORIAL_LINE_Back
};

// The lesson kind of the tutorial sequence.
constexpr INT32 LESSON_COMBAT_KIND = 2;
} // namespace

void GAME_TUTORIAL_LIST_PANEL::OnControlMessage(DISPLAY_CONTROL *, const DISPLAY_MESSAGE &message, INT32,
                                                INT32 second)
{
    if (message == DISPLAY_MESSAGE_SelectionMoved)
        SelectedLineIndex = second;
}

DISPLAY_LIST_BOX *GAME_TUTORIAL_LIST_PANEL::LoadList(GAME_MENU_SEQUENCE *menu_sequence)
{
    GAME_PANEL::Load(menu_sequence);
    AddMessageControl(PRIMITIVE_TEXT(LIST_BOX_NAME));
    UsesSecondJoypad = false;
    return FindListBox(PRIMITIVE_TEXT(LIST_BOX_NAME));
}

GAME_JOYPAD *GAME_TUTORIAL_LIST_PANEL::FindActingJoypad() const
{
    const DISPLAY_USER_INTERFACE *user_interface = GetUserInterface();
    if (user_interface == nullptr || user_interface->InputIsDisabled)
        return nullptr;
    const GAME_INPUT *input = GAME_INPUT::GetInstance();
    return input != nullptr && input->HasPlayerJoypad(0) ? input->GetPlayerJoypad(0) : nullptr;
}

void GAME_TUTORIAL_LIST_PANEL::SetSetting(const char *setting_name, INT32 value) const
{
    if (GAME_MENU_SEQUENCE *menu_sequence = GetMenuSequence())
        menu_sequence->SetSetting(PRIMITIVE_NAME(setting_name), value);
}

INT32 GAME_TUTORIAL_LIST_PANEL::GetSetting(const char *setting_name) const
{
    GAME_MENU_SEQUENCE *menu_sequence = GetMenuSequence();
    return menu_sequence != nullptr ? menu_sequence->GetSetting(PRIMITIVE_NAME(setting_name), 0) : 0;
}

void GAME_TUTORIAL_LIST_PANEL::RequestPanel(INT32 panel_index, const char *sound_name) const
{
    if (GAME_MENU_SEQUENCE *menu_sequence = GetMenuSequence())
        menu_sequence->RequestPanel(panel_index);
    PlaySound(sound_name);
}

void GAME_TUTORIAL_LIST_PANEL::StartCombatSequence(GAME_COMBAT_SEQUENCE *sequence) const
{
    PlaySound("interface_validate");
    if (GAME_MENU_SEQUENCE *menu_sequence = GetMenuSequence())
        menu_sequence->StartCombatSequence(sequence);
}

GAME_TUTORIAL_MENU_PANEL::GAME_TUTORIAL_MENU_PANEL()
{
    SetMenuPanelEntryFileNames(*this, "GAME_TUTORIAL_MENU_PANEL");
}

void GAME_TUTORIAL_MENU_PANEL::Load(GAME_MENU_SEQUENCE *menu_sequence)
{
    DISPLAY_LIST_BOX *list_box = LoadList(menu_sequence);
    if (list_box == nullptr)
        return;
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
    if (joypad->GetBackButton()->IsJustPressed())
    {
        BackRequested = true;
        RequestPanel(GAME_TUTORIAL_MENU_PANEL::PANEL_INDEX, "interface_back");
    }
    else if (joypad->GetValidateButton()->IsJustPressed())
    {
        const COUNTED_REF_TO_<GAME_TUTORIAL> lesson(new GAME_TUTORIAL);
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
