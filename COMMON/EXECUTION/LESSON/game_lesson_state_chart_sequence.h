#pragma once

#include "COMMON/EXECUTION/LESSON/game_lesson_step.h"
#include "COMMON/EXECUTION/game_combat.h"
#include "COMMON/GENERATED/game_judoka_pair_state_link.h"
#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"

// "Technique": lets the player try a technique until it succeeds.
class GAME_LESSON_STATE_CHART_SEQUENCE : public GAME_LESSON_STEP
{
public:
    // Tells whether the step has ended.
    bool IsFinished() override;
    // Begins the step.
    void Start() override;
    // Ends the step.
    void Finish() override;
    // Runs one frame of the step.
    void Update(const PRIMITIVE_TIME &step) override;

    // The technique path number; -1 for none.
    INT32 TechniquePathIndex = -1;
    // Whether a counter also ends it.
    bool ItIsCounter = false;
    // The sound played when an attempt fails; empty for none.
    PRIMITIVE_TEXT FailureSoundName;
    // The label of the text shown when an attempt fails; empty for none.
    PRIMITIVE_TEXT FailureMessageLabel;
    // The advisory bar lit; -1 for none.
    INT32 AdvisoryBarIndex = -1;
    // The pair state seen last frame.
    GAME_JUDOKA_PAIR_STATE_LINK PreviousState;

    META_DECLARE_CLASS()
};
