#pragma once

#include "PHYSICS/COMMON/SOLID/solid_character_node_binding.h"
#include "PHYSICS/COMMON/SOLID/solid_controllable_object.h"

// A controllable body for a character, bound to nodes of its hierarchy; its control step does
// nothing.
class SOLID_CHARACTER : public SOLID_CONTROLLABLE_OBJECT
{
public:
    PRIMITIVE_PLAIN_ARRAY_OF_<SOLID_CHARACTER_NODE_BINDING> NodeBindingTable;

    // Does nothing.
    void Control() override;

    META_DECLARE_CLASS()
};
