#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One frame of a call stack.
struct HOST_STACK_FRAME
{
    const void *Address;        // the return address in the frame's function
    std::string ModuleName;     // the program or shared library that holds it; empty when unknown
    std::string SymbolName;     // the function's demangled name; empty when unknown
    std::uint64_t SymbolOffset; // the address minus the function's start; 0 when unknown
};

// The call stack of the calling thread, innermost first, from the caller of this function on,
// after leaving out the given count of further innermost frames; at most 256 frames.
std::vector<HOST_STACK_FRAME> WalkHostCallStack(std::uint32_t skipped_frame_count = 0);
// The demangled form of a symbol name; the name itself when it is not a mangled C++ name.
std::string DemangleHostSymbol(const char *symbol_name);
