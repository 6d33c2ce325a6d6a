/*
 * Loads the save file into a profile as a state machine. OPEN_STATE finds a volume and opens the
 * file, ACCESSING_STATE reads it on a later update and closes it, and the remaining states finish
 * or tell the player what went wrong. Codes returned by the saved system select the error state
 * through BecomeErrorState, and many of those states can lead back to OPEN_STATE. A handler
 * returns null for an event it has dealt with and passes the others to its parent state through
 * AnswerOther. Volume and File carry the open file from one state to the next.
 */
#include "COMMON/EXECUTION/game_load_save_state_chart.h"

#include "COMMON/INFORMATION/game_profile.h"
#include "KERNEL/COMMON/FOREIGN/foreign_argument.h"
#include "KERNEL/COMMON/FOREIGN/foreign_system.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_type_table.h"
#include "KERNEL/COMMON/PERSISTENT/persistent_file.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/SAVED/saved_system.h"

namespace
{
// One value for all charts, so it outlives each of them and tells the next search where to look
// first. It is NO_VALUE until a load succeeds or SetLastUsedVolumeIndex is called.
INT32 LastUsedVolumeIndex = GAME_LONG_OPERATION_STATE_CHART::NO_VALUE;
} // namespace

META_DEFINE_CLASS_BUILDER(GAME_LOAD_SAVE_STATE_CHART)

void GAME_LOAD_SAVE_STATE_CHART::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_LOAD_SAVE_STATE_CHART", sizeof(GAME_LOAD_SAVE_STATE_CHART),
                        GAME_LONG_OPERATION_STATE_CHART::GetStaticMetaType());
    // The confirming load and the start-up check have their names only: nothing creates them.
    FindMetaType("GAME_LOAD_STATE_CHART", INT32(sizeof(GAME_LOAD_SAVE_STATE_CHART)));
    FindMetaType("GAME_BOOT_STATE_CHART", INT32(sizeof(GAME_LOAD_SAVE_STATE_CHART)));
}

// With NO_VALUE as the index, OPEN_STATE searches the volumes; with another index it opens that
// volume only.
GAME_LOAD_SAVE_STATE_CHART::GAME_LOAD_SAVE_STATE_CHART(INT32 volume_index) : VolumeIndex(volume_index)
{
}

GAME_LOAD_SAVE_STATE_CHART::~GAME_LOAD_SAVE_STATE_CHART()
{
    // Covers a chart destroyed between OPEN_STATE and ACCESSING_STATE, when the file is still
    // open; with nothing open it does nothing.
    CloseVolume();
    FinalizeCurrentState();
}

INT32 GAME_LOAD_SAVE_STATE_CHART::GetLastUsedVolumeIndex()
{
    return LastUsedVolumeIndex;
}

void GAME_LOAD_SAVE_STATE_CHART::SetLastUsedVolumeIndex(INT32 volume_index)
{
    LastUsedVolumeIndex = volume_index;
}

void GAME_LOAD_SAVE_STATE_CHART::SetProfile(GAME_PROFILE *profile)
{
    Profile = profile;
}

GAME_PROFILE *GAME_LOAD_SAVE_STATE_CHART::GetProfile() const
{
    return Profile.Get();
}

