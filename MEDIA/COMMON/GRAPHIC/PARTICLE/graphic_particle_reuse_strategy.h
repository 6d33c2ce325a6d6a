#pragma once

#include "KERNEL/COMMON/META/TYPE/meta_enum_type.h"

// What an emitter does when it must emit and no record is free: 0 emit nothing more; 1 reuse the
// record with the least remaining lifetime; 2 reuse a record chosen at random. Other values act
// as 0. The values carry no names.
enum GRAPHIC_PARTICLE_REUSE_STRATEGY : INT32
{
};

// The enumeration type "GRAPHIC_PARTICLE_REUSE_STRATEGY".
META_DECLARE_ENUM_BUILDER(GRAPHIC_PARTICLE_REUSE_STRATEGY)
