/*
 * Takes a positionable entity through its whole life: creation, pose writes, reset, update,
 * visibility, script and dump text, copying, and the table of pose hooks. Helper functions build a
 * representation in memory or as file bytes; a test either hands it over with SetRepresentation or
 * writes it to the fixture's folder and lets Create find it. Reset carries the initial Pose to the
 * drawn node and the solid object, later moves change the drawn node alone, and Update copies the
 * solid's pose back to that node. Errors are judged through the collected diagnostics, so a test
 * that ends with an empty list also proves that no step reported anything.
 */
#include "KERNEL/COMMON/GEOMETRIC/geometric_object_array.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_segment.h"
#include "KERNEL/COMMON/MATH/math_euler.h"
#include "KERNEL/COMMON/META/STREAM/TEST/meta_test_memory_stream.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_folder.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_object.h"
#include "PHYSICS/COMMON/SOLID/solid_controllable_object.h"
#include "WORLD/COMMON/VIRTUAL/virtual_character.h"
#include "WORLD/COMMON/VIRTUAL/virtual_entity_reference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{
// A graphic object whose root node has the name and a child "bone".
GRAPHIC_DYNAMIC_OBJECT *MakeGraphicObject(const char *root_name)
{
    GRAPHIC_DYNAMIC_OBJECT *graphic_object = new GRAPHIC_DYNAMIC_OBJECT;
    SPATIAL_DYNAMIC_HIERARCHY_NODE *root_node = new SPATIAL_DYNAMIC_HIERARCHY_NODE;
    graphic_object->SetRootNode(root_node);
    // The name given to the graphic object ends up on its root node, which is where GetRootName
    // reads it, so the root is set first.
    graphic_object->SetName(PRIMITIVE_NAME(root_name));
    SPATIAL_DYNAMIC_HIERARCHY_NODE *bone = new SPATIAL_DYNAMIC_HIERARCHY_NODE;
    bone->SetName(PRIMITIVE_NAME("bone"));
    // The parent link is the bone's only tie to the object. It puts the bone in the root's
    // subtree, which later adds three entries to the field binding table.
    bone->SetParentNode(root_node);
    return graphic_object;
}

// A representation with the parts asked for.
VIRTUAL_DYNAMIC_OBJECT_REF MakeRepresentation(bool it_has_graphic_object, bool it_has_solid_object)
{
    // A part not asked for is left as the constructor made it, which the tests of missing parts
    // take to be null.
    VIRTUAL_DYNAMIC_OBJECT_REF representation(new VIRTUAL_DYNAMIC_OBJECT);
    if (it_has_graphic_object)
        representation->GraphicObject = MakeGraphicObject("model");
    if (it_has_solid_object)
        representation->SolidObject = new SOLID_CONTROLLABLE_OBJECT;
    return representation;
}

// The bytes of a representation file whose graphic root node has the name.
std::vector<UINT8> WriteRepresentation(const char *root_name)
{
    VIRTUAL_DYNAMIC_OBJECT_REF representation(new VIRTUAL_DYNAMIC_OBJECT);
    representation->GraphicObject = MakeGraphicObject(root_name);
    TEST_MEMORY_STREAM stream;
    stream.OpenMetaOutput(false);
    // Serialize gets the address of the reference, not of the object, because the meta type used
    // is that of the reference. The file must hold a reference for Create to read it back.
    VIRTUAL_DYNAMIC_OBJECT_REF::GetStaticMetaType()->Serialize(&representation, stream);
    stream.Close();
    return stream.Bytes;
}

// The name of the root node of the entity's graphic object, "" without one.
std::string GetRootName(const VIRTUAL_POSITIONABLE &entity)
{
    // GetRootNode is virtual, so for a class with its own root node this gives that node's name
    // and not the one in the representation.
    const SPATIAL_DYNAMIC_HIERARCHY_NODE *root_node = entity.GetRootNode();
    return root_node != nullptr ? root_node->Name.GetNameCharacters() : "";
}

// Used where trigonometry or a product has rounded the values; values that are merely copied are
// compared exactly instead.
bool IsNear(const MATH_VECTOR_3 &a, const MATH_VECTOR_3 &b)
{
    return (a - b).GetLength() < 1e-5f;
}

// Compares component by component, so a quaternion and its negative count as different although
// they turn alike: (0, 0, 0, 1) and (0, 0, 0, -1) are 2 apart in W.
bool IsNear(const MATH_ROTATION &a, const MATH_ROTATION &b)
{
    return std::fabs(a.X - b.X) < 1e-5f && std::fabs(a.Y - b.Y) < 1e-5f && std::fabs(a.Z - b.Z) < 1e-5f &&
           std::fabs(a.W - b.W) < 1e-5f;
}

// A positionable as the game's pair makes one: its own root node, bindings and pose update.
class TEST_PAIR : public VIRTUAL_POSITIONABLE
{
public:
    // The base class collects its bindings from whatever node this returns, so the table points
    // here and not into the loaded model.
    SPATIAL_DYNAMIC_HIERARCHY_NODE *GetRootNode() const override { return OwnRootNode.Get(); }
    void InitializeFieldBindings() override
    {
        // Counts the call and then lets the base class fill the table; without the base call the
        // table would lack the node and ground fields that the test counts.
        ++BindingCallCount;
        VIRTUAL_POSITIONABLE::InitializeFieldBindings();
    }
    // Keeps the step only and moves nothing, which is enough to show that Update reaches the
    // override with its argument unchanged.
    void UpdatePose(REAL32 step) override { UpdatedStep = step; }
    // The bindings point into the own root node, which goes first.
    ~TEST_PAIR() override { FieldBindingTable.SetEmpty(); }

