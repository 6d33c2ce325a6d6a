#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_property_evaluator.h"

void SCRIPT_PROPERTY_EVALUATOR::SetPath(const PRIMITIVE_TEXT &path)
{
    Path.Assign(path);
    ItIsFound = false;
}

void SCRIPT_PROPERTY_EVALUATOR::Evaluate(const SCRIPT_CONFIGURATION &)
{
}

const META_TYPE_DESCRIPTION &SCRIPT_PROPERTY_EVALUATOR::GetTypeDescription()
{
    static constexpr META_TYPE_DESCRIPTION description = {"SCRIPT_PROPERTY_EVALUATOR",
                                                          sizeof(SCRIPT_PROPERTY_EVALUATOR),
                                                          META_TYPE_FLAG_Object,
                                                          "META_VOLATILE_OBJECT",
                                                          0,
                                                          nullptr,
                                                          nullptr,
                                                          false};
    return description;
}
