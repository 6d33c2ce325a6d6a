/*
 * Tests the kinds of entity built on the common entity classes: camera, character, collectable,
 * mark and grid, together with the contact filter that accepts or refuses entities. Most tests set
 * public fields, call one update or reset method and compare what reached the object behind the
 * entity, such as a perspective camera, a solid body or the current render target. The fixture
 * installs its own render target for the length of a test, since cameras write to whichever is
 * current. The last test runs the module entry and checks which types it builds and which remain
 * placeholders.
 */
#include "KERNEL/COMMON/META/COLLECTION/meta_text.h"
#include "KERNEL/COMMON/META/STREAM/TEST/meta_test_memory_stream.h"
#include "KERNEL/COMMON/META/TEST/meta_test_registration.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "KERNEL/COMMON/SPATIAL/spatial_perspective_camera.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_object.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"
#include "PHYSICS/COMMON/SOLID/solid_controllable_object.h"
#include "WORLD/COMMON/VIRTUAL/virtual_camera.h"
#include "WORLD/COMMON/VIRTUAL/virtual_character.h"
#include "WORLD/COMMON/VIRTUAL/virtual_collectable.h"
#include "WORLD/COMMON/VIRTUAL/virtual_contact_filter.h"
#include "WORLD/COMMON/VIRTUAL/virtual_cube.h"
#include "WORLD/COMMON/VIRTUAL/virtual_entity_reference.h"
#include "WORLD/COMMON/VIRTUAL/virtual_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
// A representation whose graphic object has a root node, with a solid object when asked.
VIRTUAL_DYNAMIC_OBJECT_REF MakeRepresentation(bool it_has_solid_object)
{
    VIRTUAL_DYNAMIC_OBJECT_REF representation(new VIRTUAL_DYNAMIC_OBJECT);
    GRAPHIC_DYNAMIC_OBJECT *graphic_object = new GRAPHIC_DYNAMIC_OBJECT;
    graphic_object->SetRootNode(new SPATIAL_DYNAMIC_HIERARCHY_NODE);
    representation->GraphicObject = graphic_object;
    // Characters need a solid body to control, while the collectable and the grid are tested
    // without one, so SolidObject stays null unless asked for.
    if (it_has_solid_object)
        representation->SolidObject = new SOLID_CONTROLLABLE_OBJECT;
    return representation;
}

// Compares component by component with a tolerance of 0.00001. Two rotations whose components have
// opposite signs count as different here, even if they turn things the same way.
bool IsNear(const MATH_ROTATION &a, const MATH_ROTATION &b)
{
    return std::fabs(a.X - b.X) < 1e-5f && std::fabs(a.Y - b.Y) < 1e-5f && std::fabs(a.Z - b.Z) < 1e-5f &&
           std::fabs(a.W - b.W) < 1e-5f;
}

// Makes a render target of the test's own current while it lives.
class TEST_RENDER_TARGET : public GRAPHIC_RENDER_TARGET
{
public:
    // Setting the current target returns the one before it, which the destructor puts back, so
    // nested targets must end in reverse order. The zone index starts at 7 so that a camera
    // writing 0 can be noticed.
    TEST_RENDER_TARGET() : Previous(SetCurrentRenderTarget(this)) { CameraZoneIndex = 7; }
    ~TEST_RENDER_TARGET() { SetCurrentRenderTarget(Previous); }

private:
    GRAPHIC_RENDER_TARGET *Previous;
};

class VirtualEntityKindTest : public testing::Test
{
protected:
    void TearDown() override { ClearPendingError(); }

    TEST_DIAGNOSTICS Diagnostics;
    TEST_RENDER_TARGET RenderTarget;
};

// A receiver whose query method accepts the entities named "wanted".
class TEST_RECEIVER : public META_OBJECT
{
public:
    // Has the shape that the query filter's connection calls: the receiver first, then the entity.
    // The receiver is not used, so the answer depends on the entity's name alone.
    static bool AcceptsWanted(META_OBJECT *, VIRTUAL_ENTITY &entity)
    {
        return std::string(entity.Name.GetNameCharacters()) == "wanted";
    }
};
} // namespace

