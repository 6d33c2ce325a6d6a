#pragma once

#include "KERNEL/COMMON/SPATIAL/spatial_dynamic_object.h"
#include "KERNEL/COMMON/SPATIAL/spatial_world.h"

class GRAPHIC_STATIC_WORLD;

// The drawable scene of a level: a spatial world whose static world is a graphic static world,
// and the scenery object of a sector. A new graphic world becomes the renderer's current one.
class GRAPHIC_WORLD : public SPATIAL_WORLD
{
public:
    // A dynamic object drawn with the world.
    SPATIAL_DYNAMIC_OBJECT_REF SceneryObject;

    // A new graphic static world; becomes the current graphic world.
    GRAPHIC_WORLD();
    // Stops being the current graphic world.
    ~GRAPHIC_WORLD() override;

    // Returns the static world.
    GRAPHIC_STATIC_WORLD &GetStaticWorld() const;
    // Makes the world the renderer's current graphic world and the current spatial world.
    void MakeCurrent();
    // Returns the renderer's current graphic world, null when none.
    static GRAPHIC_WORLD *GetCurrentGraphicWorld();

    META_DECLARE_CLASS()
    // Adds nothing: the class has no attribute of its own.
    static void RegisterMetaMembers(META_TYPE &) {}
};
