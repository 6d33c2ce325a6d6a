#include "KERNEL/COMMON/PERSISTENT/ARCHIVE/persistent_archive_file.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/FILE/persistent_physical_file_pc_xbox.h"
#include "KERNEL/COMMON/PERSISTENT/persistent_file_path.h"

PERSISTENT_ARCHIVE_FILE::PERSISTENT_ARCHIVE_FILE()
{
}

PERSISTENT_ARCHIVE_FILE::PERSISTENT_ARCHIVE_FILE(const PRIMITIVE_TEXT &archive_path,
                                                 const PRIMITIVE_TEXT &logical_path, INT32 first_byte_index,
                                                 INT32 stored_byte_count)
    : PERSISTENT_FILE(archive_path, first_byte_index, stored_byte_count),
      ArchiveFileName(PERSISTENT_FILE_PATH::GetFileName(archive_path)), LogicalFilePath(logical_path)
{
    PERSISTENT_SYSTEM::GetInstance().FindArchiveFile(ArchiveFile, ArchiveFileName);
}

PERSISTENT_ARCHIVE_FILE::~PERSISTENT_ARCHIVE_FILE()
{
    if (ItIsOpen())
        CloseBase();
}

bool PERSISTENT_ARCHIVE_FILE::HasOpenArchive(const char *message)
{
    if (!ArchiveFile.IsNull() && ArchiveFile->ItIsOpen())
        return true;
    RaisePersistentFileError(__FILE__, __LINE__, message, PhysicalFilePath);
    return false;
}

void PERSISTENT_ARCHIVE_FILE::PhysicalOpen()
{
    if (ArchiveFile.IsNull())
        PERSISTENT_SYSTEM::GetInstance().FindArchiveFile(ArchiveFile, ArchiveFileName);
}

void PERSISTENT_ARCHIVE_FILE::PhysicalClose()
{
    ArchiveFile.Reset();
}

void PERSISTENT_ARCHIVE_FILE::PhysicalRead(void *bytes, INT32 count, INT32 &byte_index)
{
    const INT32 start = byte_index;
    byte_index += count;
    if (!HasOpenArchive("could not read file : "))
        return;
    ArchiveFile->SetByteIndex(PhysicalFirstByteIndex + start);
    ArchiveFile->ReadBytes(bytes, count);
}

void PERSISTENT_ARCHIVE_FILE::PhysicalWrite(const void *bytes, INT32 count, INT32 &byte_index)
{
    const INT32 start = byte_index;
    byte_index += count;
    if (!HasOpenArchive("could not write file : "))
        return;
    ArchiveFile->SetByteIndex(PhysicalFirstByteIndex + start);
    ArchiveFile->WriteBytes(bytes, count);
}

META_DEFINE_CLASS_BUILDER(PERSISTENT_ARCHIVE_FILE)

void PERSISTENT_ARCHIVE_FILE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "PERSISTENT_ARCHIVE_FILE", sizeof(PERSISTENT_ARCHIVE_FILE),
                        PERSISTENT_FILE::GetStaticMetaType());
}
