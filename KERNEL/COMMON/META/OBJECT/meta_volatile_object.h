#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object.h"

class COUNTED_VOLATILE_LINK;

// An object that keeps the list of the volatile links pointing at it and clears every one of
// them when it dies.
class META_VOLATILE_OBJECT : public META_OBJECT
{
public:
    // No link yet.
    META_VOLATILE_OBJECT() : FirstVolatileLink(nullptr) {}
    // A copy is a new object: no link points at it.
    META_VOLATILE_OBJECT(const META_VOLATILE_OBJECT &other) : META_OBJECT(other), FirstVolatileLink(nullptr)
    {
    }
    // Links belong to the object, not to its contents.
    META_VOLATILE_OBJECT &operator=(const META_VOLATILE_OBJECT &) { return *this; }
    // Clears every volatile link that points at the object.
    ~META_VOLATILE_OBJECT() override;

    // Tells whether a volatile link points at the object.
    bool HasVolatileLink() const { return FirstVolatileLink != nullptr; }

    META_DECLARE_CLASS()

private:
    friend class COUNTED_VOLATILE_LINK;

    COUNTED_VOLATILE_LINK *FirstVolatileLink;
};