    // A member of the derived class dies before the base class's members, so the binding table
    // would for a moment hold addresses inside a released node.
    SPATIAL_DYNAMIC_HIERARCHY_NODE_REF OwnRootNode{new SPATIAL_DYNAMIC_HIERARCHY_NODE};
    INT32 BindingCallCount = 0;
    // Starts at a value that no test passes as a step, so an UpdatePose that was never called can
    // be told from one called with 0.
    REAL32 UpdatedStep = -1.0f;
};

// Gives each test a folder, a collector of diagnostics and, on request, two mounts of the folder.
// The mounts and the pending error are held outside the fixture, so TearDown has to undo them or
// they would reach the next test.
class VirtualPositionableTest : public testing::Test
{
protected:
    VirtualPositionableTest() : Folder("virtual_positionable_test") {}
    void TearDown() override
    {
        // A test that works with physical paths or in memory never calls Mount, and then there is
        // nothing to unmount.
        if (ItIsMounted)
        {
            PERSISTENT_SYSTEM::GetInstance().UnmountDirectory(PERSISTENT_DIRECTORY_PATH("ENTITY_TEST\\"));
            PERSISTENT_SYSTEM::GetInstance().UnmountDirectory(PERSISTENT_DIRECTORY_PATH("ENTITY_TYPES\\"));
        }
        ClearPendingError();
    }

    // Mounts the folder as the logical directory ENTITY_TEST and as a probed directory.
    void Mount()
    {
        // Both mounts lead to the same physical folder and differ in their logical name and last
        // argument, so a file written once can be found by a path below ENTITY_TEST and by its
        // bare name.
        PERSISTENT_SYSTEM &file_system = PERSISTENT_SYSTEM::GetInstance();
        file_system.MountInputDirectory(PRIMITIVE_TEXT("ENTITY_TEST\\"), Folder.GetPhysicalPath(), false,
                                        true, false, true, false);
        // Probed at look-up, so that bare type names find their files whatever their case.
        file_system.MountInputDirectory(PRIMITIVE_TEXT("ENTITY_TYPES\\"), Folder.GetPhysicalPath(), false,
                                        true, false, true, true);
        // A failed ASSERT returns from Mount only, not from the test that called it. The flag is
        // therefore set last, after both mounts went through without a pending error.
        ASSERT_FALSE(IsErrorPending()) << GetPendingError()->GetMessage();
        ItIsMounted = true;
    }

    TEST_FOLDER Folder;
    // Collects what is reported during the test, sorted by kind, so that a test can ask for an
    // exact text, a count or silence.
    TEST_DIAGNOSTICS Diagnostics;
    bool ItIsMounted = false;
};
} // namespace

TEST_F(VirtualPositionableTest, CreateAppliesThePropertiesThenLoadsAndAttachesTheRepresentation)
{
    // The file carries the extension .bin while the entity's name for it does not, so the look-up
    // has to add it.
    Folder.WriteBytes("judoka.bin", WriteRepresentation("judoka_root"));
    VIRTUAL_POSITIONABLE_REF entity(new VIRTUAL_POSITIONABLE);
    PRIMITIVE_PROPERTY_SET property_set;
    // A full physical path makes the file reachable without mounting the folder.
    const std::string path = Folder.GetPhysicalPath("judoka").GetCharacters();
    ASSERT_TRUE(property_set.SetFromText(
        PRIMITIVE_TEXT(("RepresentationName = \"" + path + "\"\nType = 5\n").c_str())));
    // The fields RepresentationName and Type are left at their defaults here. They get their
    // values only when Create applies the property set, which must happen before the
    // representation is looked up.
    entity->PropertySet = property_set;
    entity->Pose = MATH_POSE(MATH_VECTOR_3(1, 2, 3), MATH_ROTATION(0, 0, 0, 1));
    entity->Create();

    EXPECT_TRUE(entity->ItIsCreated);
    EXPECT_EQ(entity->Type, 5u);
    EXPECT_STREQ(entity->RepresentationName.GetNameCharacters(), path.c_str());
    ASSERT_TRUE(entity->HasRepresentation());
    EXPECT_EQ(GetRootName(*entity), "judoka_root");
    const SPATIAL_DYNAMIC_OBJECT *graphic_object = entity->Representation->GraphicObject.Get();
    // Attaching also links back: the graphic object knows the entity that owns it.
    EXPECT_EQ(graphic_object->GetOwnerObject(), entity.Get());
    EXPECT_EQ(entity->GetPose().Position, MATH_VECTOR_3(1, 2, 3));

    // The root's subtree (root and bone, three fields each) from "\", then the ground fields.
    ASSERT_EQ(entity->FieldBindingTable.GetCount(), 9);
    // Two nodes of three fields fill the indices 0 to 5, so the ground fields begin at 6. The
    // table holds addresses of the live fields, not copies, which is why the addresses are
    // compared.
    EXPECT_EQ(entity->FieldBindingTable.GetField(0),
              &entity->Representation->GraphicObject->RootNode->Visibility);
    EXPECT_EQ(entity->FieldBindingTable.GetField(6), &entity->GroundInfluence);
    EXPECT_EQ(entity->FieldBindingTable.GetField(7), &entity->GroundTranslationVelocity);
    EXPECT_EQ(entity->FieldBindingTable.GetField(8), &entity->GroundRotationVelocity);
    EXPECT_STREQ(entity->GroundRotationVelocity.GetNameCharacters(), "ground_rotation_velocity");
    // The still value: an axis along Z with a speed of 0, the same that a new entity has as its
    // InitialRotationVelocity.
    EXPECT_EQ(entity->GroundRotationVelocity.GetValue(), MATH_VECTOR_4(0, 0, 1, 0));
    EXPECT_TRUE(Diagnostics.GetDiagnostics().empty());
}

