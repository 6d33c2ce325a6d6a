#pragma once

#include "KERNEL/COMMON/PERSISTENT/persistent_memory_stream.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_configuration.h"
#include "KERNEL/COMMON/SPATIAL/spatial_static_cluster_box_tree.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_region.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_static_cluster.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_static_zone.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_world.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

// A light probe at the position, naming the configuration file.
inline GRAPHIC_IRRADIANCE_SAMPLE_POINT *MakeTestProbe(const MATH_VECTOR_3 &position, const char *path = "")
{
    GRAPHIC_IRRADIANCE_SAMPLE_POINT *probe = new GRAPHIC_IRRADIANCE_SAMPLE_POINT;
    probe->Position = position;
    probe->ConfigurationFilePath = path;
    return probe;
}

// A cluster of the box holding the meshes.
inline GRAPHIC_STATIC_CLUSTER *MakeTestCluster(const MATH_VECTOR_3 &minimum, const MATH_VECTOR_3 &maximum,
                                               std::initializer_list<GRAPHIC_MESH *> meshes = {})
{
    GRAPHIC_STATIC_CLUSTER *cluster = new GRAPHIC_STATIC_CLUSTER;
    cluster->BoundingBox = GEOMETRIC_BOX(minimum, maximum);
    for (GRAPHIC_MESH *mesh : meshes)
        cluster->MeshTable.AppendItem(GRAPHIC_MESH_REF(mesh));
    return cluster;
}

// A zone of the identifier and index whose built box tree holds the clusters.
inline GRAPHIC_STATIC_ZONE *MakeTestZone(const char *identifier, INT32 zone_index,
                                         std::initializer_list<GRAPHIC_STATIC_CLUSTER *> clusters = {})
{
    GRAPHIC_STATIC_ZONE *zone = new GRAPHIC_STATIC_ZONE;
    zone->ZoneIdentifier = identifier;
    zone->ZoneIndex = zone_index;
    if (clusters.size() > 0)
    {
        SPATIAL_STATIC_CLUSTER_BOX_TREE *tree = new SPATIAL_STATIC_CLUSTER_BOX_TREE;
        for (GRAPHIC_STATIC_CLUSTER *cluster : clusters)
            tree->StaticClusterTable.AppendItem(SPATIAL_STATIC_CLUSTER_REF(cluster));
        tree->Build();
        zone->BoxTree = tree;
    }
    return zone;
}

// The bytes of a region file: a meta stream with header holding the region reference.
inline std::vector<std::uint8_t> WriteTestRegionBytes(GRAPHIC_REGION_REF region)
{
    PERSISTENT_MEMORY_STREAM stream;
    stream.OpenMetaOutput(true);
    GRAPHIC_REGION_REF::GetStaticMetaType()->Serialize(&region, stream);
    stream.Close();
    std::vector<std::uint8_t> bytes(std::size_t(stream.GetByteRope().GetItemCount()));
    for (std::size_t index = 0; index < bytes.size(); ++index)
        bytes[index] = stream.GetByteRope()[INT32(index)];
    return bytes;
}

// A new configuration made the global one while it lives, whose "RENDERING\SKYBOX\use_sky_portals"
// the next sky-box draw watches; the former configuration is global again afterwards.
class GRAPHIC_TEST_SKY_CONFIGURATION
{
public:
    explicit GRAPHIC_TEST_SKY_CONFIGURATION(bool it_uses_sky_portals)
        : Former(SCRIPT_CONFIGURATION::GetInstance()), Configuration(new SCRIPT_CONFIGURATION)
    {
        SCRIPT_CONFIGURATION::RestoreInstance(*Configuration);
        GRAPHIC_WORLD::ReleaseConfigurationWatchers();
        SetUseSkyPortals(it_uses_sky_portals);
    }
    ~GRAPHIC_TEST_SKY_CONFIGURATION()
    {
        GRAPHIC_WORLD::ReleaseConfigurationWatchers();
        if (!Former.IsNull())
            SCRIPT_CONFIGURATION::RestoreInstance(*Former);
    }
    GRAPHIC_TEST_SKY_CONFIGURATION(const GRAPHIC_TEST_SKY_CONFIGURATION &) = delete;
    GRAPHIC_TEST_SKY_CONFIGURATION &operator=(const GRAPHIC_TEST_SKY_CONFIGURATION &) = delete;

    // Sets the key and tells the watchers.
    void SetUseSkyPortals(bool it_uses_sky_portals)
    {
        Configuration->SetValue("RENDERING\\SKYBOX\\use_sky_portals",
                                SCRIPT_EXPRESSION_VALUE(it_uses_sky_portals));
        Configuration->NotifyWatchers();
    }

private:
    COUNTED_REF_TO_<SCRIPT_CONFIGURATION> Former;
    COUNTED_REF_TO_<SCRIPT_CONFIGURATION> Configuration;
};
