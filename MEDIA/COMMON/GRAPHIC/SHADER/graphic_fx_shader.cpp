/*
 * Draws a mesh through an effect, after putting the named textures and the render states on the
 * device. Streaming runs through FX_SHADER_TYPE, which stores textures as pool keys, fetches them
 * from the texture pool on reading, and afterwards derives the light-probe flag and the sorting
 * key from the effect. CreateDeviceResources must have compiled the effect before textures can be
 * bound or anything is drawn. Destroying the shader or replacing a texture hands the old texture
 * back to the pool.
 */
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_fx_shader.h"

#include "HOST/DEVICE/host_effect.h"
#include "KERNEL/COMMON/META/STREAM/meta_stream.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_dynamic_dx9_lighting_calculator.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_gpu_shader.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_light_probe_matrix_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_pool.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_pool_key.h"

#include <cstring>
#include <string>

namespace
{
// A stream holds the effect, then the textures as pool keys with their parameter names.
class FX_SHADER_TYPE : public META_TYPE
{
public:
    // The effect comes first and the textures second in both directions, so the two branches must
    // change together. TechniqueName is not touched, so a shader that is read into keeps the one
    // it had.
    void SerializeAttributes(void *address, META_STREAM &stream) const override
    {
        GRAPHIC_FX_SHADER &shader = *static_cast<GRAPHIC_FX_SHADER *>(address);
        GRAPHIC_FX_REF::GetStaticMetaType()->Serialize(&shader.Effect, stream);
        if (IsErrorPending())
            return;
        if (stream.ItIsOutput())
            WriteTextures(shader, stream);
        else
            ReadTextures(shader, stream);
    }
    // Fills in what the stream does not carry. The effect is made non-null first, because both
    // calls below take their result from it.
    void EndSerialize(void *address) const override
    {
        GRAPHIC_FX_SHADER &shader = *static_cast<GRAPHIC_FX_SHADER *>(address);
        if (shader.Effect.IsNull())
            shader.Effect = new GRAPHIC_FX();
        shader.FindLightProbeEvaluator();
        shader.SetSortingHashFromEffect();
    }

private:
    static void WriteTextures(GRAPHIC_FX_SHADER &shader, META_STREAM &stream)
    {
        // The count goes first, as ReadTextures needs it to know how many key and name pairs
        // follow.
        SerializeItemCount(stream, shader.TextureTable.GetItemCount(), 0);
        GRAPHIC_FX_SHADER::TEXTURE_TABLE::PRIMITIVE_DICTIONARY_ITERATOR iterator;
        for (shader.TextureTable.InitializeIterator(iterator); iterator.HasNode() && !IsErrorPending();
             shader.TextureTable.AdvanceIterator(iterator))
        {
            // Counted, as the stream may hold what it carries.
            COUNTED_REF_TO_<GRAPHIC_TEXTURE_POOL_KEY> key(new GRAPHIC_TEXTURE_POOL_KEY());
            GRAPHIC_TEXTURE *texture = iterator.GetNode()->Item.Value.Get();
            // An entry without a texture still writes its key as constructed, plus its name, so
            // the number of pairs matches the count.
            if (texture != nullptr)
            {
                texture->SetPoolKey(*key);
                // The pool gets the texture under the same key that goes to the stream, as reading
                // looks textures up by key.
                GRAPHIC_TEXTURE_POOL::AddTexture(*key, texture);
            }
            GRAPHIC_TEXTURE_POOL_KEY::GetStaticMetaType()->Serialize(key.Get(), stream);
            PRIMITIVE_TEXT::GetStaticMetaType()->Serialize(&iterator.GetNode()->Item.Key, stream);
        }
    }
    static void ReadTextures(GRAPHIC_FX_SHADER &shader, META_STREAM &stream)
    {
        shader.TextureTable.SetEmpty();
        const INT32 count = SerializeItemCount(stream, 0, 8);
        for (INT32 index = 0; index < count && !IsErrorPending(); ++index)
        {
            COUNTED_REF_TO_<GRAPHIC_TEXTURE_POOL_KEY> key(new GRAPHIC_TEXTURE_POOL_KEY());
            PRIMITIVE_TEXT name;
            GRAPHIC_TEXTURE_POOL_KEY::GetStaticMetaType()->Serialize(key.Get(), stream);
            PRIMITIVE_TEXT::GetStaticMetaType()->Serialize(&name, stream);
            // A pair cut short by an error adds no entry. A name that occurs twice leaves one
            // entry, holding the later texture.
            if (!IsErrorPending())
                shader.TextureTable.GetOrAddValue(name) = GRAPHIC_TEXTURE_POOL::FetchTexture(*key);
        }
    }
};
} // namespace

GRAPHIC_FX_SHADER::GRAPHIC_FX_SHADER()
    : Effect(new GRAPHIC_FX()), ItHasLightProbeEvaluator(false), TechniqueName("ShaderModel30")
{
    CheckFirstConstruction(this);
}

