/*
 * Checks the shadows of a dynamic model and the sharing of bones between models. The usual path is
 * to add parts, call CreateShadowResources, then Render, and read which passes were appended to
 * the current target, clearing the frame before the next round. The later tests leave rendering
 * aside and look at how SetShadowProxy and BindToSkeleton replace the skinning tables of another
 * model's skins. The main target, surface pool, lighting switch, lighting calculator and current
 * world are shared by the whole process, so whatever changes one of them puts it back.
 */
#include "HOST/DEVICE/host_gl_adapter.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_error.h"
#include "KERNEL/COMMON/SPATIAL/spatial_perspective_camera.h"
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_dynamic_dx9_lighting_calculator.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_skin.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/TEST/graphic_render_test_support.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/TEST/graphic_test_current_render_target.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/TEST/graphic_test_skin.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_bone.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_model.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_projective_shadow_to_texture_pass.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_surface_pool.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_constant_evaluator_skinning_matrix_table.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_static_world.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_static_zone.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>
#include <vector>

namespace
{
typedef COUNTED_REF_TO_<GRAPHIC_DYNAMIC_HIERARCHY_MODEL> PART_REF;

const REAL32 PI = 3.14159265f;

// The fighter's skeleton node names, as the motion data names them.
const char *const SKELETON_NAMES[] = {"center",         "lumbar",      "dorsal",      "cervical",
                                      "atlas",          "left_hip",    "left_knee",   "left_ankle",
                                      "right_hip",      "right_knee",  "right_ankle", "left_scapula",
                                      "left_shoulder",  "left_elbow",  "left_wrist",  "right_scapula",
                                      "right_shoulder", "right_elbow", "right_wrist"};

// The 31 bone names of a skin of the pair: player one's 19 and player two's first 12.
std::vector<std::string> GetPairBoneNames()
{
    // The size is checked inside the inner loop, so the second prefix stops early: indices 0 to 18
    // are the player_1_ names and 19 to 30 run from player_2_center to player_2_left_scapula. The
    // total matters, because the binding tests treat a skin of 30 bones differently from one of
    // 31.
    std::vector<std::string> names;
    for (const char *prefix : {"player_1_", "player_2_"})
        for (const char *name : SKELETON_NAMES)
            if (names.size() < 31)
                names.push_back(std::string(prefix) + name);
    return names;
}

// A calculator whose main light lies at a fixed offset from the point asked about; it notes the
// zone it was asked for.
class OFFSET_LIGHT_CALCULATOR : public GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR
{
public:
    void GetMainLightPosition(const MATH_VECTOR_3 &position, INT32 zone_index, MATH_VECTOR_3 &result) override
    {
        // The model asks about the centre of its bounding sphere, so an offset of zero puts the
        // light exactly on that centre, the case in which the camera cannot be aimed.
        result = position + Offset;
        ZoneIndex = zone_index;
    }

    MATH_VECTOR_3 Offset{0.0f, 10.0f, 0.0f};
    // Stays at -1 until the calculator is asked, so a zone handed on by the model cannot be
    // mistaken for the starting value.
    INT32 ZoneIndex = -1;
};

// A current graphic world of one zone while it lives.
class ZONED_WORLD
{
public:
    ZONED_WORLD()
    {
        // Made current first; the zones then go into the static world that belongs to it. With
        // this in place HasCurrentStaticWorld answers true, which the map shadow needs in order to
        // be appended.
        World.MakeCurrent();
        GRAPHIC_STATIC_ZONE_REF_ARRAY zones;
        zones.AppendItem(GRAPHIC_STATIC_ZONE_REF(new GRAPHIC_STATIC_ZONE));
        World.GetStaticWorld().SetZones(zones);
    }
    ~ZONED_WORLD()
    {
        // The body of the destructor runs before the World member is destroyed, so the zones are
        // dropped and the current world is cleared while the world still exists. Null is set, not
        // a former world, so this object suits tests that begin without one.
        World.GetStaticWorld().ZoneTable.SetItemCount(0);
        GRAPHIC_WORLD::SetCurrentGraphicWorld(nullptr);
    }

