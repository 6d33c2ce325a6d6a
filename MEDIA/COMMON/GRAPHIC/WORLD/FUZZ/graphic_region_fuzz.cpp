/*
 * Feeds arbitrary bytes to the graphic region loader as if they were a region file on disk. Each
 * run writes the input into one shared folder, loads it by its logical name and unmounts the
 * folder again. The seeds are real regions, built in memory and serialized through the same meta
 * types, so that mutation starts from well-formed streams.
 */
#include "KERNEL/COMMON/PERSISTENT/persistent_memory_stream.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/SPATIAL/spatial_static_cluster_box_tree.h"
#include "KERNEL/FUZZ/fuzz_folder.h"
#include "KERNEL/FUZZ/fuzz_memory_stream.h"
#include "KERNEL/FUZZ/fuzz_target.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_region.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_static_cluster.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_static_zone.h"

namespace
{
FUZZ_FOLDER &GetFolder()
{
    // Made on the first call and kept for the whole process, so each input reuses the same folder.
    static FUZZ_FOLDER folder("graphic_region");
    return folder;
}

// Loads the input as the graphic region file of a region name.
void ReadGraphicRegion(const UINT8 *bytes, size_t byte_count)
{
    FUZZ_FOLDER &folder = GetFolder();
    folder.WriteInput("fuzz_graphic_region.bin", bytes, byte_count);
    // The loader is given only the base name: "fuzz" stands for the file "fuzz_graphic_region.bin"
    // written above.
    GRAPHIC_REGION::LoadFromFile(folder.GetLogicalPath("fuzz"));
    folder.Unmount();
}

// A zone of the index whose box tree holds a cluster of two meshes, and a light probe.
GRAPHIC_STATIC_ZONE *MakeZone(INT32 index)
{
    GRAPHIC_STATIC_ZONE *zone = new GRAPHIC_STATIC_ZONE;
    zone->ZoneIndex = index;
    GRAPHIC_STATIC_CLUSTER *cluster = new GRAPHIC_STATIC_CLUSTER;
    // A unit box at x = index, so zone 1 spans 1 to 2 and touches zone 0 without overlapping it.
    cluster->BoundingBox =
        GEOMETRIC_BOX(MATH_VECTOR_3(REAL32(index), 0.0f, 0.0f), MATH_VECTOR_3(REAL32(index + 1), 1.0f, 1.0f));
    cluster->MeshTable.AppendItem(GRAPHIC_MESH_REF(new GRAPHIC_MESH));
    cluster->MeshTable.AppendItem(GRAPHIC_MESH_REF(new GRAPHIC_MESH));
    SPATIAL_STATIC_CLUSTER_BOX_TREE *tree = new SPATIAL_STATIC_CLUSTER_BOX_TREE;
    tree->StaticClusterTable.AppendItem(SPATIAL_STATIC_CLUSTER_REF(cluster));
    // The tree is built only after its cluster is in the table.
    tree->Build();
    zone->BoxTree = tree;
    GRAPHIC_IRRADIANCE_SAMPLE_POINT *probe = new GRAPHIC_IRRADIANCE_SAMPLE_POINT;
    probe->Position = MATH_VECTOR_3(REAL32(index), 0.5f, 0.5f);
    probe->ConfigurationFilePath = "levels\\probe.txt";
    zone->IrradianceSamplePointTable.AppendItem(GRAPHIC_IRRADIANCE_SAMPLE_POINT_REF(probe));
    return zone;
}

// Regions of no, one and two zones, each zone with a cluster, meshes and a light probe.
void WriteGraphicRegionSeeds(std::vector<FUZZ_INPUT> &seed_array)
{
    for (INT32 zone_count = 0; zone_count < 3; ++zone_count)
    {
        GRAPHIC_REGION_REF region(new GRAPHIC_REGION);
        for (INT32 index = 0; index < zone_count; ++index)
            region->StaticZoneTable.AppendItem(GRAPHIC_STATIC_ZONE_REF(MakeZone(index)));
        PERSISTENT_MEMORY_STREAM stream;
        // Only the one-zone seed passes true, so the corpus holds streams of both settings.
        stream.OpenMetaOutput(zone_count == 1);
        // Serialized through the reference's meta type, hence the address of the reference and not
        // of the region.
        GRAPHIC_REGION_REF::GetStaticMetaType()->Serialize(&region, stream);
        stream.Close();
        seed_array.push_back(GetFuzzStreamBytes(stream));
    }
}
} // namespace

FUZZ_TARGET(graphic_region, ReadGraphicRegion, WriteGraphicRegionSeeds);
