#include "COMMON/PRESENTATION/PANEL/game_combat_mode_panel.h"

#include "COMMON/EXECUTION/game_championship.h"
#include "COMMON/EXECUTION/game_joypad.h"
#include "COMMON/EXECUTION/game_quickplay_combat_sequence.h"
#include "COMMON/INFORMATION/game_configuration.h"
#include "COMMON/INFORMATION/game_dojo_kind.h"
#include "COMMON/PRESENTATION/PANEL/game_main_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_quickplay_judoka_menu_panel.h"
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
// The rounds of the two round counts.
const UINT8 ROUND_COUNT_TABLE[] = {1, 3};
const char *const DIFFICULTY_LABEL_TABLE[GAME_COMBAT_MODE_PANEL::DIFFICULTY_COUNT] = {"Easy", "Medium",
                                                                                      "Hard", "Extreme"};

const GAME_COMBAT_MODE_PANEL::OPTION QUICKPLAY_LINE_TABLE[] = {
    GAME_COMBAT_MODE_PANEL::OPTION_ROUND_COUNT, GAME_COMBAT_MODE_PANEL::OPTION_ROUND_DURATION,
    GAME_COMBAT_MODE_PANEL::OPTION_DOJO,        GAME_COMBAT_MODE_PANEL::OPTION_DIFFICULTY,
    GAME_COMBAT_MODE_PANEL::OPTION_SLOW_MOTION, GAME_COMBAT_MODE_PANEL::OPTION_VISUAL_CUES};
const GAME_COMBAT_MODE_PANEL::OPTION CHAMPIONSHIP_LINE_TABLE[] = {
    GAME_COMBAT_MODE_PANEL::OPTION_ROUND_DURATION, GAME_COMBAT_MODE_PANEL::OPTION_DIFFICULTY,
    GAME_COMBAT_MODE_PANEL::OPTION_DOJO, GAME_COMBAT_MODE_PANEL::OPTION_SLOW_MOTION,
    GAME_COMBAT_MODE_PANEL::OPTION_VISUAL_CUES};

const char *const RETURN_MENU_SETTING = "ReturnMenuIndex";

// The index moved by the delta, below 0 becoming the last and past the last 0.
INT32 WrapIndex(INT32 index, INT32 delta, INT32 count)
{
    const INT32 moved = index + delta;
    return moved < 0 ? count - 1 : (moved >= count ? 0 : moved);
}

// Reads the setting from the table, adding it with its default when absent.
void ReadSetting(GAME_MENU_SEQUENCE &menu_sequence, GAME_COMBAT_MODE_PANEL::SETTING &setting)
{
    setting.Value = menu_sequence.GetSetting(setting.Name, setting.DefaultValue);
}

FOREIGN_TEXT Translate(const char *label)
{
    const FOREIGN_SYSTEM *foreign_system = FOREIGN_SYSTEM::GetInstance();
    return foreign_system != nullptr ? foreign_system->GetTranslation(PRIMITIVE_NAME(label)) : FOREIGN_TEXT();
}

// The picture of the dojo kind on the options screens.
std::string GetDojoPictureName(INT32 dojo_index)
{
    if (dojo_index > GAME_COMBAT_MODE_PANEL::TEMPLE_DOJO)
        return "quickplay_menu_random_dojo";
    if (dojo_index == 0)
        return "quickplay_menu_traditional_dojo";
    return std::string("quickplay_menu_") + GetDojoKindName(dojo_index) + "_dojo_locked";
}
} // namespace

META_DEFINE_NAMED_CLASS(GAME_COMBAT_MODE_PANEL, "GAME_COMBAT_MODE_PANEL")
META_DEFINE_NAMED_CLASS(GAME_QUICKPLAY_MENU_PANEL, "GAME_QUICKPLAY_MENU_PANEL")
REGISTER_MODULE_INIT(RegisterMenuPanel<GAME_QUICKPLAY_MENU_PANEL>, "GAME_QUICKPLAY_MENU_PANEL", "QOR_KERNEL",
                     nullptr);
META_DEFINE_NAMED_CLASS(GAME_CHAMPIONSHIP_MENU_PANEL, "GAME_CHAMPIONSHIP_MENU_PANEL")
REGISTER_MODULE_INIT(RegisterMenuPanel<GAME_CHAMPIONSHIP_MENU_PANEL>, "GAME_CHAMPIONSHIP_MENU_PANEL",
                     "QOR_KERNEL", nullptr);

GAME_COMBAT_MODE_PANEL::GAME_COMBAT_MODE_PANEL(const char *round_duration_setting,
                                               INT32 round_duration_default, const char *dojo_setting,
                                               INT32 dojo_default, const char *difficulty_setting,
                                               const char *line_setting, const OPTION *line_table,
                                               INT32 line_count, INT32 back_panel_index)
    : LineSetting(line_setting), LineTable(line_table), LineCount(line_count),
      BackPanelIndex(back_panel_index)
{
    RoundDurationSetting.Name = PRIMITIVE_NAME(round_duration_setting);
    RoundDurationSetting.DefaultValue = round_duration_default;
    DojoSetting.Name = PRIMITIVE_NAME(dojo_setting);
    DojoSetting.DefaultValue = dojo_default;
    DifficultySetting.Name = PRIMITIVE_NAME(difficulty_setting);
    DifficultySetting.DefaultValue = 1;
}

