#include "COMMON/PRESENTATION/PANEL/game_options_list_panel.h"

#include "COMMON/EXECUTION/game_input.h"
#include "COMMON/EXECUTION/game_joypad.h"
#include "COMMON/PRESENTATION/PANEL/game_main_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_training_menu_panel.h"
#include "COMMON/PRESENTATION/game_application.h"
#include "COMMON/PRESENTATION/game_menu_sequence.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "MEDIA/COMMON/DISPLAY/display_list_box.h"
#include "MEDIA/COMMON/DISPLAY/display_panel.h"
#include "MEDIA/COMMON/DISPLAY/display_user_interface.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_pool.h"

#include <string>

namespace
{
// Player one's pad when the panel may act on it: null without one, or while a message holds
// the panel's input.
GAME_JOYPAD *FindActingJoypad(const GAME_PANEL &panel)
{
    const DISPLAY_USER_INTERFACE *user_interface = panel.GetUserInterface();
    if (user_interface == nullptr || user_interface->InputIsDisabled)
        return nullptr;
    const GAME_INPUT *input = GAME_INPUT::GetInstance();
    return input != nullptr && input->HasPlayerJoypad(0) ? input->GetPlayerJoypad(0) : nullptr;
}

// Requests the screen of the index and plays the sound.
void RequestScreen(const GAME_PANEL &panel, INT32 panel_index, const char *sound_name)
{
    if (GAME_MENU_SEQUENCE *menu_sequence = panel.GetMenuSequence())
        menu_sequence->RequestPanel(panel_index);
    GAME_PANEL::PlaySound(sound_name);
}

// Validate or back on player one's pad returns to the options with "interface_back".
void ReturnToOptionsOnValidateOrBack(const GAME_PANEL &panel)
{
    GAME_JOYPAD *joypad = FindActingJoypad(panel);
    if (joypad != nullptr &&
        (joypad->GetBackButton()->IsJustPressed() || joypad->GetValidateButton()->IsJustPressed()))
        RequestScreen(panel, GAME_OPTIONS_MENU_PANEL::PANEL_INDEX, "interface_back");
}

// What a line of the options menu opens, and its sound.
struct OPTIONS_MENU_LINE
{
    INT32 PanelIndex;
    const char *SoundName;
};

const OPTIONS_MENU_LINE OPTIONS_MENU_LINE_TABLE[] = {
    {GAME_JOYPAD_PANEL::PANEL_INDEX, "interface_validate"},
    {GAME_KEYBOARD_PANEL::PANEL_INDEX, "interface_validate"},
    {GAME_TECHNIQUE_MENU_PANEL::PANEL_INDEX, "interface_validate"},
    {GAME_OPTIONS_LANGUAGE_MENU_PANEL::PANEL_INDEX, "interface_validate"},
    {GAME_MAIN_MENU_PANEL::PANEL_INDEX, "interface_back"},
};

// The languages of the language options' lines.
const char *const LANGUAGE_NAME_TABLE[GAME_OPTIONS_LANGUAGE_MENU_PANEL::LANGUAGE_COUNT] = {
    "french", "english", "dutch"};
} // namespace

void GAME_OPTIONS_LIST_PANEL::Load(GAME_MENU_SEQUENCE *menu_sequence)
{
    GAME_PANEL::Load(menu_sequence);
    AddMessageControl(PRIMITIVE_TEXT(LIST_BOX_NAME));
    UsesSecondJoypad = false;
    if (DISPLAY_LIST_BOX *list_box = FindListBox(PRIMITIVE_TEXT(LIST_BOX_NAME)))
        list_box->SetSelectionIndex(SelectedLineIndex);
}

