/*
 * Registers, during static initialization, a global gtest environment that picks the video driver
 * before any test runs.
 */
#include "HOST/TEST/host_test_video.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace
{
class VIDEO_ENVIRONMENT : public testing::Environment
{
public:
    void SetUp() override
    {
        UseOffscreenVideoForTests();
        // RTLD_NODELETE keeps the library mapped even after its last close.
        dlopen("libEGL_mesa.so.0", RTLD_NOW | RTLD_NODELETE);
    }
};

testing::Environment *const Environment = testing::AddGlobalTestEnvironment(new VIDEO_ENVIRONMENT);
} // namespace
