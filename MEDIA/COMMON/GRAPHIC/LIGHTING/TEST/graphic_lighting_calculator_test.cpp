/*
 * Checks how lighting for a point is computed from the irradiance probes of the current world's
 * zones, and where the main light is placed for it. Mode 0 blends the three nearest probes into
 * harmonic coefficients and matrices; mode 1 blends up to eight into a colour and a direction
 * matrix. The helpers are tested first (matrix building, weights, nearest search), then the
 * updates built on them, then when a computed result may be reused. The current world, the last
 * probe position and the settings are shared by the whole class, so the fixtures and tests put
 * back what they change.
 */
#include "KERNEL/COMMON/META/TYPE/meta_attribute.h"
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_dynamic_dx9_lighting_calculator.h"
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_dynamic_gpu_shader_lighting_calculator.h"
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_dynamic_light.h"
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_irradiance_sample_point.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/TEST/graphic_static_world_test_support.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_static_world.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <functional>
#include <thread>
#include <vector>

namespace
{
typedef GRAPHIC_DYNAMIC_GPU_SHADER_LIGHTING_CALCULATOR GPU_CALCULATOR;
typedef GRAPHIC_DYNAMIC_GPU_SHADER_LIGHTING_CALCULATOR_REF GPU_CALCULATOR_REF;

// A current graphic world whose zones hold probes; restores the former world and the
// class-wide position cache.
class LIGHTING_WORLD
{
public:
    // Former is declared before World, so the current world is noted before the new one is even
    // constructed. No test position equals FLT_MAX, so the first probe update in this world cannot
    // be mistaken for a repeat of one made in an earlier test.
    LIGHTING_WORLD() : Former(GRAPHIC_WORLD::GetCurrentGraphicWorld())
    {
        GPU_CALCULATOR::LastProbePosition = MATH_VECTOR_3(FLT_MAX, FLT_MAX, FLT_MAX);
        World.MakeCurrent();
    }
    // The body runs before the members are destroyed, so the former world is current again by the
    // time World goes away.
    ~LIGHTING_WORLD()
    {
        GRAPHIC_WORLD::SetCurrentGraphicWorld(Former);
        GPU_CALCULATOR::LastProbePosition = MATH_VECTOR_3(FLT_MAX, FLT_MAX, FLT_MAX);
    }

    // Adds a zone holding probes at the positions and returns it.
    GRAPHIC_STATIC_ZONE *AddZone(std::initializer_list<MATH_VECTOR_3> positions)
    {
        // The zone gets the present table size as its index, which is the place it will take in
        // the table; tests rely on this when they pass a zone index. The probes go in before the
        // zone joins the world, so lighting never sees it half filled. The returned pointer is not
        // a reference of its own: it stays good while the world, or an array of the test, holds
        // the zone.
        GRAPHIC_STATIC_ZONE *zone = MakeTestZone("zone", World.GetStaticWorld().ZoneTable.GetItemCount());
        for (const MATH_VECTOR_3 &position : positions)
            zone->IrradianceSamplePointTable.AppendItem(
                GRAPHIC_IRRADIANCE_SAMPLE_POINT_REF(MakeTestProbe(position)));
        GRAPHIC_STATIC_ZONE_REF_ARRAY array;
        array.AppendItem(GRAPHIC_STATIC_ZONE_REF(zone));
        World.GetStaticWorld().AddZones(array);
        return zone;
    }
    // The probe of the zone.
    static GRAPHIC_IRRADIANCE_SAMPLE_POINT &Probe(GRAPHIC_STATIC_ZONE *zone, INT32 index)
    {
        return *zone->IrradianceSamplePointTable[index];
    }

    GRAPHIC_WORLD *Former;
    GRAPHIC_WORLD World;
};

// No current graphic world while alive.
class NO_WORLD
{
public:
    // Used for the fallback paths. It leaves LastProbePosition alone, unlike the fixture above.
    NO_WORLD() : Former(GRAPHIC_WORLD::GetCurrentGraphicWorld())
    {
        GRAPHIC_WORLD::SetCurrentGraphicWorld(nullptr);
    }
    ~NO_WORLD() { GRAPHIC_WORLD::SetCurrentGraphicWorld(Former); }
    GRAPHIC_WORLD *Former;
};

void ExpectValues(const std::vector<REAL32> &values, const std::vector<REAL32> &expected, const char *what)
{
    // The length of the expected list decides how much is compared, so the values must be at least
    // that long; further values go unchecked.
    for (size_t index = 0; index < expected.size(); ++index)
        EXPECT_NEAR(values[index], expected[index], 1e-5f) << what << " " << index;
}

void ExpectValues(const MATH_VECTOR_4 &vector, const std::vector<REAL32> &expected, const char *what)
{
    ExpectValues(std::vector<REAL32>{vector.X, vector.Y, vector.Z, vector.W}, expected, what);
}

// The matrix row after row.
void ExpectValues(const MATH_MATRIX_4X4 &matrix, const std::vector<REAL32> &expected, const char *what)
{
    // Element [row][column] ends up at row x 4 + column, so 7 is [1][3] and 15 is [3][3]. The
    // expected lists and the index pairs in the tests below use this numbering.
    std::vector<REAL32> values;
    for (const auto &row : matrix.Element)
        values.insert(values.end(), std::begin(row), std::end(row));
    ExpectValues(values, expected, what);
}
} // namespace

