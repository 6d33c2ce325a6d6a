#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_ref.h"

// The process-wide cache of loaded motions, in load order, found by name (the first match
// wins). A motion is loaded once, from the file of its name followed by ".bin", with its
// events from the name followed by "_events.txt" when that file exists, and shared by every
// caller that asks for the name.
class VARIABLE_MOTION_TABLE : public META_COUNTED_OBJECT
{
public:
    // No motion.
    VARIABLE_MOTION_TABLE() = default;

    // Returns the table, creating it on first use; null once its module has shut down.
    static VARIABLE_MOTION_TABLE *GetInstance();
    // Releases the table and marks it as gone.
    static void RemoveInstance();

    // Returns the number of motions.
    INT32 GetMotionCount() const { return MotionArray.GetItemCount(); }
    // Returns the motion at the index.
    VARIABLE_MOTION *GetMotionAt(INT32 index) const { return MotionArray[index].Get(); }
    // Finds the first motion of the name: true with its index, else false with the count.
    bool FindMotion(INT32 &index, const PRIMITIVE_NAME &name) const;
    // Returns the motion of the name, loading it and its events when the table lacks it; the
    // loaded motion takes the name asked for. Null, nothing added, when its file is missing or
    // unreadable: the failure is reported and its error cleared.
    VARIABLE_MOTION *GetMotion(const PRIMITIVE_NAME &name);
    // Appends every motion of the motion list file of the name followed by ".bin", with the
    // names they were stored under. Reading stops at the first error, which is reported and
    // cleared; the motions read before it stay. False when the file failed.
    bool LoadMotionList(const PRIMITIVE_TEXT &name);
    // Appends the motion; a name already present is not checked.
    void AddMotion(VARIABLE_MOTION &motion) { MotionArray.AppendItem(VARIABLE_MOTION_REF(&motion)); }
    // Reads the events file of every motion that has one again, in place of its events;
    // motions without the file keep theirs.
    void ReloadEvents();
    // Removes, from the last motion to the first, every motion only the table references.
    void PurgeUnusedMotions();

    META_DECLARE_CLASS()

private:
    PRIMITIVE_PLAIN_ARRAY_OF_<VARIABLE_MOTION_REF> MotionArray;
};
