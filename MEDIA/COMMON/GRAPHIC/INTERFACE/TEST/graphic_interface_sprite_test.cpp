/*
 * Checks the interface sprite without drawing a frame: its defaults and registered attributes, the
 * texture scale and offset each positioning writes, and the mesh, shader and constants that
 * Initialize builds. Small helpers reach into the built shader and turn vectors and constant
 * tables into text, so one comparison covers a whole value. Two pieces of global state are
 * touched, the current render target and the sprites' shared effect, and the tests that change
 * them put them back. Binding counts on the rectangles and reference counts on the meshes serve as
 * the evidence that sprites let go of what they held.
 */
#include "KERNEL/COMMON/META/TEST/meta_test_registration.h"
#include "KERNEL/COMMON/META/TYPE/meta_attribute.h"
#include "KERNEL/COMMON/SPATIAL/spatial_camera.h"
#include "KERNEL/COMMON/VARIABLE/variable_rectangle.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_interface_object_hierarchy_store.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_interface_sprite.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_mesh.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_fx_shader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
// The four reals as one text.
std::string Describe(const MATH_VECTOR_4 &value)
{
    // std::to_string prints a real with six decimals, so two values that differ only beyond the
    // sixth compare as equal. The fractions expected in these tests, such as 0.9375, fit in that.
    return std::to_string(value.X) + " " + std::to_string(value.Y) + " " + std::to_string(value.Z) + " " +
           std::to_string(value.W);
}

// Makes the target current for its life, with a viewport of the size.
class CURRENT_TARGET
{
public:
    // The former target is kept by plain pointer, so it has to outlive this object, and nested
    // objects have to end in reverse order.
    CURRENT_TARGET(INT32 width, INT32 height)
    {
        Target.SetViewport(0, 0, width, height);
        Former = GRAPHIC_RENDER_TARGET::SetCurrentRenderTarget(&Target);
    }
    // The destructor body runs before the members are destroyed, so the former target is current
    // again by the time Target goes.
    ~CURRENT_TARGET() { GRAPHIC_RENDER_TARGET::SetCurrentRenderTarget(Former); }

private:
    GRAPHIC_RENDER_TARGET Target;
    GRAPHIC_RENDER_TARGET *Former;
};
} // namespace

// Makes the sprite through its meta type instead of a plain new, so the registered creation is
// tested together with the defaults.
TEST(GraphicInterfaceSprite, ANewSpriteHasItsDefaults)
{
    COUNTED_REF_TO_<GRAPHIC_INTERFACE_SPRITE> sprite(
        static_cast<GRAPHIC_INTERFACE_SPRITE *>(GRAPHIC_INTERFACE_SPRITE::GetStaticMetaType()->New()));
    // The checks below dereference the sprite, so a null result must end the test here.
    ASSERT_FALSE(sprite.IsNull());
    EXPECT_TRUE(sprite->IsKindOf(GRAPHIC_INTERFACE_OBJECT::GetStaticMetaType()));
    EXPECT_EQ(sprite->LayerIndex, 0);
    EXPECT_EQ(Describe(sprite->TextureCoordinateScaleEvaluator->Value), Describe({1, 1, 0, 0}));
    EXPECT_EQ(Describe(sprite->TextureCoordinateOffsetEvaluator->Value), Describe({0, 0, 0, 0}));
    EXPECT_EQ(Describe(sprite->ModulateColorEvaluator->Value), Describe({1, 1, 1, 1}));
    EXPECT_EQ(sprite->TextureTiling.X, 1.0f);
    EXPECT_EQ(sprite->TextureTiling.Y, 1.0f);
    EXPECT_EQ(sprite->SourceBlendFunction, 2);
    EXPECT_EQ(sprite->DestinationBlendFunction, 3);
    EXPECT_EQ(sprite->BitmapPositioningType, 0);
    EXPECT_EQ(sprite->SubImageSizeInTexture.X, 0.0f);

    // Attributes are looked up by their text names, so a field that is renamed or left out of the
    // registration fails here, with its name in the message.
    META_TYPE *type = GRAPHIC_INTERFACE_SPRITE::GetStaticMetaType();
    for (const char *name :
         {"SubImageOffsetInTexture", "SubImageSizeInTexture", "TextureTiling", "TextureSize",
          "BitmapPositioningType", "TextureCoordinateScaleEvaluator", "TextureCoordinateOffsetEvaluator",
          "ModulateColorEvaluator", "SourceBlendFunction", "DestinationBlendFunction", "ItIsVertical"})
    {
        META_ATTRIBUTE_REF attribute;
        // A failed lookup must stop the test, because the next line reads through the reference.
        ASSERT_TRUE(type->FindAttribute(META_TEXT(name), attribute)) << name;
        EXPECT_EQ(attribute->GetFlags(), 0x30u) << name;
    }
    // The two enumerations are plain 4-byte values without value names.
    for (META_TYPE *enumeration : {GetStaticMetaTypeOf<GRAPHIC_INTERFACE_SPRITE_BITMAP_POSITIONING>(),
                                   GetStaticMetaTypeOf<GRAPHIC_BLEND_FUNCTION>()})
        EXPECT_EQ(DescribeRegistration(*enumeration), "4 simple") << enumeration->GetName().GetCharacters();
    EXPECT_STREQ(
        GetStaticMetaTypeOf<GRAPHIC_INTERFACE_SPRITE_BITMAP_POSITIONING>()->GetName().GetCharacters(),
        "GRAPHIC_INTERFACE_SPRITE_BITMAP_POSITIONING");
    EXPECT_STREQ(GetStaticMetaTypeOf<GRAPHIC_BLEND_FUNCTION>()->GetName().GetCharacters(),
                 "GRAPHIC_BLEND_FUNCTION");
}

