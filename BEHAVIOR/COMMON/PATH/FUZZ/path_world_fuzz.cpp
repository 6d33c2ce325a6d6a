/*
 * Feeds raw bytes to the ".way" loader and, when a world comes out of them, runs its queries,
 * searches, transforms and a save. The seed writer builds small valid worlds and passes the bytes
 * of their saved files on as starting inputs. Both go through one folder on disk and through the
 * global table of property sets, whose length they note before they start and restore at the end,
 * so that one input leaves no sets behind for the next. The macro at the end ties the two
 * functions to the target's name.
 */
#include "BEHAVIOR/COMMON/PATH/TEST/path_test_world.h"
#include "BEHAVIOR/COMMON/PATH/path_world.h"
#include "KERNEL/COMMON/PRIMITIVE/PROPERTY/primitive_property_set_table.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_folder.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/FUZZ/fuzz_target.h"

#include <string>

namespace
{
const TEST_FOLDER &GetFolder()
{
    // Made on the first call and then shared by the reader and the seed writer, so the folder is
    // not built anew for an input.
    static const TEST_FOLDER folder("fuzz_path_world");
    return folder;
}

// Asks the world for nodes, regions and paths between the corners and the centre of its box
// and between its nodes, then moves, scales, mirrors and dumps it.
void UseWorld(PATH_WORLD &world)
{
    MATH_VECTOR_3 minimum, maximum;
    world.GetBoundingBox(minimum, maximum);
    const MATH_VECTOR_3 centre((minimum + maximum) * 0.5f);
    // The origin does not depend on the box, so it stays an ordinary point even when the input's
    // coordinates make the corners extreme.
    const MATH_VECTOR_3 points[] = {minimum, maximum, centre, MATH_VECTOR_3(0.0f, 0.0f, 0.0f)};
    for (const MATH_VECTOR_3 &point : points)
    {
        world.FindNearestNode(point);
        world.FindNearestNodeWithFlags(point, 1, 1);
        world.FindNearestNodeWithProperty(point, PRIMITIVE_NAME("Cover"));
        world.FindNearestNodeInRegion(point, 1);
        world.FindCheapestNode(point, 100.0f, 2.0f, 0, 0);
        world.FindCheapestNodeNear(point, centre, 50.0f, 100.0f, 2.0f, 0, 0);
        world.AreInSameRegion(point, centre);
    }
    // One array serves the searches below, so a later search starts with whatever an earlier one
    // left in it.
    PATH_POINT_ARRAY path;
    world.FindPath(path, minimum, maximum, 0.5f);
    world.FindPath(path, centre, minimum, 0.0f);
    // The last index is the count minus one, so an empty world must be kept out; with a single
    // node, start and goal are the same node.
    if (world.GetNodeCount() > 0)
        world.FindNodePath(path, world.GetNode(0), world.GetNode(world.GetNodeCount() - 1), 0.25f);
    PATH_OBJECT_REF object;
    world.FindObject(PRIMITIVE_TEXT("door"), object);
    REAL32 width = 0.0f, depth = 0.0f;
    world.GetSize(width, depth);
    world.GetSourceText();
    world.Translate(MATH_VECTOR_3(1.0f, 0.0f, -1.0f));
    world.Scale(2.0f);
    world.MirrorX();
    world.MirrorZ();
    world.UpdateSegmentsDistance();
    // Searches again with the ends swapped, now over coordinates that have been moved, scaled and
    // mirrored.
    world.FindPath(path, maximum, minimum, 0.5f);
    // Removal comes last because it changes the graph, and index 1 exists only from two nodes on.
    if (world.GetNodeCount() > 1)
        world.RemoveNode(*world.GetNode(1));
}

// Loads the input as a ".way" file, uses the world read and saves it again.
void ReadPathWorld(const UINT8 *bytes, size_t byte_count)
{
    const TEST_FOLDER &folder = GetFolder();
    folder.WriteBytes("fuzz.way", FUZZ_INPUT(bytes, bytes + byte_count));
    PRIMITIVE_PROPERTY_SET_TABLE *set_table = PRIMITIVE_PROPERTY_SET_TABLE::GetInstance();
    // Loading can add property sets to the global table; the count taken here marks where those of
    // this input begin.
    const INT32 set_count = set_table->GetTableCount();
    {
        // The inner block ends the world's life before the tables are cut back, so no node of it
        // still refers to a set that is being removed.
        PATH_WORLD_REF world = PATH_WORLD::Load(folder.GetPhysicalPath("fuzz.way"));
        // A refused input is an ordinary result here; its error is dropped so that it does not
        // stay pending for the next step.
        ClearPendingError();
        if (!world.IsNull())
        {
            UseWorld(*world);
            PATH_WORLD::Save(*world, folder.GetPhysicalPath("saved.way"));
            ClearPendingError();
        }
    }
    set_table->RemoveTablesFrom(set_count);
}

// Appends the ".way" file of a world of four nodes in two regions with a blocked centre, two
// segments and an object with properties, then of a world of one object.
void WritePathWorldSeeds(std::vector<FUZZ_INPUT> &seed_array)
{
    const TEST_FOLDER &folder = GetFolder();
    PRIMITIVE_PROPERTY_SET_TABLE *set_table = PRIMITIVE_PROPERTY_SET_TABLE::GetInstance();
    const INT32 set_count = set_table->GetTableCount();
    {
        PATH_TEST_WORLD world;
        PATH_NODE &first = world.AddNode(0.0f, 0.0f, 0.0f, 2.0f, 1, 1);
        PATH_NODE &second = world.AddNode(6.0f, 0.0f, 0.0f, 3.0f, 0, 1);
        PATH_NODE &third = world.AddNode(6.0f, 0.0f, 8.0f, 2.0f, 0, 1);
        world.AddNode(-9.0f, 1.0f, 4.0f, 1.5f, 2, 2);
        second.SetInnerRadius(1.0f);
        second.SetFlags(second.Flags | PATH_NODE::INNER_RADIUS_FLAG);
        second.PropertySet.SetFromText(PRIMITIVE_TEXT("Cover = true\nHeight = 1.5"));
        world.Connect(first, second, 4);
        world.Connect(second, third);
        // The lengths come to 6 for (0, 0, 0) to (6, 0, 0) and 8 for (6, 0, 0) to (6, 0, 8).
        world.World->UpdateSegmentsDistance();
        PATH_OBJECT &door = world.AddObject("door", 3.0f, 0.0f, 1.0f);
        door.PropertySet.SetFromText(PRIMITIVE_TEXT("Locked = false"));
        PATH_WORLD::Save(*world.World, folder.GetPhysicalPath("seed.way"));
        // Reading back what Save wrote gives the seed the very layout that Load expects.
        const std::string bytes = folder.ReadFile("seed.way");
        seed_array.emplace_back(bytes.begin(), bytes.end());
    }
    {
        PATH_TEST_WORLD world;
        world.AddObject("crate", 1.0f, 2.0f, 3.0f);
        // Writes over the first seed's file, which is no longer needed since its bytes were copied
        // into the array.
        PATH_WORLD::Save(*world.World, folder.GetPhysicalPath("seed.way"));
        const std::string bytes = folder.ReadFile("seed.way");
        seed_array.emplace_back(bytes.begin(), bytes.end());
    }
    set_table->RemoveTablesFrom(set_count);
}
} // namespace

FUZZ_TARGET(path_world, ReadPathWorld, WritePathWorldSeeds);