    GRAPHIC_WORLD World;
};

// A model below its own root with the parts the tests add; the main target started while it
// lives, and a surface pool of its own.
class GraphicDynamicModelShadowTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Remembers whether this fixture started the main target, because TearDown may shut the
        // system down only in that case.
        ItStartsTheMainTarget = !GRAPHIC_SYSTEM::HasMainTarget();
        if (ItStartsTheMainTarget)
            GRAPHIC_SYSTEM::StartMainTarget();
        // Holds a counted reference to the former pool across the test, so that exchanging the
        // instance cannot drop the last one. Without a former pool it stays null, and null is what
        // TearDown then sets.
        if (GRAPHIC_RENDER_SURFACE_POOL::HasInstance())
            SavedPool = GRAPHIC_RENDER_SURFACE_POOL::GetInstance();
        GRAPHIC_RENDER_SURFACE_POOL::SetInstance(new GRAPHIC_RENDER_SURFACE_POOL);
        // Saved because a test turns the switch off, and it would stay off for whatever runs next.
        SavedSwitch = GRAPHIC_SYSTEM::IsLightingSwitchOn();
        Model = MakeModel();
    }
    void TearDown() override
    {
        // The order matters: the appended passes belong to the model, so the frame is emptied
        // first, then the model goes, and only then are the pool exchanged and the system shut
        // down.
        Target.ClearFrame();
        Model.Reset();
        GRAPHIC_SYSTEM::SetLightingSwitch(SavedSwitch);
        GRAPHIC_RENDER_SURFACE_POOL::SetInstance(SavedPool.Get());
        if (ItStartsTheMainTarget)
            GRAPHIC_SYSTEM::Shutdown();
        ClearPendingError();
    }

    static GRAPHIC_DYNAMIC_MODEL_REF MakeModel()
    {
        GRAPHIC_DYNAMIC_MODEL_REF model(new GRAPHIC_DYNAMIC_MODEL);
        // The helpers below hang their parts under this root node, so a model needs it before a
        // part is added.
        model->SetRootNode(new SPATIAL_DYNAMIC_HIERARCHY_NODE);
        return model;
    }

    // A part of the model holding a mesh of the root box.
    GRAPHIC_DYNAMIC_HIERARCHY_MODEL &AddBoxPart(GRAPHIC_DYNAMIC_MODEL &model, const MATH_VECTOR_3 &minimum,
                                                const MATH_VECTOR_3 &maximum)
    {
        // The local reference ends with the call and the part lives on through the model. The
        // reference returned must therefore not be used after the model is gone.
        PART_REF part(new GRAPHIC_DYNAMIC_HIERARCHY_MODEL);
        part->SetParentNode(model.RootNode.Get());
        COUNTED_REF_TO_<TEST_RENDER_MESH> mesh(new TEST_RENDER_MESH("box"));
        // The box is given by hand; it is what the fake shadow is later measured from.
        mesh->RootBoundingBox = GEOMETRIC_BOX(minimum, maximum);
        part->AddMesh(*mesh);
        // Setting the parent only places the part in the node tree. The part must also be listed
        // here, since this table is where a model's parts are looked up, by GetSkin among others.
        model.DynamicModelTable.AppendItem(GRAPHIC_DYNAMIC_HIERARCHY_MODEL_LINK(part.Get()));
        return *part;
    }

    // A part of the model holding one skin per list of bone names; the bones are made below the
    // part and kept by it.
    GRAPHIC_DYNAMIC_HIERARCHY_MODEL &AddSkinnedPart(GRAPHIC_DYNAMIC_MODEL &model,
                                                    const std::vector<std::vector<std::string>> &skins)
    {
        PART_REF part(new GRAPHIC_DYNAMIC_HIERARCHY_MODEL);
        part->SetParentNode(model.RootNode.Get());
        // One skin per list, in the order given, so GetSkin(model, part, n) reaches the skin made
        // from skins[n].
        for (const std::vector<std::string> &names : skins)
            AddTestSkin(*part, names);
        model.DynamicModelTable.AppendItem(GRAPHIC_DYNAMIC_HIERARCHY_MODEL_LINK(part.Get()));
        return *part;
    }

    static GRAPHIC_SKIN &GetSkin(GRAPHIC_DYNAMIC_MODEL &model, INT32 part_index, INT32 node_index)
    {
        // The cast is unchecked: the indices must name a node made by AddSkinnedPart, not the mesh
        // of a box part.
        return static_cast<GRAPHIC_SKIN &>(
            *model.DynamicModelTable[part_index]->RenderNodeTable[node_index]->Mesh);
    }

    GRAPHIC_TEST_CURRENT_RENDER_TARGET Target;
    bool ItStartsTheMainTarget = false;
    bool SavedSwitch = true;
    GRAPHIC_RENDER_SURFACE_POOL_REF SavedPool;
    GRAPHIC_DYNAMIC_MODEL_REF Model;
};
} // namespace

