#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "WORLD/COMMON/VIRTUAL/virtual_dynamic_object.h"

// The owning reference to a dynamic object: streamed as an object reference (the object in
// full the first time, a back reference after), "@obj_..." or "0" as text.
class VIRTUAL_DYNAMIC_OBJECT_REF : public COUNTED_REF_TO_<VIRTUAL_DYNAMIC_OBJECT>
{
public:
    using COUNTED_REF_TO_<VIRTUAL_DYNAMIC_OBJECT>::COUNTED_REF_TO_;
    using COUNTED_REF_TO_<VIRTUAL_DYNAMIC_OBJECT>::operator=;

    META_DECLARE_VALUE_CLASS()
};
