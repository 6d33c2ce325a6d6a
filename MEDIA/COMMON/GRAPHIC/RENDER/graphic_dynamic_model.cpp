/*
 * Draws and manages an object made of several hierarchy models, held through weak links, so a link
 * that has gone null is skipped. Render queues the models' render nodes, then the timed object
 * passes, then the shadows, on the current render target; RenderImmediate draws the meshes alone.
 * The projective shadow needs the camera, target and pass of CreateShadowResources, which runs
 * when a model has been read, while the fake shadow's pass is also made on first use. Skins can be
 * rebound by bone name, so that a shadow proxy or an attached model follows this model's bones.
 */
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_model.h"

#include "HOST/DEVICE/host_gl_adapter.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/SPATIAL/spatial_perspective_camera.h"
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_dynamic_dx9_lighting_calculator.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_skin.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_dynamic_environment_map_pass.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_projective_shadow_to_texture_target.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_constant_evaluator_skinning_matrix_table.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_world.h"

#include <algorithm>
#include <cmath>

// Factor on the X extent of the joined mesh boxes, shared by all models. It is read when a fake
// shadow pass is set up, so a later change does not reach passes already made.
REAL32 GRAPHIC_DYNAMIC_MODEL::FakeShadowWidth = 100.0f;
// The same kind of factor for the Z extent: a model 2 units deep gets 200.
REAL32 GRAPHIC_DYNAMIC_MODEL::FakeShadowDepth = 100.0f;

