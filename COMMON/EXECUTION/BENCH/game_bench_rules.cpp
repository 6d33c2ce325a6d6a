/*
 * Maps drive R to the run folder's PC directory, then mounts the archive through that drive,
 * inside a lambda that initialises a static, so the first call's result, success or failure,
 * answers every later call.
 */
#include "COMMON/EXECUTION/BENCH/game_bench_rules.h"

#include "HOST/FILE/host_path.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

#include <string>

bool MountBenchRules()
{
    static const bool it_is_mounted = []
    {
        // The run folder's PC folder stands for a drive of its own.
        SetHostDriveRoot('R', (std::string(DIZA_RUN_FOLDER) + "/PC").c_str());
        PERSISTENT_SYSTEM::GetInstance().MountInputArchive(PRIMITIVE_TEXT("R:\\diza.pak"), false, true, false,
                                                           false, PRIMITIVE_TEXT());
        // Read before the clear below, which would wipe out the outcome.
        const bool it_succeeded = !IsErrorPending();
        ClearPendingError();
        return it_succeeded;
    }();
    return it_is_mounted;
}
