#include "KERNEL/COMMON/PRIMITIVE/primitive_line_table.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

// The lines travel as the rope's items: the count, then each text.
META_DEFINE_CLASS_BUILDER(
    PRIMITIVE_LINE_TABLE,
    META_CLASS_TYPE_OF_<PRIMITIVE_LINE_TABLE, PRIMITIVE_ROPE_TYPE_OF_<PRIMITIVE_LINE_TABLE>>)

void PRIMITIVE_LINE_TABLE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "PRIMITIVE_LINE_TABLE", sizeof(PRIMITIVE_LINE_TABLE),
                        FindMetaType("PRIMITIVE_TEXT_ROPE", sizeof(PRIMITIVE_TEXT_ROPE)));
}