TEST(GraphicLightingCalculator, AGpuCalculatorStartsFromTheClassWideSettings)
{
    GPU_CALCULATOR_REF calculator(new GPU_CALCULATOR);
    // The starting colours are class-wide settings divided by 255: 0.2 for red, green and blue and
    // 1 for alpha. The direction is already of unit length, with 1 in its fourth component.
    const REAL32 fifth = 0.2f / 255.0f;
    ExpectValues(calculator->DiffuseColorVector, {fifth, fifth, fifth, 1.0f / 255.0f}, "diffuse");
    ExpectValues(calculator->SpecularColorVector, {fifth, fifth, fifth, 1.0f / 255.0f}, "specular");
    ExpectValues(calculator->LightDirection, {-0.70711f, 0.70711f, 0.0f, 1.0f}, "direction");
    ExpectValues(calculator->RedIrradianceMatrix, std::vector<REAL32>(16, 0.0f), "red");
    ExpectValues(calculator->BlueIrradianceMatrix, std::vector<REAL32>(16, 0.0f), "blue");
    EXPECT_TRUE(calculator->GetMetaType()->IsKindOf(GRAPHIC_LIGHTING_CALCULATOR::GetStaticMetaType()));
    EXPECT_EQ(calculator->GetReference().Get(), calculator.Get());

    META_TYPE *type = GPU_CALCULATOR::GetStaticMetaType();
    for (const char *name : {"CoefficientScaleValue", "DynamicLighting_2_1", "ProbeLight3Direction"})
    {
        const META_ATTRIBUTE *attribute = type->GetStaticAttributeByName(name);
        ASSERT_NE(attribute, nullptr) << name;
        EXPECT_EQ(attribute->GetFlags(), 0x28u) << name;
    }
    ASSERT_NE(
        GRAPHIC_LIGHTING_CALCULATOR::GetStaticMetaType()->GetStaticAttributeByName("MainLightDirection"),
        nullptr);
}

TEST(GraphicLightingCalculator, IrradianceMatricesPlaceTheScaledCoefficients)
{
    struct CASE
    {
        INT32 CoefficientIndex;
        REAL32 Scale;
        std::vector<std::pair<INT32, REAL32>> Values;
    };
    // One coefficient is set to 1 at a time, so the listed cells are exactly where it lands.
    // Coefficient 0 with scale 2 gives 2 x 0.886227 = 1.772454 in the last cell. Coefficient 6
    // feeds two diagonal cells with different factors, while 1 and 5 each fill a mirrored pair, as
    // 7 and 13 are [1][3] and [3][1], which keeps the matrix symmetric.
    const CASE cases[] = {
        {0, 2.0f, {{15, 1.772454f}}},
        {6, 1.0f, {{10, 0.743125f}, {15, -0.247708f}}},
        {8, 1.0f, {{0, 0.429043f}, {5, -0.429043f}}},
        {1, 1.0f, {{7, 0.511664f}, {13, 0.511664f}}},
        {5, 1.0f, {{6, 0.429043f}, {9, 0.429043f}}},
    };
    for (const CASE &test_case : cases)
    {
        REAL32 coefficient_table[9] = {};
        coefficient_table[test_case.CoefficientIndex] = 1.0f;
        MATH_MATRIX_4X4 matrix;
        GRAPHIC_LIGHTING_CALCULATOR::BuildIrradianceMatrix(matrix, coefficient_table, test_case.Scale);
        std::vector<REAL32> expected(16, 0.0f);
        for (const auto &value : test_case.Values)
            expected[value.first] = value.second;
        ExpectValues(matrix, expected, "coefficient");
    }
}

