/*
 * Works out the lighting values a shader needs at a position by blending nearby irradiance sample
 * points. Update picks one of two paths: the spherical-harmonic path blends three points into
 * coefficients, matrices and one main light, while the probe path blends up to eight into a colour
 * matrix and a direction matrix. Both get their points from FindWeightedSamplePoints, which
 * searches the zones and then turns squared distances into weights. The static settings supply the
 * start values and the probe path's fallback. The probe path also shares a static cache of the
 * last position, which a reset or a new forgotten count makes invalid.
 */
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_dynamic_gpu_shader_lighting_calculator.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_irradiance_sample_point.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_static_world.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_static_zone.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_world.h"

#include <algorithm>
#include <cfloat>

namespace
{
// This is 1/255, which maps colour settings from 0 to 255 onto 0 to 1: 128 becomes about 0.502.
const REAL32 ByteToUnit = 0.003921569f;
// GetForgottenCount when the probe update took LastProbePosition.
UINT32 LastProbeForgottenCount = 0;

// The colour as (red, green, blue, alpha).
MATH_VECTOR_4 ToVector(const RASTER_RGBA_REAL_PIXEL &color)
{
    return MATH_VECTOR_4(color.Red, color.Green, color.Blue, color.Alpha);
}

// Sets column of the matrix to the first three values of the vector.
void SetColumn(MATH_MATRIX_4X4 &matrix, INT32 column, const MATH_VECTOR_3 &vector)
{
    // Row 3 is left untouched, so it keeps whatever the matrix held before.
    matrix.Element[0][column] = vector.X;
    matrix.Element[1][column] = vector.Y;
    matrix.Element[2][column] = vector.Z;
}

// Sets column of the matrix to the vector.
void SetColumn(MATH_MATRIX_4X4 &matrix, INT32 column, const MATH_VECTOR_4 &vector)
{
    // The first three rows go through the other overload; W then fills row 3, which is where a
    // colour's alpha ends up.
    SetColumn(matrix, column, MATH_VECTOR_3(vector.X, vector.Y, vector.Z));
    matrix.Element[3][column] = vector.W;
}
} // namespace

