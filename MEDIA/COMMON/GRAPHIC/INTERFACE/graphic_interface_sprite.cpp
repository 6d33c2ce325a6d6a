/*
 * Draws a picture over a bound rectangle as a four-vertex quad with an effect-file shader.
 * Initialize binds the rectangle, builds the mesh and calls SetUpShader, which hands the shader
 * the sprite's own scale, offset and colour evaluators; Refresh and SetBitmapPositioningType later
 * write new values into the scale and offset ones. ItIsVertical and the blend functions are read
 * only in Initialize, so they have to be set before it. One effect is shared between sprites: it
 * is made when the first one is set up and dropped at module shutdown.
 */
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_interface_sprite.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/VARIABLE/variable_rectangle.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_mesh.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_fx_shader.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_rectangle_engine_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_vector_4_functor_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture.h"

namespace
{
// Empty means the effect file is named by its file name alone. The root is read only while the
// shared effect is being created, so a later change does nothing until that effect is released and
// made again.
PRIMITIVE_TEXT DevelopmentRoot;

// The effect every sprite's shader shares; left to the module's shutdown, not to exit.
GRAPHIC_FX_REF &GetSharedEffectSlot()
{
    static GRAPHIC_FX_REF *slot = new GRAPHIC_FX_REF;
    return *slot;
}

// The sampler parameter the sprite's picture is bound to.
const PRIMITIVE_TEXT &GetTextureName()
{
    static const PRIMITIVE_TEXT name("Texture0");
    return name;
}

// The technique of the positioning: the whole picture, or any other laying.
const char *GetTechniqueName(GRAPHIC_INTERFACE_SPRITE_BITMAP_POSITIONING type)
{
    return type == GRAPHIC_INTERFACE_SPRITE_BITMAP_POSITIONING_FullImage ? "FullImage" : "Other";
}

// The sprite's shader as an effect-file shader; null for none.
GRAPHIC_FX_SHADER *GetFxShader(GRAPHIC_MESH *mesh)
{
    // The kind is tested first because a mesh can carry another shader class, which the static
    // cast below would misread. The pointer is borrowed: the mesh keeps the reference.
    if (mesh == nullptr || mesh->Shader.IsNull() ||
        !mesh->Shader->IsKindOf(GRAPHIC_FX_SHADER::GetStaticMetaType()))
        return nullptr;
    return static_cast<GRAPHIC_FX_SHADER *>(mesh->Shader.Get());
}
} // namespace

// The evaluators must exist from construction on, because the update methods write through them
// without a null test, even when there is no mesh yet. They start neutral: scale 1, offset 0,
// colour all ones.
GRAPHIC_INTERFACE_SPRITE::GRAPHIC_INTERFACE_SPRITE()
    : SubImageOffsetInTexture(0.0f, 0.0f), SubImageSizeInTexture(0.0f, 0.0f), TextureTiling(1.0f, 1.0f),
      TextureSize(0.0f, 0.0f), BitmapPositioningType(GRAPHIC_INTERFACE_SPRITE_BITMAP_POSITIONING_FullImage),
      TextureCoordinateScaleEvaluator(
          new GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_FIXED_VALUE(MATH_VECTOR_4(1.0f, 1.0f, 0.0f, 0.0f))),
      TextureCoordinateOffsetEvaluator(
          new GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_FIXED_VALUE(MATH_VECTOR_4(0.0f, 0.0f, 0.0f, 0.0f))),
      ModulateColorEvaluator(
          new GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_FIXED_VALUE(MATH_VECTOR_4(1.0f, 1.0f, 1.0f, 1.0f))),
      SourceBlendFunction(GRAPHIC_BLEND_FUNCTION_SourceAlpha),
      DestinationBlendFunction(GRAPHIC_BLEND_FUNCTION_InverseSourceAlpha), ItIsVertical(false)
{
    CheckFirstConstruction(this);
}

void GRAPHIC_INTERFACE_SPRITE::Render()
{
    if (!Mesh.IsNull())
        Mesh->Render();
}

