/*
 * Shows one texture over the control's rectangle through a sprite that the panel creates with
 * itself. CreateInterfaceObjects lays out, looks the texture up by name in the pool and passes it
 * to InitializeSprite, which ties the sprite to the rectangle, the colour functor and PanelColor.
 * The setters then work directly on that sprite, so its positioning, colour and blending live
 * there rather than in the panel, except for the colour, which is kept in both.
 */
#include "MEDIA/COMMON/DISPLAY/display_panel.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_interface_sprite.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_constant_evaluator_vector_4_fixed_value.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_pool.h"

// The sprite exists from construction on, so the other methods use it without a null test.
DISPLAY_PANEL::DISPLAY_PANEL() : PanelColor(1.0f, 1.0f, 1.0f, 1.0f)
{
    InterfaceSprite = new GRAPHIC_INTERFACE_SPRITE;
    CheckFirstConstruction(this);
}

DISPLAY_PANEL::~DISPLAY_PANEL()
{
    TextureName.SetEmpty();
    InterfaceSprite.Reset();
}

void DISPLAY_PANEL::GetTextureNameTable(PRIMITIVE_ARRAY_OF_<PRIMITIVE_TEXT> &name_table) const
{
    // A panel without a texture adds nothing, and names already in the table are kept, so one
    // table can collect the names of several controls.
    if (TextureName.GetCharacterCount() != 0)
        name_table.AppendItem(TextureName);
}

void DISPLAY_PANEL::CreateInterfaceObjects()
{
    UpdateLayout();
    SetUseNonFocusColor(!ItHasJoypadFocus);
    GRAPHIC_TEXTURE_POOL *pool = GRAPHIC_TEXTURE_POOL::GetInstance();
    // Without a pool or a texture the sprite is left without InitializeSprite, though the layout
    // and the focus colour are already done.
    if (pool == nullptr)
        return;
    const GRAPHIC_TEXTURE_REF texture = pool->GetTexture(TextureName);
    if (!texture.IsNull())
        InitializeSprite(*texture);
}

void DISPLAY_PANEL::Render()
{
    InterfaceSprite->Render();
}

void DISPLAY_PANEL::InitializeSprite(GRAPHIC_TEXTURE &texture)
{
    // The sprite receives the address of the member, so the functor is filled in before Initialize
    // is called.
    ColorFunctor = MakeModulateColorFunctor();
    InterfaceSprite->Initialize(texture, LocalToWorldBoundingRectangle, &ColorFunctor);
    InterfaceSprite->ModulateColorEvaluator->Value =
        MATH_VECTOR_4(PanelColor.Red, PanelColor.Green, PanelColor.Blue, PanelColor.Alpha);
}

void DISPLAY_PANEL::SetColor(REAL32 red, REAL32 green, REAL32 blue, REAL32 alpha)
{
    // PanelColor is kept as well because InitializeSprite writes it to the evaluator again.
    PanelColor = RASTER_RGBA_REAL_PIXEL(red, green, blue, alpha);
    InterfaceSprite->ModulateColorEvaluator->Value = MATH_VECTOR_4(red, green, blue, alpha);
}

void DISPLAY_PANEL::SetTexture(GRAPHIC_TEXTURE &texture)
{
    texture.Create();
    InterfaceSprite->SetTexture(texture);
}

void DISPLAY_PANEL::SetFullImage()
{
    InterfaceSprite->SetBitmapPositioningType(GRAPHIC_INTERFACE_SPRITE_BITMAP_POSITIONING_FullImage);
}

void DISPLAY_PANEL::SetSubImage(const MATH_VECTOR_2 &offset, const MATH_VECTOR_2 &size)
{
    // The fields are assigned directly, so the texture coordinates have to be updated afterwards.
    // The closing pair of updates runs with both the new offset and the new size in place.
    InterfaceSprite->BitmapPositioningType = GRAPHIC_INTERFACE_SPRITE_BITMAP_POSITIONING_SubImage;
    InterfaceSprite->SubImageOffsetInTexture = offset;
    InterfaceSprite->UpdateTextureCoordinateOffset();
    InterfaceSprite->UpdateTextureCoordinateScale();
    InterfaceSprite->SubImageSizeInTexture = size;
    InterfaceSprite->UpdateTextureCoordinateOffset();
    InterfaceSprite->UpdateTextureCoordinateScale();
}

void DISPLAY_PANEL::SetTiling(const MATH_VECTOR_2 &tiling)
{
    InterfaceSprite->BitmapPositioningType = GRAPHIC_INTERFACE_SPRITE_BITMAP_POSITIONING_Tiled;
    InterfaceSprite->TextureTiling = tiling;
    // The updates come after the type and the tiling are assigned, so that they work with the new
    // values.
    InterfaceSprite->UpdateTextureCoordinateOffset();
    InterfaceSprite->UpdateTextureCoordinateScale();
}

void DISPLAY_PANEL::SetBlendFunctions(GRAPHIC_BLEND_FUNCTION source, GRAPHIC_BLEND_FUNCTION destination)
{
    InterfaceSprite->SourceBlendFunction = source;
    InterfaceSprite->DestinationBlendFunction = destination;
}

META_DEFINE_CLASS_BUILDER(DISPLAY_PANEL)

void DISPLAY_PANEL::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "DISPLAY_PANEL", sizeof(DISPLAY_PANEL), DISPLAY_CONTROL::GetStaticMetaType());
}

void DISPLAY_PANEL::RegisterMetaMembers(META_TYPE &type)
{
    // PanelColor is not registered here, so it does not persist as an attribute of the panel.
    type.AddAttribute("InterfaceSprite", META_FIELD_OFFSET(DISPLAY_PANEL, InterfaceSprite),
                      GRAPHIC_INTERFACE_SPRITE_REF::GetStaticMetaType(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
    type.AddAttribute("TextureName", META_FIELD_OFFSET(DISPLAY_PANEL, TextureName),
                      PRIMITIVE_TEXT::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
}
