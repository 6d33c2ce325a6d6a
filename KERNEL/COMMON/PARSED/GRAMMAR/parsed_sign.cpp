/*
 * Registers the class under its name and names the terminal.
 */
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_sign.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_NAMED_CLASS(PARSED_SIGN, "PARSED_SIGN")

PARSED_SIGN::PARSED_SIGN()
{
    SetName("Sign");
}