namespace
{
typedef GRAPHIC_SHADER_CONSTANT_EVALUATOR_SKINNING_MATRIX_TABLE SKINNING_TABLE;

// The light camera at creation, and the shadow map's size.
constexpr REAL32 LIGHT_NEAR_PLANE_DISTANCE = 14.2f;
// Unlike the near plane and the field of view, this one is not set again per frame.
constexpr REAL32 LIGHT_FAR_PLANE_DISTANCE = 1000.0f;
// In radians, like the arc tangent that replaces it in RenderProjectiveShadow.
constexpr REAL32 LIGHT_FIELD_OF_VIEW = 0.78f;
constexpr INT32 SHADOW_MAP_SIZE = 512;
// Per frame: the near plane at this part of the light's distance, the field of view this many
// times the angle of the model's sphere.
constexpr REAL32 LIGHT_NEAR_PLANE_FACTOR = 0.5f;
// With a sphere of radius 40 at distance 100, atan(0.4) is about 0.381, which gives a field of
// view of about 0.875 radians.
constexpr REAL32 LIGHT_FIELD_OF_VIEW_FACTOR = 2.3f;
constexpr REAL32 FULL_TURN = 6.2831855f;

// The skin of a render node, null when its mesh is none.
GRAPHIC_SKIN *GetSkin(const GRAPHIC_DYNAMIC_HIERARCHY_MODEL &model, INT32 node_index)
{
    GRAPHIC_MESH *mesh = model.RenderNodeTable[node_index]->Mesh.Get();
    // The type test must come before the cast, because static_cast checks nothing at run time.
    if (mesh == nullptr || !mesh->GetMetaType()->IsKindOf(GRAPHIC_SKIN::GetStaticMetaType()))
        return nullptr;
    return static_cast<GRAPHIC_SKIN *>(mesh);
}

// Tells whether a render node of the model has a skin.
bool HasSkin(const GRAPHIC_DYNAMIC_HIERARCHY_MODEL *model)
{
    // The null test sits in the loop condition, so a dead link simply answers false.
    for (INT32 index = 0; model != nullptr && index < model->RenderNodeTable.GetItemCount(); ++index)
        if (GetSkin(*model, index) != nullptr)
            return true;
    return false;
}

// The bone table of the model's first skin; null without skin.
SKINNING_TABLE *FindFirstSkinTable(const GRAPHIC_DYNAMIC_HIERARCHY_MODEL *model)
{
    if (model == nullptr)
        return nullptr;
    // The first skin decides even when its table is null; later skins are not tried.
    for (INT32 index = 0; index < model->RenderNodeTable.GetItemCount(); ++index)
        if (GRAPHIC_SKIN *skin = GetSkin(*model, index))
            return skin->SkinningMatrixTable.Get();
    return nullptr;
}

INT32 GetBoneCount(const SKINNING_TABLE *table)
{
    // A null table counts as 0 and so compares equal to an empty one; callers that go on to use
    // the table must test for null as well.
    return table != nullptr ? table->BoneTable.GetItemCount() : 0;
}

// The first entry of the table whose bone has the bone's name; -1 when none.
INT32 FindNamesake(const SKINNING_TABLE &table, const GRAPHIC_BONE *bone)
{
    // A null bone has no namesake, so Rebind counts a null source entry as a bone without a place.
    if (bone == nullptr)
        return -1;
    for (INT32 index = 0; index < table.BoneTable.GetItemCount(); ++index)
    {
        const GRAPHIC_BONE *other = table.BoneTable[index].Get();
        if (other != nullptr && other->Name == bone->Name)
            return index;
    }
    return -1;
}

// Tells whether a bone of the source has a namesake in the target.
bool SharesABoneName(const SKINNING_TABLE &source, const SKINNING_TABLE &target)
{
    // One common name is enough here; Rebind is stricter and reports each source bone that finds
    // no place.
    for (INT32 index = 0; index < source.BoneTable.GetItemCount(); ++index)
        if (FindNamesake(target, source.BoneTable[index].Get()) >= 0)
            return true;
    return false;
}

// Gives the skin a new table in its own bone order that links the source's bones by name, its
// matrices copied from the former table; answers whether every source bone found a place.
bool Rebind(GRAPHIC_SKIN &skin, const SKINNING_TABLE &source)
{
    // Needs a skin whose table is not null; both callers test this first. The reference points
    // into the table that the skin still holds, so it may be used only until the skin gets the new
    // one.
    const SKINNING_TABLE &former = *skin.SkinningMatrixTable;
    const INT32 bone_count = former.BoneTable.GetItemCount();
    GRAPHIC_SHADER_CONSTANT_EVALUATOR_SKINNING_MATRIX_TABLE_REF table(new SKINNING_TABLE);
    // Both arrays get their full size first, since places are filled in the order of the source,
    // not from front to back. A place that no source bone names stays as SetItemCount left it.
    table->BoneTable.SetItemCount(bone_count);
    table->MatrixTable.SetItemCount(bone_count);
    bool it_is_whole = true;
    for (INT32 index = 0; index < source.BoneTable.GetItemCount(); ++index)
    {
        GRAPHIC_BONE *bone = source.BoneTable[index].Get();
        // Bones go to the skin's own place, not the source's. With a former order of hip, knee and
        // a source order of knee, hip, source bone 0 lands at place 1, so each place still matches
        // its copied matrix.
        const INT32 place = FindNamesake(former, bone);
        if (place < 0)
            it_is_whole = false;
        else
        {
            table->BoneTable[place].Reset();
            table->BoneTable[place].Assign(bone);
        }
    }
    // The former matrix table may be shorter than its bone table; the smaller count keeps the copy
    // inside both.
    const INT32 matrix_count = std::min(bone_count, former.MatrixTable.GetItemCount());
    for (INT32 index = 0; index < matrix_count; ++index)
        table->MatrixTable[index] = former.MatrixTable[index];
    // The new table goes in even when some source bones found no place, so an answer of false does
    // not mean that the skin is unchanged. The former table may be freed here and must not be read
    // afterwards.
    skin.SkinningMatrixTable = table;
    return it_is_whole;
}

// A read model makes its shadow resources.
class GRAPHIC_DYNAMIC_MODEL_TYPE : public META_TYPE
{
public:
    // The resources depend on the shadow flags and the model table, which are persistent fields,
    // so they are made after reading and not in the constructor.
    void EndSerialize(void *address) const override
    {
        static_cast<GRAPHIC_DYNAMIC_MODEL *>(address)->CreateShadowResources();
    }
};
} // namespace

// Casting is on from the start, yet no shadow resource exists until CreateShadowResources runs;
// until then RenderProjectiveShadow finds none and draws nothing.
GRAPHIC_DYNAMIC_MODEL::GRAPHIC_DYNAMIC_MODEL() : CastShadows(true), CastsFakeShadow(false)
{
    CheckFirstConstruction(this);
}