bool GRAPHIC_DYNAMIC_GPU_SHADER_LIGHTING_CALCULATOR::RenderSamplingPoint = false;
// Read when the irradiance matrices are built, so a new value shows only after the next build.
REAL32 GRAPHIC_DYNAMIC_GPU_SHADER_LIGHTING_CALCULATOR::CoefficientScaleValue = 1.0f;
REAL32 GRAPHIC_DYNAMIC_GPU_SHADER_LIGHTING_CALCULATOR::MainLightScaleValue = 1.0f;
// Nine coefficients cover spherical-harmonic bands 0, 1 and 2, which hold 1 + 3 + 5 terms.
// SetStartValues copies them, so a change reaches a calculator at its next reset.
RASTER_RGBA_REAL_PIXEL GRAPHIC_DYNAMIC_GPU_SHADER_LIGHTING_CALCULATOR::DynamicLighting_00(0, 0, 0, 1);
RASTER_RGBA_REAL_PIXEL GRAPHIC_DYNAMIC_GPU_SHADER_LIGHTING_CALCULATOR::DynamicLighting_1_1(0, 0, 0, 1);
RASTER_RGBA_REAL_PIXEL GRAPHIC_DYNAMIC_GPU_SHADER_LIGHTING_CALCULATOR::DynamicLighting_10(0, 0, 0, 1);
RASTER_RGBA_REAL_PIXEL GRAPHIC_DYNAMIC_GPU_SHADER_LIGHTING_CALCULATOR::DynamicLighting_11(0, 0, 0, 1);
RASTER_RGBA_REAL_PIXEL GRAPHIC_DYNAMIC_GPU_SHADER_LIGHTING_CALCULATOR::DynamicLighting_2_2(0, 0, 0, 1);
RASTER_RGBA_REAL_PIXEL GRAPHIC_DYNAMIC_GPU_SHADER_LIGHTING_CALCULATOR::DynamicLighting_2_1(0, 0, 0, 1);
RASTER_RGBA_REAL_PIXEL GRAPHIC_DYNAMIC_GPU_SHADER_LIGHTING_CALCULATOR::DynamicLighting_20(0, 0, 0, 1);
RASTER_RGBA_REAL_PIXEL GRAPHIC_DYNAMIC_GPU_SHADER_LIGHTING_CALCULATOR::DynamicLighting_21(0, 0, 0, 1);
RASTER_RGBA_REAL_PIXEL GRAPHIC_DYNAMIC_GPU_SHADER_LIGHTING_CALCULATOR::DynamicLighting_22(0, 0, 0, 1);
RASTER_RGBA_REAL_PIXEL GRAPHIC_DYNAMIC_GPU_SHADER_LIGHTING_CALCULATOR::DiffuseColor(0.2f, 0.2f, 0.2f, 1.0f);
RASTER_RGBA_REAL_PIXEL GRAPHIC_DYNAMIC_GPU_SHADER_LIGHTING_CALCULATOR::SpecularColor(0.2f, 0.2f, 0.2f, 1.0f);
// The length is about 0.99, not 1; SetStartValues normalizes a copy before use.
MATH_VECTOR_3 GRAPHIC_DYNAMIC_GPU_SHADER_LIGHTING_CALCULATOR::Direction(-0.7f, 0.7f, 0.0f);
RASTER_RGBA_REAL_PIXEL GRAPHIC_DYNAMIC_GPU_SHADER_LIGHTING_CALCULATOR::ProbeLight1Color(128, 128, 128, 255);
RASTER_RGBA_REAL_PIXEL GRAPHIC_DYNAMIC_GPU_SHADER_LIGHTING_CALCULATOR::ProbeLight2Color(128, 128, 128, 255);
RASTER_RGBA_REAL_PIXEL GRAPHIC_DYNAMIC_GPU_SHADER_LIGHTING_CALCULATOR::ProbeLight3Color(128, 128, 128, 255);
RASTER_RGBA_REAL_PIXEL GRAPHIC_DYNAMIC_GPU_SHADER_LIGHTING_CALCULATOR::ProbeAmbientColor(5, 5, 5, 255);
MATH_VECTOR_3 GRAPHIC_DYNAMIC_GPU_SHADER_LIGHTING_CALCULATOR::ProbeLight1Direction(0.707f, 0.707f, 0.0f);
MATH_VECTOR_3 GRAPHIC_DYNAMIC_GPU_SHADER_LIGHTING_CALCULATOR::ProbeLight2Direction(-0.707f, 0.707f, 0.0f);
MATH_VECTOR_3 GRAPHIC_DYNAMIC_GPU_SHADER_LIGHTING_CALCULATOR::ProbeLight3Direction(0.0f, 0.707f, 0.707f);
// No ordinary position equals this value, so the first probe update cannot be mistaken for a
// repeated one.
MATH_VECTOR_3 GRAPHIC_DYNAMIC_GPU_SHADER_LIGHTING_CALCULATOR::LastProbePosition(FLT_MAX, FLT_MAX, FLT_MAX);

GRAPHIC_DYNAMIC_GPU_SHADER_LIGHTING_CALCULATOR::GRAPHIC_DYNAMIC_GPU_SHADER_LIGHTING_CALCULATOR()
{
    CheckFirstConstruction(this);
    SetStartValues();
}

void GRAPHIC_DYNAMIC_GPU_SHADER_LIGHTING_CALCULATOR::ResetToStartValues()
{
    SetStartValues();
    // The probe matrices are empty again: the next probe update blends even at the cached position.
    LastProbePosition = MATH_VECTOR_3(FLT_MAX, FLT_MAX, FLT_MAX);
}

