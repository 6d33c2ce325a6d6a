/*
 * Registers the counted file reference with the meta type system as a reference type, whose one
 * template argument is the meta type of the file it refers to.
 */
#include "KERNEL/COMMON/PERSISTENT/persistent_file_ref.h"

#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"

META_DEFINE_CLASS_BUILDER(
    PERSISTENT_FILE_REF,
    META_CLASS_TYPE_OF_<PERSISTENT_FILE_REF, META_COUNTED_HOLDER_TYPE_OF_<PERSISTENT_FILE_REF>>)

void PERSISTENT_FILE_REF::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "PERSISTENT_FILE_REF", sizeof(PERSISTENT_FILE_REF), nullptr);
    type.AddTemplateArgument(META_QUALIFIED_TYPE(PERSISTENT_FILE::GetStaticMetaType(), false, false, false));
    type.SetItIsReference(true);
}
