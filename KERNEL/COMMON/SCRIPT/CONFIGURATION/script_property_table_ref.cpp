#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_property_table_ref.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

#include <charconv>
#include <cstdint>

void SCRIPT_PROPERTY_TABLE_REF::CopyText(PRIMITIVE_TEXT &text) const
{
    if (IsNull())
    {
        text.AssignCString("0");
        return;
    }
    char digits[24];
    const std::to_chars_result result =
        std::to_chars(digits, digits + sizeof(digits), std::uintptr_t(static_cast<const void *>(Get())));
    text.AssignCString("@obj_");
    text.AppendCharacters(digits, INT32(result.ptr - digits));
}

namespace
{
// A reference copies by taking a reference, reads as its target's address and travels in
// streams as an object reference.
class SCRIPT_PROPERTY_TABLE_REF_TYPE : public META_TYPE
{
public:
    // Writes the target as an object reference; reading lets go of the old target and takes
    // the one read, which must be a table (a configuration is one too).
    void SerializeAttributes(void *address, META_STREAM &stream) const override
    {
        SCRIPT_PROPERTY_TABLE_REF &reference = *static_cast<SCRIPT_PROPERTY_TABLE_REF *>(address);
        if (IsErrorPending())
            return;
        if (IsOutputStream(stream))
        {
            WriteReferenceTarget(stream, reference.Get());
            return;
        }
        reference.Reset();
        META_COUNTED_OBJECT *object = ReadReferenceTarget(stream, nullptr);
        if (IsErrorPending() || META_COUNTED_OBJECT::IsNullOrDead(object))
            return;
        SCRIPT_PROPERTY_TABLE *table = dynamic_cast<SCRIPT_PROPERTY_TABLE *>(object);
        if (table == nullptr)
        {
            RAISE_ERROR(PRIMITIVE_DATA_ERROR, "bad pointer type");
            return;
        }
        reference.Assign(table);
    }
    void CopyAttributes(void *destination, const void *source) const override
    {
        if (!IsErrorPending())
            static_cast<SCRIPT_PROPERTY_TABLE_REF *>(destination)
                ->Assign(static_cast<const SCRIPT_PROPERTY_TABLE_REF *>(source)->Get());
    }
    void ToText(void *address, META_TEXT &text, INT32) const override
    {
        PRIMITIVE_TEXT reference_text;
        static_cast<const SCRIPT_PROPERTY_TABLE_REF *>(address)->CopyText(reference_text);
        text.AssignCharacters(reference_text.GetCharacters());
    }
};
} // namespace

META_DEFINE_CLASS_BUILDER(SCRIPT_PROPERTY_TABLE_REF,
                          META_CLASS_TYPE_OF_<SCRIPT_PROPERTY_TABLE_REF, SCRIPT_PROPERTY_TABLE_REF_TYPE>)

void SCRIPT_PROPERTY_TABLE_REF::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "SCRIPT_PROPERTY_TABLE_REF", sizeof(SCRIPT_PROPERTY_TABLE_REF), nullptr);
    type.SetItIsReference(true);
}
