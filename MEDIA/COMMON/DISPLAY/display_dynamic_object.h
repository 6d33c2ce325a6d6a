#pragma once

#include "MEDIA/COMMON/DISPLAY/display_control.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_object.h"

// A 3D object drawn inside the control's rectangle, through a viewport over that rectangle.
class DISPLAY_DYNAMIC_OBJECT : public DISPLAY_CONTROL
{
public:
    // The object shown; null draws nothing.
    GRAPHIC_DYNAMIC_OBJECT_REF DynamicObject;

    // No object.
    DISPLAY_DYNAMIC_OBJECT();
    // Releases the object.
    ~DISPLAY_DYNAMIC_OBJECT() override;

    // Pushes a viewport over the world rectangle of the current render target, lets the object
    // draw itself at once, then pops the viewport.
    void Render() override;
    // The general keys, then "Object", the dynamic object of that name, up to the first key
    // shallower than the first of them.
    void ReadSpecifics(const DISPLAY_LAYOUT_KEY_LIST &key_list, DISPLAY_USER_INTERFACE &user_interface,
                       INT32 &cursor) override;

    META_DECLARE_CLASS()
    // Registers "DynamicObject", persistent.
    static void RegisterMetaMembers(META_TYPE &type);
};
