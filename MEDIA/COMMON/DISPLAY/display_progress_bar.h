#pragma once

#include "KERNEL/COMMON/MATH/math_vector_2.h"
#include "MEDIA/COMMON/DISPLAY/display_panel.h"

// A panel cut to a share of its full rectangle along one axis (the sprite's vertical flag):
// the full rectangle is taken once when it is built, and each progress shrinks or regrows the
// bar inside it, from the near end or, mirrored, from the far end.
class DISPLAY_PROGRESS_BAR : public DISPLAY_PANEL
{
public:
    // The value that fills the bar; 0 or less leaves the rectangle untouched.
    REAL32 ProgressCount;
    REAL32 Progress;
    // The corners of the full bar, pixels relative to the parent.
    MATH_VECTOR_2 TopLeft;
    MATH_VECTOR_2 BottomRight;
    // The bar fills from the far end (right, or bottom).
    bool ItIsMirrored;

    // Range and progress 0, corners at the origin, not mirrored.
    DISPLAY_PROGRESS_BAR();

    // Builds the panel, takes the full rectangle's corners from the local rectangle, then
    // shows a progress of 60.
    void CreateInterfaceObjects() override;

    // Stores the progress and, with a range above 0, cuts the bar to progress / range (at most
    // the whole bar, no lower bound); lays out in every case.
    void SetProgress(REAL32 value);

    META_DECLARE_CLASS()
    // Registers "ProgressCount", "Progress", "TopLeft", "BottomRight" and "ItIsMirrored".
    static void RegisterMetaMembers(META_TYPE &type);
};
