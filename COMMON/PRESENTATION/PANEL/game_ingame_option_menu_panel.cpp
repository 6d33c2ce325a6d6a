/*
 * Runs the small menu shown during a bout, built from two list boxes that share their line
 * numbers: option captions on the left, current values on the right. Load has to find both lists
 * before Configure can number the lines, fill them and lay out the frame. While the menu is shown,
 * Update reads the player's pad, changes the gameplay configuration and rewrites the values.
 * OnControlMessage keeps SelectedLineIndex in step with the option list and turns back a move away
 * from a locked value.
 */
#include "COMMON/PRESENTATION/PANEL/game_ingame_option_menu_panel.h"

#include "COMMON/EXECUTION/game_input.h"
#include "COMMON/INFORMATION/game_configuration.h"
#include "COMMON/PRESENTATION/PANEL/game_menu_panel_entry.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_interface_text.h"

#include <algorithm>

namespace
{
// Sizes the list to the count, selection and hilight dropped first when it shrinks.
void SetLineCount(DISPLAY_LIST_BOX &list, INT32 count)
{
    // A selection or hilight left on a line about to go would point past the end of the list; when
    // the count stays or grows, both are kept.
    if (list.ItemTable.GetItemCount() > count)
    {
        list.SetSelectionIndex(-1);
        list.SetHilightIndex(-1);
    }
    list.SetItemCount(count);
}

// Places the control between the two virtual-screen corners and lays it out.
void PlaceOnScreen(DISPLAY_CONTROL &control, REAL32 left, REAL32 top, REAL32 right, REAL32 bottom)
{
    control.SetScreenRectangle(MATH_VECTOR_2(left, top), MATH_VECTOR_2(right, bottom));
    control.UpdateLayout();
}
} // namespace

META_DEFINE_NAMED_CLASS(GAME_INGAME_OPTION_MENU_PANEL, "GAME_INGAME_OPTION_MENU_PANEL")
REGISTER_MODULE_INIT(RegisterMenuPanel<GAME_INGAME_OPTION_MENU_PANEL>, "GAME_INGAME_OPTION_MENU_PANEL",
                     "QOR_KERNEL", nullptr);

GAME_INGAME_OPTION_MENU_PANEL::GAME_INGAME_OPTION_MENU_PANEL()
    : SelectedLineIndex(0), PlayerIndex(NO_LINE), SlowMotionLine(NO_LINE), VisualCuesLine(NO_LINE),
      ResumeLine(NO_LINE), ValuesColumnWidth(0.0f)
{
    SetMenuPanelEntryFileNames(*this, "GAME_INGAME_OPTION_MENU_PANEL");
}

void GAME_INGAME_OPTION_MENU_PANEL::Load(GAME_MENU_SEQUENCE *menu_sequence)
{
    GAME_PANEL::Load(menu_sequence);
    AddMessageControl(PRIMITIVE_TEXT("LISTBOX_OPTIONS"));
    OptionsListBox = FindListBox(PRIMITIVE_TEXT("LISTBOX_OPTIONS"));
    ValuesListBox = FindListBox(PRIMITIVE_TEXT("LISTBOX_VALUES"));
    if (DISPLAY_LIST_BOX *values = ValuesListBox.Get())
        values->ItIsInteractive = false;
}

GAME_GAMEPLAY_CONFIGURATION &GAME_INGAME_OPTION_MENU_PANEL::GetGameplay()
{
    return GAME_CONFIGURATION::GetInstance()->GameplayConfiguration;
}

bool GAME_INGAME_OPTION_MENU_PANEL::IsSlowMotionLocked() const
{
    return GetGameplay().IsSlowMotionLocked();
}

bool GAME_INGAME_OPTION_MENU_PANEL::AreVisualCuesLocked() const
{
    return GetGameplay().AreVisualCuesLocked();
}

bool GAME_INGAME_OPTION_MENU_PANEL::IsLineLocked(INT32 line) const
{
    // A hidden option keeps NO_LINE as its line. Without this test, asking about that line would
    // match it, and a hidden locked option would keep the menu open.
    if (line == NO_LINE)
        return false;
    return (line == SlowMotionLine && IsSlowMotionLocked()) ||
           (line == VisualCuesLine && AreVisualCuesLocked());
}

bool GAME_INGAME_OPTION_MENU_PANEL::IsAnySettingLocked() const
{
    // A setting whose line is not shown cannot be moved on, so it does not hold the menu.
    return IsLineLocked(SlowMotionLine) || IsLineLocked(VisualCuesLine);
}

