/*
 * Drives an options screen laid out by a line table: each line names an option, and the same table
 * decides what left and right change, which text is drawn and whether the line is locked. Round
 * duration, dojo and difficulty live in the panel as values copied from the menu settings in
 * OnLoaded and written back in OnClosing. Game speed and visual cues are changed directly in the
 * shared gameplay configuration, so backing out has to undo them there. Update turns first-pad
 * input into ChangeOption followed by a full redraw, while list movement arrives through
 * OnControlMessage. A derived screen is asked first about each option and supplies the dojo cycle
 * and the combat start.
 */
#include "COMMON/PRESENTATION/PANEL/game_combat_mode_panel.h"

#include "COMMON/EXECUTION/game_joypad.h"
#include "COMMON/INFORMATION/game_configuration.h"
#include "COMMON/INFORMATION/game_dojo_kind.h"
#include "COMMON/PRESENTATION/game_menu_sequence.h"
#include "KERNEL/COMMON/FOREIGN/foreign_argument.h"
#include "KERNEL/COMMON/FOREIGN/foreign_system.h"
#include "KERNEL/COMMON/MATH/math_randomizer.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "MEDIA/COMMON/DISPLAY/display_list_box.h"
#include "MEDIA/COMMON/DISPLAY/display_user_interface.h"

#include <iterator>
#include <string>

namespace
{
// The minutes of the two round durations, and the value that stands for an unlimited round.
const UINT8 ROUND_DURATION_TABLE[] = {2, 5};
constexpr UINT8 UNLIMITED_MINUTES = 255;
// Indexed by the difficulty value, 0 to 3. Raising DIFFICULTY_COUNT without adding a label would
// leave a null entry at the end.
const char *const DIFFICULTY_LABEL_TABLE[GAME_COMBAT_MODE_PANEL::DIFFICULTY_COUNT] = {"Easy", "Medium",
                                                                                      "Hard", "Extreme"};
const char *const RETURN_MENU_SETTING = "ReturnMenuIndex";

// Reads the setting from the table, adding it with its default when absent.
void ReadSetting(GAME_MENU_SEQUENCE &menu_sequence, GAME_COMBAT_MODE_PANEL::SETTING &setting)
{
    setting.Value = menu_sequence.GetSetting(setting.Name, setting.DefaultValue);
}

FOREIGN_TEXT Translate(const char *label)
{
    // Without a foreign system the caller gets an empty text, not the untranslated label.
    const FOREIGN_SYSTEM *foreign_system = FOREIGN_SYSTEM::GetInstance();
    return foreign_system != nullptr ? foreign_system->GetTranslation(PRIMITIVE_NAME(label)) : FOREIGN_TEXT();
}

// The picture of the dojo kind on the options screens.
std::string GetDojoPictureName(INT32 dojo_index)
{
    // Only indices 1 to 4 build their name from the dojo kind; 0 and anything above the temple,
    // such as the random draw, have fixed pictures. The "_dojo_locked" suffix does not depend on
    // the lock state.
    if (dojo_index > GAME_COMBAT_MODE_PANEL::TEMPLE_DOJO)
        return "quickplay_menu_random_dojo";
    if (dojo_index == 0)
        return "quickplay_menu_traditional_dojo";
    return std::string("quickplay_menu_") + GetDojoKindName(dojo_index) + "_dojo_locked";
}
} // namespace

META_DEFINE_NAMED_CLASS(GAME_COMBAT_MODE_PANEL, "GAME_COMBAT_MODE_PANEL")

GAME_COMBAT_MODE_PANEL::GAME_COMBAT_MODE_PANEL(const char *round_duration_setting,
                                               INT32 round_duration_default, const char *dojo_setting,
                                               INT32 dojo_default, const char *difficulty_setting,
                                               const char *line_setting, const OPTION *line_table,
                                               INT32 line_count, INT32 back_panel_index)
    : LineSetting(line_setting), LineTable(line_table), LineCount(line_count),
      BackPanelIndex(back_panel_index)
{
    // The initialisers above keep the line table as a pointer, not a copy, so the caller's array
    // must outlive the panel and hold at least line_count entries. Only names and defaults are set
    // here; the values stay 0 until OnLoaded.
    RoundDurationSetting.Name = PRIMITIVE_NAME(round_duration_setting);
    RoundDurationSetting.DefaultValue = round_duration_default;
    DojoSetting.Name = PRIMITIVE_NAME(dojo_setting);
    DojoSetting.DefaultValue = dojo_default;
    DifficultySetting.Name = PRIMITIVE_NAME(difficulty_setting);
    // Index 1 of the label table, "Medium".
    DifficultySetting.DefaultValue = 1;
}

