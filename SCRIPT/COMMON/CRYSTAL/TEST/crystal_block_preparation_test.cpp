/*
 * Checks how PrepareBlocks turns indentation into explicit block ends. It changes the text in
 * place, writing an "end;" line at an opener's column once a later line is no longer indented
 * beneath it. One table holds source and expected text for each rule, and one loop compares them
 * exactly, white space included.
 */
#include "SCRIPT/COMMON/CRYSTAL/crystal_block_preparation.h"

#include <gtest/gtest.h>

namespace
{
TEST(CrystalBlockPreparation, ClosesTheBlocksThatTheIndentationOpens)
{
    // Each expected text ends with one newline more than its source, even for the empty text. In
    // the nested case, "d = 1" at column 0 closes the if at column 2 and then the while at column
    // 0, so "  end;" comes before "end;".
    const struct
    {
        const char *Name;
        const char *Text;
        const char *Prepared;
    } case_array[] = {
        {"an else at the column of its if", "if a then\n  b()\nelse\n  c()\nd = 1\n",
         "if a then\n  b()\nelse\n  c()\nend;\nd = 1\n\n"},
        {"two nested openers closed by one line", "while a do\n  if b then\n    c()\nd = 1\n",
         "while a do\n  if b then\n    c()\n  end;\nend;\nd = 1\n\n"},
        {"blank and comment lines close nothing; the end closes all, innermost first",
         "state A\n  on B\n\n-- note\n    c()\n", "state A\n  on B\n\n-- note\n    c()\n  end;\nend;\n\n"},
        {"a tab counts four columns and stays", "on A\n\tb()\n    c()\nd()\n",
         "on A\n\tb()\n    c()\nend;\nd()\n\n"},
        {"words that only begin with an opener", "elseif_x = 1\nstates = 2\nforward()\nif_ = 3\n",
         "elseif_x = 1\nstates = 2\nforward()\nif_ = 3\n\n"},
        {"an elseif continues the chain", "if a then\n  b()\nelseif c then\n  d()\n",
         "if a then\n  b()\nelseif c then\n  d()\nend;\n\n"},
        {"an else left of its block closes the inner one", "if a then\n  if b then\n    c()\nelse\n  d()\n",
         "if a then\n  if b then\n    c()\n  end;\nelse\n  d()\nend;\n\n"},
        {"local opens nothing; repeat closes by its until",
         "local function f()\nend\nrepeat\n  x()\nuntil y\n",
         "local function f()\nend\nrepeat\n  x()\nuntil y\n\n"},
        {"every opener word",
         "set\ninitialize\ncreate\nclass C\nstatechart S\nfunction f()\nfor i = 1, 2 do\n",
         "set\nend;\ninitialize\nend;\ncreate\nend;\nclass C\nend;\nstatechart S\nend;\nfunction "
         "f()\nend;\nfor i = "
         "1, 2 do\nend;\n\n"},
        {"a line of a control character or a high byte is skipped", "on A\n\x01x\n\xc3\xa9\n  b()\n",
         "on A\n\x01x\n\xc3\xa9\n  b()\nend;\n\n"},
        {"the empty text", "", "\n"},
    };
    for (const auto &test_case : case_array)
    {
        // Each case needs a fresh text because the call overwrites its argument.
        PRIMITIVE_TEXT text(test_case.Text);
        EXPECT_TRUE(PrepareBlocks(text));
        // The case name is printed on failure, since all cases share this line.
        EXPECT_STREQ(text.GetCharacters(), test_case.Prepared) << test_case.Name;
    }
}
} // namespace
