/*
 * Supplies the constructors and the run-time type of the file system's disk file; path and byte
 * range go to the physical file class as given, with no check here.
 */
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/FILE/persistent_system_file.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

PERSISTENT_SYSTEM_FILE::PERSISTENT_SYSTEM_FILE(const PRIMITIVE_TEXT &path) : PERSISTENT_PHYSICAL_FILE(path)
{
}

PERSISTENT_SYSTEM_FILE::PERSISTENT_SYSTEM_FILE(const PRIMITIVE_TEXT &path, INT32 first_byte_index,
                                               INT32 byte_count)
    : PERSISTENT_PHYSICAL_FILE(path, first_byte_index, byte_count)
{
}

META_DEFINE_CLASS_BUILDER(PERSISTENT_SYSTEM_FILE)

void PERSISTENT_SYSTEM_FILE::DefineMetaType(META_TYPE &type)
{
    // Names the physical file's meta type as the parent.
    DefineClassMetaType(type, "PERSISTENT_SYSTEM_FILE", sizeof(PERSISTENT_SYSTEM_FILE),
                        PERSISTENT_PHYSICAL_FILE::GetStaticMetaType());
}
