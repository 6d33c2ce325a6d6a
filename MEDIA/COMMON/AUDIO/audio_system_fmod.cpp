/*
 * Runs the game's sound through one AUDIO_SYSTEM, which starts the host sound device and gives it
 * file callbacks that read through the engine's file system. A sound asked for by name comes out
 * of SoundPool paused, enters the Sounds list, and is then driven by Update until it reports
 * itself finished. The Instance pointer has three states: null before creation, the live object,
 * and a marker address after shutdown that keeps GetInstance from building a new system. The file
 * callbacks trap engine errors and answer with plain return values, so a failed read never leaves
 * an error pending for unrelated code.
 */
#include "MEDIA/COMMON/AUDIO/audio_system_fmod.h"

#include "HOST/SOUND/host_sound_channel.h"
#include "HOST/SOUND/host_sound_device.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/persistent_error_callback.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

REAL32 AudioVolumeFactor = 1.0f;

INT32 GetDeviceVolume(REAL32 volume)
{
    // The negated comparison also catches a NaN volume, for which every comparison is false, and
    // keeps it away from the integer conversion.
    if (!(volume > 0.0f))
        return 0;
    // A volume of 0.5 gives 127.5, truncated to 127.
    return volume >= 1.0f ? 255 : INT32(volume * 255.0f);
}

namespace
{
AUDIO_SYSTEM *Instance = nullptr;

// The value of the instance once the module was shut down: no object's address.
AUDIO_SYSTEM *GetShutDownInstance()
{
    // Only the address matters: the static occupies it for the whole program, so no allocated
    // system can share it. The pointer is compared and never dereferenced.
    static char marker;
    return reinterpret_cast<AUDIO_SYSTEM *>(&marker);
}

// What the device holds for one file it opened: the engine file, open for raw input.
struct AUDIO_FILE_HANDLE
{
    PERSISTENT_FILE_REF File;
};

// Logs and carries on: a device error does not stop the start of the system.
void CheckSoundError()
{
    if (GetHostSoundError() != 0)
        LogFormat("Sound error %d\n", GetHostSoundError());
}
} // namespace

void *AUDIO_SYSTEM::OpenAudioFile(const char *name)
{
    // The device never reads while the engine has an error pending: that error is the caller's.
    if (IsErrorPending())
        return nullptr;
    PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
    const PRIMITIVE_TEXT path(name);
    if (!system.HasInputFile(path))
        return nullptr;
    AUDIO_FILE_HANDLE *handle = new AUDIO_FILE_HANDLE;
    // No error was pending on entry, so one seen inside the trap comes from this opening.
    EnterErrorTrap();
    handle->File = system.OpenInputFile(path);
    if (!IsErrorPending())
        handle->File->OpenBinaryInput();
    // The outcome is noted inside the trap because it is still needed once the trap has been left.
    const bool it_is_open = !IsErrorPending();
    if (!it_is_open)
        ReportPersistentError(PERSISTENT_ERROR_CODE_Read);
    LeaveErrorTrap();
    if (it_is_open)
        return handle;
    // The device receives null and so has no handle to close later; the handle must be freed here.
    delete handle;
    return nullptr;
}

void AUDIO_SYSTEM::CloseAudioFile(void *handle)
{
    AUDIO_FILE_HANDLE *file_handle = static_cast<AUDIO_FILE_HANDLE *>(handle);
    EnterErrorTrap();
    // A failure to close stays inside the trap, and the handle is deleted whatever the outcome.
    file_handle->File->Close();
    LeaveErrorTrap();
    delete file_handle;
}

int AUDIO_SYSTEM::ReadAudioFile(void *buffer, int byte_count, void *handle)
{
    if (IsErrorPending() || byte_count <= 0)
        return 0;
    META_STREAM &file = *static_cast<AUDIO_FILE_HANDLE *>(handle)->File;
    // The request is cut to what remains: at byte 90 of a 100-byte file, asking for 32 bytes reads
    // 10.
    const INT32 left = file.GetByteCount() - file.GetByteIndex();
    INT32 count = byte_count < left ? byte_count : left;
    if (count <= 0)
        return 0;
    EnterErrorTrap();
    file.ReadBytes(buffer, count);
    if (IsErrorPending())
    {
        ReportPersistentError(PERSISTENT_ERROR_CODE_Read);
        // A failed read counts as no bytes, even if part of the buffer was already filled.
        count = 0;
    }
    LeaveErrorTrap();
    return count;
}