void GRAPHIC_INTERFACE_SPRITE::Initialize(GRAPHIC_TEXTURE &texture, VARIABLE_RECTANGLE &rectangle,
                                          const COLOR_FUNCTOR *non_focus_color)
{
    texture.TextureStates.UTilingMode = GRAPHIC_TEXTURE_TILING_MODE(2);
    texture.TextureStates.VTilingMode = GRAPHIC_TEXTURE_TILING_MODE(2);
    texture.Create();
    // Binding has to come before SetUpShader, which reads the bound field to attach its two
    // rectangle evaluators.
    RectangleBinding.Bind(rectangle);

    // The unit quad at depth 0.5, corners counter-clockwise from the bottom left; a vertical
    // sprite turns its picture by a quarter turn.
    static const REAL32 CORNER_TABLE[4][2] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    // Each corner (x, y) gets the coordinate (1 - y, x): the bottom left reads (1, 0) and the top
    // left (0, 0).
    static const REAL32 VERTICAL_TABLE[4][2] = {{1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 0.0f}};
    const REAL32(*coordinates)[2] = ItIsVertical ? VERTICAL_TABLE : CORNER_TABLE;
    GRAPHIC_VERTEX_BUFFER_REF vertex_buffer(new GRAPHIC_VERTEX_BUFFER);
    // Parameter 0 takes the three-component position and parameter 4 the two-component texture
    // coordinate; the setters in the loop must use the same numbers.
    vertex_buffer->EnableParameter(0, GRAPHIC_VERTEX_PARAMETER_TYPE(8), GRAPHIC_VERTEX_BUFFER::GPU_READ_FLAG);
    vertex_buffer->EnableParameter(4, GRAPHIC_VERTEX_PARAMETER_TYPE(7), GRAPHIC_VERTEX_BUFFER::GPU_READ_FLAG);
    vertex_buffer->SetVertexCount(4);
    for (INT32 vertex = 0; vertex < 4; ++vertex)
    {
        vertex_buffer->SetParameterVector3(
            MATH_VECTOR_3(CORNER_TABLE[vertex][0], CORNER_TABLE[vertex][1], 0.5f), vertex, 0);
        vertex_buffer->SetParameterVector2(MATH_VECTOR_2(coordinates[vertex][0], coordinates[vertex][1]),
                                           vertex, 4);
    }
    vertex_buffer->CreateGraphicsResources();

    GRAPHIC_INDEX_BUFFER_REF index_buffer(new GRAPHIC_INDEX_BUFFER);
    index_buffer->PrimitiveFormat = GRAPHIC_INDEX_BUFFER::TRIANGLE_STRIP_FORMAT;
    // The strip yields the triangles 3-0-2 and 0-2-1, which meet along the diagonal from bottom
    // left to top right and together cover the quad.
    static const UINT16 INDEX_TABLE[4] = {3, 0, 2, 1};
    index_buffer->SetIndexCount(4);
    for (INT32 index = 0; index < 4; ++index)
        index_buffer->SetIndex(INDEX_TABLE[index], index);
    index_buffer->CreateGraphicsResources();

    COUNTED_REF_TO_<GRAPHIC_RENDERSTATE_SHADER> shader = SetUpShader(non_focus_color, texture);
    // With depth test and depth writes off, drawing order alone decides which sprite covers
    // another; without culling, a rectangle that flips the quad's winding still shows.
    shader->DepthTest = false;
    shader->DepthWrite = false;
    shader->FaceCulling = false;
    // A source function of -1 means no blend setup: the shader keeps the blend state it was
    // constructed with, and DestinationBlendFunction is ignored.
    if (INT32(SourceBlendFunction) != -1)
    {
        shader->Blend = true;
        shader->SourceBlendFunction = SourceBlendFunction;
        shader->DestinationBlendFunction = DestinationBlendFunction;
    }
    if (GRAPHIC_SYSTEM::GetDevice() != nullptr)
        shader->CreateDeviceResources();

    // Bounds no culling ever drops.
    GRAPHIC_MESH_REF mesh(new GRAPHIC_MESH);
    mesh->VertexBuffer = vertex_buffer;
    mesh->IndexBuffer = index_buffer;
    mesh->Shader = shader.Get();
    mesh->BoundingBox = GEOMETRIC_BOX(MATH_VECTOR_3(-100000.0f, -100000.0f, -100000.0f),
                                      MATH_VECTOR_3(100000.0f, 100000.0f, 100000.0f));
    mesh->BoundingSphere = GEOMETRIC_SPHERE(MATH_VECTOR_3(0.0f, 0.0f, 0.0f), 100000.0f);
    Mesh = mesh;
}

