/*
 * Numbers objects from one shared counter so that state caches can compare a plain integer instead
 * of the objects. Construction and copying both draw a new number; assignment does not.
 */
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_state_identifier_object.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

INT32 GRAPHIC_STATE_IDENTIFIER_OBJECT::NextStateIdentifier = 1;

GRAPHIC_STATE_IDENTIFIER_OBJECT::GRAPHIC_STATE_IDENTIFIER_OBJECT() : StateIdentifier(NextStateIdentifier++)
{
    CheckFirstConstruction(this);
}

GRAPHIC_STATE_IDENTIFIER_OBJECT::GRAPHIC_STATE_IDENTIFIER_OBJECT(const GRAPHIC_STATE_IDENTIFIER_OBJECT &other)
    : META_OBJECT(other), StateIdentifier(NextStateIdentifier++)
{
    CheckFirstConstruction(this);
}

GRAPHIC_STATE_IDENTIFIER_OBJECT &
GRAPHIC_STATE_IDENTIFIER_OBJECT::operator=(const GRAPHIC_STATE_IDENTIFIER_OBJECT &other)
{
    // StateIdentifier is deliberately not assigned: two live objects with the same number would
    // look identical to a cache comparing them.
    META_OBJECT::operator=(other);
    return *this;
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_STATE_IDENTIFIER_OBJECT)

void GRAPHIC_STATE_IDENTIFIER_OBJECT::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_STATE_IDENTIFIER_OBJECT", sizeof(GRAPHIC_STATE_IDENTIFIER_OBJECT),
                        META_OBJECT::GetStaticMetaType());
}
