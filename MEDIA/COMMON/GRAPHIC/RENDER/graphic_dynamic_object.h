#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/SPATIAL/spatial_dynamic_object.h"

class GRAPHIC_DYNAMIC_OBJECT;
class PRIMITIVE_TEXT;

// A counted reference to a drawable model.
typedef COUNTED_REF_TO_<GRAPHIC_DYNAMIC_OBJECT> GRAPHIC_DYNAMIC_OBJECT_REF;
// Answers the drawable model of a name, null when there is none.
typedef GRAPHIC_DYNAMIC_OBJECT_REF (*GRAPHIC_DYNAMIC_OBJECT_PROVIDER)(const PRIMITIVE_TEXT &name);

// The drawable model of a world entity: a dynamic object of the scene whose node tree the
// render core draws. Models asked for by name come from the provider that the world installs
// at start-up. Its meshes, skins and passes grow from this.
class GRAPHIC_DYNAMIC_OBJECT : public SPATIAL_DYNAMIC_OBJECT
{
public:
    // As a new dynamic object: visible, no node.
    GRAPHIC_DYNAMIC_OBJECT();

    // Adds what the object draws to the current render target for this frame; nothing here.
    virtual void Render() {}
    // Draws the object at once with the current target's camera; nothing here.
    virtual void RenderImmediate() {}

    // Answers the model of the name through the installed provider; null when none is
    // installed or the provider finds nothing.
    static GRAPHIC_DYNAMIC_OBJECT_REF GetByName(const PRIMITIVE_TEXT &name);
    // Installs the provider (null for none) and returns the previous one.
    static GRAPHIC_DYNAMIC_OBJECT_PROVIDER SetDynamicObjectProvider(GRAPHIC_DYNAMIC_OBJECT_PROVIDER provider);

    META_DECLARE_CLASS()
    // Adds nothing: the class has no attribute of its own.
    static void RegisterMetaMembers(META_TYPE &) {}
};