// Does nothing before Initialize. Only the shader's table entry changes: unlike Initialize, this
// neither creates the texture nor sets its tiling modes, and TextureSize keeps its old value.
void GRAPHIC_INTERFACE_SPRITE::SetTexture(GRAPHIC_TEXTURE &texture)
{
    if (GRAPHIC_FX_SHADER *shader = GetFxShader(Mesh.Get()))
        shader->TextureTable.GetOrAddValue(GetTextureName()) = &texture;
}

// Builds a new shader on each call around the one shared effect, then fills its constant and
// texture tables. Constants are keyed by name, so the names have to match the parameters in the
// effect file.
COUNTED_REF_TO_<GRAPHIC_RENDERSTATE_SHADER>
GRAPHIC_INTERFACE_SPRITE::SetUpShader(const COLOR_FUNCTOR *non_focus_color, GRAPHIC_TEXTURE &texture)
{
    GRAPHIC_FX_REF &shared_effect = GetSharedEffectSlot();
    if (shared_effect.IsNull())
    {
        shared_effect = new GRAPHIC_FX;
        if (DevelopmentRoot.GetCharacterCount() != 0)
        {
            PRIMITIVE_TEXT folder(DevelopmentRoot);
            folder.AppendCharacters("MEDIA\\COMMON\\GRAPHIC\\INTERFACE\\SHADER\\");
            shared_effect->SetEffectFileInFolder(folder, PRIMITIVE_TEXT(EFFECT_FILE_NAME));
        }
        else
            shared_effect->SetEffectFilePath(PRIMITIVE_TEXT(EFFECT_FILE_NAME));
    }
    // Tested at every setup, not just at creation, so an effect made while there was no device is
    // compiled by the first setup that finds one.
    if (!shared_effect->IsCompiled() && GRAPHIC_SYSTEM::GetDevice() != nullptr)
        shared_effect->Compile();

    COUNTED_REF_TO_<GRAPHIC_FX_SHADER> shader(new GRAPHIC_FX_SHADER);
    shader->Effect->SetEffectFilePath(shared_effect->EffectFilePath);
    shader->Effect->ShareEffect(*shared_effect);

    GRAPHIC_FX::CONSTANT_TABLE &constants = shader->Effect->ShaderConstantTable;
    constants.GetOrAddValue(PRIMITIVE_TEXT("ModulateColor")) = ModulateColorEvaluator.Get();
    VARIABLE_RECTANGLE *rectangle = static_cast<VARIABLE_RECTANGLE *>(RectangleBinding.GetField());
    const INT32 mode_table[2] = {GRAPHIC_SHADER_RECTANGLE_ENGINE_CONSTANT_EVALUATOR::MODE_Dimensions,
                                 GRAPHIC_SHADER_RECTANGLE_ENGINE_CONSTANT_EVALUATOR::MODE_MinimumCorner};
    const char *const name_table[2] = {"Dimensions", "BottomLeftPosition"};
    for (INT32 index = 0; index < 2; ++index)
    {
        COUNTED_REF_TO_<GRAPHIC_SHADER_RECTANGLE_ENGINE_CONSTANT_EVALUATOR> evaluator(
            new GRAPHIC_SHADER_RECTANGLE_ENGINE_CONSTANT_EVALUATOR);
        if (rectangle != nullptr)
            evaluator->Bind(*rectangle);
        evaluator->Mode = mode_table[index];
        constants.GetOrAddValue(PRIMITIVE_TEXT(name_table[index])) = evaluator.Get();
    }
    if (non_focus_color != nullptr)
        constants.GetOrAddValue(PRIMITIVE_TEXT("NonFocusColor")) =
            new GRAPHIC_SHADER_VECTOR_4_FUNCTOR_CONSTANT_EVALUATOR(*non_focus_color);
    constants.GetOrAddValue(PRIMITIVE_TEXT("TextureScale")) = TextureCoordinateScaleEvaluator.Get();
    constants.GetOrAddValue(PRIMITIVE_TEXT("TextureOffset")) = TextureCoordinateOffsetEvaluator.Get();

    shader->TechniqueName = PRIMITIVE_TEXT(GetTechniqueName(BitmapPositioningType));
    shader->TextureTable.GetOrAddValue(GetTextureName()) = &texture;
    return COUNTED_REF_TO_<GRAPHIC_RENDERSTATE_SHADER>(shader.Get());
}

