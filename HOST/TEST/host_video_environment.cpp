#include "HOST/TEST/host_test_video.h"

#include <gtest/gtest.h>

#include <cstring>

#include <dlfcn.h>
#include <link.h>

namespace
{
int PinDriverModule(dl_phdr_info *information, size_t, void *)
{
    const char *name = information->dlpi_name;
    if (name != nullptr &&
        (std::strstr(name, "/dri/") != nullptr || std::strstr(name, "EGL_mesa") != nullptr ||
         std::strstr(name, "gallium") != nullptr))
    {
        dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
    return 0;
}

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

void KeepGlDriverLoaded()
{
    dl_iterate_phdr(PinDriverModule, nullptr);
}
