/*
 * Animates a spot light, keeps its cone and bounding sphere in step with its nodes, and renders
 * its shadow casters into a depth map. CreateShadowResources has to succeed first, for Render, the
 * curves and the cone all wait for the camera it makes. From then on Update writes curve values to
 * the nodes and copies the resulting world positions into the camera and the cone. Render tests
 * that cone against the viewing frustum and hands on to RefreshShadowMap, which decides whether to
 * redraw and passes the light to the lighting calculator. Two static flags, shared by all lights,
 * mark a refresh or a shadow draw under way.
 */
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_dynamic_light.h"

#include "HOST/DEVICE/host_device.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_plane_frustum.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/VARIABLE/variable_clock.h"
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_dynamic_dx9_lighting_calculator.h"
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_render_depthmap_shadow_to_texture_target.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_render_state_cache.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_static_world.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_world.h"

#include <cmath>
#include <cstring>

namespace
{
// The identifier the next light takes.
INT32 NextLightIdentifier = 1;

// The value of the curve at the time, wrapped into the curve's duration.
template <typename VALUE>
bool GetWrappedCurveValue(const MATH_SAMPLED_CURVE_OF_<VALUE> &curve, REAL32 time, VALUE &value)
{
    // A compressed curve holds its sample count in the first entry of its table, so an empty table
    // counts as zero samples.
    const INT32 sample_count =
        curve.ItIsCompressed
            ? (curve.CompressedSampleTable.GetItemCount() > 0 ? INT32(curve.CompressedSampleTable[0]) : 0)
            : curve.SampleTable.GetItemCount();
    const REAL32 duration = REAL32(sample_count) * curve.SampleDuration.GetSecondCount();
    // The negated test turns away a NaN duration as well as zero; on false the caller's value is
    // left untouched.
    if (!(duration > 0.0f))
        return false;
    // fmod keeps the sign of the time, so a negative remainder is moved up by one duration. With 8
    // samples of 0.25 s the duration is 2 s: time 5.5 gives 1.5, and time -0.5 gives -0.5 and then
    // 1.5.
    REAL32 wrapped = std::fmod(time, duration);
    if (wrapped < 0.0f)
        wrapped += duration;
    curve.GetValue(value, PRIMITIVE_TIME(wrapped));
    return true;
}

// The node's world position, the origin for none.
MATH_VECTOR_3 GetNodePosition(const SPATIAL_DYNAMIC_HIERARCHY_NODE *node)
{
    return node != nullptr ? node->GetWorldPosition() : MATH_VECTOR_3(0.0f, 0.0f, 0.0f);
}
} // namespace

// Raised after the shadow target has begun and dropped as the last step of DrawShadowMap, so the
// collecting of casters still runs with it false.
bool GRAPHIC_DYNAMIC_LIGHT::ItRendersShadowMap = false;
// While one light refreshes, RefreshShadowMap of any other returns at once, so a shadow pass that
// reaches another light cannot start a nested one.
bool GRAPHIC_DYNAMIC_LIGHT::ItIsAnyLightBusy = false;

// The zero distances and angles make UpdateBoundingSphere give an empty sphere until real values
// are set. The identity matrices are what NoteMove first compares with.
GRAPHIC_DYNAMIC_LIGHT::GRAPHIC_DYNAMIC_LIGHT()
    : ShadowMapSize(0), ConeAngle(0.0f), FalloffAngle(0.0f), NearPlaneDistance(0.0f), FarPlaneDistance(0.0f),
      AttenuationStart(1000000.0f), AttenuationEnd(1000000000.0f), DiffuseColor(0.0f, 0.0f, 0.0f, 0.0f),
      SpecularColor(0.0f, 0.0f, 0.0f, 0.0f), ItCastsShadows(true), RefreshCount(0),
      Identifier(NextLightIdentifier), ItIsBusy(false), ItEmptiesItsSphere(false),
      SavedWorldMatrix(MATH_MATRIX_4X4::Identity), SavedTargetWorldMatrix(MATH_MATRIX_4X4::Identity)
{
    // Steps of two from 1 keep the identifiers odd, and none is given back on destruction. The
    // check below passes up to the light that takes 125, which leaves 127 as the next value.
    NextLightIdentifier += 2;
    VALIDATE(NextLightIdentifier <= 127);
    CheckFirstConstruction(this);
}

