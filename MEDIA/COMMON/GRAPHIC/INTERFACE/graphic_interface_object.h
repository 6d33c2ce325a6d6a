#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_reflected_class.h"

// The base of the sprites and texts drawn over the frame: a drawing layer, and the operations
// that draw the object and bring its drawing data up to date.
class GRAPHIC_INTERFACE_OBJECT : public META_OBJECT
{
public:
    // The drawing layer.
    INT32 LayerIndex;

    // Counts 0, layer 0.
    GRAPHIC_INTERFACE_OBJECT();
    ~GRAPHIC_INTERFACE_OBJECT() override = default;

    // Draws the object; nothing here.
    virtual void Render() {}
    // Brings the drawing data up to date; nothing here.
    virtual void Refresh() {}

    GRAPHIC_DECLARE_CLASS()
    // Registers LayerIndex, persistent.
    static void RegisterMetaMembers(META_TYPE &type);
};