void GAME_INGAME_OPTION_MENU_PANEL::Configure(bool it_shows_slow_motion, bool it_shows_visual_cues)
{
    // Lines are numbered in the order shown, without gaps: with both options they are 0, 1 and
    // resume 2; with the visual cues alone, cues 0 and resume 1; with neither, resume 0.
    SlowMotionLine = VisualCuesLine = NO_LINE;
    INT32 line_count = 0;
    if (it_shows_slow_motion)
        SlowMotionLine = line_count++;
    if (it_shows_visual_cues)
        VisualCuesLine = line_count++;
    ResumeLine = line_count++;
    DISPLAY_LIST_BOX *options = OptionsListBox.Get();
    DISPLAY_LIST_BOX *values = ValuesListBox.Get();
    if (options == nullptr || values == nullptr)
        return;
    SetLineCount(*options, line_count);
    SetLineCount(*values, line_count);
    const GAME_GAMEPLAY_CONFIGURATION &gameplay = GetGameplay();
    // The value column is sized to the widest value of each line before it shows the current
    // ones.
    if (it_shows_slow_motion)
    {
        SetListItemLabel(*options, SlowMotionLine, PRIMITIVE_NAME("ITEM_SLOW_MOTION"));
        SetListItemLabel(*values, SlowMotionLine,
                         PRIMITIVE_NAME(gameplay.ExtremeModeIsUnlocked ? "SLOW_MOTION_EXTREME"
                                                                       : "SLOW_MOTION_EXTREME_LOCKED"));
    }
    if (it_shows_visual_cues)
    {
        SetListItemLabel(*options, VisualCuesLine, PRIMITIVE_NAME("ITEM_VISUAL_CUES"));
        SetListItemLabel(*values, VisualCuesLine,
                         PRIMITIVE_NAME(gameplay.CuesOffIsUnlocked ? "OFF" : "OFF_LOCKED"));
    }
    SetListItemLabel(*options, ResumeLine, PRIMITIVE_NAME("ITEM_RESUME"));
    SetListItemLiteral(*values, ResumeLine, " ");
    ValuesColumnWidth = values->GetTextExtent().X;
    // A value wider than the sizing ones in the language in use ("Very slow" beside "Extreme")
    // widens the column, so that no value the lines can show runs past the frame.
    for (INT32 speed_index = 0; speed_index < GAME_GAMEPLAY_CONFIGURATION::SPEED_COUNT; ++speed_index)
    {
        // The last speed index is the extreme one, measured with its locked caption while it is
        // locked. Index 0 measures the cues as on, the others as off.
        if (it_shows_slow_motion)
            SetListItemLabel(*values, SlowMotionLine,
                             speed_index == GAME_GAMEPLAY_CONFIGURATION::SPEED_COUNT - 1 &&
                                     !gameplay.ExtremeModeIsUnlocked
                                 ? PRIMITIVE_NAME("SLOW_MOTION_EXTREME_LOCKED")
                                 : GAME_GAMEPLAY_CONFIGURATION::GetSlowMotionName(speed_index));
        if (it_shows_visual_cues)
            SetListItemLabel(*values, VisualCuesLine,
                             PRIMITIVE_NAME(speed_index == 0             ? "VISUAL_CUE_ON"
                                            : gameplay.CuesOffIsUnlocked ? "VISUAL_CUE_OFF"
                                                                         : "VISUAL_CUE_OFF_LOCKED"));
        ValuesColumnWidth = std::max(ValuesColumnWidth, values->GetTextExtent().X);
    }
    // The measuring loop leaves its last candidates in the list; this puts the current values back
    // before the layout.
    RefreshValueTexts();
    options->SetSelectionIndex(0);
    SelectedLineIndex = 0;
    LayOutColumns();
}

// Both list links must be set. With options 100 by 60 and a value column of 80, the half sizes are
// 96 and 42, so the frame runs from 224, 198 to 424, 282. The options span 232 to 332, then come
// 12 units of gap, then the values from 344 to 424. The frame's right edge starts from 328 to make
// up for the left inset of 8, so it ends where the value column does.
void GAME_INGAME_OPTION_MENU_PANEL::LayOutColumns()
{
    DISPLAY_LIST_BOX &options = *OptionsListBox.Get();
    DISPLAY_LIST_BOX &values = *ValuesListBox.Get();
    const MATH_VECTOR_2 extent = options.GetTextExtent();
    const REAL32 half_width = (ValuesColumnWidth + extent.X + 12.0f) * 0.5f;
    const REAL32 half_height = (extent.Y + 24.0f) * 0.5f;
    const REAL32 left = 320.0f - half_width, top = 240.0f - half_height;
    if (DISPLAY_PANEL *background = FindPanel(PRIMITIVE_TEXT("PANEL_BACKGROUND")))
        PlaceOnScreen(*background, left, top, 328.0f + half_width, 240.0f + half_height);
    PlaceOnScreen(options, left + 8.0f, top + 6.0f, left + 8.0f + extent.X, top + 6.0f + extent.Y);
    const REAL32 values_left = left + 8.0f + extent.X + 12.0f;
    PlaceOnScreen(values, values_left, top + 6.0f, values_left + ValuesColumnWidth, top + 6.0f + extent.Y);
}

