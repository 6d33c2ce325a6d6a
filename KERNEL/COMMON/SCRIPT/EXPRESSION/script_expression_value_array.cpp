/*
 * Gives the array of script values its type description, in which the array, its collection kind
 * and its item are named by strings. The constant has static storage, so callers share one
 * description and the returned reference stays valid.
 */
#include "KERNEL/COMMON/SCRIPT/EXPRESSION/script_expression_value_array.h"

const META_TYPE_DESCRIPTION &SCRIPT_EXPRESSION_VALUE_ARRAY::GetTypeDescription()
{
    static constexpr META_TYPE_DESCRIPTION description = {"SCRIPT_EXPRESSION_VALUE_ARRAY",
                                                          sizeof(SCRIPT_EXPRESSION_VALUE_ARRAY),
                                                          META_TYPE_FLAG_Object,
                                                          "META_COLLECTION",
                                                          0,
                                                          "SCRIPT_EXPRESSION_VALUE",
                                                          nullptr,
                                                          true};
    return description;
}