void GRAPHIC_DYNAMIC_GPU_SHADER_LIGHTING_CALCULATOR::SetStartValues()
{
    // The place in this table is the coefficient's index: 0 for DynamicLighting_00, 4 for
    // DynamicLighting_2_2, 8 for DynamicLighting_22. UpdateSphericalHarmonics adds the sample
    // points' tables into the same slots, so the order must agree with theirs.
    const RASTER_RGBA_REAL_PIXEL *setting_table[9] = {
        &DynamicLighting_00, &DynamicLighting_1_1, &DynamicLighting_10,
        &DynamicLighting_11, &DynamicLighting_2_2, &DynamicLighting_2_1,
        &DynamicLighting_20, &DynamicLighting_21,  &DynamicLighting_22};
    for (INT32 index = 0; index < 9; ++index)
    {
        RedCoefficientTable[index] = setting_table[index]->Red;
        GreenCoefficientTable[index] = setting_table[index]->Green;
        BlueCoefficientTable[index] = setting_table[index]->Blue;
    }
    // The matrices are derived from the three tables, so they are built only after the loop has
    // filled them.
    BuildIrradianceMatrices();
    DiffuseColorVector = ToVector(DiffuseColor) * ByteToUnit;
    SpecularColorVector = ToVector(SpecularColor) * ByteToUnit;
    // A copy is normalized, so the class-wide setting keeps the value it was given.
    MATH_VECTOR_3 direction = Direction;
    direction.Normalize();
    LightDirection = MATH_VECTOR_4(direction.X, direction.Y, direction.Z, 1.0f);
    ProbeColorMatrix = MATH_MATRIX_4X4();
    ProbeDirectionMatrix = MATH_MATRIX_4X4();
}

void GRAPHIC_DYNAMIC_GPU_SHADER_LIGHTING_CALCULATOR::GetMainLightPosition(const MATH_VECTOR_3 &position,
                                                                          INT32, MATH_VECTOR_3 &result)
{
    // The update comes first so that column 0 holds dominant light 1 for this position; the zone
    // index plays no part. With the default settings and no static world, that direction is about
    // (0.707, 0.707, 0), so position (0, 0, 0) gives about (7.07, 7.07, 0).
    UpdateProbes(position);
    const MATH_MATRIX_4X4 &directions = ProbeDirectionMatrix;
    result =
        position +
        MATH_VECTOR_3(directions.Element[0][0], directions.Element[1][0], directions.Element[2][0]) * 10.0f;
}

void GRAPHIC_DYNAMIC_GPU_SHADER_LIGHTING_CALCULATOR::Update(const MATH_VECTOR_3 &position,
                                                            UINT8 it_uses_probes)
{
    // The two paths write separate results: the probe update touches only the probe matrices, the
    // other one the coefficients, irradiance matrices, colours and light direction. Running one
    // leaves the other's values as they were.
    if (it_uses_probes != 0)
        UpdateProbes(position);
    else
        UpdateSphericalHarmonics(position);
}