GAME_GAMEPLAY_CONFIGURATION &GAME_COMBAT_MODE_PANEL::GetGameplay()
{
    // Returns the shared configuration itself, so a change made through it takes effect at once,
    // before any validate. The configuration instance must already exist.
    return GAME_CONFIGURATION::GetInstance()->GameplayConfiguration;
}

INT32 GAME_COMBAT_MODE_PANEL::WrapIndex(INT32 index, INT32 delta, INT32 count)
{
    // An overshoot goes to the opposite end whatever its size, which is not a modulo: with a count
    // of 4, index 3 plus 1 gives 0 and index 0 minus 1 gives 3. A delta of 0 leaves a valid index
    // alone and brings a stray one into range, which makes it usable as a guard before a table
    // read.
    const INT32 moved = index + delta;
    return moved < 0 ? count - 1 : (moved >= count ? 0 : moved);
}

INT32 GAME_COMBAT_MODE_PANEL::GetRoundDurationMinutes(INT32 round_duration_index)
{
    // The index may come from a stored setting, so it is brought into range first: 7 reads entry 0
    // (2 minutes) and -1 reads entry 1 (5 minutes).
    return ROUND_DURATION_TABLE[WrapIndex(round_duration_index, 0, INT32(std::size(ROUND_DURATION_TABLE)))];
}

REAL32 GAME_COMBAT_MODE_PANEL::GetRoundDurationSeconds() const
{
    // Index 1 gives 5 minutes, hence 300 seconds.
    return REAL32(GetRoundDurationMinutes(RoundDurationSetting.Value)) * 60.0f;
}

void GAME_COMBAT_MODE_PANEL::OnLoaded()
{
    GAME_MENU_SEQUENCE *menu_sequence = GetMenuSequence();
    // With no menu sequence the values keep their initial 0, not their defaults.
    if (menu_sequence == nullptr)
        return;
    for (SETTING *setting : {&RoundDurationSetting, &DifficultySetting, &DojoSetting})
        ReadSetting(*menu_sequence, *setting);
    ReadOwnSettings(*menu_sequence);
    SelectedLineIndex = menu_sequence->GetSetting(LineSetting, 0);
}

void GAME_COMBAT_MODE_PANEL::Load(GAME_MENU_SEQUENCE *menu_sequence)
{
    GAME_PANEL::Load(menu_sequence);
    AddMessageControl(PRIMITIVE_TEXT(LIST_BOX_NAME));
    UsesSecondJoypad = false;
    // Draws whatever the settings hold now, so their values and SelectedLineIndex must have been
    // read before this point.
    RefreshOptionTexts();
    if (DISPLAY_LIST_BOX *list = FindListBox(PRIMITIVE_TEXT(LIST_BOX_NAME)))
        list->SetSelectionIndex(SelectedLineIndex);
}

void GAME_COMBAT_MODE_PANEL::PlayControlSound(DISPLAY_CONTROL *, const DISPLAY_MESSAGE &)
{
}

void GAME_COMBAT_MODE_PANEL::ChangeRoundDuration(INT32 delta)
{
    RoundDurationSetting.Value =
        WrapIndex(RoundDurationSetting.Value, delta, INT32(std::size(ROUND_DURATION_TABLE)));
}

void GAME_COMBAT_MODE_PANEL::ChangeDifficulty(INT32 delta)
{
    DifficultySetting.Value = WrapIndex(DifficultySetting.Value, delta, DIFFICULTY_COUNT);
}

void GAME_COMBAT_MODE_PANEL::ChangeDojo(INT32 delta)
{
    INT32 dojo_index = DojoSetting.Value;
    // Every cycle holds a selectable kind, so the walk ends within one turn.
    for (INT32 step = 0; step < GetDojoCount(); ++step)
    {
        // The bounds are the derived screen's. With a first kind of 0 and a count of 6, moving by
        // -1 from 0 wraps to 5, and if that kind is refused the next step tries 4. The step limit
        // stops the walk after one turn even when nothing is accepted.
        dojo_index += delta;
        if (dojo_index < GetFirstDojoIndex())
            dojo_index = GetDojoCount() - 1;
        else if (dojo_index >= GetDojoCount())
            dojo_index = GetFirstDojoIndex();
        if (IsDojoSelectable(dojo_index))
            break;
    }
    DojoSetting.Value = dojo_index;
}

void GAME_COMBAT_MODE_PANEL::PickRandomDojo()
{
    INT32 dojo_index;
    // Redraws until a kind is accepted. Nothing else ends the loop, so the cycle must contain at
    // least one selectable kind besides RANDOM_DOJO.
    do
        dojo_index = GetRandomInteger(GetFirstDojoIndex(), GetDojoCount());
    while (dojo_index == RANDOM_DOJO || !IsDojoSelectable(dojo_index));
    DojoSetting.Value = dojo_index;
}

