/*
 * Supplies the answers of a stream with no file behind it: an empty path, and false from both
 * lookups, which leave their output text untouched; subclasses override them to serve real files.
 */
#include "KERNEL/COMMON/PERSISTENT/persistent_stream.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

const PRIMITIVE_TEXT &PERSISTENT_STREAM::GetFilePath() const
{
    return PRIMITIVE_TEXT::GetEmptyText();
}

bool PERSISTENT_STREAM::FindPhysicalFilePath(PRIMITIVE_TEXT &, const PRIMITIVE_TEXT &)
{
    return false;
}

bool PERSISTENT_STREAM::ReadTextFile(PRIMITIVE_TEXT &, const PRIMITIVE_TEXT &)
{
    return false;
}

META_DEFINE_CLASS_BUILDER(PERSISTENT_STREAM)

void PERSISTENT_STREAM::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "PERSISTENT_STREAM", sizeof(PERSISTENT_STREAM),
                        META_OBJECT::GetStaticMetaType());
}
