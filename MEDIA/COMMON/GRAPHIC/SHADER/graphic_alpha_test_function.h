#pragma once

#include "KERNEL/COMMON/META/TYPE/meta_enum_type.h"

// The alpha comparisons of the render-state shader: a pixel passes when its alpha is ... the
// reference.
enum GRAPHIC_ALPHA_TEST_FUNCTION : INT32
{
    GRAPHIC_ALPHA_TEST_FUNCTION_Equal = 0,
    GRAPHIC_ALPHA_TEST_FUNCTION_LessOrEqual = 1,
    GRAPHIC_ALPHA_TEST_FUNCTION_Always = 2,
    GRAPHIC_ALPHA_TEST_FUNCTION_Greater = 3,
    GRAPHIC_ALPHA_TEST_FUNCTION_GreaterOrEqual = 4
};

// The enumeration type "GRAPHIC_ALPHA_TEST_FUNCTION".
META_DECLARE_ENUM_BUILDER(GRAPHIC_ALPHA_TEST_FUNCTION)
