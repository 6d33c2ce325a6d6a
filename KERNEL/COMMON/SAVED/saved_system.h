#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/PERSISTENT/persistent_file_path.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"

class SAVED_VOLUME;

// The save layer: hands out the volumes that hold saves, and keeps the header text written at
// the start of every save and the directory of the hard-disk volume.
class SAVED_SYSTEM : public META_OBJECT
{
public:
    // Empty texts.
    SAVED_SYSTEM() = default;
    ~SAVED_SYSTEM() override = default;

    // The singleton, created on first use.
    static SAVED_SYSTEM &GetInstance();
    // The singleton's address, for scripts.
    static UINT64 GetInstanceAddress();
    // Releases the singleton; it must not be used afterwards.
    static void RemoveInstance();
    // Releases the singleton and makes the given system (referenced) the singleton; null leaves
    // none, so the next use makes a new one.
    static void ReplaceInstance(SAVED_SYSTEM *system);

    // One volume: count 1, code 0.
    virtual INT32 GetVolumeCount(INT32 &volume_count);
    // The hard-disk volume for any index, opened on the output directory; on failure nothing
    // is handed out and the code of the open is answered.
    virtual INT32 GetVolume(INT32 index, COUNTED_REF_TO_<SAVED_VOLUME> &volume);
    // "Harddisk" for any index, code 0.
    virtual INT32 GetVolumeName(INT32 index, PRIMITIVE_TEXT &name);
    // The extension of save files, ".sav".
    static const PRIMITIVE_TEXT &GetSaveFileExtension();

    // Copies the directory of the hard-disk volume.
    void SetOutputDirectoryPath(const PERSISTENT_DIRECTORY_PATH &directory)
    {
        OutputDirectoryPath = directory;
    }
    const PRIMITIVE_TEXT &GetOutputDirectoryPath() const { return OutputDirectoryPath; }
    // The text written at the start of every save and compared on loading; empty.
    const PRIMITIVE_TEXT &GetSaveHeaderText() const { return SaveHeaderText; }

    META_DECLARE_CLASS()
    // Registers the static methods and SetOutputDirectoryPath.
    static void RegisterMetaMembers(META_TYPE &type);

private:
    PRIMITIVE_TEXT SaveHeaderText;
    PRIMITIVE_TEXT OutputDirectoryPath;
};