// Create tries the given RepresentationName, then the entity's Name, then the names of its class
// and the classes above it, and stores the one that led to a file.
TEST_F(VirtualPositionableTest, TheRepresentationNameIsSearchedFromTheNameUpTheTypes)
{
    // Each file's root node has a different name, so the name of the loaded root tells which file
    // was taken. No file is written for VIRTUAL_CHARACTER itself, which forces the search one
    // class further up.
    Folder.WriteBytes("fighter.bin", WriteRepresentation("by_name"));
    Folder.WriteBytes("VIRTUAL_POSITIONABLE.bin", WriteRepresentation("by_type"));
    Folder.WriteBytes("other.bin", WriteRepresentation("by_representation_name"));
    Mount();
    struct CASE
    {
        const char *Name;
        const char *RepresentationName;
        const char *ExpectedRepresentationName;
        const char *RootName;
    };
    // In the third case RepresentationName is empty, nobody.bin does not exist and neither does a
    // file for VIRTUAL_CHARACTER, so the search ends at VIRTUAL_POSITIONABLE. The fourth skips the
    // name as well and ends at the same place.
    const CASE cases[] = {
        {"ENTITY_TEST\\fighter", "ENTITY_TEST\\other", "ENTITY_TEST\\other", "by_representation_name"},
        {"ENTITY_TEST\\fighter", "", "ENTITY_TEST\\fighter", "by_name"},
        {"ENTITY_TEST\\nobody", "", "VIRTUAL_POSITIONABLE", "by_type"},
        {"", "", "VIRTUAL_POSITIONABLE", "by_type"}};
    for (const CASE &test : cases)
    {
        // A new character for each case, since Create writes the name it found into
        // RepresentationName and a second Create would start from that.
        VIRTUAL_CHARACTER_REF character(new VIRTUAL_CHARACTER);
        character->Name = PRIMITIVE_NAME(test.Name);
        character->RepresentationName = PRIMITIVE_NAME(test.RepresentationName);
        character->Create();
        EXPECT_STREQ(character->RepresentationName.GetNameCharacters(), test.ExpectedRepresentationName)
            << test.Name;
        EXPECT_EQ(GetRootName(*character), test.RootName) << test.Name;
    }
}

// The folder is not mounted and holds no file, so each candidate of the search fails.
TEST_F(VirtualPositionableTest, WithoutAnyFileTheNameStaysEmptyAndThePoolFindsNothing)
{
    VIRTUAL_CHARACTER_REF character(new VIRTUAL_CHARACTER);
    character->Name = PRIMITIVE_NAME("nobody_at_all");
    character->Create();
    EXPECT_TRUE(character->RepresentationName.IsEmpty());
    EXPECT_FALSE(character->HasRepresentation());
    EXPECT_FALSE(character->IsLocatable());
    // Creation still asks for a representation, now with the empty name, which leaves the two
    // spaces in the text. The single "|" at the end shows that it was reported once.
    EXPECT_EQ(Diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Abort, "|"), "file  not found|");
}

TEST_F(VirtualPositionableTest, ADerivedClassOverridesAreHonouredByCreateAndUpdate)
{
    Folder.WriteBytes("pair.bin", WriteRepresentation("pair_model"));
    COUNTED_REF_TO_<TEST_PAIR> pair(new TEST_PAIR);
    // The own root has another name than the model's and, unlike the model, no child.
    pair->OwnRootNode->SetName(PRIMITIVE_NAME("pair_root"));
    pair->RepresentationName = PRIMITIVE_NAME(Folder.GetPhysicalPath("pair").GetCharacters());
    pair->Create();
    EXPECT_EQ(pair->BindingCallCount, 1);
    // Bindings come from the pair's own root node: its three fields, then the ground fields.
    ASSERT_EQ(pair->FieldBindingTable.GetCount(), 6);
    EXPECT_EQ(pair->FieldBindingTable.GetField(0), &pair->OwnRootNode->Visibility);
    // Update hands its step to the virtual UpdatePose; 0.25 is exact in binary, so the comparison
    // needs no tolerance.
    pair->Update(0.25f);
    EXPECT_EQ(pair->UpdatedStep, 0.25f);
}

