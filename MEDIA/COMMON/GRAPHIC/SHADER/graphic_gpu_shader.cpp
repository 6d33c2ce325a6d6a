/*
 * Draws meshes with a vertex program, a chosen pixel shader and a table of textures, and manages
 * the streaming and lifetime of such shaders. A draw goes from Render through DrawMesh to
 * ApplyStates, which refreshes textures, transforms and programs before the mesh issues its
 * primitives. A device state slot shared through the cache remembers which shader was applied last
 * and shortens repeated applications. Streaming replaces textures with texture pool keys, and
 * device resources are created once the attributes are in place. A file-level table keeps the
 * default shaders alive until they are released.
 */
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_gpu_shader.h"

#include "KERNEL/COMMON/META/STREAM/meta_stream.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/SPATIAL/spatial_camera.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_mesh.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_fx_shader.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_cached_device_states.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_screen.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_pool.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_pool_key.h"

#include <cstring>

namespace
{
// Raw pointers, each owning one reference taken by CreateDefaultShaders and given up by
// ReleaseDefaultShaders. A null slot means that no shader has been made for it.
GRAPHIC_GPU_SHADER *DefaultShaderTable[GRAPHIC_GPU_SHADER::DEFAULT_SHADER_COUNT] = {};

// Copies the elements in their stored order, with no transposition. The size check stops the build
// if the two matrix types ever differ in size, which would make the raw copy wrong.
HOST_MATRIX GetHostMatrix(const MATH_MATRIX_4X4 &matrix)
{
    static_assert(sizeof(HOST_MATRIX) == sizeof(MATH_MATRIX_4X4));
    HOST_MATRIX host_matrix;
    std::memcpy(host_matrix.Value, matrix.Element, sizeof(host_matrix.Value));
    return host_matrix;
}

// The texture of a stored key: none for a key without a group.
GRAPHIC_TEXTURE_REF FetchStoredTexture(const GRAPHIC_TEXTURE_POOL_KEY &key)
{
    // Only the presence of the slash matters; its position is not used. A key written for an empty
    // entry has no group, so it comes back as an empty reference without asking the pool.
    INT32 slash_index = 0;
    if (!key.KeyText.FindCharacter(slash_index, '/'))
        return GRAPHIC_TEXTURE_REF();
    return GRAPHIC_TEXTURE_POOL::FetchTexture(key);
}

// The GPU shader's part of a stream: vertex program, pixel shader table, index, state block,
// then the texture count and one texture pool key per entry (empty for an empty entry).
class GPU_SHADER_TYPE : public META_TYPE
{
public:
    // Reading and writing share this one sequence, so its order is the stream format and a change
    // makes older data unreadable. The fields are named one by one rather than taken from the
    // registered attributes, so a new attribute in RegisterMetaMembers also needs its own step
    // here.
    void SerializeAttributes(void *address, META_STREAM &stream) const override
    {
        GRAPHIC_GPU_SHADER &shader = *static_cast<GRAPHIC_GPU_SHADER *>(address);
        GRAPHIC_VERTEX_PROGRAM_REF::GetStaticMetaType()->Serialize(&shader.VertexProgram, stream);
        GRAPHIC_PIXEL_SHADER_REF_ARRAY::GetStaticMetaType()->Serialize(&shader.PixelShaderTable, stream);
        GetStaticMetaTypeOf<INT32>()->Serialize(&shader.CurrentPixelShaderIndex, stream);
        GRAPHIC_STATE_BLOCK::GetStaticMetaType()->Serialize(&shader.StateBlock, stream);
        // After a failure the stream position can't be relied on, so no texture count is read or
        // written.
        if (IsErrorPending())
            return;
        if (stream.ItIsOutput())
            WriteTextures(shader, stream);
        else
            ReadTextures(shader, stream);
    }
    // Comes after the attributes because compiling the shaders and creating the textures needs the
    // tables already filled.
    void EndSerialize(void *address) const override
    {
        static_cast<GRAPHIC_GPU_SHADER *>(address)->CreateDeviceResources();
    }

private:
    static void WriteTextures(GRAPHIC_GPU_SHADER &shader, META_STREAM &stream)
    {
        SerializeItemCount(stream, shader.TextureTable.GetItemCount(), 0);
        for (INT32 index = 0; index < shader.TextureTable.GetItemCount() && !IsErrorPending(); ++index)
        {
            // Counted, as the stream may hold what it carries.
            COUNTED_REF_TO_<GRAPHIC_TEXTURE_POOL_KEY> key(new GRAPHIC_TEXTURE_POOL_KEY());
            // The texture fills in the key and is then entered in the pool under it, so the pool
            // knows it by the key that is written. An empty entry still writes its blank key,
            // which keeps later textures at their own stage numbers.
            if (GRAPHIC_TEXTURE *texture = shader.TextureTable[index].Get())
            {
                texture->SetPoolKey(*key);
                GRAPHIC_TEXTURE_POOL::AddTexture(*key, texture);
            }
            GRAPHIC_TEXTURE_POOL_KEY::GetStaticMetaType()->Serialize(key.Get(), stream);
        }
    }
    static void ReadTextures(GRAPHIC_GPU_SHADER &shader, META_STREAM &stream)
    {
        const INT32 count = SerializeItemCount(stream, 0, 4);
        // A negative count leaves the texture table as it was.
        if (count < 0)
            return;
        // Sized before the loop so that key i always lands in entry i. With three keys of which
        // the second is blank, entries 0 and 2 are fetched and entry 1 stays empty.
        shader.TextureTable.SetItemCount(count);
        for (INT32 index = 0; index < count && !IsErrorPending(); ++index)
        {
            COUNTED_REF_TO_<GRAPHIC_TEXTURE_POOL_KEY> key(new GRAPHIC_TEXTURE_POOL_KEY());
            GRAPHIC_TEXTURE_POOL_KEY::GetStaticMetaType()->Serialize(key.Get(), stream);
            if (!IsErrorPending())
                shader.TextureTable[index] = FetchStoredTexture(*key);
        }
    }
};
} // namespace

