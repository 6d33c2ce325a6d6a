#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_hash_of_.h"
#include "WORLD/COMMON/VIRTUAL/virtual_dynamic_object_ref.h"

// The one place that turns a name into a dynamic object: it copies the object added under the
// name, or reads the name followed by ".bin" (a meta stream) or, failing that, imports the name
// followed by ".obj" (a Wavefront model). Every request makes a new object, so each caller gets
// an object of its own. A singleton.
class VIRTUAL_DYNAMIC_OBJECT_POOL : public META_COUNTED_OBJECT
{
public:
    typedef PRIMITIVE_HASH_OF_<VIRTUAL_DYNAMIC_OBJECT_REF, PRIMITIVE_TEXT> NAME_TABLE;

    // Objects by name; streamed as its count, then each entry's reference and key.
    NAME_TABLE NameTable;

    // Answers the pool, creating it on first use; null once it is gone.
    static VIRTUAL_DYNAMIC_OBJECT_POOL *GetInstance();
    // Releases the pool and marks it as gone.
    static void RemoveInstance();
    // Puts the pool in the singleton's place (null for none, so that the next GetInstance makes
    // a new one) and returns the one that was there, with the reference the singleton held.
    static VIRTUAL_DYNAMIC_OBJECT_POOL *ExchangeInstance(VIRTUAL_DYNAMIC_OBJECT_POOL *pool);

    // Answers an object of its own for the name: a copy of the name table's first entry of the
    // name when there is one (written to a meta stream in memory and read back), else loaded
    // anew from name + ".bin" when the file system has it, else a model imported from name +
    // ".obj", else null with the check report "file <name> not found". A ".bin" that cannot be
    // read, or holds something else than a dynamic object, is reported with its path and the
    // error and gives null. The graphic system's cached device states are invalidated on every
    // path.
    VIRTUAL_DYNAMIC_OBJECT_REF GetDynamicObject(const PRIMITIVE_TEXT &name);
    // Appends an entry to the name table, at the end of its bucket's chain, without looking for
    // one of the same name; requests for the name answer copies of the first entry from then on.
    void AddDynamicObject(VIRTUAL_DYNAMIC_OBJECT *dynamic_object, const PRIMITIVE_TEXT &name);

    META_DECLARE_CLASS()
};
