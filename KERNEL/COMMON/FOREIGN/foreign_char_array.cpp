#include "KERNEL/COMMON/FOREIGN/foreign_char_array.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"

const UINT16 *FOREIGN_CHAR_ARRAY::GetEmptyCharacters()
{
    static const UINT16 empty_characters[2] = {0, 0};
    return empty_characters;
}

META_DEFINE_CLASS_BUILDER(FOREIGN_CHAR_ARRAY)

void FOREIGN_CHAR_ARRAY::DefineMetaType(META_TYPE &type)
{
    type.SetItemType(GetStaticMetaTypeOf<UINT16>());
    type.AddTemplateArgument(META_QUALIFIED_TYPE(GetStaticMetaTypeOf<UINT16>(), false, false, false));
    DefineClassMetaType(type, "FOREIGN_CHAR_ARRAY", sizeof(FOREIGN_CHAR_ARRAY),
                        META_COLLECTION::GetStaticMetaType());
}
