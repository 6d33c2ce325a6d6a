#include "TOOLS/DATA/CHECKER/data_flattened_archive_checker.h"

#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/persistent_physical_system.h"
#include "KERNEL/COMMON/PERSISTENT/persistent_memory_stream.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "TOOLS/DATA/BUILDER/data_flatten_loader.h"
#include "TOOLS/DATA/READER/data_pack_list.h"
#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_model_pool_scope.h"
#include "TOOLS/DATA/data_report.h"

#include <string>
#include <vector>

namespace
{
// The folder, inside the run folder, where each flattened archive is read alone.
constexpr const char *CHECK_FOLDER_PATH = ".\\datatool_flattened_check\\";

// The bytes of the objects' graphs as the meta stream writes them; "" when they cannot be
// written.
std::string GetSerializedBytes(const std::vector<META_OBJECT_REF> &objects)
{
    std::string bytes;
    for (const META_OBJECT_REF &object : objects)
    {
        PERSISTENT_MEMORY_STREAM stream;
        EnterErrorTrap();
        stream.OpenMetaOutput(false);
        META_OBJECT_REF written = object;
        if (!IsErrorPending())
            META_OBJECT_REF::GetStaticMetaType()->Serialize(&written, stream);
        if (!IsErrorPending())
            stream.Close();
        const bool it_is_written = !IsErrorPending();
        ClearPendingError();
        LeaveErrorTrap();
        if (!it_is_written)
            return "";
        const PRIMITIVE_ROPE_OF_<UINT8> &rope = stream.GetByteRope();
        for (INT32 index = 0; index < rope.GetItemCount(); ++index)
            bytes.push_back(char(rope[index]));
    }
    return bytes;
}

// Copies the file of the path below PC into the check folder; false when it cannot.
bool CopyToCheckFolder(const std::string &path)
{
    return PERSISTENT_PHYSICAL_SYSTEM::CopyFile(GetPrimitiveText(".\\PC\\" + path),
                                                GetPrimitiveText(CHECK_FOLDER_PATH + GetPathFileName(path)));
}

// Removes the check folder's copies and the folder.
void RemoveCheckFolder(const DATA_FLATTENED_ARCHIVE &archive)
{
    for (const std::string &path : {archive.Path, archive.RecordPath})
        PERSISTENT_PHYSICAL_SYSTEM::DeleteFile(GetPrimitiveText(CHECK_FOLDER_PATH + GetPathFileName(path)));
    PERSISTENT_PHYSICAL_SYSTEM::RemoveDirectory(PRIMITIVE_TEXT(CHECK_FOLDER_PATH));
}
// Appends the faults of the flattened archive, read from the physical folder (ending with '\')
// that holds it and its record with no plain archive beside them, against its plain archive
// mounted in the file system.
void CheckArchive(std::vector<std::string> &faults, const DATA_FLATTENED_ARCHIVE &archive,
                  const std::string &folder_path)
{
    const std::string name = GetPathFileName(archive.Path);
    std::vector<META_OBJECT_REF> plain_objects;
    std::vector<std::string> plain_faults;
    LoadFlattenedObjects(plain_objects, plain_faults, *archive.Loader, name);
    if (!plain_faults.empty())
    {
        for (const std::string &fault : plain_faults)
            faults.push_back("from the plain archive, " + fault);
        return;
    }

    PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
    const std::string flattened_path = folder_path + name;
    const PERSISTENT_FILE_PATH flattened(flattened_path.c_str());
    system.MountFirstEnabledInputArchive(flattened);
    if (IsErrorPending())
    {
        faults.push_back("does not mount alone: " + TakeError());
        system.UnmountArchive(flattened);
        ClearPendingError();
        return;
    }
    std::vector<META_OBJECT_REF> objects;
    const size_t fault_count = faults.size();
    LoadFlattenedObjects(objects, faults, *archive.Loader, name);
    system.UnmountArchive(flattened);
    ClearPendingError();
    if (faults.size() == fault_count && GetSerializedBytes(objects) != GetSerializedBytes(plain_objects))
        faults.push_back("loads other objects than its plain archive " + GetPathFileName(archive.SourcePath));
}
} // namespace

bool DATA_FLATTENED_ARCHIVE_CHECKER::Check(DATA_REPORT &report, const DATA_PACK_LIST &packs)
{
    if (packs.GetFlattenedArchives().empty())
        return true;
    const DATA_MODEL_POOL_SCOPE pools;
    bool it_is_sound = true;
    for (const DATA_FLATTENED_ARCHIVE &archive : packs.GetFlattenedArchives())
    {
        // A missing file is the PC folder's fault, reported there.
        if (!PERSISTENT_PHYSICAL_SYSTEM::HasFile(GetPrimitiveText(".\\PC\\" + archive.Path)))
        {
            it_is_sound = false;
            continue;
        }
        std::vector<std::string> faults;
        if (!PERSISTENT_PHYSICAL_SYSTEM::CreateDirectoryPath(PRIMITIVE_TEXT(CHECK_FOLDER_PATH)) ||
            !CopyToCheckFolder(archive.Path) || !CopyToCheckFolder(archive.RecordPath))
            faults.push_back(std::string("cannot be copied into ") + CHECK_FOLDER_PATH);
        else
            CheckArchive(faults, archive, CHECK_FOLDER_PATH);
        RemoveCheckFolder(archive);
        for (const std::string &fault : faults)
            report.AddRunError("PC/" + GetSlashPath(archive.Path), fault);
        it_is_sound = it_is_sound && faults.empty();
    }
    return it_is_sound;
}
