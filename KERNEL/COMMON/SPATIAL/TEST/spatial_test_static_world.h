#pragma once

#include "KERNEL/COMMON/SPATIAL/spatial_perspective_camera.h"
#include "KERNEL/COMMON/SPATIAL/spatial_static_cluster.h"
#include "KERNEL/COMMON/SPATIAL/spatial_static_cluster_box_tree.h"
#include "KERNEL/COMMON/SPATIAL/spatial_static_cluster_table.h"
#include "KERNEL/COMMON/SPATIAL/spatial_static_portal.h"
#include "KERNEL/COMMON/SPATIAL/spatial_static_world.h"
#include "KERNEL/COMMON/SPATIAL/spatial_static_zone.h"

#include <cmath>
#include <initializer_list>
#include <string>

// A cluster of the box.
inline SPATIAL_STATIC_CLUSTER *MakeCluster(const MATH_VECTOR_3 &minimum, const MATH_VECTOR_3 &maximum)
{
    SPATIAL_STATIC_CLUSTER *cluster = new SPATIAL_STATIC_CLUSTER;
    cluster->BoundingBox = GEOMETRIC_BOX(minimum, maximum);
    return cluster;
}

// A built tree over the clusters.
inline SPATIAL_STATIC_CLUSTER_BOX_TREE *MakeTree(std::initializer_list<SPATIAL_STATIC_CLUSTER *> clusters)
{
    SPATIAL_STATIC_CLUSTER_BOX_TREE *tree = new SPATIAL_STATIC_CLUSTER_BOX_TREE;
    for (SPATIAL_STATIC_CLUSTER *cluster : clusters)
        tree->StaticClusterTable.AppendItem(SPATIAL_STATIC_CLUSTER_REF(cluster));
    tree->Build();
    return tree;
}

// A zone appended to the world, with one cluster of the box when the box is given.
inline SPATIAL_STATIC_ZONE &AddZone(SPATIAL_STATIC_WORLD &world, const char *identifier)
{
    SPATIAL_STATIC_ZONE *zone = new SPATIAL_STATIC_ZONE;
    zone->ZoneIdentifier = identifier;
    zone->ZoneIndex = world.ZoneTable.GetItemCount();
    world.ZoneTable.AppendItem(SPATIAL_STATIC_ZONE_REF(zone));
    return *zone;
}
inline SPATIAL_STATIC_ZONE &AddZone(SPATIAL_STATIC_WORLD &world, const char *identifier,
                                    const MATH_VECTOR_3 &minimum, const MATH_VECTOR_3 &maximum)
{
    SPATIAL_STATIC_ZONE &zone = AddZone(world, identifier);
    zone.BoxTree = MakeTree({MakeCluster(minimum, maximum)});
    return zone;
}

// A square portal of half size 1 around the centre, in the plane z = centre.z, between the zones
// (a null second zone for a portal out of the zones); the first zone lists it.
inline SPATIAL_STATIC_PORTAL &AddPortal(SPATIAL_STATIC_ZONE &first, SPATIAL_STATIC_ZONE *second,
                                        const MATH_VECTOR_3 &center, REAL32 half_size = 1.0f)
{
    SPATIAL_STATIC_PORTAL *portal = new SPATIAL_STATIC_PORTAL;
    const REAL32 corners[4][2] = {{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}};
    for (const auto &corner : corners)
        portal->Polygon.PointTable.AppendItem(
            MATH_VECTOR_3(center.X + corner[0] * half_size, center.Y + corner[1] * half_size, center.Z));
    portal->ZoneTable[0].Assign(&first);
    portal->ZoneTable[1].Assign(second);
    first.PortalTable.AppendItem(SPATIAL_STATIC_PORTAL_REF(portal));
    if (second != nullptr)
        second->PortalTable.AppendItem(SPATIAL_STATIC_PORTAL_REF(portal));
    return *portal;
}

// A perspective camera at the origin looking along -Z at a 640 by 480 viewport with a focal
// distance of 100 pixels, updated.
inline COUNTED_REF_TO_<SPATIAL_PERSPECTIVE_CAMERA> MakeWalkCamera()
{
    COUNTED_REF_TO_<SPATIAL_PERSPECTIVE_CAMERA> camera(new SPATIAL_PERSPECTIVE_CAMERA);
    camera->SetViewportXPixelCount(640);
    camera->SetViewportYPixelCount(480);
    camera->PerspectiveMatrix.YAngle.Value = 2.0f * std::atan(2.4f);
    camera->UpdateMatrices();
    return camera;
}

// The zone keys of the set's used entries, in order: "0 2 1".
inline std::string DescribeEntries(const SPATIAL_STATIC_CLUSTER_TABLE &set)
{
    std::string text;
    for (INT32 index = 0; index < set.UsedEntryCount; ++index)
        text += (index > 0 ? " " : "") + std::to_string(set.GetEntry(index).ZoneKey);
    return text;
}
