#pragma once

#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/FILE/persistent_physical_file_pc_xbox.h"

// A file on a remote drive, named by a remote path "<NAME>:rest". Its open maps the path to a
// drive path and opens that as a disk file; everything else is the disk file's.
class PERSISTENT_REMOTE_FILE : public PERSISTENT_PHYSICAL_FILE
{
public:
    // A closed file without path.
    PERSISTENT_REMOTE_FILE() = default;
    // A closed file of the remote path.
    explicit PERSISTENT_REMOTE_FILE(const PRIMITIVE_TEXT &path);

    // Reports ":FORBIDDEN:" to the check reporter (execution goes on), then opens the drive
    // path of PhysicalFilePath as a disk file.
    void PhysicalOpen() override;

    // The drive path of a remote path: the drive name before the first ':' with its angle
    // brackets gives the letter, its middle character when it is three characters long ("<E>")
    // and 'Z' otherwise; the letter is followed by the first ':' and the rest.
    static PRIMITIVE_TEXT GetDrivePath(const PRIMITIVE_TEXT &remote_path);

    META_DECLARE_CLASS()
};
