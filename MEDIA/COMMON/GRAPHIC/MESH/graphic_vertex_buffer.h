#pragma once

#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_reflected_class.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_state_identifier_object.h"

// The vertices of a mesh on the device, with the state identifier the device-state caches
// compare. Its vertices grow from this.
class GRAPHIC_VERTEX_BUFFER : public GRAPHIC_STATE_IDENTIFIER_OBJECT
{
public:
    // As a new GRAPHIC_STATE_IDENTIFIER_OBJECT.
    GRAPHIC_VERTEX_BUFFER();
    ~GRAPHIC_VERTEX_BUFFER() override = default;

    GRAPHIC_DECLARE_CLASS()
    // Adds nothing: the class has no attribute of its own yet.
    static void RegisterMetaMembers(META_TYPE &) {}
};
