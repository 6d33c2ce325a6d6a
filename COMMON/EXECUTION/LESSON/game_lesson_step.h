#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"

// One step of a lesson, as its script file describes it; each kind of step derives from it.
class GAME_LESSON_STEP : public META_OBJECT
{
public:
    META_DECLARE_CLASS()
};

// The steps of a lesson or of a step that holds steps, in file order.
typedef PRIMITIVE_PLAIN_ARRAY_OF_<COUNTED_REF_TO_<GAME_LESSON_STEP>> GAME_LESSON_STEP_REF_ARRAY;
