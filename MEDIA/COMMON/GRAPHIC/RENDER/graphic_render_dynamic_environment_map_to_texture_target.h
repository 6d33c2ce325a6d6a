#pragma once

#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_to_texture_target.h"

class GRAPHIC_2D_TEXTURE;

// A render-to-texture target that draws the static world around a point into its texture, at
// most once per frame, the first time a shader updates the texture. It has its own slot in the
// graphic system's render-target table (TableIndex), which is current while it draws.
class GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_TO_TEXTURE_TARGET : public GRAPHIC_RENDER_TO_TEXTURE_TARGET
{
public:
    // What collects the static world's visible geometry for the current render target (the
    // current graphic world's static world unless replaced); the flag asks for the static
    // geometry only.
    typedef void (*VISIBLE_GEOMETRY_COLLECTOR)(bool it_is_static_only);

    // Set by PrepareSurface: the map asks to be drawn again.
    UINT8 ItNeedsUpdate;

    // A render-to-texture target whose pass 0 is a new environment-map pass, initialized once.
    GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_TO_TEXTURE_TARGET();
    // The same target keeping its plain pass 0 when it_keeps_plain_pass is true.
    explicit GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_TO_TEXTURE_TARGET(bool it_keeps_plain_pass);

    // Once per frame: the target's slot current, the static world collected when the target
    // holds no cluster table with clusters, the surface begun and cleared to black, the node
    // tables drawn, the surface ended, the frame cleared, the view index and clear colour back.
    void RenderToTexture() override;
    // Sets the needs-update byte.
    void PrepareSurface() override;

    // Sets what collects the visible geometry (null: nothing); answers the former collector.
    static VISIBLE_GEOMETRY_COLLECTOR SetVisibleGeometryCollector(VISIBLE_GEOMETRY_COLLECTOR collector);
    // The sky texture the configuration names ("RENDERING\ENVIRONMENT_MAP\sky_texture", default
    // "sky"): when "<name>.tga" exists, a created 2D texture of the DDS file of that base name,
    // compressed, tiling 2; otherwise "Sky texture not found" is logged and null answered.
    static COUNTED_REF_TO_<GRAPHIC_2D_TEXTURE> LoadSkyTexture();
    // Drops the sky texture's configuration watcher, so that the next load makes it again.
    static void ReleaseSkyTextureWatcher();

    GRAPHIC_DECLARE_CLASS()
    // Adds nothing: the target has no attribute.
    static void RegisterMetaMembers(META_TYPE &) {}
};