GRAPHIC_DYNAMIC_MODEL::~GRAPHIC_DYNAMIC_MODEL()
{
    // Meshes can be held by others and outlive this object, so those that read the root's world
    // matrix are unbound while the root is still reachable.
    if (!TransformRootNode.IsNull())
    {
        const VARIABLE_FIELD *world_matrix = &TransformRootNode->LocalToWorldTransformMatrix;
        for (INT32 model_index = 0; model_index < DynamicModelTable.GetItemCount(); ++model_index)
        {
            GRAPHIC_DYNAMIC_HIERARCHY_MODEL *model = DynamicModelTable[model_index].Get();
            if (model == nullptr)
                continue;
            for (INT32 node_index = 0; node_index < model->RenderNodeTable.GetItemCount(); ++node_index)
            {
                GRAPHIC_MESH *mesh = model->RenderNodeTable[node_index]->Mesh.Get();
                // The address comparison limits this to meshes bound to the root itself; a mesh
                // that follows its own node's matrix keeps its binding.
                if (mesh != nullptr && mesh->Transform.GetField() == world_matrix)
                    mesh->Transform.Unbind();
            }
        }
    }
    ProjectiveShadowPass.Reset();
    FakeShadowPass.Reset();
}

void GRAPHIC_DYNAMIC_MODEL::Update()
{
    // The base class goes first, so each model's Update runs on what the base update has left.
    GRAPHIC_DYNAMIC_OBJECT::Update();
    for (INT32 index = 0; index < DynamicModelTable.GetItemCount(); ++index)
    {
        GRAPHIC_DYNAMIC_HIERARCHY_MODEL *model = DynamicModelTable[index].Get();
        if (model != nullptr)
            model->Update();
    }
}

void GRAPHIC_DYNAMIC_MODEL::Render()
{
    // An invisible model also skips the clean-up of expired passes and both shadows, so an expired
    // pass stays listed until the next visible Render.
    if (!ItIsVisible.GetValue())
        return;
    for (INT32 index = 0; index < DynamicModelTable.GetItemCount(); ++index)
    {
        GRAPHIC_DYNAMIC_HIERARCHY_MODEL *model = DynamicModelTable[index].Get();
        if (model != nullptr)
            model->AddRenderNodes();
    }
    GRAPHIC_RENDER_TARGET &target = GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget();
    // The index moves on only past a pass that is kept. Removing an item pulls the next one into
    // its place: with an expired pass at 0 and a live one at 1, the live one is examined next,
    // again at 0.
    for (INT32 index = 0; index < DynamicObjectPassArray.GetItemCount();)
    {
        GRAPHIC_RENDER_DYNAMIC_OBJECT_PASS *pass = DynamicObjectPassArray[index].Get();
        if (pass->RemainingTime.GetSecondCount() > 0.0f)
        {
            target.AddRenderPass(pass);
            ++index;
        }
        else
            DynamicObjectPassArray.ResizeRange(index, 1, 0);
    }
    // The answer tells whether to go on, not whether a projective shadow was drawn: a model
    // without one still gets its fake shadow.
    if (!RenderProjectiveShadow())
        return;
    RenderFakeShadow();
}

// Draws at once instead of queueing, and leaves out the object passes and shadows that Render
// adds.
void GRAPHIC_DYNAMIC_MODEL::RenderImmediate()
{
    if (!ItIsVisible.GetValue())
        return;
    const INT32 model_count = DynamicModelTable.GetItemCount();
    for (INT32 index = 0; index < model_count; ++index)
    {
        GRAPHIC_DYNAMIC_HIERARCHY_MODEL *model = DynamicModelTable[index].Get();
        if (model != nullptr)
            model->RenderImmediate();
    }
}

