#pragma once

#include "KERNEL/COMMON/SPATIAL/spatial_world.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_model.h"

class GRAPHIC_STATIC_WORLD;

// The drawable scene of a level: a spatial world whose static world is a graphic static world,
// and the sky box that a sector with a sky sets. The frame draws the current graphic world,
// which a level start chooses.
class GRAPHIC_WORLD : public SPATIAL_WORLD
{
public:
    // The sky, drawn around the camera; set and cleared by the sectors, never stored.
    GRAPHIC_DYNAMIC_MODEL_REF SkyBox;

    // A new graphic static world, no sky box; becomes the current spatial world.
    GRAPHIC_WORLD();
    // Stops being the current graphic world.
    ~GRAPHIC_WORLD() override;

    // Returns the static world.
    GRAPHIC_STATIC_WORLD &GetStaticWorld() const;
    // Tells whether a zone of the zone table holds a light probe.
    bool HasIrradianceSamplePoints() const;
    // Draws the sky box around the top camera of the current render target: camera and sky box
    // moved to the origin, the camera looking the same way; with "RENDERING\SKYBOX\use_sky_portals"
    // on, once inside each sky-portal rectangle of the target's cluster table (none without
    // one), else once without scissor; the camera's position and target restored.
    void DrawSkyBox();

    // Makes the world the renderer's current graphic world and the current spatial world.
    void MakeCurrent();
    // Returns the renderer's current graphic world, null when none.
    static GRAPHIC_WORLD *GetCurrentGraphicWorld();
    // Sets the renderer's current graphic world (null for none); it is borrowed. Another world
    // makes the lighting calculators forget the position of their last probe update.
    static void SetCurrentGraphicWorld(GRAPHIC_WORLD *world);
    // Tells whether a current graphic world with at least one zone exists.
    static bool HasCurrentStaticWorld();

    // The frame's step before any render pass: brings the matrices of every dynamic object the
    // current graphic world's static world holds up to date; nothing without a current world.
    static void UpdateCurrentDynamicObjects();
    // The frame's visibility step of a view: the current graphic world's collection for the
    // current render target; nothing without a current graphic world.
    static void FindVisibleObjects(INT32 view_index);
    // The frame's step after a view's target began: the sky box of the current graphic world
    // when it has zones and a sky box.
    static void DrawCurrentSkyBox(INT32 view_index);

    // Lets go of the sky-portal watcher; the next sky-box draw makes it again.
    static void ReleaseConfigurationWatchers();

    META_DECLARE_CLASS()
    // Adds nothing: the class has no attribute of its own.
    static void RegisterMetaMembers(META_TYPE &) {}
};