TEST_F(VirtualPositionableTest, PosesMoveTheDrawnNodeAndThePoseAttributeStaysInitial)
{
    VIRTUAL_POSITIONABLE_REF entity(new VIRTUAL_POSITIONABLE);
    // Setting the representation by hand skips Create, so no file is needed and no property set is
    // applied.
    entity->SetRepresentation(MakeRepresentation(true, false).Get());
    entity->Pose = MATH_POSE(MATH_VECTOR_3(1, 0, 0), MATH_ROTATION());
    // Reset is what carries Pose to the drawn node; GetPose reads the node, not the attribute.
    entity->Reset();
    EXPECT_EQ(entity->GetPose().Position, MATH_VECTOR_3(1, 0, 0));

    MATH_ROTATION quarter_turn;
    quarter_turn.SetFromAxisAngle(MATH_VECTOR_3(0, 1, 0), 1.5707964f);
    // Move with a zero angular speed keeps the rotation and moves by v t.
    entity->Move(MATH_VECTOR_3(2, 0, 0), MATH_VECTOR_4(0, 1, 0, 0), 0.5f);
    EXPECT_TRUE(IsNear(entity->GetPose().Position, MATH_VECTOR_3(2, 0, 0)));
    EXPECT_TRUE(IsNear(entity->GetPose().Orientation, MATH_ROTATION()));
    // Half a second at pi radians per second is a turn of pi / 2 about Y.
    entity->Move(MATH_VECTOR_3(0, 0, 0), MATH_VECTOR_4(0, 1, 0, 3.1415927f), 0.5f);
    EXPECT_TRUE(IsNear(entity->GetPose().Orientation, quarter_turn));
    // The turn multiplies on the right: a second axis turns about the entity's own frame.
    MATH_ROTATION x_turn;
    x_turn.SetFromAxisAngle(MATH_VECTOR_3(1, 0, 0), 1.5707964f);
    MATH_ROTATION expected;
    expected.SetProduct(quarter_turn, x_turn);
    entity->Move(MATH_VECTOR_3(0, 0, 0), MATH_VECTOR_4(1, 0, 0, 3.1415927f), 0.5f);
    EXPECT_TRUE(IsNear(entity->GetPose().Orientation, expected));

    // Locally the velocity turns with the entity: its Z axis after the turns.
    entity->SetRotation(quarter_turn);
    MATH_MATRIX_3X3 matrix;
    quarter_turn.GetMatrix3x3(matrix);
    MATH_VECTOR_3 local_step;
    // The step is computed as a row vector times the matrix, the order in which the entity turns
    // its velocity. Taking it from the matrix keeps the test free of a sign written by hand.
    local_step.SetProduct(MATH_VECTOR_3(0, 0, 1), matrix);
    entity->MoveLocally(MATH_VECTOR_3(0, 0, 1), MATH_VECTOR_4(0, 1, 0, 0), 1.0f);
    EXPECT_TRUE(IsNear(entity->GetPose().Position, MATH_VECTOR_3(2, 0, 0) + local_step));
    // After all these moves the attribute still holds the place given before Reset, so another
    // Reset would return the entity there.
    EXPECT_EQ(entity->Pose.Position, MATH_VECTOR_3(1, 0, 0));

    // Writing the current translation marks nothing; another one does.
    SPATIAL_DYNAMIC_HIERARCHY_NODE *node = entity->Representation->GraphicObject->TransformRootNode.Get();
    // The moves above have raised the flag, so it is cleared to make the next write alone answer
    // for it.
    node->Translation.ClearItHasChanged();
    entity->SetPosition(entity->GetPose().Position);
    EXPECT_FALSE(node->Translation.ItHasChanged());
    entity->SetPosition(MATH_VECTOR_3(7, 7, 7));
    EXPECT_TRUE(node->Translation.ItHasChanged());
    // The points differ by 2 along Z, which gives the square 4 and the distance 2.
    EXPECT_EQ(entity->GetSquaredDistance(MATH_VECTOR_3(7, 7, 9)), 4.0f);
    EXPECT_EQ(entity->GetDistance(MATH_VECTOR_3(7, 7, 9)), 2.0f);
    EXPECT_TRUE(Diagnostics.GetDiagnostics().empty());
}

TEST_F(VirtualPositionableTest, TheSolidObjectTakesThePoseAndGivesBackTheOrigin)
{
    VIRTUAL_POSITIONABLE_REF entity(new VIRTUAL_POSITIONABLE);
    entity->SetRepresentation(MakeRepresentation(true, true).Get());
    MATH_ROTATION rotation;
    // A turn about Z would swing the offset below away from the Y axis if the offset were turned
    // with the entity, so the expected solid position also shows that it is added unturned.
    rotation.SetFromAxisAngle(MATH_VECTOR_3(0, 0, 1), 0.5f);
    entity->Pose = MATH_POSE(MATH_VECTOR_3(1, 2, 3), rotation);
    entity->SolidCenterOffset = MATH_VECTOR_3(0, 1, 0);
    entity->InitialTranslationVelocity = MATH_VECTOR_3(3, 0, 4);
    entity->InitialRotationVelocity = MATH_VECTOR_4(0, 1, 0, 2);
    // One Reset gives the solid its position, rotation and both velocities, and places the drawn
    // node too.
    entity->Reset();
    const SOLID_CONTROLLABLE_OBJECT &solid_object = *entity->Representation->SolidObject;
    // The pose (1, 2, 3) plus the offset (0, 1, 0) gives (1, 3, 3), while the drawn node checked
    // further down stays at (1, 2, 3).
    EXPECT_EQ(solid_object.GetPosition(), MATH_VECTOR_3(1, 3, 3));
    EXPECT_EQ(solid_object.GetRotation(), rotation);
    EXPECT_EQ(solid_object.GetAngularVelocity(), MATH_VECTOR_4(0, 1, 0, 2));
    EXPECT_EQ(entity->GetSolidPosition(), MATH_VECTOR_3(1, 3, 3));
    EXPECT_EQ(entity->GetSolidVelocity(), MATH_VECTOR_3(3, 0, 4));
    // The velocity (3, 0, 4) has the length 5, and divided by it the direction (0.6, 0, 0.8).
    EXPECT_EQ(entity->GetSolidSpeed(), 5.0f);
    EXPECT_TRUE(IsNear(entity->GetSolidVelocityDirection(), MATH_VECTOR_3(0.6f, 0, 0.8f)));
    EXPECT_EQ(entity->GetSolidDistance(MATH_VECTOR_3(1, 3, 5)), 2.0f);
    EXPECT_EQ(entity->GetPose().Position, MATH_VECTOR_3(1, 2, 3));

    // The solid pose is the origin, so an update puts the drawn node there.
    entity->Update(0.1f);
    // The drawn node has lost the (1, 2, 3) of the reset: with a solid object present, Update
    // overwrites it whatever GetSolidPosition said before.
    EXPECT_EQ(entity->GetPose().Position, MATH_VECTOR_3(0, 0, 0));
    EXPECT_EQ(entity->GetPose().Orientation, MATH_ROTATION());
    // Checked only for its silence: with a solid object present an impact reports nothing.
    entity->ApplyImpact(GEOMETRIC_SEGMENT{MATH_VECTOR_3(0, 0, 0), MATH_VECTOR_3(1, 0, 0)});
    EXPECT_TRUE(Diagnostics.GetDiagnostics().empty());
}

