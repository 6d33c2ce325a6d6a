#include "COMMON/PRESENTATION/PANEL/game_training_menu_panel.h"

#include "COMMON/EXECUTION/game_joypad.h"
#include "COMMON/EXECUTION/game_tutorial.h"
#include "COMMON/INFORMATION/game_combat_technique_table.h"
#include "COMMON/PRESENTATION/PANEL/game_main_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_options_list_panel.h"
#include "COMMON/PRESENTATION/game_menu_sequence.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/VARIABLE/variable_clock.h"
#include "MEDIA/COMMON/DISPLAY/display_list_box.h"
#include "MEDIA/COMMON/DISPLAY/display_panel.h"
#include "MEDIA/COMMON/DISPLAY/display_text_box.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_2d_texture.h"

#include <cstdio>

namespace
{
const RASTER_RGBA_REAL_PIXEL UNDIMMED_COLOR(1.0f, 1.0f, 1.0f, 1.0f);
const RASTER_RGBA_REAL_PIXEL DIMMED_COLOR(0.5f, 0.5f, 0.5f, 1.0f);

// The texts of the training menu's choice.
const char *const NEXT_TEXT_NAME = "TEXT_PANEL_NEXT";
const char *const PERFORM_TEXT_NAME = "TEXT_PANEL_PERFORM";
const char *const RESIST_TEXT_NAME = "TEXT_PANEL_RESIST";
const char *const PLAY_TEXT_NAME = "TEXT_PANEL_PLAY";

// The menu settings of the two screens.
const char *const SELECTED_TECHNIQUE_SETTING = "SelectedTechnique";
const char *const FIRST_VISIBLE_TECHNIQUE_SETTING = "FirstVisibleTechnique";
const char *const TECHNIQUE_MENU_LINE_SETTING = "TrainingMenuSelectedLineIndex";

const GAME_SCROLLING_LIST_PANEL::LIST_TABLE TRAINING_LIST_TABLE = {GAME_COMBAT_TRAINING_TECHNIQUE_COUNT, 57,
                                                                   5, 9};
const GAME_SCROLLING_LIST_PANEL::LIST_TABLE TECHNIQUE_LIST_TABLE = {GAME_COMBAT_TECHNIQUE_COUNT, 27, 3, 11};

// The motions that can be resisted, by motion index.
constexpr bool RESISTIBLE_MOTION_TABLE[GAME_COMBAT_TRAINING_TECHNIQUE_COUNT] = {
    false, false, false, false, false, false, true,  true,  false, true,  true, true, true, true, true,
    true,  true,  false, false, true,  true,  true,  true,  false, false, true, true, true, true, true,
    true,  true,  true,  true,  true,  true,  false, false, false, true,  true, true, true, true, true,
    true,  true,  true,  true,  true,  false, true,  true,  true,  true,  true, true, true, true, true,
    true,  false, true,  true,  true,  true,  true,  true,  true,  false, true, false};

// The motion whose command each technique shows.
constexpr INT32 TECHNIQUE_MOTION_TABLE[GAME_COMBAT_TECHNIQUE_COUNT] = {
    6, 10, 14, 19, 25, 22, 28, 39, 42, 43, 64, 66, 59, 23, 12, 15, 70, 27, 32, 30, 49,
    9, 11, 38, 41, 53, 67, 68, 37, 47, 48, 26, 46, 45, 8,  69, 36, 0,  0,  17, 17, 0};

// The frame's time step in seconds; 0 without the main clock.
REAL32 GetFrameTimeStep()
{
    const VARIABLE_CLOCK *clock = GRAPHIC_SYSTEM::GetMainFrameClock();
    return clock != nullptr ? clock->TimeStep.GetSecondCount() : 0.0f;
}

// Tells whether any of the four menu directions is pushed this frame.
bool IsDirectionPushed(GAME_JOYPAD &joypad)
{
    for (const INT32 button : {GAME_JOYPAD::MENU_LEFT_BUTTON, GAME_JOYPAD::MENU_UP_BUTTON,
                               GAME_JOYPAD::MENU_RIGHT_BUTTON, GAME_JOYPAD::MENU_DOWN_BUTTON})
        if (joypad.IsButtonPushed(button))
            return true;
    return false;
}
} // namespace

