/*
 * Defines the class type of GAME_JUDOKA under its own name.
 */
#include "COMMON/EXECUTION/game_judoka.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_NAMED_CLASS(GAME_JUDOKA, "GAME_JUDOKA")
