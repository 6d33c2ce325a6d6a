#pragma once

#include <string>

class DATA_PACK_LIST;
class DATA_REPORT;

// Checks the effect files that the mounted file system serves: each ".fx" entry of the packs
// reads and compiles through the engine's effect, on a recording device when the graphic system
// has no device of its own.
class DATA_EFFECT_CHECKER
{
public:
    // Reports each effect that does not compile, with the compiler's message, or holds no
    // technique; false when there was any. Leaves the graphic system's device as it was.
    static bool Check(DATA_REPORT &report, const DATA_PACK_LIST &packs);
    // Compiles the effect of the logical path on the graphic system's device; "" when it
    // compiles with a technique, else why not ("does not compile: ..." or "holds no technique").
    static std::string CompileEffect(const std::string &logical_path);
};