void GAME_COMBAT_MODE_PANEL::ChangeOption(INT32 delta, INT32 line_index)
{
    if (line_index < 0 || line_index >= LineCount)
        return;
    PlaySound("interface_option_change");
    const OPTION option = LineTable[line_index];
    // The derived screen comes first and can take over even a shared option by returning true. An
    // option that neither side handles, such as a round count left unclaimed, changes nothing,
    // though the sound has already played.
    if (ChangeOwnOption(option, delta))
        return;
    switch (option)
    {
    case OPTION_ROUND_DURATION:
        ChangeRoundDuration(delta);
        break;
    case OPTION_DOJO:
        ChangeDojo(delta);
        break;
    case OPTION_DIFFICULTY:
        ChangeDifficulty(delta);
        break;
    case OPTION_SLOW_MOTION:
        GetGameplay().ChangeSlowMotionSpeed(delta);
        break;
    case OPTION_VISUAL_CUES:
        GetGameplay().ToggleVisualCues();
        break;
    default:
        break;
    }
}

void GAME_COMBAT_MODE_PANEL::RefreshOptionTexts()
{
    DISPLAY_LIST_BOX *list = FindListBox(PRIMITIVE_TEXT(LIST_BOX_NAME));
    if (list == nullptr)
        return;
    // Every line is redrawn on each call, so one change needs no tracking of which lines it
    // affects.
    const GAME_GAMEPLAY_CONFIGURATION &gameplay = GetGameplay();
    for (INT32 line_index = 0; line_index < LineCount; ++line_index)
    {
        const OPTION option = LineTable[line_index];
        if (ShowOwnOption(option, *list, line_index))
            continue;
        switch (option)
        {
        case OPTION_ROUND_DURATION:
        {
            const INT32 minutes = GetRoundDurationMinutes(RoundDurationSetting.Value);
            const FOREIGN_SYSTEM *foreign_system = FOREIGN_SYSTEM::GetInstance();
            if (minutes == UNLIMITED_MINUTES || foreign_system == nullptr)
                SetListItemLiteral(*list, line_index, Translate("infinite"));
            else
                SetListItemLiteral(
                    *list, line_index,
                    foreign_system->GetTranslationWithArgument(
                        PRIMITIVE_NAME("xx_min"), FOREIGN_ARGUMENT(PRIMITIVE_TEXT("minute"), minutes)));
            break;
        }
        case OPTION_DOJO:
            ShowDojo(*list, line_index);
            break;
        case OPTION_DIFFICULTY:
            SetListItemLabel(
                *list, line_index,
                PRIMITIVE_NAME(
                    DIFFICULTY_LABEL_TABLE[WrapIndex(DifficultySetting.Value, 0, DIFFICULTY_COUNT)]));
            break;
        case OPTION_SLOW_MOTION:
            SetListItemLabel(*list, line_index, gameplay.GetSlowMotionLabel());
            break;
        case OPTION_VISUAL_CUES:
            SetListItemLabel(*list, line_index, gameplay.GetVisualCuesLabel());
            break;
        default:
            break;
        }
    }
}

void GAME_COMBAT_MODE_PANEL::ShowDojo(DISPLAY_LIST_BOX &list, INT32 line_index)
{
    const INT32 dojo_index = DojoSetting.Value;
    // Same test as the dojo case of IsLineLocked; the two must stay in step, or the line would
    // show a lock that validate does not apply, or the reverse.
    const bool it_is_locked = dojo_index == TEMPLE_DOJO && !GetGameplay().TempleIsUnlocked;
    SetListItemLabel(list, line_index,
                     PRIMITIVE_NAME(it_is_locked ? std::string("TEMPLE_DOJO_LOCKED").c_str()
                                                 : ("DOJO_" + std::to_string(dojo_index)).c_str()));
    ShowPicture(FindPanel(PRIMITIVE_TEXT(DOJO_PICTURE_NAME)),
                PRIMITIVE_TEXT(GetDojoPictureName(dojo_index).c_str()));
}

bool GAME_COMBAT_MODE_PANEL::IsLineLocked(INT32 line_index) const
{
    // An index outside the table counts as unlocked, so a selection coming from no line is not
    // refused.
    if (line_index < 0 || line_index >= LineCount)
        return false;
    const GAME_GAMEPLAY_CONFIGURATION &gameplay = GetGameplay();
    switch (LineTable[line_index])
    {
    case OPTION_SLOW_MOTION:
        return gameplay.IsSlowMotionLocked();
    case OPTION_VISUAL_CUES:
        return gameplay.AreVisualCuesLocked();
    case OPTION_DOJO:
        return DojoSetting.Value == TEMPLE_DOJO && !gameplay.TempleIsUnlocked;
    default:
        return false;
    }
}

