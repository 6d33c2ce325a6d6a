/*
 * Supplies what quick play adds to the shared option screen: the round count, the second player's
 * part and the start of the bout. The own-option hooks answer for the round count alone and report
 * other options as not handled. RoundCountIndex is read from the settings, moved by
 * ChangeRoundCount, stored again as an index, and turned into rounds by GetRoundCount for the
 * screen and the bout. CreateSequence gathers it with the dojo, difficulty and judokas into a
 * configured sequence, which StartCombatSequence hands to the menu sequence.
 */
#include "COMMON/PRESENTATION/PANEL/game_quickplay_menu_panel.h"

#include "COMMON/EXECUTION/game_joypad.h"
#include "COMMON/EXECUTION/game_quickplay_combat_sequence.h"
#include "COMMON/INFORMATION/game_dojo_kind.h"
#include "COMMON/PRESENTATION/PANEL/game_combat_mode_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_menu_panel_entry.h"
#include "COMMON/PRESENTATION/PANEL/game_quickplay_judoka_menu_panel.h"
#include "COMMON/PRESENTATION/game_menu_sequence.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "MEDIA/COMMON/DISPLAY/display_list_box.h"

#include <iterator>
#include <string>

namespace
{
// The rounds of the two round counts.
const UINT8 ROUND_COUNT_TABLE[] = {1, 3};

const GAME_COMBAT_MODE_PANEL::OPTION QUICKPLAY_LINE_TABLE[] = {
    GAME_COMBAT_MODE_PANEL::OPTION_ROUND_COUNT, GAME_COMBAT_MODE_PANEL::OPTION_ROUND_DURATION,
    GAME_COMBAT_MODE_PANEL::OPTION_DOJO,        GAME_COMBAT_MODE_PANEL::OPTION_DIFFICULTY,
    GAME_COMBAT_MODE_PANEL::OPTION_SLOW_MOTION, GAME_COMBAT_MODE_PANEL::OPTION_VISUAL_CUES};
} // namespace

META_DEFINE_NAMED_CLASS(GAME_QUICKPLAY_MENU_PANEL, "GAME_QUICKPLAY_MENU_PANEL")
REGISTER_MODULE_INIT(RegisterMenuPanel<GAME_QUICKPLAY_MENU_PANEL>, "GAME_QUICKPLAY_MENU_PANEL", "QOR_KERNEL",
                     nullptr);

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
    // The delta of 0 moves nothing; the call is there to bring the index into the table, since it
    // can come unchecked from a stored setting. Index 0 gives 1 round, index 1 gives 3.
    return ROUND_COUNT_TABLE[WrapIndex(round_count_index, 0, INT32(std::size(ROUND_COUNT_TABLE)))];
}

void GAME_QUICKPLAY_MENU_PANEL::ChangeRoundCount(INT32 delta)
{
    // With two counts a step either way reaches the other one: from index 1 a delta of 1 wraps to
    // 0, so 3 rounds become 1.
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
    // A stored second player counts only if the second pad is connected at this moment; pads are
    // numbered from 0.
    SecondPlayerIsActive =
        menu_sequence.GetSetting(PRIMITIVE_NAME("QuickplaySecondPlayerIsActive"), 0) != 0 &&
        GetConnectedJoypad(1) != nullptr;
}

void GAME_QUICKPLAY_MENU_PANEL::KeepOwnSettings(GAME_MENU_SEQUENCE &menu_sequence)
{
    // The index is stored, not the rounds, because ReadOwnSettings takes it back as an index.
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
    // X and Y only sound a refusal on the second pad, whether or not a second player is active.
    if (IsButtonJustPressed(*joypad, GAME_JOYPAD::MENU_X_BUTTON) ||
        IsButtonJustPressed(*joypad, GAME_JOYPAD::MENU_Y_BUTTON))
        PlaySound("invalid_action");
    return true;
}

COUNTED_REF_TO_<GAME_QUICKPLAY_COMBAT_SEQUENCE> GAME_QUICKPLAY_MENU_PANEL::CreateSequence()
{
    COUNTED_REF_TO_<GAME_QUICKPLAY_COMBAT_SEQUENCE> sequence(new GAME_QUICKPLAY_COMBAT_SEQUENCE);
    // The random choice has to become a real dojo before Configure, which is given the name of
    // DojoSetting's value.
    if (DojoSetting.Value == RANDOM_DOJO)
        PickRandomDojo();
    GAME_MENU_SEQUENCE *menu_sequence = GetMenuSequence();
    // Without a menu sequence both sides fall back to judoka 0.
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
    // The local reference holds the new sequence while the menu sequence is given a plain pointer;
    // with no menu sequence it is dropped on return.
    const COUNTED_REF_TO_<GAME_QUICKPLAY_COMBAT_SEQUENCE> sequence = CreateSequence();
    if (GAME_MENU_SEQUENCE *menu_sequence = GetMenuSequence())
        menu_sequence->StartCombatSequence(sequence.Get());
}
