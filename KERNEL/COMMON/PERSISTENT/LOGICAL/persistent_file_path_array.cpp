/*
 * Describes the path list to the metadata system as a collection of texts, so that code working
 * through META_TYPE knows its items.
 */
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_file_path_array.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_CLASS_BUILDER(PERSISTENT_FILE_PATH_ARRAY)

void PERSISTENT_FILE_PATH_ARRAY::DefineMetaType(META_TYPE &type)
{
    type.SetItemType(PRIMITIVE_TEXT::GetStaticMetaType());
    DefineClassMetaType(type, "PERSISTENT_FILE_PATH_ARRAY", sizeof(PERSISTENT_FILE_PATH_ARRAY),
                        META_COLLECTION::GetStaticMetaType());
}
