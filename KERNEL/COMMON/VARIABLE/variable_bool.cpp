/*
 * Supplies the definitions behind the flag field's class through one macro.
 */
#include "KERNEL/COMMON/VARIABLE/variable_bool.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

VARIABLE_DEFINE_TYPED_VARIABLE(VARIABLE_BOOL, bool)