TEST(GraphicLightingCalculator, WeightsFollowInverseSquaredDistances)
{
    GRAPHIC_IRRADIANCE_SAMPLE_POINT_REF probe(MakeTestProbe(MATH_VECTOR_3::Zero));
    GRAPHIC_IRRADIANCE_SAMPLE_POINT *const p = probe.Get();
    struct CASE
    {
        std::vector<GRAPHIC_IRRADIANCE_SAMPLE_POINT *> Points;
        std::vector<REAL32> Distances;
        std::vector<REAL32> Weights;
    };
    // The distances passed in are already squared, so a weight is the plain reciprocal,
    // normalised: 1 and 3 give 1 and 1 / 3, hence 0.75 and 0.25. The table is read up to the first
    // null point, so a nearer probe behind a null is ignored and a leading null gives a count of
    // 0. Probes at distance 0 share the whole weight equally, which also avoids dividing by zero.
    const CASE cases[] = {
        {{p, p}, {1.0f, 3.0f}, {0.75f, 0.25f}},
        {{p, p, p}, {1.0f, 4.0f, 9.0f}, {0.7347f, 0.1837f, 0.0816f}},
        {{p, nullptr, p}, {4.0f, FLT_MAX, 1.0f}, {1.0f}},
        {{p, p, p}, {0.0f, 4.0f, 0.0f}, {0.5f, 0.0f, 0.5f}},
        {{nullptr, p}, {FLT_MAX, 1.0f}, {}},
    };
    for (const CASE &test_case : cases)
    {
        REAL32 weight_table[8] = {};
        const INT32 count =
            GPU_CALCULATOR::ComputeSampleWeights(test_case.Points.data(), test_case.Distances.data(),
                                                 INT32(test_case.Points.size()), weight_table);
        ASSERT_EQ(count, INT32(test_case.Weights.size()));
        for (INT32 index = 0; index < count; ++index)
            EXPECT_NEAR(weight_table[index], test_case.Weights[index], 1e-4f) << index;
    }
}

TEST(GraphicLightingCalculator, TheSearchKeepsTheTrueNearestOverEveryZone)
{
    LIGHTING_WORLD world;
    // The squared distances are 25, 1, 81 and 9 here and 4 and 1 in the next zone, so the best
    // three are 1, 1 and 4. The first zone alone would fill the table with 25, 1 and 9; the search
    // has to go on and replace the worst entries.
    GRAPHIC_STATIC_ZONE *first = world.AddZone({{5, 0, 0}, {1, 0, 0}, {9, 0, 0}, {3, 0, 0}});
    world.AddZone({{2, 0, 0}, {-1, 0, 0}});
    GRAPHIC_IRRADIANCE_SAMPLE_POINT *point_table[8];
    REAL32 distance_table[8];

    GPU_CALCULATOR::FindNearestSamplePointsInSets(world.World.GetStaticWorld().ZoneTable, MATH_VECTOR_3::Zero,
                                                  3, point_table, distance_table);
    // The distances are sorted on a copy because the search need not return its entries in order
    // of distance. For the same reason the loops below look through all three entries for a probe.
    std::vector<REAL32> distances(distance_table, distance_table + 3);
    std::sort(distances.begin(), distances.end());
    EXPECT_EQ(distances, (std::vector<REAL32>{1, 1, 4})) << "a later zone's nearer probes replace the worst";
    for (INT32 index = 0; index < 3; ++index)
        EXPECT_NE(point_table[index], &LIGHTING_WORLD::Probe(first, 0));
    bool it_holds_first_of_ties = false;
    for (INT32 index = 0; index < 3; ++index)
        it_holds_first_of_ties |= point_table[index] == &LIGHTING_WORLD::Probe(first, 1);
    EXPECT_TRUE(it_holds_first_of_ties);

    // Entries that find no probe must hold a null point and FLT_MAX. ComputeSampleWeights stops at
    // such a null.
    GPU_CALCULATOR::FindNearestSamplePointsInSets(world.World.GetStaticWorld().ZoneTable, MATH_VECTOR_3::Zero,
                                                  8, point_table, distance_table);
    INT32 filled = 0;
    for (INT32 index = 0; index < 8; ++index)
        if (point_table[index] != nullptr)
            ++filled;
        else
            EXPECT_EQ(distance_table[index], FLT_MAX);
    EXPECT_EQ(filled, 6) << "fewer probes than entries";
}

TEST(GraphicLightingCalculator, TheSearchKeepsTheEarliestOfEqualDistances)
{
    LIGHTING_WORLD world;
    // All three probes lie at squared distance 4. With a single entry, a later probe may replace
    // the held one only if it is strictly nearer; accepting equals would return the last probe
    // instead of the first.
    GRAPHIC_STATIC_ZONE *first = world.AddZone({{0, 2, 0}});
    GRAPHIC_STATIC_ZONE *second = world.AddZone({{2, 0, 0}, {0, 0, 2}});
    GRAPHIC_IRRADIANCE_SAMPLE_POINT *point_table[1];
    REAL32 distance_table[1];
    GPU_CALCULATOR::FindNearestSamplePointsInSets(world.World.GetStaticWorld().ZoneTable, MATH_VECTOR_3::Zero,
                                                  1, point_table, distance_table);
    EXPECT_EQ(point_table[0], &LIGHTING_WORLD::Probe(first, 0));
    EXPECT_NE(point_table[0], &LIGHTING_WORLD::Probe(second, 0));
}

