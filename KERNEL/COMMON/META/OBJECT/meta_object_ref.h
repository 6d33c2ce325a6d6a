#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"

// A counted reference to any reflected object.
class META_OBJECT_REF : public COUNTED_REF_TO_<META_OBJECT>
{
public:
    using COUNTED_REF_TO_<META_OBJECT>::COUNTED_REF_TO_;
    using COUNTED_REF_TO_<META_OBJECT>::operator=;

    META_DECLARE_VALUE_CLASS()
};
