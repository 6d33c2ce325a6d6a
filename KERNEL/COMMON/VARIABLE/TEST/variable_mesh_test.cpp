/*
 * Builds meshes from small ".obj" files in a test folder and checks how their channels are added,
 * found, weighted and blended. The first channel added gives the mesh its points. Update then
 * overwrites them with a blend of the channels: an average by influence in group 0, then a pull
 * towards the later group by its influence. Channels whose files are missing or too short must not
 * disturb the result, but they can leave a pending error that has to be cleared.
 */
#include "KERNEL/COMMON/PERSISTENT/TEST/persistent_test_folder.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_error.h"
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_stack_table.h"
#include "KERNEL/COMMON/VARIABLE/variable_mesh.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// An ".obj" text of one triangle whose first point is the given one.
std::string MakeTriangle(REAL32 x, REAL32 y, REAL32 z)
{
    // The three points are followed by a face that counts them from 1, as the format does.
    return "v " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(z) +
           "\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
}

// The mesh's first point.
MATH_VECTOR_3 GetFirstPoint(const VARIABLE_MESH &mesh)
{
    return mesh.PointTable[0];
}

// Gives each test a fresh folder and an empty mesh. The three triangles differ in their first
// point only, so that point is enough to tell which channels took part in a blend.
class VariableMeshTest : public testing::Test
{
public:
    VariableMeshTest()
    {
        Folder.WriteFile("a.obj", MakeTriangle(0.0f, 0.0f, 0.0f));
        Folder.WriteFile("b.obj", MakeTriangle(4.0f, 8.0f, 0.0f));
        Folder.WriteFile("c.obj", MakeTriangle(8.0f, 0.0f, 4.0f));
        // One point and no face: fewer points than the triangles have.
        Folder.WriteFile("point.obj", "v 9 9 9\n");
        Mesh = new VARIABLE_MESH;
    }

    // Adds the channel of the file at the influence.
    VARIABLE_MESH_CHANNEL &Add(INT32 group, const char *name, const char *file, REAL32 influence)
    {
        VARIABLE_MESH_CHANNEL *channel =
            Mesh->AddChannel(group, PRIMITIVE_NAME(name), Folder.GetPhysicalPath(file));
        channel->InfluenceField.SetValue(influence);
        return *channel;
    }

    PERSISTENT_TEST_FOLDER Folder;
    // Tests that need to start over assign a new mesh, which drops this reference to the former
    // one.
    COUNTED_REF_TO_<VARIABLE_MESH> Mesh;
};
} // namespace

TEST_F(VariableMeshTest, TheFirstChannelGivesTheShapeAndEveryChannelTheOneInfluenceField)
{
    // The order of adding decides, not the influence or the file name: the mesh takes b.obj, so
    // its first point has a Y of 8.
    VARIABLE_MESH_CHANNEL &first = Add(0, "mesh_a", "b.obj", 0.5f);
    VARIABLE_MESH_CHANNEL &second = Add(2, "mesh_b", "a.obj", 0.0f);
    // No such file was written, yet the channel is still added, with an empty mesh of its own.
    VARIABLE_MESH_CHANNEL &empty = Add(1, "mesh_empty", "shape.txt", 0.0f);
    ASSERT_EQ(Mesh->PointTable.GetItemCount(), 3);
    EXPECT_EQ(Mesh->VertexIndexTable.GetItemCount(), 3);
    EXPECT_EQ(GetFirstPoint(*Mesh).Y, 8.0f);
    EXPECT_EQ(Mesh->GroupCount, 3);
    EXPECT_EQ(empty.Mesh.PointTable.GetItemCount(), 0);
    EXPECT_EQ(Mesh->GetChannelCount(), 3);
    const UINT16 influence =
        VARIABLE_STACK_TABLE::GetInstance()->GetFieldIdentifier(PRIMITIVE_NAME("influence"));
    EXPECT_EQ(first.InfluenceField.GetIdentifier(), influence);
    EXPECT_EQ(second.InfluenceField.GetIdentifier(), influence);

    EXPECT_EQ(Mesh->FindChannel(PRIMITIVE_NAME("mesh_b")), 1);
    // An unknown name gives the smallest INT32, a negative number that cannot be taken for an
    // index.
    EXPECT_EQ(Mesh->FindChannel(PRIMITIVE_NAME("mesh_none")), INT32(0x80000000u));
    // Unlike FindChannel, this falls back to the first channel, so a result does not prove that
    // the name exists.
    EXPECT_EQ(Mesh->GetChannel(PRIMITIVE_NAME("mesh_none")), &first);
    Mesh->SetChannelInfluence(PRIMITIVE_NAME("mesh_b"), 0.75f);
    // Setting does not fall back: an unknown name or an index past the end changes nothing, or the
    // first channel would now hold 0.25.
    Mesh->SetChannelInfluence(PRIMITIVE_NAME("mesh_none"), 0.25f);
    Mesh->SetChannelInfluence(7, 0.25f);
    EXPECT_EQ(second.InfluenceField.GetValue(), 0.75f);
    EXPECT_EQ(first.InfluenceField.GetValue(), 0.5f);
    EXPECT_EQ(empty.InfluenceField.GetValue(), 0.0f);
}

