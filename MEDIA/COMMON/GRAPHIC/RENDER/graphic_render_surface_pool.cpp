/*
 * Hands out render surfaces to render-to-texture targets and reaches them again when the device is
 * about to be reset. GetSurface looks for the owner's entry, then makes a surface and files it, or
 * just links to it when the entries are full. A single shared instance is made on demand, and the
 * released flag stops it from coming back after shutdown. The screen's device hooks drive the
 * start and the reset; they are set at module start and withdrawn before the instance is released.
 */
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_surface_pool.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_screen.h"

namespace
{
GRAPHIC_RENDER_SURFACE_POOL_REF Instance;
bool ItIsReleased = false;

// Makes the pool when the device starts the first time.
void StartSurfacePool()
{
    GRAPHIC_RENDER_SURFACE_POOL::GetInstance();
}

// Releases the device objects of the surfaces before a device reset.
void ReleaseSurfacePool()
{
    // The test comes first because GetInstance would otherwise make a pool just to release
    // nothing.
    if (GRAPHIC_RENDER_SURFACE_POOL::HasInstance())
        GRAPHIC_RENDER_SURFACE_POOL::GetInstance()->ReleaseDeviceObjects();
}

} // namespace

GRAPHIC_RENDER_SURFACE_REF GRAPHIC_RENDER_SURFACE_POOL::GetSurface(INT32 color_format, INT32 width,
                                                                   INT32 height, INT32 depth_kind,
                                                                   bool it_has_depth_result,
                                                                   const GRAPHIC_RENDER_TARGET *owner)
{
    for (const GRAPHIC_RENDER_SURFACE_REF &surface : SurfaceArray)
    {
        // A null owner matches no entry, so such a call gets a new surface each time. The new
        // surface's Owner is not set here; until it is set elsewhere, a repeated call for the same
        // target finds nothing.
        if (!surface.IsNull() && owner != nullptr && surface->Owner == owner)
            return surface;
    }
    GRAPHIC_RENDER_SURFACE_REF surface(new GRAPHIC_RENDER_SURFACE);
    surface->Create(color_format, width, height, depth_kind, it_has_depth_result);
    for (GRAPHIC_RENDER_SURFACE_REF &entry : SurfaceArray)
    {
        if (entry.IsNull())
        {
            entry = surface;
            return surface;
        }
    }
    if (!ItReportedFullPool)
    {
        WARN("the render-surface pool is full: surfaces beyond 15 are served unpooled");
        ItReportedFullPool = true;
    }
    // Dead links are dropped before one is added, so the array doesn't grow with surfaces long
    // gone. Going from the end keeps unvisited indices in place: with links A, dead, dead, B,
    // index 2 goes, then 1, leaving A, B; going upwards, the second dead link would slide into
    // index 1 and be passed over.
    for (INT32 index = UnpooledSurfaceArray.GetItemCount() - 1; index >= 0; --index)
    {
        if (!UnpooledSurfaceArray[index].IsValid())
            UnpooledSurfaceArray.ReplaceRange(index, 1, 0, nullptr);
    }
    // A link doesn't keep the surface alive; the returned reference does. The owner search above
    // doesn't look in this array.
    UnpooledSurfaceArray.AppendItem(COUNTED_LINK_TO_<GRAPHIC_RENDER_SURFACE>(surface.Get()));
    return surface;
}

bool GRAPHIC_RENDER_SURFACE_POOL::HoldsSurface(const GRAPHIC_RENDER_SURFACE *surface) const
{
    for (const GRAPHIC_RENDER_SURFACE_REF &entry : SurfaceArray)
    {
        // Without the null test, a null argument would match an empty entry.
        if (!entry.IsNull() && entry.Get() == surface)
            return true;
    }
    return false;
}

void GRAPHIC_RENDER_SURFACE_POOL::RemoveSurface(const GRAPHIC_RENDER_SURFACE *surface)
{
    for (GRAPHIC_RENDER_SURFACE_REF &entry : SurfaceArray)
    {
        if (!entry.IsNull() && entry.Get() == surface)
        {
            // Stopping at the first match is enough, since GetSurface files a surface once, when
            // it is new.
            entry.Reset();
            return;
        }
    }
}

