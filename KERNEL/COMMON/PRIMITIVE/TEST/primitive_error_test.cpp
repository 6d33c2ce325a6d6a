/*
 * Exercises the error, diagnostic, checksum and warning text helpers, whose pending error, trap
 * depth, hook and warning text outlive a single call. Tests therefore clear that state, compare it
 * with a value saved at the start, or let a scoped collector put the hook back. Two tests compare
 * reported source lines with __LINE__, so the statements involved must stay next to each other.
 */
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_crc.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Clears the pending error on both sides of each test, so one that ends early on a failed
// assertion cannot hand its error to the next.
class PendingErrorTest : public testing::Test
{
protected:
    void SetUp() override { ClearPendingError(); }
    void TearDown() override { ClearPendingError(); }
};

// Returns the line of the raise, computed as the line before the return. Nothing may be inserted
// between the two statements, not even a comment.
INT32 RaiseDataError(const char *message)
{
    RAISE_ERROR(PRIMITIVE_DATA_ERROR, message);
    return __LINE__ - 1;
}
} // namespace

TEST_F(PendingErrorTest, NewRaiseReplacesThePendingError)
{
    // The second raise must replace message, line and type alike: the error found afterwards is a
    // PRIMITIVE_DATA_ERROR, although this one is a plain PRIMITIVE_ERROR.
    RAISE_ERROR(PRIMITIVE_ERROR, "first");
    const INT32 line = RaiseDataError("second");
    ASSERT_TRUE(IsErrorPending());
    const PRIMITIVE_ERROR *error = GetPendingError();
    EXPECT_STREQ(error->GetMessage(), "second");
    EXPECT_EQ(error->GetSourceLine(), line);
    EXPECT_NE(std::string(error->GetSourceFilePath()).find("primitive_error_test.cpp"), std::string::npos);
    EXPECT_NE(dynamic_cast<const PRIMITIVE_DATA_ERROR *>(error), nullptr);
    ClearPendingError();
    EXPECT_FALSE(IsErrorPending());
}

TEST_F(PendingErrorTest, LongMessageIsCutTo255Characters)
{
    const std::string message(300, 'x');
    RAISE_ERROR(PRIMITIVE_ERROR, message.c_str());
    // Of 300 characters the last 45 are dropped, and the kept text is still terminated, since it
    // is read here as a C string.
    EXPECT_EQ(std::string(GetPendingError()->GetMessage()), std::string(255, 'x'));
    EXPECT_EQ(GetErrorStorageSize(), 2048u);
}

TEST_F(PendingErrorTest, CatchClosesTheRegionAndALaterLeaveChangesNothing)
{
    const INT32 depth = GetErrorTrapDepth();
    EnterErrorTrap();
    EXPECT_EQ(GetErrorTrapDepth(), depth + 1);
    RAISE_ERROR(PRIMITIVE_ERROR, "caught");
    // Catching clears the error and lowers the depth by one. The leave that follows must notice
    // this, or it would close a region belonging to a caller.
    CatchPendingError();
    EXPECT_FALSE(IsErrorPending());
    EXPECT_EQ(GetErrorTrapDepth(), depth);
    LeaveErrorTrap();
    EXPECT_EQ(GetErrorTrapDepth(), depth);
}

TEST_F(PendingErrorTest, LeaveClearsTheErrorAndRestoresTheDepth)
{
    const INT32 depth = GetErrorTrapDepth();
    EnterErrorTrap();
    RAISE_ERROR(PRIMITIVE_ERROR, "left");
    // With no catch before it, the leave does both jobs itself: it drops the error and lowers the
    // depth.
    LeaveErrorTrap();
    EXPECT_FALSE(IsErrorPending());
    EXPECT_EQ(GetErrorTrapDepth(), depth);
}

TEST_F(PendingErrorTest, InnerRegionLeftUncaughtLetsNoErrorOut)
{
    const INT32 depth = GetErrorTrapDepth();
    EnterErrorTrap();
    EnterErrorTrap();
    RAISE_ERROR(PRIMITIVE_ERROR, "inner");
    // The depth goes from two above the start to one above it, so only the inner region closes
    // although the error is gone for both.
    LeaveErrorTrap();
    EXPECT_FALSE(IsErrorPending()) << "the outer owner finds nothing pending";
    EXPECT_EQ(GetErrorTrapDepth(), depth + 1);
    LeaveErrorTrap();
    EXPECT_EQ(GetErrorTrapDepth(), depth);
}