// Creation through the type must give a ready camera, with its perspective camera made from the
// class-wide values. The entity alone holds the eye and target defaults; angle and plane distances
// are read back from the perspective camera.
TEST_F(VirtualEntityKindTest, ACameraIsCreatedWithAPerspectiveCameraOfTheClassWideValues)
{
    COUNTED_REF_TO_<VIRTUAL_CAMERA> camera(
        static_cast<VIRTUAL_CAMERA *>(VIRTUAL_CAMERA::GetStaticMetaType()->New()));
    ASSERT_FALSE(camera.IsNull());
    EXPECT_TRUE(camera->ItIsCreated);
    EXPECT_EQ(camera->EyePosition, MATH_VECTOR_3(0, 0, -15));
    EXPECT_EQ(camera->TargetPosition, MATH_VECTOR_3(0, 0, 0));
    const SPATIAL_PERSPECTIVE_CAMERA *perspective_camera = camera->GetPerspectiveCamera();
    ASSERT_NE(perspective_camera, nullptr);
    // The class-wide angle is in degrees and the matrix keeps radians: 54 times 0.017453292 is
    // about 0.942. The comparison is exact, so the conversion must use this same factor in 32-bit
    // arithmetic.
    EXPECT_EQ(perspective_camera->PerspectiveMatrix.YAngle.GetValue(), 54.0f * 0.017453292f);
    EXPECT_EQ(perspective_camera->PerspectiveMatrix.NearPlaneDistance.GetValue(), 0.01f);
    EXPECT_EQ(perspective_camera->PerspectiveMatrix.FarPlaneDistance.GetValue(), 5000.0f);
    EXPECT_EQ(perspective_camera->GetOwnerObject(), nullptr) << "no owner";
    EXPECT_EQ(camera->FieldBindingTable.GetCount(), 0) << "no bindings";
    // The fixture's target began with 7, so 0 shows that creating the camera already wrote to the
    // current render target.
    EXPECT_EQ(RenderTarget.CameraZoneIndex, 0);
    EXPECT_TRUE(camera->Representation->SolidObject.IsNull());

    // The angle is class-wide and read when a camera is made.
    const REAL32 y_angle = VIRTUAL_CAMERA::YAngle;
    VIRTUAL_CAMERA::YAngle = 30.0f;
    COUNTED_REF_TO_<VIRTUAL_CAMERA> later_camera(new VIRTUAL_CAMERA);
    // The class-wide angle is put back right after the construction and before the checks. The
    // first camera must keep its 54 degrees, and the later one must keep 30, about 0.524 radians,
    // although the class value has changed back.
    VIRTUAL_CAMERA::YAngle = y_angle;
    EXPECT_EQ(perspective_camera->PerspectiveMatrix.YAngle.GetValue(), 54.0f * 0.017453292f);
    EXPECT_EQ(later_camera->GetPerspectiveCamera()->PerspectiveMatrix.YAngle.GetValue(),
              30.0f * 0.017453292f);

    // Passing false skips the creation step, so there is no perspective camera yet. Code that
    // handles such a camera has to expect null from GetPerspectiveCamera.
    COUNTED_REF_TO_<VIRTUAL_CAMERA> uncreated(new VIRTUAL_CAMERA(false));
    EXPECT_FALSE(uncreated->ItIsCreated);
    EXPECT_EQ(uncreated->GetPerspectiveCamera(), nullptr);
    EXPECT_TRUE(Diagnostics.GetDiagnostics().empty());
}

