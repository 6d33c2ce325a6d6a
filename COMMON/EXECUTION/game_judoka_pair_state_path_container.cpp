/*
 * Stores weighted candidate paths in fixed slots and hands them out by key, by first transition or
 * by difficulty level. A path, its key and its availability share one slot index; AddPath fills
 * the slots upward and PathCount limits the searches. ChoosePath looks for the best available path
 * in the weight band of a level and tries the other levels when that band has none. A path ending
 * in a dodge is kept apart as the special path and is given out in mode 1 alone. Taking a path
 * clears its available flag but leaves it in its slot.
 */
#include "COMMON/EXECUTION/game_judoka_pair_state_path_container.h"

#include "COMMON/EXECUTION/game_judoka_pair_state.h"
#include "COMMON/INFORMATION/game_combat_technique_table.h"
#include "COMMON/INFORMATION/game_information_configuration.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

// The three thresholds are the upper weight bounds of levels 0, 1 and 2. They are shared by all
// containers and are 0 until the first one is constructed; each construction reads them again for
// all.
REAL32 GAME_JUDOKA_PAIR_STATE_PATH_CONTAINER::EasyPerformResistThreshold = 0.0f;
REAL32 GAME_JUDOKA_PAIR_STATE_PATH_CONTAINER::MediumPerformResistThreshold = 0.0f;
REAL32 GAME_JUDOKA_PAIR_STATE_PATH_CONTAINER::HardPerformResistThreshold = 0.0f;

namespace
{
// The level tried after each miss, by the level first asked for.
constexpr INT32 LEVEL_ORDER_TABLE[3][3] = {{0, 1, 2}, {1, 2, 0}, {2, 1, 0}};
} // namespace

META_DEFINE_CLASS_BUILDER(GAME_JUDOKA_PAIR_STATE_PATH_CONTAINER)

void GAME_JUDOKA_PAIR_STATE_PATH_CONTAINER::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_JUDOKA_PAIR_STATE_PATH_CONTAINER",
                        sizeof(GAME_JUDOKA_PAIR_STATE_PATH_CONTAINER), META_OBJECT::GetStaticMetaType());
}

// The tables start zeroed, so no slot is available before AddPath or SetPath fills it.
GAME_JUDOKA_PAIR_STATE_PATH_CONTAINER::GAME_JUDOKA_PAIR_STATE_PATH_CONTAINER()
    : KeyTable(), AvailableTable(), PathCount(0), SpecialPathIndex(-1)
{
    SCRIPT_PROPERTY_TABLE &configuration = GetGameInformationConfiguration();
    EasyPerformResistThreshold = configuration.GetRealValue("RollingCue\\EasyPerformResistThreshold");
    MediumPerformResistThreshold = configuration.GetRealValue("RollingCue\\MediumPerformResistThreshold");
    HardPerformResistThreshold = configuration.GetRealValue("RollingCue\\HardPerformResistThreshold");
}

GAME_JUDOKA_PAIR_STATE_PATH_CONTAINER::~GAME_JUDOKA_PAIR_STATE_PATH_CONTAINER() = default;

// The paths, keys and available flags stay in place. The searches stop at PathCount and no longer
// see them, but IsPathAvailable does not look at the count and still answers from the old flags.
void GAME_JUDOKA_PAIR_STATE_PATH_CONTAINER::Clear()
{
    PathCount = 0;
    SpecialPathIndex = -1;
}

bool GAME_JUDOKA_PAIR_STATE_PATH_CONTAINER::AddPath(const GAME_JUDOKA_PAIR_STATE_PATH &path, REAL32 weight,
                                                    INT32 key)
{
    if (PathCount >= SLOT_COUNT)
    {
        RAISE_ERROR(PRIMITIVE_DATA_ERROR, "a path container holds at most 73 paths");
        return false;
    }
    GAME_JUDOKA_PAIR_STATE_PATH &slot = PathTable[PathCount];
    slot = path;
    // Must follow the copy, which brings along the path's own weight.
    slot.SetWeight(weight);
    KeyTable[PathCount] = key;
    AvailableTable[PathCount] = true;
    const INT32 count = path.GetTransitionCount();
    const GAME_JUDOKA_PAIR_STATE_TRANSITION *last = count > 0 ? path.GetTransition(count - 1) : nullptr;
    // The last path added that ends in a dodge becomes the special one; an earlier one turns into
    // an ordinary candidate.
    if (last != nullptr && last->ItIsDodge())
        SpecialPathIndex = PathCount;
    ++PathCount;
    return true;
}

// Fills a slot without touching PathCount or SpecialPathIndex, so a path put at or beyond the
// count is not found by the searches. The path keeps its own weight and gets key 0.
void GAME_JUDOKA_PAIR_STATE_PATH_CONTAINER::SetPath(INT32 slot_index, const GAME_JUDOKA_PAIR_STATE_PATH &path)
{
    VALIDATE(slot_index >= 0 && slot_index < SLOT_COUNT);
    if (slot_index < 0 || slot_index >= SLOT_COUNT)
        return;
    PathTable[slot_index] = path;
    KeyTable[slot_index] = 0;
    AvailableTable[slot_index] = true;
}

// Accepts any index, which lets TakeSpecialPath pass -1 when there is no special path.
bool GAME_JUDOKA_PAIR_STATE_PATH_CONTAINER::IsPathAvailable(INT32 slot_index) const
{
    return slot_index >= 0 && slot_index < SLOT_COUNT && AvailableTable[slot_index];
}