// The scrolling list ------------------------------------------------------------------------------

DISPLAY_LIST_BOX *GAME_SCROLLING_LIST_PANEL::FindList() const
{
    return FindListBox(PRIMITIVE_TEXT(LIST_BOX_NAME));
}

void GAME_SCROLLING_LIST_PANEL::FillList() const
{
    DISPLAY_LIST_BOX *list = FindList();
    if (list == nullptr)
        return;
    for (INT32 line = 0; line < VISIBLE_LINE_COUNT && line < list->ItemTable.GetItemCount(); ++line)
    {
        const INT32 entry = FirstVisibleEntry + line;
        const FOREIGN_TEXT text = entry < Table.EntryCount ? GetEntryText(entry) : FOREIGN_TEXT();
        if (list->ItemTable[line].TextLabel.IsEmpty() && list->ItemTable[line].LiteralText == text)
            continue;
        SetListItemLiteral(*list, line, text);
    }
}

void GAME_SCROLLING_LIST_PANEL::KeepSelectionInView()
{
    INT32 step = 0;
    if (FirstVisibleEntry >= 1)
    {
        if (SelectedLineIndex == 0)
        {
            FirstVisibleEntry = 0;
            FillList();
        }
        else if (SelectedLineIndex < Table.UpperMargin)
            step = -1;
    }
    if (SelectedLineIndex == VISIBLE_LINE_COUNT - 1)
    {
        FirstVisibleEntry = Table.LastFirstEntry;
        FillList();
    }
    else if (SelectedLineIndex > Table.LowerMargin &&
             FirstVisibleEntry + VISIBLE_LINE_COUNT < Table.EntryCount)
        step = 1;
    ShowEntry(FirstVisibleEntry + SelectedLineIndex);
    if (step == 0)
        return;
    FirstVisibleEntry += step;
    SelectedLineIndex -= step;
    FillList();
    if (DISPLAY_LIST_BOX *list = FindList())
        list->SetSelectionIndex(SelectedLineIndex);
}

void GAME_SCROLLING_LIST_PANEL::ShowText(const char *text_box_name, const FOREIGN_TEXT &text) const
{
    if (DISPLAY_TEXT_BOX *text_box = FindTextBox(PRIMITIVE_TEXT(text_box_name)))
        text_box->SetText(text);
}

// The training menu -------------------------------------------------------------------------------

GAME_TRAINING_MENU_PANEL::GAME_TRAINING_MENU_PANEL() : GAME_SCROLLING_LIST_PANEL(TRAINING_LIST_TABLE)
{
    SetMenuPanelEntryFileNames(*this, "GAME_TRAINING_MENU_PANEL");
}

GAME_TRAINING_MENU_PANEL::~GAME_TRAINING_MENU_PANEL()
{
    PreviewTexture.Reset();
}

bool GAME_TRAINING_MENU_PANEL::CanBeResisted(INT32 motion)
{
    return motion >= 0 && motion < GAME_COMBAT_TRAINING_TECHNIQUE_COUNT && RESISTIBLE_MOTION_TABLE[motion];
}

FOREIGN_TEXT GAME_TRAINING_MENU_PANEL::GetEntryText(INT32 entry) const
{
    return GAME_COMBAT_TECHNIQUE_TABLE::GetTrainingTechniqueDisplayName(entry);
}

void GAME_TRAINING_MENU_PANEL::ShowEntry(INT32)
{
    ShowPreview(false);
    ShowCommand();
}

