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
const REAL32 ByteToUnit = 0.003921569f;
}

bool GRAPHIC_DYNAMIC_GPU_SHADER_LIGHTING_CALCULATOR::RenderSamplingPoint = false;
REAL32 GRAPHIC_DYNAMIC_GPU_SHADER_LIGHTING_CALCULATOR::CoefficientScaleValue = 1.0f;
REAL32 GRAPHIC_DYNAMIC_GPU_SHADER_LIGHTING_CALCULATOR::MainLightScaleValue = 1.0f;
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
MATH_VECTOR_3 GRAPHIC_DYNAMIC_GPU_SHADER_LIGHTING_CALCULATOR::Direction(-0.7f, 0.7f, 0.0f);
RASTER_RGBA_REAL_PIXEL GRAPHIC_DYNAMIC_GPU_SHADER_LIGHTING_CALCULATOR::ProbeLight1Color(128, 128, 128, 255);
RASTER_RGBA_REAL_PIXEL GRAPHIC_DYNAMIC_GPU_SHADER_LIGHTING_CALCULATOR::ProbeLight2Color(128, 128, 128, 255);
RASTER_RGBA_REAL_PIXEL GRAPHIC_DYNAMIC_GPU_SHADER_LIGHTING_CALCULATOR::ProbeLight3Color(128, 128, 128, 255);
RASTER_RGBA_REAL_PIXEL GRAPHIC_DYNAMIC_GPU_SHADER_LIGHTING_CALCULATOR::ProbeAmbientColor(5, 5, 5, 255);
MATH_VECTOR_3 GRAPHIC_DYNAMIC_GPU_SHADER_LIGHTING_CALCULATOR::ProbeLight1Direction(0.707f, 0.707f, 0.0f);
MATH_VECTOR_3 GRAPHIC_DYNAMIC_GPU_SHADER_LIGHTING_CALCULATOR::ProbeLight2Direction(-0.707f, 0.707f, 0.0f);
MATH_VECTOR_3 GRAPHIC_DYNAMIC_GPU_SHADER_LIGHTING_CALCULATOR::ProbeLight3Direction(0.0f, 0.707f, 0.707f);
MATH_VECTOR_3 GRAPHIC_DYNAMIC_GPU_SHADER_LIGHTING_CALCULATOR::LastProbePosition(FLT_MAX, FLT_MAX, FLT_MAX);

GRAPHIC_DYNAMIC_GPU_SHADER_LIGHTING_CALCULATOR::GRAPHIC_DYNAMIC_GPU_SHADER_LIGHTING_CALCULATOR()
{
    CheckFirstConstruction(this);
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
    BuildIrradianceMatrices();
    const REAL32 diffuse[4] = {DiffuseColor.Red, DiffuseColor.Green, DiffuseColor.Blue, DiffuseColor.Alpha};
    const REAL32 specular[4] = {SpecularColor.Red, SpecularColor.Green, SpecularColor.Blue,
                                SpecularColor.Alpha};
    for (INT32 index = 0; index < 4; ++index)
    {
        DiffuseColorVector[index] = diffuse[index] * ByteToUnit;
        SpecularColorVector[index] = specular[index] * ByteToUnit;
    }
    MATH_VECTOR_3 direction = Direction;
    direction.Normalize();
    LightDirection[0] = direction.X;
    LightDirection[1] = direction.Y;
    LightDirection[2] = direction.Z;
    LightDirection[3] = 1.0f;
}

void GRAPHIC_DYNAMIC_GPU_SHADER_LIGHTING_CALCULATOR::GetMainLightPosition(const MATH_VECTOR_3 &position,
                                                                          INT32, MATH_VECTOR_3 &result)
{
    UpdateProbes(position);
    result = position +
             MATH_VECTOR_3(ProbeDirectionMatrix[0], ProbeDirectionMatrix[4], ProbeDirectionMatrix[8]) * 10.0f;
}

