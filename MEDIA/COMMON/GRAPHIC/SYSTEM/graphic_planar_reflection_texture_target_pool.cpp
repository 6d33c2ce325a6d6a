/*
 * Hands out half-size texture targets for mirror planes and redraws them in the frame's reflection
 * step. A request for a plane either finds a near enough target in the table or files a new one;
 * the reflection step then walks that table and draws the scene into each target through a
 * mirrored copy of the view's camera. While it draws, a target temporarily takes a slot in the
 * graphic system's target table and becomes the current view, so these globals and the cached
 * culling must be put back before the next target. The module's start hooks the step into the
 * frame and its shutdown unhooks it and releases the pool.
 */
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_planar_reflection_texture_target_pool.h"

#include "HOST/DEVICE/host_device.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/SPATIAL/spatial_camera.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_render_state_cache.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_screen.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_static_world.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_world.h"

namespace
{
// The counted reference that keeps the pool, and through its table the targets, alive between
// frames.
GRAPHIC_PLANAR_REFLECTION_TEXTURE_TARGET_POOL_REF Instance;

// The largest squared distance between two normals that count as one.
constexpr REAL32 NORMAL_SQUARE_TOLERANCE = 1e-6f;
constexpr INT32 COLOR_FORMAT_HDR = 12;
constexpr INT32 COLOR_FORMAT_LDR = 3;
constexpr INT32 DEPTH_KIND = 2;
// The engine's cull modes: counter-clockwise and clockwise.
constexpr INT32 CULL_MODE_COUNTER_CLOCKWISE = 0;
constexpr INT32 CULL_MODE_CLOCKWISE = 1;
// Raised just while a target is being drawn; the loop's early exits all come before it is set, so
// it cannot stay on.
bool ItIsRenderingReflection = false;

// Sets the cached cull mode, sending the device's value when it changes.
void SetCullMode(INT32 mode, std::uint32_t device_value)
{
    // The cache holds the engine's mode and the device gets its own value for it. A cached -1
    // equals neither mode, so the first call is sent.
    GRAPHIC_RENDER_STATE_CACHE &cache = GRAPHIC_RENDER_STATE_CACHE::Get();
    if (cache.CullMode == mode)
        return;
    cache.CullMode = mode;
    if (HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice())
        device->SetRenderState(HOST_RENDER_STATE_CULL_MODE, device_value);
}

// The frame's reflection step.
void RenderPoolReflections()
{
    // The switch is tested before GetInstance, so the step does not make a pool while reflections
    // are off.
    if (GRAPHIC_PLANAR_REFLECTION_TEXTURE_TARGET_POOL::ItRendersPlanarReflections)
        GRAPHIC_PLANAR_REFLECTION_TEXTURE_TARGET_POOL::GetInstance()->RenderReflections();
}
} // namespace

bool GRAPHIC_PLANAR_REFLECTION_TEXTURE_TARGET_POOL::ItRendersPlanarReflections = true;

REAL32 GRAPHIC_PLANAR_REFLECTION_TEXTURE_TARGET_POOL::PlaneDistanceSnap = 0.1f;

GRAPHIC_PLANAR_REFLECTION_TEXTURE_TARGET_POOL::GRAPHIC_PLANAR_REFLECTION_TEXTURE_TARGET_POOL()
    : ReflectionPass(new GRAPHIC_RENDER_PLANAR_REFLECTION_PASS)
{
    CheckFirstConstruction(this);
}

GRAPHIC_RENDER_TO_TEXTURE_TARGET_REF
GRAPHIC_PLANAR_REFLECTION_TEXTURE_TARGET_POOL::GetReflectionTarget(const GEOMETRIC_PLANE &plane,
                                                                   const GEOMETRIC_SPHERE &)
{
    TARGET_TABLE::PRIMITIVE_DICTIONARY_ITERATOR iterator;
    for (TargetTable.InitializeIterator(iterator); iterator.HasNode(); TargetTable.AdvanceIterator(iterator))
    {
        const GEOMETRIC_PLANE &key = iterator.GetNode()->Item.Key;
        const MATH_VECTOR_3 difference = key.Normal - plane.Normal;
        const REAL32 distance_difference = key.OriginDistance - plane.OriginDistance;
        // A squared distance of 1e-6 is a distance of 0.001 between the normals. Testing the
        // difference and its negative stands for an absolute value: with a snap of 0.1, distances
        // 5.0 and 5.05 share a target, 5.0 and 5.2 do not. Opposite unit normals have squared
        // distance 4, so the two sides of a plane stay apart.
        if (difference.GetSquareLength() < NORMAL_SQUARE_TOLERANCE &&
            distance_difference < PlaneDistanceSnap && -distance_difference < PlaneDistanceSnap)
            return iterator.GetNode()->Item.Value;
    }
    GRAPHIC_RENDER_TO_TEXTURE_TARGET_REF target(new GRAPHIC_RENDER_TO_TEXTURE_TARGET);
    const GRAPHIC_RENDER_TARGET *main_target = GRAPHIC_SYSTEM::GetRenderTarget(0);
    // A main viewport of 1280 x 720 gives a target of 640 x 360, a quarter of the pixels.
    const INT32 width = main_target != nullptr ? main_target->ViewportXPixelCount.GetValue() / 2 : 0;
    const INT32 height = main_target != nullptr ? main_target->ViewportYPixelCount.GetValue() / 2 : 0;
    target->SetViewport(0, 0, width, height);
    target->CreateSurface(GRAPHIC_SYSTEM::UseHDR ? COLOR_FORMAT_HDR : COLOR_FORMAT_LDR, width, height,
                          DEPTH_KIND, false);
    target->SetFirstPass(ReflectionPass.Get());
    // The plane of the first request becomes the key. Later planes within the tolerance get this
    // target, whose image is mirrored in the key plane and not in their own.
    TargetTable.GetOrAddValue(plane) = target;
    return target;
}

