#pragma once

#include "COMMON/EXECUTION/LESSON/game_lesson_step.h"
#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"

class GAME_COMBAT;

// A lesson: the steps its script file describes, in file order, the step now running and the
// finished flag.
class GAME_LESSON : public META_OBJECT
{
public:
    // No step.
    GAME_LESSON();
    // Releases the steps.
    ~GAME_LESSON() override;

    // Empties the steps, then preprocesses the script file of the path, parses it from the rule
    // "Lesson" and appends one step per "Step", acting on the combat. A missing file, a text that
    // does not parse or a path of more than nine transitions is reported with the file and line
    // and leaves the lesson without steps; no error stays pending.
    void Load(const PRIMITIVE_TEXT &path, GAME_COMBAT *combat);
    // Appends the step.
    void AddStep(GAME_LESSON_STEP *step);

    // Rewinds to the first step and starts it, clears the finished flag and resets the score of
    // the combat it acts on.
    void Restart();
    // Runs the current step and, when it has ended, finishes it and starts the next one (at most
    // one step ends per call); past the last step, the lesson is finished once the screen fade of
    // its combat's HUD rests (at once without a combat).
    void Update(const PRIMITIVE_TIME &step);
    // Finishes every step, first to last, unless the lesson ran to its end; rewinds to the first.
    void FinishSteps();

    // Returns the number of steps.
    INT32 GetStepCount() const { return StepArray.GetItemCount(); }
    // Returns the step of the index.
    GAME_LESSON_STEP *GetStep(INT32 index) const { return StepArray[index].Get(); }
    // Returns the index of the step now running, 0 after a load.
    INT32 GetCurrentStepIndex() const { return CurrentStepIndex; }
    // Tells whether every step has ended.
    bool IsFinished() const { return ItIsFinished; }
    // Links the bout the lesson runs in (null for none); a load links it too.
    void SetCombat(GAME_COMBAT *combat) { Combat = combat; }

    META_DECLARE_CLASS()

private:
    GAME_LESSON_STEP_REF_ARRAY StepArray;
    COUNTED_LINK_TO_<GAME_COMBAT> Combat;
    INT32 CurrentStepIndex;
    bool ItIsFinished;
};
