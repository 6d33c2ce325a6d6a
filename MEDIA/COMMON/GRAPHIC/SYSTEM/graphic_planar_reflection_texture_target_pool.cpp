#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_planar_reflection_texture_target_pool.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

namespace
{
GRAPHIC_PLANAR_REFLECTION_TEXTURE_TARGET_POOL_REF Instance;

// The largest squared distance between two normals that count as one.
constexpr REAL32 NORMAL_SQUARE_TOLERANCE = 1e-6f;
constexpr INT32 COLOR_FORMAT_HDR = 12;
constexpr INT32 COLOR_FORMAT_LDR = 3;
constexpr INT32 DEPTH_KIND = 2;
} // namespace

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
        if (difference.GetSquareLength() < NORMAL_SQUARE_TOLERANCE &&
            distance_difference < PlaneDistanceSnap && -distance_difference < PlaneDistanceSnap)
            return iterator.GetNode()->Item.Value;
    }
    GRAPHIC_RENDER_TO_TEXTURE_TARGET_REF target(new GRAPHIC_RENDER_TO_TEXTURE_TARGET);
    const GRAPHIC_RENDER_TARGET *main_target = GRAPHIC_SYSTEM::GetRenderTarget(0);
    const INT32 width = main_target != nullptr ? main_target->ViewportXPixelCount.GetValue() / 2 : 0;
    const INT32 height = main_target != nullptr ? main_target->ViewportYPixelCount.GetValue() / 2 : 0;
    target->SetViewport(0, 0, width, height);
    target->CreateSurface(GRAPHIC_SYSTEM::UseHDR ? COLOR_FORMAT_HDR : COLOR_FORMAT_LDR, width, height,
                          DEPTH_KIND, false);
    target->SetFirstPass(ReflectionPass.Get());
    TargetTable.GetOrAddValue(plane) = target;
    return target;
}

GRAPHIC_PLANAR_REFLECTION_TEXTURE_TARGET_POOL *GRAPHIC_PLANAR_REFLECTION_TEXTURE_TARGET_POOL::GetInstance()
{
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
    type.AddStaticAttribute("PlaneDistanceSnap", &PlaneDistanceSnap, GetStaticMetaTypeOf<REAL32>(),
                            META_TEXT(), META_ATTRIBUTE_StaticField);
}