// Several codes share a state, such as 1 and 4. A code outside 1 to 14 leaves the current state as
// it is, so in OPEN_STATE the next update opens the file again.
void GAME_LOAD_SAVE_STATE_CHART::BecomeErrorState(INT32 code)
{
    switch (code)
    {
    case 1:
    case 4:
        Become(&GAME_LOAD_SAVE_STATE_CHART::NOT_FORMATTED_STATE);
        break;
    // OpenSaveFile also produces this code itself when the volume has no save file.
    case 2:
        Become(&GAME_LOAD_SAVE_STATE_CHART::NO_DATA_STATE);
        break;
    case 3:
        Become(&GAME_LOAD_SAVE_STATE_CHART::FAILED_STATE);
        break;
    case 5:
        Become(&GAME_LOAD_SAVE_STATE_CHART::WRITE_FAILED_STATE);
        break;
    case 6:
    case 7:
        Become(&GAME_LOAD_SAVE_STATE_CHART::READ_FAILED_STATE);
        break;
    case 8:
        Become(&GAME_LOAD_SAVE_STATE_CHART::NO_SPACE_STATE);
        break;
    case 9:
        Become(&GAME_LOAD_SAVE_STATE_CHART::NO_MEMORYCARD_STATE);
        break;
    case 10:
        Become(&GAME_LOAD_SAVE_STATE_CHART::DATA_CORRUPTED_STATE);
        break;
    case 11:
        Become(&GAME_LOAD_SAVE_STATE_CHART::DATA_MAYBE_CORRUPTED_STATE);
        break;
    case 12:
        Become(&GAME_LOAD_SAVE_STATE_CHART::CARD_CORRUPTED_STATE);
        break;
    case 13:
        Become(&GAME_LOAD_SAVE_STATE_CHART::FATAL_ERROR_STATE);
        break;
    case 14:
        Become(&GAME_LOAD_SAVE_STATE_CHART::WRONG_DEVICE);
        break;
    default:
        break;
    }
}

INT32 GAME_LOAD_SAVE_STATE_CHART::OpenVolume()
{
    return SAVED_SYSTEM::GetInstance().GetVolume(VolumeIndex, Volume);
}

// The reset after closing makes a second call harmless, which matters because CloseVolume calls
// this too.
void GAME_LOAD_SAVE_STATE_CHART::CloseFile()
{
    if (File.IsNull())
        return;
    File->Close();
    File.Reset();
}

void GAME_LOAD_SAVE_STATE_CHART::CloseVolume()
{
    // The file was loaded from the volume, so it is closed first, and this happens even when no
    // volume is held.
    CloseFile();
    if (Volume.IsNull())
        return;
    Volume->Close();
    Volume.Reset();
}

// Returns 0 with the volume and the file left open for ACCESSING_STATE. Code 11 also leaves the
// volume open; other failures met after opening it close it again, so the next attempt starts
// afresh.
INT32 GAME_LOAD_SAVE_STATE_CHART::OpenSaveFile()
{
    INT32 code = OpenVolume();
    if (code != 0)
        return code;
    bool it_exists = false;
    code = Volume->Exists(it_exists, PRIMITIVE_TEXT(SAVE_FILE_NAME));
    // Exists reports an absent file through its flag and not through its code, so absence is
    // turned into code 2 here.
    if (code == 0 && !it_exists)
        code = 2;
    if (code != 0)
    {
        CloseVolume();
        return code;
    }
    code = Volume->Load(PRIMITIVE_TEXT(SAVE_FILE_NAME), File);
    // Code 11 is kept out of the error report because it has its own state, where the player is
    // asked what to do.
    if (code != 0 && code != 11)
    {
        PRIMITIVE_TEXT file_name(SAVE_FILE_NAME);
        // The extension is added for the report only; Exists and Load receive the bare name.
        file_name.Append(SAVED_SYSTEM::GetSaveFileExtension());
        ReportErrorInFile(__FILE__, __LINE__, "could not read save file : %s", file_name.GetCharacters());
        CloseVolume();
    }
    return code;
}

