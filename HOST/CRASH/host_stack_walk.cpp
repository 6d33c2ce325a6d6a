/*
 * Collects the calling thread's return addresses with backtrace, then has dladdr name the module
 * and symbol around each one and demangles the symbol for the frame's text.
 */
#include "HOST/CRASH/host_stack_walk.h"

#include <cstdlib>

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

std::string DemangleHostSymbol(const char *symbol_name)
{
    int status = 0;
    // With no buffer passed in, the result is allocated with malloc, so it is copied and then
    // released with free, not delete.
    char *demangled = abi::__cxa_demangle(symbol_name, nullptr, nullptr, &status);
    if (demangled == nullptr)
        return symbol_name;
    std::string result = demangled;
    std::free(demangled);
    return result;
}

// Kept out of line so that it has a frame of its own, which the search below recognises by the
// function's start address.
__attribute__((noinline)) std::vector<HOST_STACK_FRAME> WalkHostCallStack(std::uint32_t skipped_frame_count)
{
    // One entry more than the 256 promised frames, for this function's own.
    void *addresses[257];
    const int count = backtrace(addresses, 257);
    // The walk starts after this function's own frame (interposed walkers may come before it).
    int first = 1;
    for (int index = 0; index < count; ++index)
    {
        Dl_info information;
        if (dladdr(addresses[index], &information) != 0 &&
            information.dli_saddr == reinterpret_cast<void *>(&WalkHostCallStack))
        {
            first = index + 1;
            break;
        }
    }
    std::vector<HOST_STACK_FRAME> frames;
    // With the own frame at index 0 and a skip of 2, the first frame kept is index 3.
    for (int index = first + int(skipped_frame_count); index < count; ++index)
    {
        HOST_STACK_FRAME frame;
        frame.Address = addresses[index];
        frame.SymbolOffset = 0;
        Dl_info information;
        if (dladdr(addresses[index], &information) != 0)
        {
            if (information.dli_fname != nullptr)
                frame.ModuleName = information.dli_fname;
            if (information.dli_sname != nullptr)
            {
                frame.SymbolName = DemangleHostSymbol(information.dli_sname);
                frame.SymbolOffset = std::uint64_t(static_cast<const char *>(addresses[index]) -
                                                   static_cast<const char *>(information.dli_saddr));
            }
        }
        frames.push_back(frame);
    }
    return frames;
}