void GRAPHIC_DYNAMIC_GPU_SHADER_LIGHTING_CALCULATOR::UpdateSphericalHarmonics(const MATH_VECTOR_3 &position)
{
    GRAPHIC_IRRADIANCE_SAMPLE_POINT *point_table[3];
    REAL32 weight_table[3];
    const INT32 point_count = FindWeightedSamplePoints(position, 3, point_table, weight_table);
    // Leaving before the tables are cleared keeps the previous lighting when there is nothing to
    // blend.
    if (point_count == 0)
        return;
    MATH_VECTOR_4 diffuse(0.0f, 0.0f, 0.0f, 0.0f);
    // The loop below adds weighted shares, so the sums have to start at zero.
    for (INT32 index = 0; index < 9; ++index)
        RedCoefficientTable[index] = GreenCoefficientTable[index] = BlueCoefficientTable[index] = 0.0f;
    MATH_VECTOR_3 light_position(0.0f, 0.0f, 0.0f);
    for (INT32 point_index = 0; point_index < point_count; ++point_index)
    {
        const GRAPHIC_IRRADIANCE_SAMPLE_POINT &point = *point_table[point_index];
        const REAL32 weight = weight_table[point_index];
        // Only the first light colour of a point feeds the main light. It is used unscaled,
        // whereas the class-wide colours go through ByteToUnit.
        diffuse = diffuse + ToVector(point.LightColorTable[0]) * weight;
        light_position += point.AverageLightPosition * weight;
        for (INT32 index = 0; index < 9; ++index)
        {
            RedCoefficientTable[index] += weight * point.RedCoefficientTable[index];
            GreenCoefficientTable[index] += weight * point.GreenCoefficientTable[index];
            BlueCoefficientTable[index] += weight * point.BlueCoefficientTable[index];
        }
    }
    // The blend has no specular part: only its alpha stays.
    diffuse = diffuse * MainLightScaleValue;
    // Each channel is capped at 1 after scaling: a blended red of 0.8 with a scale of 1.5 gives
    // 1.2 and is stored as 1. Alpha is set to 1 whatever the blend produced.
    DiffuseColorVector =
        MATH_VECTOR_4(std::min(diffuse.X, 1.0f), std::min(diffuse.Y, 1.0f), std::min(diffuse.Z, 1.0f), 1.0f);
    SpecularColorVector = MATH_VECTOR_4(0.0f, 0.0f, 0.0f, 1.0f);
    // The light positions are averaged first, and the direction then runs from the lit position
    // towards that average.
    MATH_VECTOR_3 direction = light_position - position;
    direction.Normalize();
    LightDirection = MATH_VECTOR_4(direction.X, direction.Y, direction.Z, 1.0f);
    // The coefficients have changed, so the matrices must be rebuilt or they would still describe
    // the previous position.
    BuildIrradianceMatrices();
}