TEST(GraphicLightingCalculator, TheHarmonicUpdateBlendsTheThreeNearestProbes)
{
    LIGHTING_WORLD world;
    // Squared distances 1, 9 and 16 weigh 16, 16 / 9 and 1 before normalising; the fourth is
    // left out.
    GRAPHIC_STATIC_ZONE *zone = world.AddZone({{1, 0, 0}, {0, 3, 0}});
    GRAPHIC_STATIC_ZONE *later = world.AddZone({{10, 0, 0}, {0, 0, 4}});
    GRAPHIC_IRRADIANCE_SAMPLE_POINT *probes[3] = {
        &LIGHTING_WORLD::Probe(zone, 0), &LIGHTING_WORLD::Probe(zone, 1), &LIGHTING_WORLD::Probe(later, 1)};
    // The three probes share colour, first red coefficient and light position, so these blend to
    // the same values whatever the weights, provided the weights add up to 1. The green
    // coefficient set on the nearest probe alone is what reveals its weight.
    for (GRAPHIC_IRRADIANCE_SAMPLE_POINT *probe : probes)
    {
        probe->LightColorTable[0] = RASTER_RGBA_REAL_PIXEL(2.0f, 0.5f, 0.5f, 0.7f);
        probe->RedCoefficientTable[0] = 1.0f;
        probe->AverageLightPosition = MATH_VECTOR_3(0, 10, 0);
    }
    probes[0]->GreenCoefficientTable[6] = 4.0f;
    // The fourth probe, at squared distance 100, carries a huge coefficient and a black colour, so
    // that even a small weight given to it would upset the expected values.
    LIGHTING_WORLD::Probe(later, 0).RedCoefficientTable[0] = 1000.0f;
    LIGHTING_WORLD::Probe(later, 0).LightColorTable[0] = RASTER_RGBA_REAL_PIXEL(0, 0, 0, 0);

    GPU_CALCULATOR_REF calculator(new GPU_CALCULATOR);
    const REAL32 former_scale = GPU_CALCULATOR::CoefficientScaleValue;
    // The scale is class-wide, so it is put back straight after the update and before any check,
    // and no other test sees it.
    GPU_CALCULATOR::CoefficientScaleValue = 2.0f;
    calculator->Update(MATH_VECTOR_3::Zero, 0);
    GPU_CALCULATOR::CoefficientScaleValue = former_scale;

    // Red 2 is clamped to 1 and alpha becomes 1 although the probes hold 0.7. The direction is the
    // unit vector from the lit point towards the average light position (0, 10, 0).
    ExpectValues(calculator->DiffuseColorVector, {1.0f, 0.5f, 0.5f, 1.0f}, "diffuse");
    ExpectValues(calculator->SpecularColorVector, {0.0f, 0.0f, 0.0f, 1.0f}, "specular");
    ExpectValues(calculator->LightDirection, {0.0f, 1.0f, 0.0f, 1.0f}, "direction");
    // This is 16 / 18.778, about 0.852. The coefficient table keeps the blend unscaled, 4 x 0.852
    // = 3.408; the scale of 2 enters when the matrices are built, giving 2 x 0.743125 x 3.408,
    // about 5.066.
    const REAL32 near_weight = 16.0f / (16.0f + 16.0f / 9.0f + 1.0f);
    EXPECT_NEAR(calculator->RedCoefficientTable[0], 1.0f, 1e-5f);
    EXPECT_NEAR(calculator->GreenCoefficientTable[6], 4.0f * near_weight, 1e-5f);
    EXPECT_NEAR(calculator->RedIrradianceMatrix.Element[3][3], 1.772454f, 1e-5f);
    EXPECT_NEAR(calculator->GreenIrradianceMatrix.Element[2][2], 2.0f * 0.743125f * 4.0f * near_weight,
                1e-5f);
}

TEST(GraphicLightingCalculator, WithoutProbesTheHarmonicUpdateKeepsEveryValue)
{
    GPU_CALCULATOR_REF calculator(new GPU_CALCULATOR);
    // Neither value could come out of a blend, since colours are clamped to 1 and the direction
    // has unit length, so finding them afterwards proves that nothing was written. The two blocks
    // cover a missing world and a world whose zone has no probes.
    calculator->DiffuseColorVector.X = 7.0f;
    calculator->LightDirection.Y = 3.0f;
    {
        NO_WORLD no_world;
        calculator->Update(MATH_VECTOR_3(1, 2, 3), 0);
    }
    {
        LIGHTING_WORLD world;
        world.AddZone({});
        calculator->Update(MATH_VECTOR_3(1, 2, 3), 0);
    }
    EXPECT_EQ(calculator->DiffuseColorVector.X, 7.0f);
    EXPECT_EQ(calculator->LightDirection.Y, 3.0f);
}

