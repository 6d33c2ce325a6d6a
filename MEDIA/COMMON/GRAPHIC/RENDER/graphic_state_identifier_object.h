#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_reflected_class.h"

// The base of every object the device-state caches compare (shaders, textures, buffers, shader
// programs): each one gets a unique identifier at construction, from one counter shared by the
// whole family. Identifiers are never reused.
class GRAPHIC_STATE_IDENTIFIER_OBJECT : public META_OBJECT
{
public:
    // Counts 0, the next identifier of the counter.
    GRAPHIC_STATE_IDENTIFIER_OBJECT();
    // A copy is a new object: it takes the next identifier too.
    GRAPHIC_STATE_IDENTIFIER_OBJECT(const GRAPHIC_STATE_IDENTIFIER_OBJECT &other);
    // Keeps its own identifier.
    GRAPHIC_STATE_IDENTIFIER_OBJECT &operator=(const GRAPHIC_STATE_IDENTIFIER_OBJECT &other);
    ~GRAPHIC_STATE_IDENTIFIER_OBJECT() override = default;

    // The identifier the device-state caches compare.
    INT32 GetStateIdentifier() const { return StateIdentifier; }

    GRAPHIC_DECLARE_CLASS()
    // Adds nothing: the class has no attribute.
    static void RegisterMetaMembers(META_TYPE &) {}

private:
    INT32 StateIdentifier;

    // The identifier the next object gets; the first is 1.
    static INT32 NextStateIdentifier;
};