void GRAPHIC_RENDER_SURFACE_POOL::ReleaseDeviceObjects()
{
    for (const GRAPHIC_RENDER_SURFACE_REF &surface : SurfaceArray)
    {
        if (!surface.IsNull())
            surface->ReleaseDeviceObjects();
    }
    for (INT32 index = 0; index < UnpooledSurfaceArray.GetItemCount(); ++index)
    {
        // A link whose surface has died gives null and is passed over; it stays in the array until
        // GetSurface next clears the dead ones.
        if (GRAPHIC_RENDER_SURFACE *surface = UnpooledSurfaceArray[index].Get())
            surface->ReleaseDeviceObjects();
    }
}

GRAPHIC_RENDER_SURFACE_POOL *GRAPHIC_RENDER_SURFACE_POOL::GetInstance()
{
    // The flag tells "not made yet" from "released": both have a null instance, but just the first
    // may make one.
    if (Instance.IsNull() && !ItIsReleased)
        Instance = new GRAPHIC_RENDER_SURFACE_POOL;
    return Instance.Get();
}

void GRAPHIC_RENDER_SURFACE_POOL::SetInstance(GRAPHIC_RENDER_SURFACE_POOL *pool)
{
    Instance = pool;
    // Clearing the flag also undoes an earlier ReleaseInstance, so the pool can be used again
    // after a shutdown.
    ItIsReleased = false;
}

bool GRAPHIC_RENDER_SURFACE_POOL::HasInstance()
{
    return !Instance.IsNull();
}

void GRAPHIC_RENDER_SURFACE_POOL::ReleaseInstance()
{
    Instance.Reset();
    ItIsReleased = true;
}

void GRAPHIC_RENDER_SURFACE_POOL::ConnectToScreen()
{
    // The whole hook set is read, changed and written back, so hooks belonging to other code
    // survive.
    GRAPHIC_DEVICE_HOOKS hooks = GRAPHIC_SCREEN::GetDeviceHooks();
    hooks.ReleaseSurfacePool = &ReleaseSurfacePool;
    // Leaving a taken start hook alone merely delays the pool: the first GetInstance call makes it
    // anyway.
    if (hooks.StartParticlesAndSurfacePool == nullptr)
        hooks.StartParticlesAndSurfacePool = &StartSurfacePool;
    GRAPHIC_SCREEN::SetDeviceHooks(hooks);
}

void GRAPHIC_RENDER_SURFACE_POOL::DisconnectFromScreen()
{
    GRAPHIC_DEVICE_HOOKS hooks = GRAPHIC_SCREEN::GetDeviceHooks();
    // A hook is cleared just when it still points to this file's function; one that was replaced
    // since belongs to someone else.
    if (hooks.ReleaseSurfacePool == &ReleaseSurfacePool)
        hooks.ReleaseSurfacePool = nullptr;
    if (hooks.StartParticlesAndSurfacePool == &StartSurfacePool)
        hooks.StartParticlesAndSurfacePool = nullptr;
    GRAPHIC_SCREEN::SetDeviceHooks(hooks);
    // Comes after the hooks are withdrawn, so the device code has no way left into the pool when
    // it goes.
    ReleaseInstance();
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_RENDER_SURFACE_POOL)

void GRAPHIC_RENDER_SURFACE_POOL::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_RENDER_SURFACE_POOL", sizeof(GRAPHIC_RENDER_SURFACE_POOL),
                        META_OBJECT::GetStaticMetaType());
}

// The two registrations belong together: the second undoes the hooks set by the first and ends the
// instance's life.
REGISTER_MODULE_INIT(GRAPHIC_RENDER_SURFACE_POOL::ConnectToScreen, "GRAPHIC_RENDER_SURFACE_POOL", "MEMORY",
                     "QOR_MEDIA");
REGISTER_MODULE_SHUTDOWN(GRAPHIC_RENDER_SURFACE_POOL::DisconnectFromScreen, "GRAPHIC_RENDER_SURFACE_POOL",
                         "MEMORY", "QOR_MEDIA");
