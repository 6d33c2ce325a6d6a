/*
 * Holds the single replay system and drives recording and replay over the registered objects. A
 * start call sets the mode and opens the stream, Update then handles one frame per call, and a
 * stop call returns to idle. Objects are matched to their bytes by list order alone, so a replay
 * needs the same objects registered in the same order as the recording had. The instance slot has
 * three states: null before first use, the live system, and a mark after shutdown.
 */
#include "KERNEL/COMMON/REPLAYING/replaying_system.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

#include <cstdint>

namespace
{
// The slot of the system: constant-initialised, so objects may register from static
// initialisation on.
REPLAYING_SYSTEM *Instance = nullptr;

// The slot's mark once the system is shut down.
REPLAYING_SYSTEM *GetDeadInstance()
{
    // The mark is only compared, never followed. Its odd value cannot be the address of a properly
    // aligned system, so it is distinct from a live instance as well as from null.
    return reinterpret_cast<REPLAYING_SYSTEM *>(std::uintptr_t(0xFFFFFFFFu));
}

// Builds the types of the replaying module.
void BuildReplayingTypes()
{
    REPLAYING_OBJECT::GetStaticMetaType();
    REPLAYING_SYSTEM::GetStaticMetaType();
}
} // namespace

// No init function is needed, as GetInstance creates the system on demand. Other modules name this
// entry in their dependency lists, so its name has to stay in step with them.
REGISTER_MODULE_SHUTDOWN(REPLAYING_SYSTEM::RemoveInstance, "REPLAYING_SYSTEM", "MEMORY", "QOR_KERNEL");
REGISTER_MODULE_INIT(BuildReplayingTypes, "BUILD_REPLAYING", "MEMORY META", "QOR_KERNEL");

REPLAYING_SYSTEM::REPLAYING_SYSTEM()
    : Mode(IDLE_MODE), FrameIndex(NO_INDEX), RecordingStartedCallback(nullptr),
      ReplayingStartedCallback(nullptr), RecordingStoppedCallback(nullptr), ReplayingStoppedCallback(nullptr)
{
}

REPLAYING_SYSTEM *REPLAYING_SYSTEM::GetInstance()
{
    // Without this test the mark would be returned as if it were a live system.
    if (Instance == GetDeadInstance())
        return nullptr;
    if (Instance == nullptr)
    {
        Instance = new REPLAYING_SYSTEM;
        // This reference belongs to the slot; RemoveInstance gives it back.
        Instance->AddReference();
    }
    return Instance;
}

bool REPLAYING_SYSTEM::HasInstance()
{
    return Instance != nullptr && Instance != GetDeadInstance();
}

void REPLAYING_SYSTEM::RemoveInstance()
{
    REPLAYING_SYSTEM *old_instance = Instance;
    // The mark goes in before the release, so code that asks for the system during its destruction
    // gets null. A second call finds the mark and releases nothing.
    Instance = GetDeadInstance();
    if (old_instance != nullptr && old_instance != GetDeadInstance())
        old_instance->Release();
}

bool REPLAYING_SYSTEM::IsRecording()
{
    const REPLAYING_SYSTEM *system = GetInstance();
    return system != nullptr && system->Mode == RECORDING_MODE;
}

bool REPLAYING_SYSTEM::IsReplaying()
{
    const REPLAYING_SYSTEM *system = GetInstance();
    return system != nullptr && system->Mode == REPLAYING_MODE;
}

void REPLAYING_SYSTEM::AddObject(REPLAYING_OBJECT *object)
{
    // Duplicates are not looked for: an object added twice has two entries, and RemoveObject takes
    // out just the first.
    const COUNTED_LINK_TO_<REPLAYING_OBJECT> link(object);
    ObjectArray.AppendItem(link);
}

void REPLAYING_SYSTEM::RemoveObject(const REPLAYING_OBJECT *object)
{
    for (INT32 index = 0; index < ObjectArray.GetItemCount(); ++index)
    {
        if (ObjectArray[index].GetAddress() == object)
        {
            // Replaces one entry by none and keeps the order of the rest, on which the record's
            // layout depends. Removing B from A, B, C is ResizeRange(1, 1, 0) and leaves A, C.
            ObjectArray.ResizeRange(index, 1, 0);
            return;
        }
    }
}

