#pragma once

#include "COMMON/EXECUTION/LESSON/game_lesson_step.h"
#include "COMMON/EXECUTION/game_combat.h"
#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_grammar.h"

class PARSED_NODE;

// The language of the lesson scripts: "Lesson", then steps, each a keyword and its parameters
// (a keyword and a value per parameter). Blanks, line breaks and "--" comments up to a line
// feed may stand between any two items; a keyword that begins another ("Pause",
// "PauseAtAnimationPercentage") is told apart by the order of the alternatives.
class GAME_LESSON_GRAMMAR : public PARSED_GRAMMAR
{
public:
    // The number of technique numbers of the lesson technique table.
    static constexpr INT32 LESSON_TECHNIQUE_COUNT = 41;

    // Defines every rule; Lesson, the start rule, last.
    GAME_LESSON_GRAMMAR();
    // Breaks the cycles between the rules.
    ~GAME_LESSON_GRAMMAR() override;

    // Makes the step of the node of a step rule (a child of a "Step" node), with its inner
    // steps; null for the node of any other rule. A transition name the combat's pair-state
    // graph lacks is reported and left out of the path.
    COUNTED_REF_TO_<GAME_LESSON_STEP> CreateStep(const PARSED_NODE &node) const;
    // Appends the step of every "Step" child of the node, in order.
    void AppendSteps(GAME_LESSON_STEP_REF_ARRAY &step_array, const PARSED_NODE &node) const;
    // Returns the technique path number of the lesson technique number (0 to 40), -1 for
    // another number.
    static INT32 GetTechniquePathIndex(INT32 lesson_technique_index);

    // The lesson combat the steps act on.
    COUNTED_LINK_TO_<GAME_COMBAT> Combat;
    // Where the first step refused for naming more transitions than a path holds begins; null
    // when none was.
    mutable const char *RefusedPosition = nullptr;

    PARSED_RULE Skip, Step, GrouperStep, AudioStep, SequenceStep, TextStep, PauseStep,
        PauseAtAnimationPercentageStep, TechniqueStep, ChangeStateStep, WaitStep, ContinueStep,
        AdvisoryBarStep, ActiveAdvisoryBarStep, ExplodeActiveAdvisoryBarStep, SwapAdvisoryBarStep,
        FadeOutStep, FadeInStep, PlayStateChartTechniqueStep, InterfaceStep, ShowScoreStep, HideScoreStep,
        LoopStep, ShidoStep, ScoreStep, BlockInputStep, SetStaminaStep, SetQualityStep, MiniGameStep,
        PauseMiniGameAtPercentageStep, MiniGameSequence, EventDelay, MiniGameAction, MiniGameLimitActionCount,
        StaminaLevel, ControlVisible, ControlHighlighted, InterruptButton, PlayerIndex, ShidoIndex,
        ScoreIndex, IntIndex, Value, IndexedName, PerformCounter, ItPauses, ItIsFinishedIfAnyIsFinished,
        ResourceName, LabelName, Label, StateChartNodeName, AdditionalStateChartNodeName, RealDuration,
        Duration, TargetQuality, FailureSound, FailureMessage, Interruptible, Subtitled, SubtitleDuration,
        Boolean, Resource, Lesson;
};
