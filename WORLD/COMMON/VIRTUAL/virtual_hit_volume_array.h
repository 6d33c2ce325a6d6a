#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"
#include "WORLD/COMMON/VIRTUAL/virtual_hit_volume.h"

// The spheres of a hit object, held by value and streamed one by one. Growing copies each
// sphere into the new block (binding, radius, offset; world sphere empty) and destroys the old.
class VIRTUAL_HIT_VOLUME_ARRAY : public PRIMITIVE_COUNTED_ARRAY_OF_<VIRTUAL_HIT_VOLUME>
{
public:
    META_DECLARE_CLASS()
};