// Defined here, where the shadow target's class is complete: the header merely forward-declares
// it, and releasing the counted reference may need the full type.
GRAPHIC_DYNAMIC_LIGHT::~GRAPHIC_DYNAMIC_LIGHT() = default;

MATH_VECTOR_3 GRAPHIC_DYNAMIC_LIGHT::GetPosition() const
{
    return GetNodePosition(TransformRootNode.Get());
}

MATH_VECTOR_3 GRAPHIC_DYNAMIC_LIGHT::GetTargetPosition() const
{
    return GetNodePosition(LightTargetNode.Get());
}

void GRAPHIC_DYNAMIC_LIGHT::CreateShadowResources()
{
    if (GRAPHIC_SYSTEM::GetDevice() == nullptr)
        return;
    Camera = new SPATIAL_PERSPECTIVE_CAMERA;
    Camera->PerspectiveMatrix.NearPlaneDistance.SetValue(NearPlaneDistance);
    // The cone test and the bounding sphere use FarPlaneDistance itself, so the camera sees twice
    // as deep as the cone is long.
    Camera->PerspectiveMatrix.FarPlaneDistance.SetValue(2.0f * FarPlaneDistance);
    Camera->PerspectiveMatrix.YAngle.SetValue(FalloffAngle);
    const MATH_VECTOR_3 position = GetPosition();
    Camera->ObserverMatrix.Position.SetValue(position);
    Camera->SetTarget(GetTargetPosition());
    Camera->ObserverMatrix.ItHasTargetPosition = true;
    ShadowTarget = new GRAPHIC_RENDER_DEPTHMAP_SHADOW_TO_TEXTURE_TARGET;
    // The pixel counts are set before CreateShadowSurface is called; the map is square.
    ShadowTarget->ViewportXPixelCount.SetValue(ShadowMapSize);
    ShadowTarget->ViewportYPixelCount.SetValue(ShadowMapSize);
    ShadowTarget->PushCamera(Camera.Get());
    ShadowTarget->EyePosition = position;
    ShadowTarget->CreateShadowSurface();
    EmptyBoundingSphere();
}

void GRAPHIC_DYNAMIC_LIGHT::ReleaseShadowResources()
{
    // The camera stands for the whole set of resources, so a second release does nothing.
    if (Camera.IsNull())
        return;
    EmptyBoundingSphere();
    ShadowTarget = nullptr;
    Camera = nullptr;
}

// A curve acts when both it and the node it drives exist and it has a positive duration; otherwise
// the old translation or colour stays. Without a main clock the curves are read at time 0.
void GRAPHIC_DYNAMIC_LIGHT::ApplyCurves()
{
    const VARIABLE_CLOCK *clock = GRAPHIC_SYSTEM::GetMainFrameClock();
    const REAL32 time = clock != nullptr ? clock->Time.GetSecondCount() : 0.0f;
    MATH_VECTOR_3 translation;
    if (!TranslationCurve.IsNull() && !RootNode.IsNull() &&
        GetWrappedCurveValue(*TranslationCurve, time, translation))
        RootNode->Translation.SetValue(translation);
    if (!TargetTranslationCurve.IsNull() && !LightTargetNode.IsNull() &&
        GetWrappedCurveValue(*TargetTranslationCurve, time, translation))
        LightTargetNode->Translation.SetValue(translation);
    RASTER_RGBA_REAL_PIXEL color;
    if (!ColorCurve.IsNull() && GetWrappedCurveValue(*ColorCurve, time, color))
    {
        DiffuseColor = color;
        SpecularColor = color;
    }
}