int AUDIO_SYSTEM::SeekAudioFile(void *handle, int offset, int mode)
{
    META_STREAM &file = *static_cast<AUDIO_FILE_HANDLE *>(handle)->File;
    // The sum is made in 64 bits so that a large offset added to the position cannot overflow
    // before the range check.
    INT64 byte_index = offset;
    if (mode == 1)
        byte_index += file.GetByteIndex();
    else if (mode == 2)
        byte_index += file.GetByteCount();
    else if (mode != 0)
        return 0;
    // The end itself is a valid place. In a 100-byte file, mode 2 with offset -4 moves to 96,
    // offset 0 to 100, and offset 1 is refused.
    if (IsErrorPending() || byte_index < 0 || byte_index > file.GetByteCount())
        return -1;
    EnterErrorTrap();
    file.SetByteIndex(INT32(byte_index));
    const bool it_moved = !IsErrorPending();
    LeaveErrorTrap();
    return it_moved ? 0 : -1;
}

int AUDIO_SYSTEM::TellAudioFile(void *handle)
{
    return static_cast<AUDIO_FILE_HANDLE *>(handle)->File->GetByteIndex();
}

AUDIO_SYSTEM::AUDIO_SYSTEM()
{
    if (!(GetHostSoundVersion() >= 3.73f))
        PRIMITIVE_AbortInFile(__FILE__, __LINE__, "can't validate FSOUND_GetVersion() >= 3.73f");
    SetHostSoundOutput(HOST_SOUND_OUTPUT_AUTOMATIC);
    CheckSoundError();
    SetHostSoundDriver(0);
    CheckSoundError();
    InitializeHostSound(44100, 16, 0);
    // The device's own error text is preferred; the fixed text serves when the device is silent
    // without reporting an error. The object is still built, so callers work the same with sound
    // off.
    if (!IsHostSoundAudible())
        SoundOffReason = GetHostSoundError() != 0 ? GetHostSoundErrorText() : "no sound output";
    // The check after the callbacks also covers the start.
    if (GetHostSoundError() == 0)
        SetHostSoundFileCallbacks(OpenAudioFile, CloseAudioFile, ReadAudioFile, SeekAudioFile, TellAudioFile);
    CheckSoundError();
}

AUDIO_SYSTEM::~AUDIO_SYSTEM()
{
    // The sounds go before the banks whose samples they came from, and both go while the device is
    // still open. The callbacks are removed last, so that a file the device closes while shutting
    // down can still reach CloseAudioFile.
    RemoveAllSounds();
    FileExtensions.SetEmpty();
    SoundPool.RemoveAllBanks();
    CloseHostSound();
    SetHostSoundFileCallbacks(nullptr, nullptr, nullptr, nullptr, nullptr);
}

AUDIO_SYSTEM *AUDIO_SYSTEM::GetInstance()
{
    // This test must come before any use of the pointer, since the marker is not null but is no
    // object either.
    if (Instance == GetShutDownInstance())
        return nullptr;
    if (Instance == nullptr)
    {
        Instance = new AUDIO_SYSTEM;
        // This reference belongs to the Instance pointer; DestroyInstance gives it back.
        Instance->AddReference();
    }
    return Instance;
}

void AUDIO_SYSTEM::CreateInstance()
{
    if (Instance == nullptr)
        GetInstance();
}

void AUDIO_SYSTEM::DestroyInstance()
{
    AUDIO_SYSTEM *old_instance = Instance;
    // The marker is set before the release, so code that asks for the instance during destruction
    // gets null instead of a system half torn down.
    Instance = GetShutDownInstance();
    // Nothing is released when no instance was ever made or when shutdown runs twice.
    if (old_instance != nullptr && old_instance != GetShutDownInstance())
        old_instance->Release();
}

void AUDIO_SYSTEM::RestartInstance()
{
    // A live instance is left alone; only the marker is turned back into null.
    if (Instance == GetShutDownInstance())
        Instance = nullptr;
}

void AUDIO_SYSTEM::LoadSoundBankFile(const PRIMITIVE_TEXT &path, const PRIMITIVE_TEXT &root)
{
    RootDirectory = root;
    SoundPool.LoadBankFile(path);
}

AUDIO_SOUND_REF AUDIO_SYSTEM::CreateSound(const PRIMITIVE_NAME &name)
{
    AUDIO_SOUND_REF sound = SoundPool.CreateSound(name, AUDIO_NO_INDEX);
    if (!sound.IsNull())
        AddSound(sound.Get());
    return sound;
}

AUDIO_SPATIAL_SOUND_REF AUDIO_SYSTEM::CreateSpatialSound(const PRIMITIVE_NAME &name)
{
    AUDIO_SPATIAL_SOUND_REF sound = SoundPool.CreateSpatialSound(name, AUDIO_NO_INDEX);
    if (!sound.IsNull())
        AddSound(sound.Get());
    return sound;
}