void GRAPHIC_DYNAMIC_GPU_SHADER_LIGHTING_CALCULATOR::UpdateProbes(const MATH_VECTOR_3 &position)
{
    GRAPHIC_WORLD *world = GRAPHIC_WORLD::GetCurrentGraphicWorld();
    if (GRAPHIC_WORLD::HasCurrentStaticWorld())
    {
        // Coordinates are compared exactly, so the smallest move causes a new blend. The count
        // makes the cache fail after lighting has been forgotten, even when the position is the
        // same.
        if (LastProbeForgottenCount == GetForgottenCount() && position.X == LastProbePosition.X &&
            position.Y == LastProbePosition.Y && position.Z == LastProbePosition.Z)
            return;
        // The cache is marked before it is known whether there are points. In a world without
        // them, the first call goes on to the class-wide settings below, and a repeat at that
        // position returns above.
        LastProbePosition = position;
        LastProbeForgottenCount = GetForgottenCount();
        if (world->HasIrradianceSamplePoints())
        {
            GRAPHIC_IRRADIANCE_SAMPLE_POINT *point_table[MaximumSampleCount];
            REAL32 weight_table[MaximumSampleCount];
            const INT32 point_count =
                FindWeightedSamplePoints(position, MaximumSampleCount, point_table, weight_table);
            if (point_count > 0)
            {
                MATH_VECTOR_4 color_table[4] = {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}};
                MATH_VECTOR_3 direction_table[3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
                for (INT32 point_index = 0; point_index < point_count; ++point_index)
                {
                    const GRAPHIC_IRRADIANCE_SAMPLE_POINT &point = *point_table[point_index];
                    const REAL32 weight = weight_table[point_index];
                    // Entries 0 to 2 are the point's dominant lights and entry 3 is its ambient
                    // colour, which gives the column order of the colour matrix.
                    for (INT32 light_index = 0; light_index < 4; ++light_index)
                    {
                        const RASTER_RGBA_REAL_PIXEL &color =
                            light_index < 3 ? point.LightColorTable[light_index] : point.AmbientColor;
                        color_table[light_index] = color_table[light_index] + ToVector(color) * weight;
                    }
                    for (INT32 light_index = 0; light_index < 3; ++light_index)
                        direction_table[light_index] += point.LightDirectionTable[light_index] * weight;
                }
                // The direction columns fill only three rows of three columns, so the matrix is
                // renewed to clear the rest. The colour matrix needs no renewal because all 16
                // elements are overwritten.
                ProbeDirectionMatrix = MATH_MATRIX_4X4();
                // Lights are halved and ambient is quartered, alpha included: a blended red of 0.8
                // is stored as 0.4 for a light and 0.2 for ambient.
                for (INT32 column = 0; column < 4; ++column)
                    SetColumn(ProbeColorMatrix, column, color_table[column] * (column < 3 ? 0.5f : 0.25f));
                for (INT32 column = 0; column < 3; ++column)
                {
                    // A weighted sum of unit vectors is usually shorter than 1: (1, 0, 0) and (0,
                    // 1, 0) at weight 0.5 each give length 0.707. Normalizing restores the length.
                    direction_table[column].Normalize();
                    SetColumn(ProbeDirectionMatrix, column, direction_table[column]);
                }
            }
            // Returning here keeps the class-wide settings below from overwriting the blended
            // columns.
            return;
        }
    }
    // Reached without a current static world, or with one that has no sample points. Without a
    // static world the cache is not consulted, so changed settings take effect at the next call.
    const RASTER_RGBA_REAL_PIXEL *color_table[4] = {&ProbeLight1Color, &ProbeLight2Color, &ProbeLight3Color,
                                                    &ProbeAmbientColor};
    MATH_VECTOR_3 *direction_table[3] = {&ProbeLight1Direction, &ProbeLight2Direction, &ProbeLight3Direction};
    ProbeDirectionMatrix = MATH_MATRIX_4X4();
    for (INT32 column = 0; column < 4; ++column)
    {
        // The settings are brought to 0 to 1 and halved, ambient included: 128 becomes about 0.251
        // and 5 about 0.0098. The factor also halves alpha, which is why W is set to 1 afterwards.
        MATH_VECTOR_4 color = ToVector(*color_table[column]) * (ByteToUnit * 0.5f);
        color.W = 1.0f;
        SetColumn(ProbeColorMatrix, column, color);
    }
    for (INT32 column = 0; column < 3; ++column)
    {
        // This normalizes the static setting itself, not a copy, so reading it later gives the
        // unit vector.
        direction_table[column]->Normalize();
        SetColumn(ProbeDirectionMatrix, column, *direction_table[column]);
    }
}