// The new pass is both kept in the model's list and returned, so the caller can go on setting up
// the same object. Each call adds another pass; none is replaced.
GRAPHIC_RENDER_DYNAMIC_OBJECT_PASS_REF
GRAPHIC_DYNAMIC_MODEL::AddDynamicObjectPass(GRAPHIC_SHADER *shader,
                                            const PRIMITIVE_PLAIN_ARRAY_OF_<PRIMITIVE_NAME> &names,
                                            const PRIMITIVE_TIME &duration)
{
    GRAPHIC_RENDER_DYNAMIC_OBJECT_PASS_REF pass(new GRAPHIC_RENDER_DYNAMIC_OBJECT_PASS);
    pass->Shader = shader;
    for (INT32 model_index = 0; model_index < DynamicModelTable.GetItemCount(); ++model_index)
    {
        GRAPHIC_DYNAMIC_HIERARCHY_MODEL *model = DynamicModelTable[model_index].Get();
        if (model == nullptr)
            continue;
        // An empty name list selects every live model. Otherwise one match is enough, and the loop
        // below stops at it, so a name given twice does not add the model twice.
        bool it_is_listed = names.GetItemCount() == 0;
        for (INT32 name_index = 0; name_index < names.GetItemCount() && !it_is_listed; ++name_index)
            it_is_listed = names[name_index] == model->Name;
        if (it_is_listed)
            pass->ModelTable.AppendItem(GRAPHIC_DYNAMIC_HIERARCHY_MODEL_LINK(model));
    }
    // Render keeps a pass only while this is above 0, so a duration of 0 is dropped at the next
    // visible Render without being queued.
    pass->RemainingTime = duration;
    DynamicObjectPassArray.AppendItem(pass);
    return pass;
}

// Only the name of the main shader is compared, but both shaders of a matching mesh are replaced.
// Passing null as the second shader therefore clears the mesh's dynamic shadow light shader.
void GRAPHIC_DYNAMIC_MODEL::ReplaceShaderByName(const PRIMITIVE_TEXT &name, GRAPHIC_SHADER *shader,
                                                GRAPHIC_SHADER *dynamic_shadow_light_shader)
{
    for (INT32 model_index = 0; model_index < DynamicModelTable.GetItemCount(); ++model_index)
    {
        GRAPHIC_DYNAMIC_HIERARCHY_MODEL *model = DynamicModelTable[model_index].Get();
        if (model == nullptr)
            continue;
        for (INT32 node_index = 0; node_index < model->RenderNodeTable.GetItemCount(); ++node_index)
        {
            GRAPHIC_MESH &mesh = *model->RenderNodeTable[node_index]->Mesh;
            if (mesh.Shader.IsNull() || mesh.Shader->Name != name)
                continue;
            mesh.Shader = shader;
            mesh.DynamicShadowLightShader = dynamic_shadow_light_shader;
        }
    }
}

// The flag chooses which of a mesh's two shaders is compared. The first match in table order is
// returned as a plain pointer, so a caller that wants to keep it must hold its own reference.
GRAPHIC_SHADER *GRAPHIC_DYNAMIC_MODEL::FindShaderByName(const PRIMITIVE_TEXT &name,
                                                        bool it_is_dynamic_shadow_light) const
{
    for (INT32 model_index = 0; model_index < DynamicModelTable.GetItemCount(); ++model_index)
    {
        const GRAPHIC_DYNAMIC_HIERARCHY_MODEL *model = DynamicModelTable[model_index].Get();
        if (model == nullptr)
            continue;
        for (INT32 node_index = 0; node_index < model->RenderNodeTable.GetItemCount(); ++node_index)
        {
            const GRAPHIC_MESH &mesh = *model->RenderNodeTable[node_index]->Mesh;
            GRAPHIC_SHADER *shader =
                it_is_dynamic_shadow_light ? mesh.DynamicShadowLightShader.Get() : mesh.Shader.Get();
            if (shader != nullptr && shader->Name == name)
                return shader;
        }
    }
    return nullptr;
}

// The index counts within the bone table of the skin that knew the name, and the answer does not
// tell which model that was. Test for failure against NO_BONE_INDEX, not against -1.
INT32 GRAPHIC_DYNAMIC_MODEL::FindBoneIndex(const PRIMITIVE_NAME &name) const
{
    for (INT32 index = 0; index < DynamicModelTable.GetItemCount(); ++index)
    {
        const GRAPHIC_DYNAMIC_HIERARCHY_MODEL *model = DynamicModelTable[index].Get();
        if (model == nullptr)
            continue;
        const INT32 bone_index = model->FindBoneIndex(name);
        if (bone_index != GRAPHIC_DYNAMIC_HIERARCHY_MODEL::NO_BONE_INDEX)
            return bone_index;
    }
    return GRAPHIC_DYNAMIC_HIERARCHY_MODEL::NO_BONE_INDEX;
}

