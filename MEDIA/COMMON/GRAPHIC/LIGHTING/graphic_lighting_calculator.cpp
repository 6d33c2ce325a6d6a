/*
 * Estimates where an object's main light sits from the dynamic lights of one zone, and wraps the
 * overridable Update with bookkeeping that tells whether its result still holds. A counter shared
 * by the whole file drives this: ForgetComputedLighting raises it, and a calculator finds itself
 * out of date when its own copy differs, so no list of calculators is kept. ComputeLighting resets
 * if needed, records position and mode, holds the zone lock and runs Update. It does not test for
 * repeated work itself; a caller asks HasComputedAt first.
 */
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_lighting_calculator.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_dynamic_light.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_static_world.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_world.h"

REAL32 GRAPHIC_LIGHTING_CALCULATOR::AmbientCoefficient = 1.0f;
// GetMainLightPosition uses this vector as it stands, without normalizing it, so its length (about
// 0.99 here) also scales the offset it contributes.
MATH_VECTOR_3 GRAPHIC_LIGHTING_CALCULATOR::MainLightDirection(-0.7f, 0.7f, 0.0f);

namespace
{
// Compared only for equality with a calculator's copy, so its size has no meaning and a wrap to 0
// still reads as a change.
UINT32 ForgottenCount = 0;
} // namespace

// The current count is copied, so the first ComputeLighting skips the reset unless the lighting is
// forgotten in between. The extreme position and the mode 0xFF keep HasComputedAt false for
// ordinary arguments until then.
GRAPHIC_LIGHTING_CALCULATOR::GRAPHIC_LIGHTING_CALCULATOR()
    : DiffuseColorVector(0.0f, 0.0f, 0.0f, 0.0f), SpecularColorVector(0.0f, 0.0f, 0.0f, 0.0f),
      LightDirection(0.0f, 0.0f, 0.0f, 0.0f), RedCoefficientTable(), GreenCoefficientTable(),
      BlueCoefficientTable(), RedIrradianceMatrix(), GreenIrradianceMatrix(), BlueIrradianceMatrix(),
      ProbeColorMatrix(), ProbeDirectionMatrix(),
      LastComputedPosition(3.4028235e38f, 3.4028235e38f, 3.4028235e38f), LastComputedMode(0xFF),
      LastComputedForgottenCount(ForgottenCount)
{
    CheckFirstConstruction(this);
}

COUNTED_REF_TO_<GRAPHIC_LIGHTING_CALCULATOR> GRAPHIC_LIGHTING_CALCULATOR::GetReference()
{
    return COUNTED_REF_TO_<GRAPHIC_LIGHTING_CALCULATOR>(this);
}

void GRAPHIC_LIGHTING_CALCULATOR::GetMainLightPosition(const MATH_VECTOR_3 &position, INT32 zone_index,
                                                       MATH_VECTOR_3 &result)
{
    // Weight of MainLightDirection against the lights' intensities. With no light the sums are 0,
    // the division is by 0.005 rather than 0, and the result is position + (-7, 7, 0).
    const REAL32 prior = 0.005f;
    MATH_VECTOR_3 sum(0.0f, 0.0f, 0.0f);
    REAL32 weight_sum = 0.0f;
    GRAPHIC_WORLD *world = GRAPHIC_WORLD::GetCurrentGraphicWorld();
    if (world != nullptr)
    {
        const SPATIAL_STATIC_ZONE_REF_ARRAY &zone_table = world->GetStaticWorld().ZoneTable;
        // An index outside the table gives no zone, so the result then rests on the prior
        // direction alone.
        const SPATIAL_STATIC_ZONE *zone = zone_index >= 0 && zone_index < zone_table.GetItemCount()
                                              ? zone_table[zone_index].Get()
                                              : nullptr;
        if (zone != nullptr)
            for (INT32 index = 0; index < zone->DynamicObjectTable.GetItemCount(); ++index)
            {
                SPATIAL_DYNAMIC_OBJECT *object = zone->DynamicObjectTable[index].Get();
                // Only the exact type passes: an object of a class derived from the dynamic light
                // is skipped too. The test is also what makes the static_cast below valid.
                if (object == nullptr ||
                    !object->GetMetaType()->IsExactly(GRAPHIC_DYNAMIC_LIGHT::GetStaticMetaType()))
                    continue;
                const GRAPHIC_DYNAMIC_LIGHT *light = static_cast<const GRAPHIC_DYNAMIC_LIGHT *>(object);
                const REAL32 weight = light->ComputeIntensityAt(position);
                MATH_VECTOR_3 direction = light->GetPosition() - position;
                // Unit length makes a light's distance count only through its weight.
                direction.Normalize();
                sum += direction * weight;
                weight_sum += weight;
            }
    }
    // Weighted mean of the directions. One light towards (0, 1, 0) with weight 0.995 gives
    // (-0.0035, 0.9985, 0) / 1, so the result lies at position + (-0.035, 9.985, 0). The mean is
    // not normalized again: lights on opposite sides partly cancel and bring the point nearer than
    // 10.
    const MATH_VECTOR_3 direction = (MainLightDirection * prior + sum) * (1.0f / (weight_sum + prior));
    result = position + direction * 10.0f;
}

