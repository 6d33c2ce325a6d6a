#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object_ref.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"

// A debugging window record: two texts and two reflected objects.
class DEBUG_WINDOW : public META_COUNTED_OBJECT
{
public:
    META_DECLARE_CLASS()

    // Empty texts, null references.
    DEBUG_WINDOW() = default;
    // Releases both references and both texts.
    ~DEBUG_WINDOW() override = default;

    PRIMITIVE_TEXT FirstText;
    PRIMITIVE_TEXT SecondText;
    META_OBJECT_REF FirstObject;
    META_OBJECT_REF SecondObject;
};
