/*
 * Checks the binary form of combat parameter values, conditions and condition arrays in both
 * directions. Conditions are parsed from text by the grammar, written through their meta type, and
 * compared with exact bytes or read back. The round trip also evaluates the conditions read
 * against a parameter table, and the last test feeds in truncated or altered bytes. Stream
 * failures show up as pending errors or returned messages.
 */
#include "COMMON/INFORMATION/COMBAT/PARAMETER/TEST/game_combat_parameter_test_grammar.h"
#include "KERNEL/COMMON/META/STREAM/TEST/meta_test_memory_stream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
typedef std::vector<UINT8> BYTES;

class GameCombatParameterStreamTest : public testing::Test
{
protected:
    // The grammar takes the ready-made rules' definitions when it is made.
    static void SetUpTestSuite() { PARSED_GRAMMAR::DefineReadyMadeRules(); }
    // Keeps an error left by a test that stopped early from reaching the next one.
    void TearDown() override { ClearPendingError(); }

    GAME_COMBAT_PARAMETER_TEST_GRAMMAR Grammar;
};

// The bytes of the value through its type.
BYTES WriteValue(GAME_COMBAT_PARAMETER_VALUE value)
{
    return WriteBinary(GAME_COMBAT_PARAMETER_VALUE::GetStaticMetaType(), &value);
}
} // namespace

