/*
 * Shows a value as a panel cut along one axis. Building stores the corners of the full bar, and
 * SetProgress computes each cut from those stored corners rather than from the last cut, so
 * repeated calls add up no error. An owner sets its progress after CreateInterfaceObjects, since
 * building replaces it.
 */
#include "MEDIA/COMMON/DISPLAY/display_progress_bar.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_interface_sprite.h"

namespace
{
// The progress a bar shows once built, until its owner sets one.
constexpr REAL32 BUILT_PROGRESS = 60.0f;

// The component of the axis: y when vertical, else x.
REAL32 &GetAxis(MATH_VECTOR_2 &point, bool it_is_vertical)
{
    // Returns a reference into the caller's point, so SetProgress can write the cut through it as
    // well as read.
    return it_is_vertical ? point.Y : point.X;
}
} // namespace

DISPLAY_PROGRESS_BAR::DISPLAY_PROGRESS_BAR()
    : ProgressCount(0.0f), Progress(0.0f), TopLeft(0.0f, 0.0f), BottomRight(0.0f, 0.0f), ItIsMirrored(false)
{
    CheckFirstConstruction(this);
}

void DISPLAY_PROGRESS_BAR::CreateInterfaceObjects()
{
    DISPLAY_PANEL::CreateInterfaceObjects();
    // Has to come before SetProgress, which overwrites the local rectangle with the cut one.
    GetLocalPixelRectangle(TopLeft, BottomRight);
    // With a ProgressCount of 100 the new bar is 60% full; with 50 it is full.
    SetProgress(BUILT_PROGRESS);
}

void DISPLAY_PROGRESS_BAR::SetProgress(REAL32 value)
{
    Progress = value;
    if (ProgressCount > 0.0f)
    {
        // The negated test also sends a NaN fraction to 1, the full bar, which a plain "greater
        // than 1" test would let through.
        REAL32 fraction = value / ProgressCount;
        if (!(fraction < 1.0f))
            fraction = 1.0f;
        const bool it_is_vertical = InterfaceSprite->ItIsVertical;
        MATH_VECTOR_2 top_left = TopLeft;
        MATH_VECTOR_2 bottom_right = BottomRight;
        // With ProgressCount 200 and value 60 the fraction is 0.3. A bar from x 10 to 110 then
        // gets length 30: it spans 10 to 40, or 80 to 110 when mirrored. The other axis keeps its
        // full extent.
        const REAL32 length =
            fraction * (GetAxis(bottom_right, it_is_vertical) - GetAxis(top_left, it_is_vertical));
        if (ItIsMirrored)
            GetAxis(top_left, it_is_vertical) = GetAxis(bottom_right, it_is_vertical) - length;
        else
            GetAxis(bottom_right, it_is_vertical) = GetAxis(top_left, it_is_vertical) + length;
        SetLocalPixelRectangle(top_left, bottom_right);
    }
    UpdateLayout();
}

META_DEFINE_CLASS_BUILDER(DISPLAY_PROGRESS_BAR)

void DISPLAY_PROGRESS_BAR::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "DISPLAY_PROGRESS_BAR", sizeof(DISPLAY_PROGRESS_BAR),
                        DISPLAY_PANEL::GetStaticMetaType());
}

void DISPLAY_PROGRESS_BAR::RegisterMetaMembers(META_TYPE &type)
{
    type.AddAttribute("ProgressCount", META_FIELD_OFFSET(DISPLAY_PROGRESS_BAR, ProgressCount),
                      GetStaticMetaTypeOf<REAL32>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("Progress", META_FIELD_OFFSET(DISPLAY_PROGRESS_BAR, Progress),
                      GetStaticMetaTypeOf<REAL32>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("TopLeft", META_FIELD_OFFSET(DISPLAY_PROGRESS_BAR, TopLeft),
                      GetStaticMetaTypeOf<MATH_VECTOR_2>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("BottomRight", META_FIELD_OFFSET(DISPLAY_PROGRESS_BAR, BottomRight),
                      GetStaticMetaTypeOf<MATH_VECTOR_2>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("ItIsMirrored", META_FIELD_OFFSET(DISPLAY_PROGRESS_BAR, ItIsMirrored),
                      GetStaticMetaTypeOf<bool>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
}