GAME_GAMEPLAY_CONFIGURATION &GAME_COMBAT_MODE_PANEL::GetGameplay()
{
    return GAME_CONFIGURATION::GetInstance()->GameplayConfiguration;
}

INT32 GAME_COMBAT_MODE_PANEL::GetRoundDurationMinutes(INT32 round_duration_index)
{
    return ROUND_DURATION_TABLE[WrapIndex(round_duration_index, 0, INT32(std::size(ROUND_DURATION_TABLE)))];
}

REAL32 GAME_COMBAT_MODE_PANEL::GetRoundDurationSeconds() const
{
    return REAL32(GetRoundDurationMinutes(RoundDurationSetting.Value)) * 60.0f;
}

void GAME_COMBAT_MODE_PANEL::OnLoaded()
{
    GAME_MENU_SEQUENCE *menu_sequence = GetMenuSequence();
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
    const bool it_is_locked = dojo_index == TEMPLE_DOJO && !GetGameplay().TempleIsUnlocked;
    SetListItemLabel(list, line_index,
                     PRIMITIVE_NAME(it_is_locked ? std::string("TEMPLE_DOJO_LOCKED").c_str()
                                                 : ("DOJO_" + std::to_string(dojo_index)).c_str()));
    ShowPicture(FindPanel(PRIMITIVE_TEXT(DOJO_PICTURE_NAME)),
                PRIMITIVE_TEXT(GetDojoPictureName(dojo_index).c_str()));
}

bool GAME_COMBAT_MODE_PANEL::IsLineLocked(INT32 line_index) const
{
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
            BackRequested = true;
            if (GAME_MENU_SEQUENCE *menu_sequence = GetMenuSequence())
                menu_sequence->RequestPanel(BackPanelIndex);
            PlaySound("interface_back");
            return;
        }
        if (IsButtonJustPressed(*joypad, GAME_JOYPAD::VALIDATE_BUTTON) && ValidateOptions())
            return;
        if (IsButtonJustPressed(*joypad, GAME_JOYPAD::MENU_X_BUTTON) ||
            IsButtonJustPressed(*joypad, GAME_JOYPAD::MENU_Y_BUTTON))
            PlaySound("invalid_action");
    }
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
    menu_sequence->SetSetting(PRIMITIVE_NAME(RETURN_MENU_SETTING), BackPanelIndex);
}

GAME_QUICKPLAY_MENU_PANEL::GAME_QUICKPLAY_MENU_PANEL()
    : GAME_COMBAT_MODE_PANEL("QuickplaySelectedRoundDuration", 1, "QuickplaySelectedDojo", 0,
                             "QuickplaySelectedDifficultyIndex", "QuickplaySelectedLineIndex",
                             QUICKPLAY_LINE_TABLE, INT32(std::size(QUICKPLAY_LINE_TABLE)),
                             GAME_QUICKPLAY_JUDOKA_MENU_PANEL::PANEL_INDEX)
{
    SetMenuPanelEntryFileNames(*this, "GAME_QUICKPLAY_MENU_PANEL");
}

INT32 GAME_QUICKPLAY_MENU_PANEL::GetRoundCount(INT32 round_count_index)
{
    return ROUND_COUNT_TABLE[WrapIndex(round_count_index, 0, INT32(std::size(ROUND_COUNT_TABLE)))];
}

void GAME_QUICKPLAY_MENU_PANEL::ChangeRoundCount(INT32 delta)
{
    RoundCountIndex = WrapIndex(RoundCountIndex, delta, INT32(std::size(ROUND_COUNT_TABLE)));
}

bool GAME_QUICKPLAY_MENU_PANEL::ChangeOwnOption(OPTION option, INT32 delta)
{
    if (option != OPTION_ROUND_COUNT)
        return false;
    ChangeRoundCount(delta);
    return true;
}

bool GAME_QUICKPLAY_MENU_PANEL::ShowOwnOption(OPTION option, DISPLAY_LIST_BOX &list, INT32 line_index)
{
    if (option != OPTION_ROUND_COUNT)
        return false;
    SetListItemLiteral(list, line_index, std::to_string(GetRoundCount(RoundCountIndex)).c_str());
    return true;
}

void GAME_QUICKPLAY_MENU_PANEL::ReadOwnSettings(GAME_MENU_SEQUENCE &menu_sequence)
{
    RoundCountIndex = menu_sequence.GetSetting(PRIMITIVE_NAME("QuickplaySelectedRoundCount"), 1);
    SecondPlayerIsActive =
        menu_sequence.GetSetting(PRIMITIVE_NAME("QuickplaySecondPlayerIsActive"), 0) != 0 &&
        GetConnectedJoypad(1) != nullptr;
}

