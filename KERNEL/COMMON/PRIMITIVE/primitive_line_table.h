#pragma once

#include "KERNEL/COMMON/META/meta_type_description.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_text_rope.h"

// The reflected form of the text rope: the lines of a text.
class PRIMITIVE_LINE_TABLE : public PRIMITIVE_TEXT_ROPE
{
public:
    // Registration data of the type.
    static const META_TYPE_DESCRIPTION &GetTypeDescription();
};