// Works on sprites that were never initialised: setting the positioning updates the two evaluators
// even while there is no mesh or shader.
TEST(GraphicInterfaceSprite, ThePositioningSetsTheScaleAndOffsetItReads)
{
    // The one-texel-per-pixel case depends on this viewport. The rectangle is 0.5 wide, so it
    // covers 0.5 * 640 = 320 pixels, and 320 / 256 texels gives the scale 1.25. Its height gives
    // 0.25 * 480 / 128 = 0.9375.
    CURRENT_TARGET target(640, 480);
    VARIABLE_RECTANGLE rectangle;
    rectangle.Value = GEOMETRIC_RECTANGLE(MATH_VECTOR_2(0.25f, 0.5f), MATH_VECTOR_2(0.75f, 0.75f));
    // FirstType is applied before Type, so that each case also shows what the second positioning
    // overwrites and what it leaves from the first.
    struct CASE
    {
        const char *Name;
        GRAPHIC_INTERFACE_SPRITE_BITMAP_POSITIONING FirstType;
        GRAPHIC_INTERFACE_SPRITE_BITMAP_POSITIONING Type;
        MATH_VECTOR_4 Scale;
        MATH_VECTOR_4 Offset;
    };
    // Tiled takes its scale from TextureTiling, and the sub-image takes scale and offset from its
    // size and offset fields. One texel per pixel follows a sub-image, so its zero offset shows
    // that the earlier 0.25 and 0.375 were cleared. The full image writes neither value: the
    // sub-image's numbers stay in the evaluators.
    const CASE cases[] = {
        {"tiled",
         GRAPHIC_INTERFACE_SPRITE_BITMAP_POSITIONING_FullImage,
         GRAPHIC_INTERFACE_SPRITE_BITMAP_POSITIONING_Tiled,
         {4, 2, 0, 0},
         {0, 0, 0, 0}},
        {"one texel per pixel",
         GRAPHIC_INTERFACE_SPRITE_BITMAP_POSITIONING_SubImage,
         GRAPHIC_INTERFACE_SPRITE_BITMAP_POSITIONING_PixelPerTexel,
         {1.25f, 0.9375f, 0, 0},
         {0, 0, 0, 0}},
        {"sub-image",
         GRAPHIC_INTERFACE_SPRITE_BITMAP_POSITIONING_Tiled,
         GRAPHIC_INTERFACE_SPRITE_BITMAP_POSITIONING_SubImage,
         {0.5f, 0.125f, 0, 0},
         {0.25f, 0.375f, 0, 0}},
        {"full image after sub-image",
         GRAPHIC_INTERFACE_SPRITE_BITMAP_POSITIONING_SubImage,
         GRAPHIC_INTERFACE_SPRITE_BITMAP_POSITIONING_FullImage,
         {0.5f, 0.125f, 0, 0},
         {0.25f, 0.375f, 0, 0}},
    };
    for (const CASE &test_case : cases)
    {
        // A new sprite for each case keeps one case's scale and offset out of the next. It is
        // released at the end of the loop body, which the binding counts rely on.
        COUNTED_REF_TO_<GRAPHIC_INTERFACE_SPRITE> sprite(new GRAPHIC_INTERFACE_SPRITE());
        sprite->TextureTiling = MATH_VECTOR_2(4.0f, 2.0f);
        sprite->TextureSize = MATH_VECTOR_2(256.0f, 128.0f);
        sprite->SubImageOffsetInTexture = MATH_VECTOR_2(0.25f, 0.375f);
        sprite->SubImageSizeInTexture = MATH_VECTOR_2(0.5f, 0.125f);
        // Bound by hand because Initialize is not called here. It comes before the positioning is
        // set, since the one-texel-per-pixel scale is worked out from the rectangle at that
        // moment.
        sprite->RectangleBinding.Bind(rectangle);
        sprite->SetBitmapPositioningType(test_case.FirstType);
        sprite->SetBitmapPositioningType(test_case.Type);
        EXPECT_EQ(sprite->BitmapPositioningType, test_case.Type) << test_case.Name;
        EXPECT_EQ(Describe(sprite->TextureCoordinateScaleEvaluator->Value), Describe(test_case.Scale))
            << test_case.Name;
        EXPECT_EQ(Describe(sprite->TextureCoordinateOffsetEvaluator->Value), Describe(test_case.Offset))
            << test_case.Name;
        // One binding means that changing the positioning twice added none, and that the sprite of
        // the previous case has already let go.
        EXPECT_EQ(rectangle.GetBindingCount(), 1) << test_case.Name;
    }
    EXPECT_EQ(rectangle.GetBindingCount(), 0) << "each sprite unbound its rectangle when it went";
}