TEST_F(VirtualEntityKindTest, ACameraUpdateTakesItsInputsAndWritesOnlyWhatChanged)
{
    COUNTED_REF_TO_<VIRTUAL_CAMERA> camera(new VIRTUAL_CAMERA);
    SPATIAL_PERSPECTIVE_CAMERA &perspective_camera = *camera->GetPerspectiveCamera();
    struct CASE
    {
        const char *Name;
        MATH_VECTOR_3 Eye;
        MATH_VECTOR_3 Target;
        REAL32 Roll;
        MATH_VECTOR_3 Direction;
    };
    // The direction is target minus eye, brought to length one: (3, 0, 4) has length 5 and gives
    // (0.6, 0, 0.8). With the eye on the target there is no direction, and the camera must give a
    // zero vector instead of dividing by a zero length.
    const CASE cases[] = {{"along z", {0, 0, -15}, {0, 0, 0}, 0.0f, {0, 0, 1}},
                          {"eye on target", {1, 2, 3}, {1, 2, 3}, 0.0f, {0, 0, 0}},
                          {"rolled", {0, 0, 0}, {3, 0, 4}, 0.5f, {0.6f, 0, 0.8f}}};
    for (const CASE &test : cases)
    {
        camera->EyePosition = test.Eye;
        camera->TargetPosition = test.Target;
        camera->RollAngle = test.Roll;
        camera->Update(1.0f);
        EXPECT_EQ(camera->CurrentEyePosition, test.Eye) << test.Name;
        EXPECT_LT((camera->ViewDirection - test.Direction).GetLength(), 1e-6f) << test.Name;
        MATH_ROTATION expected;
        // The expected rotation is built from the camera's own direction, which was checked just
        // before. The roll about Z goes in as the second factor of the product; a copy of the
        // unrolled rotation is taken because the result is written over it.
        expected.SetFromDirection(camera->ViewDirection);
        if (test.Roll != 0.0f)
        {
            MATH_ROTATION roll;
            roll.SetZRotation(test.Roll);
            const MATH_ROTATION unrolled = expected;
            expected.SetProduct(unrolled, roll);
        }
        EXPECT_TRUE(IsNear(camera->ViewRotation, expected)) << test.Name;
        EXPECT_EQ(perspective_camera.ObserverMatrix.Position.GetValue(), test.Eye) << test.Name;
        EXPECT_EQ(perspective_camera.ObserverMatrix.TargetPosition.GetValue(), test.Target) << test.Name;
        EXPECT_EQ(perspective_camera.ObserverMatrix.TwistAngle.GetValue(), test.Roll) << test.Name;
    }
    // The inputs still hold the values of the last case. Once the flags are cleared, an update
    // with the same inputs must not raise them again, since a needless write would mark the values
    // as changed for whatever depends on them.
    perspective_camera.ObserverMatrix.Position.ClearItHasChanged();
    perspective_camera.ObserverMatrix.TargetPosition.ClearItHasChanged();
    camera->Update(1.0f);
    EXPECT_FALSE(perspective_camera.ObserverMatrix.Position.ItHasChanged());
    EXPECT_FALSE(perspective_camera.ObserverMatrix.TargetPosition.ItHasChanged());

    // Reset hands the camera's position to the render target.
    camera->Reset();
    // The eye is at the origin because the last case of the table left it there.
    EXPECT_EQ(RenderTarget.EyePosition, MATH_VECTOR_3(0, 0, 0));
    camera->EyePosition = MATH_VECTOR_3(5, 6, 7);
    camera->Update(1.0f);
    // A value other than 0 is set first, so the check after Reset shows that the index is written
    // on each reset and not only when the camera is created.
    RenderTarget.CameraZoneIndex = 3;
    camera->Reset();
    EXPECT_EQ(RenderTarget.EyePosition, MATH_VECTOR_3(5, 6, 7));
    EXPECT_EQ(RenderTarget.CameraZoneIndex, 0);

    // A view rotation looks along its Z axis from the eye, rolled by its third angle.
    MATH_ROTATION view;
    // Only the third angle is given, so the view still looks along Z. The target lands one unit
    // ahead of the eye: (5, 6, 7) plus (0, 0, 1) is (5, 6, 8), and 0.25 goes into the roll angle.
    view.SetFromEuler(0.0f, 0.0f, 0.25f);
    camera->SetViewRotation(view);
    EXPECT_LT((camera->TargetPosition - MATH_VECTOR_3(5, 6, 8)).GetLength(), 1e-5f);
    EXPECT_NEAR(camera->RollAngle, 0.25f, 1e-5f);
    EXPECT_TRUE(Diagnostics.GetDiagnostics().empty());
}