void GAME_TRAINING_MENU_PANEL::ShowPreview(bool it_is_animated)
{
    PreviewTime = 0.0f;
    PreviewTexture.Reset();
    const INT32 motion = GetSelectedEntry();
    if (motion < 0 || motion >= GAME_COMBAT_TRAINING_TECHNIQUE_COUNT)
        return;
    PreviewTexture = MakeTechniqueAnimation(
        GetTechniquePictureBaseName(GAME_COMBAT_TECHNIQUE_TABLE::GetTrainingTechniqueIdentifier(motion)),
        it_is_animated);
    PreviewIsAnimated = it_is_animated;
    ShowTechniqueAnimation(FindPanel(PRIMITIVE_TEXT(PICTURE_PANEL_NAME)), PreviewTexture.Get(),
                           LayoutPictureName);
}

void GAME_TRAINING_MENU_PANEL::ShowCommand() const
{
    const INT32 motion = GetSelectedEntry();
    if (motion < 0 || motion >= GAME_COMBAT_TRAINING_TECHNIQUE_COUNT)
        return;
    ShowText(COMMAND_TEXT_NAME,
             GAME_COMBAT_TECHNIQUE_TABLE::GetInstance().GetCommandText(motion, ResistIsChosen));
}

void GAME_TRAINING_MENU_PANEL::ShowChoice() const
{
    if (DISPLAY_CONTROL *perform = FindTextBox(PRIMITIVE_TEXT(PERFORM_TEXT_NAME)))
        perform->SetUseNonFocusColor(ResistIsChosen);
    if (DISPLAY_CONTROL *resist = FindTextBox(PRIMITIVE_TEXT(RESIST_TEXT_NAME)))
        resist->SetUseNonFocusColor(!ResistIsChosen);
}

void GAME_TRAINING_MENU_PANEL::SetListFocus(bool it_has_focus)
{
    ItIsListFocused = it_has_focus;
    if (DISPLAY_LIST_BOX *list = FindList())
    {
        list->SetSelectionIndex(SelectedLineIndex);
        list->SetFontColor(it_has_focus ? UNDIMMED_COLOR : DIMMED_COLOR);
        // The line keeps its selection colour but no longer blinks.
        if (!it_has_focus)
            list->SetSelectionIndex(-1);
    }
    SetControlShown(PRIMITIVE_TEXT(NEXT_TEXT_NAME), it_has_focus);
    for (const char *name : {PERFORM_TEXT_NAME, RESIST_TEXT_NAME, PLAY_TEXT_NAME})
        SetControlShown(PRIMITIVE_TEXT(name), !it_has_focus);
    if (!it_has_focus)
    {
        ResistIsChosen = false;
        ShowChoice();
        if (DISPLAY_CONTROL *resist = FindTextBox(PRIMITIVE_TEXT(RESIST_TEXT_NAME)))
            resist->NonFocusColor = CanBeResisted(GetSelectedEntry()) ? UNDIMMED_COLOR : DIMMED_COLOR;
    }
    ShowCommand();
}

void GAME_TRAINING_MENU_PANEL::Load(GAME_MENU_SEQUENCE *menu_sequence)
{
    GAME_PANEL::Load(menu_sequence);
    for (const char *name : {PERFORM_TEXT_NAME, RESIST_TEXT_NAME})
        if (DISPLAY_CONTROL *text_box = FindTextBox(PRIMITIVE_TEXT(name)))
            text_box->NonFocusColor = UNDIMMED_COLOR;
    AddMessageControl(PRIMITIVE_TEXT(LIST_BOX_NAME));
    UsesSecondJoypad = false;
    if (const DISPLAY_PANEL *picture = FindPanel(PRIMITIVE_TEXT(PICTURE_PANEL_NAME)))
        LayoutPictureName = picture->TextureName;
    FillList();
    KeepSelectionInView();
    if (DISPLAY_LIST_BOX *list = FindList())
        list->SetSelectionIndex(SelectedLineIndex);
    SetListFocus(true);
}

void GAME_TRAINING_MENU_PANEL::Update()
{
    GAME_PANEL::Update();
    if (PreviewTime > STILL_PREVIEW_DURATION && !PreviewIsAnimated)
        ShowPreview(true);
    PreviewTime += GetFrameTimeStep();
    GAME_JOYPAD *joypad = FindActingJoypad();
    if (joypad == nullptr)
        return;
    if (ItIsListFocused)
        UpdateList(*joypad);
    else
        UpdateChoice(*joypad);
}

