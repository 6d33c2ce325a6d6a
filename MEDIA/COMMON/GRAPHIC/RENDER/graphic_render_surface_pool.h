#pragma once

#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_surface.h"

// The render surfaces of the render-to-texture targets: 15 entries, looked up by the target that
// owns a surface, so that a target whose link was lost gets its surface back. A surface asked
// for while all 15 are taken is served unpooled; the pool keeps a link to it so that a device
// reset releases its device objects too.
class GRAPHIC_RENDER_SURFACE_POOL : public META_OBJECT
{
public:
    // The number of entries.
    static constexpr INT32 SURFACE_COUNT = 15;

    // 15 empty entries.
    GRAPHIC_RENDER_SURFACE_POOL() = default;

    // The surface of an entry owned by the target (its parameters not compared); else a new
    // surface made with the parameters, filed in the first empty entry, or, when all are taken,
    // served unpooled (reported the first time).
    GRAPHIC_RENDER_SURFACE_REF GetSurface(INT32 color_format, INT32 width, INT32 height, INT32 depth_kind,
                                          bool it_has_depth_result, const GRAPHIC_RENDER_TARGET *owner);
    // True when an entry holds the surface.
    bool HoldsSurface(const GRAPHIC_RENDER_SURFACE *surface) const;
    // Empties the entry that holds the surface; nothing when none does.
    void RemoveSurface(const GRAPHIC_RENDER_SURFACE *surface);
    // Releases the device objects of every surface, pooled or served unpooled and still alive.
    void ReleaseDeviceObjects();
    // The surface of the entry (0 to 14); null for an empty entry.
    GRAPHIC_RENDER_SURFACE *GetEntry(INT32 index) const { return SurfaceArray[index].Get(); }

    // The pool, made on the first call; null once released at shutdown.
    static GRAPHIC_RENDER_SURFACE_POOL *GetInstance();
    // Makes the pool the instance, holding it (null: none, and one is made on the next call).
    static void SetInstance(GRAPHIC_RENDER_SURFACE_POOL *pool);
    // True while an instance exists.
    static bool HasInstance();
    // Releases the instance and marks it gone, so that GetInstance makes none again.
    static void ReleaseInstance();
    // Lets the screen's device code make the pool at the first start (unless that hook is
    // taken) and release the surfaces' device objects before a reset.
    static void ConnectToScreen();
    // Lets go of the screen's device hooks, then releases the instance.
    static void DisconnectFromScreen();

    META_DECLARE_CLASS()

private:
    GRAPHIC_RENDER_SURFACE_REF SurfaceArray[SURFACE_COUNT];
    PRIMITIVE_ARRAY_OF_<COUNTED_LINK_TO_<GRAPHIC_RENDER_SURFACE>> UnpooledSurfaceArray;
    bool ItReportedFullPool = false;
};

typedef COUNTED_REF_TO_<GRAPHIC_RENDER_SURFACE_POOL> GRAPHIC_RENDER_SURFACE_POOL_REF;
