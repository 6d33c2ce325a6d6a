#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_text_rope.h"

// The reflected form of the text rope: the lines of a text.
class PRIMITIVE_LINE_TABLE : public PRIMITIVE_TEXT_ROPE
{
public:
    // Returns the type of the object's class.
    virtual META_TYPE *GetMetaType() const { return GetStaticMetaType(); }
    META_DECLARE_VALUE_CLASS()
};
