/*
 * Feeds arbitrary bytes to the regular expression code as a pattern and a subject, and supplies a
 * few well-formed seeds to start from. No result is checked: a run is meant to reveal crashes and
 * the like, not wrong matches.
 */
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_regular_expression.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text_range_table.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/FUZZ/fuzz_target.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace
{
// The input is a pattern, a line feed and a subject text: compiles the pattern and searches
// the subject for every match.
void ReadRegularExpression(const UINT8 *bytes, size_t byte_count)
{
    const char *characters = reinterpret_cast<const char *>(bytes);
    const char *end = characters + byte_count;
    const char *separator = std::find(characters, end, '\n');
    const std::string pattern(characters, separator);
    // Without a line feed the whole input is the pattern and the subject is empty; stepping past
    // the separator would then run beyond the end.
    const std::string subject(separator == end ? end : separator + 1, end);
    // Only a pointer is passed, so the pattern ends at its first zero byte, as does the subject
    // below.
    PRIMITIVE_REGULAR_EXPRESSION expression(PRIMITIVE_TEXT(pattern.c_str()));
    const PRIMITIVE_TEXT text(subject.c_str());
    PRIMITIVE_TEXT_RANGE_TABLE range_table;
    expression.FindAll(text, false, range_table);
    expression.IsMatchingFrom(text, 0);
    // An error left pending by this input must not carry over into the next one.
    ClearPendingError();
}

void WriteRegularExpressionSeeds(std::vector<FUZZ_INPUT> &seed_array)
{
    for (const char *text : {"[a-z]+[0-9]*\nabc123 de4 f", "^(ab|cd)*e$\nababcde", "a.c\\.d?\nabc.d axc.",
                             "[^ ]+ +\none two  three"})
        seed_array.emplace_back(text, text + std::strlen(text));
}
} // namespace

FUZZ_TARGET(regular_expression, ReadRegularExpression, WriteRegularExpressionSeeds);
