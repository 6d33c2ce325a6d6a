#pragma once

#include "COMMON/EXECUTION/LESSON/game_lesson_step.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_time.h"

// "MiniGame": gives the rolling mini-game a scripted sequence.
class GAME_LESSON_STEP_MINI_GAME : public GAME_LESSON_STEP
{
public:
    // Tells whether the step has ended.
    bool IsFinished() override;
    // Begins the step.
    void Start() override;
    // Runs one frame of the step.
    void Update(const PRIMITIVE_TIME &step) override;

    // The input time of each action.
    PRIMITIVE_PLAIN_ARRAY_OF_<PRIMITIVE_TIME> InputTimeArray;
    // The delay before each action.
    PRIMITIVE_PLAIN_ARRAY_OF_<PRIMITIVE_TIME> DelayArray;
    // The actions, in order.
    PRIMITIVE_PLAIN_ARRAY_OF_<INT32> ActionArray;
    // The most actions played.
    INT32 ActionLimit = 0;
    // Set once the running duel took the actions.
    bool ItIsConfigured = false;

    META_DECLARE_CLASS()
};
