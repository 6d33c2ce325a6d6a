/*
 * Gives a two-state box a sprite that shows one texture per state. CreateInterfaceObjects prepares
 * both textures and initializes the sprite; from then on pointer clicks, validate and SetChecked
 * all go through Toggle, the one method here that changes ItIsChecked after construction.
 */
#include "MEDIA/COMMON/DISPLAY/display_check_box.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "MEDIA/COMMON/DISPLAY/display_input_data.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_interface_sprite.h"

DISPLAY_CHECK_BOX::DISPLAY_CHECK_BOX() : ItIsChecked(false)
{
    InterfaceSprite = new GRAPHIC_INTERFACE_SPRITE;
    CheckFirstConstruction(this);
}

DISPLAY_CHECK_BOX::~DISPLAY_CHECK_BOX()
{
    SelectedTexture.Reset();
    Texture.Reset();
    // Released before ColorFunctor, whose address the sprite received, is destroyed with the
    // members.
    InterfaceSprite.Reset();
}

void DISPLAY_CHECK_BOX::CreateInterfaceObjects()
{
    ColorFunctor = MakeModulateColorFunctor();
    UpdateLayout();
    SetUseNonFocusColor(!ItHasJoypadFocus);
    if (Texture.IsNull())
        return;
    InterfaceSprite->Initialize(*Texture, LocalToWorldBoundingRectangle, &ColorFunctor);
    Texture->Create();
    if (!SelectedTexture.IsNull())
    {
        SelectedTexture->TextureStates = Texture->TextureStates;
        // Created now because Toggle hands the texture to the sprite without calling Create.
        SelectedTexture->Create();
    }
}

void DISPLAY_CHECK_BOX::Render()
{
    InterfaceSprite->Render();
}

bool DISPLAY_CHECK_BOX::HandlePointerInput(DISPLAY_INPUT_DATA &input)
{
    // ProcessInteractiveInput calls this handler before it sends the activation message, so the
    // receiver already sees the flipped state.
    if (input.PointerButtonWasClicked[0] && ContainsPoint(input.PointerPosition))
        Toggle();
    return true;
}

bool DISPLAY_CHECK_BOX::HandleJoypadInput(DISPLAY_INPUT_DATA &input)
{
    if (ItHasJoypadFocus && input.ValidateIsJustReleased)
        Toggle();
    return true;
}

void DISPLAY_CHECK_BOX::Toggle()
{
    ItIsChecked = !ItIsChecked;
    // The state has flipped even when there is no sprite or no texture for it; the picture then
    // stays as it was.
    if (InterfaceSprite.IsNull())
        return;
    GRAPHIC_TEXTURE *texture = ItIsChecked ? SelectedTexture.Get() : Texture.Get();
    if (texture != nullptr)
        InterfaceSprite->SetTexture(*texture);
}

void DISPLAY_CHECK_BOX::SetChecked(bool it_is_checked)
{
    // Toggle only flips, so an equal value must be filtered out: true on a checked box would
    // uncheck it.
    if (it_is_checked != ItIsChecked)
        Toggle();
}

META_DEFINE_CLASS_BUILDER(DISPLAY_CHECK_BOX)

void DISPLAY_CHECK_BOX::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "DISPLAY_CHECK_BOX", sizeof(DISPLAY_CHECK_BOX),
                        DISPLAY_CONTROL::GetStaticMetaType());
}

void DISPLAY_CHECK_BOX::RegisterMetaMembers(META_TYPE &type)
{
    type.AddAttribute("InterfaceSprite", META_FIELD_OFFSET(DISPLAY_CHECK_BOX, InterfaceSprite),
                      GRAPHIC_INTERFACE_SPRITE_REF::GetStaticMetaType(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
    type.AddAttribute("Texture", META_FIELD_OFFSET(DISPLAY_CHECK_BOX, Texture),
                      GRAPHIC_TEXTURE_REF::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("SelectedTexture", META_FIELD_OFFSET(DISPLAY_CHECK_BOX, SelectedTexture),
                      GRAPHIC_TEXTURE_REF::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
}
