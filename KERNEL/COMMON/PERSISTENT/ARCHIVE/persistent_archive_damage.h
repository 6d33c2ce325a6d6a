#pragma once

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"

// What the file system does on finding an archive damaged: a table that does not read or does
// not match its checksum, an entry whose stored bytes are not those the archive was made with,
// a compressed entry or flattened data that does not inflate. The handler, when one is set, is
// told first; a program that cannot go on without its data stops there. Without a handler (or
// when it returns) the reader raises its own error and goes on as before.

// Told the archive's physical path, the entry's logical path ("" for the table) and the fault.
typedef void (*PERSISTENT_ARCHIVE_DAMAGE_HANDLER)(const char *archive_path, const char *entry_path,
                                                  const char *fault);

// Sets the handler (null for none); answers the one it replaces.
PERSISTENT_ARCHIVE_DAMAGE_HANDLER SetArchiveDamageHandler(PERSISTENT_ARCHIVE_DAMAGE_HANDLER handler);
// Tells the handler, when one is set, that the archive's entry (or its table, for an empty
// entry path) is damaged.
void NotifyArchiveDamage(const PRIMITIVE_TEXT &archive_path, const PRIMITIVE_TEXT &entry_path,
                         const char *fault);