// The curves go first because the target node's matrices are rebuilt from the translation they
// set, and the positions read afterwards come from the nodes' world transforms.
void GRAPHIC_DYNAMIC_LIGHT::Update()
{
    if (!Camera.IsNull())
        ApplyCurves();
    GRAPHIC_DYNAMIC_OBJECT::Update();
    if (!LightTargetNode.IsNull())
        LightTargetNode->UpdateTransformMatrices();
    // Leaving here keeps the last cone, which GetCone goes on returning.
    if (Camera.IsNull() || LightTargetNode.IsNull())
        return;
    const MATH_VECTOR_3 position = GetPosition();
    const MATH_VECTOR_3 target = GetTargetPosition();
    Camera->ObserverMatrix.Position.SetValue(position);
    Camera->SetTarget(target);
    Camera->UpdateMatrices();
    GEOMETRIC_CONE cone;
    cone.Position = position;
    cone.Axis.SetNormalizedDifference(position, target);
    cone.SetAngle(FalloffAngle);
    Cone.SetValue(cone);
}

void GRAPHIC_DYNAMIC_LIGHT::OnUpdate()
{
    if (!ItEmptiesItsSphere)
        UpdateBoundingSphere();
}

void GRAPHIC_DYNAMIC_LIGHT::EmptyBoundingSphere()
{
    ItEmptiesItsSphere = true;
    SetBoundingSphere(GEOMETRIC_SPHERE());
    ItEmptiesItsSphere = false;
}

void GRAPHIC_DYNAMIC_LIGHT::UpdateBoundingSphere()
{
    if (LightTargetNode.IsNull())
        return;
    // The direction comes from the nodes' own translations, not their world positions, which keeps
    // the sphere in the light's space; a missing root node counts as the origin.
    MATH_VECTOR_3 direction;
    direction.SetNormalizedDifference(RootNode.IsNull() ? MATH_VECTOR_3(0.0f, 0.0f, 0.0f)
                                                        : RootNode->Translation.GetValue(),
                                      LightTargetNode->Translation.GetValue());
    // The sphere is centred midway between the near and far planes and reaches the corners of a
    // square far plane, whose half side is rim_radius; hence the factor 2. With near 2, far 10 and
    // a falloff of 90 degrees, half_depth is 4, rim_radius 10, the radius sqrt(16 + 200), about
    // 14.7, and the centre lies 6 along the direction.
    const REAL32 half_depth = (FarPlaneDistance - NearPlaneDistance) * 0.5f;
    const REAL32 rim_radius = std::tan(FalloffAngle * 0.5f) * FarPlaneDistance;
    const REAL32 radius = std::sqrt(half_depth * half_depth + 2.0f * rim_radius * rim_radius);
    // Equal planes with a zero falloff angle give radius 0, and a NaN also ends here; both set the
    // empty sphere.
    if (!(radius > 0.0f))
    {
        SetBoundingSphere(GEOMETRIC_SPHERE());
        return;
    }
    SetBoundingSphere(GEOMETRIC_SPHERE(direction * (NearPlaneDistance + half_depth), radius));
}

// One plane with the whole cone behind it is enough to reject. A cone outside the frustum but not
// wholly behind any single plane is kept, which costs a needless refresh but loses no light.
bool GRAPHIC_DYNAMIC_LIGHT::IsConeBehindFrustum(const GEOMETRIC_PLANE_FRUSTUM &frustum) const
{
    for (INT32 plane_index = 0; plane_index < frustum.PlaneCount; ++plane_index)
        if (!frustum.PlaneArray[plane_index].IsConePartlyInFront(Cone.GetValue(), FarPlaneDistance))
            return true;
    return false;
}

void GRAPHIC_DYNAMIC_LIGHT::Render()
{
    if (Camera.IsNull() || ShadowTarget.IsNull())
        return;
    // Without a viewing camera there is no culling. A rejected light skips the whole refresh, so
    // it is not added to the calculator and its RefreshCount stands still.
    const SPATIAL_CAMERA *view_camera = GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget().GetTopCamera();
    if (view_camera != nullptr && IsConeBehindFrustum(view_camera->Frustum.GetValue()))
        return;
    RefreshShadowMap();
}