// Leaves VolumeIndex on the first volume whose file opens, with that file still open. The last
// used volume goes first, then the others in order: with three volumes and 1 last used, the order
// is 1, 0, 2.
bool GAME_LOAD_SAVE_STATE_CHART::FindSaveFile()
{
    INT32 volume_count = 0;
    if (SAVED_SYSTEM::GetInstance().GetVolumeCount(volume_count) != 0)
        return false;
    const INT32 first_volume_index = VolumeIndex;
    const INT32 last_used_index = LastUsedVolumeIndex;
    // The remembered index may come from a time with more volumes, so it is used only when it lies
    // within the present count.
    const bool it_has_last_used =
        last_used_index != NO_VALUE && last_used_index >= 0 && last_used_index < volume_count;
    if (it_has_last_used)
    {
        VolumeIndex = last_used_index;
        if (OpenSaveFile() == 0)
            return true;
    }
    for (INT32 volume_index = 0; volume_index < volume_count; ++volume_index)
    {
        if (it_has_last_used && volume_index == last_used_index)
            continue;
        VolumeIndex = volume_index;
        if (OpenSaveFile() == 0)
            return true;
    }
    // The attempts above overwrote the index; without this the last volume tried would pass for a
    // chosen one.
    VolumeIndex = first_volume_index;
    return false;
}

FOREIGN_TEXT GAME_LOAD_SAVE_STATE_CHART::GetVolumeText() const
{
    // The volume's name is a label of the dictionary ("Harddisk"): the player reads it in his
    // language, or as it stands without a translation.
    PRIMITIVE_TEXT volume_name;
    SAVED_SYSTEM::GetInstance().GetVolumeName(VolumeIndex, volume_name);
    FOREIGN_TEXT slot_text;
    if (const FOREIGN_SYSTEM *system = FOREIGN_SYSTEM::GetInstance())
        slot_text.CopyFrom(system->GetTranslation(PRIMITIVE_NAME(volume_name.GetCharacters())));
    // An empty text stands for a missing foreign system as well as for an empty translation, so
    // both fall back to the raw name.
    if (slot_text.GetCharacterCount() == 0)
        slot_text.SetFromText(volume_name);
    return slot_text;
}

// The label's translation receives the volume's name as its "slot" argument. Without a foreign
// system the text stays empty, but the message is still shown.
void GAME_LOAD_SAVE_STATE_CHART::ShowVolumeMessage(const char *label, INT32 kind)
{
    const FOREIGN_TEXT slot_text = GetVolumeText();
    FOREIGN_TEXT text;
    if (const FOREIGN_SYSTEM *system = FOREIGN_SYSTEM::GetInstance())
        text = system->GetTranslationWithArgument(PRIMITIVE_NAME(label),
                                                  FOREIGN_ARGUMENT(PRIMITIVE_TEXT("slot"), slot_text));
    ShowMessage(text, kind, 0);
}

void GAME_LOAD_SAVE_STATE_CHART::ShowVolumeSizeMessage(const char *label, INT32 kind)
{
    const FOREIGN_TEXT slot_text = GetVolumeText();
    FOREIGN_TEXT text;
    if (const FOREIGN_SYSTEM *system = FOREIGN_SYSTEM::GetInstance())
        text = system->GetTranslationWithArguments(
            PRIMITIVE_NAME(label), FOREIGN_ARGUMENT(PRIMITIVE_TEXT("slot"), slot_text),
            FOREIGN_ARGUMENT(PRIMITIVE_TEXT("size"), SAVE_KILOBYTE_COUNT));
    ShowMessage(text, kind, 0);
}

// Common ending of the state handlers. It fills in the state's name when asked for it, and returns
// the parent state in every case so that the event is handled there as well.
REACTIVE_STATE GAME_LOAD_SAVE_STATE_CHART::AnswerOther(REACTIVE_BASE_EVENT &event, const char *name)
{
    if (event.Command == REACTIVE_COMMAND_GetStateName)
        event.SetStateName(name);
    return &GAME_LONG_OPERATION_STATE_CHART::DEFAULT_STATE;
}