bool GAME_COMBAT_MODE_PANEL::IsAnyLineLocked() const
{
    // Checking the selected line alone would not do: a stored setting can put the locked temple on
    // a line the player never visits.
    for (INT32 line_index = 0; line_index < LineCount; ++line_index)
        if (IsLineLocked(line_index))
            return true;
    return false;
}

void GAME_COMBAT_MODE_PANEL::OnControlMessage(DISPLAY_CONTROL *, const DISPLAY_MESSAGE &message, INT32 first,
                                              INT32 second)
{
    if (message != DISPLAY_MESSAGE_SelectionMoved)
        return;
    // The first index is the line being left and the second the line reached. SelectedLineIndex
    // changes only when the move is accepted, so on a refusal it still holds the line to put the
    // list back on.
    if (IsLineLocked(first))
    {
        PlaySound("invalid_action");
        if (DISPLAY_LIST_BOX *list = FindListBox(PRIMITIVE_TEXT(LIST_BOX_NAME)))
            list->SetSelectionIndex(SelectedLineIndex);
        return;
    }
    PlaySound("interface_list_box_change");
    SelectedLineIndex = second;
}

void GAME_COMBAT_MODE_PANEL::Update()
{
    GAME_PANEL::Update();
    if (GetUserInterface() == nullptr || GetUserInterface()->InputIsDisabled)
        return;
    if (GAME_JOYPAD *joypad = GetConnectedJoypad(0))
    {
        // Left wins when both directions are pushed.
        const INT32 delta = joypad->IsButtonPushed(GAME_JOYPAD::MENU_LEFT_BUTTON)    ? -1
                            : joypad->IsButtonPushed(GAME_JOYPAD::MENU_RIGHT_BUTTON) ? 1
                                                                                     : 0;
        if (delta != 0)
        {
            ChangeOption(delta, SelectedLineIndex);
            RefreshOptionTexts();
        }
        if (IsButtonJustPressed(*joypad, GAME_JOYPAD::BACK_BUTTON))
        {
            // OnClosing reads this flag to tell leaving by back from leaving by validate.
            BackRequested = true;
            if (GAME_MENU_SEQUENCE *menu_sequence = GetMenuSequence())
                menu_sequence->RequestPanel(BackPanelIndex);
            PlaySound("interface_back");
            return;
        }
        // A refused validate returns false, so the step carries on to the remaining buttons and
        // pads.
        if (IsButtonJustPressed(*joypad, GAME_JOYPAD::VALIDATE_BUTTON) && ValidateOptions())
            return;
        if (IsButtonJustPressed(*joypad, GAME_JOYPAD::MENU_X_BUTTON) ||
            IsButtonJustPressed(*joypad, GAME_JOYPAD::MENU_Y_BUTTON))
            PlaySound("invalid_action");
    }
    // Runs even when the first pad is not connected, but is skipped once back or an accepted
    // validate has ended the step.
    UpdateOtherJoypads();
}

bool GAME_COMBAT_MODE_PANEL::ValidateOptions()
{
    if (IsAnyLineLocked())
    {
        PlaySound("invalid_action");
        return false;
    }
    PlaySound("interface_validate");
    // The chosen values are not stored by this method; OnClosing writes them when the panel
    // closes.
    StartCombatSequence();
    return true;
}

void GAME_COMBAT_MODE_PANEL::OnClosing()
{
    GAME_MENU_SEQUENCE *menu_sequence = GetMenuSequence();
    if (BackRequested)
    {
        // Values the player has not unlocked are not kept past the screen.
        GAME_GAMEPLAY_CONFIGURATION &gameplay = GetGameplay();
        // Speed and cues were changed in the shared configuration while the player browsed, so
        // they need undoing here. The panel's own settings need nothing, since they are simply not
        // written. The speed is reset whether or not it was locked, the cues only when locked.
        gameplay.ResetSlowMotionSpeed();
        if (gameplay.AreVisualCuesLocked())
            gameplay.ToggleVisualCues();
        return;
    }
    if (menu_sequence == nullptr)
        return;
    for (const SETTING *setting : {&RoundDurationSetting, &DojoSetting, &DifficultySetting})
        menu_sequence->SetSetting(setting->Name, setting->Value);
    KeepOwnSettings(*menu_sequence);
    menu_sequence->SetSetting(LineSetting, SelectedLineIndex);
    // Records the screen that back would have led to, under a name shared by all screens built on
    // this base.
    menu_sequence->SetSetting(PRIMITIVE_NAME(RETURN_MENU_SETTING), BackPanelIndex);
}
