#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object.h"

// A callback without argument, held in a connection table; the base calls nothing.
class CALLABLE_VOID_METHOD_TABLE_CONNECTION : public META_OBJECT
{
public:
    // Calls the callback; nothing here.
    virtual void Call() {}

    META_DECLARE_CLASS()
};
