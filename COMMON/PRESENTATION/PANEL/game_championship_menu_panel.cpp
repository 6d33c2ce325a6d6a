/*
 * Offers the options of a championship and turns them into a configured GAME_CHAMPIONSHIP. The
 * base panel is given the setting names and the option lines, while this class narrows the dojos
 * and builds the championship. On start, CreateChampionship joins the values held here with the
 * judoka that the selection screen left in the settings, and the result goes to the menu sequence.
 */
#include "COMMON/PRESENTATION/PANEL/game_championship_menu_panel.h"

#include "COMMON/EXECUTION/game_championship.h"
#include "COMMON/PRESENTATION/PANEL/game_championship_judoka_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_combat_mode_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_menu_panel_entry.h"
#include "COMMON/PRESENTATION/game_menu_sequence.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"

#include <iterator>

namespace
{
const GAME_COMBAT_MODE_PANEL::OPTION CHAMPIONSHIP_LINE_TABLE[] = {
    GAME_COMBAT_MODE_PANEL::OPTION_ROUND_DURATION, GAME_COMBAT_MODE_PANEL::OPTION_DIFFICULTY,
    GAME_COMBAT_MODE_PANEL::OPTION_DOJO, GAME_COMBAT_MODE_PANEL::OPTION_SLOW_MOTION,
    GAME_COMBAT_MODE_PANEL::OPTION_VISUAL_CUES};
} // namespace

META_DEFINE_NAMED_CLASS(GAME_CHAMPIONSHIP_MENU_PANEL, "GAME_CHAMPIONSHIP_MENU_PANEL")
REGISTER_MODULE_INIT(RegisterMenuPanel<GAME_CHAMPIONSHIP_MENU_PANEL>, "GAME_CHAMPIONSHIP_MENU_PANEL",
                     "QOR_KERNEL", nullptr);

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
    // GetDojoCount spans more dojos than a championship offers, so the others are refused here: 3
    // passes, while 4 passes only if it is RANDOM_DOJO.
    return (dojo_index >= 1 && dojo_index <= 3) || dojo_index == RANDOM_DOJO;
}

COUNTED_REF_TO_<GAME_CHAMPIONSHIP> GAME_CHAMPIONSHIP_MENU_PANEL::CreateChampionship()
{
    COUNTED_REF_TO_<GAME_CHAMPIONSHIP> championship(new GAME_CHAMPIONSHIP);
    // The draw must come before Configure, which takes DojoSetting.Value as the dojo of the
    // championship.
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
    // The local reference keeps the championship alive until the sequence has been handed it.
    const COUNTED_REF_TO_<GAME_CHAMPIONSHIP> championship = CreateChampionship();
    if (GAME_MENU_SEQUENCE *menu_sequence = GetMenuSequence())
        menu_sequence->StartCombatSequence(championship.Get());
}