void GAME_TRAINING_MENU_PANEL::UpdateList(GAME_JOYPAD &joypad)
{
    if (joypad.GetValidateButton()->IsJustPressed())
    {
        SetListFocus(false);
        PlaySound("interface_validate");
    }
    if (joypad.GetBackButton()->IsJustPressed())
    {
        BackRequested = true;
        RequestPanel(GAME_TUTORIAL_MENU_PANEL::PANEL_INDEX, "interface_back");
    }
}

void GAME_TRAINING_MENU_PANEL::UpdateChoice(GAME_JOYPAD &joypad)
{
    if (CanBeResisted(GetSelectedEntry()) && IsDirectionPushed(joypad))
    {
        ResistIsChosen = !ResistIsChosen;
        ShowChoice();
        ShowCommand();
    }
    if (joypad.GetValidateButton()->IsJustPressed())
    {
        const COUNTED_REF_TO_<GAME_TUTORIAL> practice(new GAME_TUTORIAL);
        practice->Configure(ResistIsChosen ? RESIST_PRACTICE_KIND : PERFORM_PRACTICE_KIND,
                            GetSelectedEntry());
        StartCombatSequence(practice.Get());
    }
    else if (joypad.GetBackButton()->IsJustPressed())
    {
        PlaySound("interface_back");
        SetListFocus(true);
    }
}

void GAME_TRAINING_MENU_PANEL::OnLoaded()
{
    SelectedLineIndex = GetSetting(SELECTED_TECHNIQUE_SETTING);
    FirstVisibleEntry = GetSetting(FIRST_VISIBLE_TECHNIQUE_SETTING);
}

void GAME_TRAINING_MENU_PANEL::OnClosing()
{
    if (BackRequested)
        return;
    SetSetting(SELECTED_TECHNIQUE_SETTING, SelectedLineIndex);
    SetSetting(FIRST_VISIBLE_TECHNIQUE_SETTING, FirstVisibleEntry);
    SetSetting(RETURN_MENU_SETTING_NAME, PANEL_INDEX);
}

void GAME_TRAINING_MENU_PANEL::OnControlMessage(DISPLAY_CONTROL *, const DISPLAY_MESSAGE &message, INT32,
                                                INT32 second)
{
    if (message != DISPLAY_MESSAGE_SelectionMoved)
        return;
    if (!ItIsListFocused)
    {
        if (DISPLAY_LIST_BOX *list = FindList())
        {
            list->SetSelectionIndex(SelectedLineIndex);
            list->SetSelectionIndex(-1);
        }
        return;
    }
    SelectedLineIndex = second;
    if (DISPLAY_CONTROL *resist = FindTextBox(PRIMITIVE_TEXT(RESIST_TEXT_NAME)))
        resist->SetUseNonFocusColor(!CanBeResisted(GetSelectedEntry()));
    KeepSelectionInView();
}

META_DEFINE_NAMED_CLASS(GAME_TRAINING_MENU_PANEL, "GAME_TRAINING_MENU_PANEL")
REGISTER_MODULE_INIT(RegisterMenuPanel<GAME_TRAINING_MENU_PANEL>, "GAME_TRAINING_MENU_PANEL", "QOR_KERNEL",
                     nullptr);

// The technique menu ------------------------------------------------------------------------------

GAME_TECHNIQUE_MENU_PANEL::GAME_TECHNIQUE_MENU_PANEL()
    : GAME_SCROLLING_LIST_PANEL(TECHNIQUE_LIST_TABLE), PictureCache(GAME_COMBAT_TECHNIQUE_COUNT)
{
    SetMenuPanelEntryFileNames(*this, "GAME_TECHNIQUE_MENU_PANEL");
    GAME_COMBAT_TECHNIQUE_TABLE::GetInstance();
}

