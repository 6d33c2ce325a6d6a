#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion.h"

// A counted reference to a motion; null when new. Streamed as an object reference whose reads
// expect a motion.
class VARIABLE_MOTION_REF : public COUNTED_REF_TO_<VARIABLE_MOTION>
{
public:
    using COUNTED_REF_TO_<VARIABLE_MOTION>::COUNTED_REF_TO_;
    using COUNTED_REF_TO_<VARIABLE_MOTION>::operator=;

    META_DECLARE_VALUE_CLASS()
};
