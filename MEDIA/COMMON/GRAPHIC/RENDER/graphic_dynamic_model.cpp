#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_model.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/SPATIAL/spatial_perspective_camera.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

REAL32 GRAPHIC_DYNAMIC_MODEL::FakeShadowWidth = 100.0f;
REAL32 GRAPHIC_DYNAMIC_MODEL::FakeShadowDepth = 100.0f;

namespace
{
// A read model makes its shadow resources.
class GRAPHIC_DYNAMIC_MODEL_TYPE : public META_TYPE
{
public:
    void EndSerialize(void *address) const override
    {
        static_cast<GRAPHIC_DYNAMIC_MODEL *>(address)->CreateShadowResources();
    }
};
} // namespace

GRAPHIC_DYNAMIC_MODEL::GRAPHIC_DYNAMIC_MODEL() : CastShadows(true), CastsFakeShadow(false)
{
    CheckFirstConstruction(this);
}

GRAPHIC_DYNAMIC_MODEL::~GRAPHIC_DYNAMIC_MODEL()
{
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
    if (!ItIsVisible.GetValue())
        return;
    for (INT32 index = 0; index < DynamicModelTable.GetItemCount(); ++index)
    {
        GRAPHIC_DYNAMIC_HIERARCHY_MODEL *model = DynamicModelTable[index].Get();
        if (model != nullptr)
            model->AddRenderNodes();
    }
    GRAPHIC_RENDER_TARGET &target = GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget();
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
    if (!RenderProjectiveShadow())
        return;
    RenderFakeShadow();
}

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
        bool it_is_listed = names.GetItemCount() == 0;
        for (INT32 name_index = 0; name_index < names.GetItemCount() && !it_is_listed; ++name_index)
            it_is_listed = names[name_index] == model->Name;
        if (it_is_listed)
            pass->ModelTable.AppendItem(GRAPHIC_DYNAMIC_HIERARCHY_MODEL_LINK(model));
    }
    pass->RemainingTime = duration;
    DynamicObjectPassArray.AppendItem(pass);
    return pass;
}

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

void GRAPHIC_DYNAMIC_MODEL::CreateShadowResources()
{
    // The shadow map, its camera and the shadow passes come with the model shadows.
}

bool GRAPHIC_DYNAMIC_MODEL::RenderProjectiveShadow()
{
    // The shadow map and its pass come with the model shadows; the lighting switch already ends
    // the steps.
    return GRAPHIC_SYSTEM::IsLightingSwitchOn();
}

void GRAPHIC_DYNAMIC_MODEL::RenderFakeShadow()
{
    // The fake shadow quad comes with the model shadows.
}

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
    type.AddAttribute("FakeShadowWidth", reinterpret_cast<uintptr_t>(&FakeShadowWidth),
                      GetStaticMetaTypeOf<REAL32>(), META_TEXT(), static_flags);
    type.AddAttribute("FakeShadowDepth", reinterpret_cast<uintptr_t>(&FakeShadowDepth),
                      GetStaticMetaTypeOf<REAL32>(), META_TEXT(), static_flags);
}
