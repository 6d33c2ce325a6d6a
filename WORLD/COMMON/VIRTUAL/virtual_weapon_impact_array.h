#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"
#include "WORLD/COMMON/VIRTUAL/virtual_weapon_impact.h"

// The impacts of a weapon, held by value and streamed one by one.
class VIRTUAL_WEAPON_IMPACT_ARRAY : public PRIMITIVE_COUNTED_ARRAY_OF_<VIRTUAL_WEAPON_IMPACT>
{
public:
    META_DECLARE_CLASS()
};