TEST_F(GameCombatParameterStreamTest, ValuesWriteTheirCodeThenTheLiteralOfItsWidth)
{
    // The code comes first as four bytes, low byte first, so 42 is 2A 00 00 00. The literal's
    // width then depends on that code: four bytes for real, integer and text, one for boolean, and
    // none for a plain parameter such as 26 or for the default value, whose code is -1.
    EXPECT_EQ(WriteValue(GAME_COMBAT_PARAMETER_VALUE(42, 0x3FC00000)),
              (BYTES{0x2A, 0, 0, 0, 0, 0, 0xC0, 0x3F}));
    EXPECT_EQ(WriteValue(GAME_COMBAT_PARAMETER_VALUE(43, 0xFFFFFFFE)),
              (BYTES{0x2B, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(WriteValue(GAME_COMBAT_PARAMETER_VALUE(44, 1)), (BYTES{0x2C, 0, 0, 0, 1}));
    EXPECT_EQ(WriteValue(GAME_COMBAT_PARAMETER_VALUE(45, 0x01020304)), (BYTES{0x2D, 0, 0, 0, 4, 3, 2, 1}));
    EXPECT_EQ(WriteValue(GAME_COMBAT_PARAMETER_VALUE(26, 0)), (BYTES{0x1A, 0, 0, 0}));
    EXPECT_EQ(WriteValue(GAME_COMBAT_PARAMETER_VALUE()), (BYTES{0xFF, 0xFF, 0xFF, 0xFF}));

    // A condition streams its attributes in order, the values by their own routine.
    GAME_COMBAT_PARAMETER_CONDITION_ARRAY conditions;
    ASSERT_TRUE(Grammar.ReadConditions(conditions, "PlayerOneLeg = true"));
    // The eight 0xFF bytes after each first value are two four-byte -1s, for the absent operator
    // and the absent second value. The final five bytes are the defaulted precision, a boolean
    // literal of zero.
    EXPECT_EQ(WriteBinary(GAME_COMBAT_PARAMETER_CONDITION::GetStaticMetaType(), &conditions[0]),
              (BYTES{9,    0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,       // FirstComputation
                     0,    0, 0, 0,                                                       // "="
                     0x2C, 0, 0, 0, 1,    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, // SecondComputation
                     0x2C, 0, 0, 0, 0}));                                                 // Precision
}

TEST_F(GameCombatParameterStreamTest, ConditionListsComeBackFromAStreamWithHeader)
{
    GAME_COMBAT_PARAMETER_CONDITION_ARRAY conditions;
    // The four conditions differ in shape and kind: a computation with explicit precision, a lone
    // boolean, a negative integer and a text.
    ASSERT_TRUE(Grammar.ReadConditions(
        conditions, "MotionTime - 0.2 >= 0.5 ~ 0.1 and PlayerOneLeg and MiniGameWinnerIndex <> -2 and "
                    "PlayerTriggerState = \"HOLDING\""));
    ASSERT_EQ(conditions.GetItemCount(), 4);
    META_TYPE *type = GAME_COMBAT_PARAMETER_CONDITION_ARRAY::GetStaticMetaType();
    TEST_MEMORY_STREAM output;
    output.OpenMetaOutput(false);
    type->Serialize(&conditions, output);
    output.Close();
    // Serialize reports failure through the pending error, so it is checked after each direction.
    ASSERT_FALSE(IsErrorPending());

    TEST_MEMORY_STREAM input;
    input.Bytes = output.Bytes;
    input.OpenMetaInput();
    GAME_COMBAT_PARAMETER_CONDITION_ARRAY read;
    // The same call reads or writes, depending on how the stream was opened.
    type->Serialize(&read, input);
    input.Close();
    ASSERT_FALSE(IsErrorPending()) << GetPendingError()->GetMessage();
    ASSERT_EQ(read.GetItemCount(), 4);
    // Both arrays are written out again and their bytes compared, which covers every streamed
    // field at once.
    EXPECT_EQ(WriteBinary(type, &read), WriteBinary(type, &conditions));

    COUNTED_REF_TO_<GAME_COMBAT_PARAMETER_TABLE> table(new GAME_COMBAT_PARAMETER_TABLE);
    // 0.75 - 0.2 is about 0.55, so the first condition holds against 0.5. MiniGameWinnerIndex is
    // left unset for now, and its "<> -2" is expected to hold.
    table->GetProperty(GAME_COMBAT_PARAMETER_MotionTime).SetReal(0.75f);
    table->GetProperty(GAME_COMBAT_PARAMETER_PlayerOneLeg).SetBoolean(true);
    table->GetProperty(GAME_COMBAT_PARAMETER_PlayerTriggerState).SetText("HOLDING");
    EXPECT_TRUE(read.AreAllTrue(*table));
    // Making this one condition false has to turn the result for the whole list false.
    table->GetProperty(GAME_COMBAT_PARAMETER_MiniGameWinnerIndex).SetInteger(-2);
    EXPECT_FALSE(read.AreAllTrue(*table));
}

TEST_F(GameCombatParameterStreamTest, HostileStreamsFailWithAnErrorOrReadAsValuesWithoutKind)
{
    META_TYPE *value_type = GAME_COMBAT_PARAMETER_VALUE::GetStaticMetaType();
    struct CASE
    {
        const char *Name;
        BYTES Bytes;
        bool ItFails;
        INT32 Code;
    };
    // The third case has the full code but only two of the literal's four bytes. Code 41 lies just
    // below the literal codes, and the last two cases lie far above them and below zero.
    const CASE cases[] = {
        {"empty", {}, true, -1},
        {"short code", {0x2A, 0}, true, -1},
        {"real without literal", {0x2A, 0, 0, 0, 0, 0}, true, 42},
        {"bool without byte", {0x2C, 0, 0, 0}, true, 44},
        {"code 41", {0x29, 0, 0, 0}, false, 41},
        {"huge code", {0x00, 0, 0, 0x40}, false, 0x40000000},
        {"negative code", {0xFE, 0xFF, 0xFF, 0xFF}, false, -2},
    };
    COUNTED_REF_TO_<GAME_COMBAT_PARAMETER_TABLE> table(new GAME_COMBAT_PARAMETER_TABLE);
    for (const CASE &test_case : cases)
    {
        GAME_COMBAT_PARAMETER_VALUE value;
        const std::string error = ReadBinary(value_type, &value, test_case.Bytes);
        EXPECT_EQ(!error.empty(), test_case.ItFails) << test_case.Name << ": " << error;
        // After a failed read only the error is checked, so Code is not compared for those cases.
        if (test_case.ItFails)
            continue;
        EXPECT_EQ(value.GetParameterIndex(), test_case.Code) << test_case.Name;
        UINT32 bits;
        UINT16 kind;
        // A code that names neither a parameter nor a literal still reads without error, so
        // evaluation has to cope with it and report no kind.
        value.Evaluate(bits, kind, *table);
        EXPECT_EQ(kind, GAME_COMBAT_NO_KIND) << test_case.Name;
    }

    // An array whose count passes its bytes, or whose items are cut short, fails.
    META_TYPE *array_type = GAME_COMBAT_PARAMETER_CONDITION_ARRAY::GetStaticMetaType();
    GAME_COMBAT_PARAMETER_CONDITION_ARRAY conditions;
    ASSERT_TRUE(Grammar.ReadConditions(conditions, "PlayerOneLeg and MotionTime >= 0.5"));
    const BYTES bytes = WriteBinary(array_type, &conditions);
    // Cuts the data at every length from zero to one byte short; the complete data is read at the
    // end and must succeed.
    for (size_t count = 0; count < bytes.size(); ++count)
    {
        GAME_COMBAT_PARAMETER_CONDITION_ARRAY read;
        EXPECT_NE(ReadBinary(array_type, &read, BYTES(bytes.begin(), bytes.begin() + count)), "") << count;
    }
    GAME_COMBAT_PARAMETER_CONDITION_ARRAY read;
    // The collection's identity comes first, then the item count.
    BYTES huge = bytes;
    // Bytes 4 to 7 hold the count, low byte first, so this makes it 0x7FFFFFFF, the largest INT32,
    // with only two items following.
    huge[4] = 0xFF;
    huge[5] = 0xFF;
    huge[6] = 0xFF;
    huge[7] = 0x7F;
    EXPECT_EQ(ReadBinary(array_type, &read, huge), "bad item count");
    // Reading into the same array after the rejected count shows that the failure leaves no extra
    // items: the count is exactly 2.
    EXPECT_EQ(ReadBinary(array_type, &read, bytes), "");
    EXPECT_EQ(read.GetItemCount(), 2);
}