TEST_F(VariableMeshTest, UpdatesBlendTheGroupsInOrder)
{
    struct CASE
    {
        const char *Name;
        REAL32 FirstInfluence;
        REAL32 SecondInfluence;
        REAL32 LaterInfluence;
        MATH_VECTOR_3 Expected;
    };
    // a = (0, 0, 0), b = (4, 8, 0) in group 0; c = (8, 0, 4) in group 1.
    const CASE cases[] = {
        {"a lone channel is copied whatever its weight", 0.5f, 0.0f, 0.0f, {0.0f, 0.0f, 0.0f}},
        {"group 0 averages by influence", 1.0f, 3.0f, 0.0f, {3.0f, 6.0f, 0.0f}},
        {"a later group pulls by its influence", 1.0f, 3.0f, 0.25f, {3.0f + 5.0f * 0.25f, 4.5f, 1.0f}},
        {"0.01 is not heard", 1.0f, 0.01f, 0.0f, {0.0f, 0.0f, 0.0f}},
        {"0.011 is", 0.011f, 0.011f, 0.0f, {2.0f, 4.0f, 0.0f}}};
    // In the third case group 0 gives b a weight of 3/4, so (3, 6, 0). The later group then moves
    // that a quarter of the way to c: 3 + 5 * 0.25 = 4.25, 6 - 6 * 0.25 = 4.5 and 4 * 0.25 = 1. An
    // influence has to be above 0.01 to count; two of 0.011 weigh the same and give the middle,
    // (2, 4, 0).
    for (const CASE &test_case : cases)
    {
        Mesh = new VARIABLE_MESH;
        Add(0, "mesh_a", "a.obj", test_case.FirstInfluence);
        Add(0, "mesh_b", "b.obj", test_case.SecondInfluence);
        Add(1, "mesh_c", "c.obj", test_case.LaterInfluence);
        // No case expects this point, so a result left at -1 means that Update wrote nothing.
        Mesh->PointTable[0] = MATH_VECTOR_3(-1.0f, -1.0f, -1.0f);
        Mesh->Update();
        const MATH_VECTOR_3 point = GetFirstPoint(*Mesh);
        EXPECT_FLOAT_EQ(point.X, test_case.Expected.X) << test_case.Name;
        EXPECT_FLOAT_EQ(point.Y, test_case.Expected.Y) << test_case.Name;
        EXPECT_FLOAT_EQ(point.Z, test_case.Expected.Z) << test_case.Name;
    }
}

TEST_F(VariableMeshTest, ChannelsWithFewerPointsAreLeftOut)
{
    Add(0, "mesh_a", "a.obj", 1.0f);
    Add(0, "mesh_point", "point.obj", 1.0f);
    Add(0, "mesh_empty", "missing.obj", 1.0f);
    // If the channel of one point took part, X would be the mean of 0 and 9, 4.5; if nothing were
    // written, it would stay 5.
    Mesh->PointTable[0] = MATH_VECTOR_3(5.0f, 5.0f, 5.0f);
    Mesh->Update();
    EXPECT_EQ(GetFirstPoint(*Mesh).X, 0.0f);
    ClearPendingError();
    Mesh = new VARIABLE_MESH;
    // Now the empty channel comes first and fixes the mesh at no points; the triangle added later
    // does not replace that shape, and Update does not either.
    Add(0, "mesh_empty", "missing.obj", 1.0f);
    ClearPendingError();
    Add(0, "mesh_a", "a.obj", 1.0f);
    EXPECT_EQ(Mesh->PointTable.GetItemCount(), 0);
    Mesh->Update();
    EXPECT_EQ(Mesh->PointTable.GetItemCount(), 0);
}
