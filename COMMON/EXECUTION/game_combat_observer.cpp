/*
 * Turns what the watched combat does into excitement requests to a dojo's audience. SetDojo builds
 * that audience; until it has run, React does nothing and Update has no audience to advance. Each
 * Update takes one source only, in the order podium scene, camera flight, pair state, and then
 * advances the audience. LastStateType carries over between updates, so a pair state that lasts
 * many steps asks for a reaction once.
 */
#include "COMMON/EXECUTION/game_combat_observer.h"

#include "COMMON/EXECUTION/game_judoka_pair_state_chart_state_type.h"
#include "COMMON/EXECUTION/game_podium_scene.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

namespace
{
// The audience's volumes at the three excitement levels for one dojo name.
struct DOJO_CROWD_VOLUMES
{
    const char *DojoName;
    REAL32 Volumes[GAME_MODE_SERVICES::AUDIENCE::EXCITEMENT_LEVEL_COUNT];
};

// The position of a number in a row is the excitement level it is set for. A row with fewer
// numbers than there are levels would leave the remaining ones at 0.
const DOJO_CROWD_VOLUMES DojoCrowdVolumesTable[] = {{"traditional", {0.8f, 0.8f, 0.8f}},
                                                    {"outdoor", {0.8f, 0.8f, 0.8f}},
                                                    {"championship", {0.2f, 0.4f, 0.6f}},
                                                    {"stadium", {0.2f, 0.5f, 0.8f}},
                                                    {"world_championship", {0.2f, 0.6f, 1.0f}}};

// The motion time above which a new pair-state type gives a reaction.
constexpr REAL32 REACTION_MOTION_TIME_PERCENTAGE = 0.9f;
} // namespace

META_DEFINE_NAMED_CLASS(GAME_COMBAT_OBSERVER, "GAME_COMBAT_OBSERVER")

GAME_COMBAT_OBSERVER::GAME_COMBAT_OBSERVER() : LastStateType(0)
{
    Initialize();
}

// The link to the combat is left alone here, so an observer that is emptied goes on watching the
// same combat.
void GAME_COMBAT_OBSERVER::Initialize()
{
    DojoName.SetEmpty();
    Audience.Reset();
    LastStateType = 0;
}

// Being virtual, this lets a derived class supply another audience. SetDojo uses the result at
// once, so an override must not return null.
GAME_MODE_SERVICES::AUDIENCE *GAME_COMBAT_OBSERVER::CreateAudience(GAME_MODE_SERVICES &services)
{
    return services.CreateAudience();
}

void GAME_COMBAT_OBSERVER::SetDojo(GAME_MODE_SERVICES &services, const PRIMITIVE_TEXT &dojo_name,
                                   const GAME_MODE_SERVICES::AUDIENCE::STAND_REGION_ARRAY &stand_regions)
{
    DojoName.SetLowercaseText(dojo_name);
    Audience = CreateAudience(services);
    Audience->SetUp(stand_regions);
    Audience->Load(dojo_name);
    for (const DOJO_CROWD_VOLUMES &crowd_volumes : DojoCrowdVolumesTable)
    {
        if (!dojo_name.IsEqualToCharacters(crowd_volumes.DojoName))
            continue;
        for (INT32 level = 0; level < GAME_MODE_SERVICES::AUDIENCE::EXCITEMENT_LEVEL_COUNT; ++level)
            Audience->SetCrowdVolume(level, crowd_volumes.Volumes[level]);
    }
}

void GAME_COMBAT_OBSERVER::React(INT32 level, REAL32 second_count)
{
    if (!Audience.IsNull())
        Audience->SetExcitement(level, PRIMITIVE_TIME(second_count));
}

void GAME_COMBAT_OBSERVER::ObservePairState(const GAME_COMBAT &combat)
{
    const GAME_JUDOKA_PAIR_STATE_CHART *chart = combat.GetPairStateChart();
    const GAME_JUDOKA_PAIR_STATE *state = chart != nullptr ? chart->GetCurrentState() : nullptr;
    // LastStateType starts at 0, so a first state of type 0 gives no reaction.
    if (state == nullptr || state->GetStateType() == LastStateType)
        return;
    const PRIMITIVE_PROPERTY &motion_time_percentage =
        combat.GetParameterTable().GetProperty(GAME_COMBAT_PARAMETER_MotionTimePercentage);
    // Leaving before LastStateType is stored keeps the type pending: at 0.5 nothing happens, and
    // at 0.95 in a later step the same state reacts. Exactly 0.9 still waits.
    if (!(motion_time_percentage.GetReal() > REACTION_MOTION_TIME_PERCENTAGE))
        return;
    // Stored for types without a reaction too, so going from Throw to Score and back to Throw
    // excites the audience twice.
    LastStateType = state->GetStateType();
    // The types 1, 2 and 10 have no role of their own.
    switch (LastStateType)
    {
    case GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_Free:
    case 1:
    case GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_FreeMovement:
    case GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_Finishing:
    case GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_NeverMarked:
        React(0, 5.0f);
        break;
    case 2:
    case GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_TimedFinishing:
        React(1, 2.0f);
        break;
    case GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_Score:
        break;
    case GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_Throw:
    case GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_MiniGame:
    case 10:
    case GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_Last:
        React(2, 0.5f);
        break;
    default:
        React(0, 10.0f);
        break;
    }
}

void GAME_COMBAT_OBSERVER::Update(const PRIMITIVE_TIME &step)
{
    const GAME_COMBAT *combat = Combat.Get();
    if (combat != nullptr)
    {
        // These two branches repeat their request at each update, which renews the half second for
        // as long as the scene or flight lasts. They leave LastStateType unchanged.
        if (combat->GetMetaType()->IsKindOf(GAME_PODIUM_SCENE::GetStaticMetaType()))
            React(2, 0.5f);
        else if (combat->IsInState(&GAME_COMBAT::ANIMATED_CAMERA_PATH_STATE))
            React(1, 0.5f);
        else
            ObservePairState(*combat);
    }
    if (!Audience.IsNull())
        Audience->Update(step);
}
