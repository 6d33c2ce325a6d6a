/*
 * Tests three shader constants that take their value from the scene: a plane of a light camera,
 * the center of a dynamic object's bounding sphere and a matrix for a sun camera. The first two
 * are read from a linked object. The third draws on the configuration, the top camera of the
 * current render target and the current world, whose ground is supplied here, and it moves the sun
 * camera as a side effect. Global pointers are switched for that test and put back afterwards.
 */
#include "KERNEL/COMMON/SPATIAL/spatial_perspective_camera.h"
#include "KERNEL/COMMON/SPATIAL/spatial_world.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/TEST/graphic_shader_test_configuration.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_light_clip_plane_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_dynamic_object_position_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_fake_sunlight_halfangle_constant_evaluator.h"

#include <gtest/gtest.h>

namespace
{
// A collision world whose ground is the plane y = 0 where the ray starts above it, else empty.
class GROUND_COLLISION_WORLD : public SPATIAL_COLLISION_WORLD
{
public:
    // Exact only for a ray that points straight down: the hit is put right below the origin and
    // sideways parts of the axis are ignored. An origin at y 0 still counts as above; a level or
    // rising ray misses.
    bool IntersectRay(SPATIAL_HIT &hit, const GEOMETRIC_RAY &ray, INT32) override
    {
        if (ray.Origin.Y < 0.0f || ray.Axis.Y >= 0.0f)
            return false;
        hit.Point = MATH_VECTOR_3(ray.Origin.X, 0.0f, ray.Origin.Z);
        return true;
    }
};

// The given world current for the fixture's life, the former one after.
class CURRENT_WORLD
{
public:
    CURRENT_WORLD() : Former(SPATIAL_WORLD::GetCurrentWorld()), World(new SPATIAL_WORLD())
    {
        World->SetCollisionWorld(new GROUND_COLLISION_WORLD());
        SPATIAL_WORLD::SetCurrentWorld(World.Get());
    }
    ~CURRENT_WORLD()
    {
        // The world is let go while it is still current and Former is set last, so the former
        // world ends up current whatever the destruction does to the pointer.
        World = nullptr;
        SPATIAL_WORLD::SetCurrentWorld(Former);
    }

private:
    SPATIAL_WORLD *Former;
    COUNTED_REF_TO_<SPATIAL_WORLD> World;
};
} // namespace

TEST(GraphicShaderSceneConstantEvaluator, TheClipPlaneIsTheLightCamerasFirstPlane)
{
    COUNTED_REF_TO_<GRAPHIC_LIGHT_CLIP_PLANE_CONSTANT_EVALUATOR> empty(
        new GRAPHIC_LIGHT_CLIP_PLANE_CONSTANT_EVALUATOR());
    const MATH_VECTOR_4 *value = empty->GetVector4();
    EXPECT_EQ(value->X, 0.0f);

    SPATIAL_PERSPECTIVE_CAMERA_REF camera(new SPATIAL_PERSPECTIVE_CAMERA());
    camera->Frustum.Value.PlaneArray[0] = GEOMETRIC_PLANE(MATH_VECTOR_3(0.0f, 0.0f, 1.0f), 3.0f);
    // A second plane with other numbers, so that taking the wrong index would show.
    camera->Frustum.Value.PlaneArray[1] = GEOMETRIC_PLANE(MATH_VECTOR_3(1.0f, 0.0f, 0.0f), 9.0f);
    COUNTED_REF_TO_<GRAPHIC_LIGHT_CLIP_PLANE_CONSTANT_EVALUATOR> clip(
        new GRAPHIC_LIGHT_CLIP_PLANE_CONSTANT_EVALUATOR(camera.Get()));
    value = clip->GetVector4();
    EXPECT_EQ(value->X, 0.0f);
    EXPECT_EQ(value->Z, 1.0f);
    // The plane was given distance 3 and W is its negative, so the dot product with (x, y, z, 1)
    // is z - 3, which is zero on the plane.
    EXPECT_EQ(value->W, -3.0f);
    // Unequal even to itself, so a comparison cannot take this evaluator for a duplicate.
    EXPECT_FALSE(clip->IsEqual(*clip));
}

TEST(GraphicShaderSceneConstantEvaluator, TheDynamicObjectPositionFollowsItsLivingObject)
{
    COUNTED_REF_TO_<GRAPHIC_SHADER_DYNAMIC_OBJECT_POSITION_CONSTANT_EVALUATOR> position(
        new GRAPHIC_SHADER_DYNAMIC_OBJECT_POSITION_CONSTANT_EVALUATOR());
    // W is 1 before an object is linked, so the value is a point and not a direction from the
    // start.
    EXPECT_EQ(position->GetVector4()->W, 1.0f);
    {
        COUNTED_REF_TO_<SPATIAL_DYNAMIC_OBJECT> object(new SPATIAL_DYNAMIC_OBJECT());
        object->RootBoundingSphere.SetValue(GEOMETRIC_SPHERE(MATH_VECTOR_3(1.0f, 2.0f, 3.0f), 5.0f));
        // The link holds no reference: the local one is the sole owner, and its end at the brace
        // destroys the object. The sphere's radius of 5 does not enter the value.
        position->DynamicObject = object.Get();
        const MATH_VECTOR_4 *value = position->GetVector4();
        EXPECT_EQ(value->X, 1.0f);
        EXPECT_EQ(value->Y, 2.0f);
        EXPECT_EQ(value->Z, 3.0f);
        EXPECT_EQ(value->W, 1.0f);
    }
    // The object gone, the link reads nothing and the last value stays.
    EXPECT_EQ(position->GetVector4()->Y, 2.0f);
}