void GRAPHIC_PLANAR_REFLECTION_TEXTURE_TARGET_POOL::RenderReflections()
{
    GRAPHIC_RENDER_TARGET *view_target = GRAPHIC_SYSTEM::GetCurrentRenderTarget();
    SPATIAL_CAMERA *view_camera = view_target != nullptr ? view_target->GetTopCamera() : nullptr;
    HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
    // Without a view camera there is nothing to mirror.
    if (view_camera == nullptr || device == nullptr)
        return;
    GRAPHIC_RENDER_STATE_CACHE &cache = GRAPHIC_RENDER_STATE_CACHE::Get();
    const INT32 view_index = GRAPHIC_SYSTEM::GetCurrentViewIndex();
    TARGET_TABLE::PRIMITIVE_DICTIONARY_ITERATOR iterator;
    for (TargetTable.InitializeIterator(iterator); iterator.HasNode(); TargetTable.AdvanceIterator(iterator))
    {
        GRAPHIC_RENDER_TO_TEXTURE_TARGET &target = *iterator.GetNode()->Item.Value;
        const GEOMETRIC_PLANE &plane = iterator.GetNode()->Item.Key;
        if (void (*update_lighting)() = GRAPHIC_SCREEN::GetFrameHooks().UpdateLighting)
            update_lighting();
        // The copy is made once and kept on the target. If it fails, this target is skipped; the
        // target table and the current view are still untouched, so there is nothing to undo.
        if (target.GetTopCamera() == nullptr)
        {
            const SPATIAL_CAMERA_REF copy = view_camera->CreateCopy();
            if (copy.IsNull())
                continue;
            target.PushCamera(copy.Get());
        }
        SPATIAL_CAMERA &camera = *target.GetTopCamera();
        // Done anew at each step, since the view's camera may have moved since the last one.
        camera.SetReflection(*view_camera, plane);
        target.CopyRenderSettings(*view_target);
        // The first free slot: with 3 targets filed, this one takes slot 3 and the count becomes 4
        // until it is drawn. The count is restored after each target, so a full table would refuse
        // the remaining targets too, and the loop can end.
        const INT32 slot = GRAPHIC_SYSTEM::GetRenderTargetCount();
        if (slot >= GRAPHIC_SYSTEM::RENDER_TARGET_SLOT_COUNT)
            return;
        target.TableIndex = slot;
        // From here to the end of the loop body there is no early exit, so each change to the
        // shared state is undone below. Keep it so when adding steps.
        GRAPHIC_SYSTEM::SetRenderTarget(slot, &target);
        GRAPHIC_SYSTEM::SetRenderTargetCount(slot + 1);
        GRAPHIC_SYSTEM::SetCurrentViewIndex(slot);
        // The visibility and the passes read the current target: this one, wherever it is filed.
        GRAPHIC_RENDER_TARGET *const former_target = GRAPHIC_RENDER_TARGET::SetCurrentRenderTarget(&target);
        // The camera has just been mirrored, so its matrices are renewed before the visibility is
        // collected for it.
        camera.UpdateMatrices();
        GRAPHIC_WORLD *world = GRAPHIC_WORLD::GetCurrentGraphicWorld();
        if (world != nullptr)
            world->GetStaticWorld().CollectVisibleGeometry(world, false);
        target.Begin();
        ItIsRenderingReflection = true;
        // The mirrored scene turns its faces round: shaders leave this culling alone meanwhile.
        SetCullMode(CULL_MODE_COUNTER_CLOCKWISE, HOST_CULL_COUNTER_CLOCKWISE);
        // Set before the drawing starts, so that shaders do not replace the mode just sent.
        cache.CullingIsLocked = true;
        GRAPHIC_SCREEN::ClearRenderTarget(*device);
        if (world != nullptr && GRAPHIC_WORLD::HasCurrentStaticWorld())
            world->DrawSkyBox();
        target.RenderNodeTables();
        target.End();
        // The view's target, count and index come back before the next target is handled, which
        // then takes the same slot. The slot is emptied so that the table keeps no pointer to a
        // target outside its drawing.
        GRAPHIC_RENDER_TARGET::SetCurrentRenderTarget(former_target);
        GRAPHIC_SYSTEM::SetRenderTargetCount(slot);
        GRAPHIC_SYSTEM::SetRenderTarget(slot, nullptr);
        GRAPHIC_SYSTEM::SetCurrentViewIndex(view_index);
        cache.CullingIsLocked = false;
        // The mode goes back to clockwise whatever it was before the loop, so later drawing can
        // rely on that value and not on its own former one.
        SetCullMode(CULL_MODE_CLOCKWISE, HOST_CULL_CLOCKWISE);
        ItIsRenderingReflection = false;
    }
}

