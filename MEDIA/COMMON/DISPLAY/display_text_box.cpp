/*
 * Passes a box's text, font and colours on to the interface text that lays out and draws them. The
 * constructor makes that object and the methods use it without a null test, so InterfaceText must
 * stay set for the box's whole life. SetText and SetFontColor act on it at once, while SetFont
 * only stores its values until ApplyFont or CreateInterfaceObjects hands them over. The dimming
 * colour takes another way, through the functor bound to GetModulateColor.
 */
#include "MEDIA/COMMON/DISPLAY/display_text_box.h"

#include "KERNEL/COMMON/FOREIGN/foreign_system.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_font_pool.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_interface_text.h"

DISPLAY_TEXT_BOX::DISPLAY_TEXT_BOX()
    : Justification(GRAPHIC_INTERFACE_TEXT_JUSTIFICATION(0)), FontColor(0.0f, 0.0f, 0.0f, 0.0f), FontSize(0)
{
    // Made here rather than at build time, so text and colour can be set before
    // CreateInterfaceObjects.
    InterfaceText = new GRAPHIC_INTERFACE_TEXT;
    CheckFirstConstruction(this);
}

DISPLAY_TEXT_BOX::~DISPLAY_TEXT_BOX()
{
    LiteralText.SetEmpty();
    TextLabel = PRIMITIVE_NAME();
    NonFocusColorFunctor = COLOR_FUNCTOR();
    FontName.SetEmpty();
    InterfaceText.Reset();
}

void DISPLAY_TEXT_BOX::CreateInterfaceObjects()
{
    const FOREIGN_SYSTEM *foreign_system = FOREIGN_SYSTEM::GetInstance();
    // The label wins over the literal text. When there is a label but no foreign system, the box
    // shows the empty text and does not fall back to the literal one.
    if (TextLabel == PRIMITIVE_NAME())
        InterfaceText->SetText(LiteralText);
    else
        InterfaceText->SetText(foreign_system != nullptr ? foreign_system->GetTranslation(TextLabel)
                                                         : FOREIGN_TEXT::GetEmptyText());
    // Set before TakeFont, which may lay the text out at once when a mesh exists from an earlier
    // build.
    InterfaceText->Justification = Justification;
    TakeFont();
    NonFocusColorFunctor = MakeModulateColorFunctor();
    UpdateLayout();
    SetUseNonFocusColor(!ItHasJoypadFocus);
    // Comes last because it takes the world rectangle and the functor, which the steps above have
    // laid out and bound.
    InterfaceText->Initialize(LocalToWorldBoundingRectangle, &NonFocusColorFunctor);
}

void DISPLAY_TEXT_BOX::Render()
{
    InterfaceText->Render();
}

void DISPLAY_TEXT_BOX::UpdateLayout()
{
    // The control's layout goes first, so the text compares itself with the box's new size and not
    // the old one.
    DISPLAY_CONTROL::UpdateLayout();
    InterfaceText->LayOutAgainWhenResized();
}

RASTER_RGBA_REAL_PIXEL DISPLAY_TEXT_BOX::GetModulateColor() const
{
    // FontColor's own alpha is never returned: a font colour of (1, 0.5, 0, 0.3) comes back as (1,
    // 0.5, 0, 1) when not dimmed.
    if (UseNonFocusColor)
        return RASTER_RGBA_REAL_PIXEL(NonFocusColor.Red, NonFocusColor.Green, NonFocusColor.Blue, 0.0f);
    return RASTER_RGBA_REAL_PIXEL(FontColor.Red, FontColor.Green, FontColor.Blue, 1.0f);
}

void DISPLAY_TEXT_BOX::SetText(const FOREIGN_TEXT &text)
{
    // The caller may pass LiteralText itself, which needs no copy. With a label set, the next
    // CreateInterfaceObjects shows the label's translation again in place of this text.
    if (&text != &LiteralText)
        LiteralText = text;
    InterfaceText->SetText(text);
}

void DISPLAY_TEXT_BOX::SetFontColor(const RASTER_RGBA_REAL_PIXEL &color)
{
    FontColor = color;
    InterfaceText->TextColor = color;
    // Before the first build there is no mesh to recolour; the colour then waits in TextColor.
    if (!InterfaceText->Mesh.IsNull())
        InterfaceText->ApplyTextColor();
}

void DISPLAY_TEXT_BOX::SetFont(const PRIMITIVE_TEXT &name, INT32 size)
{
    // Skips the copy when the caller passes the box's own FontName back, for example to change
    // only the size.
    if (&name != &FontName)
        FontName = name;
    FontSize = size;
}

void DISPLAY_TEXT_BOX::ApplyFont()
{
    TakeFont();
}

void DISPLAY_TEXT_BOX::TakeFont()
{
    InterfaceText->Font = GRAPHIC_FONT_POOL::GetInstance().GetFont(FontName, FontSize);
    InterfaceText->FontSize = FontSize;
    // An existing mesh was laid out with the previous font, so it is built again. With no text or
    // no mesh, changing the font and size is enough.
    if (InterfaceText->Text.GetCharacterCount() != 0 && !InterfaceText->Mesh.IsNull())
        InterfaceText->BuildGlyphMesh();
}

MATH_VECTOR_2 DISPLAY_TEXT_BOX::GetTextExtent() const
{
    return InterfaceText->GetTextExtent();
}

META_DEFINE_CLASS_BUILDER(DISPLAY_TEXT_BOX)

void DISPLAY_TEXT_BOX::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "DISPLAY_TEXT_BOX", sizeof(DISPLAY_TEXT_BOX),
                        DISPLAY_CONTROL::GetStaticMetaType());
}

void DISPLAY_TEXT_BOX::RegisterMetaMembers(META_TYPE &type)
{
    type.AddAttribute("InterfaceText", META_FIELD_OFFSET(DISPLAY_TEXT_BOX, InterfaceText),
                      GRAPHIC_INTERFACE_TEXT_REF::GetStaticMetaType(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
    type.AddAttribute("FontColor", META_FIELD_OFFSET(DISPLAY_TEXT_BOX, FontColor),
                      GetStaticMetaTypeOf<RASTER_RGBA_REAL_PIXEL>(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
    type.AddAttribute("NonFocusColorFunctor", META_FIELD_OFFSET(DISPLAY_TEXT_BOX, NonFocusColorFunctor),
                      COLOR_FUNCTOR::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("FontName", META_FIELD_OFFSET(DISPLAY_TEXT_BOX, FontName),
                      PRIMITIVE_TEXT::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("FontSize", META_FIELD_OFFSET(DISPLAY_TEXT_BOX, FontSize), GetStaticMetaTypeOf<INT32>(),
                      META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("TextLabel", META_FIELD_OFFSET(DISPLAY_TEXT_BOX, TextLabel),
                      PRIMITIVE_NAME::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("Justification", META_FIELD_OFFSET(DISPLAY_TEXT_BOX, Justification),
                      GetStaticMetaTypeOf<GRAPHIC_INTERFACE_TEXT_JUSTIFICATION>(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
}