// UpdateSolidControl carries the character's settings over to its body. The table covers the
// velocity switches, and the part below covers the speed force, the held rotation and the
// direction.
TEST_F(VirtualEntityKindTest, ACharacterSetsTheSwitchesAndValuesOfItsBody)
{
    struct CASE
    {
        const char *Name;
        bool ItControlsSolid;
        bool Switches[4];
        bool ExpectedSwitches[3];
        MATH_VECTOR_3 ExpectedCommand;
    };
    // The four switches are X, Y, Z and speed keeping. A component of the commanded velocity (1,
    // 2, 3) reaches the body only if its switch is on, so "x and z" gives (1, 0, 3). Without
    // control of the solid all switches count as off, and keeping the speed switches on no
    // component by itself.
    const CASE cases[] = {
        {"no control", false, {true, true, true, true}, {false, false, false}, {0, 0, 0}},
        {"no switch", true, {false, false, false, false}, {false, false, false}, {0, 0, 0}},
        {"y only", true, {false, true, false, false}, {false, true, false}, {0, 2, 0}},
        {"x and z", true, {true, false, true, false}, {true, false, true}, {1, 0, 3}},
        {"speed kept only", true, {false, false, false, true}, {false, false, false}, {0, 0, 0}}};
    for (const CASE &test : cases)
    {
        COUNTED_REF_TO_<VIRTUAL_CHARACTER> character(new VIRTUAL_CHARACTER);
        character->SetRepresentation(MakeRepresentation(true).Get());
        SOLID_CONTROLLABLE_OBJECT &body = *character->Representation->SolidObject;
        // All three components are switched on beforehand, so a false found later was written by
        // the update and is not just the body's starting state.
        for (INT32 index = 0; index < 3; ++index)
            body.SetComponentControl(index, true);
        character->ItControlsSolid = test.ItControlsSolid;
        character->ItCommandsXVelocity = test.Switches[0];
        character->ItCommandsYVelocity = test.Switches[1];
        character->ItCommandsZVelocity = test.Switches[2];
        character->ItKeepsSpeed = test.Switches[3];
        character->CommandedVelocity = MATH_VECTOR_3(1, 2, 3);
        character->UpdateSolidControl();
        for (INT32 index = 0; index < 3; ++index)
            EXPECT_EQ(body.GetComponentControl(index), test.ExpectedSwitches[index])
                << test.Name << " " << index;
        EXPECT_EQ(body.GetCommandedVelocity(), test.ExpectedCommand) << test.Name;
        // In these cases the character rotates freely, as it does unless told otherwise, so the
        // update leaves the body's rotation alone. The part below turns this off.
        EXPECT_EQ(body.GetRotation(), MATH_ROTATION()) << test.Name << ": rotating freely";
    }

    COUNTED_REF_TO_<VIRTUAL_CHARACTER> character(
        new VIRTUAL_CHARACTER(PRIMITIVE_NAME("runner"), PRIMITIVE_NAME("runner_model")));
    EXPECT_STREQ(character->RepresentationName.GetNameCharacters(), "runner_model");
    character->SetRepresentation(MakeRepresentation(true).Get());
    SOLID_CONTROLLABLE_OBJECT &body = *character->Representation->SolidObject;
    body.SetVelocity(MATH_VECTOR_3(3, 9, 4));
    character->KeptSpeed = 7.0f;
    character->SpeedGain = 0.5f;
    // The force uses the horizontal speed only: X 3 and Z 4 give 5, and the 9 along Y is left out.
    // The shortfall from the kept speed is 7 - 5 = 2, which times the gain of 0.5 gives 1 along Y.
    EXPECT_EQ(character->GetSpeedKeepingForce(), MATH_VECTOR_3(0, 1.0f, 0));

    // Held at the pose's rotation, with its axis and angle as angular velocity.
    MATH_ROTATION turn;
    turn.SetFromAxisAngle(MATH_VECTOR_3(0, 1, 0), 1.0f);
    character->Pose.Orientation = turn;
    character->ItRotatesFreely = false;
    character->UpdateSolidControl();
    EXPECT_EQ(body.GetRotation(), turn);
    // The four components hold an axis and an angle: Y is 1 because the turn is about the Y axis,
    // and W is the angle of 1 radian.
    EXPECT_NEAR(body.GetAngularVelocity().Y, 1.0f, 1e-6f);
    EXPECT_NEAR(body.GetAngularVelocity().W, 1.0f, 1e-5f);
    // A rotation by nothing has no axis of its own. The expected result is the Z axis with angle
    // 0, so the body still receives a unit axis and not a zero vector.
    character->Pose.Orientation = MATH_ROTATION();
    character->UpdateSolidControl();
    EXPECT_EQ(body.GetAngularVelocity(), MATH_VECTOR_4(0, 0, 1, 0));

    // The direction is the body's Z axis.
    EXPECT_LT((character->GetDirection() - MATH_VECTOR_3(0, 0, 1)).GetLength(), 1e-6f);
    // The pose is back at no rotation here, so the new direction can only come from the body.
    // Turning Z by 1 radian about Y gives (sin 1, 0, cos 1), about (0.841, 0, 0.540).
    body.SetRotation(turn);
    EXPECT_LT((character->GetDirection() - MATH_VECTOR_3(std::sin(1.0f), 0, std::cos(1.0f))).GetLength(),
              1e-6f);
    EXPECT_TRUE(Diagnostics.GetDiagnostics().empty());
}