TEST_F(VirtualPositionableTest, OperationsOnAMissingPartReportAndDoNothing)
{
    VIRTUAL_POSITIONABLE_REF entity(new VIRTUAL_POSITIONABLE);
    // The representation exists but has neither part, which is a different case from an entity
    // with no representation at all.
    entity->SetRepresentation(MakeRepresentation(false, false).Get());
    entity->Reset();
    entity->Update(0.1f);
    EXPECT_TRUE(Diagnostics.GetDiagnostics().empty()) << "the pushes test for the parts";
    // No root node means no node fields, so the table holds just the three fields that belong to
    // the entity itself.
    entity->AttachRepresentation();
    EXPECT_EQ(entity->FieldBindingTable.GetCount(), 3) << "only the ground fields";

    struct CASE
    {
        const char *Name;
        // The lambdas hold the entity by reference, so it has to be declared before the table and
        // outlive it.
        std::function<void()> Operation;
    };
    const CASE cases[] = {
        {"GetPose", [&] { EXPECT_EQ(entity->GetPose().Position, MATH_VECTOR_3(0, 0, 0)); }},
        {"SetPose", [&] { entity->SetPose(MATH_POSE()); }},
        {"Move", [&] { entity->Move(MATH_VECTOR_3(1, 0, 0), MATH_VECTOR_4(0, 0, 1, 0), 1.0f); }},
        {"SetPosition", [&] { entity->SetPosition(MATH_VECTOR_3(1, 0, 0)); }},
        {"IsVisible", [&] { EXPECT_FALSE(entity->IsVisible()); }},
        {"GetSolidPosition", [&] { EXPECT_EQ(entity->GetSolidPosition(), MATH_VECTOR_3(0, 0, 0)); }},
        {"GetSolidSpeed", [&] { EXPECT_EQ(entity->GetSolidSpeed(), 0.0f); }},
        {"ApplyImpact", [&] {
             entity->ApplyImpact(GEOMETRIC_SEGMENT{MATH_VECTOR_3(0, 0, 0), MATH_VECTOR_3(1, 0, 0)});
         }}};
    for (const CASE &test : cases)
    {
        // Clearing before each operation makes the count belong to that operation alone.
        Diagnostics.Clear();
        test.Operation();
        // Exactly one report is asked for, even from an operation such as Move that depends on the
        // old pose to make a new one. Operations that return a value give zero, the origin or
        // false.
        EXPECT_EQ(Diagnostics.GetCount(DIAGNOSTIC_KIND::Abort), 1) << test.Name;
        EXPECT_FALSE(IsErrorPending()) << test.Name;
    }
}

