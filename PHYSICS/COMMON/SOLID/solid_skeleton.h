#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"

// The ragdoll skeleton description of a character; it holds nothing.
class SOLID_SKELETON : public META_COUNTED_OBJECT
{
public:
    META_DECLARE_CLASS()
};