INT32 GAME_TECHNIQUE_MENU_PANEL::GetTechniqueMotion(INT32 technique)
{
    return technique >= 0 && technique < GAME_COMBAT_TECHNIQUE_COUNT ? TECHNIQUE_MOTION_TABLE[technique] : -1;
}

GRAPHIC_TEXTURE *GAME_TECHNIQUE_MENU_PANEL::GetCachedPicture(INT32 technique) const
{
    return technique >= 0 && technique < INT32(PictureCache.size()) ? PictureCache[size_t(technique)].Get()
                                                                    : nullptr;
}

FOREIGN_TEXT GAME_TECHNIQUE_MENU_PANEL::GetEntryText(INT32 entry) const
{
    return GAME_COMBAT_TECHNIQUE_TABLE::GetTechniqueDisplayName(entry);
}

void GAME_TECHNIQUE_MENU_PANEL::ShowEntry(INT32 entry)
{
    if (entry < 0 || entry >= GAME_COMBAT_TECHNIQUE_COUNT)
        return;
    GRAPHIC_TEXTURE_REF &picture = PictureCache[size_t(entry)];
    if (picture.IsNull())
    {
        char name[32];
        std::snprintf(name, sizeof(name), "technique_%02d", int(entry));
        if (PERSISTENT_SYSTEM::GetInstance().HasInputFile(PRIMITIVE_TEXT::AddCharactersAfter(name, ".dds")))
            picture = GRAPHIC_2D_TEXTURE::CreateFromDdsFile(PRIMITIVE_TEXT(name)).Get();
    }
    DISPLAY_PANEL *panel = FindPanel(PRIMITIVE_TEXT(PICTURE_PANEL_NAME));
    if (panel != nullptr && !picture.IsNull())
        panel->SetTexture(*picture);
    ShowText(COMMAND_TEXT_NAME,
             GAME_COMBAT_TECHNIQUE_TABLE::GetInstance().GetPerformCommandText(GetTechniqueMotion(entry)));
}

void GAME_TECHNIQUE_MENU_PANEL::Load(GAME_MENU_SEQUENCE *menu_sequence)
{
    LoadList(menu_sequence);
    FillList();
    KeepSelectionInView();
    // The line lit is the technique shown.
    if (DISPLAY_LIST_BOX *list = FindList())
        list->SetSelectionIndex(SelectedLineIndex);
}

void GAME_TECHNIQUE_MENU_PANEL::Update()
{
    GAME_PANEL::Update();
    GAME_JOYPAD *joypad = FindActingJoypad();
    if (joypad == nullptr)
        return;
    if (joypad->GetBackButton()->IsJustPressed() || joypad->GetValidateButton()->IsJustPressed())
        RequestPanel(GAME_OPTIONS_MENU_PANEL::PANEL_INDEX, "interface_back");
}

void GAME_TECHNIQUE_MENU_PANEL::OnLoaded()
{
    SelectedLineIndex = GetSetting(TECHNIQUE_MENU_LINE_SETTING);
    FirstVisibleEntry = 0;
}

void GAME_TECHNIQUE_MENU_PANEL::OnClosing()
{
    SetSetting(TECHNIQUE_MENU_LINE_SETTING, SelectedLineIndex);
    SetSetting(RETURN_MENU_SETTING_NAME, PANEL_INDEX);
}

void GAME_TECHNIQUE_MENU_PANEL::OnControlMessage(DISPLAY_CONTROL *, const DISPLAY_MESSAGE &message, INT32,
                                                 INT32 second)
{
    if (message != DISPLAY_MESSAGE_SelectionMoved)
        return;
    SelectedLineIndex = second;
    KeepSelectionInView();
}

META_DEFINE_NAMED_CLASS(GAME_TECHNIQUE_MENU_PANEL, "GAME_TECHNIQUE_MENU_PANEL")
REGISTER_MODULE_INIT(RegisterMenuPanel<GAME_TECHNIQUE_MENU_PANEL>, "GAME_TECHNIQUE_MENU_PANEL", "QOR_KERNEL",
                     nullptr);