GRAPHIC_FX_SHADER::~GRAPHIC_FX_SHADER()
{
    // Removing a key changes the table, so each round starts a new iterator at the first entry
    // instead of advancing the old one.
    while (!TextureTable.IsEmpty())
    {
        TEXTURE_TABLE::PRIMITIVE_DICTIONARY_ITERATOR iterator;
        TextureTable.InitializeIterator(iterator);
        // Name and texture are copied out because RemoveKey takes away the node they live in, and
        // the texture is still needed for the pool afterwards.
        const PRIMITIVE_TEXT name(iterator.GetNode()->Item.Key);
        const GRAPHIC_TEXTURE_REF texture(iterator.GetNode()->Item.Value);
        TextureTable.RemoveKey(name);
        GRAPHIC_TEXTURE_POOL::HandBackTexture(texture.Get());
    }
}

bool GRAPHIC_FX_SHADER::NeedsReflectionTexture() const
{
    // This is an exact text search in EffectCode, so a second space between the words gives false,
    // while a match inside a shader comment gives true.
    return !Effect.IsNull() &&
           std::strstr(Effect->EffectCode.GetCharacters(), "uniform sampler2D ReflectionTexture;") != nullptr;
}

// Everything is set before Apply, which evaluates the constants and draws at once; a value set
// after it would miss this draw.
void GRAPHIC_FX_SHADER::Render(GRAPHIC_MESH &mesh)
{
    if (Effect.IsNull())
        return;
    // The lighting evaluators of the effect read values computed for this drawable.
    if (GRAPHIC_LIGHTING_CALCULATOR *calculator = GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR::GetInstance())
        calculator->ComputeLighting(
            GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget().WorldMatrix.GetTranslation(),
            ItHasLightProbeEvaluator ? 1 : 0);
    // The effect's host matrices are the device's transforms. Drawn outside any camera (tools
    // and tests), the effect keeps the transforms its caller set.
    if (GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget().GetTopCamera() != nullptr)
        GRAPHIC_GPU_SHADER::SetTransforms();
    BindTextures();
    ApplyRenderStates();
    Effect->Apply(mesh, TechniqueName);
}

void GRAPHIC_FX_SHADER::CreateDeviceResources()
{
    TEXTURE_TABLE::PRIMITIVE_DICTIONARY_ITERATOR iterator;
    for (TextureTable.InitializeIterator(iterator); iterator.HasNode();
         TextureTable.AdvanceIterator(iterator))
        if (GRAPHIC_TEXTURE *texture = iterator.GetNode()->Item.Value.Get())
            texture->Create();
    if (Effect.IsNull())
        return;
    // Textures are created even without an effect, but compiling and keying need one. The key is
    // taken last, from the effect as it stands after Compile.
    Effect->Compile();
    SetSortingHashFromEffect();
}

void GRAPHIC_FX_SHADER::CopyFrom(const GRAPHIC_SHADER &other)
{
    // Copying from itself must skip this block, since emptying the table would also empty the
    // source before the loop. Another kind of shader passes on only what the base class copies.
    if (other.IsKindOf(GRAPHIC_FX_SHADER::GetStaticMetaType()) && &other != this)
    {
        const GRAPHIC_FX_SHADER &source = static_cast<const GRAPHIC_FX_SHADER &>(other);
        Effect = source.Effect.Get();
        TextureTable.SetEmpty();
        // The cast is there only to iterate; the loop does not change the source table.
        TEXTURE_TABLE &source_table = const_cast<TEXTURE_TABLE &>(source.TextureTable);
        TEXTURE_TABLE::PRIMITIVE_DICTIONARY_ITERATOR iterator;
        for (source_table.InitializeIterator(iterator); iterator.HasNode();
             source_table.AdvanceIterator(iterator))
            TextureTable.GetOrAddValue(iterator.GetNode()->Item.Key) = iterator.GetNode()->Item.Value;
        TechniqueName = source.TechniqueName;
    }
    GRAPHIC_RENDERSTATE_SHADER::CopyFrom(other);
}

void GRAPHIC_FX_SHADER::ReplaceTexture(GRAPHIC_TEXTURE *texture, const PRIMITIVE_TEXT &name)
{
    TEXTURE_TABLE::PRIMITIVE_DICTIONARY_ITERATOR iterator;
    for (TextureTable.InitializeIterator(iterator); iterator.HasNode();
         TextureTable.AdvanceIterator(iterator))
    {
        GRAPHIC_TEXTURE_REF &entry = iterator.GetNode()->Item.Value;
        // The comparison is exact and case-sensitive: "wall" matches a texture named
        // "maps/wall.dds", while "Wall" or "wall.dds" does not.
        if (entry.IsNull() ||
            std::strcmp(GetTextureBaseName(*entry).GetCharacters(), name.GetCharacters()) != 0)
            continue;
        // The old texture is held here because the assignment below drops the table's reference
        // before the pool receives it.
        const GRAPHIC_TEXTURE_REF old_texture(entry);
        entry = texture;
        GRAPHIC_TEXTURE_POOL::HandBackTexture(old_texture.Get());
    }
}

