#include "KERNEL/COMMON/FOREIGN/foreign_char_array.h"

#include "KERNEL/COMMON/META/STREAM/meta_stream.h"
#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"

const UINT16 *FOREIGN_CHAR_ARRAY::GetEmptyCharacters()
{
    static const UINT16 empty_characters[2] = {0, 0};
    return empty_characters;
}

namespace
{
// The units travel as a count and the units, two bytes each, in one block or one by one while
// the stream is item-wise; as text, one "    += " line per unit; a copy takes the count and
// the units.
class FOREIGN_CHAR_ARRAY_TYPE : public META_ARRAY_TYPE_OF_<FOREIGN_CHAR_ARRAY>
{
public:
    void Serialize(void *address, META_STREAM &stream) const override
    {
        FOREIGN_CHAR_ARRAY &array = *static_cast<FOREIGN_CHAR_ARRAY *>(address);
        if (IsErrorPending())
            return;
        if (stream.ItIsOutput())
            stream.GetTypeTable().AddType(*const_cast<FOREIGN_CHAR_ARRAY_TYPE *>(this));
        const INT32 count = SerializeItemCount(stream, array.GetItemCount(), 2);
        if (count < 0)
            return;
        if (stream.ItIsInput())
            array.SetItemCount(count);
        if (count > 0)
            SerializeItemBytes(stream, &array[0], count, 2);
    }
};
} // namespace

META_DEFINE_CLASS_BUILDER(FOREIGN_CHAR_ARRAY,
                          META_CLASS_TYPE_OF_<FOREIGN_CHAR_ARRAY, FOREIGN_CHAR_ARRAY_TYPE>)

void FOREIGN_CHAR_ARRAY::DefineMetaType(META_TYPE &type)
{
    type.SetItemType(GetStaticMetaTypeOf<UINT16>());
    type.AddTemplateArgument(META_QUALIFIED_TYPE(GetStaticMetaTypeOf<UINT16>(), false, false, false));
    DefineClassMetaType(type, "FOREIGN_CHAR_ARRAY", sizeof(FOREIGN_CHAR_ARRAY),
                        META_COLLECTION::GetStaticMetaType());
}
