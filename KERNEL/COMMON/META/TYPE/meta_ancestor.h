#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"

class META_TYPE;

// A base part of a type: its type and its byte offset inside the instance.
class META_ANCESTOR : public META_COUNTED_OBJECT
{
public:
    // The base part of the type at the offset; takes a reference on the type.
    META_ANCESTOR(INT32 offset, META_TYPE *type);
    // Releases the type.
    ~META_ANCESTOR() override;

    // Returns the base part's type.
    META_TYPE *GetType() const { return Type.Get(); }
    // Returns the byte offset of the base part.
    INT32 GetOffset() const { return Offset; }

private:
    INT32 Offset;
    COUNTED_REF_TO_<META_TYPE> Type;
};
