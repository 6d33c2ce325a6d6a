#include "COMMON/EXECUTION/game_judoka_pair_state_path.h"

#include "COMMON/EXECUTION/game_judoka_pair_state_chart.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

namespace
{
// The type of a technique state whose leader a counter answer must differ from.
constexpr INT32 THROW_STATE_TYPE = 8;

// Tells whether the transition out of the searched state answers the player's attack.
bool IsCounterAnswer(const GAME_JUDOKA_PAIR_STATE_TRANSITION &transition,
                     const GAME_JUDOKA_PAIR_STATE &searched_state, INT32 player_index)
{
    const GAME_JUDOKA_PAIR_STATE *target_state = transition.GetTargetState();
    if (target_state == nullptr || target_state->GetLeadingJudokaIndex() == player_index)
        return false;
    return transition.ItIsDodge() ||
           (target_state->GetStateType() == THROW_STATE_TYPE &&
            target_state->GetLeadingJudokaIndex() != searched_state.GetLeadingJudokaIndex());
}
} // namespace

META_DEFINE_CLASS_BUILDER(GAME_JUDOKA_PAIR_STATE_PATH)

void GAME_JUDOKA_PAIR_STATE_PATH::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_JUDOKA_PAIR_STATE_PATH", sizeof(GAME_JUDOKA_PAIR_STATE_PATH),
                        META_OBJECT::GetStaticMetaType());
}

GAME_JUDOKA_PAIR_STATE_PATH::GAME_JUDOKA_PAIR_STATE_PATH()
    : TransitionCount(0), Weight(-1.0f), DynamicWeight(-1.0f)
{
}

GAME_JUDOKA_PAIR_STATE_PATH::GAME_JUDOKA_PAIR_STATE_PATH(const GAME_JUDOKA_PAIR_STATE_PATH &other)
    : META_OBJECT(other), TransitionCount(0), Weight(-1.0f), DynamicWeight(-1.0f)
{
    *this = other;
}

GAME_JUDOKA_PAIR_STATE_PATH &GAME_JUDOKA_PAIR_STATE_PATH::operator=(const GAME_JUDOKA_PAIR_STATE_PATH &other)
{
    for (INT32 index = 0; index < MAXIMUM_TRANSITION_COUNT; ++index)
        TransitionTable[index] = other.TransitionTable[index];
    TransitionCount = other.TransitionCount;
    Weight = other.Weight;
    DynamicWeight = other.DynamicWeight;
    return *this;
}

GAME_JUDOKA_PAIR_STATE_PATH::~GAME_JUDOKA_PAIR_STATE_PATH() = default;

void GAME_JUDOKA_PAIR_STATE_PATH::Clear()
{
    for (INT32 index = 0; index < MAXIMUM_TRANSITION_COUNT; ++index)
        TransitionTable[index].Reset();
    TransitionCount = 0;
    Weight = -1.0f;
    DynamicWeight = -1.0f;
}

bool GAME_JUDOKA_PAIR_STATE_PATH::AppendTransition(GAME_JUDOKA_PAIR_STATE_TRANSITION *transition)
{
    if (TransitionCount >= MAXIMUM_TRANSITION_COUNT)
    {
        RAISE_ERROR(PRIMITIVE_DATA_ERROR, "a path holds at most 9 transitions");
        return false;
    }
    TransitionTable[TransitionCount] = transition;
    ++TransitionCount;
    return true;
}

void GAME_JUDOKA_PAIR_STATE_PATH::SetFromStateNames(const PRIMITIVE_TEXT &line)
{
    Clear();
    const GAME_JUDOKA_PAIR_STATE_CHART &chart = GAME_JUDOKA_PAIR_STATE_CHART::GetInstance();
    PRIMITIVE_TEXT previous_name = line.GetField(1, ' ');
    if (previous_name.IsEmpty())
        return;
    for (INT32 field_index = 2;; ++field_index)
    {
        const PRIMITIVE_TEXT next_name = line.GetField(field_index, ' ');
        if (next_name.IsEmpty())
            return;
        const GAME_JUDOKA_PAIR_STATE *state = chart.FindState(PRIMITIVE_NAME(previous_name));
        GAME_JUDOKA_PAIR_STATE_TRANSITION *transition =
            state != nullptr ? state->FindTransitionToStateNamed(PRIMITIVE_NAME(next_name)) : nullptr;
        if (!AppendTransition(transition))
            return;
        previous_name = next_name;
    }
}

void GAME_JUDOKA_PAIR_STATE_PATH::AppendCounterAnswers(INT32 player_index)
{
    const INT32 count = TransitionCount;
    for (INT32 index = 0; index < count; ++index)
    {
        const GAME_JUDOKA_PAIR_STATE_TRANSITION *transition = TransitionTable[index].Get();
        const GAME_JUDOKA_PAIR_STATE *searched_state =
            transition != nullptr ? transition->GetTargetState() : nullptr;
        if (searched_state == nullptr)
            continue;
        for (INT32 answer_index = 0; answer_index < searched_state->GetTransitionCount(); ++answer_index)
        {
            GAME_JUDOKA_PAIR_STATE_TRANSITION *answer = searched_state->GetTransition(answer_index);
            if (!IsCounterAnswer(*answer, *searched_state, player_index))
                continue;
            if (!AppendTransition(answer))
                return;
            break;
        }
    }
}

void GAME_JUDOKA_PAIR_STATE_PATH::RaiseZoneLengths(INT32 minimum_zone_length)
{
    for (INT32 index = 0; index < TransitionCount; ++index)
    {
        GAME_JUDOKA_PAIR_STATE_TRANSITION *transition = TransitionTable[index].Get();
        if (transition != nullptr && transition->GetZoneLength() < minimum_zone_length)
            transition->SetZoneLength(minimum_zone_length);
    }
}

void GAME_JUDOKA_PAIR_STATE_PATH::SetMirroredHoldingPath(GAME_JUDOKA_PAIR_STATE_PATH &out_path) const
{
    out_path.Clear();
    const GAME_JUDOKA_PAIR_STATE *holding_state =
        GAME_JUDOKA_PAIR_STATE_CHART::GetInstance().FindState(PRIMITIVE_NAME("HOLDING"));
    const GAME_JUDOKA_PAIR_STATE *mirror_state =
        holding_state != nullptr ? holding_state->GetSymetricState() : nullptr;
    for (INT32 index = 0; index < TransitionCount; ++index)
    {
        const GAME_JUDOKA_PAIR_STATE_TRANSITION *transition = TransitionTable[index].Get();
        const GAME_JUDOKA_PAIR_STATE *target_state =
            transition != nullptr ? transition->GetTargetState() : nullptr;
        const GAME_JUDOKA_PAIR_STATE *mirrored_target =
            target_state != nullptr ? target_state->GetSymetricState() : nullptr;
        GAME_JUDOKA_PAIR_STATE_TRANSITION *mirrored_transition =
            mirror_state != nullptr && mirrored_target != nullptr
                ? mirror_state->FindTransitionToStateNamed(mirrored_target->GetName())
                : nullptr;
        out_path.AppendTransition(mirrored_transition);
        mirror_state = mirrored_target;
    }
}
