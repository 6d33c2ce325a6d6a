#pragma once

#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"
#include "KERNEL/COMMON/PERSISTENT/persistent_memory_stream.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"
#include "KERNEL/COMMON/REPLAYING/replaying_object.h"

// Weak links to the registered replaying objects, in registration order.
typedef PRIMITIVE_COUNTED_ARRAY_OF_<COUNTED_LINK_TO_<REPLAYING_OBJECT>> REPLAYING_OBJECT_LINK_ARRAY;

// The one replay system: the list of replaying objects, the mode (idle, recording or
// replaying) and the record. A record is raw binary without a header: per frame a 4-byte
// frame index counting from 0, then every registered object's Replay bytes in list order.
// Created on first use; its module entry releases it at shutdown, after which no second
// system is created.
class REPLAYING_SYSTEM : public META_OBJECT
{
public:
    static constexpr INT32 IDLE_MODE = 0;
    static constexpr INT32 RECORDING_MODE = 1;
    static constexpr INT32 REPLAYING_MODE = 2;

    // Told when a recording or a replay starts, with the record's stream.
    typedef void (*START_CALLBACK)(META_STREAM &stream);
    // Told when a recording or a replay stops.
    typedef void (*STOP_CALLBACK)();

    // Idle, no object, frame index 0x80000000, empty record, no callback.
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
    // Returns the stream that holds the record.
    PERSISTENT_MEMORY_STREAM &GetStream() { return Stream; }

    // Sets the callbacks; null for none.
    void SetRecordingStartedCallback(START_CALLBACK callback) { RecordingStartedCallback = callback; }
    void SetReplayingStartedCallback(START_CALLBACK callback) { ReplayingStartedCallback = callback; }
    void SetRecordingStoppedCallback(STOP_CALLBACK callback) { RecordingStoppedCallback = callback; }
    void SetReplayingStoppedCallback(STOP_CALLBACK callback) { ReplayingStoppedCallback = callback; }

    // Records from frame 0: opens the record for output from its first byte, then tells the
    // callback and every object.
    void StartRecording();
    // Tells every object and the callback, goes idle and closes the record, whose bytes stay.
    void StopRecording();
    // Replays from frame 0: opens the record for input at its first byte, then tells the
    // callback and every object.
    void StartReplaying();
    // Tells every object and the callback, goes idle and closes the record.
    void StopReplaying();
    // Writes the record's bytes to the file of the path; a failure stays pending.
    void SaveRecording(const PRIMITIVE_TEXT &path);
    // Replaces the record by the bytes of the file of the path; a failure stays pending and
    // leaves an empty record.
    void LoadRecording(const PRIMITIVE_TEXT &path);
    // The per-frame step: nothing when idle. Recording writes the frame index and every
    // object's state; replaying reads them back, a frame index that does not match being
    // reported and passed over. Replay stops at the end of the record, and with the error
    // pending when the frame's bytes run short or do not read.
    void Update();

    META_DECLARE_CLASS()

private:
    // Calls StartRecording, StopRecording, StartReplaying or StopReplaying on every object.
    void TellObjects(void (REPLAYING_OBJECT::*operation)(META_STREAM &));

    REPLAYING_OBJECT_LINK_ARRAY ObjectArray;
    INT32 Mode;
    INT32 FrameIndex;
    PERSISTENT_MEMORY_STREAM Stream;
    START_CALLBACK RecordingStartedCallback;
    START_CALLBACK ReplayingStartedCallback;
    STOP_CALLBACK RecordingStoppedCallback;
    STOP_CALLBACK ReplayingStoppedCallback;
};