// The pointer is borrowed; it is null before the first SetUpShader, and again after
// ReleaseSharedEffect until the next setup.
GRAPHIC_FX *GRAPHIC_INTERFACE_SPRITE::GetSharedEffect()
{
    return GetSharedEffectSlot().Get();
}

void GRAPHIC_INTERFACE_SPRITE::ReleaseSharedEffect()
{
    GetSharedEffectSlot() = nullptr;
}

void GRAPHIC_INTERFACE_SPRITE::SetDevelopmentRoot(const PRIMITIVE_TEXT &root)
{
    DevelopmentRoot = root;
}

void GRAPHIC_INTERFACE_SPRITE::Refresh()
{
    UpdateTextureCoordinateScale();
    UpdateTextureCoordinateOffset();
}

// The type is stored first because both updates switch on it. Before Initialize there is no shader
// to change; SetUpShader then picks the technique from the stored type.
void GRAPHIC_INTERFACE_SPRITE::SetBitmapPositioningType(GRAPHIC_INTERFACE_SPRITE_BITMAP_POSITIONING type)
{
    BitmapPositioningType = type;
    UpdateTextureCoordinateOffset();
    UpdateTextureCoordinateScale();
    if (GRAPHIC_FX_SHADER *shader = GetFxShader(Mesh.Get()))
        shader->TechniqueName = PRIMITIVE_TEXT(GetTechniqueName(type));
}

// Writes into the evaluator in place, because the shader's constant table was given this same
// object; putting a new evaluator in the field would cut the sprite off from its shader.
void GRAPHIC_INTERFACE_SPRITE::UpdateTextureCoordinateScale()
{
    MATH_VECTOR_4 &scale = TextureCoordinateScaleEvaluator->Value;
    switch (BitmapPositioningType)
    {
    case GRAPHIC_INTERFACE_SPRITE_BITMAP_POSITIONING_SubImage:
        scale = MATH_VECTOR_4(SubImageSizeInTexture.X, SubImageSizeInTexture.Y, 0.0f, 0.0f);
        break;
    case GRAPHIC_INTERFACE_SPRITE_BITMAP_POSITIONING_PixelPerTexel:
    {
        // An unbound sprite covers no pixel.
        GEOMETRIC_RECTANGLE rectangle = VARIABLE_RECTANGLE::GetPointRectangle();
        if (RectangleBinding.Field != nullptr)
            rectangle = static_cast<VARIABLE_FIELD_OF_<GEOMETRIC_RECTANGLE> *>(RectangleBinding.Field)->Value;
        // The scale is the covered pixels divided by the texture size: a viewport 1280 pixels
        // wide, a rectangle width of 0.5 and a TextureSize.X of 64 give 1280 * 0.5 / 64 = 10.
        // TextureSize starts at zero and divides here, so it must be set first. The result holds
        // for the current target and rectangle of this moment; Refresh has to run again when
        // either changes.
        const GRAPHIC_RENDER_TARGET &target = GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget();
        const REAL32 width = rectangle.Maximum.X - rectangle.Minimum.X;
        const REAL32 height = rectangle.Maximum.Y - rectangle.Minimum.Y;
        scale =
            MATH_VECTOR_4(REAL32(target.ViewportXPixelCount.GetValue()) * width / TextureSize.X,
                          REAL32(target.ViewportYPixelCount.GetValue()) * height / TextureSize.Y, 0.0f, 0.0f);
        break;
    }
    case GRAPHIC_INTERFACE_SPRITE_BITMAP_POSITIONING_Tiled:
        scale = MATH_VECTOR_4(TextureTiling.X, TextureTiling.Y, 0.0f, 0.0f);
        break;
    // Full-image laying leaves the evaluator as it was, so the values of an earlier type stay in
    // it.
    default:
        break;
    }
}

