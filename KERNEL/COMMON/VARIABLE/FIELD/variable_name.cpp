/*
 * Turns a field name into the stack table's identifier and back, and streams the name instead of
 * the number, because an identifier depends on the order in which names first entered the table.
 */
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_name.h"

#include "KERNEL/COMMON/META/STREAM/meta_stream.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_stack_table.h"

#include <cstring>

void VARIABLE_NAME::SetText(const PRIMITIVE_TEXT &text)
{
    VARIABLE_STACK_TABLE *table = VARIABLE_STACK_TABLE::GetInstance();
    if (text.GetCharacterCount() == 0 || table == nullptr)
    {
        Value = NO_INDEX;
        return;
    }
    Value = table->GetFieldIdentifier(PRIMITIVE_NAME(text));
}

const char *VARIABLE_NAME::GetText() const
{
    // The range is tested before the cast to 16 bits, since 0x10000 would otherwise wrap to entry
    // 0. 0xFFFF passes, but the table never holds that index and answers "".
    if (Value < 0 || Value > 0xFFFF)
        return "";
    return VARIABLE_STACK_TABLE::GetEntryNameCharacters(UINT16(Value));
}

void VARIABLE_NAME::Serialize(META_STREAM &stream)
{
    if (IsErrorPending())
        return;
    if (stream.ItIsOutput())
    {
        stream.WriteText(GetText(), INT32(std::strlen(GetText())));
        return;
    }
    PRIMITIVE_TEXT text;
    stream.ReadText(text);
    if (!IsErrorPending())
        SetText(text);
}

META_DEFINE_CLASS_BUILDER(VARIABLE_NAME)

void VARIABLE_NAME::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "VARIABLE_NAME", sizeof(VARIABLE_NAME), nullptr);
}
