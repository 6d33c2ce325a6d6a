#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"

class SCRIPT_EXPRESSION_VALUE;

// A counted array of script values: the items of a list or a vector. Arrays nest, since an
// item may itself hold an array; copying an array assigns every item.
class SCRIPT_EXPRESSION_VALUE_ARRAY : public PRIMITIVE_COUNTED_ARRAY_OF_<SCRIPT_EXPRESSION_VALUE>
{
public:
    META_DECLARE_CLASS()
};

#include "KERNEL/COMMON/SCRIPT/EXPRESSION/script_expression_value.h"
