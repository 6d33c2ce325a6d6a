#include "HOST/TEST/host_test_video.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace
{
// Keeps Mesa's EGL driver loaded for the whole test program. SDL loads and unloads it with
// every GL window; what the driver keeps for the life of the process would otherwise be
// reported as leaked, from an unloaded module that no suppression can name.
class VIDEO_ENVIRONMENT : public testing::Environment
{
public:
    void SetUp() override
    {
        UseOffscreenVideoForTests();
        dlopen("libEGL_mesa.so.0", RTLD_NOW | RTLD_NODELETE);
    }
};

testing::Environment *const Environment = testing::AddGlobalTestEnvironment(new VIDEO_ENVIRONMENT);
} // namespace
