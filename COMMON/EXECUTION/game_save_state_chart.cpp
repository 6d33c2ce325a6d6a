/*
 * Writes the player's profile to a save file on a storage volume, one state at a time. OPEN_STATE
 * opens the volume, checks its room and obtains File; ACCESSING_STATE writes the profile into File
 * and checks that the save exists, then moves to success, write failure or possible corruption.
 * Volume, VolumeIndex and File carry the work between the states. Entering a state shows its
 * message, and the storage work waits for an update event.
 */
#include "COMMON/EXECUTION/game_save_state_chart.h"

#include "COMMON/INFORMATION/game_profile.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/FILE/persistent_physical_replacing_file.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

META_DEFINE_CLASS_BUILDER(GAME_SAVE_STATE_CHART)

void GAME_SAVE_STATE_CHART::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_SAVE_STATE_CHART", sizeof(GAME_SAVE_STATE_CHART),
                        GAME_LOAD_SAVE_STATE_CHART::GetStaticMetaType());
}

GAME_SAVE_STATE_CHART::GAME_SAVE_STATE_CHART(INT32 volume_index) : GAME_LOAD_SAVE_STATE_CHART(volume_index)
{
}

GAME_SAVE_STATE_CHART::~GAME_SAVE_STATE_CHART()
{
    // Must run here, while this class's state overrides can still answer; in the base destructor
    // they would no longer be reached.
    FinalizeCurrentState();
}

INT32 GAME_SAVE_STATE_CHART::GetNeededBlockCount(INT32 block_size)
{
    // Rounds up to whole blocks: if SAVE_BYTE_COUNT were 1000, blocks of 512 would give 1511 / 512
    // = 2. A block size that is not positive gives 0 instead of a division by zero.
    return block_size > 0 ? (block_size + (SAVE_BYTE_COUNT - 1)) / block_size : 0;
}

REACTIVE_STATE GAME_SAVE_STATE_CHART::OPEN_STATE(REACTIVE_BASE_EVENT &event)
{
    if (event.Command == REACTIVE_COMMAND_Enter)
    {
        // A volume chosen by the caller is kept; otherwise the last used one is taken, or volume 0
        // when there is none.
        if (VolumeIndex == NO_VALUE)
            VolumeIndex = GetLastUsedVolumeIndex() != NO_VALUE ? GetLastUsedVolumeIndex() : 0;
        ShowVolumeMessage("AccessingCard", 0);
        return nullptr;
    }
    if (IsUpdateEvent(event))
    {
        INT32 code = OpenVolume();
        if (code != 0)
        {
            BecomeErrorState(code);
            return nullptr;
        }
        INT32 free_block_count = 0;
        INT32 block_size = 0;
        // Each step runs only while the code is 0, so the first failure is the one reported and no
        // file is requested after it.
        code = Volume->GetFreeBlockCount(free_block_count);
        if (code == 0)
            code = Volume->GetBlockSize(block_size);
        if (code == 0 && block_size <= 0)
            code = 3;
        const INT32 needed_block_count = GetNeededBlockCount(block_size);
        bool it_exists = false;
        if (code == 0)
            code = Volume->Exists(it_exists, PRIMITIVE_TEXT(SAVE_FILE_NAME));
        // An existing save is overwritten in place of its own room.
        if (code == 0 && !it_exists && free_block_count < needed_block_count)
            code = 8;
        if (code == 0)
            code = Volume->Save(PRIMITIVE_TEXT(SAVE_FILE_NAME), needed_block_count, File);
        if (code == 0)
            Become(&GAME_LOAD_SAVE_STATE_CHART::ACCESSING_STATE);
        else
        {
            // Unlike a failed OpenVolume above, these failures come after the volume was opened,
            // so it is closed before the error state.
            CloseVolume();
            BecomeErrorState(code);
        }
        return nullptr;
    }
    return AnswerOther(event, "GAME_SAVE_STATE_CHART::OPEN_STATE");
}

REACTIVE_STATE GAME_SAVE_STATE_CHART::ACCESSING_STATE(REACTIVE_BASE_EVENT &event)
{
    if (event.Command == REACTIVE_COMMAND_Enter)
    {
        ShowPlainMessage("SavingFile", 0);
        return nullptr;
    }
    if (IsUpdateEvent(event))
    {
        GAME_PROFILE *profile = GetProfile();
        bool it_is_written = !File.IsNull() && profile != nullptr;
        if (it_is_written)
        {
            const PRIMITIVE_TEXT path = File->GetFilePath();
            // Inside the trap, errors from writing are left pending for the tests below. Close
            // runs only after a clean write and can itself fail, hence the second test.
            EnterErrorTrap();
            profile->Save(*File);
            if (!IsErrorPending())
                File->Close();
            if (IsErrorPending())
            {
                it_is_written = false;
                ReportErrorInFile(__FILE__, __LINE__, "could not write save file : %s", path.GetCharacters());
            }
            LeaveErrorTrap();
        }
        if (!it_is_written)
        {
            // The half-written save never replaces the previous one.
            if (auto *replacing_file = dynamic_cast<PERSISTENT_PHYSICAL_REPLACING_FILE *>(File.Get()))
                replacing_file->Discard();
            // Comes after Discard, which needs the file still referenced.
            File.Reset();
            Become(&GAME_LOAD_SAVE_STATE_CHART::WRITE_FAILED_STATE);
            return nullptr;
        }
        File.Reset();
        SetLastUsedVolumeIndex(VolumeIndex);
        bool it_exists = false;
        // The flag starts false, so a missing volume or a query that leaves it unset ends in the
        // corrupted state. Code 11 leads there too, even when the file exists.
        const INT32 code = Volume.IsNull() ? 3 : Volume->Exists(it_exists, PRIMITIVE_TEXT(SAVE_FILE_NAME));
        if (it_exists && code != 11)
            Become(&GAME_SAVE_STATE_CHART::SAVE_OK_STATE);
        else
            Become(&GAME_LOAD_SAVE_STATE_CHART::DATA_MAYBE_CORRUPTED_STATE);
        return nullptr;
    }
    return AnswerOther(event, "GAME_SAVE_STATE_CHART::ACCESSING_STATE");
}

REACTIVE_STATE GAME_SAVE_STATE_CHART::DATA_MAYBE_CORRUPTED_STATE(REACTIVE_BASE_EVENT &event)
{
    return RetryOrGiveUp(event, "GAME_SAVE_STATE_CHART::DATA_MAYBE_CORRUPTED_STATE", "SaveFailed", 7, false);
}

REACTIVE_STATE GAME_SAVE_STATE_CHART::SAVE_OK_STATE(REACTIVE_BASE_EVENT &event)
{
    if (event.Command == REACTIVE_COMMAND_Enter)
    {
        // The career mark is cleared here, after the file was found on the volume, so a failed
        // save leaves it set.
        if (GAME_PROFILE *profile = GetProfile())
            profile->GetCurrentJudoka().SetCareerTouched(false);
        ShowPlainMessage("SaveSuccessful", 2);
        return nullptr;
    }
    if (IsActionEvent(event))
    {
        Finish(false);
        return nullptr;
    }
    return AnswerOther(event, "GAME_SAVE_STATE_CHART::SAVE_OK_STATE");
}