// Position and rotation are compared with the old value separately, and each is written and
// flagged only if its own comparison finds a difference.
TEST_F(VirtualPositionableTest, APoseWriteRaisesTheFlagOfEachFieldThatDiffersAsItsOwnEqualityTells)
{
    // A NaN is unequal to itself, so writing the same NaN again counts as a change and raises the
    // flag.
    const REAL32 nan = std::nanf("");
    const MATH_VECTOR_3 place(1, 2, 3);
    const MATH_ROTATION turn(0.5f, 0.5f, 0.5f, 0.5f);
    // Held is what the node contains before the write and Written what is passed to it; the two
    // flags tell which of the fields should be marked.
    struct CASE
    {
        const char *Name;
        MATH_POSE Held;
        MATH_POSE Written;
        bool ItChangesPosition;
        bool ItChangesRotation;
    };
    // In the second case -0 equals +0, so nothing is marked and the node keeps +0. In the case
    // "rotation W" only the sign of one component differs, which is enough to mark the rotation
    // though not the position.
    const CASE cases[] = {
        {"equal", MATH_POSE(place, turn), MATH_POSE(place, turn), false, false},
        {"-0 over +0", MATH_POSE(MATH_VECTOR_3(0, 2, 3), MATH_ROTATION(0, 0, 0, 1)),
         MATH_POSE(MATH_VECTOR_3(-0.0f, 2, 3), MATH_ROTATION(-0.0f, 0, 0, 1)), false, false},
        {"position X", MATH_POSE(place, turn), MATH_POSE(MATH_VECTOR_3(9, 2, 3), turn), true, false},
        {"position Z", MATH_POSE(place, turn), MATH_POSE(MATH_VECTOR_3(1, 2, 9), turn), true, false},
        {"rotation W", MATH_POSE(place, turn), MATH_POSE(place, MATH_ROTATION(0.5f, 0.5f, 0.5f, -0.5f)),
         false, true},
        {"both", MATH_POSE(place, turn), MATH_POSE(MATH_VECTOR_3(1, 9, 3), MATH_ROTATION()), true, true},
        {"NaN held and written", MATH_POSE(MATH_VECTOR_3(nan, 2, 3), turn),
         MATH_POSE(MATH_VECTOR_3(nan, 2, 3), turn), true, false},
        {"NaN rotation", MATH_POSE(place, MATH_ROTATION(0, 0, 0, nan)),
         MATH_POSE(place, MATH_ROTATION(0, 0, 0, nan)), false, true},
    };
    // One entity serves all cases, because the loop sets the node's values and flags anew before
    // each write.
    VIRTUAL_POSITIONABLE_REF entity(new VIRTUAL_POSITIONABLE);
    entity->SetRepresentation(MakeRepresentation(true, false).Get());
    SPATIAL_DYNAMIC_HIERARCHY_NODE &node = *entity->Representation->GraphicObject->TransformRootNode;
    // Each way of writing a pose: directly, and by a reset from Pose.
    const std::function<void(const MATH_POSE &)> writers[] = {[&](const MATH_POSE &pose)
                                                              { entity->SetPose(pose); },
                                                              [&](const MATH_POSE &pose)
                                                              {
                                                                  // Reset takes its pose from the attribute, so the
                                                                  // pose has to be stored first. This path must mark
                                                                  // the same fields as SetPose does.
                                                                  entity->Pose = pose;
                                                                  entity->Reset();
                                                              }};
    for (const auto &write : writers)
    {
        for (const CASE &test : cases)
        {
            // Writes the stored values directly instead of through the entity, so that the
            // starting state does not depend on the comparison being tested. The flags are cleared
            // after that.
            node.Translation.Value = test.Held.Position;
            node.Rotation.Value = test.Held.Orientation;
            node.Translation.ClearItHasChanged();
            node.Rotation.ClearItHasChanged();
            write(test.Written);
            EXPECT_EQ(node.Translation.ItHasChanged(), test.ItChangesPosition) << test.Name;
            EXPECT_EQ(node.Rotation.ItHasChanged(), test.ItChangesRotation) << test.Name;
            // A write that changes nothing keeps the held bits (-0 stays +0).
            const MATH_POSE &expected_bits = test.ItChangesPosition ? test.Written : test.Held;
            // Bytes are compared because == cannot serve here: it would take -0 for +0, and would
            // find a NaN different from its own copy.
            EXPECT_EQ(std::memcmp(&node.Translation.Value, &expected_bits.Position, sizeof(MATH_VECTOR_3)), 0)
                << test.Name;
            const MATH_POSE &expected_turn = test.ItChangesRotation ? test.Written : test.Held;
            EXPECT_EQ(std::memcmp(&node.Rotation.Value, &expected_turn.Orientation, sizeof(MATH_ROTATION)), 0)
                << test.Name;
        }
    }
    EXPECT_TRUE(Diagnostics.GetDiagnostics().empty());
}

TEST_F(VirtualPositionableTest, AResetWithoutATransformRootNodeReportsOnceAndStillPlacesTheSolid)
{
    VIRTUAL_POSITIONABLE_REF entity(new VIRTUAL_POSITIONABLE);
    entity->SetRepresentation(MakeRepresentation(true, true).Get());
    // This second reference keeps the node alive after the graphic object lets go of it, so that
    // the test can still look at its translation.
    SPATIAL_DYNAMIC_HIERARCHY_NODE_REF node = entity->Representation->GraphicObject->TransformRootNode;
    ASSERT_FALSE(node.IsNull());
    entity->Representation->GraphicObject->TransformRootNode = nullptr;
    const MATH_VECTOR_3 old_translation = node->Translation.GetValue();
    entity->Pose = MATH_POSE(MATH_VECTOR_3(4, 5, 6), MATH_ROTATION());
    entity->Reset();
    // The missing node is reported once for the whole reset, not once for position and once for
    // rotation.
    EXPECT_EQ(Diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Abort, "|"),
              "can't validate the graphic object has a transform root node|");
    EXPECT_EQ(node->Translation.GetValue(), old_translation);
    // The solid is placed although the graphic push failed; its offset is zero here, so it gets
    // the pose's position itself.
    EXPECT_EQ(entity->Representation->SolidObject->GetPosition(), MATH_VECTOR_3(4, 5, 6));
    EXPECT_FALSE(IsErrorPending());
}

TEST_F(VirtualPositionableTest, VisibilityNameAndOverlapGoThroughTheGraphicObject)
{
    VIRTUAL_POSITIONABLE_REF entity(new VIRTUAL_POSITIONABLE);
    entity->SetRepresentation(MakeRepresentation(true, false).Get());
    SPATIAL_DYNAMIC_OBJECT &graphic_object = *entity->Representation->GraphicObject;
    EXPECT_TRUE(entity->IsVisible());
    graphic_object.ItIsVisible.ClearItHasChanged();
    // A new graphic object is already visible, so 1 repeats the held value and must not mark the
    // field.
    entity->SetVisibility(1.0f);
    EXPECT_FALSE(graphic_object.ItIsVisible.ItHasChanged());
    entity->SetVisibility(0.0f);
    EXPECT_FALSE(entity->IsVisible());
    EXPECT_TRUE(graphic_object.ItIsVisible.ItHasChanged());
    // Hiding reaches two places: the object's own flag and the visibility field of its root node.
    EXPECT_EQ(graphic_object.RootNode->Visibility.GetValue(), 0.0f);

    // The name is kept by the entity and also passed to the graphic root node, so both have to be
    // checked.
    entity->SetName(PRIMITIVE_NAME("renamed"));
    EXPECT_STREQ(entity->Name.GetNameCharacters(), "renamed");
    EXPECT_EQ(GetRootName(*entity), "renamed");

    // The radii 1 and 2 add up to 3. Centres 3 apart touch and count as overlapping, while 3.1
    // apart do not.
    graphic_object.SetBoundingSphere(GEOMETRIC_SPHERE(MATH_VECTOR_3(0, 0, 0), 1.0f));
    EXPECT_TRUE(entity->OverlapsSphere(GEOMETRIC_SPHERE(MATH_VECTOR_3(3, 0, 0), 2.0f))) << "touching";
    EXPECT_FALSE(entity->OverlapsSphere(GEOMETRIC_SPHERE(MATH_VECTOR_3(3.1f, 0, 0), 2.0f)));
    EXPECT_FALSE(entity->OverlapsVolume(GEOMETRIC_OBJECT()));
}