// Adds a sprite and a plain interface object, and expects the child nodes in the order in which
// they were added.
TEST(GraphicInterfaceSprite, AHierarchyStoreAppendsANodePerChild)
{
    COUNTED_REF_TO_<GRAPHIC_INTERFACE_OBJECT_HIERARCHY_STORE> root(
        new GRAPHIC_INTERFACE_OBJECT_HIERARCHY_STORE());
    COUNTED_REF_TO_<GRAPHIC_INTERFACE_OBJECT> first(new GRAPHIC_INTERFACE_SPRITE());
    COUNTED_REF_TO_<GRAPHIC_INTERFACE_OBJECT> second(new GRAPHIC_INTERFACE_OBJECT());
    // AddChild returns the node it made for the child, not the child itself, which the comparison
    // with ChildArray[0] confirms.
    GRAPHIC_INTERFACE_OBJECT_HIERARCHY_STORE *node = root->AddChild(first.Get());
    root->AddChild(second.Get());
    ASSERT_EQ(root->ChildArray.GetItemCount(), 2);
    EXPECT_EQ(root->ChildArray[0].Get(), node);
    EXPECT_EQ(root->ChildArray[0]->Object.Get(), first.Get());
    EXPECT_EQ(root->ChildArray[1]->Object.Get(), second.Get());
    // One reference is the local variable and the other is the node's Object, so the store shares
    // ownership of its children.
    EXPECT_EQ(second->GetReferenceCount(), 2);
    EXPECT_TRUE(root->Object.IsNull());
}

