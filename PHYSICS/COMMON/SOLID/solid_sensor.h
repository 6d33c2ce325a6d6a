#pragma once

#include "PHYSICS/COMMON/SOLID/solid_dynamic_object.h"

// A body that only senses what touches it: the data of a dynamic body, no behaviour of its own.
class SOLID_SENSOR : public SOLID_DYNAMIC_OBJECT
{
public:
    META_DECLARE_CLASS()
};