void GAME_INGAME_OPTION_MENU_PANEL::ClearLines()
{
    for (DISPLAY_LIST_BOX *list : {OptionsListBox.Get(), ValuesListBox.Get()})
        if (list != nullptr)
            SetLineCount(*list, 0);
}

void GAME_INGAME_OPTION_MENU_PANEL::ShowForPlayer(INT32 player_index)
{
    Show();
    RefreshValueTexts();
    PlayerIndex = player_index;
    SetJoypadIndex(player_index);
}

void GAME_INGAME_OPTION_MENU_PANEL::RefreshValueTexts()
{
    DISPLAY_LIST_BOX *values = ValuesListBox.Get();
    if (values == nullptr)
        return;
    const GAME_GAMEPLAY_CONFIGURATION &gameplay = GetGameplay();
    if (SlowMotionLine != NO_LINE)
        SetListItemLabel(*values, SlowMotionLine, gameplay.GetSlowMotionLabel());
    if (VisualCuesLine != NO_LINE)
        SetListItemLabel(*values, VisualCuesLine, gameplay.GetVisualCuesLabel());
}

void GAME_INGAME_OPTION_MENU_PANEL::CopyOptionColor(INT32 line)
{
    DISPLAY_LIST_BOX *options = OptionsListBox.Get();
    DISPLAY_LIST_BOX *values = ValuesListBox.Get();
    // SelectedLineIndex can outlive the items, for instance after ClearLines, and an item may have
    // no text object; in these cases the colour is left alone.
    if (options == nullptr || values == nullptr || line < 0 ||
        line >= options->InterfaceTextTable.GetItemCount() ||
        line >= values->InterfaceTextTable.GetItemCount() || options->InterfaceTextTable[line].IsNull() ||
        values->InterfaceTextTable[line].IsNull())
        return;
    GRAPHIC_INTERFACE_TEXT &value_text = *values->InterfaceTextTable[line];
    value_text.TextColor = options->InterfaceTextTable[line]->TextColor;
    if (!value_text.Mesh.IsNull())
        value_text.ApplyTextColor();
}

void GAME_INGAME_OPTION_MENU_PANEL::Update()
{
    GAME_PANEL::Update();
    CopyOptionColor(SelectedLineIndex);
    const GAME_INPUT *input = GAME_INPUT::GetInstance();
    GAME_JOYPAD *joypad = input != nullptr ? input->GetPlayerJoypad(PlayerIndex) : nullptr;
    if (joypad == nullptr)
        return;
    const bool it_asks_to_close = joypad->GetValidateButton()->IsJustPressed() ||
                                  joypad->GetStartButton()->IsJustPressed() ||
                                  joypad->GetBackButton()->IsJustPressed();
    // A refused close does not return: with a locked value showing, the frame goes on to the left
    // and right test, which is how the player gets off that value.
    if (it_asks_to_close && !IsAnySettingLocked())
    {
        PlaySound("interface_pause_start");
        ResumeAllSounds();
        Hide();
        return;
    }
    // Up or down held together with left or right leaves the value alone, so that a diagonal push
    // meant to change line does not alter a setting.
    if (joypad->IsButtonPushed(GAME_JOYPAD::MENU_UP_BUTTON) ||
        joypad->IsButtonPushed(GAME_JOYPAD::MENU_DOWN_BUTTON))
        return;
    const bool it_goes_left = joypad->IsButtonPushed(GAME_JOYPAD::MENU_LEFT_BUTTON);
    if (!it_goes_left && !joypad->IsButtonPushed(GAME_JOYPAD::MENU_RIGHT_BUTTON))
        return;
    GAME_GAMEPLAY_CONFIGURATION &gameplay = GetGameplay();
    // The cues have two values, so left and right both toggle them, while the speed steps by -1 or
    // 1. The resume line matches neither case and changes no setting.
    if (SelectedLineIndex == SlowMotionLine)
        gameplay.ChangeSlowMotionSpeed(it_goes_left ? -1 : 1);
    else if (SelectedLineIndex == VisualCuesLine)
        gameplay.ToggleVisualCues();
    RefreshValueTexts();
    PlaySound("interface_switch");
}

void GAME_INGAME_OPTION_MENU_PANEL::OnControlMessage(DISPLAY_CONTROL *control, const DISPLAY_MESSAGE &message,
                                                     INT32 first, INT32 second)
{
    (void)control;
    if (message != DISPLAY_MESSAGE_SelectionMoved)
        return;
    // Here first is the line being left and second the one entered. On a refusal the list is set
    // back to SelectedLineIndex, which has not been changed yet.
    if (IsLineLocked(first))
    {
        if (DISPLAY_LIST_BOX *options = OptionsListBox.Get())
            options->SetSelectionIndex(SelectedLineIndex);
        return;
    }
    if (second == SelectedLineIndex)
        return;
    // Update copies the colour of the selected line alone, so the value being left needs this last
    // copy or it would keep the colour of an earlier frame.
    CopyOptionColor(SelectedLineIndex);
    SelectedLineIndex = second;
}
