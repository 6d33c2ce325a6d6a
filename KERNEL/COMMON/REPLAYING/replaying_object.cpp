#include "KERNEL/COMMON/REPLAYING/replaying_object.h"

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
    if (REPLAYING_SYSTEM::HasInstance())
        REPLAYING_SYSTEM::GetInstance()->RemoveObject(this);
}
