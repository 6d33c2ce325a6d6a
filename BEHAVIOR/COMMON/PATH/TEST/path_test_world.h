#pragma once

#include "BEHAVIOR/COMMON/PATH/path_world.h"

// A world built in the test, held by reference.
class PATH_TEST_WORLD
{
public:
    PATH_TEST_WORLD() : World(new PATH_WORLD) {}

    // Adds a node at (x, y, z) of the radius, flags and region; returns it.
    PATH_NODE &AddNode(REAL32 x, REAL32 y, REAL32 z, REAL32 radius, UINT32 flags = 0, UINT32 region = 0)
    {
        PATH_NODE &node = *new PATH_NODE;
        node.SetPosition(x, y, z);
        node.SetRadius(radius);
        node.SetFlags(flags);
        node.SetRegion(region);
        World->AddNode(node);
        return node;
    }
    // Joins two nodes; returns the segment.
    PATH_SEGMENT &Connect(PATH_NODE &origin, PATH_NODE &next, UINT32 flags = 0)
    {
        return *new PATH_SEGMENT(&origin, &next, flags);
    }
    // Adds an object of the name at (x, y, z); returns it.
    PATH_OBJECT &AddObject(const char *name, REAL32 x, REAL32 y, REAL32 z)
    {
        PATH_OBJECT &object = *new PATH_OBJECT;
        object.Name = name;
        object.SetPosition(x, y, z);
        World->AddNode(object);
        return object;
    }

    PATH_WORLD_REF World;
};
