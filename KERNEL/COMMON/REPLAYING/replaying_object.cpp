/*
 * Ties an object's place in the replay system's list to its lifetime: both constructors add it and
 * the destructor takes it out. Once the system is shut down, objects can still be made and
 * destroyed, but they are not listed.
 */
#include "KERNEL/COMMON/REPLAYING/replaying_object.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/REPLAYING/replaying_system.h"

REPLAYING_OBJECT::REPLAYING_OBJECT()
{
    REPLAYING_SYSTEM *system = REPLAYING_SYSTEM::GetInstance();
    if (system != nullptr)
        system->AddObject(this);
}

REPLAYING_OBJECT::REPLAYING_OBJECT(const REPLAYING_OBJECT &other) : META_OBJECT(other)
{
    REPLAYING_SYSTEM *system = REPLAYING_SYSTEM::GetInstance();
    if (system != nullptr)
        system->AddObject(this);
}

REPLAYING_OBJECT::~REPLAYING_OBJECT()
{
    // HasInstance comes first because GetInstance alone would create a system merely to remove an
    // object from it.
    if (REPLAYING_SYSTEM::HasInstance())
        REPLAYING_SYSTEM::GetInstance()->RemoveObject(this);
}

META_DEFINE_CLASS_BUILDER(REPLAYING_OBJECT)

void REPLAYING_OBJECT::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "REPLAYING_OBJECT", sizeof(REPLAYING_OBJECT), META_OBJECT::GetStaticMetaType());
}