TEST(GraphicLightingCalculator, TheProbeUpdateBlendsTheEightNearestAndCachesThePosition)
{
    LIGHTING_WORLD world;
    GRAPHIC_STATIC_ZONE *zone = world.AddZone({{1, 0, 0}});
    GRAPHIC_IRRADIANCE_SAMPLE_POINT &probe = LIGHTING_WORLD::Probe(zone, 0);
    for (INT32 light = 0; light < 3; ++light)
        probe.LightColorTable[light] = RASTER_RGBA_REAL_PIXEL(REAL32(light + 1), 0.5f, 0.0f, 1.0f);
    probe.AmbientColor = RASTER_RGBA_REAL_PIXEL(0.4f, 0.8f, 1.0f, 1.0f);
    probe.LightDirectionTable[0] = MATH_VECTOR_3(0, 2, 0);
    probe.LightDirectionTable[1] = MATH_VECTOR_3(1, 0, 0);
    probe.LightDirectionTable[2] = MATH_VECTOR_3(0, 0, -1);

    GPU_CALCULATOR_REF calculator(new GPU_CALCULATOR);
    calculator->Update(MATH_VECTOR_3::Zero, 1);
    // With one probe the weight is 1. A row holds one channel: the three light colours halved,
    // then a quarter of the ambient colour, so red gives 0.5, 1, 1.5 and 0.4 / 4 = 0.1. The 1.5
    // shows that mode 1 does not clamp as mode 0 does.
    ExpectValues(calculator->ProbeColorMatrix,
                 {0.5f, 1.0f, 1.5f, 0.1f, 0.25f, 0.25f, 0.25f, 0.2f, 0, 0, 0, 0.25f, 0.5f, 0.5f, 0.5f, 0.25f},
                 "colours");
    // The directions are made unit length, so (0, 2, 0) becomes (0, 1, 0). Lights take columns
    // here as in the colour matrix; this example reads the same either way, but the class-wide
    // directions in a later test do not.
    ExpectValues(calculator->ProbeDirectionMatrix, {0, 1, 0, 0, 1, 0, 0, 0, 0, 0, -1, 0, 0, 0, 0, 0},
                 "directions");

    // The probe is changed behind the calculator's back. At the same position the cached result
    // stands, even for another calculator, whose -1 is left untouched. Moving to a new position
    // computes again: 100 x 0.5 = 50, as the only probe has the full weight.
    probe.LightColorTable[0].Red = 100.0f;
    calculator->Update(MATH_VECTOR_3::Zero, 1);
    EXPECT_FLOAT_EQ(calculator->ProbeColorMatrix.Element[0][0], 0.5f) << "same position: nothing changes";
    GPU_CALCULATOR_REF other(new GPU_CALCULATOR);
    other->ProbeColorMatrix.Element[0][0] = -1.0f;
    other->Update(MATH_VECTOR_3::Zero, 1);
    EXPECT_FLOAT_EQ(other->ProbeColorMatrix.Element[0][0], -1.0f) << "the cache is class-wide";
    calculator->Update(MATH_VECTOR_3(0, 0, 0.5f), 1);
    EXPECT_FLOAT_EQ(calculator->ProbeColorMatrix.Element[0][0], 50.0f);
}

