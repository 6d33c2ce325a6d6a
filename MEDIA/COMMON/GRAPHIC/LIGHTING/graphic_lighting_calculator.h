#pragma once

#include "KERNEL/COMMON/MATH/math_matrix_4x4.h"
#include "KERNEL/COMMON/MATH/math_vector_3.h"
#include "KERNEL/COMMON/MATH/math_vector_4.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_rgba_pixel_of_.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_reflected_class.h"

// The lighting values a shader reads for one object: the main light's colours and direction,
// one irradiance matrix per colour channel and the probe matrices of three dominant lights.
class GRAPHIC_LIGHTING_CALCULATOR : public META_OBJECT
{
public:
    // Main light colours (red, green, blue, alpha) and unit direction (x, y, z, 1).
    MATH_VECTOR_4 DiffuseColorVector;
    MATH_VECTOR_4 SpecularColorVector;
    MATH_VECTOR_4 LightDirection;
    // Nine coefficients per channel, in the order L00, L1-1, L10, L11, L2-2, L2-1, L20, L21, L22.
    REAL32 RedCoefficientTable[9];
    REAL32 GreenCoefficientTable[9];
    REAL32 BlueCoefficientTable[9];
    // The irradiance matrices.
    MATH_MATRIX_4X4 RedIrradianceMatrix;
    MATH_MATRIX_4X4 GreenIrradianceMatrix;
    MATH_MATRIX_4X4 BlueIrradianceMatrix;
    // Columns 0 to 2 the dominant lights, column 3 the ambient colour.
    MATH_MATRIX_4X4 ProbeColorMatrix;
    // Columns 0 to 2 the unit directions of the dominant lights.
    MATH_MATRIX_4X4 ProbeDirectionMatrix;

    // Reserved; no operation reads it.
    static REAL32 AmbientCoefficient;
    // Prior direction of the main light.
    static MATH_VECTOR_3 MainLightDirection;

    // Both colours 0, the other values undefined until an update.
    GRAPHIC_LIGHTING_CALCULATOR();
    ~GRAPHIC_LIGHTING_CALCULATOR() override = default;

    // A new counted reference to the calculator itself.
    virtual COUNTED_REF_TO_<GRAPHIC_LIGHTING_CALCULATOR> GetReference();
    // The main light's position seen from the point, from the dynamic lights of the zone of the
    // current static world, pulled towards MainLightDirection when they are weak or absent.
    virtual void GetMainLightPosition(const MATH_VECTOR_3 &position, INT32 zone_index, MATH_VECTOR_3 &result);
    // Does nothing here.
    virtual void Update(const MATH_VECTOR_3 &position, UINT8 it_uses_probes);
    // Does nothing here.
    virtual void ClearDynamicLights() {}
    // Runs Update and remembers the position and mode it computed for; first goes back to the
    // values it starts from when the lighting was forgotten since it last computed.
    void ComputeLighting(const MATH_VECTOR_3 &position, UINT8 it_uses_probes);
    // Tells whether the last ComputeLighting was at the position (every component equal, which a
    // NaN never is) and in the mode, and the lighting was not forgotten since.
    bool HasComputedAt(const MATH_VECTOR_3 &position, UINT8 it_uses_probes) const;

    // Makes every calculator compute again at its next use, from the values it starts from: the
    // probes and lights it blended may be gone (the zones of the current static world changed,
    // or another world became current).
    static void ForgetComputedLighting();
    // The number of ForgetComputedLighting calls so far.
    static UINT32 GetForgottenCount();

    // Builds the irradiance matrix of one channel from its nine coefficients, each multiplied by
    // the scale.
    static void BuildIrradianceMatrix(MATH_MATRIX_4X4 &matrix, const REAL32 coefficient_table[9],
                                      REAL32 scale);

    GRAPHIC_DECLARE_CLASS()
    // Adds the class-wide AmbientCoefficient and MainLightDirection.
    static void RegisterMetaMembers(META_TYPE &type);

protected:
    // Back to the values the calculator starts from; nothing here.
    virtual void ResetToStartValues() {}

private:
    // Where and how ComputeLighting computed last: the largest real and no mode before it ran.
    MATH_VECTOR_3 LastComputedPosition;
    UINT8 LastComputedMode;
    // GetForgottenCount when ComputeLighting computed last.
    UINT32 LastComputedForgottenCount;
};

typedef COUNTED_REF_TO_<GRAPHIC_LIGHTING_CALCULATOR> GRAPHIC_LIGHTING_CALCULATOR_REF;