TEST_F(GraphicDynamicModelShadowTest, ACastingModelMakesItsLightCameraShadowMapAndPass)
{
    struct CASE
    {
        const char *Name;
        bool ItHasASkin;
    };
    // The skinned case keeps the rigid box part and adds one skin, which shows that a single skin
    // among the parts is enough to make the target and its pass skinned.
    for (const CASE &test_case : {CASE{"rigid", false}, CASE{"skinned", true}})
    {
        GRAPHIC_DYNAMIC_MODEL_REF model = MakeModel();
        AddBoxPart(*model, MATH_VECTOR_3(0, 0, 0), MATH_VECTOR_3(1, 1, 1));
        if (test_case.ItHasASkin)
            AddSkinnedPart(*model, {{"center"}});
        // Neither shadow switch is touched here. Casting is on and the fake shadow off by default,
        // so the camera, map target and projective pass are made and the fake pass stays null.
        model->CreateShadowResources();

        SPATIAL_PERSPECTIVE_CAMERA *camera = model->LightCamera.Get();
        ASSERT_NE(camera, nullptr) << test_case.Name;
        // These are starting values. Once a frame is rendered with a main light, the near plane
        // and the angle are set anew from the distance of the light.
        EXPECT_FLOAT_EQ(camera->PerspectiveMatrix.NearPlaneDistance.GetValue(), 14.2f);
        EXPECT_FLOAT_EQ(camera->PerspectiveMatrix.FarPlaneDistance.GetValue(), 1000.0f);
        EXPECT_FLOAT_EQ(camera->PerspectiveMatrix.YAngle.GetValue(), 0.78f);
        GRAPHIC_RENDER_PROJECTIVE_SHADOW_TO_TEXTURE_TARGET *target = model->ShadowMapTarget.Get();
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->ItIsSkinned, test_case.ItHasASkin) << test_case.Name;
        EXPECT_EQ(target->Caster.Get(), model.Get());
        EXPECT_EQ(target->GetTopCamera(), camera);
        // The viewport must match the 512 by 512 surface below, so that the light camera fills the
        // whole map.
        EXPECT_EQ(camera->GetViewportXPixelCount()->GetValue(), 512);
        EXPECT_EQ(camera->GetViewportYPixelCount()->GetValue(), 512);
        ASSERT_TRUE(target->Surface.IsValid());
        // Gathered into one list so that a mismatch prints all five values together.
        EXPECT_EQ(
            (std::vector<INT32>{target->Surface->ColorFormat, target->Surface->Width, target->Surface->Height,
                                target->Surface->DepthKind, target->Surface->ItHasDepthResult}),
            (std::vector<INT32>{3, 512, 512, 2, 0}));
        GRAPHIC_RENDER_PASS *first_pass = target->GetPass(0);
        // The exact kind is asserted before the static_cast that follows, which would otherwise
        // read a pass of another class.
        ASSERT_TRUE(first_pass->GetMetaType()->IsKindOf(
            GRAPHIC_RENDER_PROJECTIVE_SHADOW_TO_TEXTURE_PASS::GetStaticMetaType()));
        EXPECT_EQ(static_cast<GRAPHIC_RENDER_PROJECTIVE_SHADOW_TO_TEXTURE_PASS *>(first_pass)->ItIsSkinned,
                  test_case.ItHasASkin);
        ASSERT_FALSE(model->ProjectiveShadowPass.IsNull());
        EXPECT_EQ(model->ProjectiveShadowPass->ShadowTarget.Get(), target);
        EXPECT_EQ(model->ProjectiveShadowPass->ReceiverDrawer.LightCamera.Get(), camera);
        EXPECT_TRUE(model->FakeShadowPass.IsNull());
    }
}

TEST_F(GraphicDynamicModelShadowTest, TheFakePassIsSizedFromTheUnionOfTheRootBoxes)
{
    // These sizes are static members shared by all models. They are put back right after
    // CreateShadowResources, ahead of the first ASSERT, which could leave the function early.
    const REAL32 saved_width = GRAPHIC_DYNAMIC_MODEL::FakeShadowWidth;
    const REAL32 saved_depth = GRAPHIC_DYNAMIC_MODEL::FakeShadowDepth;
    GRAPHIC_DYNAMIC_MODEL::FakeShadowWidth = 100.0f;
    GRAPHIC_DYNAMIC_MODEL::FakeShadowDepth = 50.0f;
    Model->CastShadows = false;
    Model->CastsFakeShadow = true;
    // The union runs from -0.5 to 0.5 in x and from -0.3 to 0.2 in z, so the extents are 1.0 and
    // 0.5. Neither box alone gives both values, and the height of 2 has no part in it.
    AddBoxPart(*Model, MATH_VECTOR_3(-0.5f, 0, -0.2f), MATH_VECTOR_3(0.25f, 2, 0.1f));
    AddBoxPart(*Model, MATH_VECTOR_3(0.0f, 0, -0.3f), MATH_VECTOR_3(0.5f, 1, 0.2f));
    Model->CreateShadowResources();
    GRAPHIC_DYNAMIC_MODEL::FakeShadowWidth = saved_width;
    GRAPHIC_DYNAMIC_MODEL::FakeShadowDepth = saved_depth;

    EXPECT_TRUE(Model->LightCamera.IsNull());
    EXPECT_TRUE(Model->ShadowMapTarget.IsNull());
    EXPECT_TRUE(Model->ProjectiveShadowPass.IsNull());
    ASSERT_FALSE(Model->FakeShadowPass.IsNull());
    GRAPHIC_RENDER_FAKE_SHADOW_PASS &pass = *Model->FakeShadowPass;
    EXPECT_FLOAT_EQ(pass.FirstExtent, 0.5f * 50.0f) << "z extent times the depth factor";
    EXPECT_FLOAT_EQ(pass.SecondExtent, 1.0f * 100.0f) << "x extent times the width factor";
    ASSERT_FALSE(pass.Camera.IsNull());
    // The extents go crosswise into the viewport: the second, 1.0 * 100 = 100, is the width and
    // the first, 0.5 * 50 = 25, is the height.
    EXPECT_EQ(pass.Camera->GetViewportXPixelCount()->GetValue(), 100);
    EXPECT_EQ(pass.Camera->GetViewportYPixelCount()->GetValue(), 25);
    EXPECT_FLOAT_EQ(pass.Camera->GetNearPlaneDistance()->GetValue(), 0.02f);
    EXPECT_FLOAT_EQ(pass.Camera->GetFarPlaneDistance()->GetValue(), 10.0f);
}