INT32 GAME_JUDOKA_PAIR_STATE_PATH_CONTAINER::GetPathIndexAtTransition(INT32 key)
{
    for (INT32 index = 0; index < PathCount; ++index)
    {
        // Availability is not tested, so the same key gives the same slot again. Of several paths
        // with one key, the first added is returned.
        if (KeyTable[index] == key)
        {
            AvailableTable[index] = false;
            return index;
        }
    }
    LogText("Error in GAME_JUDOKA_PAIR_STATE_PATH_CONTAINER::GetPathIndexAtTransition()\n");
    // A miss answers slot 0 as an emptied path, so the path stored there is lost. The index 0
    // alone does not tell a miss from a hit.
    PathTable[0].Clear();
    return 0;
}

INT32 GAME_JUDOKA_PAIR_STATE_PATH_CONTAINER::GetPathIndexAtFirstTransition(
    const GAME_JUDOKA_PAIR_STATE_TRANSITION *transition)
{
    for (INT32 index = 0; index < PathCount; ++index)
    {
        const GAME_JUDOKA_PAIR_STATE_PATH &path = PathTable[index];
        // Compares pointers; a null transition matches a path whose first link is empty.
        if (path.GetTransitionCount() > 0 && path.GetTransition(0) == transition)
        {
            AvailableTable[index] = false;
            return index;
        }
    }
    LogText("Error in GAME_JUDOKA_PAIR_STATE_PATH_CONTAINER::GetPathIndexAtTransition()\n");
    PathTable[0].Clear();
    AvailableTable[0] = false;
    return 0;
}

// The model is among the paths searched and starts like itself, so its own slot becomes
// unavailable as well; ChoosePath relies on this. A model without transitions matches nothing and
// changes no flag.
void GAME_JUDOKA_PAIR_STATE_PATH_CONTAINER::MakeSimilarPathsUnavailable(INT32 slot_index)
{
    if (slot_index < 0 || slot_index >= SLOT_COUNT)
        return;
    const GAME_JUDOKA_PAIR_STATE_PATH &model = PathTable[slot_index];
    for (INT32 index = 0; index < PathCount; ++index)
    {
        if (AvailableTable[index] && PathTable[index].StartsLike(model))
            AvailableTable[index] = false;
    }
}

bool GAME_JUDOKA_PAIR_STATE_PATH_CONTAINER::TakeSpecialPath()
{
    if (!IsPathAvailable(SpecialPathIndex))
        return false;
    AvailableTable[SpecialPathIndex] = false;
    return true;
}

// Adds the leader's bonus for the last transition's technique. The plain weight is returned when
// there is no last transition or target, or when the leader is neither 0 nor 1. The slot index is
// not checked.
REAL32 GAME_JUDOKA_PAIR_STATE_PATH_CONTAINER::GetRankingWeight(INT32 slot_index) const
{
    const GAME_JUDOKA_PAIR_STATE_PATH &path = PathTable[slot_index];
    const INT32 count = path.GetTransitionCount();
    const GAME_JUDOKA_PAIR_STATE_TRANSITION *last = count > 0 ? path.GetTransition(count - 1) : nullptr;
    const GAME_JUDOKA_PAIR_STATE *target_state = last != nullptr ? last->GetTargetState() : nullptr;
    if (target_state == nullptr ||
        (target_state->LeadingJudokaIndex != 0 && target_state->LeadingJudokaIndex != 1))
        return path.GetWeight();
    return path.GetWeight() + GAME_COMBAT_TECHNIQUE_TABLE::GetInstance().GetBonusForTechniqueForPlayer(
                                  last->Properties.TechniqueIndex, target_state->LeadingJudokaIndex);
}

INT32 GAME_JUDOKA_PAIR_STATE_PATH_CONTAINER::FindBestPathInBand(REAL32 low, REAL32 high) const
{
    INT32 best_index = -1;
    REAL32 best_weight = -1.0f;
    for (INT32 index = 0; index < PathCount; ++index)
    {
        const REAL32 weight = PathTable[index].GetWeight();
        // The band is tested on the plain weight and includes its lower bound but not its upper
        // one, so a weight equal to a threshold belongs to the next level.
        if (!AvailableTable[index] || index == SpecialPathIndex || weight < low || weight >= high)
            continue;
        const REAL32 ranking_weight = GetRankingWeight(index);
        // The bonus counts for the ranking: 0.2 with a bonus of 0.2 beats a plain 0.3 in the same
        // band. Equal rankings keep the earlier slot, and a ranking of -1 or less is never chosen.
        if (ranking_weight > best_weight)
        {
            best_weight = ranking_weight;
            best_index = index;
        }
    }
    return best_index;
}

bool GAME_JUDOKA_PAIR_STATE_PATH_CONTAINER::ChoosePath(INT32 mode, INT32 &level, INT32 &slot_index)
{
    // Level n covers bound n up to bound n + 1, so the thresholds must rise. A weight below 0 or
    // from the hard threshold on lies in no band.
    const REAL32 bound_table[4] = {0.0f, EasyPerformResistThreshold, MediumPerformResistThreshold,
                                   HardPerformResistThreshold};
    const INT32 first_level = level >= 0 && level <= 2 ? level : 0;
    slot_index = -1;
    for (INT32 attempt = 0; attempt < 3; ++attempt)
    {
        // The level is also a result: asked for 1, with nothing in that band but a path in band 2,
        // the call returns with level 2. After a full miss it holds the last level tried and the
        // slot index is -1.
        level = LEVEL_ORDER_TABLE[first_level][attempt];
        // The special path goes before any band, so it is taken on the first attempt with the
        // level first asked for. Paths starting like it stay available.
        if (mode == 1 && TakeSpecialPath())
        {
            slot_index = SpecialPathIndex;
            return true;
        }
        const INT32 best_index = FindBestPathInBand(bound_table[level], bound_table[level + 1]);
        if (best_index < 0)
            continue;
        slot_index = best_index;
        MakeSimilarPathsUnavailable(best_index);
        return true;
    }
    return false;
}
