/*
 * Writes the host's walk of the calling thread's stack as text, one line per frame, starting each
 * line with index and address and adding the module and symbol parts only where their names are
 * known.
 */
#include "KERNEL/COMMON/DEBUG/debug_stack_walker.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"

#include "HOST/CRASH/host_stack_walk.h"

#include <cinttypes>
#include <cstdio>

DEBUG_STACK_WALKER &DEBUG_STACK_WALKER::GetInstance()
{
    static DEBUG_STACK_WALKER walker;
    return walker;
}

// Must stay out of line: the 1 added to the skipped count stands for this function's own frame,
// and if it were inlined that 1 would drop a caller's frame instead.
__attribute__((noinline)) void DEBUG_STACK_WALKER::CopyCallStack(PRIMITIVE_TEXT &report,
                                                                 UINT32 skipped_frame_count) const
{
    // The host's walk starts at this function's own frame.
    const std::vector<HOST_STACK_FRAME> frame_table = WalkHostCallStack(skipped_frame_count + 1);
    report = "";
    // Holds only the number and address, then the offset. Names can be of any length, so they go
    // straight into the report.
    char line[64];
    for (size_t index = 0; index < frame_table.size(); ++index)
    {
        const HOST_STACK_FRAME &frame = frame_table[index];
        std::snprintf(line, sizeof(line), "#%d %p", INT32(index), frame.Address);
        report.AppendCharacters(line);
        if (!frame.ModuleName.empty())
        {
            report.AppendCharacter(' ');
            report.AppendCharacters(frame.ModuleName.c_str());
        }
        if (!frame.SymbolName.empty())
        {
            report.AppendCharacters(" (");
            report.AppendCharacters(frame.SymbolName.c_str());
            std::snprintf(line, sizeof(line), "+0x%" PRIx64 ")", frame.SymbolOffset);
            report.AppendCharacters(line);
        }
        report.AppendCharacter('\n');
    }
}

META_DEFINE_NAMED_CLASS(DEBUG_STACK_WALKER, "DEBUG_STACK_WALKER")
