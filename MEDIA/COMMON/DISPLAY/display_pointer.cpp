/*
 * Keeps an image under the mouse position and draws it as a sprite. CreateInterfaceObjects loads
 * the texture, derives the image's size from it and builds the sprite on the shared rectangle
 * variable, so TextureFilePath has to be set first. From then on SetPosition and Render both go
 * through UpdateRectangle, which works out the rectangle again from position, hot point and size.
 * Without a sprite the position is still kept, but nothing is drawn.
 */
#include "MEDIA/COMMON/DISPLAY/display_pointer.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_stack_table.h"
#include "MEDIA/COMMON/DISPLAY/display_control.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_interface_sprite.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_screen.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_2d_texture.h"

DISPLAY_POINTER::DISPLAY_POINTER()
    : NormalizedScreenXPixelCount(0.0f), NormalizedScreenYPixelCount(0.0f), NormalizedPosition(0.0f, 0.0f),
      NormalizedHotspot(0.0f, 0.0f),
      LocalToWorldBoundingRectangle(
          VARIABLE_STACK_TABLE::GetInstanceFieldIdentifier("local_to_world_bounding_rectangle"))
{
    // UpdateRectangle never treats an empty rectangle as unchanged, so starting empty guarantees
    // that its first call writes a value.
    LocalToWorldBoundingRectangle.Value = GEOMETRIC_RECTANGLE();
    CheckFirstConstruction(this);
}

void DISPLAY_POINTER::GetTextureNameTable(PRIMITIVE_ARRAY_OF_<PRIMITIVE_TEXT> &name_table) const
{
    name_table.AppendItem(TextureFilePath);
}

void DISPLAY_POINTER::Render()
{
    // Worked out at each draw, so a position or hot point written straight into the fields shows
    // without a call to SetPosition.
    UpdateRectangle();
    if (!InterfaceSprite.IsNull())
        InterfaceSprite->Render();
}

void DISPLAY_POINTER::CreateInterfaceObjects()
{
    // When no texture comes back, nothing below runs: the sizes stay as they were, no sprite is
    // made and the system cursor is not hidden.
    Texture = GRAPHIC_2D_TEXTURE::CreateFromDdsFile(TextureFilePath).Get();
    if (Texture.IsNull())
        return;
    Texture->Create();
    // Texture pixels become screen units: with a factor of 1/800, for example, 32 pixels would
    // give 0.04.
    NormalizedScreenXPixelCount = REAL32(Texture->GetWidth()) * DISPLAY_CONTROL::ONE_OVER_SCREEN_WIDTH;
    NormalizedScreenYPixelCount = REAL32(Texture->GetHeight()) * DISPLAY_CONTROL::ONE_OVER_SCREEN_HEIGHT;
    InterfaceSprite = new GRAPHIC_INTERFACE_SPRITE;
    InterfaceSprite->SetBitmapPositioningType(GRAPHIC_INTERFACE_SPRITE_BITMAP_POSITIONING_FullImage);
    InterfaceSprite->SourceBlendFunction = GRAPHIC_BLEND_FUNCTION_SourceAlpha;
    InterfaceSprite->DestinationBlendFunction = GRAPHIC_BLEND_FUNCTION_InverseSourceAlpha;
    // Needs the two sizes set above, and must come before Initialize so that the sprite starts on
    // the real rectangle.
    UpdateRectangle();
    InterfaceSprite->Initialize(*Texture, LocalToWorldBoundingRectangle, nullptr);
    GRAPHIC_SCREEN::HideSystemCursor();
}

void DISPLAY_POINTER::SetPosition(const MATH_VECTOR_2 &position)
{
    NormalizedPosition = position;
    UpdateRectangle();
    if (!InterfaceSprite.IsNull())
        InterfaceSprite->Refresh();
}

void DISPLAY_POINTER::UpdateRectangle()
{
    // The hot point is subtracted in x but added in y, because it is measured downwards while the
    // screen's y goes up. With position (0.5, 0.5), hot point (0.01, 0.02) and size 0.04 by 0.06,
    // left is 0.49 and top 0.52, so the rectangle runs from (0.49, 0.46) to (0.53, 0.52).
    const REAL32 left = NormalizedPosition.X - NormalizedHotspot.X;
    const REAL32 top = NormalizedPosition.Y + NormalizedHotspot.Y;
    const GEOMETRIC_RECTANGLE rectangle(MATH_VECTOR_2(left, top - NormalizedScreenYPixelCount),
                                        MATH_VECTOR_2(left + NormalizedScreenXPixelCount, top));
    const GEOMETRIC_RECTANGLE &current = LocalToWorldBoundingRectangle.Value;
    // The comparison is exact, so a pointer at rest raises no change signal even though Render
    // comes here each time.
    if (!current.ItIsEmpty && current.Minimum == rectangle.Minimum && current.Maximum == rectangle.Maximum)
        return;
    LocalToWorldBoundingRectangle.Value = rectangle;
    LocalToWorldBoundingRectangle.SetItHasChanged();
}

META_DEFINE_CLASS_BUILDER(DISPLAY_POINTER)

void DISPLAY_POINTER::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "DISPLAY_POINTER", sizeof(DISPLAY_POINTER), META_OBJECT::GetStaticMetaType());
}

void DISPLAY_POINTER::RegisterMetaMembers(META_TYPE &type)
{
    struct ATTRIBUTE
    {
        const char *Name;
        uintptr_t Offset;
        META_TYPE *Type;
    };
    META_TYPE *real_type = GetStaticMetaTypeOf<REAL32>();
    META_TYPE *vector_type = GetStaticMetaTypeOf<MATH_VECTOR_2>();
    // The loop below gives every row the same persistent flag, so a further persistent field needs
    // only a row here.
    const ATTRIBUTE attributes[] = {
        {"InterfaceSprite", META_FIELD_OFFSET(DISPLAY_POINTER, InterfaceSprite),
         GRAPHIC_INTERFACE_SPRITE_REF::GetStaticMetaType()},
        {"NormalizedScreenXPixelCount", META_FIELD_OFFSET(DISPLAY_POINTER, NormalizedScreenXPixelCount),
         real_type},
        {"NormalizedScreenYPixelCount", META_FIELD_OFFSET(DISPLAY_POINTER, NormalizedScreenYPixelCount),
         real_type},
        {"NormalizedPosition", META_FIELD_OFFSET(DISPLAY_POINTER, NormalizedPosition), vector_type},
        {"NormalizedHotspot", META_FIELD_OFFSET(DISPLAY_POINTER, NormalizedHotspot), vector_type},
        {"LocalToWorldBoundingRectangle", META_FIELD_OFFSET(DISPLAY_POINTER, LocalToWorldBoundingRectangle),
         VARIABLE_RECTANGLE::GetStaticMetaType()},
        {"TextureFilePath", META_FIELD_OFFSET(DISPLAY_POINTER, TextureFilePath),
         PRIMITIVE_TEXT::GetStaticMetaType()},
    };
    for (const ATTRIBUTE &attribute : attributes)
        type.AddAttribute(attribute.Name, attribute.Offset, attribute.Type, META_TEXT(),
                          META_ATTRIBUTE_PersistentField);
}
