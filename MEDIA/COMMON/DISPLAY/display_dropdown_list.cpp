/*
 * Folds a list box down to one line and back. ItIsOpen steers both drawing and input: while open,
 * the list box handles input and draws its items over the background; while closed, input can only
 * open the list and a single text is drawn. Both states share SelectionIndex and the same text
 * objects, so Render repositions and recolours the selected text before drawing it.
 */
#include "MEDIA/COMMON/DISPLAY/display_dropdown_list.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "MEDIA/COMMON/DISPLAY/display_input_data.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_interface_sprite.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_interface_text.h"

DISPLAY_DROPDOWN_LIST::DISPLAY_DROPDOWN_LIST() : ItIsOpen(false)
{
    BackgroundImage = new GRAPHIC_INTERFACE_SPRITE;
    SelectionIndex = 0;
    CheckFirstConstruction(this);
}

DISPLAY_DROPDOWN_LIST::~DISPLAY_DROPDOWN_LIST()
{
    Texture.Reset();
    BackgroundImage.Reset();
}

void DISPLAY_DROPDOWN_LIST::CreateInterfaceObjects()
{
    DISPLAY_LIST_BOX::CreateInterfaceObjects();
    // The sprite receives the functor's address, so the functor is a member rather than a local
    // and is filled before Initialize.
    BackgroundColorFunctor = MakeModulateColorFunctor();
    if (!Texture.IsNull())
        BackgroundImage->Initialize(*Texture, LocalToWorldBoundingRectangle, &BackgroundColorFunctor);
}

void DISPLAY_DROPDOWN_LIST::Render()
{
    const INT32 text_count = InterfaceTextTable.GetItemCount();
    if (text_count == 0)
        return;
    if (ItIsOpen)
    {
        if (SelectionIndex != -1)
        {
            // Closed drawing leaves this text on the top line in FontColor, so it is put back on
            // its own line here.
            SetItemTextOffset(SelectionIndex, GetItemOffset(SelectionIndex));
            SetItemTextColor(SelectionIndex, SelectionFontColor);
        }
        BackgroundImage->Render();
        DISPLAY_LIST_BOX::Render();
        return;
    }
    // This changes the stored selection, not just the drawing: -1 becomes 0 once a closed list
    // with texts is rendered.
    if (SelectionIndex == -1)
        SelectionIndex = 0;
    if (SelectionIndex >= text_count || InterfaceTextTable[SelectionIndex].IsNull())
        return;
    SetItemTextOffset(SelectionIndex, GetItemOffset(0));
    SetItemTextColor(SelectionIndex, FontColor);
    InterfaceTextTable[SelectionIndex]->Render();
}

bool DISPLAY_DROPDOWN_LIST::HandlePointerInput(DISPLAY_INPUT_DATA &input)
{
    if (ItIsOpen)
    {
        DISPLAY_LIST_BOX::HandlePointerInput(input);
        // The list box gets the record first, so the closing click reaches it too.
        if (input.PointerButtonWasClicked[0])
            ItIsOpen = false;
        return true;
    }
    const REAL32 top = LocalToWorldBoundingRectangle.Value.Maximum.Y;
    const REAL32 y = input.PointerPosition.Y;
    // Y points up, so the top line reaches ItemSpacing pixels down from top. With top 0.9 and
    // ItemSpacing 24, 24 / 480 = 0.05, so a click from about 0.85 up to, but not including, 0.9
    // opens the list.
    if (input.PointerButtonWasClicked[0] && top > y && y >= top - REAL32(ItemSpacing) / SCREEN_HEIGHT)
        ItIsOpen = true;
    return true;
}

bool DISPLAY_DROPDOWN_LIST::HandleJoypadInput(DISPLAY_INPUT_DATA &input)
{
    // The branches exclude each other, so one release either closes or opens the list.
    if (ItIsOpen)
    {
        DISPLAY_LIST_BOX::HandleJoypadInput(input);
        if (input.ValidateIsJustReleased)
            ItIsOpen = false;
    }
    else if (input.ValidateIsJustReleased)
        ItIsOpen = true;
    return true;
}

META_DEFINE_CLASS_BUILDER(DISPLAY_DROPDOWN_LIST)

void DISPLAY_DROPDOWN_LIST::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "DISPLAY_DROPDOWN_LIST", sizeof(DISPLAY_DROPDOWN_LIST),
                        DISPLAY_LIST_BOX::GetStaticMetaType());
}

void DISPLAY_DROPDOWN_LIST::RegisterMetaMembers(META_TYPE &type)
{
    type.AddAttribute("BackgroundImage", META_FIELD_OFFSET(DISPLAY_DROPDOWN_LIST, BackgroundImage),
                      GRAPHIC_INTERFACE_SPRITE_REF::GetStaticMetaType(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
    type.AddAttribute("Texture", META_FIELD_OFFSET(DISPLAY_DROPDOWN_LIST, Texture),
                      GRAPHIC_TEXTURE_REF::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
}
