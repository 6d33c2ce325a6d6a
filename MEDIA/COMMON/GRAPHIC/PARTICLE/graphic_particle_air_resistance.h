#pragma once

#include "KERNEL/COMMON/META/TYPE/meta_enum_type.h"

// What slows a particle down: 0 nothing; 1 damped, its velocity times 0.95 at every update it
// survives. The values carry no names.
enum GRAPHIC_PARTICLE_AIR_RESISTANCE : INT32
{
};

// The enumeration type "GRAPHIC_PARTICLE_AIR_RESISTANCE".
META_DECLARE_ENUM_BUILDER(GRAPHIC_PARTICLE_AIR_RESISTANCE)