// Unlike Render, this computes no lighting and sets no transforms, so the caller must have done so
// if the effect's constants depend on them. Without an effect the result is 0 passes.
INT32 GRAPHIC_FX_SHADER::BeginTechnique(const PRIMITIVE_TEXT &technique_name)
{
    if (Effect.IsNull())
        return 0;
    BindTextures();
    ApplyRenderStates();
    return Effect->BeginTechnique(technique_name);
}

void GRAPHIC_FX_SHADER::BindTextures()
{
    HOST_EFFECT *effect = Effect.IsNull() ? nullptr : Effect->GetHostEffect();
    TEXTURE_TABLE::PRIMITIVE_DICTIONARY_ITERATOR iterator;
    for (TextureTable.InitializeIterator(iterator); iterator.HasNode();
         TextureTable.AdvanceIterator(iterator))
    {
        GRAPHIC_TEXTURE *texture = iterator.GetNode()->Item.Value.Get();
        if (texture == nullptr)
            continue;
        // Update comes before GetDeviceTexture so that the current frame is bound. It runs once
        // per entry and call, even without a compiled effect, so a texture under two names
        // advances twice.
        texture->Update();
        if (effect != nullptr)
            effect->SetTexture(iterator.GetNode()->Item.Key.GetCharacters(), texture->GetDeviceTexture());
    }
}

void GRAPHIC_FX_SHADER::SetSortingHashFromEffect()
{
    // Identifier 0x80000005 gives key 5, the same as identifier 5. Without an effect the previous
    // key stays.
    if (!Effect.IsNull())
        SortingHashValue = Effect->GetStateIdentifier() & 0x7FFFFFFF;
}

// The flag is a snapshot that Render reads at each draw, so a later change to the constant table
// needs another call. It is cleared first, so a missing effect or an empty table gives false.
void GRAPHIC_FX_SHADER::FindLightProbeEvaluator()
{
    ItHasLightProbeEvaluator = false;
    if (Effect.IsNull())
        return;
    const META_TYPE *light_probe_type =
        GRAPHIC_SHADER_LIGHT_PROBE_MATRIX_CONSTANT_EVALUATOR::GetStaticMetaType();
    GRAPHIC_FX::CONSTANT_TABLE::PRIMITIVE_DICTIONARY_ITERATOR iterator;
    for (Effect->ShaderConstantTable.InitializeIterator(iterator); iterator.HasNode();
         Effect->ShaderConstantTable.AdvanceIterator(iterator))
    {
        const GRAPHIC_SHADER_CONSTANT_EVALUATOR *evaluator = iterator.GetNode()->Item.Value.Get();
        if (evaluator == nullptr)
            continue;
        // IsKindOf also accepts classes derived from the light-probe evaluator, and one hit is
        // enough to stop.
        if (evaluator->GetMetaType()->IsKindOf(light_probe_type))
        {
            ItHasLightProbeEvaluator = true;
            return;
        }
    }
}

PRIMITIVE_TEXT GRAPHIC_FX_SHADER::GetTextureBaseName(const GRAPHIC_TEXTURE &texture)
{
    PRIMITIVE_TEXT name;
    if (!texture.GetTextureName(name))
        return PRIMITIVE_TEXT();
    std::string text = name.GetCharacters();
    const std::size_t separator = text.find_last_of("/\\");
    if (separator != std::string::npos)
        text = text.substr(separator + 1);
    // The folder is cut off before the dot is searched, so a dot in a folder name does no harm:
    // "maps.v2/wall" gives "wall". Only the last extension goes: "wall.n.dds" gives "wall.n".
    const std::size_t dot = text.find_last_of('.');
    if (dot != std::string::npos)
        text = text.substr(0, dot);
    return PRIMITIVE_TEXT(text.c_str());
}

// Naming FX_SHADER_TYPE here puts its overrides in charge of streaming this class; the attributes
// registered below do not decide what its SerializeAttributes writes.
META_DEFINE_CLASS_BUILDER(GRAPHIC_FX_SHADER, META_CLASS_TYPE_OF_<GRAPHIC_FX_SHADER, FX_SHADER_TYPE>)

void GRAPHIC_FX_SHADER::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_FX_SHADER", sizeof(GRAPHIC_FX_SHADER),
                        GRAPHIC_RENDERSTATE_SHADER::GetStaticMetaType());
}

void GRAPHIC_FX_SHADER::RegisterMetaMembers(META_TYPE &type)
{
    type.AddAttribute("Effect", META_FIELD_OFFSET(GRAPHIC_FX_SHADER, Effect),
                      GRAPHIC_FX_REF::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("TextureTable", META_FIELD_OFFSET(GRAPHIC_FX_SHADER, TextureTable),
                      TEXTURE_TABLE::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("TechniqueName", META_FIELD_OFFSET(GRAPHIC_FX_SHADER, TechniqueName),
                      PRIMITIVE_TEXT::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
}
