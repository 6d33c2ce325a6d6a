/*
 * Streams a variable field by name, because an identifier depends on the order in which names
 * entered the stack table. The field's meta type passes Serialize on to SerializeName, which looks
 * the name up in that table in both directions.
 */
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_field.h"

#include "KERNEL/COMMON/META/STREAM/meta_stream.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_stack_table.h"

#include <cstring>

namespace
{
// The type of the header: a stream carries the field's name in its place.
class VARIABLE_FIELD_TYPE : public META_TYPE
{
public:
    void Serialize(void *address, META_STREAM &stream) const override
    {
        static_cast<VARIABLE_FIELD *>(address)->SerializeName(stream);
    }
};
} // namespace

void VARIABLE_FIELD::DecrementBindingCount()
{
    // Checked before subtracting, since a borrow would run into the flag: 0x80000042 - 0x00010000
    // is 0x7FFF0042.
    if ((Header & BINDING_COUNT_MASK) == 0)
    {
        PRIMITIVE_AbortInFile(__FILE__, __LINE__, "can't validate GetBindingCount() > 0");
        return;
    }
    Header -= BINDING_COUNT_ONE;
}

const char *VARIABLE_FIELD::GetNameCharacters() const
{
    return VARIABLE_STACK_TABLE::GetEntryNameCharacters(GetIdentifier());
}

void VARIABLE_FIELD::SerializeName(META_STREAM &stream)
{
    if (IsErrorPending())
        return;
    if (stream.ItIsOutput())
    {
        stream.WriteText(GetNameCharacters(), INT32(std::strlen(GetNameCharacters())));
        return;
    }
    // Read into a local first, so a failed read leaves the header unchanged.
    PRIMITIVE_TEXT name;
    stream.ReadText(name);
    if (IsErrorPending())
        return;
    // Stays in force when the name is empty or there is no table.
    SetIdentifier(NO_IDENTIFIER);
    VARIABLE_STACK_TABLE *table = VARIABLE_STACK_TABLE::GetInstance();
    if (name.GetCharacterCount() > 0 && table != nullptr)
        SetIdentifier(table->GetFieldIdentifier(PRIMITIVE_NAME(name)));
    SetItHasChanged();
}

META_DEFINE_CLASS_BUILDER(VARIABLE_FIELD, META_CLASS_TYPE_OF_<VARIABLE_FIELD, VARIABLE_FIELD_TYPE>)

void VARIABLE_FIELD::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "VARIABLE_FIELD", sizeof(VARIABLE_FIELD), nullptr);
}