void GAME_OPTIONS_LIST_PANEL::Update()
{
    GAME_PANEL::Update();
    GAME_JOYPAD *joypad = FindActingJoypad(*this);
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

void GAME_OPTIONS_LIST_PANEL::RequestPanel(INT32 panel_index, const char *sound_name) const
{
    RequestScreen(*this, panel_index, sound_name);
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

GAME_OPTIONS_MENU_PANEL::GAME_OPTIONS_MENU_PANEL()
    : GAME_OPTIONS_LIST_PANEL(SELECTION_SETTING_NAME, GAME_MAIN_MENU_PANEL::PANEL_INDEX)
{
    SetMenuPanelEntryFileNames(*this, "GAME_OPTIONS_MENU_PANEL");
}

void GAME_OPTIONS_MENU_PANEL::TakeSelectedLine()
{
    KeepSelectedLine();
    if (UINT32(SelectedLineIndex) < std::size(OPTIONS_MENU_LINE_TABLE))
    {
        const OPTIONS_MENU_LINE &line = OPTIONS_MENU_LINE_TABLE[SelectedLineIndex];
        RequestPanel(line.PanelIndex, line.SoundName);
    }
}

META_DEFINE_NAMED_CLASS(GAME_OPTIONS_MENU_PANEL, "GAME_OPTIONS_MENU_PANEL")
REGISTER_MODULE_INIT(RegisterMenuPanel<GAME_OPTIONS_MENU_PANEL>, "GAME_OPTIONS_MENU_PANEL", "QOR_KERNEL",
                     nullptr);

GAME_OPTIONS_LANGUAGE_MENU_PANEL::GAME_OPTIONS_LANGUAGE_MENU_PANEL()
    : GAME_OPTIONS_LIST_PANEL(SELECTION_SETTING_NAME, GAME_OPTIONS_MENU_PANEL::PANEL_INDEX)
{
    SetMenuPanelEntryFileNames(*this, "GAME_OPTIONS_LANGUAGE_MENU_PANEL");
}

PRIMITIVE_NAME GAME_OPTIONS_LANGUAGE_MENU_PANEL::GetLanguageName(INT32 line_index)
{
    return UINT32(line_index) < UINT32(LANGUAGE_COUNT) ? PRIMITIVE_NAME(LANGUAGE_NAME_TABLE[line_index])
                                                       : PRIMITIVE_NAME();
}

void GAME_OPTIONS_LANGUAGE_MENU_PANEL::TakeSelectedLine()
{
    // A line outside the table, a negative one among them, only returns.
    if (UINT32(SelectedLineIndex) >= UINT32(LANGUAGE_COUNT))
    {
        RequestPanel(GAME_OPTIONS_MENU_PANEL::PANEL_INDEX, "interface_back");
        return;
    }
    KeepSelectedLine();
    GAME_APPLICATION::SetLanguage(GetLanguageName(SelectedLineIndex));
    RequestPanel(GAME_OPTIONS_MENU_PANEL::PANEL_INDEX, "interface_validate");
}

META_DEFINE_NAMED_CLASS(GAME_OPTIONS_LANGUAGE_MENU_PANEL, "GAME_OPTIONS_LANGUAGE_MENU_PANEL")
REGISTER_MODULE_INIT(RegisterMenuPanel<GAME_OPTIONS_LANGUAGE_MENU_PANEL>, "GAME_OPTIONS_LANGUAGE_MENU_PANEL",
                     "QOR_KERNEL", nullptr);

void GAME_OPTIONS_PAGE_PANEL::Update()
{
    GAME_PANEL::Update();
    ReturnToOptionsOnValidateOrBack(*this);
}

GAME_OPTIONS_AUDIO_MENU_PANEL::GAME_OPTIONS_AUDIO_MENU_PANEL()
{
    SetMenuPanelEntryFileNames(*this, "GAME_OPTIONS_AUDIO_MENU_PANEL");
}

META_DEFINE_NAMED_CLASS(GAME_OPTIONS_AUDIO_MENU_PANEL, "GAME_OPTIONS_AUDIO_MENU_PANEL")
REGISTER_MODULE_INIT(RegisterMenuPanel<GAME_OPTIONS_AUDIO_MENU_PANEL>, "GAME_OPTIONS_AUDIO_MENU_PANEL",
                     "QOR_KERNEL", nullptr);

GAME_OPTIONS_VIDEO_MENU_PANEL::GAME_OPTIONS_VIDEO_MENU_PANEL()
{
    SetMenuPanelEntryFileNames(*this, "GAME_OPTIONS_VIDEO_MENU_PANEL");
}

META_DEFINE_NAMED_CLASS(GAME_OPTIONS_VIDEO_MENU_PANEL, "GAME_OPTIONS_VIDEO_MENU_PANEL")
REGISTER_MODULE_INIT(RegisterMenuPanel<GAME_OPTIONS_VIDEO_MENU_PANEL>, "GAME_OPTIONS_VIDEO_MENU_PANEL",
                     "QOR_KERNEL", nullptr);

void GAME_CONTROL_PICTURE_PANEL::Load(GAME_MENU_SEQUENCE *menu_sequence)
{
    GAME_PANEL::Load(menu_sequence);
    DISPLAY_PANEL *background = FindPanel(PRIMITIVE_TEXT("PANEL_BACKGROUND"));
    if (background == nullptr || !GRAPHIC_TEXTURE_POOL::HasInstance())
        return;
    const PRIMITIVE_TEXT picture_name = GetPictureName();
    const GRAPHIC_TEXTURE_REF picture = GRAPHIC_TEXTURE_POOL::GetInstance()->GetTexture(picture_name);
    if (picture.IsNull())
        return;
    background->TextureName = picture_name;
    background->SetTexture(*picture);
}

void GAME_CONTROL_PICTURE_PANEL::Update()
{
    GAME_PANEL::Update();
    ReturnToOptionsOnValidateOrBack(*this);
}

PRIMITIVE_TEXT GAME_CONTROL_PICTURE_PANEL::GetPictureName() const
{
    return PRIMITIVE_TEXT((std::string(PicturePrefix) + PICTURE_SUFFIX).c_str());
}

GAME_KEYBOARD_PANEL::GAME_KEYBOARD_PANEL() : GAME_CONTROL_PICTURE_PANEL("keyboard_control_")
{
    SetMenuPanelEntryFileNames(*this, "GAME_KEYBOARD_PANEL");
}

META_DEFINE_NAMED_CLASS(GAME_KEYBOARD_PANEL, "GAME_KEYBOARD_PANEL")
REGISTER_MODULE_INIT(RegisterMenuPanel<GAME_KEYBOARD_PANEL>, "GAME_KEYBOARD_PANEL", "QOR_KERNEL", nullptr);

GAME_JOYPAD_PANEL::GAME_JOYPAD_PANEL() : GAME_CONTROL_PICTURE_PANEL("gamepad_control_")
{
    SetMenuPanelEntryFileNames(*this, "GAME_JOYPAD_PANEL");
}

META_DEFINE_NAMED_CLASS(GAME_JOYPAD_PANEL, "GAME_JOYPAD_PANEL")
REGISTER_MODULE_INIT(RegisterMenuPanel<GAME_JOYPAD_PANEL>, "GAME_JOYPAD_PANEL", "QOR_KERNEL", nullptr);