// Common body of the error states that offer another attempt: entering shows the message, and the
// player's action then either finishes the chart as failed or goes back to OPEN_STATE.
REACTIVE_STATE GAME_LOAD_SAVE_STATE_CHART::RetryOrGiveUp(REACTIVE_BASE_EVENT &event, const char *name,
                                                         const char *label, INT32 kind, bool it_shows_size)
{
    if (event.Command == REACTIVE_COMMAND_Enter)
    {
        if (it_shows_size)
            ShowVolumeSizeMessage(label, kind);
        else
            ShowVolumeMessage(label, kind);
        return nullptr;
    }
    if (IsActionEvent(event))
    {
        // A missing panel counts as answer 0, so the chart gives up instead of reopening without
        // the player having asked for it.
        if (MessagePanel == nullptr || MessagePanel->GetSelectedAnswer() == 0)
            Finish(true);
        else
            Become(&GAME_LOAD_SAVE_STATE_CHART::OPEN_STATE);
        return nullptr;
    }
    return AnswerOther(event, name);
}

// Unlike RetryOrGiveUp this reads no answer: the first update event after entry leads back to
// OPEN_STATE.
REACTIVE_STATE GAME_LOAD_SAVE_STATE_CHART::ShowThenReopen(REACTIVE_BASE_EVENT &event, const char *name,
                                                          const char *label)
{
    if (event.Command == REACTIVE_COMMAND_Enter)
    {
        ShowVolumeMessage(label, 2);
        return nullptr;
    }
    if (IsUpdateEvent(event))
    {
        Become(&GAME_LOAD_SAVE_STATE_CHART::OPEN_STATE);
        return nullptr;
    }
    return AnswerOther(event, name);
}

// For outcomes that need no message: the chart finishes as soon as the state is entered.
REACTIVE_STATE GAME_LOAD_SAVE_STATE_CHART::FinishOnEntry(REACTIVE_BASE_EVENT &event, const char *name,
                                                         bool it_has_failed)
{
    if (event.Command == REACTIVE_COMMAND_Enter)
    {
        Finish(it_has_failed);
        return nullptr;
    }
    return AnswerOther(event, name);
}

REACTIVE_STATE GAME_LOAD_SAVE_STATE_CHART::OPEN_STATE(REACTIVE_BASE_EVENT &event)
{
    if (event.Command == REACTIVE_COMMAND_Enter)
    {
        // Runs on every entry, retries included, so slots filled by an earlier attempt do not
        // remain in the profile.
        if (GAME_PROFILE *profile = GetProfile())
            profile->ResetAllSlots();
        return nullptr;
    }
    if (IsUpdateEvent(event))
    {
        // The search is made only while no volume is chosen. If it fails, volume 0 is opened below
        // so that its code selects the error state and the message has a volume to name. The index
        // then stays 0, so a retry opens volume 0 without searching again.
        if (VolumeIndex == NO_VALUE)
        {
            if (FindSaveFile())
            {
                Become(&GAME_LOAD_SAVE_STATE_CHART::ACCESSING_STATE);
                return nullptr;
            }
            VolumeIndex = 0;
        }
        const INT32 code = OpenSaveFile();
        if (code == 0)
            Become(&GAME_LOAD_SAVE_STATE_CHART::ACCESSING_STATE);
        else
            BecomeErrorState(code);
        return nullptr;
    }
    return AnswerOther(event, "GAME_LOAD_SAVE_STATE_CHART::OPEN_STATE");
}