bool GRAPHIC_PLANAR_REFLECTION_TEXTURE_TARGET_POOL::IsRenderingReflection()
{
    return ItIsRenderingReflection;
}

void GRAPHIC_PLANAR_REFLECTION_TEXTURE_TARGET_POOL::ConnectToScreen()
{
    // The hooks are copied, changed in one entry and stored whole, which keeps the entries set by
    // others.
    GRAPHIC_FRAME_HOOKS hooks = GRAPHIC_SCREEN::GetFrameHooks();
    hooks.RenderReflections = &RenderPoolReflections;
    GRAPHIC_SCREEN::SetFrameHooks(hooks);
}

void GRAPHIC_PLANAR_REFLECTION_TEXTURE_TARGET_POOL::DisconnectFromScreen()
{
    GRAPHIC_FRAME_HOOKS hooks = GRAPHIC_SCREEN::GetFrameHooks();
    // A hook that someone else has put in since is left in place.
    if (hooks.RenderReflections == &RenderPoolReflections)
        hooks.RenderReflections = nullptr;
    GRAPHIC_SCREEN::SetFrameHooks(hooks);
    Instance = nullptr;
}

GRAPHIC_PLANAR_REFLECTION_TEXTURE_TARGET_POOL *GRAPHIC_PLANAR_REFLECTION_TEXTURE_TARGET_POOL::GetInstance()
{
    // Also makes a new, empty pool after the former one was let go.
    if (Instance.IsNull())
        Instance = new GRAPHIC_PLANAR_REFLECTION_TEXTURE_TARGET_POOL;
    return Instance.Get();
}

bool GRAPHIC_PLANAR_REFLECTION_TEXTURE_TARGET_POOL::HasInstance()
{
    return !Instance.IsNull();
}

void GRAPHIC_PLANAR_REFLECTION_TEXTURE_TARGET_POOL::SetInstance(
    GRAPHIC_PLANAR_REFLECTION_TEXTURE_TARGET_POOL *pool)
{
    // After null, the next GetInstance makes a fresh pool.
    Instance = pool;
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_PLANAR_REFLECTION_TEXTURE_TARGET_POOL)

void GRAPHIC_PLANAR_REFLECTION_TEXTURE_TARGET_POOL::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_PLANAR_REFLECTION_TEXTURE_TARGET_POOL",
                        sizeof(GRAPHIC_PLANAR_REFLECTION_TEXTURE_TARGET_POOL),
                        META_OBJECT::GetStaticMetaType());
}

void GRAPHIC_PLANAR_REFLECTION_TEXTURE_TARGET_POOL::RegisterMetaMembers(META_TYPE &type)
{
    // Registered by address, so a new value counts from the next GetReflectionTarget; targets
    // already made keep their planes.
    type.AddStaticAttribute("PlaneDistanceSnap", &PlaneDistanceSnap, GetStaticMetaTypeOf<REAL32>(),
                            META_TEXT(), META_ATTRIBUTE_StaticField);
}

REGISTER_MODULE_INIT(GRAPHIC_PLANAR_REFLECTION_TEXTURE_TARGET_POOL::ConnectToScreen,
                     "GRAPHIC_PLANAR_REFLECTION_TEXTURE_TARGET_POOL", "MEMORY", "QOR_MEDIA");
REGISTER_MODULE_SHUTDOWN(GRAPHIC_PLANAR_REFLECTION_TEXTURE_TARGET_POOL::DisconnectFromScreen,
                         "GRAPHIC_PLANAR_REFLECTION_TEXTURE_TARGET_POOL", "MEMORY", "QOR_MEDIA");
