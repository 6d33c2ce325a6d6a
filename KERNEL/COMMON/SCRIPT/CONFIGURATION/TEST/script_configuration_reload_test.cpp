/*
 * Checks what a configuration keeps and drops when its script file is read, reloaded, replaced or
 * missing, and how errors in a file are reported. The tests write small files to a test folder and
 * read them into one SCRIPT_CONFIGURATION of the fixture. A watcher appends what it sees to a
 * string, so a single comparison at the end proves both the values and the number of
 * notifications.
 */
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/TEST/script_file_test_support.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_configuration.h"

#include <gtest/gtest.h>

namespace
{
// A watcher that records the value of its path at every evaluation ("-" when absent).
class RECORDING_WATCHER : public SCRIPT_PROPERTY_EVALUATOR
{
public:
    explicit RECORDING_WATCHER(const char *path) { SetPath(path); }

    void Evaluate(const SCRIPT_CONFIGURATION &configuration) override
    {
        const SCRIPT_EXPRESSION_VALUE *value;
        // The pointer is read only after FindValue succeeds, as it holds nothing before that.
        Seen += configuration.FindValue(value, GetPath()) ? value->GetText().GetCharacters() : "-";
        Seen += ";";
    }

    std::string Seen;
};

class ScriptConfigurationReloadTest : public SCRIPT_FILE_TEST
{
protected:
    static void SetUpTestSuite()
    {
        SCRIPT_FILE_TEST::SetUpTestSuite();
        // The first test's script refers to SCRIPT_CONFIGURATION by name, so its type is built
        // before a file is read.
        SCRIPT_CONFIGURATION::GetStaticMetaType();
    }

    SCRIPT_PREPROCESSOR_TEST_FOLDER Folder;
    SCRIPT_CONFIGURATION Configuration;
};
} // namespace

TEST_F(ScriptConfigurationReloadTest, ReloadKeepsCodeValuesAndTellsTheWatchers)
{
    // Copying the flag into a key shows its state while the file is being evaluated, not just
    // after the read.
    Folder.Write("one.txt", "define\n    speed = 5\n    reloaded = SCRIPT_CONFIGURATION.Reloaded\n");
    Configuration.SetValue("speed", SCRIPT_EXPRESSION_VALUE(1));
    Configuration.SetValue("kept", SCRIPT_EXPRESSION_VALUE(2));
    COUNTED_REF_TO_<RECORDING_WATCHER> watcher(new RECORDING_WATCHER("speed"));
    Configuration.AddWatcher(watcher.Get());

    Configuration.ReadFile("one.txt");
    EXPECT_FALSE(IsErrorPending());
    EXPECT_TRUE(SCRIPT_CONFIGURATION::Reloaded);
    EXPECT_EQ(GetValueText(Configuration, "speed"), "5");
    EXPECT_EQ(GetValueText(Configuration, "reloaded"), "true");
    EXPECT_EQ(std::string(Configuration.GetFilePath().GetCharacters()), "one.txt");

    // A file with errors keeps the values around them; the watchers are told all the same.
    Folder.Write("one.txt", "define\n    a = 1\nbroken\n    b = (\ndefine\n    c = 3\n");
    // Reload takes no path and reads one.txt again, the path that ReadFile stored.
    Configuration.Reload();
    EXPECT_FALSE(IsErrorPending());
    // The new text does not define speed, so the value 1 set by code shows again instead of 5.
    EXPECT_EQ(GetValueText(Configuration, "speed"), "1");
    EXPECT_EQ(GetValueText(Configuration, "a"), "1");
    EXPECT_EQ(GetValueText(Configuration, "c"), "3");
    EXPECT_EQ(GetValueText(Configuration, "reloaded"), "<none>");

    // Another file drops what the first defined; a missing one leaves only the kept values.
    Folder.Write("two.txt", "define\n    speed = 7\n");
    Configuration.ReadFile("two.txt");
    EXPECT_EQ(GetValueText(Configuration, "a"), "<none>");
    EXPECT_EQ(GetValueText(Configuration, "speed"), "7");
    Configuration.ReadFile("missing.txt");
    EXPECT_FALSE(IsErrorPending());
    // The two entries are speed and kept, both set by code.
    EXPECT_EQ(Configuration.GetEntryCount(), 2);
    EXPECT_EQ(GetValueText(Configuration, "kept"), "2");
    // One record for adding the watcher, then one for each of the four reads: 5 from one.txt, 1
    // from the reload, 7 from two.txt and 1 after the missing file.
    EXPECT_EQ(watcher->Seen, "1;5;1;7;1;");
}

TEST_F(ScriptConfigurationReloadTest, AReferenceToABadlyWrittenKeyIsToldWhereItIsAndHidesNothing)
{
    Folder.Write("more.txt", "define\n    more = 4\n");
    Folder.Write("main.txt", "define\n    count = 2\n    twice = count * 2\n#include \"more.txt\"\n");
    // Must exist before ReadFile, since it gathers what is reported during the read.
    TEST_DIAGNOSTICS diagnostics;
    Configuration.ReadFile("main.txt");
    EXPECT_FALSE(IsErrorPending());
    EXPECT_EQ(GetValueText(Configuration, "count"), "2");
    EXPECT_EQ(GetValueText(Configuration, "more"), "4");
    std::vector<std::string> errors;
    for (const TEST_DIAGNOSTIC &diagnostic : diagnostics.GetDiagnostics())
        if (diagnostic.Kind == DIAGNOSTIC_KIND::Error)
            errors.push_back(diagnostic.SourcePath + ":" + std::to_string(diagnostic.Line) + " " +
                             diagnostic.Text);
    // The faulty line is the third of main.txt. That count and more still have their values shows
    // that reading went on past it, into the include.
    EXPECT_EQ(errors, (std::vector<std::string>{"main.txt:3 invalid script line : count * 2"}));
}
