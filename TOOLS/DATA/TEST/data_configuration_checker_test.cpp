/*
 * Checks that the configuration check accepts a good data folder and names the fault when one
 * source file is spoilt. The sample data is written and built into a run folder once. Each case
 * then replaces one file, runs the check against that same run folder, looks for its messages in
 * the report and puts the file back. The cases share the folder on disk, so they depend on that
 * last step, while each has a report of its own.
 */
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "TOOLS/DATA/CHECKER/data_run_checker.h"
#include "TOOLS/DATA/TEST/data_test_folder.h"
#include "TOOLS/DATA/data_commands.h"

#include <gtest/gtest.h>

namespace
{
// The small data folder of the test folder: one file packed loose, the texts and the
// configuration of DATA_TEST_FOLDER.
void WriteSampleData(const DATA_TEST_FOLDER &folder)
{
    folder.WriteData("CONFIG/start.txt", "start\n");
    folder.WritePacks("CONFIG/start.txt loose \\\n");
    folder.WritePending();
    folder.WriteTexts();
    folder.WriteTechniques();
    folder.WriteMotions();
    folder.WriteConfiguration();
}
} // namespace

TEST(DataConfigurationChecker, ReadsEveryFileAsTheGameDoesAndRefusesEachFault)
{
    struct CASE
    {
        // Printed with a failed expectation, since all cases run through the same lines of the
        // loop.
        const char *Name;
        // The source below the data folder and its new content.
        const char *Path;
        // It replaces the whole file, so a case has to repeat whatever must stay valid, such as
        // the include of common_settings.txt, or further errors appear.
        const char *Content;
        // Errors the build must report, each in full.
        std::vector<std::string> Errors;
    };
    const CASE cases[] = {
        {"misspelt key",
         "CONFIG/stamina_configuration.txt",
         "define\n    StaminaManagement\n        StaminaDecrment = 3.0\n",
         {"DATA/CONFIG/stamina_configuration.txt: StaminaManagement\\StaminaDecrement is not defined "
          "(DATA/CONFIG/keys.txt line 6)",
          "DATA/CONFIG/stamina_configuration.txt: StaminaManagement\\StaminaDecrment is defined, but "
          "DATA/CONFIG/keys.txt does not list it for stamina_configuration.txt"}},
        {"value of another type",
         "CONFIG/stamina_configuration.txt",
         "define\n    StaminaManagement\n        StaminaDecrement = 3\n",
         {"DATA/CONFIG/stamina_configuration.txt: StaminaManagement\\StaminaDecrement is an integer, not "
          "the real of DATA/CONFIG/keys.txt line 6"}},
        {"missing include",
         "CONFIG/application_configuration.txt",
         "-- nothing\n",
         {"DATA/CONFIG/application_configuration.txt: after the global configuration reads it, "
          "INPUT\\JOYSTICK\\auto is not defined (DATA/CONFIG/keys.txt line 2)"}},
        {"include of a missing file",
         "CONFIG/advisory_bar_configuration.txt",
         "#include \"common.txt\"\n",
         {"DATA/CONFIG/advisory_bar_configuration.txt: after the global configuration reads it, "
          "INPUT\\JOYSTICK\\auto is not defined (DATA/CONFIG/keys.txt line 2)"}},
        {"key defined outside the common settings",
         "CONFIG/game_configuration.txt",
         "#include \"common_settings.txt\"\ndefine\n    Extra = 1\n",
         {"DATA/CONFIG/game_configuration.txt: after the global configuration reads it, Extra is defined, "
          "but "
          "DATA/CONFIG/keys.txt does not list it for common_settings.txt"}},
        {"unknown type not pending",
         "CONFIG/game_configuration.txt",
         "#include \"common_settings.txt\"\ninitialize TEST_OTHER_WINDOW\n    Width = 640\n",
         {"DATA/CONFIG/game_configuration.txt:2: unknown object type : TEST_OTHER_WINDOW"}},
        {"wrong attribute of a registered type",
         "CONFIG/transition_zone_length_configuration.txt",
         "#include \"common_settings.txt\"\n"
         "initialize GAME_TRANSITION_ZONE_LENGTH_CONFIGURATION\n"
         "    DurationVeryShort = 0.2\n    DurationShort = 0.3\n    DurationMedium = 0.5\n"
         "    DurationLonger = 0.7\n    DurationDodge = 0.4\n",
         {"DATA/CONFIG/transition_zone_length_configuration.txt:6: unknown variable name : "
          "GAME_TRANSITION_ZONE_LENGTH_CONFIGURATION::DurationLonger",
          "DATA/CONFIG/transition_zone_length_configuration.txt: "
          "GAME_TRANSITION_ZONE_LENGTH_CONFIGURATION::DurationLong is not above 0: the timing of a "
          "transition divides by it"}},
        {"zone duration of 0",
         "CONFIG/transition_zone_length_configuration.txt",
         "#include \"common_settings.txt\"\n"
         "initialize GAME_TRANSITION_ZONE_LENGTH_CONFIGURATION\n"
         "    DurationVeryShort = 0.2\n    DurationShort = 0.0\n    DurationMedium = 0.5\n"
         "    DurationLong = 0.7\n    DurationDodge = 0.4\n",
         {"DATA/CONFIG/transition_zone_length_configuration.txt: "
          "GAME_TRANSITION_ZONE_LENGTH_CONFIGURATION::DurationShort is not above 0: the timing of a "
          "transition divides by it"}},
        {"thresholds that do not rise",
         "CONFIG/game_information.txt",
         "define\n    Dan\n        Threshold1 = 100\n        Threshold2 = 100\n",
         {"DATA/CONFIG/game_information.txt: Dan\\Threshold2 is 100, not above Dan\\Threshold1: the values "
          "rise"}},
        {"key code out of range",
         "CONFIG/keyboard_configuration.txt",
         "define\n    PlayerAlone\n        Arms = 256\n",
         {"DATA/CONFIG/keyboard_configuration.txt: PlayerAlone\\Arms is 256, no key code from 0 (no key) to "
          "255"}},
        {"divisor of 0",
         "CONFIG/rollinggame_information.txt",
         "define\n    ROLLING_MINIGAMES_Timing\n        Speed = 0.0\n",
         {"DATA/CONFIG/rollinggame_information.txt: ROLLING_MINIGAMES_Timing\\Speed is 0, not above 0: the "
          "game divides by it"}},
        {"script line the reader refuses",
         "CONFIG/stamina_configuration.txt",
         "define\n    StaminaManagement\n        StaminaDecrement = 3.0\n        StaminaLoss = (1.0,\n",
         {"DATA/CONFIG/stamina_configuration.txt:4: invalid script line : (1.0,"}},
        {"pending type now registered",
         "pending.txt",
         "# later\nTEST_PENDING_WINDOW\nGAME_TRANSITION_ZONE_LENGTH_CONFIGURATION\n",
         {"DATA/pending.txt:3: the engine has the type now: take it off the list: "
          "GAME_TRANSITION_ZONE_LENGTH_CONFIGURATION"}},
    };
    DATA_TEST_FOLDER folder;
    WriteSampleData(folder);
    {
        // The block gives the good run a report of its own, apart from those of the cases.
        DATA_REPORT report;
        // The build comes first because the checks below are all given the run folder "good" that
        // it fills. With ASSERT the test ends here on failure, as no case would prove anything
        // without that folder.
        ASSERT_TRUE(BuildRunFolder(report, folder.GetPhysicalPath("DATA"), folder.GetPhysicalPath("good")))
            << GetErrorText(report);
        // The unchanged data must pass the very check that the cases use. Otherwise a case could
        // fail for a reason that has nothing to do with its changed file.
        ASSERT_TRUE(CheckStagedData(report, folder.GetPhysicalPath("DATA"), folder.GetPhysicalPath("good"),
                                    DATA_RUN_CHECKER::MOUNTED_CONFIGURATION))
            << GetErrorText(report);
    }
    // Each case changes one file and runs the configuration's check on the data staged beside
    // the good run folder as the build stages it.
    for (const CASE &test_case : cases)
    {
        // ReadFile takes a path from the root of the test folder and WriteData one below DATA,
        // hence the prefix here and none in the next line. The read has to come before the write,
        // or the original content would be lost.
        const std::string original = folder.ReadFile(std::string("DATA/") + test_case.Path);
        folder.WriteData(test_case.Path, test_case.Content);
        // A new report for each case keeps the messages of an earlier case from satisfying the
        // search below.
        DATA_REPORT report;
        EXPECT_FALSE(CheckStagedData(report, folder.GetPhysicalPath("DATA"), folder.GetPhysicalPath("good"),
                                     DATA_RUN_CHECKER::MOUNTED_CONFIGURATION))
            << test_case.Name;
        const std::string errors = GetErrorText(report);
        // The added newline makes the match run to the end of a line, so a longer message that
        // merely begins with the expected text does not count. Further errors and their order are
        // not compared.
        for (const std::string &error : test_case.Errors)
            EXPECT_NE(errors.find(error + "\n"), std::string::npos) << test_case.Name << ":\n" << errors;
        // The pending error is kept outside the report, so a fault has to be reported and also
        // cleared, or it would still be set when the next case runs.
        EXPECT_FALSE(IsErrorPending()) << test_case.Name;
        // Without this the next case would run on two faults; stamina_configuration.txt alone is
        // replaced by three cases. The loop uses EXPECT rather than ASSERT, so this line is
        // reached even after a failed comparison.
        folder.WriteData(test_case.Path, original);
    }
}
