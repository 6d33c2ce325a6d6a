#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object.h"

// The base of the counted collections: texts, arrays and the containers built on them.
class META_COLLECTION : public META_OBJECT
{
public:
    // Removes every item; a bare collection holds none.
    virtual void SetEmpty() {}
    // Adds one item at the end and returns its address; a bare collection has no item to add.
    virtual void *AddItem() { return nullptr; }

    META_DECLARE_CLASS()
};
