#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"

class VIRTUAL_REGION;

// The owning reference to a region: streamed as an object reference, "@obj_..." or "0" as text.
class VIRTUAL_REGION_REF : public COUNTED_REF_TO_<VIRTUAL_REGION>
{
public:
    using COUNTED_REF_TO_<VIRTUAL_REGION>::COUNTED_REF_TO_;
    using COUNTED_REF_TO_<VIRTUAL_REGION>::operator=;

    META_DECLARE_VALUE_CLASS()
};
