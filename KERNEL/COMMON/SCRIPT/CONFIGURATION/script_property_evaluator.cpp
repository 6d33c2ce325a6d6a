/*
 * Stores the path that a configuration watcher looks up and gives the base an evaluation that does
 * nothing.
 */
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_property_evaluator.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

void SCRIPT_PROPERTY_EVALUATOR::SetPath(const PRIMITIVE_TEXT &path)
{
    Path.Assign(path);
    // The flag told about the old path; SetItIsFound sets it again after a look-up.
    ItIsFound = false;
}

void SCRIPT_PROPERTY_EVALUATOR::Evaluate(const SCRIPT_CONFIGURATION &)
{
}

META_DEFINE_CLASS_BUILDER(SCRIPT_PROPERTY_EVALUATOR)

void SCRIPT_PROPERTY_EVALUATOR::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "SCRIPT_PROPERTY_EVALUATOR", sizeof(SCRIPT_PROPERTY_EVALUATOR),
                        META_VOLATILE_OBJECT::GetStaticMetaType());
}