void GRAPHIC_INTERFACE_SPRITE::UpdateTextureCoordinateOffset()
{
    MATH_VECTOR_4 &offset = TextureCoordinateOffsetEvaluator->Value;
    switch (BitmapPositioningType)
    {
    case GRAPHIC_INTERFACE_SPRITE_BITMAP_POSITIONING_SubImage:
        offset = MATH_VECTOR_4(SubImageOffsetInTexture.X, SubImageOffsetInTexture.Y, 0.0f, 0.0f);
        break;
    // The reset is needed because the offset of an earlier sub-image type would otherwise remain
    // and shift the picture.
    case GRAPHIC_INTERFACE_SPRITE_BITMAP_POSITIONING_PixelPerTexel:
    case GRAPHIC_INTERFACE_SPRITE_BITMAP_POSITIONING_Tiled:
        offset = MATH_VECTOR_4(0.0f, 0.0f, 0.0f, 0.0f);
        break;
    default:
        break;
    }
}

// The slot itself is never deleted, so this shutdown call is what drops its reference to the
// effect. A sprite set up afterwards would create a new one.
REGISTER_MODULE_SHUTDOWN(GRAPHIC_INTERFACE_SPRITE::ReleaseSharedEffect, "GRAPHIC_INTERFACE_SPRITE", "MEMORY",
                         "QOR_MEDIA");

META_DEFINE_CLASS_BUILDER(GRAPHIC_INTERFACE_SPRITE)

void GRAPHIC_INTERFACE_SPRITE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_INTERFACE_SPRITE", sizeof(GRAPHIC_INTERFACE_SPRITE),
                        GRAPHIC_INTERFACE_OBJECT::GetStaticMetaType());
}

// Lists the persistent fields in one table and registers them in table order. A row's type must
// match the member at its offset. Mesh and RectangleBinding have no row; Initialize sets them up.
void GRAPHIC_INTERFACE_SPRITE::RegisterMetaMembers(META_TYPE &type)
{
    struct ATTRIBUTE
    {
        const char *Name;
        uintptr_t Offset;
        META_TYPE *Type;
    };
    META_TYPE *vector_type = GetStaticMetaTypeOf<MATH_VECTOR_2>();
    META_TYPE *evaluator_type =
        GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_FIXED_VALUE_REF::GetStaticMetaType();
    META_TYPE *blend_type = GetStaticMetaTypeOf<GRAPHIC_BLEND_FUNCTION>();
    const ATTRIBUTE attributes[] = {
        {"SubImageOffsetInTexture", META_FIELD_OFFSET(GRAPHIC_INTERFACE_SPRITE, SubImageOffsetInTexture),
         vector_type},
        {"SubImageSizeInTexture", META_FIELD_OFFSET(GRAPHIC_INTERFACE_SPRITE, SubImageSizeInTexture),
         vector_type},
        {"TextureTiling", META_FIELD_OFFSET(GRAPHIC_INTERFACE_SPRITE, TextureTiling), vector_type},
        {"TextureSize", META_FIELD_OFFSET(GRAPHIC_INTERFACE_SPRITE, TextureSize), vector_type},
        {"BitmapPositioningType", META_FIELD_OFFSET(GRAPHIC_INTERFACE_SPRITE, BitmapPositioningType),
         GetStaticMetaTypeOf<GRAPHIC_INTERFACE_SPRITE_BITMAP_POSITIONING>()},
        {"TextureCoordinateScaleEvaluator",
         META_FIELD_OFFSET(GRAPHIC_INTERFACE_SPRITE, TextureCoordinateScaleEvaluator), evaluator_type},
        {"TextureCoordinateOffsetEvaluator",
         META_FIELD_OFFSET(GRAPHIC_INTERFACE_SPRITE, TextureCoordinateOffsetEvaluator), evaluator_type},
        {"ModulateColorEvaluator", META_FIELD_OFFSET(GRAPHIC_INTERFACE_SPRITE, ModulateColorEvaluator),
         evaluator_type},
        {"SourceBlendFunction", META_FIELD_OFFSET(GRAPHIC_INTERFACE_SPRITE, SourceBlendFunction), blend_type},
        {"DestinationBlendFunction", META_FIELD_OFFSET(GRAPHIC_INTERFACE_SPRITE, DestinationBlendFunction),
         blend_type},
        {"ItIsVertical", META_FIELD_OFFSET(GRAPHIC_INTERFACE_SPRITE, ItIsVertical),
         GetStaticMetaTypeOf<bool>()},
    };
    for (const ATTRIBUTE &attribute : attributes)
        type.AddAttribute(attribute.Name, attribute.Offset, attribute.Type, META_TEXT(),
                          META_ATTRIBUTE_PersistentField);
}
