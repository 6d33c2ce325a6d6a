// The probe update of the lighting calculator at moving points among 1,000 probes in 10 zones,
// against a plain partial sort finding and weighting the same 8 probes and blending them the
// same way.

#include "KERNEL/BENCH/bench_comparison.h"
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_dynamic_gpu_shader_lighting_calculator.h"
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_irradiance_sample_point.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/BENCH/graphic_bench_scene.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_static_world.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_static_zone.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_world.h"

#include <algorithm>
#include <cfloat>
#include <utility>
#include <vector>

namespace
{
// Ten zones of 100 probes make the 1,000 probes named in the benchmark's title, which is plain
// text and does not follow these constants.
constexpr INT32 ZONE_COUNT = 10;
constexpr INT32 PROBES_PER_ZONE = 100;
constexpr INT32 POINT_COUNT = 1024;
constexpr INT32 NEAREST_COUNT = 8;

// A random coordinate in [-50, 50].
REAL32 GetCoordinate(BENCH_RANDOM &random)
{
    // Coordinates fall on steps of 0.01: a draw of 0 gives -50, 5000 gives 0 and 10000 gives 50.
    return REAL32(random.GetNextInRange(0, 10000)) / 100.0f - 50.0f;
}

// The current graphic world with the probes of its zones, the moving points, and the same
// probes in one plain list; made at first use, the program's one graphic bench scene.
class BENCH_PROBE_SCENE : public GRAPHIC_BENCH_SCENE
{
    friend class GRAPHIC_BENCH_SCENE;

public:
    static BENCH_PROBE_SCENE &GetInstance() { return GRAPHIC_BENCH_SCENE::Get<BENCH_PROBE_SCENE>(); }

