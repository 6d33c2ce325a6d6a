/*
 * Fills in the meta type that display references and links share; the two differ only in opposite
 * flags.
 */
#include "MEDIA/COMMON/DISPLAY/display_holder_type_of_.h"

void DefineDisplayHolderType(META_TYPE &type, const char *name, INT32 byte_count, bool it_is_link)
{
    DefineClassMetaType(type, name, byte_count, nullptr);
    type.SetItIsObject(false);
    type.SetItIsReference(!it_is_link);
    type.SetItIsLink(it_is_link);
}