TEST(GraphicShaderSceneConstantEvaluator, TheHalfAngleSunCameraMovesOnlyOverAHit)
{
    GRAPHIC_SHADER_TEST_CONFIGURATION global;
    global.Get().SetValue("RENDERING\\FAKE_SUNLIGHT\\light_distance", SCRIPT_EXPRESSION_VALUE(10.0f));
    SCRIPT_EXPRESSION_VALUE light;
    // The length 5 here and the length 3 of the camera axis below must both be brought to 1 before
    // the two are added, otherwise the half angle would not lie at 45 degrees.
    light.SetVector3(MATH_VECTOR_3(0.0f, 5.0f, 0.0f));
    global.Get().SetValue("RENDERING\\FAKE_SUNLIGHT\\light_position", light);

    COUNTED_REF_TO_<SPATIAL_PERSPECTIVE_CAMERA> top(new SPATIAL_PERSPECTIVE_CAMERA());
    top->ObserverMatrix.Axis.SetValue(MATH_VECTOR_3(3.0f, 0.0f, 0.0f));
    GRAPHIC_RENDER_TARGET target;
    target.PushCamera(top.Get());
    GRAPHIC_RENDER_TARGET *former = GRAPHIC_RENDER_TARGET::SetCurrentRenderTarget(&target);

    COUNTED_REF_TO_<SPATIAL_PERSPECTIVE_CAMERA> sun(new SPATIAL_PERSPECTIVE_CAMERA());
    // A start position that neither hit nor miss below would compute, so an unmoved camera can be
    // recognised.
    sun->ObserverMatrix.Position.SetValue(MATH_VECTOR_3(-1.0f, -1.0f, -1.0f));
    COUNTED_REF_TO_<GRAPHIC_SHADER_FAKE_SUNLIGHT_HALFANGLE_CONSTANT_EVALUATOR> empty(
        new GRAPHIC_SHADER_FAKE_SUNLIGHT_HALFANGLE_CONSTANT_EVALUATOR());
    EXPECT_EQ(empty->EvaluationType, 1u);
    EXPECT_EQ(empty->GetMatrix4x4(), nullptr);
    COUNTED_REF_TO_<GRAPHIC_SHADER_FAKE_SUNLIGHT_HALFANGLE_CONSTANT_EVALUATOR> halfangle(
        new GRAPHIC_SHADER_FAKE_SUNLIGHT_HALFANGLE_CONSTANT_EVALUATOR(sun.Get(), true));
    EXPECT_EQ(halfangle->EvaluationType, 2u);

    struct CASE
    {
        bool ItHasAWorld;
        MATH_VECTOR_3 TopPosition;
        MATH_VECTOR_3 SunPosition;
    };
    // The half angle of the axis (1, 0, 0) and the light (0, 1, 0), ten units from the ground
    // below the top camera; below the ground, or without a world, the sun stays.
    const REAL32 leg = 10.0f * 0.70710677f;
    // For the second case, (1, 0, 0) + (0, 1, 0) at unit length is (0.7071, 0.7071, 0); ten units
    // of it from the ground point (4, 0, 2) give (11.071, 7.071, 2). The cases share one sun, so
    // their order matters: the third expects what the second left.
    const CASE cases[] = {{false, MATH_VECTOR_3(4.0f, 3.0f, 2.0f), MATH_VECTOR_3(-1.0f, -1.0f, -1.0f)},
                          {true, MATH_VECTOR_3(4.0f, 3.0f, 2.0f), MATH_VECTOR_3(4.0f + leg, leg, 2.0f)},
                          {true, MATH_VECTOR_3(0.0f, -3.0f, 0.0f), MATH_VECTOR_3(4.0f + leg, leg, 2.0f)}};
    for (const CASE &test_case : cases)
    {
        top->ObserverMatrix.Position.SetValue(test_case.TopPosition);
        const MATH_MATRIX_4X4 *matrix;
        if (test_case.ItHasAWorld)
        {
            CURRENT_WORLD world;
            matrix = halfangle->GetMatrix4x4();
        }
        else
        {
            // The null is set explicitly, since some world may be current when the test starts.
            SPATIAL_WORLD *former_world = SPATIAL_WORLD::GetCurrentWorld();
            SPATIAL_WORLD::SetCurrentWorld(nullptr);
            matrix = halfangle->GetMatrix4x4();
            SPATIAL_WORLD::SetCurrentWorld(former_world);
        }
        // The same matrix object is returned whether or not the sun has moved.
        EXPECT_EQ(matrix, &halfangle->TextureProjection->Result);
        const MATH_VECTOR_3 &position = sun->ObserverMatrix.Position.Value;
        EXPECT_NEAR(position.X, test_case.SunPosition.X, 1e-4f);
        EXPECT_NEAR(position.Y, test_case.SunPosition.Y, 1e-4f);
        EXPECT_NEAR(position.Z, test_case.SunPosition.Z, 1e-4f);
    }
    // Still 4 after the last case, whose top camera stood at x 0: a miss leaves the target
    // position alone too.
    EXPECT_EQ(sun->ObserverMatrix.TargetPosition.Value.X, 4.0f);
    EXPECT_EQ(sun->ObserverMatrix.TargetPosition.Value.Y, 0.0f);

    // The target is a local, so the former one must be current again before it is destroyed.
    GRAPHIC_RENDER_TARGET::SetCurrentRenderTarget(former);
    target.PopCamera();
}