GRAPHIC_GPU_SHADER::GRAPHIC_GPU_SHADER() : CurrentPixelShaderIndex(0)
{
    CheckFirstConstruction(this);
    // Gives the table three empty slots, so the starting index 0 is in range and a shader can be
    // put in place without growing the table.
    PixelShaderTable.SetItemCount(3);
}

GRAPHIC_GPU_SHADER::~GRAPHIC_GPU_SHADER()
{
    for (INT32 index = 0; index < TextureTable.GetItemCount(); ++index)
    {
        // The local reference keeps the texture alive after its entry is cleared. HandBackTexture
        // therefore gets a live pointer at a moment when this table no longer holds the texture.
        const GRAPHIC_TEXTURE_REF texture(TextureTable[index]);
        TextureTable[index] = GRAPHIC_TEXTURE_REF();
        GRAPHIC_TEXTURE_POOL::HandBackTexture(texture.Get());
    }
}

void GRAPHIC_GPU_SHADER::Render(GRAPHIC_MESH &mesh)
{
    DrawMesh(mesh);
}

void GRAPHIC_GPU_SHADER::DrawMesh(GRAPHIC_MESH &mesh)
{
    // The states must be on the device before the primitives are issued, because the draw uses
    // whatever is bound at that time.
    ApplyStates(mesh.ShaderInformation);
    mesh.DrawPrimitives();
}

