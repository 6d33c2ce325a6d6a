#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"

// A counted array of counted references to texts.
class PRIMITIVE_TEXT_REF_ARRAY : public PRIMITIVE_COUNTED_ARRAY_OF_<COUNTED_REF_TO_<PRIMITIVE_TEXT>>
{
public:
    META_DECLARE_CLASS()
};