TEST_F(VirtualEntityKindTest, ACollectableHidesWhenCollectedAndShowsWhenReset)
{
    COUNTED_REF_TO_<VIRTUAL_COLLECTABLE> collectable(new VIRTUAL_COLLECTABLE);
    EXPECT_EQ(collectable->Radius, 0.5f);
    collectable->SetRepresentation(MakeRepresentation(false).Get());
    collectable->Collect();
    // Collecting twice must leave the same state as collecting once, and a single Reset must undo
    // both. A count of collections or a toggled visibility would fail here.
    collectable->Collect();
    EXPECT_TRUE(collectable->ItIsCollected);
    EXPECT_FALSE(collectable->IsVisible());
    collectable->Reset();
    EXPECT_FALSE(collectable->ItIsCollected);
    EXPECT_TRUE(collectable->IsVisible());

    collectable->Radius = 2.0f;
    collectable->Type = 4;
    collectable->Collect();
    // The copy takes over radius, type and the collected flag but not the representation, so it
    // has to be given one of its own before it can be shown.
    const VIRTUAL_COLLECTABLE copy(*collectable);
    EXPECT_EQ(copy.Radius, 2.0f);
    EXPECT_EQ(copy.Type, 4u);
    EXPECT_TRUE(copy.ItIsCollected);
    EXPECT_FALSE(copy.HasRepresentation());
    EXPECT_TRUE(Diagnostics.GetDiagnostics().empty());
}

