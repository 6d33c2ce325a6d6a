#pragma once

#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_lighting_calculator.h"

class GRAPHIC_IRRADIANCE_SAMPLE_POINT;
class SPATIAL_STATIC_ZONE_REF_ARRAY;

// The lighting calculator of shader-driven lighting: it blends the light probes of the current
// static world nearest to the drawn object, or uses the class-wide settings without probes.
class GRAPHIC_DYNAMIC_GPU_SHADER_LIGHTING_CALCULATOR : public GRAPHIC_LIGHTING_CALCULATOR
{
public:
    // The largest number of probes a search keeps.
    static constexpr INT32 MaximumSampleCount = 8;

    // Reserved switch; no operation reads it.
    static bool RenderSamplingPoint;
    // Factor on every coefficient before the matrices are built.
    static REAL32 CoefficientScaleValue;
    // Factor on the blended diffuse and specular colours.
    static REAL32 MainLightScaleValue;
    // Red, green and blue of coefficients L00 to L22 at construction.
    static RASTER_RGBA_REAL_PIXEL DynamicLighting_00, DynamicLighting_1_1, DynamicLighting_10,
        DynamicLighting_11, DynamicLighting_2_2, DynamicLighting_2_1, DynamicLighting_20, DynamicLighting_21,
        DynamicLighting_22;
    // Initial colours (0 to 255) and direction.
    static RASTER_RGBA_REAL_PIXEL DiffuseColor, SpecularColor;
    static MATH_VECTOR_3 Direction;
    // Colours (0 to 255) and directions of the dominant lights without probes.
    static RASTER_RGBA_REAL_PIXEL ProbeLight1Color, ProbeLight2Color, ProbeLight3Color, ProbeAmbientColor;
    static MATH_VECTOR_3 ProbeLight1Direction, ProbeLight2Direction, ProbeLight3Direction;
    // The last position given to the probe update, shared by every calculator of the class; the
    // update blends again at that position once the lighting is forgotten.
    static MATH_VECTOR_3 LastProbePosition;

    // Coefficients, matrices, colours and direction from the class-wide settings.
    GRAPHIC_DYNAMIC_GPU_SHADER_LIGHTING_CALCULATOR();
    ~GRAPHIC_DYNAMIC_GPU_SHADER_LIGHTING_CALCULATOR() override = default;

    // The probe update at the point, then the point plus 10 times dominant light 1's direction.
    void GetMainLightPosition(const MATH_VECTOR_3 &position, INT32 zone_index,
                              MATH_VECTOR_3 &result) override;
    // The probe update when the flag is set, else the spherical-harmonic update.
    void Update(const MATH_VECTOR_3 &position, UINT8 it_uses_probes) override;

    // Blends the three nearest probes into the colours, direction and irradiance matrices;
    // keeps every value without a probe.
    void UpdateSphericalHarmonics(const MATH_VECTOR_3 &position);
    // Blends the eight nearest probes into the probe matrices, nothing at the cached position;
    // the class-wide settings without a probe.
    void UpdateProbes(const MATH_VECTOR_3 &position);

    // Fills the entries (at most MaximumSampleCount) with the probes of the zones in order
    // nearest to the point: a probe replaces the farthest entry (the earliest of equals) only
    // when strictly nearer. Empty entries are null at the largest real.
    static void FindNearestSamplePointsInSets(const SPATIAL_STATIC_ZONE_REF_ARRAY &zone_table,
                                              const MATH_VECTOR_3 &point, INT32 entry_count,
                                              GRAPHIC_IRRADIANCE_SAMPLE_POINT *point_table[],
                                              REAL32 distance_table[]);
    // Weights in inverse proportion to the squared distances of the leading filled entries,
    // summing to 1; entries at distance 0 share the whole weight. Returns the number weighted.
    static INT32 ComputeSampleWeights(GRAPHIC_IRRADIANCE_SAMPLE_POINT *const point_table[],
                                      const REAL32 distance_table[], INT32 entry_count,
                                      REAL32 weight_table[]);

    GRAPHIC_DECLARE_CLASS()
    // Adds the class-wide settings.
    static void RegisterMetaMembers(META_TYPE &type);

protected:
    // The start values again, forgetting the cached probe position.
    void ResetToStartValues() override;

private:
    // The coefficients, matrices, colours and direction of the class-wide settings, the probe
    // matrices empty.
    void SetStartValues();
    // Rebuilds the three irradiance matrices from the coefficients.
    void BuildIrradianceMatrices();
    // Blends the nearest probes of the current world, answering their count (0 without one).
    static INT32 FindWeightedSamplePoints(const MATH_VECTOR_3 &position, INT32 entry_count,
                                          GRAPHIC_IRRADIANCE_SAMPLE_POINT *point_table[],
                                          REAL32 weight_table[]);
};

typedef COUNTED_REF_TO_<GRAPHIC_DYNAMIC_GPU_SHADER_LIGHTING_CALCULATOR>
    GRAPHIC_DYNAMIC_GPU_SHADER_LIGHTING_CALCULATOR_REF;