TEST_F(GraphicDynamicModelShadowTest, WithoutAWorldOnlyTheFakePassIsAppendedAndANonCasterAppendsNone)
{
    // The test means something only without a world, so one left current by other code must stop
    // it here.
    ASSERT_FALSE(GRAPHIC_WORLD::HasCurrentStaticWorld());
    AddBoxPart(*Model, MATH_VECTOR_3(-1, 0, -1), MATH_VECTOR_3(1, 2, 1));
    Model->CastsFakeShadow = true;
    Model->CreateShadowResources();
    Model->Render();
    // The target has a pass of its own at index 0, so 2 means one appended pass. The projective
    // pass was made, since casting is on, but it is left out of the frame for want of a world.
    ASSERT_EQ(Target.GetPassCount(), 2);
    EXPECT_EQ(Target.GetPass(1), Model->FakeShadowPass.Get());
    Target.ClearFrame();

    GRAPHIC_DYNAMIC_MODEL_REF plain = MakeModel();
    AddBoxPart(*plain, MATH_VECTOR_3(-1, 0, -1), MATH_VECTOR_3(1, 2, 1));
    // With both kinds of shadow off nothing is made, and rendering leaves the target with just its
    // own pass.
    plain->CastShadows = false;
    plain->CreateShadowResources();
    EXPECT_TRUE(plain->LightCamera.IsNull() && plain->ShadowMapTarget.IsNull() &&
                plain->ProjectiveShadowPass.IsNull() && plain->FakeShadowPass.IsNull());
    plain->Render();
    EXPECT_EQ(Target.GetPassCount(), 1);
}

TEST_F(GraphicDynamicModelShadowTest, TheLightingSwitchOffEndsACastersRenderInAWorldWithZones)
{
    ZONED_WORLD world;
    ASSERT_TRUE(GRAPHIC_WORLD::HasCurrentStaticWorld());
    GRAPHIC_SYSTEM::SetLightingSwitch(false);

    AddBoxPart(*Model, MATH_VECTOR_3(-1, 0, -1), MATH_VECTOR_3(1, 2, 1));
    Model->CastsFakeShadow = true;
    Model->CreateShadowResources();
    Model->Render();
    // For a caster the switch ends the shadow part of Render before the fake shadow is reached, so
    // even the fake pass made above is missing.
    EXPECT_EQ(Target.GetPassCount(), 1) << "neither shadow";
    Target.ClearFrame();

    // Switched off after the resources were made: they stay, and only the path through Render
    // changes. The lighting switch, still off, does not hold back a model that has nothing but a
    // fake shadow.
    Model->CastShadows = false;
    Model->Render();
    ASSERT_EQ(Target.GetPassCount(), 2) << "a fake-only model keeps its fake shadow";
    EXPECT_EQ(Target.GetPass(1), Model->FakeShadowPass.Get());
}