TEST(GraphicLightingCalculator, WhenTheZonesOrTheWorldChangeTheCalculatorComputesAgainFromItsSettings)
{
    // The system's one calculator lit a fighter of an arena at a position, in both modes; then
    // the arena goes, comes back, or another world is drawn: at the same position it lights what
    // is there now, from the class-wide settings where there is no probe.
    LIGHTING_WORLD world;
    GRAPHIC_STATIC_ZONE *zone = world.AddZone({{1, 0, 0}});
    GRAPHIC_IRRADIANCE_SAMPLE_POINT &probe = LIGHTING_WORLD::Probe(zone, 0);
    probe.LightColorTable[0] = RASTER_RGBA_REAL_PIXEL(0.8f, 0.1f, 0.1f, 1.0f);
    probe.AverageLightPosition = MATH_VECTOR_3(0, 10, 0);
    // This array keeps the zone and its probe alive while the world has let go of them, so the
    // later cases can add the same zone back.
    GRAPHIC_STATIC_ZONE_REF_ARRAY zones;
    zones.AppendItem(GRAPHIC_STATIC_ZONE_REF(zone));
    GRAPHIC_STATIC_WORLD &static_world = world.World.GetStaticWorld();
    const GPU_CALCULATOR_REF fresh(new GPU_CALCULATOR);
    const REAL32 start_diffuse = fresh->DiffuseColorVector.X;
    const REAL32 start_probe = GPU_CALCULATOR::ProbeLight1Color.Red * 0.5f / 255.0f;
    const struct
    {
        const char *Name;
        std::function<void()> Change;
        bool ItHasProbe;
    } cases[] = {
        {"the zones removed", [&] { static_world.RemoveZones(zones); }, false},
        {"the zones added back", [&] { static_world.AddZones(zones); }, true},
        {"the zones cleared", [&] { static_world.ClearZones(); }, false},
        {"the zones set", [&] { static_world.SetZones(zones); }, true},
    };
    GPU_CALCULATOR_REF calculator(new GPU_CALCULATOR);
    for (const auto &test_case : cases)
    {
        // Both modes are computed before the change where they are not yet, so a false answer from
        // HasComputedAt afterwards can be put down to the change itself.
        for (const UINT8 mode : {UINT8(0), UINT8(1)})
            if (!calculator->HasComputedAt(MATH_VECTOR_3::Zero, mode))
                calculator->ComputeLighting(MATH_VECTOR_3::Zero, mode);
        test_case.Change();
        for (const UINT8 mode : {UINT8(0), UINT8(1)})
        {
            // Mode 1 is asked after mode 0 has been computed at the same place and must still
            // answer false, so each mode keeps its own record.
            EXPECT_FALSE(calculator->HasComputedAt(MATH_VECTOR_3::Zero, mode)) << test_case.Name;
            calculator->ComputeLighting(MATH_VECTOR_3::Zero, mode);
        }
        // Where no probe is left, ComputeLighting goes back to the starting diffuse colour,
        // whereas a bare Update in mode 0 leaves the old values. With the probe, mode 0 gives its
        // red as it is, 0.8, and mode 1 gives half of it, 0.4.
        EXPECT_NEAR(calculator->DiffuseColorVector.X, test_case.ItHasProbe ? 0.8f : start_diffuse, 1e-5f)
            << test_case.Name;
        EXPECT_NEAR(calculator->ProbeColorMatrix.Element[0][0], test_case.ItHasProbe ? 0.4f : start_probe,
                    1e-5f)
            << test_case.Name;
    }

    // Another world whose probe at the same place is lit otherwise.
    GRAPHIC_WORLD other;
    GRAPHIC_STATIC_ZONE *other_zone = MakeTestZone("other", 0);
    other_zone->IrradianceSamplePointTable.AppendItem(
        GRAPHIC_IRRADIANCE_SAMPLE_POINT_REF(MakeTestProbe(MATH_VECTOR_3(1, 0, 0))));
    other_zone->IrradianceSamplePointTable[0]->LightColorTable[0] = RASTER_RGBA_REAL_PIXEL(0.6f, 0, 0, 1);
    // The zone goes straight into the table of a world that is not current, not through AddZones,
    // so the switch of worlds is what has to invalidate the result. The new value is 0.6 x 0.5 =
    // 0.3.
    other.GetStaticWorld().ZoneTable.AppendItem(SPATIAL_STATIC_ZONE_REF(other_zone));
    other.MakeCurrent();
    EXPECT_FALSE(calculator->HasComputedAt(MATH_VECTOR_3::Zero, 1));
    calculator->ComputeLighting(MATH_VECTOR_3::Zero, 1);
    EXPECT_NEAR(calculator->ProbeColorMatrix.Element[0][0], 0.3f, 1e-5f) << "another world";
}

TEST(GraphicLightingCalculator, AStillFighterKeepsItsShadowsLightWhenTheLightingIsForgotten)
{
    // The zones change; the still fighter's shadow asks for the light, its shader lights it
    // again at the same place (in either mode), then the shadow asks again.
    LIGHTING_WORLD world;
    GRAPHIC_STATIC_ZONE *zone = world.AddZone({{1, 0, 0}});
    LIGHTING_WORLD::Probe(zone, 0).LightDirectionTable[0] = MATH_VECTOR_3(0, 1, 0);
    GPU_CALCULATOR_REF calculator(new GPU_CALCULATOR);
    const MATH_VECTOR_3 position(0, 1, 0);
    for (const UINT8 mode : {UINT8(0), UINT8(1)})
    {
        // Forgetting at the start of each round gives both modes the same starting point, instead
        // of letting the second reuse what the first had computed.
        GRAPHIC_LIGHTING_CALCULATOR::ForgetComputedLighting();
        MATH_VECTOR_3 light;
        calculator->GetMainLightPosition(position, 0, light);
        // The light is placed 10 units from the position along the probe's first direction: 1 + 10
        // = 11. A lost direction would give the fighter's own height, 1.
        EXPECT_NEAR(light.Y, 11.0f, 1e-5f) << int(mode);
        calculator->ComputeLighting(position, mode);
        calculator->GetMainLightPosition(position, 0, light);
        EXPECT_NEAR(light.Y, 11.0f, 1e-5f) << "the light, not the fighter's own place, mode " << int(mode);
    }
}