AUDIO_SOUND_REF AUDIO_SYSTEM::StartSound(const PRIMITIVE_NAME &name)
{
    AUDIO_SOUND_REF sound = CreateSound(name);
    if (!sound.IsNull())
        sound->Resume();
    return sound;
}

void AUDIO_SYSTEM::PlaySound(const PRIMITIVE_NAME &name)
{
    StartSound(name);
}

void AUDIO_SYSTEM::PlaySpatialSound(const PRIMITIVE_NAME &name, const MATH_VECTOR_3 &position)
{
    AUDIO_SPATIAL_SOUND_REF sound = CreateSpatialSound(name);
    if (sound.IsNull())
        return;
    // The position is set while the sound is still paused, so it is not first heard from its
    // default place.
    sound->Position = position;
    sound->Resume();
}

void AUDIO_SYSTEM::AddSound(AUDIO_SOUND *sound)
{
    // The list does not look for duplicates: a sound added twice is updated twice a step. The
    // sound must not be null, as Update calls it without a test.
    Sounds.AddNewNode()->Item = sound;
}

void AUDIO_SYSTEM::RemoveAllSounds()
{
    Sounds.SetEmpty();
}

void AUDIO_SYSTEM::Update(const PRIMITIVE_TIME &step, bool it_drops_finished)
{
    if (!Sounds.IsEmpty())
    {
        Listener.Apply(step);
        auto *node = Sounds.GetFirstNode();
        // The count taken here bounds the walk, not a null link at the end of the list.
        for (INT32 count = Sounds.GetItemCount(); count > 0; --count)
        {
            // Fetched first, because RemoveNode may free the node together with its link.
            auto *next_node = node->NextNode.Get();
            AUDIO_SOUND *sound = node->Item.Get();
            // A finished sound is dropped without a last update; without dropping, it stays listed
            // and goes on being updated.
            if (it_drops_finished && sound->IsFinished())
                Sounds.RemoveNode(node);
            else
                sound->Update(step);
            node = next_node;
        }
    }
    // Outside the test, so the device is served even when no sound is listed.
    UpdateHostSound();
}

// The next link is read after the call and the count is fixed beforehand, so the function must not
// add or remove listed sounds.
template <typename FUNCTION> void AUDIO_SYSTEM::ForEachPlayingSound(const FUNCTION &function)
{
    auto *node = Sounds.GetFirstNode();
    for (INT32 count = Sounds.GetItemCount(); count > 0; --count, node = node->NextNode.Get())
        if (node->Item->HasChannel())
            function(*node->Item);
}

void AUDIO_SYSTEM::PauseAllSounds()
{
    ForEachPlayingSound([](AUDIO_SOUND &sound) { sound.Pause(); });
}

void AUDIO_SYSTEM::ResumeAllSounds()
{
    ForEachPlayingSound([](AUDIO_SOUND &sound) { sound.Resume(); });
}

void AUDIO_SYSTEM::StopAllSounds()
{
    ForEachPlayingSound([](AUDIO_SOUND &sound) { sound.Stop(); });
}

void AUDIO_SYSTEM::SetSoundEffectsVolume(REAL32 volume)
{
    SetHostSoundMasterVolume(GetDeviceVolume(volume));
}

REAL32 AUDIO_SYSTEM::GetSoundEffectsVolume() const
{
    // The value comes back in steps of 1/255: after setting 0.5 the device holds 127 and this
    // answers about 0.498.
    return REAL32(GetHostSoundMasterVolume()) / 255.0f;
}

void AUDIO_SYSTEM::InitializeFileExtensions()
{
    // Makes repeated calls harmless: the list is filled once and a list already set by someone
    // else is kept.
    if (FileExtensions.GetItemCount() != 0)
        return;
    for (const char *extension : {".wav", ".ogg", ".fsb", ".vag", ".adp", ".mp3"})
    {
        FileExtensions.SetItemCount(FileExtensions.GetItemCount() + 1);
        FileExtensions.GetLastItem() = extension;
    }
}

META_DEFINE_NAMED_CLASS(AUDIO_SYSTEM, "AUDIO_SYSTEM")

REGISTER_MODULE_INIT(AUDIO_SYSTEM::CreateInstance, "AUDIO_SYSTEM", "MEMORY PRIMITIVE_NAME_TEXT_TABLE",
                     "QOR_MEDIA");
REGISTER_MODULE_SHUTDOWN(AUDIO_SYSTEM::DestroyInstance, "AUDIO_SYSTEM", "MEMORY PRIMITIVE_NAME_TEXT_TABLE",
                         "QOR_MEDIA");