REACTIVE_STATE GAME_LOAD_SAVE_STATE_CHART::ACCESSING_STATE(REACTIVE_BASE_EVENT &event)
{
    if (event.Command == REACTIVE_COMMAND_Enter)
    {
        // The message is shown on entry and the reading waits for an update, so the request to
        // show it comes before the file is read.
        ShowPlainMessage("LoadingFile", 0);
        return nullptr;
    }
    if (IsUpdateEvent(event))
    {
        GAME_PROFILE *profile = GetProfile();
        bool it_is_read = true;
        if (profile != nullptr && !File.IsNull())
        {
            // A record that cannot be read is reported and changes nothing.
            const PRIMITIVE_TEXT path = File->GetFilePath();
            // The trap turns an error raised by Load into something that can be tested here.
            // IsErrorPending has to be asked before LeaveErrorTrap, which is reached whether or
            // not the reading failed.
            EnterErrorTrap();
            profile->Load(*File, VolumeIndex);
            if (IsErrorPending())
            {
                it_is_read = false;
                ReportErrorInFile(__FILE__, __LINE__, "could not read save file : %s", path.GetCharacters());
            }
            LeaveErrorTrap();
        }
        // Both are closed before any change of state, so a retry from READ_FAILED_STATE does not
        // meet a file that is still open.
        CloseFile();
        CloseVolume();
        if (!it_is_read)
        {
            Become(&GAME_LOAD_SAVE_STATE_CHART::READ_FAILED_STATE);
            return nullptr;
        }
        // Only a volume whose file was read gets remembered. Corrupted slots do not prevent this,
        // as they are examined afterwards.
        LastUsedVolumeIndex = VolumeIndex;
        if (profile != nullptr && profile->HasCorruptedSlot())
        {
            // The slots are repaired before the player is told, yet DATA_CORRUPTED_STATE still
            // finishes the chart as failed.
            profile->RepairCorruptedSlots();
            Become(&GAME_LOAD_SAVE_STATE_CHART::DATA_CORRUPTED_STATE);
        }
        else
            Become(&GAME_LOAD_SAVE_STATE_CHART::LOAD_OK_STATE);
        return nullptr;
    }
    return AnswerOther(event, "GAME_LOAD_SAVE_STATE_CHART::ACCESSING_STATE");
}

REACTIVE_STATE GAME_LOAD_SAVE_STATE_CHART::LOAD_OK_STATE(REACTIVE_BASE_EVENT &event)
{
    return FinishOnEntry(event, "GAME_LOAD_SAVE_STATE_CHART::LOAD_OK_STATE", false);
}

// Having no save file is a normal outcome: the chart finishes without failure, and the profile
// keeps the slots as OPEN_STATE reset them.
REACTIVE_STATE GAME_LOAD_SAVE_STATE_CHART::NO_DATA_STATE(REACTIVE_BASE_EVENT &event)
{
    return FinishOnEntry(event, "GAME_LOAD_SAVE_STATE_CHART::NO_DATA_STATE", false);
}

// Shares its label with FATAL_ERROR_STATE, but also passes the save size to the text.
REACTIVE_STATE GAME_LOAD_SAVE_STATE_CHART::FAILED_STATE(REACTIVE_BASE_EVENT &event)
{
    return RetryOrGiveUp(event, "GAME_LOAD_SAVE_STATE_CHART::FAILED_STATE", "MemoryCardFatalError", 7, true);
}

REACTIVE_STATE GAME_LOAD_SAVE_STATE_CHART::WRITE_FAILED_STATE(REACTIVE_BASE_EVENT &event)
{
    return RetryOrGiveUp(event, "GAME_LOAD_SAVE_STATE_CHART::WRITE_FAILED_STATE", "SaveFailed", 7, true);
}

REACTIVE_STATE GAME_LOAD_SAVE_STATE_CHART::READ_FAILED_STATE(REACTIVE_BASE_EVENT &event)
{
    return RetryOrGiveUp(event, "GAME_LOAD_SAVE_STATE_CHART::READ_FAILED_STATE", "LoadFailed", 7, true);
}

REACTIVE_STATE GAME_LOAD_SAVE_STATE_CHART::NO_MEMORYCARD_STATE(REACTIVE_BASE_EVENT &event)
{
    return RetryOrGiveUp(event, "GAME_LOAD_SAVE_STATE_CHART::NO_MEMORYCARD_STATE", "NoMemoryCard", 7, true);
}

