/*
 * Supplies the type description of DEBUG_DEFAULT_RENDERER, which gives its name and size and
 * refers to its base by name.
 */
#include "KERNEL/COMMON/DEBUG/debug_default_renderer.h"

const META_TYPE_DESCRIPTION &DEBUG_DEFAULT_RENDERER::GetTypeDescription()
{
    // As a constexpr static it needs no construction at run time, and the returned reference stays
    // valid throughout the program.
    static constexpr META_TYPE_DESCRIPTION description = {"DEBUG_DEFAULT_RENDERER",
                                                          sizeof(DEBUG_DEFAULT_RENDERER),
                                                          META_TYPE_FLAG_Object,
                                                          "DEBUG_RENDERER",
                                                          0,
                                                          nullptr,
                                                          nullptr,
                                                          true};
    return description;
}
