#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"

// A counted array of counted references to texts.
class PRIMITIVE_TEXT_REF_ARRAY : public PRIMITIVE_COUNTED_ARRAY_OF_<COUNTED_REF_TO_<PRIMITIVE_TEXT>>
{
public:
    // Registration data of the type: its name and byte count only.
    static const META_TYPE_DESCRIPTION &GetTypeDescription();
};
