#pragma once

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_wild_card.h"

// One curve filter of the motion export settings: an operation character and two field-name
// patterns ('?' for one character, '*' for a run).
class VARIABLE_MOTION_CURVE_FILTER
{
public:
    char Operation = 0;
    PRIMITIVE_WILD_CARD FirstPattern;
    PRIMITIVE_WILD_CARD SecondPattern;
};
