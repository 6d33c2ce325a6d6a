#pragma once

#include "MEDIA/COMMON/GRAPHIC/PARTICLE/graphic_particle_system_pipeline_object.h"

// Pulls the particles down: the velocity's y falls by GravityScaleFactor * 9.81 per second.
class GRAPHIC_PARTICLE_SYSTEM_GRAVITY : public GRAPHIC_PARTICLE_SYSTEM_PIPELINE_OBJECT
{
public:
    REAL32 GravityScaleFactor;

    // The factor given, 1 by default.
    explicit GRAPHIC_PARTICLE_SYSTEM_GRAVITY(REAL32 gravity_scale_factor = 1.0f);

    // Acts on the particles that share a bit with MaskIndex.
    void Process(GRAPHIC_PARTICLE_SET &particle_set) override;

    GRAPHIC_DECLARE_CLASS()
    // Registers GravityScaleFactor, persistent.
    static void RegisterMetaMembers(META_TYPE &type);
};