bool GRAPHIC_DYNAMIC_LIGHT::NoteMove(SPATIAL_DYNAMIC_HIERARCHY_NODE *node, MATH_MATRIX_4X4 &saved)
{
    if (node == nullptr)
        return false;
    const MATH_MATRIX_4X4 &world = node->LocalToWorldTransformMatrix.GetValue();
    // The comparison is bitwise with no tolerance, so the smallest change of the matrix counts as
    // a move.
    if (std::memcmp(&world, &saved, sizeof(saved)) == 0)
        return false;
    saved = world;
    return true;
}

// Decides on a redraw from the node tables and the moves since the last refresh, then offers the
// light to the calculator whether or not the map was drawn. Both busy flags must be lowered on the
// way out, or later refreshes would stop.
void GRAPHIC_DYNAMIC_LIGHT::RefreshShadowMap()
{
    if (GRAPHIC_SYSTEM::GetDevice() == nullptr || ItIsAnyLightBusy || ItIsBusy || !ItCastsShadows)
        return;
    ItIsAnyLightBusy = true;
    ItIsBusy = true;
    // Both calls are made before their results are combined: inside the || below, the second could
    // be skipped and leave its saved matrix out of date.
    const bool it_moved = NoteMove(TransformRootNode.Get(), SavedWorldMatrix);
    const bool it_target_moved = NoteMove(LightTargetNode.Get(), SavedTargetWorldMatrix);
    // A light whose two nodes stand still and whose tables are both empty needs no new map.
    if (!ShadowTarget.IsNull())
        ShadowTarget->ItMustRedraw = ShadowTarget->OpaqueNodeTable.GetNodeCount() != 0 ||
                                     ShadowTarget->TransparentNodeTable.GetNodeCount() != 0 || it_moved ||
                                     it_target_moved;
    // Counted before the test, so requests 1 and 2 draw regardless; from the third on ItMustRedraw
    // decides.
    ++RefreshCount;
    if (!ShadowTarget.IsNull() && (RefreshCount < 3 || ShadowTarget->ItMustRedraw))
        DrawShadowMap();
    if (GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR *calculator =
            GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR::GetInstance())
        calculator->AddLight(this);
    ItIsBusy = false;
    ItIsAnyLightBusy = false;
}