void GRAPHIC_GPU_SHADER::ApplyStates(GRAPHIC_SHADER_INFORMATION &)
{
    // Every texture is updated before the first one is bound, so the device textures fetched below
    // are those left by Update.
    for (INT32 index = 0; index < TextureTable.GetItemCount(); ++index)
        if (GRAPHIC_TEXTURE *texture = TextureTable[index].Get())
            texture->Update();
    // Bound by device texture: a target's texture or a cube map selects nothing on its own.
    if (HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice())
        for (INT32 index = 0; index < TextureTable.GetItemCount(); ++index)
            if (GRAPHIC_TEXTURE *texture = TextureTable[index].Get())
                device->SetTexture(UINT32(index), texture->GetDeviceTexture());
    // Kept outside the identifier test below, since the world matrix can change between two draws
    // that use the same shader.
    SetTransforms();
    // An index outside the table, such as 3 with three entries, gives null just as an empty entry
    // does, and then no pixel shader is bound here.
    GRAPHIC_PIXEL_SHADER *pixel_shader =
        CurrentPixelShaderIndex >= 0 && CurrentPixelShaderIndex < PixelShaderTable.GetItemCount()
            ? PixelShaderTable[CurrentPixelShaderIndex].Get()
            : nullptr;
    const UINT32 identifier = UINT32(GetStateIdentifier());
    // A different identifier means another shader's states may be on the device, so everything is
    // applied and the new identifier is recorded. With the same identifier, only the steps after
    // this block run.
    if (GetCachedDeviceState(GRAPHIC_CACHED_SHADER_STATE_INDEX) != identifier)
    {
        SetCachedDeviceState(GRAPHIC_CACHED_SHADER_STATE_INDEX, identifier);
        ApplyRenderStates();
        if (pixel_shader != nullptr)
            pixel_shader->BindPixelShader();
        if (!VertexProgram.IsNull())
            VertexProgram->BindVertexProgram();
        return;
    }
    // The pixel shader is bound on the short path too, because CurrentPixelShaderIndex can change
    // while the shader stays the same.
    if (pixel_shader != nullptr)
        pixel_shader->BindPixelShader();
    if (!VertexProgram.IsNull())
        VertexProgram->FillConstants();
}

// Empty programs, shader entries and textures are skipped, so a partly filled shader can be
// prepared.
void GRAPHIC_GPU_SHADER::CreateDeviceResources()
{
    if (!VertexProgram.IsNull())
        VertexProgram->PrepareConstants();
    for (INT32 index = 0; index < PixelShaderTable.GetItemCount(); ++index)
        if (GRAPHIC_PIXEL_SHADER *pixel_shader = PixelShaderTable[index].Get())
            pixel_shader->CompilePixelShader();
    for (INT32 index = 0; index < TextureTable.GetItemCount(); ++index)
        if (GRAPHIC_TEXTURE *texture = TextureTable[index].Get())
            texture->Create();
}

// Compares base names byte for byte, so case matters. The loop doesn't stop at the first match: a
// texture used in two entries is replaced in both.
void GRAPHIC_GPU_SHADER::ReplaceTexture(GRAPHIC_TEXTURE *texture, const PRIMITIVE_TEXT &name)
{
    const INT32 count = TextureTable.GetItemCount();
    for (INT32 index = 0; index < count; ++index)
    {
        GRAPHIC_TEXTURE *old_texture = TextureTable[index].Get();
        PRIMITIVE_TEXT texture_name;
        if (old_texture == nullptr || !old_texture->GetTextureName(texture_name))
            continue;
        const PRIMITIVE_TEXT base_name = GRAPHIC_FX_SHADER::GetTextureBaseName(*old_texture);
        // The lengths are compared first, so memcmp never reads past the shorter name: "wall" and
        // "wall2" already differ at 4 against 5.
        if (base_name.GetCharacterCount() != name.GetCharacterCount() ||
            std::memcmp(base_name.GetCharacters(), name.GetCharacters(),
                        std::size_t(name.GetCharacterCount())) != 0)
            continue;
        // Holds the old texture across the assignment, which could otherwise drop its last
        // reference before it is handed back.
        const GRAPHIC_TEXTURE_REF held(old_texture);
        TextureTable[index] = texture;
        GRAPHIC_TEXTURE_POOL::HandBackTexture(held.Get());
    }
}

