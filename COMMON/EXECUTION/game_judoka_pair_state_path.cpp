/*
 * Builds, edits and reads a short sequence of links to graph transitions. Paths come from a line
 * of state names, from single appends, or as the mirrored copy of another path, and all of these
 * go through AppendTransition, which guards the limit. A step may be an empty link, so the methods
 * that walk the path test a link before using it. The links point to shared transitions: the
 * setters for zone length, bits, difficulty and technique change the graph itself, and other paths
 * through the same transitions see the change.
 */
#include "COMMON/EXECUTION/game_judoka_pair_state_path.h"

#include "COMMON/EXECUTION/game_judoka_pair_state_chart.h"
#include "COMMON/EXECUTION/game_judoka_pair_state_chart_state_type.h"
#include "COMMON/EXECUTION/game_rolling_cue_difficulty_level.h"
#include "COMMON/INFORMATION/game_button_code.h"
#include "COMMON/INFORMATION/game_combat_technique_index.h"
#include "COMMON/INFORMATION/game_transition_zone_length_configuration.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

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

// The fields get their empty values first and the assignment then fills them, so a field added to
// the class has to be copied in operator= to reach both kinds of copy.
GAME_JUDOKA_PAIR_STATE_PATH::GAME_JUDOKA_PAIR_STATE_PATH(const GAME_JUDOKA_PAIR_STATE_PATH &other)
    : META_OBJECT(other), TransitionCount(0), Weight(-1.0f), DynamicWeight(-1.0f)
{
    *this = other;
}

GAME_JUDOKA_PAIR_STATE_PATH &GAME_JUDOKA_PAIR_STATE_PATH::operator=(const GAME_JUDOKA_PAIR_STATE_PATH &other)
{
    // Copies all nine links, not just those in use, so that links this path held beyond the
    // other's count are replaced too.
    for (INT32 index = 0; index < MAXIMUM_TRANSITION_COUNT; ++index)
        TransitionTable[index] = other.TransitionTable[index];
    TransitionCount = other.TransitionCount;
    Weight = other.Weight;
    DynamicWeight = other.DynamicWeight;
    return *this;
}

GAME_JUDOKA_PAIR_STATE_PATH::~GAME_JUDOKA_PAIR_STATE_PATH() = default;

// Resets all nine links so that the path lets go of its transitions. AppendTransition,
// RemoveLastTransition and this method together keep the slots from TransitionCount on without a
// link.
void GAME_JUDOKA_PAIR_STATE_PATH::Clear()
{
    for (INT32 index = 0; index < MAXIMUM_TRANSITION_COUNT; ++index)
        TransitionTable[index].Reset();
    TransitionCount = 0;
    Weight = -1.0f;
    DynamicWeight = -1.0f;
}

void GAME_JUDOKA_PAIR_STATE_PATH::RemoveLastTransition()
{
    if (TransitionCount == 0)
        return;
    // The count goes down first because the last transition sits at count - 1.
    --TransitionCount;
    TransitionTable[TransitionCount].Reset();
}

bool GAME_JUDOKA_PAIR_STATE_PATH::AppendTransition(GAME_JUDOKA_PAIR_STATE_TRANSITION *transition)
{
    if (TransitionCount >= MAXIMUM_TRANSITION_COUNT)
    {
        RAISE_ERROR(PRIMITIVE_DATA_ERROR, "a path holds at most 9 transitions");
        return false;
    }
    // A null transition takes a slot and is counted, which keeps later steps at their own
    // positions.
    TransitionTable[TransitionCount] = transition;
    ++TransitionCount;
    return true;
}

