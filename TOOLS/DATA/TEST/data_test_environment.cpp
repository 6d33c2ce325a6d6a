#include "HOST/TEST/host_test_video.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "TOOLS/DATA/PICTURE/data_arena_picture_stage.h"

#include <gtest/gtest.h>

namespace
{
// The data tool's tests run with the modules started as the tool starts them: the types, the
// script grammars and the singletons that the game's readers use. The arenas' pictures drawn by
// one test's build serve the later builds of the same arenas in the process.
class DATA_TEST_ENVIRONMENT : public testing::Environment
{
public:
    void SetUp() override
    {
        UseOffscreenVideoForTests();
        setenv("ALSOFT_DRIVERS", "null", 0);
        InitializeModules();
        DATA_ARENA_PICTURE_STAGE::KeepPicturesInProcess(true);
    }
    void TearDown() override { ShutdownModules(); }
};

testing::Environment *const Environment = testing::AddGlobalTestEnvironment(new DATA_TEST_ENVIRONMENT);
} // namespace
