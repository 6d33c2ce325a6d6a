/*
 * Registers a start-up step that asks each rules, options and combat parameter class listed for
 * its runtime type. The returned types are ignored: the calls are made for their effect, which is
 * that the types are built during module initialisation and not at some later first use.
 */
#include "COMMON/INFORMATION/COMBAT/PARAMETER/game_combat_parameter_condition_array.h"
#include "COMMON/INFORMATION/game_configuration.h"
#include "COMMON/INFORMATION/game_judoka_configuration.h"
#include "COMMON/INFORMATION/game_judoka_score.h"
#include "COMMON/INFORMATION/game_profile.h"
#include "COMMON/INFORMATION/game_transition_zone_length_configuration.h"
#include "KERNEL/COMMON/META/module_table.h"

namespace
{
// Builds the types of the rules data, then the parameter table and the condition list that the
// pair-state graph's transitions hold.
void BuildInformationTypes()
{
    // Only the type is requested; the durations file is not read until GetInstance makes the
    // singleton.
    GAME_TRANSITION_ZONE_LENGTH_CONFIGURATION::GetStaticMetaType();
    GAME_JUDOKA_CONFIGURATION::GetStaticMetaType();
    GAME_JUDOKA_SCORE::GetStaticMetaType();
    GAME_AUDIO_CONFIGURATION::GetStaticMetaType();
    GAME_CONFIGURATION::GetStaticMetaType();
    GAME_GAMEPLAY_CONFIGURATION::GetStaticMetaType();
    GAME_JOYPAD_CONFIGURATION::GetStaticMetaType();
    GAME_VIDEO_CONFIGURATION::GetStaticMetaType();
    GAME_PROFILE::GetStaticMetaType();
    GAME_COMBAT_PARAMETER_COMPUTATION::GetStaticMetaType();
    GAME_COMBAT_PARAMETER_CONDITION::GetStaticMetaType();
    GAME_COMBAT_PARAMETER_VALUE::GetStaticMetaType();
    GAME_COMBAT_PARAMETER_TABLE::GetStaticMetaType();
    GAME_COMBAT_PARAMETER_CONDITION_ARRAY::GetStaticMetaType();
}
} // namespace

// This registration is the only use of BuildInformationTypes, which is local to the file.
REGISTER_MODULE_INIT(BuildInformationTypes, "BUILD_INFORMATION", "MEMORY META", "QOR_KERNEL");
