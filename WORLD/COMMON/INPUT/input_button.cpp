/*
 * Holds the one input frame counter that buttons compare their stamps with.
 */
#include "WORLD/COMMON/INPUT/input_button.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

INT32 INPUT_BUTTON::FrameCounter = 0;

META_DEFINE_NAMED_CLASS(INPUT_BUTTON, "INPUT_BUTTON")
