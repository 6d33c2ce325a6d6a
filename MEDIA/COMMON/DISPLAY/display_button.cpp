/*
 * Swaps one sprite between two textures as the button is pressed and released.
 * CreateInterfaceObjects turns the stored texture names into textures, lays the control out and
 * initializes the sprite; after that the input handlers only feed SetPressed, which calls
 * RefreshSprite when the state really changes. The sprite is given the address of ColorFunctor, so
 * the functor is made first and must stay in place while the sprite uses it.
 */
#include "MEDIA/COMMON/DISPLAY/display_button.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "MEDIA/COMMON/DISPLAY/display_input_data.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_interface_sprite.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_2d_texture.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_pool.h"

DISPLAY_BUTTON::DISPLAY_BUTTON() : ItIsPressed(false)
{
    InterfaceSprite = new GRAPHIC_INTERFACE_SPRITE;
    CheckFirstConstruction(this);
}

DISPLAY_BUTTON::~DISPLAY_BUTTON()
{
    SelectedTexture.Reset();
    NormalTexture.Reset();
    SelectedTextureName.SetEmpty();
    TextureName.SetEmpty();
    // The sprite goes here in the body: ColorFunctor is the last member declared and so the first
    // destroyed, and the sprite was given its address.
    InterfaceSprite.Reset();
}

void DISPLAY_BUTTON::GetTextureNameTable(PRIMITIVE_ARRAY_OF_<PRIMITIVE_TEXT> &name_table) const
{
    if (TextureName.GetCharacterCount() != 0)
        name_table.AppendItem(TextureName);
    if (SelectedTextureName.GetCharacterCount() != 0)
        name_table.AppendItem(SelectedTextureName);
}

void DISPLAY_BUTTON::CreateInterfaceObjects()
{
    ColorFunctor = MakeModulateColorFunctor();
    // With no name or no pool, a texture already given through SetTexture is kept.
    if (TextureName.GetCharacterCount() != 0 && GRAPHIC_TEXTURE_POOL::HasInstance())
    {
        const GRAPHIC_TEXTURE_REF texture = GRAPHIC_TEXTURE_POOL::GetInstance()->GetTexture(TextureName);
        SetTexture(texture.Get());
    }
    if (SelectedTextureName.GetCharacterCount() != 0)
    {
        // The local reference holds the new texture until SetSelectedTexture has stored its own.
        const COUNTED_REF_TO_<GRAPHIC_2D_TEXTURE> texture =
            GRAPHIC_2D_TEXTURE::CreateFromDdsFile(SelectedTextureName);
        SetSelectedTexture(texture.Get());
    }
    // Layout comes before Initialize, which is handed the world rectangle computed here.
    UpdateLayout();
    SetUseNonFocusColor(!ItHasJoypadFocus);
    if (NormalTexture.IsNull())
        return;
    InterfaceSprite->Initialize(*NormalTexture, LocalToWorldBoundingRectangle, &ColorFunctor);
    NormalTexture->Create();
    if (!SelectedTexture.IsNull())
    {
        // Both looks are sampled alike.
        SelectedTexture->TextureStates = NormalTexture->TextureStates;
        SelectedTexture->Create();
    }
}

void DISPLAY_BUTTON::Render()
{
    InterfaceSprite->Render();
}

bool DISPLAY_BUTTON::HandlePointerInput(DISPLAY_INPUT_DATA &input)
{
    if (ContainsPoint(input.PointerPosition))
        SetPressed(input.PointerButtonIsDown[0]);
    return true;
}

bool DISPLAY_BUTTON::HandleJoypadInput(DISPLAY_INPUT_DATA &input)
{
    if (ItHasJoypadFocus)
        SetPressed(input.ValidateIsJustReleased);
    return true;
}

void DISPLAY_BUTTON::SetTexture(GRAPHIC_TEXTURE *texture)
{
    // The states are copied before the assignment, which may release the old texture.
    if (texture != nullptr && !NormalTexture.IsNull())
        texture->TextureStates = NormalTexture->TextureStates;
    NormalTexture = texture;
    RefreshSprite();
}

void DISPLAY_BUTTON::SetSelectedTexture(GRAPHIC_TEXTURE *texture)
{
    if (texture != nullptr && !SelectedTexture.IsNull())
        texture->TextureStates = SelectedTexture->TextureStates;
    SelectedTexture = texture;
    RefreshSprite();
}

void DISPLAY_BUTTON::RefreshSprite()
{
    if (InterfaceSprite.IsNull())
        return;
    GRAPHIC_TEXTURE *texture = ItIsPressed ? SelectedTexture.Get() : NormalTexture.Get();
    // Pressed without a selected texture ends here, and the sprite keeps the texture it had.
    if (texture == nullptr)
        return;
    texture->Create();
    InterfaceSprite->SetTexture(*texture);
}

void DISPLAY_BUTTON::SetPressed(bool it_is_pressed)
{
    // The handlers can pass the same value pass after pass; returning here spares creating and
    // setting the texture again.
    if (it_is_pressed == ItIsPressed)
        return;
    ItIsPressed = it_is_pressed;
    RefreshSprite();
}

META_DEFINE_CLASS_BUILDER(DISPLAY_BUTTON)

void DISPLAY_BUTTON::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "DISPLAY_BUTTON", sizeof(DISPLAY_BUTTON), DISPLAY_CONTROL::GetStaticMetaType());
}

void DISPLAY_BUTTON::RegisterMetaMembers(META_TYPE &type)
{
    type.AddAttribute("InterfaceSprite", META_FIELD_OFFSET(DISPLAY_BUTTON, InterfaceSprite),
                      GRAPHIC_INTERFACE_SPRITE_REF::GetStaticMetaType(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
    // The names persist in place of the two textures, which CreateInterfaceObjects gets again from
    // them.
    type.AddAttribute("TextureName", META_FIELD_OFFSET(DISPLAY_BUTTON, TextureName),
                      PRIMITIVE_TEXT::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("SelectedTextureName", META_FIELD_OFFSET(DISPLAY_BUTTON, SelectedTextureName),
                      PRIMITIVE_TEXT::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
}
