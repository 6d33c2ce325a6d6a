/*
 * Forces the match, unpaused, into a numbered state when the step starts, then rewinds the pair's
 * motion blender to time zero.
 */
#include "COMMON/EXECUTION/LESSON/game_lesson_step_change_state.h"

#include "COMMON/EXECUTION/game_judoka_pair_motion_blender.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

void GAME_LESSON_STEP_CHANGE_STATE::Start()
{
    if (Combat.Get() == nullptr)
        return;
    Combat->SetPaused(false);
    Combat->ForceState(StateIndex);
    GAME_JUDOKA_PAIR *pair = Combat->GetJudokaPair();
    if (pair == nullptr || pair->MotionBlender.IsNull())
        return;
    GAME_JUDOKA_PAIR_MOTION_BLENDER &blender = *pair->MotionBlender;
    VARIABLE_MOTION_BLENDER::CHANNEL_REF dominant;
    if (blender.GetDominantChannel(dominant) && !dominant.IsNull())
        dominant->Time = PRIMITIVE_TIME();
    // The evaluation comes after both rewinds, so its result is built from the zeroed times.
    blender.SetChannelTimes(PRIMITIVE_TIME());
    blender.Evaluate();
}

META_DEFINE_NAMED_CLASS(GAME_LESSON_STEP_CHANGE_STATE, "GAME_LESSON_STEP_CHANGE_STATE")
