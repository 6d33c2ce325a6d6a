#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "WORLD/COMMON/VIRTUAL/virtual_hit_object.h"

// The owning reference to a hit object: streamed as an object reference, "@obj_..." or "0" as
// text.
class VIRTUAL_HIT_OBJECT_REF : public COUNTED_REF_TO_<VIRTUAL_HIT_OBJECT>
{
public:
    using COUNTED_REF_TO_<VIRTUAL_HIT_OBJECT>::COUNTED_REF_TO_;
    using COUNTED_REF_TO_<VIRTUAL_HIT_OBJECT>::operator=;

    META_DECLARE_VALUE_CLASS()
};
