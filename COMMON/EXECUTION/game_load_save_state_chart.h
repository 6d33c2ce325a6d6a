#pragma once

#include "COMMON/EXECUTION/game_long_operation_state_chart.h"
#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"
#include "KERNEL/COMMON/PERSISTENT/persistent_file_ref.h"
#include "KERNEL/COMMON/SAVED/saved_volume.h"

class GAME_PROFILE;

// Loads the player's profile from the save file "diza" of a save volume, and defines every
// state of the save device: each device result code leads to a state that shows its message
// and lets the player try again or give up.
class GAME_LOAD_SAVE_STATE_CHART : public GAME_LONG_OPERATION_STATE_CHART
{
public:
    // The save file's name.
    static constexpr const char *SAVE_FILE_NAME = "diza";
    // Bytes reserved for the save file, and their count in kilobytes as messages state it.
    static constexpr INT32 SAVE_BYTE_COUNT = 95232;
    static constexpr INT32 SAVE_KILOBYTE_COUNT = 93;

    // The chart of the volume; NO_VALUE chooses one.
    explicit GAME_LOAD_SAVE_STATE_CHART(INT32 volume_index = NO_VALUE);
    // Closes the open file and volume and finalizes the chart.
    ~GAME_LOAD_SAVE_STATE_CHART() override;

    // Links the player's profile the operation loads into or saves (null for none).
    void SetProfile(GAME_PROFILE *profile);

    // The device states, in order.
    virtual REACTIVE_STATE OPEN_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE FAILED_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE WRITE_FAILED_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE READ_FAILED_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE NO_MEMORYCARD_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE NOT_FORMATTED_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE DATA_CORRUPTED_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE DATA_MAYBE_CORRUPTED_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE ACCESSING_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE LOAD_OK_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE NO_SPACE_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE FATAL_ERROR_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE NO_DATA_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE WRONG_DEVICE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE CARD_CORRUPTED_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE FORMAT_FAILED_STATE(REACTIVE_BASE_EVENT &event);
    virtual REACTIVE_STATE FORMAT_SUCCESSED_STATE(REACTIVE_BASE_EVENT &event);

    // Goes to the state of a device result code; other codes change nothing.
    void BecomeErrorState(INT32 code);
    // Opens the volume of the volume index; answers the device's code.
    INT32 OpenVolume();
    // Closes the stream of the open file and drops it.
    void CloseFile();
    // Closes the open file, then the volume, and drops it.
    void CloseVolume();
    // Opens the volume and its save file for input; 2 when the volume holds none. On 0 and 11
    // the volume and the file stay open, else both are closed.
    INT32 OpenSaveFile();
    // Opens the save file of the last used volume, then of each other volume from 0; true with
    // the first that opens (its index kept), else false with the index as it was.
    bool FindSaveFile();

    // Returns the volume index, the open volume and the open file.
    INT32 GetVolumeIndex() const { return VolumeIndex; }
    SAVED_VOLUME *GetVolume() const { return Volume.Get(); }
    PERSISTENT_FILE *GetFile() const { return File.Get(); }
    // The volume last loaded from or saved to, NO_VALUE before any; kept across operations.
    static INT32 GetLastUsedVolumeIndex();
    static void SetLastUsedVolumeIndex(INT32 volume_index);

    META_DECLARE_CLASS()

protected:
    REACTIVE_STATE GetFirstState() override { return &GAME_LOAD_SAVE_STATE_CHART::OPEN_STATE; }
    // Returns the linked profile, null when none.
    GAME_PROFILE *GetProfile() const;
    // The volume's name in the language in use: its translation as a label ("Harddisk"), else the
    // name itself.
    FOREIGN_TEXT GetVolumeText() const;
    // Shows the label translated with the volume's name in the language in use as "slot", answer
    // 0 first.
    void ShowVolumeMessage(const char *label, INT32 kind);
    // The same with "size" the save's kilobytes as well.
    void ShowVolumeSizeMessage(const char *label, INT32 kind);
    // Answers the events of a state that shows a message and, once answered, tries again
    // (answer other than 0) or gives up as failed.
    REACTIVE_STATE RetryOrGiveUp(REACTIVE_BASE_EVENT &event, const char *name, const char *label, INT32 kind,
                                 bool it_shows_size);
    // Answers the events of a state that shows a message and, at the next update, opens the
    // volume again.
    REACTIVE_STATE ShowThenReopen(REACTIVE_BASE_EVENT &event, const char *name, const char *label);
    // Answers the events of a state whose entry finishes the operation.
    REACTIVE_STATE FinishOnEntry(REACTIVE_BASE_EVENT &event, const char *name, bool it_has_failed);
    // Answers the name and parent of a state, and the Process of events it leaves unhandled.
    static REACTIVE_STATE AnswerOther(REACTIVE_BASE_EVENT &event, const char *name);

    INT32 VolumeIndex;
    COUNTED_REF_TO_<SAVED_VOLUME> Volume;
    PERSISTENT_FILE_REF File;
    COUNTED_LINK_TO_<GAME_PROFILE> Profile;
};