void GRAPHIC_DYNAMIC_GPU_SHADER_LIGHTING_CALCULATOR::FindNearestSamplePointsInSets(
    const SPATIAL_STATIC_ZONE_REF_ARRAY &zone_table, const MATH_VECTOR_3 &point, INT32 entry_count,
    GRAPHIC_IRRADIANCE_SAMPLE_POINT *point_table[], REAL32 distance_table[])
{
    // With the largest real in each empty entry, an ordinary distance counts as nearer, so empty
    // entries are used up before any found point is replaced.
    for (INT32 index = 0; index < entry_count; ++index)
    {
        point_table[index] = nullptr;
        distance_table[index] = FLT_MAX;
    }
    // Holds the index of the farthest entry, the next one to be replaced. All entries start equal,
    // so 0 is right; entry_count must be at least 1 because that entry is read for each point.
    INT32 worst_index = 0;
    for (INT32 zone_index = 0; zone_index < zone_table.GetItemCount(); ++zone_index)
    {
        const SPATIAL_STATIC_ZONE *zone = zone_table[zone_index].Get();
        // Only graphic zones have the sample point table, so other kinds are skipped before the
        // cast.
        if (zone == nullptr || !zone->GetMetaType()->IsKindOf(GRAPHIC_STATIC_ZONE::GetStaticMetaType()))
            continue;
        const GRAPHIC_IRRADIANCE_SAMPLE_POINT_REF_ARRAY &set =
            static_cast<const GRAPHIC_STATIC_ZONE *>(zone)->IrradianceSamplePointTable;
        for (INT32 point_index = 0; point_index < set.GetItemCount(); ++point_index)
        {
            GRAPHIC_IRRADIANCE_SAMPLE_POINT *sample_point = set[point_index].Get();
            if (sample_point == nullptr)
                continue;
            // Squared distances rank points just as real ones do and save the square root;
            // ComputeSampleWeights also works on the squares.
            const REAL32 distance = (sample_point->Position - point).GetSquareLength();
            // A point exactly as far as the farthest entry is turned away, so the one found
            // earlier stays. Written as a negation, the test also rejects a distance that is not a
            // number.
            if (!(distance < distance_table[worst_index]))
                continue;
            point_table[worst_index] = sample_point;
            distance_table[worst_index] = distance;
            // The strict comparison picks the earliest of equal entries, so empty ones fill from
            // the front without gaps. With three entries and squared distances 9, 4, 16, 1, the
            // first three fill entries 0 to 2, then 1 replaces 16, leaving 9, 4, 1. The result is
            // not sorted.
            worst_index = 0;
            for (INT32 index = 1; index < entry_count; ++index)
                if (distance_table[index] > distance_table[worst_index])
                    worst_index = index;
        }
    }
}

INT32 GRAPHIC_DYNAMIC_GPU_SHADER_LIGHTING_CALCULATOR::ComputeSampleWeights(
    GRAPHIC_IRRADIANCE_SAMPLE_POINT *const point_table[], const REAL32 distance_table[], INT32 entry_count,
    REAL32 weight_table[])
{
    INT32 count = 0;
    INT32 zero_count = 0;
    REAL32 largest = 0.0f;
    // Counting stops at the first null entry, which relies on the search filling entries from the
    // front.
    while (count < entry_count && point_table[count] != nullptr)
    {
        largest = std::max(largest, distance_table[count]);
        if (distance_table[count] == 0.0f)
            ++zero_count;
        ++count;
    }
    REAL32 sum = 0.0f;
    // Squared distances 1 and 4 give raw weights 4 / 1 = 4 and 4 / 4 = 1, hence 0.8 and 0.2 after
    // the division by their sum. A point at distance 0 would divide by zero, so such points take
    // everything: 0, 0 and 9 give 0.5, 0.5 and 0.
    for (INT32 index = 0; index < count; ++index)
    {
        if (zero_count > 0)
            weight_table[index] = distance_table[index] == 0.0f ? 1.0f : 0.0f;
        else
            weight_table[index] = largest / distance_table[index];
        sum += weight_table[index];
    }
    // With no points this loop does not run, so the reciprocal of a zero sum is never taken.
    for (INT32 index = 0; index < count; ++index)
        weight_table[index] *= 1.0f / sum;
    return count;
}

void GRAPHIC_DYNAMIC_GPU_SHADER_LIGHTING_CALCULATOR::BuildIrradianceMatrices()
{
    BuildIrradianceMatrix(RedIrradianceMatrix, RedCoefficientTable, CoefficientScaleValue);
    BuildIrradianceMatrix(GreenIrradianceMatrix, GreenCoefficientTable, CoefficientScaleValue);
    BuildIrradianceMatrix(BlueIrradianceMatrix, BlueCoefficientTable, CoefficientScaleValue);
}