TEST_F(GraphicDynamicModelShadowTest, EachFrameTheLightCameraAimsFromTheMainLightAndTheShadowMapIsDrawn)
{
    ZONED_WORLD world;
    COUNTED_REF_TO_<OFFSET_LIGHT_CALCULATOR> calculator(new OFFSET_LIGHT_CALCULATOR);
    // SetInstance hands back the calculator it replaces. The counted reference keeps that one
    // alive until the end of the test.
    const GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR_REF former =
        GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR::SetInstance(calculator.Get());
    GRAPHIC_RENDER_TARGET &main_target = *GRAPHIC_SYSTEM::GetRenderTarget(0);
    const INT32 zone_index = main_target.CameraZoneIndex;
    // A value different from the calculator's initial -1 shows that the zone comes from the main
    // target's camera. It is merely passed on here; the world itself has a single zone.
    main_target.CameraZoneIndex = 3;
    AddBoxPart(*Model, MATH_VECTOR_3(-1, 0, -1), MATH_VECTOR_3(1, 2, 1));
    Model->CastsFakeShadow = true;
    Model->CreateShadowResources();
    // The centre is what the camera must aim at, and the radius of 2 sets its angle of view in the
    // cases below.
    Model->RootBoundingSphere.SetValue(GEOMETRIC_SPHERE(MATH_VECTOR_3(1.0f, 1.0f, 2.0f), 2.0f));

    struct CASE
    {
        const char *Name;
        MATH_VECTOR_3 Offset;
        REAL32 NearPlaneDistance;
        REAL32 FieldOfView;
        bool ItHasThePass;
        bool ItIsDrawn;
        // The frame's draws are dropped: the map is left to the next drawn frame.
        bool ItsDrawsAreDropped = false;
    };
    // The near plane is half the distance to the light, and the angle is 2.3 * atan(radius /
    // distance). At 10 above that gives 5 and atan(2 / 10). The offset (0, 3, 4) is 5 long and
    // gives 2.5 and atan(2 / 5). With the light at the centre the distance is 0, so both keep the
    // values of the case before; the order of the cases therefore matters.
    const CASE cases[] = {
        {"10 above", {0, 10, 0}, 5.0f, 2.3f * std::atan(0.2f), true, true},
        {"10 above, the draws dropped", {0, 10, 0}, 5.0f, 2.3f * std::atan(0.2f), true, false, true},
        {"4 aside", {0, 3, 4}, 2.5f, 2.3f * std::atan(0.4f), true, true},
        {"at the centre", {0, 0, 0}, 2.5f, 2.3f * std::atan(0.4f), false, false},
    };
    for (const CASE &test_case : cases)
    {
        calculator->Offset = test_case.Offset;
        // Each case is a frame of its own; otherwise the map drawn in an earlier case would still
        // count as rendered this frame.
        GRAPHIC_SYSTEM::CountFrame();
        // Naming this thread drops its host draws, and an empty id names no thread. The former
        // setting is put back right after Render so that it does not reach the next case.
        const std::thread::id former_thread = SkipHostDrawsOnThread(
            test_case.ItsDrawsAreDropped ? std::this_thread::get_id() : std::thread::id());
        Model->Render();
        SkipHostDrawsOnThread(former_thread);
        EXPECT_EQ(calculator->ZoneIndex, 3) << "the main target's zone";
        const VARIABLE_OBSERVER_MATRIX &observer = Model->LightCamera->ObserverMatrix;
        EXPECT_EQ(observer.Position.GetValue(), MATH_VECTOR_3(1.0f, 1.0f, 2.0f) + test_case.Offset);
        EXPECT_EQ(observer.TargetPosition.GetValue(), MATH_VECTOR_3(1.0f, 1.0f, 2.0f));
        EXPECT_FLOAT_EQ(Model->LightCamera->GetNearPlaneDistance()->GetValue(), test_case.NearPlaneDistance)
            << test_case.Name;
        EXPECT_FLOAT_EQ(Model->LightCamera->PerspectiveMatrix.YAngle.GetValue(), test_case.FieldOfView)
            << test_case.Name;
        // A pass may be appended although the map was not drawn: with the draws dropped, the
        // target must not be marked as done for this frame.
        EXPECT_EQ(Model->ShadowMapTarget->IsRenderedThisFrame(), test_case.ItIsDrawn) << test_case.Name;
        std::vector<GRAPHIC_RENDER_PASS *> passes;
        // Starts at 1 to skip the target's own pass.
        for (INT32 index = 1; index < Target.GetPassCount(); ++index)
            passes.push_back(Target.GetPass(index));
        std::vector<GRAPHIC_RENDER_PASS *> expected;
        if (test_case.ItHasThePass)
            expected.push_back(Model->ProjectiveShadowPass.Get());
        // The fake shadow follows the projective one and is appended even when the light gives no
        // usable direction.
        expected.push_back(Model->FakeShadowPass.Get());
        EXPECT_EQ(passes, expected) << test_case.Name;
        Target.ClearFrame();
    }
    // The loop above checks with EXPECT only, so a failing case still reaches these restoring
    // lines.
    main_target.CameraZoneIndex = zone_index;
    GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR::SetInstance(former.Get());
}

