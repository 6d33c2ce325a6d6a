/*
 * Aims a sun camera at the ground under the viewer and returns the texture projection seen from
 * it. GetMatrix4x4 casts a ray down from the top camera, moves SunCamera relative to the hit
 * point, and only then asks TextureProjection for its matrix. Both members are built on the same
 * camera, which is how the new placement reaches the projection. The light settings come from
 * watchers shared by the class, made on first use and dropped by ReleaseConfigurationWatchers.
 */
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_fake_sunlight_halfangle_constant_evaluator.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_property_evaluator_of_.h"
#include "KERNEL/COMMON/SPATIAL/spatial_camera.h"
#include "KERNEL/COMMON/SPATIAL/spatial_hit.h"
#include "KERNEL/COMMON/SPATIAL/spatial_world.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"

namespace
{
// The light position and distance, watched in the configuration; made together, released in
// reverse.
struct HALFANGLE_WATCHERS
{
    COUNTED_REF_TO_<SCRIPT_PROPERTY_EVALUATOR_OF_<MATH_VECTOR_3>> LightPosition;
    COUNTED_REF_TO_<SCRIPT_PROPERTY_EVALUATOR_OF_<REAL32>> LightDistance;
};

HALFANGLE_WATCHERS Watchers;

void MakeWatchers()
{
    // Both watchers are made and released together, so one test stands for the pair.
    if (!Watchers.LightPosition.IsNull())
        return;
    Watchers.LightPosition = new SCRIPT_PROPERTY_EVALUATOR_OF_<MATH_VECTOR_3>(
        PRIMITIVE_TEXT("RENDERING\\FAKE_SUNLIGHT\\light_position"), MATH_VECTOR_3(100.0f, 100.0f, 0.0f));
    // The default distance from the ground point to the sun camera, in world units.
    Watchers.LightDistance = new SCRIPT_PROPERTY_EVALUATOR_OF_<REAL32>(
        PRIMITIVE_TEXT("RENDERING\\FAKE_SUNLIGHT\\light_distance"), 800.0f);
    SCRIPT_CONFIGURATION *configuration = SCRIPT_CONFIGURATION::GetInstance();
    if (configuration == nullptr)
        return;
    configuration->AddWatcher(Watchers.LightPosition.Get());
    configuration->AddWatcher(Watchers.LightDistance.Get());
}
} // namespace

GRAPHIC_SHADER_FAKE_SUNLIGHT_HALFANGLE_CONSTANT_EVALUATOR::
    GRAPHIC_SHADER_FAKE_SUNLIGHT_HALFANGLE_CONSTANT_EVALUATOR()
{
    CheckFirstConstruction(this);
}

// The camera goes to both the projection and SunCamera: GetMatrix4x4 moves it through the one and
// reads the result through the other.
GRAPHIC_SHADER_FAKE_SUNLIGHT_HALFANGLE_CONSTANT_EVALUATOR::
    GRAPHIC_SHADER_FAKE_SUNLIGHT_HALFANGLE_CONSTANT_EVALUATOR(SPATIAL_CAMERA *camera, bool it_normalizes)
    : TextureProjection(new GRAPHIC_TEXTURE_PROJECTION_MATRIX_CONSTANT_EVALUATOR(camera, it_normalizes)),
      SunCamera(camera)
{
    // The result is a matrix, so the kind has to say so for this constant to be read through
    // GetMatrix4x4.
    EvaluationType = KIND_Matrix4x4;
    CheckFirstConstruction(this);
}

const MATH_MATRIX_4X4 *GRAPHIC_SHADER_FAKE_SUNLIGHT_HALFANGLE_CONSTANT_EVALUATOR::GetMatrix4x4()
{
    // An evaluator made by the default constructor has neither member and answers null here,
    // before any watcher is made.
    if (SunCamera.IsNull() || TextureProjection.IsNull())
        return nullptr;
    MakeWatchers();
    const SPATIAL_CAMERA *top_camera = GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget().GetTopCamera();
    SPATIAL_WORLD *world = SPATIAL_WORLD::GetCurrentWorld();
    // With no top camera, no world or no hit, the placement is skipped and the projection is still
    // evaluated from the sun camera's earlier position.
    if (top_camera != nullptr && world != nullptr)
    {
        GEOMETRIC_RAY ray;
        ray.Origin = top_camera->ObserverMatrix.Position.Value;
        // Straight down is the negative y axis.
        ray.Axis = MATH_VECTOR_3(0.0f, -1.0f, 0.0f);
        SPATIAL_HIT hit;
        if (world->FindHit(hit, ray))
        {
            MATH_VECTOR_3 light = Watchers.LightPosition->Value;
            light.Normalize();
            MATH_VECTOR_3 axis = top_camera->ObserverMatrix.Axis.Value;
            axis.Normalize();
            // The sum of two unit vectors points halfway between them, which is why both are
            // normalised first. An axis (0, 0, 1) and the default light (0.707, 0.707, 0) add up
            // to (0.707, 0.707, 1), of length 1.414, so the half angle is (0.5, 0.5, 0.707). At
            // distance 800 the sun camera stands at the hit point plus about (400, 400, 566).
            MATH_VECTOR_3 half_angle = axis + light;
            half_angle.Normalize();
            SunCamera->ObserverMatrix.Position.SetValue(hit.Point +
                                                        half_angle * Watchers.LightDistance->Value);
            SunCamera->ObserverMatrix.TargetPosition.SetValue(hit.Point);
        }
    }
    // Has to come after the placement, so that the matrix belongs to this evaluation's sun
    // position.
    return TextureProjection->GetMatrix4x4();
}

void GRAPHIC_SHADER_FAKE_SUNLIGHT_HALFANGLE_CONSTANT_EVALUATOR::ReleaseConfigurationWatchers()
{
    // The next GetMatrix4x4 call with a sun camera makes both watchers again.
    Watchers.LightDistance = nullptr;
    Watchers.LightPosition = nullptr;
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_SHADER_FAKE_SUNLIGHT_HALFANGLE_CONSTANT_EVALUATOR)

void GRAPHIC_SHADER_FAKE_SUNLIGHT_HALFANGLE_CONSTANT_EVALUATOR::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_SHADER_FAKE_SUNLIGHT_HALFANGLE_CONSTANT_EVALUATOR",
                        sizeof(GRAPHIC_SHADER_FAKE_SUNLIGHT_HALFANGLE_CONSTANT_EVALUATOR),
                        GRAPHIC_SHADER_CONSTANT_EVALUATOR::GetStaticMetaType());
}
