#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_state_identifier_object.h"

// The way a drawable is drawn: its device states and programs. Its state identifier is the key
// the opaque node table groups nodes by. Blending shaders send their drawables to the
// transparent table.
class GRAPHIC_SHADER : public GRAPHIC_STATE_IDENTIFIER_OBJECT
{
public:
    // Groups shaders drawn one after the other: opaque static meshes are drawn in its ascending
    // order.
    INT32 SortingHashValue;
    // Transparent static meshes are drawn in its descending order.
    INT32 TransparencyPriority;

    // Counts 0, the next state identifier, key and priority 0.
    GRAPHIC_SHADER();
    ~GRAPHIC_SHADER() override = default;

    // Tells whether drawing with the shader blends with what is drawn already; the plain shader
    // does not.
    virtual bool HasBlending() const { return false; }

    GRAPHIC_DECLARE_CLASS()
    // Adds nothing: the plain shader has no attribute.
    static void RegisterMetaMembers(META_TYPE &) {}
};

typedef COUNTED_REF_TO_<GRAPHIC_SHADER> GRAPHIC_SHADER_REF;
