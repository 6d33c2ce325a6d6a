/*
 * Fuzzes the solid region loader through a file in a fuzz folder. Each input is written under the
 * name that SOLID_REGION::Load derives from the region name, then loaded. The seeds are
 * well-formed streams of regions with zero, one and two meshes.
 */
#include "KERNEL/COMMON/GEOMETRIC/geometric_collision_mesh.h"
#include "KERNEL/COMMON/PERSISTENT/persistent_memory_stream.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/FUZZ/fuzz_folder.h"
#include "KERNEL/FUZZ/fuzz_memory_stream.h"
#include "KERNEL/FUZZ/fuzz_target.h"
#include "PHYSICS/COMMON/SOLID/solid_region.h"

namespace
{
// One folder serves all inputs; it is made on the first call.
FUZZ_FOLDER &GetFolder()
{
    static FUZZ_FOLDER folder("solid_region");
    return folder;
}

// Loads the input as the solid region file of a region name.
void ReadSolidRegion(const UINT8 *bytes, size_t byte_count)
{
    FUZZ_FOLDER &folder = GetFolder();
    // Load is given "fuzz" and appends "_solid_region.bin", so the two names must stay in step.
    folder.WriteInput("fuzz_solid_region.bin", bytes, byte_count);
    SOLID_REGION::Load(folder.GetLogicalPath("fuzz"));
    folder.Unmount();
}

void WriteSolidRegionSeeds(std::vector<FUZZ_INPUT> &seed_array)
{
    for (INT32 mesh_count = 0; mesh_count < 3; ++mesh_count)
    {
        SOLID_REGION_REF region(new SOLID_REGION);
        for (INT32 index = 0; index < mesh_count; ++index)
        {
            MATH_POINT_ARRAY point_table;
            // The index moves only the second point: it lies at (1, 0, 0) in the first mesh and
            // (1, 1, 0) in the second, so the meshes differ.
            const MATH_VECTOR_3 points[] = {{0, 0, 0}, {1, REAL32(index), 0}, {0, 0, 1}, {1, 0, 1}};
            point_table.SetItems(points, 4);
            GEOMETRIC_INDEXED_TRIANGLE_ARRAY triangle_table;
            triangle_table.AppendItem({{0, 1, 2}}).AppendItem({{1, 3, 2}});
            GEOMETRIC_COLLISION_MESH_REF mesh(new GEOMETRIC_COLLISION_MESH);
            mesh->Build(point_table, triangle_table, PRIMITIVE_PROPERTY_SET());
            region->CollisionMeshTable.AppendItem(mesh);
        }
        PERSISTENT_MEMORY_STREAM stream;
        // True for the one-mesh seed only, so the seeds cover both forms of output.
        stream.OpenMetaOutput(mesh_count == 1);
        // Written through the reference type, the form in which a region file holds its region.
        SOLID_REGION_REF::GetStaticMetaType()->Serialize(&region, stream);
        stream.Close();
        seed_array.push_back(GetFuzzStreamBytes(stream));
    }
}
} // namespace

FUZZ_TARGET(solid_region, ReadSolidRegion, WriteSolidRegionSeeds);
