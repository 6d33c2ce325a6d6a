/*
 * Shows a dynamic object inside a control. ReadSpecifics looks the object up by name from the
 * layout keys, and Render draws it through a temporary viewport computed from the control's world
 * rectangle and the current render target's size.
 */
#include "MEDIA/COMMON/DISPLAY/display_dynamic_object.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"
#include "MEDIA/COMMON/DISPLAY/display_layout_key_list.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

DISPLAY_DYNAMIC_OBJECT::DISPLAY_DYNAMIC_OBJECT()
{
    CheckFirstConstruction(this);
}

DISPLAY_DYNAMIC_OBJECT::~DISPLAY_DYNAMIC_OBJECT()
{
    DynamicObject.Reset();
}

void DISPLAY_DYNAMIC_OBJECT::ReadSpecifics(const DISPLAY_LAYOUT_KEY_LIST &key_list,
                                           DISPLAY_USER_INTERFACE &user_interface, INT32 &cursor)
{
    DISPLAY_CONTROL::ReadSpecifics(key_list, user_interface, cursor);
    // The general keys may have used up the list, and the depth below is taken from a key that
    // must exist.
    if (!key_list.IsInside(cursor))
        return;
    const INT32 part_count = key_list.GetPartCount(cursor);
    for (; key_list.IsInside(cursor); ++cursor)
    {
        if (key_list.HasLastPart(cursor, "Object"))
            DynamicObject = GRAPHIC_DYNAMIC_OBJECT::GetByName(key_list.GetText(cursor));
        // A shallower key ends the section, and the cursor stays on it for the caller. If the
        // first key has 3 parts, a 2-part key stops the loop, while keys of 3 or more parts are
        // stepped over, recognised or not.
        if (key_list.GetPartCount(cursor) < part_count)
            return;
    }
}

void DISPLAY_DYNAMIC_OBJECT::Render()
{
    if (DynamicObject.IsNull())
        return;
    const GRAPHIC_RENDER_TARGET &target = GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget();
    const REAL32 width = REAL32(target.ViewportXPixelCount.GetValue());
    const REAL32 height = REAL32(target.ViewportYPixelCount.GetValue());
    // On a 640 x 480 viewport, a rectangle from (0.25, 0.5) to (0.75, 0.75) gives left 160, top
    // 120, width 320 and height 120. The casts drop fractions of a pixel.
    const GEOMETRIC_RECTANGLE &rectangle = LocalToWorldBoundingRectangle.Value;
    // Device rows count from the top: the rectangle's top edge (y up) is the first row.
    if (!GRAPHIC_SYSTEM::PushViewport(INT32(width * rectangle.Minimum.X),
                                      INT32((1.0f - rectangle.Maximum.Y) * height),
                                      INT32((rectangle.Maximum.X - rectangle.Minimum.X) * width),
                                      INT32((rectangle.Maximum.Y - rectangle.Minimum.Y) * height)))
        return;
    // The object must draw at once, since the viewport is in force only until the pop.
    DynamicObject->RenderImmediate();
    // Reached only after a successful push, which keeps pushes and pops paired.
    GRAPHIC_SYSTEM::PopViewport();
}

META_DEFINE_CLASS_BUILDER(DISPLAY_DYNAMIC_OBJECT)

void DISPLAY_DYNAMIC_OBJECT::RegisterMetaMembers(META_TYPE &type)
{
    type.AddAttribute("DynamicObject", META_FIELD_OFFSET(DISPLAY_DYNAMIC_OBJECT, DynamicObject),
                      GetStaticMetaTypeOf<GRAPHIC_DYNAMIC_OBJECT_REF>(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
}

void DISPLAY_DYNAMIC_OBJECT::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "DISPLAY_DYNAMIC_OBJECT", sizeof(DISPLAY_DYNAMIC_OBJECT),
                        DISPLAY_CONTROL::GetStaticMetaType());
}
