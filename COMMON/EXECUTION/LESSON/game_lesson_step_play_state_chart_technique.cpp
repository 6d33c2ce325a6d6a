#include "COMMON/EXECUTION/LESSON/game_lesson_step_play_state_chart_technique.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_NAMED_CLASS(GAME_LESSON_STEP_PLAY_STATE_CHART_TECHNIQUE,
                        "GAME_LESSON_STEP_PLAY_STATE_CHART_TECHNIQUE")