// Fields count from 1, and n names give n - 1 transitions: "A B C" gives A to B and B to C, while
// a single name leaves the path empty. Ten names fill the path and an eleventh raises the error.
// Two blanks in a row end the reading, since the word between them is empty.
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
        // An unknown name costs two steps: in "A X B" with X missing from the chart, both A to X
        // and X to B become empty links.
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
    // The count is taken before anything is appended. Testing against TransitionCount would make
    // the loop search for answers to the answers it has just added.
    const INT32 count = TransitionCount;
    for (INT32 index = 0; index < count; ++index)
    {
        const GAME_JUDOKA_PAIR_STATE_TRANSITION *transition = TransitionTable[index].Get();
        GAME_JUDOKA_PAIR_STATE *searched_state =
            transition != nullptr ? transition->GetTargetState() : nullptr;
        GAME_JUDOKA_PAIR_STATE_TRANSITION *answer =
            searched_state != nullptr ? searched_state->FindCounterAnswer(player_index) : nullptr;
        // A step without an answer adds nothing, not even an empty link. Three transitions with an
        // answer each, one of them followed by a finish, grow the path from 3 to 7.
        if (answer != nullptr && !AppendTransition(answer))
            return;
        // An answer that opens an attempt of the answerer's own goes on with its finish.
        GAME_JUDOKA_PAIR_STATE *answer_target = answer != nullptr ? answer->GetTargetState() : nullptr;
        // A dodge gets no finish, whatever the type of its target. If the path fills up between
        // the two appends, it keeps the answer without its finish.
        GAME_JUDOKA_PAIR_STATE_TRANSITION *finish =
            answer_target != nullptr && !answer->ItIsDodge() &&
                    answer_target->StateType == GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_TimedFinishing
                ? answer_target->FindOwnFinish()
                : nullptr;
        if (finish != nullptr && !AppendTransition(finish))
            return;
    }
}

void GAME_JUDOKA_PAIR_STATE_PATH::RaiseZoneLengths(INT32 minimum_zone_length)
{
    for (INT32 index = 0; index < TransitionCount; ++index)
    {
        GAME_JUDOKA_PAIR_STATE_TRANSITION *transition = TransitionTable[index].Get();
        // A zone already long enough is left alone, without testing whether it fits.
        if (transition == nullptr || transition->GetZoneLength() >= minimum_zone_length)
            continue;
        transition->SetZoneLength(minimum_zone_length);
        // The first transition, or one after an empty link, has no earlier motion to fit behind
        // and keeps the minimum.
        const GAME_JUDOKA_PAIR_STATE_TRANSITION *previous =
            index > 0 ? TransitionTable[index - 1].Get() : nullptr;
        if (previous == nullptr)
            continue;
        // With a minimum of 5, a zone of 2 is raised to 5; if 3 is the longest that fits, it goes
        // 5, 4, 3 and stops. The result can end below the starting length, and at 0 the fit is no
        // longer tested.
        while (transition->GetZoneLength() > 0 &&
               !transition->DoesZoneFitAfter(previous->Duration.GetSecondCount()))
            transition->SetZoneLength(transition->GetZoneLength() - 1);
    }
}

// Compares addresses, so another transition between the same two states does not count as the same
// start. An empty path is like no path, not even itself.
bool GAME_JUDOKA_PAIR_STATE_PATH::StartsLike(const GAME_JUDOKA_PAIR_STATE_PATH &other) const
{
    return TransitionCount > 0 && other.TransitionCount > 0 &&
           TransitionTable[0].GetAddress() == other.TransitionTable[0].GetAddress();
}

void GAME_JUDOKA_PAIR_STATE_PATH::SetBitOnTransitions(INT32 bit, bool it_is_set)
{
    for (INT32 index = 0; index < TransitionCount; ++index)
    {
        if (TransitionTable[index].Get() != nullptr)
            TransitionTable[index]->SetBit(bit, it_is_set);
    }
}

