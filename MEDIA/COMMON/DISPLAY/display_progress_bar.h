#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"

// A progress bar of a layout, as far as the game drives it: its name, its range (count), its
// progress and the share of its extent that the moving edge leaves filled. Drawing it grows
// from this one.
class DISPLAY_PROGRESS_BAR : public META_OBJECT
{
public:
    // Named, with the given range, no progress.
    explicit DISPLAY_PROGRESS_BAR(const PRIMITIVE_NAME &name = PRIMITIVE_NAME(), REAL32 count = 100.0f);

    // Returns the control's name in its layout.
    const PRIMITIVE_NAME &GetName() const { return Name; }
    // Returns the range that fills the bar.
    REAL32 GetCount() const { return Count; }
    // Sets the range that fills the bar.
    void SetCount(REAL32 count) { Count = count; }
    // Stores the progress and, with a range above 0, moves the edge to min(progress / count, 1).
    void SetProgress(REAL32 progress);
    // Returns the progress last set.
    REAL32 GetProgress() const { return Progress; }
    // Returns the filled share of the extent.
    REAL32 GetFilledFraction() const { return FilledFraction; }

    META_DECLARE_CLASS()

private:
    PRIMITIVE_NAME Name;
    REAL32 Count;
    REAL32 Progress;
    REAL32 FilledFraction;
};