TEST(GraphicLightingCalculator, ALoadingScreenLightsOnAnotherThreadWhileTheRegionsAreAdded)
{
    // The loading screen draws on the service thread, each drawable lit, while the main thread
    // adds the level's regions and so grows the zone table again and again.
    LIGHTING_WORLD world;
    GRAPHIC_STATIC_ZONE_REF_ARRAY zones;
    // The array holds the zones through every reload. Each probe has the same colour, so any blend
    // of them gives 0.8 and the final check does not depend on which probes are chosen.
    for (INT32 index = 0; index < 48; ++index)
    {
        GRAPHIC_STATIC_ZONE *zone = MakeTestZone("zone", index);
        zone->IrradianceSamplePointTable.AppendItem(
            GRAPHIC_IRRADIANCE_SAMPLE_POINT_REF(MakeTestProbe(MATH_VECTOR_3(REAL32(index), 0, 0))));
        zone->IrradianceSamplePointTable[0]->LightColorTable[0] =
            RASTER_RGBA_REAL_PIXEL(0.8f, 0.1f, 0.1f, 1.0f);
        zones.AppendItem(GRAPHIC_STATIC_ZONE_REF(zone));
    }
    GRAPHIC_STATIC_WORLD &static_world = world.World.GetStaticWorld();
    std::atomic<bool> it_is_loading{true};
    // The thread has a calculator of its own; what it shares with the main thread is the world's
    // zone table and the class-wide state. Its results go unchecked, since they depend on how far
    // the loading has got.
    std::thread loading_screen(
        [&it_is_loading]
        {
            const GPU_CALCULATOR_REF calculator(new GPU_CALCULATOR);
            while (it_is_loading.load())
                calculator->ComputeLighting(MATH_VECTOR_3(3, 0, 0), 0);
        });
    for (INT32 load = 0; load < 40; ++load)
    {
        static_world.ClearZones();
        // Zones are added one at a time, so a load takes 48 separate AddZones calls and gives the
        // other thread many chances to read the table while it grows.
        for (INT32 index = 0; index < zones.GetItemCount(); ++index)
        {
            GRAPHIC_STATIC_ZONE_REF_ARRAY region;
            region.AppendItem(zones[index]);
            static_world.AddZones(region);
        }
    }
    // The flag must be cleared before the join, or the thread's loop would never end.
    it_is_loading.store(false);
    loading_screen.join();
    // The last load lights as a single one does.
    const GPU_CALCULATOR_REF calculator(new GPU_CALCULATOR);
    calculator->ComputeLighting(MATH_VECTOR_3(3, 0, 0), 0);
    // The count shows that each reload replaced the zones of the one before and did not pile up on
    // them.
    EXPECT_EQ(static_world.ZoneTable.GetItemCount(), zones.GetItemCount());
    EXPECT_NEAR(calculator->DiffuseColorVector.X, 0.8f, 1e-5f);
}

TEST(GraphicLightingCalculator, WithoutProbesTheProbeUpdateUsesTheClassWideSettings)
{
    GPU_CALCULATOR_REF calculator(new GPU_CALCULATOR);
    // The light colours are settings times 0.5 / 255: 128 x 0.5 / 255 = 0.25098. The last row,
    // alpha, is 1 throughout and is not halved.
    const std::vector<REAL32> colors = {0.25098f, 0.25098f,   0.25098f, 0.0098039f, 0.25098f, 0.25098f,
                                        0.25098f, 0.0098039f, 0.25098f, 0.25098f,   0.25098f, 0.0098039f,
                                        1.0f,     1.0f,       1.0f,     1.0f};
    // Read by columns, these are three unit directions: (0.707, 0.707, 0), (-0.707, 0.707, 0) and
    // (0, 0.707, 0.707).
    const std::vector<REAL32> directions = {0.70711f, -0.70711f, 0, 0, 0.70711f, 0.70711f, 0.70711f, 0, 0,
                                            0,        0.70711f,  0, 0, 0,        0,        0};
    {
        NO_WORLD no_world;
        calculator->Update(MATH_VECTOR_3(1, 2, 3), 1);
        ExpectValues(calculator->ProbeColorMatrix, colors, "no world");
        ExpectValues(calculator->ProbeDirectionMatrix, directions, "no world");
        // The marker must be overwritten although the position is the same: a result made without
        // a world is not kept for reuse.
        calculator->ProbeColorMatrix.Element[0][0] = -1.0f;
        calculator->Update(MATH_VECTOR_3(1, 2, 3), 1);
        EXPECT_NEAR(calculator->ProbeColorMatrix.Element[0][0], 0.25098f, 1e-5f)
            << "no cache without a world";
    }
    LIGHTING_WORLD world;
    world.AddZone({});
    calculator->ProbeColorMatrix.Element[0][0] = -1.0f;
    calculator->Update(MATH_VECTOR_3(1, 2, 3), 1);
    ExpectValues(calculator->ProbeColorMatrix, colors, "no probe");
    MATH_VECTOR_3 result;
    calculator->GetMainLightPosition(MATH_VECTOR_3(1, 2, 3), 0, result);
    // The point moves 10 units along the first class-wide direction, so X is 1 + 10 x 0.70711.
    EXPECT_NEAR(result.X, 1.0f + 7.0711f, 1e-4f);
    EXPECT_NEAR(result.Y, 2.0f + 7.0711f, 1e-4f);
    EXPECT_NEAR(result.Z, 3.0f, 1e-4f);
}