TEST_F(VirtualPositionableTest, ScriptAndDumpLinesAreExact)
{
    VIRTUAL_POSITIONABLE_REF entity(new VIRTUAL_POSITIONABLE);
    entity->Name = PRIMITIVE_NAME("post");
    MATH_ROTATION rotation;
    // Half a radian about Y is 28.65 degrees, the number in the script lines; the dump prints the
    // same angle in radians as 0.50.
    rotation.SetFromEuler(0.0f, 0.5f, 0.0f);
    entity->Pose = MATH_POSE(MATH_VECTOR_3(1.5f, -2, 0.25f), rotation);
    PRIMITIVE_TEXT text;
    // There is no representation yet, so the position comes from Pose and no line for
    // RepresentationName is written. The indentation argument 3 leaves the lines as they are.
    entity->WriteScript(text, 3);
    EXPECT_STREQ(text.GetCharacters(),
                 "set_position( 1.500, -2.000, 0.250 )\nset_orientation( 0.00, 28.65, 0.00 )\n");

    entity->RepresentationName = PRIMITIVE_NAME("post_model");
    entity->SetRepresentation(MakeRepresentation(true, true).Get());
    // Moves the drawn node away from Pose, so the texts below show which of the two each number is
    // taken from.
    entity->SetPose(MATH_POSE(MATH_VECTOR_3(4, 5, 6), rotation));
    entity->SolidCenterOffset = MATH_VECTOR_3(0, 0.5f, 0);
    // The solid is placed from Pose and not from the drawn node: (1.5, -2, 0.25) plus the offset
    // of 0.5 in Y gives the (1.50,-1.50,0.25) in the dump.
    entity->PushPoseToSolid();
    text.SetEmpty();
    entity->WriteScript(text, 0);
    EXPECT_STREQ(text.GetCharacters(),
                 "RepresentationName = \"post_model\"\nset_position( 4.000, 5.000, 6.000 )\n"
                 "set_orientation( 0.00, 28.65, 0.00 )\n");

    // Empties the collector so that the dump's lines stand alone in it.
    Diagnostics.Clear();
    entity->Dump(1);
    // The address differs from run to run, so the expected text is built with the same %p format.
    char address[32];
    std::snprintf(address, sizeof(address), "%p", static_cast<void *>(entity.Get()));
    EXPECT_EQ(
        Diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Log),
        std::string("\tVIRTUAL_POSITIONABLE(") + address +
            ") : name=post, file=post_model\n\t\tspatial=(4.00,5.00,6.00) rot(0.00,0.50,0.00), "
            "solid=(1.50,-1.50,0.25) rot(0.00,0.50,0.00) offset(0.00,0.50,0.00) initial(1.50,-2.00,0.25)\n");

    Diagnostics.Clear();
    // A plain entity has no file, pose or solid to show, so its dump ends after the name; depth 0
    // puts no tab in front.
    VIRTUAL_ENTITY_REF plain(new VIRTUAL_ENTITY);
    plain->Name = PRIMITIVE_NAME("plain");
    plain->Dump(0);
    std::snprintf(address, sizeof(address), "%p", static_cast<void *>(plain.Get()));
    EXPECT_EQ(Diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Log),
              std::string("VIRTUAL_ENTITY(") + address + ") : name=plain\n");
}

TEST_F(VirtualPositionableTest, ACopyTakesNothingOfTheEntity)
{
    // Each field is set to something other than its default, so that a value carried over by the
    // copy would be noticed.
    VIRTUAL_POSITIONABLE original;
    original.Name = PRIMITIVE_NAME("original");
    original.Type = 9;
    original.RepresentationName = PRIMITIVE_NAME("model");
    original.SetRepresentation(MakeRepresentation(true, false).Get());
    original.Pose.Position = MATH_VECTOR_3(1, 1, 1);
    original.ItIsCreated = true;
    const VIRTUAL_POSITIONABLE copy(original);
    EXPECT_TRUE(copy.Name.IsEmpty());
    EXPECT_EQ(copy.Type, 0u);
    EXPECT_TRUE(copy.RepresentationName.IsEmpty());
    EXPECT_FALSE(copy.HasRepresentation());
    EXPECT_FALSE(copy.ItIsCreated);
    EXPECT_EQ(copy.Pose.Position, MATH_VECTOR_3(0, 0, 0));
    // The default is not the zero vector: the axis stays a unit vector along Z and only the speed
    // is 0, so a copy filled with zeros would fail here.
    EXPECT_EQ(copy.InitialRotationVelocity, MATH_VECTOR_4(0, 0, 1, 0));
}

