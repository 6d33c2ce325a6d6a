#pragma once

#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/FILE/persistent_physical_file_pc_xbox.h"

// An output disk file that is written to a temporary file beside its path and replaces the
// file at its path only when it is closed without error: the path always holds either the
// old file or the whole new one. Discarding, or destroying it after a failure, removes the
// temporary file and leaves the old file untouched. Its stream never takes part in a
// flattening record. Errors name the path, not the temporary file.
class PERSISTENT_PHYSICAL_REPLACING_FILE : public PERSISTENT_PHYSICAL_FILE
{
public:
    // A closed file without path.
    PERSISTENT_PHYSICAL_REPLACING_FILE();
    // Closes (and so replaces) when still open without a pending error, else discards.
    ~PERSISTENT_PHYSICAL_REPLACING_FILE() override;

    // Opens without following the flattening state.
    void Open() override;
    // Output opens the temporary file; input opens the path itself.
    void PhysicalOpen() override;
    // Output closes the temporary file and lets it replace the path ("could not write file : "
    // followed by the path when it cannot).
    void PhysicalClose() override;

    // Closes the stream without replacing anything and removes the temporary file.
    void Discard();
    // True once a close has replaced the file at the path.
    bool IsReplaced() const { return ItIsReplaced; }
    // The temporary file of the current output.
    const PRIMITIVE_TEXT &GetTemporaryPath() const { return TemporaryPath; }

    META_DECLARE_CLASS()

private:
    PRIMITIVE_TEXT TemporaryPath;
    bool ItIsReplaced;
};
