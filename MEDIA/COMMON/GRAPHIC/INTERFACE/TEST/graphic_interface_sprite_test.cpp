#include "KERNEL/COMMON/META/TYPE/meta_attribute.h"
#include "KERNEL/COMMON/SPATIAL/spatial_camera.h"
#include "KERNEL/COMMON/VARIABLE/variable_rectangle.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_interface_object_hierarchy_store.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_interface_sprite.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The four reals as one text.
std::string Describe(const MATH_VECTOR_4 &value)
{
    return std::to_string(value.X) + " " + std::to_string(value.Y) + " " + std::to_string(value.Z) + " " +
           std::to_string(value.W);
}

// Makes the target current for its life, with a viewport of the size.
class CURRENT_TARGET
{
public:
    CURRENT_TARGET(INT32 width, INT32 height)
    {
        Target.SetViewport(0, 0, width, height);
        Former = GRAPHIC_RENDER_TARGET::SetCurrentRenderTarget(&Target);
    }
    ~CURRENT_TARGET() { GRAPHIC_RENDER_TARGET::SetCurrentRenderTarget(Former); }

private:
    GRAPHIC_RENDER_TARGET Target;
    GRAPHIC_RENDER_TARGET *Former;
};
} // namespace

TEST(GraphicInterfaceSprite, ANewSpriteHasItsDefaults)
{
    COUNTED_REF_TO_<GRAPHIC_INTERFACE_SPRITE> sprite(
        static_cast<GRAPHIC_INTERFACE_SPRITE *>(GRAPHIC_INTERFACE_SPRITE::GetStaticMetaType()->New()));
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

    META_TYPE *type = GRAPHIC_INTERFACE_SPRITE::GetStaticMetaType();
    for (const char *name :
         {"SubImageOffsetInTexture", "SubImageSizeInTexture", "TextureTiling", "TextureSize",
          "BitmapPositioningType", "TextureCoordinateScaleEvaluator", "TextureCoordinateOffsetEvaluator",
          "ModulateColorEvaluator", "SourceBlendFunction", "DestinationBlendFunction", "ItIsVertical"})
    {
        META_ATTRIBUTE_REF attribute;
        ASSERT_TRUE(type->FindAttribute(META_TEXT(name), attribute)) << name;
        EXPECT_EQ(attribute->GetFlags(), 0x30u) << name;
    }
}

TEST(GraphicInterfaceSprite, ThePositioningSetsTheScaleAndOffsetItReads)
{
    CURRENT_TARGET target(640, 480);
    VARIABLE_RECTANGLE rectangle;
    rectangle.Value = GEOMETRIC_RECTANGLE(MATH_VECTOR_2(0.25f, 0.5f), MATH_VECTOR_2(0.75f, 0.75f));
    struct CASE
    {
        const char *Name;
        GRAPHIC_INTERFACE_SPRITE_BITMAP_POSITIONING FirstType;
        GRAPHIC_INTERFACE_SPRITE_BITMAP_POSITIONING Type;
        MATH_VECTOR_4 Scale;
        MATH_VECTOR_4 Offset;
    };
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
        COUNTED_REF_TO_<GRAPHIC_INTERFACE_SPRITE> sprite(new GRAPHIC_INTERFACE_SPRITE());
        sprite->TextureTiling = MATH_VECTOR_2(4.0f, 2.0f);
        sprite->TextureSize = MATH_VECTOR_2(256.0f, 128.0f);
        sprite->SubImageOffsetInTexture = MATH_VECTOR_2(0.25f, 0.375f);
        sprite->SubImageSizeInTexture = MATH_VECTOR_2(0.5f, 0.125f);
        sprite->RectangleBinding.Bind(rectangle);
        sprite->SetBitmapPositioningType(test_case.FirstType);
        sprite->SetBitmapPositioningType(test_case.Type);
        EXPECT_EQ(sprite->BitmapPositioningType, test_case.Type) << test_case.Name;
        EXPECT_EQ(Describe(sprite->TextureCoordinateScaleEvaluator->Value), Describe(test_case.Scale))
            << test_case.Name;
        EXPECT_EQ(Describe(sprite->TextureCoordinateOffsetEvaluator->Value), Describe(test_case.Offset))
            << test_case.Name;
        EXPECT_EQ(rectangle.GetBindingCount(), 1) << test_case.Name;
    }
    EXPECT_EQ(rectangle.GetBindingCount(), 0) << "each sprite unbound its rectangle when it went";
}

TEST(GraphicInterfaceSprite, AHierarchyStoreAppendsANodePerChild)
{
    COUNTED_REF_TO_<GRAPHIC_INTERFACE_OBJECT_HIERARCHY_STORE> root(
        new GRAPHIC_INTERFACE_OBJECT_HIERARCHY_STORE());
    COUNTED_REF_TO_<GRAPHIC_INTERFACE_OBJECT> first(new GRAPHIC_INTERFACE_SPRITE());
    COUNTED_REF_TO_<GRAPHIC_INTERFACE_OBJECT> second(new GRAPHIC_INTERFACE_OBJECT());
    GRAPHIC_INTERFACE_OBJECT_HIERARCHY_STORE *node = root->AddChild(first.Get());
    root->AddChild(second.Get());
    ASSERT_EQ(root->ChildArray.GetItemCount(), 2);
    EXPECT_EQ(root->ChildArray[0].Get(), node);
    EXPECT_EQ(root->ChildArray[0]->Object.Get(), first.Get());
    EXPECT_EQ(root->ChildArray[1]->Object.Get(), second.Get());
    EXPECT_EQ(second->GetReferenceCount(), 2);
    EXPECT_TRUE(root->Object.IsNull());
}