// Takes the next free render target slot, makes the shadow target current, collects and draws the
// casters, then gives the slot back. The steps after End undo the ones before Begin, so a new
// early return in between would leave the slot taken.
void GRAPHIC_DYNAMIC_LIGHT::DrawShadowMap()
{
    const INT32 slot = GRAPHIC_SYSTEM::GetRenderTargetCount();
    VALIDATE(slot < GRAPHIC_SYSTEM::RENDER_TARGET_SLOT_COUNT);
    // Leaves before any shared state is changed, so there is nothing to undo.
    if (slot >= GRAPHIC_SYSTEM::RENDER_TARGET_SLOT_COUNT)
        return;
    GRAPHIC_RENDER_DEPTHMAP_SHADOW_TO_TEXTURE_TARGET &target = *ShadowTarget;
    target.CameraZoneIndex = ZoneIndex;
    target.TableIndex = slot;
    GRAPHIC_SYSTEM::SetRenderTarget(slot, &target);
    GRAPHIC_SYSTEM::SetRenderTargetCount(slot + 1);
    const INT32 view_index = GRAPHIC_SYSTEM::GetCurrentViewIndex();
    GRAPHIC_SYSTEM::SetCurrentViewIndex(slot);
    GRAPHIC_RENDER_TARGET *const former_target = GRAPHIC_RENDER_TARGET::SetCurrentRenderTarget(&target);
    // The camera is brought up to date before the geometry is collected, since the collecting is
    // for what this target's camera sees.
    target.UpdateTopCamera();
    if (GRAPHIC_WORLD *world = GRAPHIC_WORLD::GetCurrentGraphicWorld())
        world->GetStaticWorld().CollectVisibleGeometry(world, false);
    target.Begin();
    ItRendersShadowMap = true;
    GRAPHIC_RENDER_STATE_CACHE &cache = GRAPHIC_RENDER_STATE_CACHE::Get();
    SetCachedRenderState(cache.CullMode, HOST_RENDER_STATE_CULL_MODE, INT32(HOST_CULL_COUNTER_CLOCKWISE));
    if (HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice())
    {
        // The cache entries and the device must change together, for a later comparison with the
        // cache decides whether the device is called. The mask 15 sets four bits, one for each
        // entry.
        if (cache.ColorWriteArray[0] != 1 || cache.ColorWriteArray[1] != 1 || cache.ColorWriteArray[2] != 1 ||
            cache.ColorWriteArray[3] != 1)
        {
            for (INT32 &flag : cache.ColorWriteArray)
                flag = 1;
            device->SetRenderState(HOST_RENDER_STATE_COLOR_WRITE_ENABLE, 15);
        }
        SetCachedRenderState(cache.ZWrite, HOST_RENDER_STATE_Z_WRITE_ENABLE, 1);
        const RASTER_RGBA_REAL_PIXEL &color = GRAPHIC_SYSTEM::ClearColor;
        // Packs the colour as 0x00RRGGBB with fractions cut off: red 1.0, green 0.5 and blue 0
        // give 255, 127 and 0, so 0xFF7F00.
        const std::uint32_t clear_color = (std::uint32_t(color.Red * 255.0f) & 0xFF) << 16 |
                                          (std::uint32_t(color.Green * 255.0f) & 0xFF) << 8 |
                                          (std::uint32_t(color.Blue * 255.0f) & 0xFF);
        device->Clear(HOST_CLEAR_TARGET | HOST_CLEAR_Z | HOST_CLEAR_STENCIL, clear_color, 1.0f, 0);
    }
    target.RenderNodeTables();
    target.End();
    GRAPHIC_RENDER_TARGET::SetCurrentRenderTarget(former_target);
    GRAPHIC_SYSTEM::SetRenderTarget(slot, nullptr);
    GRAPHIC_SYSTEM::SetRenderTargetCount(slot);
    // If the former view index was the slot just freed, it falls back to the slot before: with
    // slot 2, a former index of 2 becomes 1, while 0 stays 0.
    GRAPHIC_SYSTEM::SetCurrentViewIndex(view_index == slot ? slot - 1 : view_index);
    // Sets clockwise culling as a fixed value, whatever mode was in force before the draw.
    SetCachedRenderState(cache.CullMode, HOST_RENDER_STATE_CULL_MODE, INT32(HOST_CULL_CLOCKWISE));
    ItRendersShadowMap = false;
}

// With ConeAngle 1.0, FalloffAngle 1.2, attenuation from 10 to 30 and a diffuse colour of (1, 1,
// 1), a point 0.25 radians off the axis at distance 15 has a cone factor of 0.5 and an attenuation
// of 0.25, so the result is 1 * 0.75 * 0.5 = 0.375.
REAL32 GRAPHIC_DYNAMIC_LIGHT::ComputeIntensityAt(const MATH_VECTOR_3 &point) const
{
    const MATH_VECTOR_3 position = GetPosition();
    MATH_VECTOR_3 axis;
    axis.SetNormalizedDifference(position, GetTargetPosition());
    MATH_VECTOR_3 direction;
    direction.SetNormalizedDifference(position, point);
    // Rounding can push the product of two unit vectors just past 1, where acos would return NaN.
    const REAL32 cosine = std::fmax(-1.0f, std::fmin(1.0f, direction.GetDotProduct(axis)));
    const REAL32 angle = std::acos(cosine);
    // The test for a zero ConeAngle also protects the division below.
    if (angle > FalloffAngle * 0.5f || ConeAngle == 0.0f)
        return 0.0f;
    const REAL32 cone_factor = 1.0f - angle / (ConeAngle * 0.5f);
    const REAL32 distance = (point - position).GetLength();
    REAL32 attenuation;
    // Equal distances would divide by zero, so they act as a step: full light nearer than the
    // start, none from there on.
    if (AttenuationEnd == AttenuationStart)
        attenuation = distance < AttenuationStart ? 0.0f : 1.0f;
    else
        attenuation = std::fmax(
            0.0f, std::fmin(1.0f, (distance - AttenuationStart) / (AttenuationEnd - AttenuationStart)));
    return (DiffuseColor.Red + DiffuseColor.Green + DiffuseColor.Blue) * (1.0f - attenuation) * cone_factor *
           0.33333334f;
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_DYNAMIC_LIGHT)

