#include "TOOLS/DATA/CHECKER/data_run_checker.h"
#include "TOOLS/DATA/TEST/data_test_folder.h"
#include "TOOLS/DATA/data_commands.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
const char GOOD_EFFECT[] =
    "#include \"common.fxh\"\n"
    "technique Flat { pass P0 { fragment { void main() { FragmentColor = Tint; } } } }\n";
const char INCLUDED_FILE[] = "uniform vec4 Tint;\n";

// A data folder whose diza.pak holds the effect, as "EFFECT\lit.fx", and the file it includes.
void WriteEffectData(const DATA_TEST_FOLDER &folder, const std::string &effect)
{
    folder.WriteData("EFFECT/lit.fx", effect);
    folder.WriteData("EFFECT/common.fxh", INCLUDED_FILE);
    folder.WritePacks("EFFECT/lit.fx diza.pak EFFECT\\\n"
                      "EFFECT/common.fxh diza.pak EFFECT\\\n");
    folder.WritePending();
    folder.WriteTexts();
    folder.WriteTechniques();
    folder.WriteMotions();
    folder.WriteConfiguration();
}
} // namespace

TEST(DataEffectChecker, ThePackedEffectsCompileThroughTheEnginesEffectOrAreReported)
{
    struct CASE
    {
        const char *Name;
        std::string Effect;
        // The start of the one error; empty when the check passes.
        std::string Error;
    };
    const CASE cases[] = {
        {"an effect with its include", GOOD_EFFECT, ""},
        {"an unclosed technique", "technique Flat { pass P0 {\n",
         "RUN/PC/diza.pak: entry EFFECT\\lit.fx does not compile: EFFECT\\lit.fx:"},
        {"a missing include", "#include \"missing.fxh\"\n" + std::string(GOOD_EFFECT),
         "RUN/PC/diza.pak: entry EFFECT\\lit.fx does not compile: EFFECT\\lit.fx:1:"},
        {"no technique", "uniform vec4 Tint;\n", "RUN/PC/diza.pak: entry EFFECT\\lit.fx "},
    };
    // The first case builds the run folder and passes the effects' check on its staged data; the
    // others rewrite the effect and run the effects' check on it staged as the build stages it.
    DATA_TEST_FOLDER folder;
    for (const CASE &test_case : cases)
    {
        WriteEffectData(folder, test_case.Effect);
        DATA_REPORT report;
        if (test_case.Error.empty())
        {
            EXPECT_TRUE(BuildRunFolder(report, folder.GetPhysicalPath("DATA"), folder.GetPhysicalPath("run")))
                << test_case.Name << ": " << GetErrorText(report);
            EXPECT_TRUE(CheckStagedData(report, folder.GetPhysicalPath("DATA"), folder.GetPhysicalPath("run"),
                                        DATA_RUN_CHECKER::MOUNTED_EFFECT))
                << test_case.Name << ": " << GetErrorText(report);
            continue;
        }
        const bool it_passes =
            CheckStagedData(report, folder.GetPhysicalPath("DATA"), folder.GetPhysicalPath("run"),
                            DATA_RUN_CHECKER::MOUNTED_EFFECT);
        EXPECT_FALSE(it_passes) << test_case.Name;
        ASSERT_EQ(report.GetErrors().size(), 1u) << test_case.Name << ": " << GetErrorText(report);
        EXPECT_EQ(report.GetErrors()[0].rfind(test_case.Error, 0), 0u)
            << test_case.Name << ": " << report.GetErrors()[0];
    }
}