void GRAPHIC_LIGHTING_CALCULATOR::Update(const MATH_VECTOR_3 &, UINT8)
{
}

void GRAPHIC_LIGHTING_CALCULATOR::ComputeLighting(const MATH_VECTOR_3 &position, UINT8 it_uses_probes)
{
    // The reset comes before Update, so an override that blends with its earlier values starts
    // afresh. It runs before the zone lock is taken, so an override of ResetToStartValues cannot
    // count on that lock.
    if (LastComputedForgottenCount != ForgottenCount)
    {
        ResetToStartValues();
        LastComputedForgottenCount = ForgottenCount;
    }
    LastComputedPosition = position;
    LastComputedMode = it_uses_probes;
    // The zones stay as they are while their probes and samples are read.
    std::unique_lock<std::recursive_mutex> lock;
    // Without a current world the lock stays empty and Update still runs. The mutex is recursive,
    // so an override may lock it again on the same thread; it is released when this method
    // returns.
    if (const GRAPHIC_WORLD *world = GRAPHIC_WORLD::GetCurrentGraphicWorld())
        lock = std::unique_lock<std::recursive_mutex>(world->GetStaticWorld().GetZoneMutex());
    Update(position, it_uses_probes);
}

bool GRAPHIC_LIGHTING_CALCULATOR::HasComputedAt(const MATH_VECTOR_3 &position, UINT8 it_uses_probes) const
{
    // Exact comparison without tolerance: a move of 0.001 in X already answers false.
    return LastComputedForgottenCount == ForgottenCount && it_uses_probes == LastComputedMode &&
           position.X == LastComputedPosition.X && position.Y == LastComputedPosition.Y &&
           position.Z == LastComputedPosition.Z;
}

void GRAPHIC_LIGHTING_CALCULATOR::ForgetComputedLighting()
{
    ++ForgottenCount;
}

UINT32 GRAPHIC_LIGHTING_CALCULATOR::GetForgottenCount()
{
    return ForgottenCount;
}

void GRAPHIC_LIGHTING_CALCULATOR::BuildIrradianceMatrix(MATH_MATRIX_4X4 &matrix,
                                                        const REAL32 coefficient_table[9], REAL32 scale)
{
    // For a unit normal n = (x, y, z, 1), the product n M n gives the irradiance. With scale 1 and
    // only L20 = 1, the normal (0, 0, 1) gives 0.743125 - 0.247708 = 0.495417. The matrix is
    // symmetric, so swapping rows and columns changes nothing.
    const REAL32 c1 = 0.429043f, c2 = 0.511664f, c3 = 0.743125f, c4 = 0.886227f, c5 = 0.247708f;
    REAL32 l[9];
    for (INT32 index = 0; index < 9; ++index)
        l[index] = coefficient_table[index] * scale;
    // l: L00, L1-1, L10, L11, L2-2, L2-1, L20, L21, L22
    const REAL32 values[4][4] = {{c1 * l[8], c1 * l[4], c1 * l[7], c2 * l[3]},
                                 {c1 * l[4], -c1 * l[8], c1 * l[5], c2 * l[1]},
                                 {c1 * l[7], c1 * l[5], c3 * l[6], c2 * l[2]},
                                 {c2 * l[3], c2 * l[1], c2 * l[2], c4 * l[0] - c5 * l[6]}};
    for (INT32 row = 0; row < 4; ++row)
        for (INT32 column = 0; column < 4; ++column)
            matrix.Element[row][column] = values[row][column];
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_LIGHTING_CALCULATOR)

void GRAPHIC_LIGHTING_CALCULATOR::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_LIGHTING_CALCULATOR", sizeof(GRAPHIC_LIGHTING_CALCULATOR),
                        META_OBJECT::GetStaticMetaType());
}

void GRAPHIC_LIGHTING_CALCULATOR::RegisterMetaMembers(META_TYPE &type)
{
    // Both entries take the address of a class-wide variable, so no calculator has to exist when
    // they are added.
    type.AddStaticAttribute("AmbientCoefficient", &AmbientCoefficient, GetStaticMetaTypeOf<REAL32>(),
                            META_TEXT(), META_ATTRIBUTE_StaticField);
    type.AddStaticAttribute("MainLightDirection", &MainLightDirection, GetStaticMetaTypeOf<MATH_VECTOR_3>(),
                            META_TEXT(), META_ATTRIBUTE_StaticField);
}
