#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"

// The base of the reflected objects that scripts can see.
class META_OBJECT : public META_COUNTED_OBJECT
{
public:
    META_DECLARE_CLASS()
};