// The property table must follow the mark wherever it is duplicated or written. Each way is
// checked by looking up "team" again and reading its text "3" as the integer 3.
TEST_F(VirtualEntityKindTest, AMarkCarriesItsPropertiesThroughCopiesStreamsAndText)
{
    COUNTED_REF_TO_<VIRTUAL_MARK> mark(new VIRTUAL_MARK);
    EXPECT_TRUE(mark->ItIsCreated);
    EXPECT_STREQ(mark->RepresentationName.GetNameCharacters(), "axis");
    mark->PropertyTable.SetProperty(PRIMITIVE_TEXT("team"), PRIMITIVE_TEXT("3"));
    mark->Type = 6;

    COUNTED_REF_TO_<VIRTUAL_MARK> copy(
        static_cast<VIRTUAL_MARK *>(VIRTUAL_MARK::GetStaticMetaType()->CreateCopy(mark.Get())));
    ASSERT_FALSE(copy.IsNull());
    EXPECT_EQ(copy->Type, 6u);
    PRIMITIVE_PROPERTY_HASH::NODE_REF node;
    ASSERT_TRUE(copy->PropertyTable.FindNode(PRIMITIVE_TEXT("team"), node));
    EXPECT_EQ(node->Value.GetInteger(), 3);

    COUNTED_REF_TO_<VIRTUAL_MARK> read_mark(new VIRTUAL_MARK);
    // The property set beforehand must be gone after reading. The count of 1 shows that the read
    // table replaces the old one and is not merged into it.
    read_mark->PropertyTable.SetProperty(PRIMITIVE_TEXT("stale"), PRIMITIVE_TEXT("1"));
    TEST_MEMORY_STREAM stream;
    WriteAndRead(*VIRTUAL_MARK::GetStaticMetaType(), mark.Get(), read_mark.Get(), stream);
    EXPECT_EQ(TakePendingErrorMessage(), "");
    EXPECT_EQ(read_mark->Type, 6u);
    EXPECT_EQ(read_mark->PropertyTable.GetItemCount(), 1);
    ASSERT_TRUE(read_mark->PropertyTable.FindNode(PRIMITIVE_TEXT("team"), node));
    EXPECT_EQ(node->Value.GetInteger(), 3);

    PRIMITIVE_TEXT script;
    mark->WriteScript(script, 0);
    const std::string script_text = script.GetCharacters();
    EXPECT_NE(script_text.find("Type = 6"), std::string::npos) << script_text;
    EXPECT_GT(script_text.find("team = 3\n"), script_text.find("Type = 6")) << script_text;
}

TEST_F(VirtualEntityKindTest, AGridContainsThePointsOfItsWholeCells)
{
    COUNTED_REF_TO_<VIRTUAL_GRID> grid(new VIRTUAL_GRID);
    EXPECT_EQ(grid->Width, 10.0f);
    EXPECT_EQ(grid->Depth, 10.0f);
    EXPECT_EQ(grid->Spacing, 2.5f);
    EXPECT_STREQ(grid->RepresentationName.GetNameCharacters(), "grid");
    EXPECT_TRUE(grid->ItIsCreated);
    grid->SetRepresentation(MakeRepresentation(false).Get());
    grid->Spacing = 3.0f;
    grid->Depth = 4.0f;
    // Half sizes brought to whole cells of 3: 5 to 6 across, 2 to 3 deep; the grid is turned a
    // quarter about Y, so its depth runs along the world's X.
    MATH_ROTATION quarter_turn;
    quarter_turn.SetFromAxisAngle(MATH_VECTOR_3(0, 1, 0), 1.5707964f);
    grid->SetPose(MATH_POSE(MATH_VECTOR_3(100, 0, 0), quarter_turn));
    struct CASE
    {
        MATH_VECTOR_3 Point;
        bool ItIsInside;
    };
    // With a width of 10 the half size is 5, brought up to 6; with a depth of 4 it is 2, brought
    // up to 3. After the turn, 5.9 along Z is inside and 6.1 outside, while along X 2.9 is inside
    // and 5.9 outside. The second argument limits the height on both sides: 1.1 above is too far,
    // 0.9 below is not.
    const CASE cases[] = {{{100, 0, 5.9f}, true}, {{100, 0, 6.1f}, false}, {{105.9f, 0, 0}, false},
                          {{102.9f, 0, 0}, true}, {{100, 1.1f, 0}, false}, {{100, -0.9f, 0}, true}};
    for (const CASE &test : cases)
        EXPECT_EQ(grid->Contains(test.Point, 1.0f), test.ItIsInside)
            << test.Point.X << " " << test.Point.Y << " " << test.Point.Z;
}