// The dodge test is made once, here: a transition that becomes a dodge later keeps the level
// stored now.
void GAME_JUDOKA_PAIR_STATE_PATH::SetDifficultyLevel(INT32 difficulty_level)
{
    for (INT32 index = 0; index < TransitionCount; ++index)
    {
        GAME_JUDOKA_PAIR_STATE_TRANSITION *transition = TransitionTable[index].Get();
        if (transition != nullptr)
            transition->DifficultyLevel =
                transition->ItIsDodge() ? INT32(GAME_ROLLING_CUE_DIFFICULTY_LEVEL_Dodge) : difficulty_level;
    }
}

// The index is stored in the target state, not in the transition. When two steps of the path lead
// to the same state, the later step decides.
void GAME_JUDOKA_PAIR_STATE_PATH::SetTargetTechniqueIndex(INT32 technique_index)
{
    for (INT32 index = 0; index < TransitionCount; ++index)
    {
        GAME_JUDOKA_PAIR_STATE_TRANSITION *transition = TransitionTable[index].Get();
        GAME_JUDOKA_PAIR_STATE *target_state = transition != nullptr ? transition->GetTargetState() : nullptr;
        if (target_state != nullptr)
            target_state->TechniqueIndex =
                transition->ItIsDodge() ? GAME_COMBAT_TECHNIQUE_INDEX_Dodge : technique_index;
    }
}

FOREIGN_TEXT GAME_JUDOKA_PAIR_STATE_PATH::GetCueText(bool technique_part_only) const
{
    FOREIGN_TEXT cue_text;
    for (INT32 index = 0; index < TransitionCount; ++index)
    {
        const GAME_JUDOKA_PAIR_STATE_TRANSITION *transition = TransitionTable[index].Get();
        const GAME_JUDOKA_PAIR_STATE *target_state =
            transition != nullptr ? transition->GetTargetState() : nullptr;
        // An empty link is skipped in both modes; a transition without a target state is skipped
        // only when the technique part alone is wanted.
        if (transition == nullptr ||
            (technique_part_only &&
             (target_state == nullptr ||
              (target_state->StateType != GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_FreeMovement &&
               target_state->StateType != GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_Finishing))))
            continue;
        // Both texts are new for each step because AppendCueLetters adds to what they hold. Player
        // two's letters are collected but not used here.
        PRIMITIVE_TEXT player_one_letters;
        PRIMITIVE_TEXT player_two_letters;
        transition->AppendCueLetters(player_one_letters, player_two_letters);
        AppendButtonCommand(cue_text, player_one_letters.GetCharacters(),
                            player_one_letters.GetCharacterCount());
    }
    return cue_text;
}

PRIMITIVE_TEXT GAME_JUDOKA_PAIR_STATE_PATH::GetCommandLetters() const
{
    PRIMITIVE_TEXT command_letters;
    for (INT32 index = 0; index < TransitionCount; ++index)
    {
        const GAME_JUDOKA_PAIR_STATE_TRANSITION *transition = TransitionTable[index].Get();
        if (transition == nullptr)
            continue;
        PRIMITIVE_TEXT player_one_letters;
        PRIMITIVE_TEXT player_two_letters;
        transition->AppendCueLetters(player_one_letters, player_two_letters);
        // The blank depends on the text so far, not on the step number, so leading steps without
        // letters add no blank. Steps giving "A", nothing and "B" yield "A", two blanks, "B".
        if (command_letters.GetCharacterCount() != 0)
            command_letters.AppendCharacter(' ');
        command_letters.Append(player_one_letters);
    }
    return command_letters;
}

// For a path HOLDING to X to Y it looks up mirror of HOLDING to mirror of X, then mirror of X to
// mirror of Y. The out path must be another object, because it is emptied before this path is
// read.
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
        // Appended even when null, so both paths have the same count and their steps correspond.
        // It cannot overflow: the out path starts empty and this path holds nine at most.
        out_path.AppendTransition(mirrored_transition);
        // Moves on even when no transition was found, so a gap does not spoil the later steps. A
        // target without a mirror empties this link and the next one; the step after that can be
        // found again.
        mirror_state = mirrored_target;
    }
}