void GRAPHIC_DYNAMIC_GPU_SHADER_LIGHTING_CALCULATOR::Update(const MATH_VECTOR_3 &position,
                                                            UINT8 it_uses_probes)
{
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
    if (point_count == 0)
        return;
    for (INT32 index = 0; index < 4; ++index)
        DiffuseColorVector[index] = SpecularColorVector[index] = 0.0f;
    for (INT32 index = 0; index < 9; ++index)
        RedCoefficientTable[index] = GreenCoefficientTable[index] = BlueCoefficientTable[index] = 0.0f;
    LightDirection[3] = 1.0f;
    MATH_VECTOR_3 light_position(0.0f, 0.0f, 0.0f);
    for (INT32 point_index = 0; point_index < point_count; ++point_index)
    {
        const GRAPHIC_IRRADIANCE_SAMPLE_POINT &point = *point_table[point_index];
        const REAL32 weight = weight_table[point_index];
        const RASTER_RGBA_REAL_PIXEL &color = point.LightColorTable[0];
        DiffuseColorVector[0] += weight * color.Red;
        DiffuseColorVector[1] += weight * color.Green;
        DiffuseColorVector[2] += weight * color.Blue;
        DiffuseColorVector[3] += weight * color.Alpha;
        light_position += point.AverageLightPosition * weight;
        for (INT32 index = 0; index < 9; ++index)
        {
            RedCoefficientTable[index] += weight * point.RedCoefficientTable[index];
            GreenCoefficientTable[index] += weight * point.GreenCoefficientTable[index];
            BlueCoefficientTable[index] += weight * point.BlueCoefficientTable[index];
        }
    }
    for (INT32 index = 0; index < 4; ++index)
    {
        DiffuseColorVector[index] *= MainLightScaleValue;
        SpecularColorVector[index] *= MainLightScaleValue;
        if (index < 3)
        {
            DiffuseColorVector[index] = std::min(DiffuseColorVector[index], 1.0f);
            SpecularColorVector[index] = std::min(SpecularColorVector[index], 1.0f);
        }
    }
    DiffuseColorVector[3] = SpecularColorVector[3] = 1.0f;
    MATH_VECTOR_3 direction = light_position - position;
    direction.Normalize();
    LightDirection[0] = direction.X;
    LightDirection[1] = direction.Y;
    LightDirection[2] = direction.Z;
    BuildIrradianceMatrices();
}