TEST(Diagnostic, FailedCheckReportsExpressionSourceAndLineOnlyToAHook)
{
    // Without a hook a failed check writes nothing and execution goes on.
    ASSERT_EQ(GetDiagnosticHook(), nullptr);
    // Both streams are captured, so output on either one would make the test fail.
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    VALIDATE(1 + 1 == 3);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    TEST_DIAGNOSTICS diagnostics;
    // The failing check must stay on the very next line. The true check after it reports nothing,
    // which leaves exactly one entry.
    const INT32 line = __LINE__ + 1;
    VALIDATE(1 + 1 == 3);
    VALIDATE(1 + 1 == 2);
    const std::vector<TEST_DIAGNOSTIC> &reported = diagnostics.GetDiagnostics();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].Kind, DIAGNOSTIC_KIND::Abort);
    EXPECT_EQ(reported[0].Text, "can't validate 1 + 1 == 3");
    EXPECT_EQ(reported[0].Line, line);
    EXPECT_EQ(reported[0].SourcePath, "KERNEL/COMMON/PRIMITIVE/TEST/primitive_error_test.cpp");
}

TEST(Diagnostic, FormattedWarningReachesTheHook)
{
    TEST_DIAGNOSTICS diagnostics;
    WARN_FORMAT("still %d allocations", 3);
    // Log text goes to the same collector as warnings and keeps its order among them.
    LogFormat("[%s] = ", "x");
    const std::vector<TEST_DIAGNOSTIC> &reported = diagnostics.GetDiagnostics();
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_EQ(reported[0].Text, "still 3 allocations");
    EXPECT_EQ(reported[0].Kind, DIAGNOSTIC_KIND::Warning);
    EXPECT_EQ(reported[1].Text, "[x] = ");
}

// Nested collectors: the inner one receives, and the outer one's hook comes back after it.
TEST(Diagnostic, TheInnermostCollectorReceives)
{
    TEST_DIAGNOSTICS outer;
    const DIAGNOSTIC_HOOK outer_hook = GetDiagnosticHook();
    {
        // The inner scope ends before the second warning, so the outer collector must hold that
        // text alone; the first one is not passed on to it.
        TEST_DIAGNOSTICS inner;
        WARN("inner");
        EXPECT_EQ(inner.GetTexts(), std::vector<std::string>{"inner"});
    }
    EXPECT_EQ(GetDiagnosticHook(), outer_hook);
    WARN("outer");
    EXPECT_EQ(outer.GetTexts(), std::vector<std::string>{"outer"});
}

TEST(Crc, MatchesTheIsoCrc32)
{
    struct CASE
    {
        const char *Name;
        const char *Bytes;
        UINT32 Expected;
    };
    const CASE cases[] = {
        {"empty", "", 0x00000000u},
        {"check value", "123456789", 0xCBF43926u},
        {"one letter", "a", 0xE8B7BE43u},
    };
    // The length is passed explicitly and leaves out the terminator, so the empty text really
    // feeds zero bytes.
    for (const CASE &test_case : cases)
        EXPECT_EQ(PRIMITIVE_CRC::Compute(test_case.Bytes, std::char_traits<char>::length(test_case.Bytes)),
                  test_case.Expected)
            << test_case.Name;

    PRIMITIVE_CRC crc;
    crc.Begin();
    EXPECT_TRUE(crc.ItIsRunning());
    // The state carries over between updates, so cutting the nine digits after the fourth must not
    // change the result.
    crc.Update("1234", 4);
    crc.Update("56789", 5);
    crc.End();
    EXPECT_FALSE(crc.ItIsRunning());
    EXPECT_EQ(crc.GetValue(), 0xCBF43926u) << "updates in pieces give the same value";
}

TEST(WarningText, CollectsLinesUntilCleared)
{
    // The text is shared, so it is cleared before the empty state is checked. Additions are joined
    // as they are, and each line brings its own line end.
    ClearWarningText();
    EXPECT_FALSE(HasWarningText());
    EXPECT_STREQ(GetWarningText(), "");
    AddWarningText("Added file not found : a.txt\n");
    AddWarningText("Added file not found : b.txt\n");
    EXPECT_TRUE(HasWarningText());
    EXPECT_STREQ(GetWarningText(), "Added file not found : a.txt\nAdded file not found : b.txt\n");
    ClearWarningText();
    EXPECT_FALSE(HasWarningText());
}
