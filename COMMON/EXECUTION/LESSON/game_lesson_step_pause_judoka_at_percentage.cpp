#include "COMMON/EXECUTION/LESSON/game_lesson_step_pause_judoka_at_percentage.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_NAMED_CLASS(GAME_LESSON_STEP_PAUSE_JUDOKA_AT_PERCENTAGE,
                        "GAME_LESSON_STEP_PAUSE_JUDOKA_AT_PERCENTAGE")
