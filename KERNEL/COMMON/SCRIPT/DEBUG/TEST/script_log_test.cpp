/*
 * Checks what scripts and direct C++ calls write to the debug log, and how named watches are
 * stored and printed. The log cases evaluate a text, capture the diagnostics raised meanwhile and
 * compare the joined log with the expected characters. The watch test changes its variables after
 * registering them, which tells a watch bound to a variable from one that read its value once.
 */
#include "KERNEL/COMMON/DEBUG/debug_text_buffer.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "KERNEL/COMMON/SCRIPT/DEBUG/script_log.h"
#include "KERNEL/COMMON/SCRIPT/DEBUG/script_watch_system.h"
#include "KERNEL/COMMON/SCRIPT/EXPRESSION/TEST/script_evaluator_test_classes.h"
#include "KERNEL/COMMON/SCRIPT/EXPRESSION/script_expression_evaluator.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class ScriptLogTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Done once for the suite, before any evaluation. The second call's result is dropped: it
        // is made to have the type ready before a script names SCRIPT_LOG.
        PARSED_GRAMMAR::DefineReadyMadeRules();
        SCRIPT_LOG::GetStaticMetaType();
    }

    // The log written by evaluating the text.
    std::string GetLogOf(const char *text)
    {
        // Local to the call, so the log of one evaluated text does not run into the next.
        TEST_DIAGNOSTICS diagnostics;
        SCRIPT_EXPRESSION_VALUE value;
        Evaluator.Evaluate(value, PRIMITIVE_TEXT(text), PRIMITIVE_TEXT(), false);
        EXPECT_EQ(diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Abort, "|"), "") << text;
        return diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Log);
    }

    SCRIPT_EXPRESSION_EVALUATOR Evaluator;
};
} // namespace

TEST_F(ScriptLogTest, ScriptsWriteToTheDebugLogByName)
{
    struct CASE
    {
        const char *Text;
        const char *Log;
    };
    const CASE cases[] = {
        {"SCRIPT_LOG.Write(\"a\" .. 1)", "a1"},
        {"SCRIPT_LOG.WriteLine(\"line\")", "line\n"},
        {"SCRIPT_LOG.WriteLine(\"\")", "\n"},
        {"SCRIPT_LOG.WriteLine(2.5)", "2.500000\n"},
        {"SCRIPT_LOG.WriteV(\"\")", ""}, // an empty result writes nothing
        {"SCRIPT_LOG.WriteV(\"100%%\")", "100%"},
        {"SCRIPT_LOG.WriteV(\"[%d%s]\")", "[]"}, // no further argument: the directives print nothing
    };
    for (const CASE &test_case : cases)
        EXPECT_EQ(GetLogOf(test_case.Text), test_case.Log) << test_case.Text;

    const META_TYPE &type = *SCRIPT_LOG::GetStaticMetaType();
    // Indexes follow the registration order: 0 and 1 take a text, 2 and 3 a character pointer, and
    // 4 is the variadic method.
    ASSERT_EQ(type.GetStaticMethodCount(), 5);
    const char *names[] = {"Write", "WriteLine", "Write", "WriteLine", "WriteV"};
    for (INT32 index = 0; index < 5; ++index)
        EXPECT_STREQ(type.GetStaticMethod(index)->GetName().GetCharacters(), names[index]);
    EXPECT_TRUE(type.GetStaticMethod(2)->GetParameter(0).ItIsPointer());
    EXPECT_TRUE(type.GetStaticMethod(4)->ItIsVariadic());
}

TEST_F(ScriptLogTest, WriteVFormatsItsArgumentsAndCutsALongResult)
{
    TEST_DIAGNOSTICS diagnostics;
    SCRIPT_LOG::WriteV("%d-%s", 3, "a");
    EXPECT_EQ(diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Log), "3-a");
    diagnostics.Clear();
    SCRIPT_LOG::WriteV("%s", "");
    EXPECT_EQ(diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Log), "");
    const std::string long_text(5000, 'x');
    // The log was not cleared after the empty result above, which wrote nothing, so the size
    // counts this text alone: 5000 characters cut to the buffer's size less its terminator.
    SCRIPT_LOG::WriteV("%s", long_text.c_str());
    EXPECT_EQ(diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Log).size(),
              size_t(SCRIPT_LOG::FORMAT_BUFFER_CHARACTER_COUNT - 1));
    diagnostics.Clear();
    SCRIPT_LOG::Write(static_cast<const CHAR *>(nullptr));
    SCRIPT_LOG::WriteLine("c");
    EXPECT_EQ(diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Log), "c\n");
}

TEST(ScriptWatchSystem, WatchesPrintTheirNameAndTheirCurrentValue)
{
    SCRIPT_WATCH_SYSTEM watches;
    REAL32 speed = 1.5f;
    INT32 count = 3;
    // Bound by address: the variable must stay alive for as long as the watches are printed.
    watches.WatchVariable(PRIMITIVE_NAME("speed"), &speed, GetStaticMetaTypeOf<REAL32>());
    watches.SetWatchValue(PRIMITIVE_NAME("label"), SCRIPT_EXPRESSION_VALUE("hi"));
    EXPECT_TRUE(watches.ReadWatchValue(PRIMITIVE_NAME("count"), &count, GetStaticMetaTypeOf<INT32>()));
    EXPECT_EQ(&watches.FindOrAddWatch(PRIMITIVE_NAME("speed")), &watches.GetEntry(0)) << "one entry per name";
    ASSERT_EQ(watches.GetEntryCount(), 3);

    speed = 2.5f;
    count = 4;
    TEST_DIAGNOSTICS diagnostics;
    watches.LogWatches();
    EXPECT_EQ(diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Log), "speed : 2.500000\nlabel : hi\ncount : 3\n")
        << "a bound watch reads its variable, a read one keeps its value";

    DEBUG_TEXT_BUFFER buffer;
    watches.PrintWatches(buffer);
    ASSERT_EQ(buffer.GetItemCount(), 3);
    EXPECT_STREQ(buffer[0].GetCharacters(), "speed : 2.500000\n");

    // Without a type the value cannot be read and the call returns false, yet the new name still
    // takes a fourth entry.
    EXPECT_FALSE(watches.ReadWatchValue(PRIMITIVE_NAME("none"), &count, nullptr));
    EXPECT_EQ(watches.GetEntryCount(), 4) << "the entry is added all the same";
}