namespace
{
// A texture that counts its creations.
class COUNTING_TEXTURE : public GRAPHIC_TEXTURE
{
public:
    // Overrides the creation with a counter, so a test can tell how often the sprite asked for it
    // and no picture data is needed.
    void Create() override { ++CreateCount; }
    INT32 CreateCount = 0;
};

// Writes a fixed colour.
class COLOR_CONNECTION : public CALLABLE_VOID_METHOD_CONNECTION_1_OF_<MATH_VECTOR_4>
{
public:
    void Call(MATH_VECTOR_4 &color) override { color = MATH_VECTOR_4(0.25f, 0.5f, 0.75f, 1.0f); }
};

// Valid only after Initialize, as it dereferences the mesh. The cast is unchecked and relies on
// the mesh's shader being a GRAPHIC_FX_SHADER, which the test of Initialize asserts before its
// first use.
GRAPHIC_FX_SHADER &GetShader(GRAPHIC_INTERFACE_SPRITE &sprite)
{
    return static_cast<GRAPHIC_FX_SHADER &>(*sprite.Mesh->Shader);
}

// The names of the shader's constants in table order.
std::string DescribeConstants(GRAPHIC_FX_SHADER &shader)
{
    // Each name is followed by a space, the last one too, which is why the expected texts end in a
    // space.
    std::string text;
    GRAPHIC_FX::CONSTANT_TABLE::PRIMITIVE_DICTIONARY_ITERATOR iterator;
    GRAPHIC_FX::CONSTANT_TABLE &table = shader.Effect->ShaderConstantTable;
    for (table.InitializeIterator(iterator); iterator.HasNode(); table.AdvanceIterator(iterator))
        text += std::string(iterator.GetNode()->Item.Key.GetCharacters()) + " ";
    return text;
}

// HasKey is asked first, so a missing name gives null and GetOrAddValue is reached only for a name
// the table already has. Looking up a constant therefore leaves the table as it was.
GRAPHIC_SHADER_CONSTANT_EVALUATOR *GetConstant(GRAPHIC_FX_SHADER &shader, const char *name)
{
    GRAPHIC_FX::CONSTANT_TABLE &table = shader.Effect->ShaderConstantTable;
    return table.HasKey(PRIMITIVE_TEXT(name)) ? table.GetOrAddValue(PRIMITIVE_TEXT(name)).Get() : nullptr;
}

// The shader's picture.
GRAPHIC_TEXTURE *GetPicture(GRAPHIC_FX_SHADER &shader)
{
    const PRIMITIVE_TEXT name("Texture0");
    return shader.TextureTable.HasKey(name) ? shader.TextureTable.GetOrAddValue(name).Get() : nullptr;
}
} // namespace