INT32 GRAPHIC_DYNAMIC_GPU_SHADER_LIGHTING_CALCULATOR::FindWeightedSamplePoints(
    const MATH_VECTOR_3 &position, INT32 entry_count, GRAPHIC_IRRADIANCE_SAMPLE_POINT *point_table[],
    REAL32 weight_table[])
{
    GRAPHIC_WORLD *world = GRAPHIC_WORLD::GetCurrentGraphicWorld();
    // The static world is tested first, so the world pointer is used only when there is one.
    if (!GRAPHIC_WORLD::HasCurrentStaticWorld() || !world->HasIrradianceSamplePoints())
        return 0;
    // The local table has MaximumSampleCount entries, so entry_count must not exceed 8; the two
    // callers ask for 3 and 8.
    REAL32 distance_table[MaximumSampleCount];
    FindNearestSamplePointsInSets(world->GetStaticWorld().ZoneTable, position, entry_count, point_table,
                                  distance_table);
    return ComputeSampleWeights(point_table, distance_table, entry_count, weight_table);
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_DYNAMIC_GPU_SHADER_LIGHTING_CALCULATOR)

void GRAPHIC_DYNAMIC_GPU_SHADER_LIGHTING_CALCULATOR::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_DYNAMIC_GPU_SHADER_LIGHTING_CALCULATOR",
                        sizeof(GRAPHIC_DYNAMIC_GPU_SHADER_LIGHTING_CALCULATOR),
                        GRAPHIC_LIGHTING_CALCULATOR::GetStaticMetaType());
}

void GRAPHIC_DYNAMIC_GPU_SHADER_LIGHTING_CALCULATOR::RegisterMetaMembers(META_TYPE &type)
{
    META_TYPE *const real_type = GetStaticMetaTypeOf<REAL32>();
    META_TYPE *const color_type = GetStaticMetaTypeOf<RASTER_RGBA_REAL_PIXEL>();
    META_TYPE *const vector_type = GetStaticMetaTypeOf<MATH_VECTOR_3>();
    struct SETTING
    {
        const char *Name;
        void *Address;
        META_TYPE *Type;
    };
    // The address is stored as void *, so nothing checks that a row's type fits its variable; the
    // two must be kept in step by hand. A new class-wide setting needs a row here to be
    // registered. LastProbePosition has none, being cache state.
    const SETTING setting_table[] = {
        {"RenderSamplingPoint", &RenderSamplingPoint, GetStaticMetaTypeOf<bool>()},
        {"CoefficientScaleValue", &CoefficientScaleValue, real_type},
        {"MainLightScaleValue", &MainLightScaleValue, real_type},
        {"DynamicLighting_00", &DynamicLighting_00, color_type},
        {"DynamicLighting_1_1", &DynamicLighting_1_1, color_type},
        {"DynamicLighting_10", &DynamicLighting_10, color_type},
        {"DynamicLighting_11", &DynamicLighting_11, color_type},
        {"DynamicLighting_2_2", &DynamicLighting_2_2, color_type},
        {"DynamicLighting_2_1", &DynamicLighting_2_1, color_type},
        {"DynamicLighting_20", &DynamicLighting_20, color_type},
        {"DynamicLighting_21", &DynamicLighting_21, color_type},
        {"DynamicLighting_22", &DynamicLighting_22, color_type},
        {"DiffuseColor", &DiffuseColor, color_type},
        {"SpecularColor", &SpecularColor, color_type},
        {"Direction", &Direction, vector_type},
        {"ProbeLight1Color", &ProbeLight1Color, color_type},
        {"ProbeLight2Color", &ProbeLight2Color, color_type},
        {"ProbeLight3Color", &ProbeLight3Color, color_type},
        {"ProbeAmbientColor", &ProbeAmbientColor, color_type},
        {"ProbeLight1Direction", &ProbeLight1Direction, vector_type},
        {"ProbeLight2Direction", &ProbeLight2Direction, vector_type},
        {"ProbeLight3Direction", &ProbeLight3Direction, vector_type},
    };
    for (const SETTING &setting : setting_table)
        type.AddStaticAttribute(setting.Name, setting.Address, setting.Type, META_TEXT(),
                                META_ATTRIBUTE_StaticField);
}