void GAME_QUICKPLAY_MENU_PANEL::KeepOwnSettings(GAME_MENU_SEQUENCE &menu_sequence)
{
    menu_sequence.SetSetting(PRIMITIVE_NAME("QuickplaySelectedRoundCount"), RoundCountIndex);
}

bool GAME_QUICKPLAY_MENU_PANEL::UpdateOtherJoypads()
{
    GAME_JOYPAD *joypad = GetConnectedJoypad(1);
    if (joypad == nullptr)
        return true;
    // The second player validates under the same rule as the first.
    if (SecondPlayerIsActive && IsButtonJustPressed(*joypad, GAME_JOYPAD::VALIDATE_BUTTON) &&
        ValidateOptions())
        return false;
    if (IsButtonJustPressed(*joypad, GAME_JOYPAD::MENU_X_BUTTON) ||
        IsButtonJustPressed(*joypad, GAME_JOYPAD::MENU_Y_BUTTON))
        PlaySound("invalid_action");
    return true;
}

COUNTED_REF_TO_<GAME_QUICKPLAY_COMBAT_SEQUENCE> GAME_QUICKPLAY_MENU_PANEL::CreateSequence()
{
    COUNTED_REF_TO_<GAME_QUICKPLAY_COMBAT_SEQUENCE> sequence(new GAME_QUICKPLAY_COMBAT_SEQUENCE);
    if (DojoSetting.Value == RANDOM_DOJO)
        PickRandomDojo();
    GAME_MENU_SEQUENCE *menu_sequence = GetMenuSequence();
    const INT32 player_one = menu_sequence != nullptr
                                 ? menu_sequence->GetSetting(PRIMITIVE_NAME("QuickplaySelectedPlayerOne"), 0)
                                 : 0;
    const INT32 player_two = menu_sequence != nullptr
                                 ? menu_sequence->GetSetting(PRIMITIVE_NAME("QuickplaySelectedPlayerTwo"), 0)
                                 : 0;
    sequence->Configure(GetRoundCount(RoundCountIndex), SecondPlayerIsActive ? 1 : 0,
                        PRIMITIVE_TEXT(GetDojoKindName(DojoSetting.Value)), player_one, player_two,
                        PRIMITIVE_TIME(GetRoundDurationSeconds()), DifficultySetting.Value);
    return sequence;
}

void GAME_QUICKPLAY_MENU_PANEL::StartCombatSequence()
{
    const COUNTED_REF_TO_<GAME_QUICKPLAY_COMBAT_SEQUENCE> sequence = CreateSequence();
    if (GAME_MENU_SEQUENCE *menu_sequence = GetMenuSequence())
        menu_sequence->StartCombatSequence(sequence.Get());
}

GAME_CHAMPIONSHIP_MENU_PANEL::GAME_CHAMPIONSHIP_MENU_PANEL()
    : GAME_COMBAT_MODE_PANEL("ChampionshipSelectedRoundDurationIndex", 1, "ChampionshipSelectedDojoIndex", 1,
                             "ChampionshipSelectedDifficultyIndex", "ChampionshipSelectedLineIndex",
                             CHAMPIONSHIP_LINE_TABLE, INT32(std::size(CHAMPIONSHIP_LINE_TABLE)),
                             GAME_CHAMPIONSHIP_JUDOKA_MENU_PANEL::PANEL_INDEX)
{
    SetMenuPanelEntryFileNames(*this, "GAME_CHAMPIONSHIP_MENU_PANEL");
}

bool GAME_CHAMPIONSHIP_MENU_PANEL::IsDojoSelectable(INT32 dojo_index) const
{
    return (dojo_index >= 1 && dojo_index <= 3) || dojo_index == RANDOM_DOJO;
}

COUNTED_REF_TO_<GAME_CHAMPIONSHIP> GAME_CHAMPIONSHIP_MENU_PANEL::CreateChampionship()
{
    COUNTED_REF_TO_<GAME_CHAMPIONSHIP> championship(new GAME_CHAMPIONSHIP);
    if (DojoSetting.Value == RANDOM_DOJO)
        PickRandomDojo();
    GAME_MENU_SEQUENCE *menu_sequence = GetMenuSequence();
    const INT32 player_one =
        menu_sequence != nullptr
            ? menu_sequence->GetSetting(PRIMITIVE_NAME("ChampionshipSelectedPlayerOneIndex"), 0)
            : 0;
    championship->Configure(DojoSetting.Value, DifficultySetting.Value, player_one,
                            PRIMITIVE_TIME(GetRoundDurationSeconds()));
    return championship;
}

void GAME_CHAMPIONSHIP_MENU_PANEL::StartCombatSequence()
{
    const COUNTED_REF_TO_<GAME_CHAMPIONSHIP> championship = CreateChampionship();
    if (GAME_MENU_SEQUENCE *menu_sequence = GetMenuSequence())
        menu_sequence->StartCombatSequence(championship.Get());
}
