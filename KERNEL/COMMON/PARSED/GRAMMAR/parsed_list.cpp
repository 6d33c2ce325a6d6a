/*
 * Names the list terminal and leaves parsing to its base class.
 */
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_list.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_NAMED_CLASS(PARSED_LIST, "PARSED_LIST")

PARSED_LIST::PARSED_LIST()
{
    SetName("List");
}