// Follows one sprite from a texture set before there is a mesh, through two initialisations, to
// its release, with the rectangle's binding count checked along the way.
TEST(GraphicInterfaceSprite, InitializeBuildsTheQuadMeshAndItsShader)
{
    // The shared effect is static and may already have been made by another test in the same run.
    // It is released at the end only if this test found none.
    const bool it_had_an_effect = GRAPHIC_INTERFACE_SPRITE::GetSharedEffect() != nullptr;
    COUNTED_REF_TO_<COUNTING_TEXTURE> texture(new COUNTING_TEXTURE);
    // Both modes start at values other than 2, so the 2 expected in each later must have been
    // written by the sprite.
    texture->TextureStates.UTilingMode = GRAPHIC_TEXTURE_TILING_MODE(3);
    texture->TextureStates.VTilingMode = GRAPHIC_TEXTURE_TILING_MODE(1);
    VARIABLE_RECTANGLE former, rectangle;
    rectangle.Value = GEOMETRIC_RECTANGLE(MATH_VECTOR_2(0.25f, 0.5f), MATH_VECTOR_2(0.75f, 0.625f));
    COUNTED_REF_TO_<GRAPHIC_INTERFACE_SPRITE> sprite(new GRAPHIC_INTERFACE_SPRITE());
    // Binding another rectangle first lets the test see that Initialize replaces this binding: the
    // count of former has to drop to zero.
    sprite->RectangleBinding.Bind(former);
    sprite->SetTexture(*texture);
    EXPECT_TRUE(sprite->Mesh.IsNull());

    sprite->Initialize(*texture, rectangle, nullptr);
    ASSERT_FALSE(sprite->Mesh.IsNull());
    EXPECT_EQ(texture->TextureStates.UTilingMode, 2);
    EXPECT_EQ(texture->TextureStates.VTilingMode, 2);
    // SetTexture and Initialize were both given this texture, and together they created it once.
    EXPECT_EQ(texture->CreateCount, 1);
    EXPECT_EQ(former.GetBindingCount(), 0);
    // The sprite's binding and the two rectangle constants.
    EXPECT_EQ(rectangle.GetBindingCount(), 3);

    // Positions and texture coordinates read by the graphics processor only.
    GRAPHIC_VERTEX_BUFFER &vertices = *sprite->Mesh->VertexBuffer;
    ASSERT_EQ(vertices.VertexCount, 4);
    EXPECT_EQ(vertices.CpuReadVertexFormat.VertexByteCount, 0);
    EXPECT_EQ(vertices.CpuWriteVertexFormat.VertexByteCount, 0);
    EXPECT_EQ(vertices.GpuReadVertexFormat.ParameterTypeTable[0], 8);
    EXPECT_EQ(vertices.GpuReadVertexFormat.ParameterTypeTable[4], 7);
    // Five 4-byte reals make the 20 bytes: three for the position and two for the texture
    // coordinates. The copy below reads all five from the first parameter's address, so it relies
    // on the coordinates following the position directly.
    EXPECT_EQ(vertices.GpuReadVertexFormat.VertexByteCount, 20);
    const REAL32 expected[4][5] = {
        {0, 0, 0.5f, 0, 0}, {1, 0, 0.5f, 1, 0}, {1, 1, 0.5f, 1, 1}, {0, 1, 0.5f, 0, 1}};
    for (INT32 vertex = 0; vertex < 4; ++vertex)
    {
        REAL32 read[5];
        std::memcpy(read, vertices.GetStagingParameterPointer(vertex, 0), sizeof(read));
        for (INT32 index = 0; index < 5; ++index)
            EXPECT_EQ(read[index], expected[vertex][index]) << vertex << " " << index;
    }
    GRAPHIC_INDEX_BUFFER &indices = *sprite->Mesh->IndexBuffer;
    EXPECT_EQ(indices.PrimitiveFormat, GRAPHIC_INDEX_BUFFER::TRIANGLE_STRIP_FORMAT);
    ASSERT_EQ(indices.GetIndexCount(), 4);
    // In strip order 3, 0, 2, 1 the triangles are (3, 0, 2) and (0, 2, 1). They share the diagonal
    // from vertex 0 to vertex 2 and together cover the unit square.
    EXPECT_EQ(std::to_string(indices.GetIndex(0)) + std::to_string(indices.GetIndex(1)) +
                  std::to_string(indices.GetIndex(2)) + std::to_string(indices.GetIndex(3)),
              "3021");
    // The vertices span only the unit square, and constants place the quad at draw time, so the
    // bounds are fixed large values that do not follow the vertices.
    EXPECT_FALSE(sprite->Mesh->BoundingSphere.ItIsEmpty);
    EXPECT_EQ(sprite->Mesh->BoundingSphere.Radius, 100000.0f);
    EXPECT_EQ(sprite->Mesh->BoundingBox.Minimum.X, -100000.0f);
    EXPECT_EQ(sprite->Mesh->BoundingBox.Maximum.Z, 100000.0f);

    // The shader: no depth, no culling, blending by the sprite's functions.
    ASSERT_TRUE(sprite->Mesh->Shader->IsKindOf(GRAPHIC_FX_SHADER::GetStaticMetaType()));
    // This reference belongs to the sprite's present mesh. It must not be used once that mesh has
    // been replaced and its last reference dropped further down.
    GRAPHIC_FX_SHADER &shader = GetShader(*sprite);
    EXPECT_FALSE(shader.DepthTest);
    EXPECT_FALSE(shader.DepthWrite);
    EXPECT_FALSE(shader.FaceCulling);
    EXPECT_TRUE(shader.Blend);
    EXPECT_EQ(shader.SourceBlendFunction, 2);
    EXPECT_EQ(shader.DestinationBlendFunction, 3);
    EXPECT_STREQ(shader.TechniqueName.GetCharacters(), "FullImage");
    EXPECT_EQ(GetPicture(shader), texture.Get());
    EXPECT_EQ(DescribeConstants(shader),
              "ModulateColor Dimensions BottomLeftPosition TextureScale TextureOffset ");
    EXPECT_EQ(GetConstant(shader, "ModulateColor"), sprite->ModulateColorEvaluator.Get());
    EXPECT_EQ(GetConstant(shader, "TextureScale"), sprite->TextureCoordinateScaleEvaluator.Get());
    EXPECT_EQ(GetConstant(shader, "TextureOffset"), sprite->TextureCoordinateOffsetEvaluator.Get());
    // The dimensions are maximum minus minimum: 0.75 - 0.25 = 0.5 and 0.625 - 0.5 = 0.125.
    EXPECT_EQ(Describe(*GetConstant(shader, "Dimensions")->GetVector4()), Describe({0.5f, 0.125f, 0, 1}));
    EXPECT_EQ(Describe(*GetConstant(shader, "BottomLeftPosition")->GetVector4()),
              Describe({0.25f, 0.5f, 0, 1}));
    // The constants read the rectangle when they are asked. Moving the left edge to 0.5 makes the
    // width 0.75 - 0.5 = 0.25 with no call to the sprite.
    rectangle.Value.Minimum.X = 0.5f;
    EXPECT_EQ(Describe(*GetConstant(shader, "Dimensions")->GetVector4()), Describe({0.25f, 0.125f, 0, 1}));

    // Another texture replaces the picture; a second set-up shares the one effect.
    COUNTED_REF_TO_<COUNTING_TEXTURE> other(new COUNTING_TEXTURE);
    sprite->SetTexture(*other);
    EXPECT_EQ(GetPicture(shader), other.Get());
    GRAPHIC_FX *effect = GRAPHIC_INTERFACE_SPRITE::GetSharedEffect();
    ASSERT_NE(effect, nullptr);
    EXPECT_STREQ(effect->EffectFilePath.GetCharacters(), "graphic_interface_sprite_shader.fx");

    // Initialising again releases the former mesh, its shader and its constants.
    GRAPHIC_MESH_REF first_mesh = sprite->Mesh;
    sprite->Initialize(*texture, rectangle, nullptr);
    EXPECT_EQ(GRAPHIC_INTERFACE_SPRITE::GetSharedEffect(), effect);
    EXPECT_NE(sprite->Mesh.Get(), first_mesh.Get());
    // The one reference left is first_mesh itself, so neither the sprite nor anything else still
    // holds the former mesh.
    EXPECT_EQ(first_mesh->GetReferenceCount(), 1);
    // Dropped before the bindings are counted, because constants kept alive by the former mesh
    // could still be bound to the rectangle and raise the count above three.
    first_mesh = nullptr;
    EXPECT_EQ(rectangle.GetBindingCount(), 3);
    sprite = nullptr;
    EXPECT_EQ(rectangle.GetBindingCount(), 0);
    if (!it_had_an_effect)
        GRAPHIC_INTERFACE_SPRITE::ReleaseSharedEffect();
}

