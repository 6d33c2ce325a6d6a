/*
 * Defines the runtime type of an array of object references by handing nearly all work to the item
 * type, META_OBJECT_REF. Dumping, visiting, text conversion and streaming walk the items in index
 * order, and all but dumping stop at the first pending error. Copying leaves the work to the
 * array's own CopyFrom.
 */
#include "KERNEL/COMMON/META/OBJECT/meta_object_ref_array.h"

#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"

namespace
{
// The items are dumped, visited and copied one by one.
class META_OBJECT_REF_ARRAY_TYPE : public META_TYPE
{
public:
    void DumpAttributes(const void *address, INT32 indent) const override
    {
        const META_OBJECT_REF_ARRAY &array = *static_cast<const META_OBJECT_REF_ARRAY *>(address);
        for (INT32 index = 0; index < array.GetItemCount(); ++index)
            GetItemType()->DumpObject(&array[index], indent);
    }
    void Visit(void *address, META_VISITED_ARRAY &visited_array) const override
    {
        META_OBJECT_REF_ARRAY &array = *static_cast<META_OBJECT_REF_ARRAY *>(address);
        // The count is read again on each pass, and an error raised by one item keeps the later
        // ones from being visited.
        for (INT32 index = 0; index < array.GetItemCount() && !IsErrorPending(); ++index)
            GetItemType()->Visit(&array[index], visited_array);
    }
    void CopyAttributes(void *destination, const void *source) const override
    {
        if (!IsErrorPending())
            static_cast<META_OBJECT_REF_ARRAY *>(destination)
                ->CopyFrom(*static_cast<const META_OBJECT_REF_ARRAY *>(source));
    }
    // One "    += " line per item.
    void AttributesToText(void *address, META_TEXT &text, INT32 flags) const override
    {
        // Without this flag the text is left untouched.
        if ((flags & META_TEXT_CONVERSION_ToText) == 0)
            return;
        META_OBJECT_REF_ARRAY &array = *static_cast<META_OBJECT_REF_ARRAY *>(address);
        for (INT32 index = 0; index < array.GetItemCount() && !IsErrorPending(); ++index)
        {
            // Each item gets a fresh text, so two items give two separate lines. An item that
            // raises an error still gets its line, since the error is tested only at the top of
            // the loop.
            META_TEXT item_text;
            GetItemType()->ToText(&array[index], item_text, flags);
            text.AppendCharacters("    += ");
            text.Append(item_text);
            text.AppendCharacters("\n");
        }
    }
    // The item count, then one object reference per item.
    void SerializeAttributes(void *address, META_STREAM &stream) const override
    {
        META_OBJECT_REF_ARRAY &array = *static_cast<META_OBJECT_REF_ARRAY *>(address);
        const INT32 count = SerializeItemCount(stream, array.GetItemCount(), 4);
        // A negative count ends the call before the array is resized, so its items stay as they
        // were.
        if (count < 0)
            return;
        // When reading, the array is sized first so that each item exists before it is filled in
        // place. If item 1 of 3 fails, item 2 is never read but the array still has 3 items.
        if (!IsOutputStream(stream))
            array.SetItemCount(count);
        for (INT32 index = 0; index < count && !IsErrorPending(); ++index)
            GetItemType()->SerializeAttributes(&array[index], stream);
    }
};
} // namespace

META_DEFINE_CLASS_BUILDER(META_OBJECT_REF_ARRAY,
                          META_CLASS_TYPE_OF_<META_OBJECT_REF_ARRAY, META_OBJECT_REF_ARRAY_TYPE>)

void META_OBJECT_REF_ARRAY::DefineMetaType(META_TYPE &type)
{
    // The methods above reach the items through this type, so they depend on it being set.
    type.SetItemType(META_OBJECT_REF::GetStaticMetaType());
    DefineClassMetaType(type, "META_OBJECT_REF_ARRAY", sizeof(META_OBJECT_REF_ARRAY),
                        META_COLLECTION::GetStaticMetaType());
}
