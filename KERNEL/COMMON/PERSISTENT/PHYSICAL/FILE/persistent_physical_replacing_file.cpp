/*
 * Routes output through a temporary file and leaves input to the base class. PhysicalOpen picks
 * the temporary path, and PhysicalClose moves that file over the real one. An error pending after
 * the base close means deletion instead.
 */
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/FILE/persistent_physical_replacing_file.h"

#include "HOST/FILE/host_file_system.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/persistent_physical_system.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

PERSISTENT_PHYSICAL_REPLACING_FILE::PERSISTENT_PHYSICAL_REPLACING_FILE() : ItIsReplaced(false)
{
}

PERSISTENT_PHYSICAL_REPLACING_FILE::~PERSISTENT_PHYSICAL_REPLACING_FILE()
{
    if (ItIsOpen() && !IsErrorPending())
        Close();
    if (ItIsOpen())
        Discard();
}

void PERSISTENT_PHYSICAL_REPLACING_FILE::Open()
{
    META_STREAM::Open();
}

void PERSISTENT_PHYSICAL_REPLACING_FILE::PhysicalOpen()
{
    // Reset on each open, so a reused object does not report the replacement of an earlier output.
    ItIsReplaced = false;
    if (!ItIsOutput())
    {
        PERSISTENT_PHYSICAL_FILE::PhysicalOpen();
        return;
    }
    TemporaryPath = GetPhysicalTemporaryPath(PhysicalFilePath);
    OpenDiskFile(TemporaryPath, __FILE__, __LINE__, __LINE__);
}

void PERSISTENT_PHYSICAL_REPLACING_FILE::PhysicalClose()
{
    // The base close comes first, because an error it raises must reach the check below and keep
    // the old file in place.
    PERSISTENT_PHYSICAL_FILE::PhysicalClose();
    if (!ItIsOutput())
        return;
    if (IsErrorPending())
    {
        DeleteHostFile(TemporaryPath.GetCharacters());
        return;
    }
    ItIsReplaced = ReplacePhysicalFile(TemporaryPath, PhysicalFilePath);
    if (!ItIsReplaced)
        RaisePersistentFileError(__FILE__, __LINE__, "could not write file : ", PhysicalFilePath);
}

void PERSISTENT_PHYSICAL_REPLACING_FILE::Discard()
{
    if (!ItIsOpen())
        return;
    const bool it_is_output = ItIsOutput();
    CloseBase();
    // The disk file itself goes with the object; removing its name is enough here.
    if (it_is_output)
        DeleteHostFile(TemporaryPath.GetCharacters());
}

META_DEFINE_NAMED_CLASS(PERSISTENT_PHYSICAL_REPLACING_FILE, "PERSISTENT_PHYSICAL_REPLACING_FILE")