// Initialises an opaque and a vertical sprite with different settings. The third argument of
// Initialize is tried as a working functor and as one without a connection.
TEST(GraphicInterfaceSprite, TheSettingsChooseBlendingTurnTechniqueAndNonFocusColour)
{
    const bool it_had_an_effect = GRAPHIC_INTERFACE_SPRITE::GetSharedEffect() != nullptr;
    COUNTED_REF_TO_<COUNTING_TEXTURE> texture(new COUNTING_TEXTURE);
    VARIABLE_RECTANGLE rectangle;
    COUNTED_REF_TO_<COLOR_CONNECTION> connection(new COLOR_CONNECTION);
    const GRAPHIC_INTERFACE_SPRITE::COLOR_FUNCTOR functor(connection.Get());
    const GRAPHIC_INTERFACE_SPRITE::COLOR_FUNCTOR unset;

    // No blending whatever the destination function.
    COUNTED_REF_TO_<GRAPHIC_INTERFACE_SPRITE> opaque(new GRAPHIC_INTERFACE_SPRITE());
    // A source function of -1 turns blending off. The destination is set to a real function to
    // show that it has no say in this.
    opaque->SourceBlendFunction = GRAPHIC_BLEND_FUNCTION(-1);
    opaque->DestinationBlendFunction = GRAPHIC_BLEND_FUNCTION_One;
    opaque->Initialize(*texture, rectangle, &functor);
    EXPECT_FALSE(GetShader(*opaque).Blend);
    EXPECT_FALSE(GetShader(*opaque).HasBlending());
    // The constant exists because a functor was passed; with a null pointer, as in the test above,
    // the table has no such name.
    GRAPHIC_SHADER_CONSTANT_EVALUATOR *color = GetConstant(GetShader(*opaque), "NonFocusColor");
    ASSERT_NE(color, nullptr);
    EXPECT_EQ(Describe(*color->GetVector4()), Describe({0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_EQ(DescribeConstants(GetShader(*opaque)),
              "ModulateColor Dimensions BottomLeftPosition NonFocusColor TextureScale TextureOffset ");

    // A vertical sprite turns its texture coordinates; blending by other functions; a tiled
    // positioning draws "Other", and choosing the full image later switches back.
    COUNTED_REF_TO_<GRAPHIC_INTERFACE_SPRITE> vertical(new GRAPHIC_INTERFACE_SPRITE());
    vertical->ItIsVertical = true;
    vertical->SourceBlendFunction = GRAPHIC_BLEND_FUNCTION_One;
    vertical->DestinationBlendFunction = GRAPHIC_BLEND_FUNCTION_Zero;
    // Set before Initialize, when there is no shader to change, so Initialize has to choose the
    // technique from the stored positioning. The later change to the full image reaches the
    // existing shader directly.
    vertical->SetBitmapPositioningType(GRAPHIC_INTERFACE_SPRITE_BITMAP_POSITIONING_Tiled);
    vertical->Initialize(*texture, rectangle, &unset);
    GRAPHIC_FX_SHADER &shader = GetShader(*vertical);
    EXPECT_TRUE(shader.Blend);
    EXPECT_EQ(shader.SourceBlendFunction, GRAPHIC_BLEND_FUNCTION_One);
    EXPECT_EQ(shader.DestinationBlendFunction, GRAPHIC_BLEND_FUNCTION_Zero);
    // A functor without a connection still adds the constant, which then reads as four zeros.
    EXPECT_EQ(Describe(*GetConstant(shader, "NonFocusColor")->GetVector4()), Describe({0, 0, 0, 0}));
    EXPECT_STREQ(shader.TechniqueName.GetCharacters(), "Other");
    vertical->SetBitmapPositioningType(GRAPHIC_INTERFACE_SPRITE_BITMAP_POSITIONING_FullImage);
    EXPECT_STREQ(shader.TechniqueName.GetCharacters(), "FullImage");
    // Each vertex takes the coordinates that the next one has in an upright sprite: vertex 0 gets
    // (1, 0) instead of (0, 0), and vertex 3 wraps round to (0, 0).
    const REAL32 expected[4][2] = {{1, 0}, {1, 1}, {0, 1}, {0, 0}};
    for (INT32 vertex = 0; vertex < 4; ++vertex)
    {
        REAL32 read[2];
        std::memcpy(read, vertical->Mesh->VertexBuffer->GetStagingTextureCoordinatePointer(vertex),
                    sizeof(read));
        EXPECT_EQ(read[0], expected[vertex][0]) << vertex;
        EXPECT_EQ(read[1], expected[vertex][1]) << vertex;
    }
    if (!it_had_an_effect)
        GRAPHIC_INTERFACE_SPRITE::ReleaseSharedEffect();
}