void GRAPHIC_DYNAMIC_MODEL::SetTextureByName(GRAPHIC_TEXTURE *texture, const PRIMITIVE_TEXT &parameter_name)
{
    for (INT32 index = 0; index < DynamicModelTable.GetItemCount(); ++index)
    {
        GRAPHIC_DYNAMIC_HIERARCHY_MODEL *model = DynamicModelTable[index].Get();
        if (model != nullptr)
            model->SetTextureByName(texture, parameter_name);
    }
}

// Calling this again builds a new camera, target and pass with this model as caster, which drops a
// proxy set earlier through SetShadowProxy.
void GRAPHIC_DYNAMIC_MODEL::CreateShadowResources()
{
    if (CastShadows)
    {
        LightCamera = new SPATIAL_PERSPECTIVE_CAMERA;
        LightCamera->SetNearPlaneDistance(LIGHT_NEAR_PLANE_DISTANCE);
        LightCamera->SetFarPlaneDistance(LIGHT_FAR_PLANE_DISTANCE);
        LightCamera->PerspectiveMatrix.YAngle.SetValue(LIGHT_FIELD_OF_VIEW);
        // A single skin in any model makes the whole shadow target a skinned one. The choice is
        // made here only, so meshes added later do not change it.
        bool it_is_skinned = false;
        for (INT32 model_index = 0; model_index < DynamicModelTable.GetItemCount(); ++model_index)
            it_is_skinned = it_is_skinned || HasSkin(DynamicModelTable[model_index].Get());
        COUNTED_REF_TO_<GRAPHIC_RENDER_PROJECTIVE_SHADOW_TO_TEXTURE_TARGET> target(
            new GRAPHIC_RENDER_PROJECTIVE_SHADOW_TO_TEXTURE_TARGET(it_is_skinned));
        ShadowMapTarget = target;
        // Size, camera and caster are all given to the target before PrepareSurface runs.
        target->ViewportXPixelCount.SetValue(SHADOW_MAP_SIZE);
        target->ViewportYPixelCount.SetValue(SHADOW_MAP_SIZE);
        target->PushCamera(LightCamera.Get());
        target->Caster.Reset();
        target->Caster.Assign(this);
        target->PrepareSurface();
        ProjectiveShadowPass = new GRAPHIC_RENDER_PROJECTIVE_SHADOW_PASS;
        ProjectiveShadowPass->SetShadowTarget(target.Get());
    }
    // Does not depend on CastShadows; a model may have both kinds of shadow, either or none.
    if (CastsFakeShadow)
        CreateFakeShadowPass();
}

void GRAPHIC_DYNAMIC_MODEL::CreateFakeShadowPass()
{
    const REAL32 largest = 3.4028235e38f;
    // The box starts inside out, so the first mesh replaces both corners whatever its coordinates;
    // starting from zero would wrongly pull the origin into the box.
    GEOMETRIC_BOX box;
    box.Minimum = MATH_VECTOR_3(largest, largest, largest);
    box.Maximum = MATH_VECTOR_3(-largest, -largest, -largest);
    for (INT32 model_index = 0; model_index < DynamicModelTable.GetItemCount(); ++model_index)
    {
        const GRAPHIC_DYNAMIC_HIERARCHY_MODEL *model = DynamicModelTable[model_index].Get();
        if (model == nullptr)
            continue;
        for (INT32 node_index = 0; node_index < model->RenderNodeTable.GetItemCount(); ++node_index)
        {
            const GRAPHIC_MESH *mesh = model->RenderNodeTable[node_index]->Mesh.Get();
            if (mesh == nullptr)
                continue;
            const GEOMETRIC_BOX &mesh_box = mesh->RootBoundingBox;
            // Corners are joined axis by axis: X ranges of -1 to 2 and 0 to 5 give -1 to 5.
            box.Minimum = MATH_VECTOR_3(std::min(box.Minimum.X, mesh_box.Minimum.X),
                                        std::min(box.Minimum.Y, mesh_box.Minimum.Y),
                                        std::min(box.Minimum.Z, mesh_box.Minimum.Z));
            box.Maximum = MATH_VECTOR_3(std::max(box.Maximum.X, mesh_box.Maximum.X),
                                        std::max(box.Maximum.Y, mesh_box.Maximum.Y),
                                        std::max(box.Maximum.Z, mesh_box.Maximum.Z));
        }
    }
    FakeShadowPass = new GRAPHIC_RENDER_FAKE_SHADOW_PASS;
    // Depth comes from Z and width from X; height is not used. An X extent of 6 with the factor
    // 100 gives a width of 600.
    FakeShadowPass->SetUp((box.Maximum.Z - box.Minimum.Z) * FakeShadowDepth,
                          (box.Maximum.X - box.Minimum.X) * FakeShadowWidth, FakeShadowMapTextureFilename,
                          this);
}