// Both entities have the same type and differ in name, so any difference between their answers
// comes from the connected method and not from the type test.
TEST_F(VirtualEntityKindTest, AContactFilterAcceptsByTypeThenByItsConnection)
{
    VIRTUAL_CONTACT_FILTER filter;
    VIRTUAL_ENTITY_REF wanted(new VIRTUAL_ENTITY);
    wanted->Name = PRIMITIVE_NAME("wanted");
    wanted->Type = 0x13;
    VIRTUAL_ENTITY_REF other(new VIRTUAL_ENTITY);
    other->Type = 0x13;
    EXPECT_TRUE(filter.Accepts(*wanted)) << "the default filter passes all";
    EXPECT_TRUE(filter.Accepts(*other));
    // This is the largest finite 32-bit float, and Reset must bring the same value back.
    EXPECT_EQ(filter.FirstValue, 3.4028235e38f);

    // An entity passes when its type, masked with TypeMask, equals TypeValue. For type 0x13 and
    // mask 0x3 the result is 0x3, so the value 0x2 refuses it and 0x3 accepts it; the higher bits
    // of the type do not matter.
    filter.QueryFilter.TypeMask = 0x3;
    filter.QueryFilter.TypeValue = 0x2;
    EXPECT_FALSE(filter.Accepts(*wanted)) << "0x13 & 0x3 is 0x3";
    filter.QueryFilter.TypeValue = 0x3;
    EXPECT_TRUE(filter.Accepts(*wanted));

    COUNTED_REF_TO_<TEST_RECEIVER> receiver(new TEST_RECEIVER);
    // The connection adds a second condition to the type test, which stays in force. Both entities
    // pass the type test, so refusing the other one is the work of the connected method.
    filter.QueryFilter.SetConnection(receiver.Get(), TEST_RECEIVER::AcceptsWanted);
    EXPECT_TRUE(filter.Accepts(*wanted));
    EXPECT_FALSE(filter.Accepts(*other));

    filter.Group = 1;
    filter.Entity.Assign(wanted.Get());
    filter.FirstValue = 2.0f;
    // Reset must clear the query filter along with the group, the entity and the value. The last
    // check shows this: the entity that the connection refused is accepted again.
    filter.Reset();
    EXPECT_EQ(filter.Group, 0);
    EXPECT_EQ(filter.Entity.Get(), nullptr);
    EXPECT_EQ(filter.FirstValue, 3.4028235e38f);
    EXPECT_TRUE(filter.Accepts(*other));

    EXPECT_EQ(VIRTUAL_CONTACT_FILTER::GetGroupFilter(0).Group, 0);
    EXPECT_EQ(VIRTUAL_CONTACT_FILTER::GetGroupFilter(1).Group, 1);
    EXPECT_TRUE(VIRTUAL_CONTACT_FILTER::GetGroupFilter(1).Accepts(*other));
}

