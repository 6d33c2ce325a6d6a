/*
 * Describes the table connection without argument to the meta type system, as a class of its own
 * size with ancestor META_OBJECT.
 */
#include "KERNEL/COMMON/CALLABLE/callable_void_method_table_connection.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_CLASS_BUILDER(CALLABLE_VOID_METHOD_TABLE_CONNECTION)

void CALLABLE_VOID_METHOD_TABLE_CONNECTION::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "CALLABLE_VOID_METHOD_TABLE_CONNECTION",
                        sizeof(CALLABLE_VOID_METHOD_TABLE_CONNECTION), META_OBJECT::GetStaticMetaType());
}
