#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object.h"

class META_STREAM;

// The base of the objects whose per-frame state the replay system records and plays back.
// A new object registers itself with the replay system; its destruction removes it.
class REPLAYING_OBJECT : public META_OBJECT
{
public:
    // Creates the replay system when needed and appends the object to its list.
    REPLAYING_OBJECT();
    // A copy is a new object: it registers itself too.
    REPLAYING_OBJECT(const REPLAYING_OBJECT &other);
    // Registration belongs to the object, not to its contents.
    REPLAYING_OBJECT &operator=(const REPLAYING_OBJECT &) { return *this; }
    // Removes the object from the replay system's list.
    ~REPLAYING_OBJECT() override;

    // Called when a recording starts; nothing by default.
    virtual void StartRecording(META_STREAM &) {}
    // Called when a recording stops; nothing by default.
    virtual void StopRecording(META_STREAM &) {}
    // Called when a replay starts; nothing by default.
    virtual void StartReplaying(META_STREAM &) {}
    // Called when a replay stops; nothing by default.
    virtual void StopReplaying(META_STREAM &) {}
    // Once per frame: writes the object's state to the recording's output stream, or reads it
    // back from the replay's input stream; nothing by default.
    virtual void Replay(META_STREAM &) {}

    META_DECLARE_CLASS()
};
