#pragma once

#include "KERNEL/COMMON/META/TYPE/meta_type.h"

// A type that a configuration script declares at run time: a name, at most one ancestor at
// offset 0 and the attributes of its declare lines, one after the other. Its byte count always
// covers the last attribute. An instance is a zero-filled block in which the ancestor part and
// every attribute are constructed, so that a type deriving from an object class makes a valid
// object.
//
// Such an object dies through its class's destructor, which knows nothing of the declared
// attributes. Its heap block therefore ends with a record naming the declared type and is
// handed back through an allocator of this type's own, which destroys the declared attributes
// still alive when the storage is freed, then gives the block to the allocator that made it.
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

    // Allocates a zero-filled block of the byte count and constructs the parts in it; the block
    // of an object also holds the record of its declared type.
    void *New() const override;
    // Its objects are counted when those of its ancestor part are.
    bool MakesCountedObjects() const override;
    // Destroys the parts and frees the block.
    void Delete(void *address) const override;
    // Zero-fills the instance, then constructs the ancestor part and every attribute.
    void Construct(void *address) const override;
    // Destroys every attribute, then the ancestor part; a heap object made by New keeps no
    // declared attribute to destroy when its storage is freed.
    void Destruct(void *address) const override;
    // Destroys the declared attributes, the type's own then those of declared ancestors, and
    // leaves the part of the ancestor class alone.
    void DestructDeclaredAttributes(void *address) const;

    // The declared type of the living heap object made by New of a declared type, null for any
    // other object: its class answers only the ancestor's type.
    static SCRIPT_DECLARED_TYPE *FindObjectType(const void *object);
};
