#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"

// A text with a cached hash code that its users fill; a new one has none (0xFFFFFFFF, not valid).
class PRIMITIVE_HASH_TEXT : public META_OBJECT
{
public:
    // Empty text, hash code 0xFFFFFFFF, not valid.
    PRIMITIVE_HASH_TEXT() : HashCode(0xFFFFFFFFu), HashCodeIsValid(false) {}

    META_DECLARE_CLASS()
    // Adds the attributes of the type.
    static void RegisterMetaMembers(META_TYPE &type);

    PRIMITIVE_TEXT Text;
    UINT32 HashCode;
    bool HashCodeIsValid;
};
