/*
 * Gives marks a reflection type of their own, so that the property table travels with the
 * reflected attributes. Each override runs the base step first, stops if that left an error
 * pending, and only then handles the table. The class builder at the end selects this type, and
 * WriteScript writes through it too.
 */
#include "WORLD/COMMON/VIRTUAL/virtual_mark.h"

#include "KERNEL/COMMON/META/COLLECTION/meta_text.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

namespace
{
// A mark's type copies, streams and writes as text its property table after the attributes.
class VIRTUAL_MARK_TYPE : public META_TYPE
{
public:
    void CopyAttributes(void *destination, const void *source) const override
    {
        META_TYPE::CopyAttributes(destination, source);
        // After a failed attribute copy the destination keeps its old property table.
        if (IsErrorPending())
            return;
        VIRTUAL_MARK &mark = *static_cast<VIRTUAL_MARK *>(destination);
        // Emptied first, so that properties only the destination had do not survive the copy.
        mark.PropertyTable.RemoveAllItems();
        mark.PropertyTable.CopyFrom(
            const_cast<VIRTUAL_MARK *>(static_cast<const VIRTUAL_MARK *>(source))->PropertyTable);
    }
    void SerializeAttributes(void *address, META_STREAM &stream) const override
    {
        META_TYPE::SerializeAttributes(address, stream);
        if (IsErrorPending())
            return;
        VIRTUAL_MARK &mark = *static_cast<VIRTUAL_MARK *>(address);
        // Only reading drops the old properties; when writing, they are the data to be sent.
        if (!IsOutputStream(stream))
            mark.PropertyTable.RemoveAllItems();
        mark.PropertyTable.Serialize(stream);
    }
    void AttributesToText(void *address, META_TEXT &text, INT32 flags) const override
    {
        META_TYPE::AttributesToText(address, text, flags);
        // The table is handled in the direction to text only; without that flag it is left alone.
        if (IsErrorPending() || (flags & META_TEXT_CONVERSION_ToText) == 0)
            return;
        PRIMITIVE_TEXT table_text;
        static_cast<VIRTUAL_MARK *>(address)->PropertyTable.ToText(table_text);
        text.AppendCharacters(table_text.GetCharacters());
    }
};
} // namespace

VIRTUAL_MARK::VIRTUAL_MARK()
{
    CheckFirstConstruction(this);
    RepresentationName = PRIMITIVE_NAME("axis");
    ItIsCreated = true;
}

void VIRTUAL_MARK::WriteScript(PRIMITIVE_TEXT &text, INT32) const
{
    META_TEXT attribute_text;
    // The cast is needed because ToText takes a non-const address. The flag is what makes the type
    // append the property table.
    GetMetaType()->ToText(const_cast<VIRTUAL_MARK *>(this), attribute_text, META_TEXT_CONVERSION_ToText);
    text.AppendCharacters(attribute_text.GetCharacters());
}

META_DEFINE_CLASS_BUILDER(VIRTUAL_MARK, META_CLASS_TYPE_OF_<VIRTUAL_MARK, VIRTUAL_MARK_TYPE>)

void VIRTUAL_MARK::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "VIRTUAL_MARK", sizeof(VIRTUAL_MARK),
                        VIRTUAL_POSITIONABLE::GetStaticMetaType());
}
