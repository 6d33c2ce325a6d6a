#include "MEDIA/COMMON/DISPLAY/display_text_box.h"

#include "KERNEL/COMMON/FOREIGN/foreign_system.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_CLASS_BUILDER(DISPLAY_TEXT_BOX)

void DISPLAY_TEXT_BOX::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "DISPLAY_TEXT_BOX", sizeof(DISPLAY_TEXT_BOX), META_OBJECT::GetStaticMetaType());
}

DISPLAY_TEXT_BOX::DISPLAY_TEXT_BOX(const PRIMITIVE_NAME &name)
    : Name(name), Text(), Label(), ItIsVisible(true), Left(0.0f), Top(0.0f), Right(0.0f), Bottom(0.0f),
      RefreshCount(0)
{
}

void DISPLAY_TEXT_BOX::SetText(const FOREIGN_TEXT &text)
{
    Text = text;
    Label = PRIMITIVE_NAME();
}

void DISPLAY_TEXT_BOX::SetLabel(const PRIMITIVE_NAME &label)
{
    FOREIGN_SYSTEM *system = FOREIGN_SYSTEM::GetInstance();
    Text = system != nullptr ? system->GetTranslation(label) : FOREIGN_TEXT();
    Label = label;
}

void DISPLAY_TEXT_BOX::SetPlacement(REAL32 left, REAL32 top, REAL32 right, REAL32 bottom)
{
    Left = left;
    Top = top;
    Right = right;
    Bottom = bottom;
}