// Answers false only when the lighting switch is off, which makes Render leave out the fake shadow
// too.
bool GRAPHIC_DYNAMIC_MODEL::RenderProjectiveShadow()
{
    // Tested before the lighting switch, so a model that casts no projective shadow keeps its fake
    // one even with lighting off.
    if (!CastShadows || !GRAPHIC_WORLD::HasCurrentStaticWorld())
        return true;
    if (!GRAPHIC_SYSTEM::IsLightingSwitchOn())
        return false;
    GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR *calculator =
        GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR::GetInstance();
    if (ProjectiveShadowPass.IsNull() || ShadowMapTarget.IsNull() || LightCamera.IsNull() ||
        calculator == nullptr)
        return true;
    const GEOMETRIC_SPHERE &sphere = RootBoundingSphere.GetValue();
    const GRAPHIC_RENDER_TARGET *main_target = GRAPHIC_SYSTEM::GetRenderTarget(0);
    MATH_VECTOR_3 light;
    // The light depends on the camera zone of render target 0, with zone 0 standing in when there
    // is no such target.
    calculator->GetMainLightPosition(sphere.Center, main_target != nullptr ? main_target->CameraZoneIndex : 0,
                                     light);
    VARIABLE_OBSERVER_MATRIX &observer = LightCamera->ObserverMatrix;
    // Makes the observer aim at a point, here the centre of the model's sphere, so the shadow
    // camera looks from the light at the model.
    observer.ItHasTargetPosition = true;
    observer.Position.SetValue(light);
    observer.TargetPosition.SetValue(sphere.Center);
    const REAL32 distance = (light - sphere.Center).GetLength();
    // A light at the centre casts no shadow it could aim.
    if (!(distance > 0.0f))
        return true;
    // With the light 100 away the near plane lies at 50, so a sphere of radius 40, whose nearest
    // point is at 60, is not cut. The distance was tested above 0 first, as it is also a divisor
    // below.
    LightCamera->SetNearPlaneDistance(LIGHT_NEAR_PLANE_FACTOR * distance);
    LightCamera->PerspectiveMatrix.YAngle.SetValue(std::atan2(sphere.Radius / distance, 1.0f) *
                                                   LIGHT_FIELD_OF_VIEW_FACTOR);
    // Must follow the new position, target and angles and precede RenderToTexture, which draws
    // through this camera.
    LightCamera->UpdateMatrices();
    // The pass is queued even when the texture is not redrawn below.
    GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget().AddRenderPass(ProjectiveShadowPass.Get());
    // A frame whose draws are dropped leaves the shadow's texture to the next drawn frame.
    if (!AreHostDrawsSkipped())
        ShadowMapTarget->RenderToTexture();
    return true;
}

