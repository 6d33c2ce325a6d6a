#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"

// The call-stack walker of the current process, with symbol look-up; one static instance.
class DEBUG_STACK_WALKER : public META_COUNTED_OBJECT
{
public:
    // Returns the static walker, constructed on the first call; it lives until the process ends.
    static DEBUG_STACK_WALKER &GetInstance();

    // report = the calling thread's call stack, innermost first, after leaving out the given
    // count of further innermost frames: one line "#<index> <address> <module> (<function>+0x<offset>)"
    // per frame, the parts that are unknown left out.
    void CopyCallStack(PRIMITIVE_TEXT &report, UINT32 skipped_frame_count) const;

    // Declared by name and byte count only.
    META_DECLARE_CLASS()
};
