#pragma once

#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"
#include "KERNEL/COMMON/REPLAYING/replaying_object.h"

// Weak links to the registered replaying objects, in registration order.
typedef PRIMITIVE_COUNTED_ARRAY_OF_<COUNTED_LINK_TO_<REPLAYING_OBJECT>> REPLAYING_OBJECT_LINK_ARRAY;

// The one replay system: the list of replaying objects and the mode (idle, recording or
// replaying). Created on first use; its module entry releases it at shutdown, after which no
// second system is created.
class REPLAYING_SYSTEM : public META_OBJECT
{
public:
    static constexpr INT32 IDLE_MODE = 0;
    static constexpr INT32 RECORDING_MODE = 1;
    static constexpr INT32 REPLAYING_MODE = 2;

    // Idle, no object, frame index 0x80000000.
    REPLAYING_SYSTEM();

    // Returns the system, creating it on first use; null once it has been shut down.
    static REPLAYING_SYSTEM *GetInstance();
    // Tells whether the system exists and has not been shut down.
    static bool HasInstance();
    // Releases the system and marks it as gone.
    static void RemoveInstance();
    // Tells whether the system records (mode 1), creating it when needed.
    static bool IsRecording();
    // Tells whether the system replays (mode 2), creating it when needed.
    static bool IsReplaying();

    // Appends a link to the object at the end of the list.
    void AddObject(REPLAYING_OBJECT *object);
    // Removes the first entry that links to the object; later entries move down one place.
    void RemoveObject(const REPLAYING_OBJECT *object);
    // Returns the number of registered entries.
    INT32 GetObjectCount() const { return ObjectArray.GetItemCount(); }
    // Returns the object of the entry while it lives, else null.
    REPLAYING_OBJECT *GetObject(INT32 index) const { return ObjectArray[index].Get(); }
    // Returns the mode: 0 idle, 1 recording, 2 replaying.
    INT32 GetMode() const { return Mode; }
    // Returns the number of the next frame to write or read, 0x80000000 when idle.
    INT32 GetFrameIndex() const { return FrameIndex; }

private:
    REPLAYING_OBJECT_LINK_ARRAY ObjectArray;
    INT32 Mode;
    INT32 FrameIndex;
};
