// Interning PRIMITIVE_NAME from texts and comparing it against look-ups of the same texts in a
// std::unordered_set<std::string>.

#include "KERNEL/BENCH/bench_comparison.h"
#include "KERNEL/COMMON/PRIMITIVE/BENCH/bench_text_keys.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"

#include <functional>
#include <string_view>
#include <unordered_set>

namespace
{
typedef std::basic_string<char, std::char_traits<char>, BENCH_MALLOC_ALLOCATOR<char>> REFERENCE_TEXT;
// Hashes texts and views alike, so that a look-up from characters builds no string.
struct REFERENCE_HASH
{
    // The set accepts a string_view in find only when both the hash and the equality declare this
    // type.
    typedef void is_transparent;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
    // Hashes the same characters as the overload for views, so a stored text and an equal view get
    // the same hash, without which find would miss it.
    size_t operator()(const REFERENCE_TEXT &text) const
    {
        return std::hash<std::string_view>()(std::string_view(text.data(), text.size()));
    }
};
struct REFERENCE_EQUAL
{
    typedef void is_transparent;
    // Stored texts convert to views, so this one overload compares text with text and text with
    // view.
    bool operator()(std::string_view left, std::string_view right) const { return left == right; }
};
typedef std::unordered_set<REFERENCE_TEXT, REFERENCE_HASH, REFERENCE_EQUAL,
                           BENCH_MALLOC_ALLOCATOR<REFERENCE_TEXT>>
    REFERENCE_SET;

// Every key interned once beforehand: the timed loop finds them, as names mostly are.
void RunEngineNames(benchmark::State &state)
{
    const std::vector<std::string> &keys = GetBenchTextKeys();
    std::vector<PRIMITIVE_NAME> names;
    for (const std::string &key : keys)
        names.emplace_back(key.c_str());
    for (auto _ : state)
    {
        INT32 equal_count = 0;
        for (const INT32 index : GetBenchKeyOrder())
        {
            const PRIMITIVE_NAME name(keys[size_t(index)].c_str());
            // Both names come from the same characters, so each comparison has to succeed.
            equal_count += name == names[size_t(index)] ? 1 : 0;
        }
        // A full pass counts 100000 matches. The check also makes the result of every comparison
        // matter.
        if (equal_count != INT32(keys.size()))
            state.SkipWithError("a name was not found");
    }
}

void RunReferenceNames(benchmark::State &state)
{
    const std::vector<std::string> &keys = GetBenchTextKeys();
    REFERENCE_SET set;
    std::vector<const REFERENCE_TEXT *> entries;
    // Elements of an unordered_set keep their address when it rehashes, so pointers taken while it
    // still grows stay valid.
    for (const std::string &key : keys)
        entries.push_back(&*set.emplace(key.c_str()).first);
    for (auto _ : state)
    {
        INT32 equal_count = 0;
        for (const INT32 index : GetBenchKeyOrder())
        {
            // Starting from the bare characters makes the view measure their length, since the
            // engine's name gets no length either.
            const auto found = set.find(std::string_view(keys[size_t(index)].c_str()));
            // Comparing addresses is the counterpart of comparing two names: the entry found must
            // be the very one stored for this key.
            equal_count += found != set.end() && &*found == entries[size_t(index)] ? 1 : 0;
        }
        if (equal_count != INT32(keys.size()))
            state.SkipWithError("a text was not found");
    }
}
} // namespace

BENCH_COMPARISON(NameInterning, "names: intern and compare 100 k texts", "unordered_set", 1.2, RunEngineNames,
                 RunReferenceNames);
