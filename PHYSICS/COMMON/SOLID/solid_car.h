#pragma once

#include "PHYSICS/COMMON/SOLID/solid_controllable_object.h"

// A controllable body for vehicles; it behaves as its base.
class SOLID_CAR : public SOLID_CONTROLLABLE_OBJECT
{
public:
    META_DECLARE_CLASS()
};