TEST_F(GraphicDynamicModelShadowTest, TheFakeShadowTurnsWithTheHeadingAndSitsAboveTheRoot)
{
    AddBoxPart(*Model, MATH_VECTOR_3(-1, 0, -1), MATH_VECTOR_3(1, 2, 1));
    Model->CastShadows = false;
    Model->CastsFakeShadow = true;
    Model->CreateShadowResources();
    struct CASE
    {
        const char *Name;
        MATH_VECTOR_3 Forward;
        REAL32 Angle;
        MATH_VECTOR_3 Direction;
    };
    // The root's third row is its forward axis.
    const CASE cases[] = {
        {"along +z", {0, 0, 1}, PI, {0, 0, 1}},
        {"along -x", {-1, 0, 0}, 3 * PI / 2, {-1, 0, 0}},
        {"up", {0, 1, 0}, PI / 2, {0, 0, 0}},
        {"along -z, leaning", {0, 0.6f, -0.8f}, 0.0f, {0, 0, -1}},
    };
    // The height is dropped from the forward axis and the rest brought to length 1: (0, 0.6, -0.8)
    // leaves (0, 0, -0.8) and so (0, 0, -1). Pointing straight up leaves nothing, and then the
    // direction is zero and the angle a fixed quarter turn, with no division by a zero length.
    for (const CASE &test_case : cases)
    {
        // The world matrix is written in place, and Render takes it as it stands instead of
        // working it out again from the root's translation and rotation.
        MATH_MATRIX_4X4 &world = Model->TransformRootNode->LocalToWorldTransformMatrix.Value;
        world = MATH_MATRIX_4X4::Identity;
        // Only row 2 gets the heading while rows 0 and 1 stay those of the identity, so the
        // expected angles show that the heading is read from this row alone.
        world.Element[2][0] = test_case.Forward.X;
        world.Element[2][1] = test_case.Forward.Y;
        world.Element[2][2] = test_case.Forward.Z;
        world.Element[3][0] = 3.0f;
        world.Element[3][1] = 0.5f;
        world.Element[3][2] = -2.0f;
        Model->Render();
        GRAPHIC_RENDER_FAKE_SHADOW_PASS &pass = *Model->FakeShadowPass;
        EXPECT_NEAR(pass.Camera->ObserverMatrix.TwistAngle.GetValue(), test_case.Angle, 1e-5f)
            << test_case.Name;
        EXPECT_NEAR(pass.Direction.X, test_case.Direction.X, 1e-6f) << test_case.Name;
        EXPECT_NEAR(pass.Direction.Z, test_case.Direction.Z, 1e-6f) << test_case.Name;
        EXPECT_EQ(pass.Position, MATH_VECTOR_3(3.0f, 0.5f, -2.0f)) << test_case.Name;
        EXPECT_EQ(pass.Camera->ObserverMatrix.Position.GetValue(), MATH_VECTOR_3(3.0f, 0.5f, -2.0f));
        // The camera looks straight down at a point 2 below the root: 0.5 - 2 = -1.5.
        EXPECT_EQ(pass.Camera->ObserverMatrix.TargetPosition.GetValue(), MATH_VECTOR_3(3.0f, -1.5f, -2.0f));
        Target.ClearFrame();
    }
}

TEST_F(GraphicDynamicModelShadowTest, AFakeShadowSwitchedOnLaterIsMadeAtTheNextRenderAndKeepsTheRotation)
{
    AddBoxPart(*Model, MATH_VECTOR_3(-1, 0, -0.5f), MATH_VECTOR_3(1, 2, 0.5f));
    Model->CastShadows = false;
    // Both shadows are off at this point, so nothing is made, and the later Render has to supply
    // the missing pass itself.
    Model->CreateShadowResources();
    EXPECT_TRUE(Model->FakeShadowPass.IsNull());
    const MATH_ROTATION turned(0.0f, 0.7071068f, 0.0f, 0.7071068f);
    Model->TransformRootNode->Rotation.SetValue(turned);

    Model->CastsFakeShadow = true;
    Model->Render();
    ASSERT_FALSE(Model->FakeShadowPass.IsNull());
    // The box is 1 deep and 2 wide, and both factors are 100 by default, which gives 100 and 200.
    // These are the extents of the box without the root's rotation, yet that rotation must still
    // be in place afterwards.
    EXPECT_FLOAT_EQ(Model->FakeShadowPass->FirstExtent, 100.0f);
    EXPECT_FLOAT_EQ(Model->FakeShadowPass->SecondExtent, 200.0f);
    EXPECT_EQ(Model->TransformRootNode->Rotation.GetValue(), turned);
    EXPECT_EQ(Target.GetPassCount(), 2);
}

TEST_F(GraphicDynamicModelShadowTest, AShadowProxyTakesTheShadowMapAndFollowsTheBodysBonesByName)
{
    const std::vector<std::string> names = GetPairBoneNames();
    AddSkinnedPart(*Model, {names});
    Model->CreateShadowResources();
    // Reversed, so that binding by position instead of by name would give wrong bones in every
    // slot but the middle one.
    std::vector<std::string> reordered(names.rbegin(), names.rend());
    GRAPHIC_DYNAMIC_MODEL_REF proxy = MakeModel();
    AddSkinnedPart(*proxy, {reordered});
    GRAPHIC_SKIN &proxy_skin = GetSkin(*proxy, 0, 0);
    // A mark in one matrix, to show below that the new table takes over the former matrices.
    proxy_skin.SkinningMatrixTable->MatrixTable[3].Element[3][0] = 7.0f;
    // Kept for comparing addresses only: the skin drops this table when it is rebound, so it must
    // not be read afterwards.
    const auto *former = proxy_skin.SkinningMatrixTable.Get();

    EXPECT_TRUE(Model->SetShadowProxy(proxy.Get()));
    EXPECT_EQ(Model->ShadowMapTarget->Caster.Get(), proxy.Get());
    const GRAPHIC_SHADER_CONSTANT_EVALUATOR_SKINNING_MATRIX_TABLE &table = *proxy_skin.SkinningMatrixTable;
    ASSERT_NE(&table, former);
    EXPECT_EQ(table.FrameStamp, -1);
    EXPECT_EQ(table.EvaluationType, GRAPHIC_SHADER_CONSTANT_EVALUATOR::KIND_MatrixTable);
    ASSERT_EQ(table.BoneTable.GetItemCount(), 31);
    ASSERT_EQ(table.MatrixTable.GetItemCount(), 31);
    const GRAPHIC_SKIN &body_skin = GetSkin(*Model, 0, 0);
    // Slot 0 of the proxy is named like the body's bone 30 and must hold that very bone, not one
    // of equal name made for the proxy. In general slot i holds the body's bone 30 - i.
    for (INT32 index = 0; index < 31; ++index)
    {
        const GRAPHIC_BONE *bone = table.BoneTable[index].Get();
        ASSERT_NE(bone, nullptr) << index;
        EXPECT_EQ(bone, body_skin.SkinningMatrixTable->BoneTable[30 - index].Get()) << "a body bone";
        EXPECT_STREQ(bone->Name.GetNameCharacters(), reordered[size_t(index)].c_str());
    }
    EXPECT_EQ(table.MatrixTable[3].Element[3][0], 7.0f) << "the former matrices kept";
}