void GRAPHIC_DYNAMIC_MODEL::RenderFakeShadow()
{
    if (!CastsFakeShadow || TransformRootNode.IsNull())
        return;
    SPATIAL_DYNAMIC_HIERARCHY_NODE &root = *TransformRootNode;
    const MATH_MATRIX_4X4 &world = root.LocalToWorldTransformMatrix.Value;
    // Takes the third row of the world matrix, the node's Z axis, and flattens it onto the ground
    // by dropping Y.
    MATH_VECTOR_3 heading(world.Element[2][0], 0.0f, world.Element[2][2]);
    const REAL32 square_length = heading.GetSquareLength();
    // An axis that points straight up or down leaves almost no length; a zero heading avoids
    // dividing by it. A length already close to 1 skips the square root, and any other, from tilt
    // or scale, is normalised.
    if (square_length >= -1e-12f && square_length <= 1e-12f)
        heading = MATH_VECTOR_3(0.0f, 0.0f, 0.0f);
    else if (square_length < 0.999998f || square_length > 1.000002f)
    {
        const REAL32 length = std::sqrt(square_length);
        heading = MATH_VECTOR_3(heading.X / length, 0.0f, heading.Z / length);
    }
    // Heading and position are copied before the root's rotation is touched below, since world is
    // only a reference into the node.
    const MATH_VECTOR_3 position(world.Element[3][0], world.Element[3][1], world.Element[3][2]);
    // Covers a model whose flag was set after its resources were made.
    if (FakeShadowPass.IsNull())
    {
        // The pass is measured with the root unturned. The rotation is saved by value, so setting
        // the identity cannot overwrite it, and it is put back straight afterwards.
        const MATH_ROTATION rotation = root.Rotation.GetValue();
        root.Rotation.SetValue(MATH_ROTATION::Identity);
        CreateFakeShadowPass();
        root.Rotation.SetValue(rotation);
    }
    // Rounding can push the component slightly past 1, where acos would give NaN, hence the clamp.
    // acos covers only half a turn, so the sign of X picks the other half: heading +Z gives 3.14,
    // +X gives 1.57 and -X gives 6.28 - 1.57 = 4.71.
    REAL32 angle = std::acos(std::clamp(-heading.Z, -1.0f, 1.0f));
    if (heading.X < 0.0f)
        angle = FULL_TURN - angle;
    FakeShadowPass->Direction = MATH_VECTOR_3(heading.X, 0.0f, heading.Z);
    if (!FakeShadowPass->Camera.IsNull())
        FakeShadowPass->Camera->ObserverMatrix.TwistAngle.SetValue(angle);
    FakeShadowPass->SetPosition(position);
    GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget().AddRenderPass(FakeShadowPass.Get());
}

// Lets another model be drawn into the shadow map in place of this one, its skins following this
// model's bones. A null proxy leaves the map without a caster and still answers true. On false,
// the caster has already changed and the skins handled so far stay rebound.
bool GRAPHIC_DYNAMIC_MODEL::SetShadowProxy(GRAPHIC_DYNAMIC_MODEL *proxy)
{
    if (!ShadowMapTarget.IsNull())
    {
        ShadowMapTarget->Caster.Reset();
        ShadowMapTarget->Caster.Assign(proxy);
    }
    if (proxy == nullptr)
        return true;
    // Models are paired by their place in the two tables; those beyond the shorter table are left
    // alone.
    const INT32 model_count =
        std::min(proxy->DynamicModelTable.GetItemCount(), DynamicModelTable.GetItemCount());
    for (INT32 model_index = 0; model_index < model_count; ++model_index)
    {
        const SKINNING_TABLE *source = FindFirstSkinTable(DynamicModelTable[model_index].Get());
        const GRAPHIC_DYNAMIC_HIERARCHY_MODEL *proxy_model = proxy->DynamicModelTable[model_index].Get();
        if (source == nullptr || proxy_model == nullptr)
            continue;
        for (INT32 node_index = 0; node_index < proxy_model->RenderNodeTable.GetItemCount(); ++node_index)
        {
            GRAPHIC_SKIN *skin = GetSkin(*proxy_model, node_index);
            if (skin == nullptr)
                continue;
            // The null test is needed besides the counts, because a null table and an empty source
            // both count 0, and Rebind reads the skin's table.
            if (GetBoneCount(skin->SkinningMatrixTable.Get()) != GetBoneCount(source) ||
                skin->SkinningMatrixTable.IsNull())
                return false;
            if (!Rebind(*skin, *source))
                return false;
        }
    }
    return true;
}