void REPLAYING_SYSTEM::StartRecording()
{
    // Mode, frame index and stream are set before anyone is told, so the callback and the objects
    // already see a running recording.
    Mode = RECORDING_MODE;
    FrameIndex = 0;
    Stream.OpenBinaryOutput();
    if (RecordingStartedCallback != nullptr)
        RecordingStartedCallback(Stream);
    // What the callback writes lies ahead of what the objects write here, and both lie ahead of
    // the first frame index. The starting side of a replay has to read the same bytes in the same
    // order.
    TellObjects(&REPLAYING_OBJECT::StartRecording);
}

void REPLAYING_SYSTEM::StopRecording()
{
    // The objects and the callback are told while the mode, the frame index and the open stream
    // still describe the run; only then is the state reset.
    TellObjects(&REPLAYING_OBJECT::StopRecording);
    if (RecordingStoppedCallback != nullptr)
        RecordingStoppedCallback();
    Mode = IDLE_MODE;
    FrameIndex = NO_INDEX;
    Stream.CloseBase();
}

void REPLAYING_SYSTEM::StartReplaying()
{
    Mode = REPLAYING_MODE;
    FrameIndex = 0;
    Stream.OpenBinaryInput();
    if (ReplayingStartedCallback != nullptr)
        ReplayingStartedCallback(Stream);
    TellObjects(&REPLAYING_OBJECT::StartReplaying);
}

void REPLAYING_SYSTEM::StopReplaying()
{
    TellObjects(&REPLAYING_OBJECT::StopReplaying);
    if (ReplayingStoppedCallback != nullptr)
        ReplayingStoppedCallback();
    Mode = IDLE_MODE;
    FrameIndex = NO_INDEX;
    Stream.CloseBase();
}

void REPLAYING_SYSTEM::SaveRecording(const PRIMITIVE_TEXT &path)
{
    Stream.SaveToFile(path);
}

void REPLAYING_SYSTEM::LoadRecording(const PRIMITIVE_TEXT &path)
{
    Stream.LoadFromFile(path);
    // A record that did not read whole would replay as garbage.
    if (IsErrorPending())
        Stream.PhysicalSetByteCount(0);
}

void REPLAYING_SYSTEM::Update()
{
    if (Mode == IDLE_MODE)
        return;
    // The end is looked for between frames: after a record of 3 whole frames, the fourth Update
    // stops the replay without calling an object.
    if (Mode == REPLAYING_MODE && !Stream.HasRemainingBytes())
    {
        StopReplaying();
        return;
    }
    // An error that was pending before the frame does not end the replay; only one raised during
    // this frame does, in the test at the end.
    const bool it_had_error = IsErrorPending();
    if (Mode == RECORDING_MODE)
    {
        if (!IsErrorPending())
            Stream.WriteUINT32(UINT32(FrameIndex));
    }
    else if (!IsErrorPending())
    {
        // The index guards against drift: if an object reads fewer bytes than it wrote in frame 0,
        // the next Update finds leftover bytes where index 1 should stand.
        const INT32 frame_index = Stream.ReadInt32();
        if (!IsErrorPending() && frame_index != FrameIndex)
            PRIMITIVE_AbortInFile(__FILE__, __LINE__, "can't validate frame_index == FrameIndex");
    }
    // Replay may create or destroy objects. With 5 entries at the start, a sixth added meanwhile
    // waits for the next frame, while the live count keeps the index in range if the list shrinks.
    const INT32 object_count = ObjectArray.GetItemCount();
    for (INT32 index = 0; index < object_count && index < ObjectArray.GetItemCount(); ++index)
    {
        REPLAYING_OBJECT *object = ObjectArray[index].Get();
        if (object != nullptr)
            object->Replay(Stream);
    }
    // Advanced after the objects ran, so GetFrameIndex gives them the number of the frame in hand.
    ++FrameIndex;
    // A record cut inside a frame, or bytes an object refuses, end the replay: the error it
    // raised stays pending.
    if (Mode == REPLAYING_MODE && !it_had_error && IsErrorPending())
        StopReplaying();
}

void REPLAYING_SYSTEM::TellObjects(void (REPLAYING_OBJECT::*operation)(META_STREAM &))
{
    // The count is read anew each turn, so unlike in Update an object registered while the others
    // are being told is told as well.
    for (INT32 index = 0; index < ObjectArray.GetItemCount(); ++index)
    {
        REPLAYING_OBJECT *object = ObjectArray[index].Get();
        if (object != nullptr)
            (object->*operation)(Stream);
    }
}

META_DEFINE_CLASS_BUILDER(REPLAYING_SYSTEM)

void REPLAYING_SYSTEM::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "REPLAYING_SYSTEM", sizeof(REPLAYING_SYSTEM), META_OBJECT::GetStaticMetaType());
}
