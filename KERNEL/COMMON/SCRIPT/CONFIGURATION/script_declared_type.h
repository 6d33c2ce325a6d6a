#pragma once

#include "KERNEL/COMMON/META/TYPE/meta_type.h"

// A type that a configuration script declares at run time: a name, at most one ancestor at
// offset 0 and the attributes of its declare lines, one after the other. Its byte count always
// covers the last attribute. An instance is a zero-filled block in which the ancestor part and
// every attribute are constructed, so that a type deriving from an object class makes a valid
// object.
class SCRIPT_DECLARED_TYPE : public META_TYPE
{
public:
    // An empty type of the name, with the ancestor (null for none) at offset 0; the first
    // attribute goes after the ancestor part.
    SCRIPT_DECLARED_TYPE(const META_TEXT &name, META_TYPE *ancestor_type);

    // Appends an attribute of the type, flags 0x30, at the next offset aligned for the type
    // (the alignment is its byte count up to 8, rounded down to a power of two), and makes the
    // byte count cover it.
    void AddDeclaredAttribute(const char *name, META_TYPE *attribute_type);

    // Allocates a zero-filled block of the byte count and constructs the parts in it.
    void *New() const override;
    // Destroys the parts and frees the block.
    void Delete(void *address) const override;
    // Zero-fills the instance, then constructs the ancestor part and every attribute.
    void Construct(void *address) const override;
    // Destroys every attribute, then the ancestor part.
    void Destruct(void *address) const override;
};