// Makes the skins of an attached model follow this model's bones. Answers false only when the
// attached object does not have exactly one model entry; true does not promise that a skin was
// bound.
bool GRAPHIC_DYNAMIC_MODEL::BindToSkeleton(GRAPHIC_DYNAMIC_MODEL &attached)
{
    if (attached.DynamicModelTable.GetItemCount() != 1)
        return false;
    const GRAPHIC_DYNAMIC_HIERARCHY_MODEL *attached_model = attached.DynamicModelTable[0].Get();
    if (attached_model == nullptr)
        return true;
    for (INT32 model_index = 0; model_index < DynamicModelTable.GetItemCount(); ++model_index)
    {
        const SKINNING_TABLE *source = FindFirstSkinTable(DynamicModelTable[model_index].Get());
        if (source == nullptr)
            continue;
        for (INT32 node_index = 0; node_index < attached_model->RenderNodeTable.GetItemCount(); ++node_index)
        {
            GRAPHIC_SKIN *skin = GetSkin(*attached_model, node_index);
            // A skin that does not fit is passed over rather than ending the call as in
            // SetShadowProxy. The null test must come first, since the later tests read the table.
            if (skin == nullptr || skin->SkinningMatrixTable.IsNull() ||
                skin->SkinningMatrixTable->BoneTable.GetItemCount() != GetBoneCount(source) ||
                !SharesABoneName(*source, *skin->SkinningMatrixTable))
                continue;
            // A partial match is accepted, so the answer is ignored. When several models fit, each
            // rebinds the skin again and the last one's bones remain.
            Rebind(*skin, *source);
        }
    }
    return true;
}

// Names the type class above as the meta type, which is how its EndSerialize comes to run for this
// class.
META_DEFINE_CLASS_BUILDER(GRAPHIC_DYNAMIC_MODEL,
                          META_CLASS_TYPE_OF_<GRAPHIC_DYNAMIC_MODEL, GRAPHIC_DYNAMIC_MODEL_TYPE>)

void GRAPHIC_DYNAMIC_MODEL::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_DYNAMIC_MODEL", sizeof(GRAPHIC_DYNAMIC_MODEL),
                        GRAPHIC_DYNAMIC_OBJECT::GetStaticMetaType());
}

void GRAPHIC_DYNAMIC_MODEL::RegisterMetaMembers(META_TYPE &type)
{
    typedef GRAPHIC_DYNAMIC_MODEL MODEL;
    // Instance fields are registered by their offset within the object; their values are what
    // CreateShadowResources finds after a read.
    type.AddAttribute("DynamicModelTable", META_FIELD_OFFSET(MODEL, DynamicModelTable),
                      GRAPHIC_DYNAMIC_HIERARCHY_MODEL_LINK_ARRAY::GetStaticMetaType(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
    type.AddAttribute("CastShadows", META_FIELD_OFFSET(MODEL, CastShadows), GetStaticMetaTypeOf<bool>(),
                      META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("CastsFakeShadow", META_FIELD_OFFSET(MODEL, CastsFakeShadow),
                      GetStaticMetaTypeOf<bool>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("FakeShadowMapTextureFilename", META_FIELD_OFFSET(MODEL, FakeShadowMapTextureFilename),
                      PRIMITIVE_TEXT::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    // Written with every model at the class's one address.
    const UINT32 static_flags = META_ATTRIBUTE_PersistentField | META_ATTRIBUTE_TYPE_StaticPointer;
    // The static flag marks the second argument as an absolute address rather than an offset, so
    // reading one model sets the factor for all of them.
    type.AddAttribute("FakeShadowWidth", reinterpret_cast<uintptr_t>(&FakeShadowWidth),
                      GetStaticMetaTypeOf<REAL32>(), META_TEXT(), static_flags);
    type.AddAttribute("FakeShadowDepth", reinterpret_cast<uintptr_t>(&FakeShadowDepth),
                      GetStaticMetaTypeOf<REAL32>(), META_TEXT(), static_flags);
}

// The environment map's shared objects go with the dynamic models.
REGISTER_MODULE_SHUTDOWN(GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_PASS::ReleaseSharedObjects,
                         "GRAPHIC_DYNAMIC_MODEL", "QOR_KERNEL", "QOR_MEDIA");