void GRAPHIC_DYNAMIC_GPU_SHADER_LIGHTING_CALCULATOR::UpdateProbes(const MATH_VECTOR_3 &position)
{
    GRAPHIC_WORLD *world = GRAPHIC_WORLD::GetCurrentGraphicWorld();
    if (GRAPHIC_WORLD::HasCurrentStaticWorld())
    {
        if (position.X == LastProbePosition.X && position.Y == LastProbePosition.Y &&
            position.Z == LastProbePosition.Z)
            return;
        LastProbePosition = position;
        if (world->HasIrradianceSamplePoints())
        {
            GRAPHIC_IRRADIANCE_SAMPLE_POINT *point_table[MaximumSampleCount];
            REAL32 weight_table[MaximumSampleCount];
            const INT32 point_count =
                FindWeightedSamplePoints(position, MaximumSampleCount, point_table, weight_table);
            if (point_count > 0)
            {
                REAL32 color_table[4][4] = {};
                MATH_VECTOR_3 direction_table[3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
                for (INT32 point_index = 0; point_index < point_count; ++point_index)
                {
                    const GRAPHIC_IRRADIANCE_SAMPLE_POINT &point = *point_table[point_index];
                    const REAL32 weight = weight_table[point_index];
                    for (INT32 light_index = 0; light_index < 4; ++light_index)
                    {
                        const RASTER_RGBA_REAL_PIXEL &color =
                            light_index < 3 ? point.LightColorTable[light_index] : point.AmbientColor;
                        color_table[light_index][0] += weight * color.Red;
                        color_table[light_index][1] += weight * color.Green;
                        color_table[light_index][2] += weight * color.Blue;
                        color_table[light_index][3] += weight * color.Alpha;
                    }
                    for (INT32 light_index = 0; light_index < 3; ++light_index)
                        direction_table[light_index] += point.LightDirectionTable[light_index] * weight;
                }
                for (INT32 index = 0; index < 16; ++index)
                    ProbeDirectionMatrix[index] = 0.0f;
                for (INT32 column = 0; column < 4; ++column)
                    for (INT32 row = 0; row < 4; ++row)
                        ProbeColorMatrix[row * 4 + column] =
                            color_table[column][row] * (column < 3 ? 0.5f : 0.25f);
                for (INT32 column = 0; column < 3; ++column)
                {
                    direction_table[column].Normalize();
                    ProbeDirectionMatrix[column] = direction_table[column].X;
                    ProbeDirectionMatrix[4 + column] = direction_table[column].Y;
                    ProbeDirectionMatrix[8 + column] = direction_table[column].Z;
                }
            }
            return;
        }
    }
    const RASTER_RGBA_REAL_PIXEL *color_table[4] = {&ProbeLight1Color, &ProbeLight2Color, &ProbeLight3Color,
                                                    &ProbeAmbientColor};
    MATH_VECTOR_3 *direction_table[3] = {&ProbeLight1Direction, &ProbeLight2Direction, &ProbeLight3Direction};
    for (INT32 index = 0; index < 16; ++index)
        ProbeDirectionMatrix[index] = 0.0f;
    for (INT32 column = 0; column < 4; ++column)
    {
        ProbeColorMatrix[column] = color_table[column]->Red * ByteToUnit * 0.5f;
        ProbeColorMatrix[4 + column] = color_table[column]->Green * ByteToUnit * 0.5f;
        ProbeColorMatrix[8 + column] = color_table[column]->Blue * ByteToUnit * 0.5f;
        ProbeColorMatrix[12 + column] = 1.0f;
    }
    for (INT32 column = 0; column < 3; ++column)
    {
        direction_table[column]->Normalize();
        ProbeDirectionMatrix[column] = direction_table[column]->X;
        ProbeDirectionMatrix[4 + column] = direction_table[column]->Y;
        ProbeDirectionMatrix[8 + column] = direction_table[column]->Z;
    }
}

void GRAPHIC_DYNAMIC_GPU_SHADER_LIGHTING_CALCULATOR::FindNearestSamplePointsInSets(
    const SPATIAL_STATIC_ZONE_REF_ARRAY &zone_table, const MATH_VECTOR_3 &point, INT32 entry_count,
    GRAPHIC_IRRADIANCE_SAMPLE_POINT *point_table[], REAL32 distance_table[])
{
    for (INT32 index = 0; index < entry_count; ++index)
    {
        point_table[index] = nullptr;
        distance_table[index] = FLT_MAX;
    }
    INT32 worst_index = 0;
    for (INT32 zone_index = 0; zone_index < zone_table.GetItemCount(); ++zone_index)
    {
        const SPATIAL_STATIC_ZONE *zone = zone_table[zone_index].Get();
        if (zone == nullptr || !zone->GetMetaType()->IsKindOf(GRAPHIC_STATIC_ZONE::GetStaticMetaType()))
            continue;
        const GRAPHIC_IRRADIANCE_SAMPLE_POINT_REF_ARRAY &set =
            static_cast<const GRAPHIC_STATIC_ZONE *>(zone)->IrradianceSamplePointTable;
        for (INT32 point_index = 0; point_index < set.GetItemCount(); ++point_index)
        {
            GRAPHIC_IRRADIANCE_SAMPLE_POINT *sample_point = set[point_index].Get();
            if (sample_point == nullptr)
                continue;
            const REAL32 distance = (sample_point->Position - point).GetSquareLength();
            if (!(distance < distance_table[worst_index]))
                continue;
            point_table[worst_index] = sample_point;
            distance_table[worst_index] = distance;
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
    while (count < entry_count && point_table[count] != nullptr)
    {
        largest = std::max(largest, distance_table[count]);
        if (distance_table[count] == 0.0f)
            ++zero_count;
        ++count;
    }
    REAL32 sum = 0.0f;
    for (INT32 index = 0; index < count; ++index)
    {
        if (zero_count > 0)
            weight_table[index] = distance_table[index] == 0.0f ? 1.0f : 0.0f;
        else
            weight_table[index] = largest / distance_table[index];
        sum += weight_table[index];
    }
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
    if (!GRAPHIC_WORLD::HasCurrentStaticWorld() || !world->HasIrradianceSamplePoints())
        return 0;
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
