#pragma once

#include "PHYSICS/COMMON/SOLID/solid_controllable_object.h"

// A controllable body that moves by its own locomotion: its control step does nothing.
class SOLID_LOCOMOTING_OBJECT : public SOLID_CONTROLLABLE_OBJECT
{
public:
    // Does nothing.
    void Control() override;

    META_DECLARE_CLASS()
};