TEST_F(GraphicDynamicModelShadowTest, AStrictProxyStopsAtTheFirstMismatchWithTheCasterAlreadyMoved)
{
    std::vector<std::string> names = GetPairBoneNames();
    AddSkinnedPart(*Model, {names});
    Model->CreateShadowResources();
    std::vector<std::string> thirty(names.begin(), names.begin() + 30);
    std::vector<std::string> renamed = names;
    // Index 5 was player_1_left_hip; no bone of the body is called "tail", so the lookup fails
    // there.
    renamed[5] = "tail";
    struct CASE
    {
        const char *Name;
        std::vector<std::vector<std::string>> Skins;
        bool Answer;
        bool FirstIsRebound;
        bool SecondIsRebound;
    };
    // A wrong bone count is noticed before the skin is touched. A missing name shows up only when
    // the skin already has its new table, so the first skin counts as rebound although the answer
    // is false. In both cases the second skin is left alone, even though it would match.
    const CASE cases[] = {
        {"30 bones against 31", {thirty, names}, false, false, false},
        {"a name missing", {renamed, names}, false, true, false},
        {"both match", {names, names}, true, true, true},
    };
    for (const CASE &test_case : cases)
    {
        // A fresh proxy for each case, because a rebind changes the skins it is given.
        GRAPHIC_DYNAMIC_MODEL_REF proxy = MakeModel();
        AddSkinnedPart(*proxy, test_case.Skins);
        const auto *first = GetSkin(*proxy, 0, 0).SkinningMatrixTable.Get();
        const auto *second = GetSkin(*proxy, 0, 1).SkinningMatrixTable.Get();
        EXPECT_EQ(Model->SetShadowProxy(proxy.Get()), test_case.Answer) << test_case.Name;
        // The caster is exchanged before the skins are compared, so an answer of false does not
        // mean that the shadow map still draws the former caster.
        EXPECT_EQ(Model->ShadowMapTarget->Caster.Get(), proxy.Get()) << test_case.Name;
        EXPECT_EQ(GetSkin(*proxy, 0, 0).SkinningMatrixTable.Get() != first, test_case.FirstIsRebound)
            << test_case.Name;
        EXPECT_EQ(GetSkin(*proxy, 0, 1).SkinningMatrixTable.Get() != second, test_case.SecondIsRebound)
            << test_case.Name;
    }
}

TEST_F(GraphicDynamicModelShadowTest, AModelWithoutShadowMapStillRebindsItsProxy)
{
    const std::vector<std::string> names = GetPairBoneNames();
    // Set before the resources are made, so there is no map target whose caster could be
    // exchanged. The rebinding does not depend on it and the answer is still true.
    Model->CastShadows = false;
    AddSkinnedPart(*Model, {names});
    Model->CreateShadowResources();
    GRAPHIC_DYNAMIC_MODEL_REF proxy = MakeModel();
    AddSkinnedPart(*proxy, {names});
    EXPECT_TRUE(Model->SetShadowProxy(proxy.Get()));
    // Equal addresses, not merely equal names, show that the proxy now follows the body's bone.
    EXPECT_EQ(GetSkin(*proxy, 0, 0).SkinningMatrixTable->BoneTable[0].Get(),
              GetSkin(*Model, 0, 0).SkinningMatrixTable->BoneTable[0].Get());
}