void GRAPHIC_GPU_SHADER::SetTransforms()
{
    HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
    if (device == nullptr)
        return;
    const GRAPHIC_RENDER_TARGET &target = GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget();
    MATH_MATRIX_4X4 projection = MATH_MATRIX_4X4::Identity;
    MATH_MATRIX_4X4 view = MATH_MATRIX_4X4::Identity;
    if (const SPATIAL_CAMERA *camera = target.GetTopCamera())
    {
        // A camera without a projection matrix leaves the identity projection but still supplies
        // the view.
        if (camera->GetProjectionMatrix() != nullptr)
            projection = camera->GetProjectionMatrix()->GetValue();
        view = camera->ObserverMatrix.GetValue();
    }
    device->SetTransform(HOST_TRANSFORM_WORLD, GetHostMatrix(target.GetDrawnWorldMatrix()));
    device->SetTransform(HOST_TRANSFORM_VIEW, GetHostMatrix(view));
    device->SetTransform(HOST_TRANSFORM_PROJECTION, GetHostMatrix(projection));
}

GRAPHIC_GPU_SHADER *GRAPHIC_GPU_SHADER::GetDefaultShader(INT32 index)
{
    // Indices 0 to 4 are valid; -1 or 5 gives null instead of reading outside the table.
    return index >= 0 && index < DEFAULT_SHADER_COUNT ? DefaultShaderTable[index] : nullptr;
}

void GRAPHIC_GPU_SHADER::CreateDefaultShaders()
{
    // Iterates by reference to the pointer so that the new shader is stored in the table. Filled
    // slots are left alone, so a second call creates nothing.
    for (GRAPHIC_GPU_SHADER *&shader : DefaultShaderTable)
        if (shader == nullptr)
        {
            shader = new GRAPHIC_GPU_SHADER();
            shader->AddReference();
        }
}

void GRAPHIC_GPU_SHADER::ReleaseDefaultShaders()
{
    for (GRAPHIC_GPU_SHADER *&shader : DefaultShaderTable)
    {
        // The slot is cleared before the release, so code run by the shader's destruction can't
        // fetch it through GetDefaultShader. The null slot also lets CreateDefaultShaders fill it
        // again later.
        GRAPHIC_GPU_SHADER *released = shader;
        shader = nullptr;
        if (released != nullptr)
            released->Release();
    }
}

void GRAPHIC_GPU_SHADER::ConnectToScreen()
{
    // Starts from the current hooks and changes one, so that the others survive when the set is
    // stored back.
    GRAPHIC_DEVICE_HOOKS hooks = GRAPHIC_SCREEN::GetDeviceHooks();
    hooks.CreateDefaultShaders = &CreateDefaultShaders;
    GRAPHIC_SCREEN::SetDeviceHooks(hooks);
}

// Naming GPU_SHADER_TYPE here gives the class its own stream handling in place of the standard
// one.
META_DEFINE_CLASS_BUILDER(GRAPHIC_GPU_SHADER, META_CLASS_TYPE_OF_<GRAPHIC_GPU_SHADER, GPU_SHADER_TYPE>)

void GRAPHIC_GPU_SHADER::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_GPU_SHADER", sizeof(GRAPHIC_GPU_SHADER),
                        GRAPHIC_RENDERSTATE_SHADER::GetStaticMetaType());
}

void GRAPHIC_GPU_SHADER::RegisterMetaMembers(META_TYPE &type)
{
    type.AddAttribute("VertexProgram", META_FIELD_OFFSET(GRAPHIC_GPU_SHADER, VertexProgram),
                      GRAPHIC_VERTEX_PROGRAM_REF::GetStaticMetaType(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
    type.AddAttribute("PixelShaderTable", META_FIELD_OFFSET(GRAPHIC_GPU_SHADER, PixelShaderTable),
                      GRAPHIC_PIXEL_SHADER_REF_ARRAY::GetStaticMetaType(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
    type.AddAttribute("CurrentPixelShaderIndex",
                      META_FIELD_OFFSET(GRAPHIC_GPU_SHADER, CurrentPixelShaderIndex),
                      GetStaticMetaTypeOf<INT32>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("StateBlock", META_FIELD_OFFSET(GRAPHIC_GPU_SHADER, StateBlock),
                      GRAPHIC_STATE_BLOCK::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("TextureTable", META_FIELD_OFFSET(GRAPHIC_GPU_SHADER, TextureTable),
                      GRAPHIC_TEXTURE_REF_ARRAY::GetStaticMetaType(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
}
