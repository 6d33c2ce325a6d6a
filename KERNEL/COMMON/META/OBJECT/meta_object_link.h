/*
 * Adds a runtime type to the counted link template, whose constructors and assignments it takes
 * over unchanged.
 */
#pragma once

#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"

// A link to any reflected object.
class META_OBJECT_LINK : public COUNTED_LINK_TO_<META_OBJECT>
{
public:
    using COUNTED_LINK_TO_<META_OBJECT>::COUNTED_LINK_TO_;
    using COUNTED_LINK_TO_<META_OBJECT>::operator=;

    META_DECLARE_VALUE_CLASS()
};
