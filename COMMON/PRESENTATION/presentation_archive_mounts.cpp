#include "COMMON/PRESENTATION/presentation_archive_mounts.h"

#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/persistent_physical_system.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/SAVED/saved_system.h"
#include "MEDIA/COMMON/AUDIO/audio_system_fmod.h"

#include <cstring>
#include <string>

namespace
{
// Raises the message followed by " : " and the path.
void RaiseFileError(const char *message, const PRIMITIVE_TEXT &physical_path)
{
    PRIMITIVE_TEXT text(message);
    text.AppendCharacters(" : ");
    text.Append(physical_path);
    RAISE_ERROR(PRIMITIVE_DATA_ERROR, text.GetCharacters());
}

// Mounts a data archive of the PC folder after everything mounted before. One that is not there
// raises "missing file : " and its path in the PC folder, where it belongs; the error of one that
// cannot be read names its path.
void MountDataArchive(const char *file_name)
{
    PRIMITIVE_TEXT physical_path(".\\PC\\");
    physical_path.AppendCharacters(file_name);
    if (!PERSISTENT_PHYSICAL_SYSTEM::HasFile(physical_path))
    {
        RaiseFileError("missing file", physical_path);
        return;
    }
    PERSISTENT_SYSTEM::GetInstance().MountLastEnabledInputArchive(PERSISTENT_FILE_PATH(file_name));
    if (!IsErrorPending() || std::strstr(GetPendingError()->GetMessage(), file_name) != nullptr)
        return;
    // A table cut short raises the stream's error, which does not say which file it read.
    const std::string message = GetPendingError()->GetMessage();
    ClearPendingError();
    RaiseFileError(message.c_str(), physical_path);
}
} // namespace

void MountGameArchives()
{
    PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
    system.SetPhysicalDirectoryPath(PERSISTENT_DIRECTORY_PATH(".\\"));
    system.MountLastEnabledInputDirectory(PERSISTENT_DIRECTORY_PATH("PC\\"));
    if (IsErrorPending())
        return;
    MountDataArchive("diza.pak");
    if (IsErrorPending())
        return;
    MountDataArchive("user_interface.pak");
    if (IsErrorPending())
        return;
    system.MountLastEnabledInputDirectory(PERSISTENT_DIRECTORY_PATH("PC\\DOJO_PAK\\"));
    if (IsErrorPending())
        return;
    system.MountLastEnabledInputDirectory(PERSISTENT_DIRECTORY_PATH("PC\\HEAD_PAK\\"));
    if (IsErrorPending())
        return;
    system.MountLastEnabledInputDirectories(PERSISTENT_DIRECTORY_PATH("PC\\AUDIO\\"));
    if (IsErrorPending())
        return;
    SAVED_SYSTEM::GetInstance().SetOutputDirectoryPath(PERSISTENT_DIRECTORY_PATH("COMMON\\PROFILES\\"));
}

namespace
{
// Mounts the sound archive when the file system finds it: first, or last and unbuffered.
void MountGameSoundArchive(const char *name, bool it_is_first)
{
    PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
    if (IsErrorPending() || !system.HasInputFile(PRIMITIVE_TEXT(name)))
        return;
    if (it_is_first)
        system.MountFirstEnabledInputArchive(PERSISTENT_FILE_PATH(name));
    else
        system.MountLastEnabledInputArchive(PERSISTENT_FILE_PATH(name), false);
}
} // namespace

void MountGameSoundArchives()
{
    MountGameSoundArchive(GAME_SOUND_ARCHIVE_NAMES[0], true);
    MountGameSoundArchive(GAME_SOUND_ARCHIVE_NAMES[1], true);
    MountGameSoundArchive(GAME_SOUND_ARCHIVE_NAMES[2], false);
}

void LoadGameAudio()
{
    MountGameSoundArchives();
    AUDIO_SYSTEM *audio = AUDIO_SYSTEM::GetInstance();
    if (IsErrorPending() || audio == nullptr)
        return;
    for (const char *name : GAME_SOUND_BANK_FILE_NAMES)
    {
        audio->LoadSoundBankFile(PRIMITIVE_TEXT(name), PRIMITIVE_TEXT(""));
        if (IsErrorPending())
            return;
    }
}
