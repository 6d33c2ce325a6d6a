#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/MATH/math_randomizer.h"
#include "KERNEL/COMMON/PLATFORM/TIME/platform_clock_pc_xbox.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/REPLAYING/replaying_system.h"
#include "KERNEL/COMMON/VARIABLE/variable_clock.h"
#include "KERNEL/FUZZ/fuzz_folder.h"
#include "KERNEL/FUZZ/fuzz_memory_stream.h"
#include "KERNEL/FUZZ/fuzz_target.h"

namespace
{
FUZZ_FOLDER &GetFolder()
{
    static FUZZ_FOLDER folder("replay_recording");
    return folder;
}

// Keeps the record and the states of the objects registered before it, and puts them back when
// it goes, with the system idle.
class FORMER_REPLAY_STATE
{
public:
    explicit FORMER_REPLAY_STATE(REPLAYING_SYSTEM &system)
        : System(system), ObjectCount(system.GetObjectCount()), Record(GetFuzzStreamBytes(system.GetStream()))
    {
        States.OpenBinaryOutput();
        ReplayObjects();
        States.Close();
    }
    ~FORMER_REPLAY_STATE()
    {
        ClearPendingError();
        if (System.GetMode() == REPLAYING_SYSTEM::RECORDING_MODE)
            System.StopRecording();
        if (System.GetMode() == REPLAYING_SYSTEM::REPLAYING_MODE)
            System.StopReplaying();
        ClearPendingError();
        States.OpenBinaryInput();
        ReplayObjects();
        States.Close();
        SetFuzzStreamBytes(System.GetStream(), Record.data(), Record.size());
        ClearPendingError();
    }

private:
    void ReplayObjects()
    {
        for (INT32 index = 0; index < ObjectCount && index < System.GetObjectCount(); ++index)
        {
            if (System.GetObject(index) != nullptr)
                System.GetObject(index)->Replay(States);
        }
    }

    REPLAYING_SYSTEM &System;
    INT32 ObjectCount;
    FUZZ_INPUT Record;
    PERSISTENT_MEMORY_STREAM States;
};

// A random generator and a frame clock of the harness, registered after the objects already
// there.
struct REPLAYED_OBJECTS
{
    COUNTED_REF_TO_<MATH_RANDOMIZER> Randomizer{new MATH_RANDOMIZER(true)};
    COUNTED_REF_TO_<VARIABLE_CLOCK> Clock{new VARIABLE_CLOCK};
};

// Loads the input as a recording file and replays it to its end, then draws from the replayed
// generator and steps the replayed clock.
void ReadReplayRecording(const UINT8 *bytes, size_t byte_count)
{
    REPLAYING_SYSTEM *system = REPLAYING_SYSTEM::GetInstance();
    if (system == nullptr)
        return;
    PLATFORM_CLOCK::Initialize();
    FUZZ_FOLDER &folder = GetFolder();
    folder.WriteInput("fuzz.rec", bytes, byte_count);
    {
        FORMER_REPLAY_STATE former_state(*system);
        REPLAYED_OBJECTS objects;
        system->LoadRecording(folder.GetLogicalPath("fuzz.rec"));
        ClearPendingError();
        system->StartReplaying();
        for (INT32 frame = 0; frame < 100000 && system->GetMode() == REPLAYING_SYSTEM::REPLAYING_MODE;
             ++frame)
            system->Update();
        ClearPendingError();
        for (INT32 draw = 0; draw < 4; ++draw)
        {
            objects.Randomizer->GetRandomInteger(0, 100);
            objects.Randomizer->GetRandomReal();
        }
        objects.Clock->Update();
    }
    folder.Unmount();
}

// Appends the records of a few frames of the harness's objects, seeded two ways.
void WriteReplayRecordingSeeds(std::vector<FUZZ_INPUT> &seed_array)
{
    REPLAYING_SYSTEM *system = REPLAYING_SYSTEM::GetInstance();
    if (system == nullptr)
        return;
    PLATFORM_CLOCK::Initialize();
    for (const INT32 frame_count : {1, 4})
    {
        FORMER_REPLAY_STATE former_state(*system);
        REPLAYED_OBJECTS objects;
        objects.Randomizer->SetSeed(UINT32(frame_count * 77));
        system->StartRecording();
        for (INT32 frame = 0; frame < frame_count; ++frame)
        {
            objects.Randomizer->GetRandomInteger(0, 1000);
            objects.Clock->Update();
            system->Update();
        }
        system->StopRecording();
        seed_array.push_back(GetFuzzStreamBytes(system->GetStream()));
    }
}
} // namespace

FUZZ_TARGET(replay_recording, ReadReplayRecording, WriteReplayRecordingSeeds);
