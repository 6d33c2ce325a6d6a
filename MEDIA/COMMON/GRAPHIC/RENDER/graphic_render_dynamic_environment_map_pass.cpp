/*
 * Draws an additive sky reflection over reflective meshes and manages the shared objects of the
 * environment map. SetUpEnvironmentMap reads the watched configuration, builds a camera, and makes
 * a new current pass around the texture of a target that is kept from one set-up to the next.
 * SetUp then builds the reflection shader and hands it to the drawer, which RenderNodes applies to
 * a node table. The current pass, target, owner and watchers are file-wide state, so one model at
 * a time owns the environment map, until ReleaseSharedObjects drops them all.
 */
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_dynamic_environment_map_pass.h"

#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_configuration.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_property_evaluator_of_.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_mesh.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_model.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_dynamic_environment_map_to_texture_target.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_2d_texture.h"

namespace
{
// Degrees to radians.
constexpr REAL32 RADIANS_PER_DEGREE = 0.017453292f;

// The environment camera's configuration, watched from the first set-up on.
struct ENVIRONMENT_MAP_WATCHERS
{
    COUNTED_REF_TO_<SCRIPT_PROPERTY_EVALUATOR_OF_<REAL32>> CameraAngle;
    COUNTED_REF_TO_<SCRIPT_PROPERTY_EVALUATOR_OF_<REAL32>> NearPlaneDistance;
    COUNTED_REF_TO_<SCRIPT_PROPERTY_EVALUATOR_OF_<REAL32>> FarPlaneDistance;
    COUNTED_REF_TO_<SCRIPT_PROPERTY_EVALUATOR_OF_<INT32>> MapSize;
};

ENVIRONMENT_MAP_WATCHERS Watchers;
COUNTED_REF_TO_<GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_PASS> CurrentPass;
COUNTED_REF_TO_<GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_TO_TEXTURE_TARGET> Target;
// A weak link, so the shared state does not keep the model alive; it reads null once the model is
// gone.
COUNTED_LINK_TO_<GRAPHIC_DYNAMIC_MODEL> CurrentOwner;

template <typename VALUE>
void MakeWatcher(COUNTED_REF_TO_<SCRIPT_PROPERTY_EVALUATOR_OF_<VALUE>> &watcher, const char *key, VALUE value)
{
    // The watcher starts with the given default, so its Value can be read even when there is no
    // configuration to register it with.
    watcher = new SCRIPT_PROPERTY_EVALUATOR_OF_<VALUE>(PRIMITIVE_TEXT(key), value);
    if (SCRIPT_CONFIGURATION *configuration = SCRIPT_CONFIGURATION::GetInstance())
        configuration->AddWatcher(watcher.Get());
}

void MakeWatchers()
{
    // The camera angle is made first and is tested for all four: they are made together and
    // dropped together.
    if (!Watchers.CameraAngle.IsNull())
        return;
    MakeWatcher(Watchers.CameraAngle, "RENDERING\\ENVIRONMENT_MAP\\camera_angle", 90.0f);
    MakeWatcher(Watchers.NearPlaneDistance, "RENDERING\\ENVIRONMENT_MAP\\near_plane_distance", 0.02f);
    MakeWatcher(Watchers.FarPlaneDistance, "RENDERING\\ENVIRONMENT_MAP\\far_plane_distance", 1000.0f);
    MakeWatcher(Watchers.MapSize, "RENDERING\\ENVIRONMENT_MAP\\map_size", INT32(64));
}
} // namespace

bool GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_PASS::ItIsEnabled = false;

void GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_PASS::REFLECTION_DRAWER::Draw(META_OBJECT &drawable, bool)
{
    GRAPHIC_MESH *mesh = GRAPHIC_MESH::GetMeshOf(&drawable);
    // The shader is null until SetUp has run, and then nothing is drawn.
    if (mesh == nullptr || Shader.IsNull())
        return;
    // The reflective mark alone is enough; without it the mesh needs a shader of its own that asks
    // for the reflection texture.
    if (!mesh->ItIsReflective && (mesh->Shader.IsNull() || !mesh->Shader->NeedsReflectionTexture()))
        return;
    // The states come from the reflection shader but the information from the mesh, and they must
    // be applied before its primitives are drawn.
    Shader->ApplyStates(mesh->ShaderInformation);
    mesh->DrawPrimitives();
}

GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_PASS::GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_PASS()
{
    CheckFirstConstruction(this);
}

void GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_PASS::RenderNodes(GRAPHIC_RENDER_NODE_TABLE &table)
{
    RenderNodesWithDrawer(table, ReflectionDrawer);
}

void GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_PASS::SetUp(GRAPHIC_TEXTURE *environment_texture,
                                                        SPATIAL_PERSPECTIVE_CAMERA *camera,
                                                        GRAPHIC_DYNAMIC_MODEL *)
{
    EnvironmentTexture = environment_texture;
    EnvironmentCamera = camera;
    ReflectionShader = new GRAPHIC_GPU_SHADER;
    const COUNTED_REF_TO_<GRAPHIC_2D_TEXTURE> sky_texture =
        GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_TO_TEXTURE_TARGET::LoadSkyTexture();
    if (!sky_texture.IsNull())
    {
        ReflectionShader->TextureTable.SetItemCount(1);
        ReflectionShader->TextureTable[0] = sky_texture.Get();
        // The mask clears the top bit, so the sorting key is never negative as a signed 32-bit
        // number: 0x80000005 becomes 5.
        ReflectionShader->SortingHashValue = sky_texture->GetStateIdentifier() & 0x7FFFFFFF;
    }
    else
        ReflectionShader->TextureTable.SetItemCount(0);
    ReflectionShader->Blend = true;
    ReflectionShader->SourceBlendFunction = GRAPHIC_BLEND_FUNCTION_One;
    ReflectionShader->DestinationBlendFunction = GRAPHIC_BLEND_FUNCTION_One;
    // The drawer shares the pass's shader; a later SetUp makes a new one and must replace it here
    // too.
    ReflectionDrawer.Shader = ReflectionShader.Get();
}

void GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_PASS::SetUpEnvironmentMap(GRAPHIC_DYNAMIC_MODEL &owner)
{
    // Comes before the switch is tested, so the properties are registered even while the
    // environment map is off.
    MakeWatchers();
    if (!ItIsEnabled)
        return;
    // Must run before the new camera is stored: when the same model is set up again, a later reset
    // would drop the new one.
    if (GRAPHIC_DYNAMIC_MODEL *former_owner = CurrentOwner.Get())
        former_owner->EnvironmentCamera.Reset();
    COUNTED_REF_TO_<SPATIAL_PERSPECTIVE_CAMERA> camera(new SPATIAL_PERSPECTIVE_CAMERA);
    camera->SetNearPlaneDistance(Watchers.NearPlaneDistance->Value);
    camera->SetFarPlaneDistance(Watchers.FarPlaneDistance->Value);
    // The property is in degrees and the matrix takes radians: the default 90 gives about 1.5708.
    camera->PerspectiveMatrix.YAngle.SetValue(Watchers.CameraAngle->Value * RADIANS_PER_DEGREE);
    if (Target.IsNull())
        Target = new GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_TO_TEXTURE_TARGET;
    // Each set-up replaces the pass, so a pointer got earlier from GetCurrentPass may no longer be
    // valid unless its holder keeps a reference.
    CurrentPass = new GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_PASS;
    CurrentPass->SetUp(Target->Texture.Get(), camera.Get(), &owner);
    owner.EnvironmentCamera = camera.Get();
    CurrentOwner.Assign(&owner);
}

GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_PASS *GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_PASS::GetCurrentPass()
{
    return CurrentPass.Get();
}

GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_TO_TEXTURE_TARGET *
GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_PASS::GetTarget()
{
    return Target.Get();
}

GRAPHIC_DYNAMIC_MODEL *GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_PASS::GetCurrentOwner()
{
    return CurrentOwner.Get();
}

void GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_PASS::ReleaseSharedObjects()
{
    CurrentPass.Reset();
    Target.Reset();
    CurrentOwner.Assign(nullptr);
    // Assigning an empty set makes the camera angle null again, so the next MakeWatchers builds
    // all four anew.
    Watchers = ENVIRONMENT_MAP_WATCHERS();
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_PASS)

void GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_PASS::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_PASS",
                        sizeof(GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_PASS),
                        GRAPHIC_RENDER_PASS::GetStaticMetaType());
}