REACTIVE_STATE GAME_LOAD_SAVE_STATE_CHART::NO_SPACE_STATE(REACTIVE_BASE_EVENT &event)
{
    return RetryOrGiveUp(event, "GAME_LOAD_SAVE_STATE_CHART::NO_SPACE_STATE", "NotEnoughSpace", 7, true);
}

REACTIVE_STATE GAME_LOAD_SAVE_STATE_CHART::NOT_FORMATTED_STATE(REACTIVE_BASE_EVENT &event)
{
    return RetryOrGiveUp(event, "GAME_LOAD_SAVE_STATE_CHART::NOT_FORMATTED_STATE", "NotFormatted", 7, false);
}

REACTIVE_STATE GAME_LOAD_SAVE_STATE_CHART::FATAL_ERROR_STATE(REACTIVE_BASE_EVENT &event)
{
    return RetryOrGiveUp(event, "GAME_LOAD_SAVE_STATE_CHART::FATAL_ERROR_STATE", "MemoryCardFatalError", 7,
                         false);
}

REACTIVE_STATE GAME_LOAD_SAVE_STATE_CHART::WRONG_DEVICE(REACTIVE_BASE_EVENT &event)
{
    return RetryOrGiveUp(event, "GAME_LOAD_SAVE_STATE_CHART::WRONG_DEVICE", "WrongDevice", 0x10000B, false);
}

REACTIVE_STATE GAME_LOAD_SAVE_STATE_CHART::CARD_CORRUPTED_STATE(REACTIVE_BASE_EVENT &event)
{
    return RetryOrGiveUp(event, "GAME_LOAD_SAVE_STATE_CHART::CARD_CORRUPTED_STATE", "CorruptedCard", 0x10000B,
                         false);
}

// Offers no retry: the player's action finishes the chart as failed, whatever answer is selected.
REACTIVE_STATE GAME_LOAD_SAVE_STATE_CHART::DATA_CORRUPTED_STATE(REACTIVE_BASE_EVENT &event)
{
    if (event.Command == REACTIVE_COMMAND_Enter)
    {
        ShowVolumeMessage("CorruptedData", 2);
        return nullptr;
    }
    if (IsActionEvent(event))
    {
        Finish(true);
        return nullptr;
    }
    return AnswerOther(event, "GAME_LOAD_SAVE_STATE_CHART::DATA_CORRUPTED_STATE");
}

REACTIVE_STATE GAME_LOAD_SAVE_STATE_CHART::DATA_MAYBE_CORRUPTED_STATE(REACTIVE_BASE_EVENT &event)
{
    if (event.Command == REACTIVE_COMMAND_Enter)
    {
        ShowVolumeMessage("DataMaybeCorrupted", 9);
        return nullptr;
    }
    if (IsActionEvent(event))
    {
        // Answer 0, or no panel, finishes without failure and another answer finishes as failed.
        // This is the reverse of RetryOrGiveUp, where answer 0 is the failing one.
        Finish(MessagePanel != nullptr && MessagePanel->GetSelectedAnswer() != 0);
        return nullptr;
    }
    return AnswerOther(event, "GAME_LOAD_SAVE_STATE_CHART::DATA_MAYBE_CORRUPTED_STATE");
}

// Differs from FORMAT_SUCCESSED_STATE only in name and label; in both cases OPEN_STATE finds out
// whether the volume can now be used.
REACTIVE_STATE GAME_LOAD_SAVE_STATE_CHART::FORMAT_FAILED_STATE(REACTIVE_BASE_EVENT &event)
{
    return ShowThenReopen(event, "GAME_LOAD_SAVE_STATE_CHART::FORMAT_FAILED_STATE", "FormatFailed");
}

REACTIVE_STATE GAME_LOAD_SAVE_STATE_CHART::FORMAT_SUCCESSED_STATE(REACTIVE_BASE_EVENT &event)
{
    return ShowThenReopen(event, "GAME_LOAD_SAVE_STATE_CHART::FORMAT_SUCCESSED_STATE", "FormatSuccessful");
}
