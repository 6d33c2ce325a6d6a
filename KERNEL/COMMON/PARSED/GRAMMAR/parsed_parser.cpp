/*
 * Gives parsers their default behaviour: Parse misses, and Skim runs the virtual Parse and drops
 * its node.
 */
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_parser.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_NAMED_CLASS(PARSED_PARSER, "PARSED_PARSER")

PARSED_RESULT PARSED_PARSER::Parse(PARSED_SCANNER &scanner) const
{
    return scanner.MakeMiss();
}

bool PARSED_PARSER::Skim(PARSED_SCANNER &scanner) const
{
    return Parse(scanner).Hit != 0;
}