// Types must be built before they can be used by name. The first list holds names that have to be
// complete after the entry has run, the second holds names that are known to the type table but
// not built.
TEST(VirtualEntityKind, TheApplicationEntryBuildsTheEntityTypesArraysAndPlaceholders)
{
    const MODULE_ENTRY *build = FindModuleEntry("BUILD_VIRTUAL_APPLICATION");
    ASSERT_NE(build, nullptr);
    EXPECT_STREQ(build->DependencyList, "MEMORY META");
    EXPECT_STREQ(build->LibraryName, "QOR_KERNEL");
    build->RunInitFunction();
    for (const char *name :
         {"VIRTUAL_CAMERA", "VIRTUAL_CHARACTER", "VIRTUAL_COLLECTABLE", "VIRTUAL_ENTITY", "VIRTUAL_GRID",
          "VIRTUAL_MARK", "VIRTUAL_POSITIONABLE", "VIRTUAL_WEAPON", "VIRTUAL_WEAPON_IMPACT",
          "VIRTUAL_ENTITY_REF_ARRAY", "VIRTUAL_ENTITY_LINK_ARRAY", "VIRTUAL_POSITIONABLE_REF_ARRAY",
          "VIRTUAL_POSITIONABLE_LINK_ARRAY", "VIRTUAL_CHARACTER_REF_ARRAY", "VIRTUAL_REGION_REF_ARRAY",
          "VIRTUAL_WEAPON_IMPACT_ARRAY"})
    {
        META_TYPE_REF type;
        ASSERT_TRUE(META_TYPE_TABLE::GetInstance().FindType(META_TEXT(name), type)) << name;
        EXPECT_FALSE(type->IsPlaceholder()) << name;
    }
    for (const char *name :
         {"VIRTUAL_ENTITY_REPRESENTATION", "VIRTUAL_ENTITY_SOLID_REPRESENTATION",
          "VIRTUAL_ENTITY_GRAPHIC_REPRESENTATION", "VIRTUAL_CUBE", "VIRTUAL_CONTACT_FILTER"})
    {
        // For these two names the static type is requested before the table is searched. The
        // request must leave them as placeholders, so asking for a static type does not build it.
        if (std::string(name) == "VIRTUAL_CUBE")
            VIRTUAL_CUBE::GetStaticMetaType();
        if (std::string(name) == "VIRTUAL_CONTACT_FILTER")
            VIRTUAL_CONTACT_FILTER::GetStaticMetaType();
        META_TYPE_REF type;
        ASSERT_TRUE(META_TYPE_TABLE::GetInstance().FindType(META_TEXT(name), type)) << name;
        EXPECT_TRUE(type->IsPlaceholder()) << name;
    }
    // The description starts with the size in digits, so as many characters are cut off as the
    // size has digits; a size of 208 would drop three. The comparison then begins at the kind and
    // covers base type, field order, field types and offsets.
    EXPECT_EQ(DescribeRegistration(*VIRTUAL_POSITIONABLE::GetStaticMetaType())
                  .substr(std::to_string(sizeof(VIRTUAL_POSITIONABLE)).size()),
              " object : VIRTUAL_ENTITY RepresentationName:PRIMITIVE_NAME@" +
                  std::to_string(META_FIELD_OFFSET(VIRTUAL_POSITIONABLE, RepresentationName)) +
                  " Representation:VIRTUAL_DYNAMIC_OBJECT_REF@" +
                  std::to_string(META_FIELD_OFFSET(VIRTUAL_POSITIONABLE, Representation)) +
                  " SolidCenterOffset:MATH_VECTOR_3@" +
                  std::to_string(META_FIELD_OFFSET(VIRTUAL_POSITIONABLE, SolidCenterOffset)) +
                  " Pose:MATH_POSE@" + std::to_string(META_FIELD_OFFSET(VIRTUAL_POSITIONABLE, Pose)) +
                  " InitialTranslationVelocity:MATH_VECTOR_3@" +
                  std::to_string(META_FIELD_OFFSET(VIRTUAL_POSITIONABLE, InitialTranslationVelocity)) +
                  " InitialRotationVelocity:MATH_VECTOR_4@" +
                  std::to_string(META_FIELD_OFFSET(VIRTUAL_POSITIONABLE, InitialRotationVelocity)));
    // The text ends after the base type, which means that the character registers no fields of its
    // own. A field registered later would lengthen it and fail here.
    EXPECT_EQ(DescribeRegistration(*VIRTUAL_CHARACTER::GetStaticMetaType()),
              std::to_string(sizeof(VIRTUAL_CHARACTER)) + " object : VIRTUAL_POSITIONABLE");
    // A link and a counted reference are different kinds of type, each with its own query, so one
    // check is made for each kind.
    EXPECT_TRUE(VIRTUAL_ENTITY_LINK::GetStaticMetaType()->ItIsLink());
    EXPECT_TRUE(VIRTUAL_CHARACTER_REF::GetStaticMetaType()->ItIsReference());
}
