#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"

class GRAPHIC_REGION;

// The owning reference to a graphic region: streamed as an object reference, "@obj_..." or "0"
// as text.
class GRAPHIC_REGION_REF : public COUNTED_REF_TO_<GRAPHIC_REGION>
{
public:
    using COUNTED_REF_TO_<GRAPHIC_REGION>::COUNTED_REF_TO_;
    using COUNTED_REF_TO_<GRAPHIC_REGION>::operator=;

    META_DECLARE_VALUE_CLASS()
};
