/*
 * Keeps loaded motions in one shared table, so that a name is read from disk on a miss and found
 * in memory after that. A request searches the array, and on a miss reads the motion file, appends
 * the motion and then reads its events. File work runs inside an error trap, which turns a failure
 * into a report and a false result. The slot of the table also records shutdown, after which no
 * new table is made.
 */
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_table.h"

#include "KERNEL/COMMON/META/STREAM/meta_stream.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

#include <cstdint>

namespace
{
// The slot of the table: null, the table, or the shut-down mark.
VARIABLE_MOTION_TABLE *Instance = nullptr;

VARIABLE_MOTION_TABLE *GetDeadInstance()
{
    // This address is a mark to compare with, not to dereference. It differs from null, so a table
    // not yet made can be told from one that is gone.
    return reinterpret_cast<VARIABLE_MOTION_TABLE *>(std::uintptr_t(0xFFFFFFFFu));
}

// The path of a motion's file: its name followed by the ending.
PRIMITIVE_TEXT GetMotionPath(const char *name, const char *ending)
{
    PRIMITIVE_TEXT path(name);
    path.AppendCharacters(ending);
    return path;
}

// Runs the reading in a guarded region; a failure is reported with the path and cleared.
template <typename WORK> bool RunMotionReading(const PRIMITIVE_TEXT &path, const WORK &work)
{
    // With an error already pending the work is refused, since the test after it could not tell
    // that error from a new one.
    if (IsErrorPending())
        return false;
    EnterErrorTrap();
    work();
    // The result is taken before the trap is left, because leaving it clears the error.
    const bool it_is_read = !IsErrorPending();
    if (!it_is_read)
        ReportErrorInFile(__FILE__, __LINE__, "could not read motion file %s : %s", path.GetCharacters(),
                          GetPendingError()->GetMessage());
    LeaveErrorTrap();
    return it_is_read;
}
} // namespace

REGISTER_MODULE_SHUTDOWN(VARIABLE_MOTION_TABLE::RemoveInstance, "VARIABLE_MOTION_TABLE", "MEMORY",
                         "QOR_KERNEL");

VARIABLE_MOTION_TABLE *VARIABLE_MOTION_TABLE::GetInstance()
{
    if (Instance == GetDeadInstance())
        return nullptr;
    if (Instance == nullptr)
    {
        Instance = new VARIABLE_MOTION_TABLE;
        Instance->AddReference();
    }
    return Instance;
}

void VARIABLE_MOTION_TABLE::RemoveInstance()
{
    VARIABLE_MOTION_TABLE *old_instance = Instance;
    // The mark is set before the release, so a call to GetInstance made while the table is being
    // destroyed gets null. A second removal finds the mark and releases nothing.
    Instance = GetDeadInstance();
    if (old_instance != nullptr && old_instance != GetDeadInstance())
        old_instance->Release();
}

bool VARIABLE_MOTION_TABLE::FindMotion(INT32 &index, const PRIMITIVE_NAME &name) const
{
    for (index = 0; index < MotionArray.GetItemCount(); ++index)
    {
        if (MotionArray[index]->Name == name)
            return true;
    }
    return false;
}

VARIABLE_MOTION *VARIABLE_MOTION_TABLE::GetMotion(const PRIMITIVE_NAME &name)
{
    INT32 index = 0;
    if (FindMotion(index, name))
        return MotionArray[index].Get();
    const PRIMITIVE_TEXT path = GetMotionPath(name.GetNameCharacters(), ".bin");
    VARIABLE_MOTION_REF motion;
    const bool it_is_read =
        RunMotionReading(path,
                         [&]
                         {
                             PERSISTENT_FILE_REF file = PERSISTENT_SYSTEM::GetInstance().OpenInputFile(path);
                             // Errors stay pending instead of being thrown, so each later step
                             // first checks that none has come up. A reading can also end without
                             // an error and leave the reference null, which is raised as an error
                             // here.
                             if (!IsErrorPending())
                                 file->OpenMetaInput();
                             if (!IsErrorPending())
                                 VARIABLE_MOTION_REF::GetStaticMetaType()->Serialize(&motion, *file);
                             if (!IsErrorPending())
                                 file->Close();
                             if (!IsErrorPending() && motion.IsNull())
                                 RAISE_ERROR(PRIMITIVE_DATA_ERROR, "no motion in file");
                         });
    if (!it_is_read)
        return nullptr;
    // The name asked for replaces the stored one; otherwise FindMotion could miss this motion next
    // time and load it again.
    motion->Name = name;
    MotionArray.AppendItem(motion);
    const PRIMITIVE_TEXT events_path = GetMotionPath(name.GetNameCharacters(), "_events.txt");
    // The result is ignored: the motion is already in the table and is returned even when its
    // events fail to read.
    if (PERSISTENT_SYSTEM::GetInstance().HasInputFile(events_path))
        RunMotionReading(events_path, [&] { motion->ReadEvents(events_path); });
    return motion.Get();
}

bool VARIABLE_MOTION_TABLE::LoadMotionList(const PRIMITIVE_TEXT &name)
{
    const PRIMITIVE_TEXT path = GetMotionPath(name.GetCharacters(), ".bin");
    return RunMotionReading(path,
                            [&]
                            {
                                PERSISTENT_FILE_REF file =
                                    PERSISTENT_SYSTEM::GetInstance().OpenInputFile(path);
                                if (!IsErrorPending())
                                    file->OpenMetaInput();
                                const INT32 count = IsErrorPending() ? 0 : file->ReadInt32();
                                for (INT32 index = 0; index < count && !IsErrorPending(); ++index)
                                {
                                    VARIABLE_MOTION_REF motion;
                                    VARIABLE_MOTION_REF::GetStaticMetaType()->Serialize(&motion, *file);
                                    if (IsErrorPending())
                                        break;
                                    if (motion.IsNull())
                                        RAISE_ERROR(PRIMITIVE_DATA_ERROR, "no motion in motion list entry");
                                    else
                                        MotionArray.AppendItem(motion);
                                }
                                if (!IsErrorPending())
                                    file->Close();
                            });
}

void VARIABLE_MOTION_TABLE::ReloadEvents()
{
    LogText("RELOADING MOTION EVENTS...\n");
    PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
    for (INT32 index = 0; index < MotionArray.GetItemCount(); ++index)
    {
        VARIABLE_MOTION &motion = *MotionArray[index];
        const PRIMITIVE_TEXT events_path = GetMotionPath(motion.Name.GetNameCharacters(), "_events.txt");
        if (!system.HasInputFile(events_path))
            continue;
        // The old events go before the reading, so they do not come back if it fails.
        motion.EventTable.SetItemCount(0);
        RunMotionReading(events_path, [&] { motion.ReadEvents(events_path); });
    }
}

void VARIABLE_MOTION_TABLE::PurgeUnusedMotions()
{
    // Going backwards, a removal shifts just the motions already looked at: taking out index 1 of
    // 3 moves the last to 1, and index 0 comes next.
    for (INT32 index = MotionArray.GetItemCount() - 1; index >= 0; --index)
    {
        // A count of 1 is the table's own reference, so a caller keeping a motion across a purge
        // needs a reference too.
        if (MotionArray[index]->GetReferenceCount() == 1)
            MotionArray.ResizeRange(index, 1, 0);
    }
}

META_DEFINE_NAMED_CLASS(VARIABLE_MOTION_TABLE, "VARIABLE_MOTION_TABLE")