TEST(GraphicLightingCalculator, TheBaseMainLightPositionFallsBackToThePriorDirection)
{
    GRAPHIC_LIGHTING_CALCULATOR_REF calculator(new GRAPHIC_LIGHTING_CALCULATOR);
    LIGHTING_WORLD world;
    world.AddZone({});
    // Zone 0 exists but holds no lights, while 5 and -1 lie outside the table. All three end in
    // the prior direction (-0.7, 0.7, 0) times 10, which is not brought to unit length first.
    for (INT32 zone_index : {0, 5, -1})
    {
        MATH_VECTOR_3 result;
        calculator->GetMainLightPosition(MATH_VECTOR_3(1, 2, 3), zone_index, result);
        EXPECT_NEAR(result.X, 1.0f - 7.0f, 1e-4f) << zone_index;
        EXPECT_NEAR(result.Y, 2.0f + 7.0f, 1e-4f) << zone_index;
        EXPECT_NEAR(result.Z, 3.0f, 1e-4f) << zone_index;
    }
}

TEST(GraphicLightingCalculator, TheBaseMainLightPositionLeansTowardsTheZonesLights)
{
    // A light 10 above the point aiming at it gives intensity 1; the one aiming away and the
    // object that is no light add nothing.
    const REAL32 pi = 3.14159265f;
    auto make_light = [pi](const MATH_VECTOR_3 &position, const MATH_VECTOR_3 &target)
    {
        GRAPHIC_DYNAMIC_LIGHT_REF light(new GRAPHIC_DYNAMIC_LIGHT);
        SPATIAL_DYNAMIC_HIERARCHY_NODE_REF root(new SPATIAL_DYNAMIC_HIERARCHY_NODE);
        root->Translation.SetValue(position);
        light->SetRootNode(root.Get());
        light->LightTargetNode = new SPATIAL_DYNAMIC_HIERARCHY_NODE;
        light->LightTargetNode->Translation.SetValue(target);
        root->UpdateTransformMatrices();
        light->LightTargetNode->UpdateTransformMatrices();
        // A falloff of pi reaches pi / 2 to each side of the axis. The light above sees the origin
        // on its axis at distance 10, far short of the default attenuation start, so white gives
        // intensity 1. The other sees it straight behind, at pi, and gives 0.
        light->ConeAngle = light->FalloffAngle = pi;
        light->DiffuseColor = RASTER_RGBA_REAL_PIXEL(1.0f, 1.0f, 1.0f, 1.0f);
        return light;
    };
    LIGHTING_WORLD world;
    // This empty zone takes index 0, so the lit zone is 1. The last check asks for zone 0 and must
    // get the prior direction alone.
    world.AddZone({});
    GRAPHIC_STATIC_ZONE *zone = world.AddZone({});
    zone->DynamicObjectTable.AppendItem(SPATIAL_DYNAMIC_OBJECT_REF(new GRAPHIC_DYNAMIC_OBJECT));
    // The helper returns a temporary reference that lives until the end of the statement, so the
    // table has taken hold of the light before that reference goes.
    zone->DynamicObjectTable.AppendItem(SPATIAL_DYNAMIC_OBJECT_REF(make_light({0, 10, 0}, {0, 0, 0}).Get()));
    zone->DynamicObjectTable.AppendItem(SPATIAL_DYNAMIC_OBJECT_REF(make_light({10, 0, 0}, {20, 0, 0}).Get()));

    GRAPHIC_LIGHTING_CALCULATOR_REF calculator(new GRAPHIC_LIGHTING_CALCULATOR);
    MATH_VECTOR_3 result;
    calculator->GetMainLightPosition(MATH_VECTOR_3::Zero, 1, result);
    // 10 x ((-0.7, 0.7, 0) x 0.005 + (0, 1, 0) x 1) / 1.005
    EXPECT_NEAR(result.X, -0.035f / 1.005f, 1e-4f);
    EXPECT_NEAR(result.Y, 10.035f / 1.005f, 1e-4f);
    EXPECT_NEAR(result.Z, 0.0f, 1e-4f);
    calculator->GetMainLightPosition(MATH_VECTOR_3::Zero, 0, result);
    EXPECT_NEAR(result.X, -7.0f, 1e-4f) << "the lights of another zone count for nothing";
}

TEST(GraphicLightingCalculator, TheSystemCalculatorIsBuiltAsTheGpuCalculator)
{
    GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR_REF calculator(new GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR);
    EXPECT_TRUE(calculator->GetMetaType()->IsKindOf(GPU_CALCULATOR::GetStaticMetaType()));
    ExpectValues(calculator->LightDirection, {-0.70711f, 0.70711f, 0.0f, 1.0f}, "direction");
    // The call goes through the base type, as code that knows only the general calculator would
    // make it, and must cope with a list that is already empty.
    GRAPHIC_LIGHTING_CALCULATOR &base = *calculator;
    base.ClearDynamicLights();
    EXPECT_EQ(calculator->GetLightCount(), 0);

    GPU_CALCULATOR_REF gpu(new GPU_CALCULATOR);
    // This calculator is not the one that lists lights; the same call must leave its starting
    // colours as they were.
    gpu->ClearDynamicLights();
    ExpectValues(gpu->DiffuseColorVector, {0.2f / 255.0f, 0.2f / 255.0f, 0.2f / 255.0f, 1.0f / 255.0f},
                 "nothing to clear");
}
