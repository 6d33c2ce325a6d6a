/*
 * Draws one mesh several times, the first pass under the depth comparison in force and the later
 * ones under equal depth. Render walks the table in order and changes the comparison through
 * SetDepthFunction, whose cached value is the same one the render-state shaders compare with and
 * update.
 */
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_multi_pass_shader.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_render_state_cache.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

namespace
{
// Sets the depth comparison unless the cache holds it already.
void SetDepthFunction(UINT32 comparison)
{
    INT32 &cached = GRAPHIC_RENDER_STATE_CACHE::Get().DepthFunction;
    HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
    // Without a device the cache is left as it was, so it does not record a comparison that was
    // not sent.
    if (cached == INT32(comparison) || device == nullptr)
        return;
    cached = INT32(comparison);
    device->SetRenderState(HOST_RENDER_STATE_Z_FUNCTION, comparison);
}

// Draws the mesh with the entry, when there is one.
void RenderEntry(GRAPHIC_SHADER_REF &entry, GRAPHIC_MESH &mesh)
{
    if (!entry.IsNull())
        entry->Render(mesh);
}
} // namespace

GRAPHIC_MULTI_PASS_SHADER::GRAPHIC_MULTI_PASS_SHADER()
{
    CheckFirstConstruction(this);
}

void GRAPHIC_MULTI_PASS_SHADER::Render(GRAPHIC_MESH &mesh)
{
    const INT32 pass_count = ShaderTable.GetItemCount();
    if (pass_count == 0)
        return;
    RenderEntry(ShaderTable[0], mesh);
    if (pass_count < 2)
        return;
    // Later passes draw only where their depth matches the stored one, so they add to the surface
    // already drawn there.
    SetDepthFunction(HOST_COMPARE_EQUAL);
    for (INT32 pass = 1; pass < pass_count; ++pass)
        RenderEntry(ShaderTable[pass], mesh);
    // The comparison ends at less-or-equal, whatever it was before the call.
    SetDepthFunction(HOST_COMPARE_LESS_EQUAL);
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_MULTI_PASS_SHADER)

void GRAPHIC_MULTI_PASS_SHADER::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_MULTI_PASS_SHADER", sizeof(GRAPHIC_MULTI_PASS_SHADER),
                        GRAPHIC_SHADER::GetStaticMetaType());
}

void GRAPHIC_MULTI_PASS_SHADER::RegisterMetaMembers(META_TYPE &type)
{
    type.AddAttribute("ShaderTable", META_FIELD_OFFSET(GRAPHIC_MULTI_PASS_SHADER, ShaderTable),
                      GRAPHIC_SHADER_REF_ARRAY::GetStaticMetaType(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
}
