#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"

// A plain address of an object that counts nothing.
template <typename TARGET> class COUNTED_ADDRESS_OF_
{
public:
    // A null address.
    COUNTED_ADDRESS_OF_() : Target(nullptr) {}
    // The object's address.
    explicit COUNTED_ADDRESS_OF_(TARGET *object) : Target(object) {}
    // Stores the object's address.
    COUNTED_ADDRESS_OF_ &operator=(TARGET *object)
    {
        Target = object;
        return *this;
    }

    // Returns the address.
    TARGET *Get() const { return Target; }
    TARGET *operator->() const { return Target; }
    bool operator==(const COUNTED_ADDRESS_OF_ &other) const { return Target == other.Target; }

private:
    TARGET *Target;
};