    GRAPHIC_WORLD World;
    std::vector<MATH_VECTOR_3, BENCH_MALLOC_ALLOCATOR<MATH_VECTOR_3>> PointArray;
    // Bare pointers: the probes are owned by the counted references in their zones' tables, so an
    // entry is good only while its zone keeps the probe.
    std::vector<const GRAPHIC_IRRADIANCE_SAMPLE_POINT *,
                BENCH_MALLOC_ALLOCATOR<const GRAPHIC_IRRADIANCE_SAMPLE_POINT *>>
        ProbeArray;

private:
    BENCH_PROBE_SCENE()
    {
        // The fixed seed repeats the same scene on each run. Probes draw from it before the points
        // do, so changing the number of probes moves the points as well.
        BENCH_RANDOM random(11);
        GRAPHIC_STATIC_ZONE_REF_ARRAY zone_table;
        for (INT32 zone_index = 0; zone_index < ZONE_COUNT; ++zone_index)
        {
            GRAPHIC_STATIC_ZONE *zone = new GRAPHIC_STATIC_ZONE;
            zone->ZoneIndex = zone_index;
            for (INT32 index = 0; index < PROBES_PER_ZONE; ++index)
            {
                GRAPHIC_IRRADIANCE_SAMPLE_POINT *probe = new GRAPHIC_IRRADIANCE_SAMPLE_POINT;
                probe->Position =
                    MATH_VECTOR_3(GetCoordinate(random), GetCoordinate(random), GetCoordinate(random));
                for (INT32 light = 0; light < 3; ++light)
                {
                    // Values differ between lights and between probes, so the blend has something
                    // to mix: light 2 of probe 9 gets red 2, green 0.5 and blue 9 % 7 = 2.
                    probe->LightColorTable[light] =
                        RASTER_RGBA_REAL_PIXEL(REAL32(light), 0.5f, REAL32(index % 7), 1.0f);
                    // Y is 1 in each direction, so a blend whose weights add up to 1 keeps Y at
                    // about 1 and cannot shrink to a zero vector before it is normalised.
                    probe->LightDirectionTable[light] = MATH_VECTOR_3(REAL32(light), 1.0f, REAL32(index % 5));
                }
                probe->AmbientColor = RASTER_RGBA_REAL_PIXEL(0.1f, 0.2f, 0.3f, 1.0f);
                zone->IrradianceSamplePointTable.AppendItem(GRAPHIC_IRRADIANCE_SAMPLE_POINT_REF(probe));
                ProbeArray.push_back(probe);
            }
            zone_table.AppendItem(GRAPHIC_STATIC_ZONE_REF(zone));
        }
        World.GetStaticWorld().AddZones(zone_table);
        World.MakeCurrent();
        for (INT32 index = 0; index < POINT_COUNT; ++index)
            PointArray.push_back(
                MATH_VECTOR_3(GetCoordinate(random), GetCoordinate(random), GetCoordinate(random)));
    }
};

void UpdateTheCalculator(benchmark::State &state)
{
    BENCH_PROBE_SCENE &scene = BENCH_PROBE_SCENE::GetInstance();
    // Update is handed a point but no world, so the scene's world is made current again in case
    // another one took its place.
    scene.World.MakeCurrent();
    // One calculator serves all iterations; its creation stays outside the measured loop, and
    // anything it keeps passes from one point to the next.
    GRAPHIC_DYNAMIC_GPU_SHADER_LIGHTING_CALCULATOR_REF calculator(
        new GRAPHIC_DYNAMIC_GPU_SHADER_LIGHTING_CALCULATOR);
    for (auto _ : state)
    {
        for (const MATH_VECTOR_3 &point : scene.PointArray)
        {
            calculator->Update(point, 1);
            // The compiler must treat the result as used and memory as touched, so it cannot drop
            // an update or merge it with the next.
            benchmark::DoNotOptimize(calculator->ProbeColorMatrix.Element[0][0]);
            benchmark::ClobberMemory();
        }
    }
}

// Column of the matrix set to the vector's first three values.
void SetColumn(MATH_MATRIX_4X4 &matrix, INT32 column, REAL32 x, REAL32 y, REAL32 z)
{
    // The fourth row is left as it is; in the direction matrix it stays at the zeros of its
    // initialiser.
    matrix.Element[0][column] = x;
    matrix.Element[1][column] = y;
    matrix.Element[2][column] = z;
}

void SortAndBlend(benchmark::State &state)
{
    BENCH_PROBE_SCENE &scene = BENCH_PROBE_SCENE::GetInstance();
    typedef std::pair<REAL32, const GRAPHIC_IRRADIANCE_SAMPLE_POINT *> ENTRY;
    // Sized once for all the probes, so the measured loop does not allocate.
    std::vector<ENTRY, BENCH_MALLOC_ALLOCATOR<ENTRY>> entry_array(scene.ProbeArray.size());
    MATH_MATRIX_4X4 color_matrix = {};
    MATH_MATRIX_4X4 direction_matrix = {};
    for (auto _ : state)
    {
        for (const MATH_VECTOR_3 &point : scene.PointArray)
        {
            // The list is refilled for each point, since the sort below shuffles it and the
            // distances change. Squared lengths order the probes as lengths would, without a
            // square root.
            for (size_t index = 0; index < scene.ProbeArray.size(); ++index)
                entry_array[index] = ENTRY((scene.ProbeArray[index]->Position - point).GetSquareLength(),
                                           scene.ProbeArray[index]);
            // Only the first eight entries come out in ascending order; the rest are in no set
            // order. The weights rely on entry 7 being the farthest of the eight.
            std::partial_sort(entry_array.begin(), entry_array.begin() + NEAREST_COUNT, entry_array.end(),
                              [](const ENTRY &a, const ENTRY &b) { return a.first < b.first; });
            REAL32 weight_table[NEAREST_COUNT];
            REAL32 sum = 0.0f;
            // A weight is the farthest squared distance over the probe's own: with 16 as the
            // farthest, a probe at 4 weighs 4 and the farthest weighs 1. The sum gathers in the
            // same pass.
            for (INT32 index = 0; index < NEAREST_COUNT; ++index)
                sum += weight_table[index] = entry_array[NEAREST_COUNT - 1].first / entry_array[index].first;
            REAL32 color_table[4][4] = {};
            MATH_VECTOR_3 direction_table[3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
            for (INT32 index = 0; index < NEAREST_COUNT; ++index)
            {
                const GRAPHIC_IRRADIANCE_SAMPLE_POINT &probe = *entry_array[index].second;
                // Dividing by the sum makes the eight weights add up to 1, so a value shared by
                // all the probes comes through the blend unchanged.
                const REAL32 weight = weight_table[index] / sum;
                for (INT32 light = 0; light < 4; ++light)
                {
                    // Slot 3 takes the ambient colour, so one loop blends all four colours.
                    const RASTER_RGBA_REAL_PIXEL &color =
                        light < 3 ? probe.LightColorTable[light] : probe.AmbientColor;
                    color_table[light][0] += weight * color.Red;
                    color_table[light][1] += weight * color.Green;
                    color_table[light][2] += weight * color.Blue;
                    color_table[light][3] += weight * color.Alpha;
                }
                for (INT32 light = 0; light < 3; ++light)
                    direction_table[light] += probe.LightDirectionTable[light] * weight;
            }
            for (INT32 light = 0; light < 4; ++light)
            {
                // The three light colours are halved and the ambient one quartered: light 2's red,
                // 2 in each probe, ends as 1, and the ambient red of 0.1 as 0.025.
                const REAL32 factor = light < 3 ? 0.5f : 0.25f;
                // The table is turned over on the way: a light becomes a column and its red,
                // green, blue and alpha become rows 0 to 3.
                for (INT32 row = 0; row < 4; ++row)
                    color_matrix.Element[row][light] = color_table[light][row] * factor;
            }
            for (INT32 light = 0; light < 3; ++light)
            {
                // A weighted mean of directions is in general not of unit length, so its length is
                // restored before it is stored.
                direction_table[light].Normalize();
                SetColumn(direction_matrix, light, direction_table[light].X, direction_table[light].Y,
                          direction_table[light].Z);
            }
            benchmark::DoNotOptimize(color_matrix.Element[0][0]);
            benchmark::DoNotOptimize(direction_matrix.Element[0][0]);
            benchmark::ClobberMemory();
        }
    }
}
} // namespace

BENCH_COMPARISON(LightProbeUpdate, "the probe update at 1,024 moving points among 1,000 probes in 10 zones",
                 "plain partial sort", 1.5, UpdateTheCalculator, SortAndBlend);