void GRAPHIC_DYNAMIC_LIGHT::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_DYNAMIC_LIGHT", sizeof(GRAPHIC_DYNAMIC_LIGHT),
                        GRAPHIC_DYNAMIC_OBJECT::GetStaticMetaType());
}

void GRAPHIC_DYNAMIC_LIGHT::RegisterMetaMembers(META_TYPE &type)
{
    typedef GRAPHIC_DYNAMIC_LIGHT OBJECT;
    struct ATTRIBUTE
    {
        const char *Name;
        uintptr_t Offset;
        META_TYPE *Type;
    };
    META_TYPE *const real_type = GetStaticMetaTypeOf<REAL32>();
    META_TYPE *const curve_type =
        GetStaticMetaTypeOf<COUNTED_REF_TO_<MATH_SAMPLED_CURVE_OF_<MATH_VECTOR_3>>>();
    META_TYPE *const color_type = GetStaticMetaTypeOf<RASTER_RGBA_REAL_PIXEL>();
    // Each entry pairs a member's offset with its type, so a change of a member's type has to be
    // made here too. ItCastsShadows and the private state are not listed and keep what the
    // constructor or other code gives them.
    const ATTRIBUTE attributes[] = {
        {"ShadowMapSize", META_FIELD_OFFSET(OBJECT, ShadowMapSize), GetStaticMetaTypeOf<INT32>()},
        {"LightTargetNode", META_FIELD_OFFSET(OBJECT, LightTargetNode),
         SPATIAL_DYNAMIC_HIERARCHY_NODE_REF::GetStaticMetaType()},
        {"ConeAngle", META_FIELD_OFFSET(OBJECT, ConeAngle), real_type},
        {"FalloffAngle", META_FIELD_OFFSET(OBJECT, FalloffAngle), real_type},
        {"NearPlaneDistance", META_FIELD_OFFSET(OBJECT, NearPlaneDistance), real_type},
        {"FarPlaneDistance", META_FIELD_OFFSET(OBJECT, FarPlaneDistance), real_type},
        {"AttenuationStart", META_FIELD_OFFSET(OBJECT, AttenuationStart), real_type},
        {"AttenuationEnd", META_FIELD_OFFSET(OBJECT, AttenuationEnd), real_type},
        {"ProjectorMapTexture", META_FIELD_OFFSET(OBJECT, ProjectorMapTexture),
         GRAPHIC_TEXTURE_REF::GetStaticMetaType()},
        {"DiffuseColor", META_FIELD_OFFSET(OBJECT, DiffuseColor), color_type},
        {"SpecularColor", META_FIELD_OFFSET(OBJECT, SpecularColor), color_type},
        {"TranslationCurve", META_FIELD_OFFSET(OBJECT, TranslationCurve), curve_type},
        {"TargetTranslationCurve", META_FIELD_OFFSET(OBJECT, TargetTranslationCurve), curve_type},
        {"ColorCurve", META_FIELD_OFFSET(OBJECT, ColorCurve),
         GetStaticMetaTypeOf<COUNTED_REF_TO_<MATH_SAMPLED_CURVE_OF_<RASTER_RGBA_REAL_PIXEL>>>()},
        {"AttenuationTexture", META_FIELD_OFFSET(OBJECT, AttenuationTexture),
         GRAPHIC_1D_TEXTURE_REF::GetStaticMetaType()}};
    for (const ATTRIBUTE &attribute : attributes)
        type.AddAttribute(attribute.Name, attribute.Offset, attribute.Type, META_TEXT(),
                          META_ATTRIBUTE_PersistentField);
}