TEST_F(GraphicDynamicModelShadowTest, BindingToTheSkeletonIsLenientAndTheLastQualifyingPartWins)
{
    const std::vector<std::string> names = GetPairBoneNames();
    // The head shares only two names with the body, at other places.
    std::vector<std::string> head_names;
    for (INT32 index = 0; index < 31; ++index)
        head_names.push_back("head_" + std::to_string(index));
    // Slots 4 and 20 of the head match the body's slots 10 and 2, so binding by position would be
    // caught.
    head_names[4] = names[10];
    head_names[20] = names[2];
    AddSkinnedPart(*Model, {names});
    GRAPHIC_DYNAMIC_MODEL_REF head = MakeModel();
    // The second skin has 30 bones, one short of the body's 31, and must not be rebound.
    AddSkinnedPart(*head, {head_names, std::vector<std::string>(30, "x")});
    const auto *untouched = GetSkin(*head, 0, 1).SkinningMatrixTable.Get();

    // True although 29 of the head's names are unknown to the body and one skin does not qualify:
    // unlike SetShadowProxy, this call does not take a mismatch as failure.
    EXPECT_TRUE(Model->BindToSkeleton(*head));
    const GRAPHIC_SHADER_CONSTANT_EVALUATOR_SKINNING_MATRIX_TABLE &table =
        *GetSkin(*head, 0, 0).SkinningMatrixTable;
    const GRAPHIC_SHADER_CONSTANT_EVALUATOR_SKINNING_MATRIX_TABLE &body =
        *GetSkin(*Model, 0, 0).SkinningMatrixTable;
    ASSERT_EQ(table.BoneTable.GetItemCount(), 31);
    for (INT32 index = 0; index < 31; ++index)
    {
        // A name the body lacks leaves its slot null and does not keep the head's former bone, so
        // readers of the table must expect null entries.
        const GRAPHIC_BONE *expected = index == 4    ? body.BoneTable[10].Get()
                                       : index == 20 ? body.BoneTable[2].Get()
                                                     : nullptr;
        EXPECT_EQ(table.BoneTable[index].Get(), expected) << index;
    }
    EXPECT_EQ(GetSkin(*head, 0, 1).SkinningMatrixTable.Get(), untouched) << "30 bones: left alone";

    // A second body part named like the head: it rebinds the head after the first part did.
    AddSkinnedPart(*Model, {head_names});
    EXPECT_TRUE(Model->BindToSkeleton(*head));
    const GRAPHIC_SHADER_CONSTANT_EVALUATOR_SKINNING_MATRIX_TABLE &last =
        *GetSkin(*head, 0, 0).SkinningMatrixTable;
    const GRAPHIC_SHADER_CONSTANT_EVALUATOR_SKINNING_MATRIX_TABLE &second_body =
        *GetSkin(*Model, 1, 0).SkinningMatrixTable;
    for (INT32 index = 0; index < 31; ++index)
    {
        // The second part knows all 31 head names, yet only slots 4 and 20 are filled. The names
        // are taken from the bones now in the head's table, and the first binding left the other
        // slots null and thus without a name. A rebind cannot bring back what an earlier one lost.
        const GRAPHIC_BONE *expected =
            index == 4 || index == 20 ? second_body.BoneTable[index].Get() : nullptr;
        EXPECT_EQ(last.BoneTable[index].Get(), expected) << "the last part's bones, " << index;
    }
}

TEST_F(GraphicDynamicModelShadowTest, BindingRefusesAnAttachedModelOfTwoPartsAndSkinlessBodiesRebindNothing)
{
    const std::vector<std::string> names = GetPairBoneNames();
    AddSkinnedPart(*Model, {names});
    GRAPHIC_DYNAMIC_MODEL_REF two_parts = MakeModel();
    AddSkinnedPart(*two_parts, {names});
    AddSkinnedPart(*two_parts, {names});
    const auto *first = GetSkin(*two_parts, 0, 0).SkinningMatrixTable.Get();
    const auto *second = GetSkin(*two_parts, 1, 0).SkinningMatrixTable.Get();
    // The attached model must have a single part. Two are refused before any skin is changed,
    // although each of them would match the body by itself.
    EXPECT_FALSE(Model->BindToSkeleton(*two_parts));
    EXPECT_EQ(GetSkin(*two_parts, 0, 0).SkinningMatrixTable.Get(), first);
    EXPECT_EQ(GetSkin(*two_parts, 1, 0).SkinningMatrixTable.Get(), second);

    GRAPHIC_DYNAMIC_MODEL_REF skinless = MakeModel();
    AddBoxPart(*skinless, MATH_VECTOR_3(0, 0, 0), MATH_VECTOR_3(1, 1, 1));
    skinless->CreateShadowResources();
    GRAPHIC_DYNAMIC_MODEL_REF attached = MakeModel();
    AddSkinnedPart(*attached, {names});
    const auto *attached_table = GetSkin(*attached, 0, 0).SkinningMatrixTable.Get();
    // With no skin in the body there is nothing to compare, so both calls answer true and leave
    // the table as it was. True therefore does not prove that something was rebound.
    EXPECT_TRUE(skinless->BindToSkeleton(*attached));
    EXPECT_TRUE(skinless->SetShadowProxy(attached.Get()));
    EXPECT_EQ(GetSkin(*attached, 0, 0).SkinningMatrixTable.Get(), attached_table);
}
