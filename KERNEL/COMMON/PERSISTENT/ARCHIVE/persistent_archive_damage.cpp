/*
 * Keeps one process-wide handler in an atomic, so it can be swapped on one thread while another
 * reports damage; the notifier loads it once, so the pointer tested is the pointer called.
 */
#include "KERNEL/COMMON/PERSISTENT/ARCHIVE/persistent_archive_damage.h"

#include <atomic>

namespace
{
std::atomic<PERSISTENT_ARCHIVE_DAMAGE_HANDLER> Handler{nullptr};
} // namespace

PERSISTENT_ARCHIVE_DAMAGE_HANDLER SetArchiveDamageHandler(PERSISTENT_ARCHIVE_DAMAGE_HANDLER handler)
{
    return Handler.exchange(handler);
}

void NotifyArchiveDamage(const PRIMITIVE_TEXT &archive_path, const PRIMITIVE_TEXT &entry_path,
                         const char *fault)
{
    const PERSISTENT_ARCHIVE_DAMAGE_HANDLER handler = Handler.load();
    if (handler != nullptr)
        handler(archive_path.GetCharacters(), entry_path.GetCharacters(), fault);
}