namespace
{
// Classes that redeclare one pose hook each, or none, or one through an ancestor.
class TEST_OWN_UPDATE : public VIRTUAL_POSITIONABLE
{
public:
    // The bodies in these classes are empty because only the fact that a function is redeclared
    // matters; the tests ask about the hooks and never run them.
    void Update(REAL32) override {}
};
class TEST_OWN_UPDATE_POSE : public VIRTUAL_POSITIONABLE
{
public:
    void UpdatePose(REAL32) override {}
};
class TEST_OWN_RESET : public VIRTUAL_POSITIONABLE
{
public:
    void Reset() override {}
};
class TEST_OWN_PUSH_TO_SOLID : public VIRTUAL_POSITIONABLE
{
public:
    void PushPoseToSolid() override {}
};
class TEST_OWN_PUSH_TO_GRAPHIC : public VIRTUAL_POSITIONABLE
{
public:
    void PushPoseToGraphic() override {}
};
// Overrides a virtual function that is no pose hook, to show that such an override does not count.
class TEST_NO_HOOK : public VIRTUAL_POSITIONABLE
{
public:
    void WriteScript(PRIMITIVE_TEXT &, INT32) const override {}
};
// Declares nothing itself; what makes its reset not plain is the PushPoseToGraphic it inherits.
class TEST_INHERITED_HOOK : public TEST_OWN_PUSH_TO_GRAPHIC
{
};
} // namespace

// Update and UpdatePose decide whether the update is plain; Reset, PushPoseToSolid and
// PushPoseToGraphic decide it for the reset. An override in one group leaves the other plain.
TEST_F(VirtualPositionableTest, PoseHooksArePlainOnlyWhereNoClassOnTheWayRedeclaresThem)
{
    struct CASE
    {
        const char *Name;
        VIRTUAL_POSE_HOOKS Hooks;
        bool ItUpdatesPlainly;
        bool ItResetsPlainly;
    };
    // The last case redeclares UpdatePose and so loses the plain update, but its own GetRootNode
    // and InitializeFieldBindings do not touch the reset.
    const CASE cases[] = {
        {"the positionable", VIRTUAL_POSITIONABLE::GetPoseHooksOf<VIRTUAL_POSITIONABLE>(), true, true},
        {"own Update", VIRTUAL_POSITIONABLE::GetPoseHooksOf<TEST_OWN_UPDATE>(), false, true},
        {"own UpdatePose", VIRTUAL_POSITIONABLE::GetPoseHooksOf<TEST_OWN_UPDATE_POSE>(), false, true},
        {"own Reset", VIRTUAL_POSITIONABLE::GetPoseHooksOf<TEST_OWN_RESET>(), true, false},
        {"own PushPoseToSolid", VIRTUAL_POSITIONABLE::GetPoseHooksOf<TEST_OWN_PUSH_TO_SOLID>(), true, false},
        {"own PushPoseToGraphic", VIRTUAL_POSITIONABLE::GetPoseHooksOf<TEST_OWN_PUSH_TO_GRAPHIC>(), true,
         false},
        {"another hook only", VIRTUAL_POSITIONABLE::GetPoseHooksOf<TEST_NO_HOOK>(), true, true},
        {"a hook of the ancestor", VIRTUAL_POSITIONABLE::GetPoseHooksOf<TEST_INHERITED_HOOK>(), true, false},
        {"the game's kind of character", VIRTUAL_POSITIONABLE::GetPoseHooksOf<TEST_PAIR>(), false, true},
    };
    for (const CASE &test : cases)
    {
        EXPECT_EQ(test.Hooks.ItUpdatesPlainly, test.ItUpdatesPlainly) << test.Name;
        EXPECT_EQ(test.Hooks.ItResetsPlainly, test.ItResetsPlainly) << test.Name;
    }
}

TEST_F(VirtualPositionableTest, PoseHooksAreFoundForTheExactClassEnteredOnly)
{
    // A class not entered, even one deriving from an entered class, runs every hook through its
    // virtual call.
    VIRTUAL_POSITIONABLE::RegisterPoseHooks<TEST_OWN_PUSH_TO_GRAPHIC>();
    // The base class is not entered by this test, yet its hooks are found as plain.
    const VIRTUAL_POSITIONABLE plain;
    const TEST_OWN_PUSH_TO_GRAPHIC entered;
    const TEST_INHERITED_HOOK derived;
    const TEST_NO_HOOK not_entered;
    EXPECT_TRUE(VIRTUAL_POSITIONABLE::FindPoseHooks(plain).ItUpdatesPlainly);
    EXPECT_TRUE(VIRTUAL_POSITIONABLE::FindPoseHooks(plain).ItResetsPlainly);
    EXPECT_TRUE(VIRTUAL_POSITIONABLE::FindPoseHooks(entered).ItUpdatesPlainly);
    EXPECT_FALSE(VIRTUAL_POSITIONABLE::FindPoseHooks(entered).ItResetsPlainly);
    // Asked by type, TEST_INHERITED_HOOK has a plain update. Looked up by object it is unknown,
    // since only its base was entered, and unknown classes get false for both answers; that costs
    // virtual calls but never skips an override.
    EXPECT_FALSE(VIRTUAL_POSITIONABLE::FindPoseHooks(derived).ItUpdatesPlainly);
    EXPECT_FALSE(VIRTUAL_POSITIONABLE::FindPoseHooks(not_entered).ItUpdatesPlainly);
    EXPECT_FALSE(VIRTUAL_POSITIONABLE::FindPoseHooks(not_entered).ItResetsPlainly);
}
