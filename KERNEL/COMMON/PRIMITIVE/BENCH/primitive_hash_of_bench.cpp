// PRIMITIVE_HASH_OF_ with text keys against std::unordered_map: inserting, finding and
// removing 100 k keys.

#include "KERNEL/BENCH/bench_comparison.h"
#include "KERNEL/COMMON/PRIMITIVE/BENCH/bench_text_keys.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_hash_of_.h"

#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>

namespace
{
typedef PRIMITIVE_HASH_OF_<INT32, PRIMITIVE_TEXT> ENGINE_TABLE;
typedef ENGINE_TABLE::NODE_TYPE ENGINE_NODE;

// The text takes the allocator too, so the characters of long keys go through it as well as the
// nodes of the table.
typedef std::basic_string<char, std::char_traits<char>, BENCH_MALLOC_ALLOCATOR<char>> REFERENCE_TEXT;
// The standard string hashes are written for strings with the default allocator, so a text with
// another one is hashed through a view of its characters.
struct REFERENCE_HASH
{
    size_t operator()(const REFERENCE_TEXT &text) const
    {
        return std::hash<std::string_view>()(std::string_view(text.data(), text.size()));
    }
};
typedef std::unordered_map<REFERENCE_TEXT, INT32, REFERENCE_HASH, std::equal_to<REFERENCE_TEXT>,
                           BENCH_MALLOC_ALLOCATOR<std::pair<const REFERENCE_TEXT, INT32>>>
    REFERENCE_TABLE;

// Converts the shared keys once and keeps them for the whole run. The order stays that of
// GetBenchTextKeys, so an index from GetBenchKeyOrder means the same key in both tables.
const std::vector<PRIMITIVE_TEXT> &GetEngineKeys()
{
    static const std::vector<PRIMITIVE_TEXT> keys = []
    {
        std::vector<PRIMITIVE_TEXT> result;
        for (const std::string &key : GetBenchTextKeys())
            result.emplace_back(key.c_str());
        return result;
    }();
    return keys;
}

const std::vector<REFERENCE_TEXT> &GetReferenceKeys()
{
    static const std::vector<REFERENCE_TEXT> keys = []
    {
        std::vector<REFERENCE_TEXT> result;
        for (const std::string &key : GetBenchTextKeys())
            result.emplace_back(key.c_str());
        return result;
    }();
    return keys;
}

// Callers look a key up before inserting it: the table does not check.
void InsertEngineKeys(ENGINE_TABLE &table)
{
    const std::vector<PRIMITIVE_TEXT> &keys = GetEngineKeys();
    for (size_t index = 0; index < keys.size(); ++index)
    {
        // The node's value is the key's position, which RunEngineFind later sums up.
        if (!table.HasKey(keys[index]))
            table.Insert(new ENGINE_NODE(INT32(index), keys[index]));
    }
}

// emplace leaves an existing key alone, so no separate look-up is needed as in InsertEngineKeys.
void InsertReferenceKeys(REFERENCE_TABLE &table)
{
    const std::vector<REFERENCE_TEXT> &keys = GetReferenceKeys();
    for (size_t index = 0; index < keys.size(); ++index)
        table.emplace(keys[index], INT32(index));
}

void RunEngineInsert(benchmark::State &state)
{
    // Builds the static key list before timing starts; otherwise the first iteration would pay for
    // the conversion.
    GetEngineKeys();
    for (auto _ : state)
    {
        // The table lives on the heap so that reset can destroy it while the timer is paused; a
        // local table would be destroyed at the end of the iteration, inside the timed part.
        std::unique_ptr<ENGINE_TABLE> table(new ENGINE_TABLE);
        InsertEngineKeys(*table);
        benchmark::DoNotOptimize(table->GetItemCount());
        state.PauseTiming();
        table.reset();
        state.ResumeTiming();
    }
}

void RunReferenceInsert(benchmark::State &state)
{
    GetReferenceKeys();
    for (auto _ : state)
    {
        std::unique_ptr<REFERENCE_TABLE> table(new REFERENCE_TABLE);
        InsertReferenceKeys(*table);
        benchmark::DoNotOptimize(table->size());
        state.PauseTiming();
        table.reset();
        state.ResumeTiming();
    }
}

// Finding changes nothing, so one table filled before the loop serves all iterations.
void RunEngineFind(benchmark::State &state)
{
    ENGINE_TABLE table;
    InsertEngineKeys(table);
    const std::vector<PRIMITIVE_TEXT> &keys = GetEngineKeys();
    for (auto _ : state)
    {
        // All 100000 keys are present with the values 0 to 99999, so the sum is 4999950000, which
        // needs more than 32 bits.
        INT64 sum = 0;
        ENGINE_TABLE::NODE_REF node;
        for (const INT32 index : GetBenchKeyOrder())
        {
            if (table.FindNode(keys[size_t(index)], node))
                sum += node->Value;
        }
        benchmark::DoNotOptimize(sum);
    }
}

void RunReferenceFind(benchmark::State &state)
{
    REFERENCE_TABLE table;
    InsertReferenceKeys(table);
    const std::vector<REFERENCE_TEXT> &keys = GetReferenceKeys();
    for (auto _ : state)
    {
        INT64 sum = 0;
        for (const INT32 index : GetBenchKeyOrder())
        {
            const auto found = table.find(keys[size_t(index)]);
            if (found != table.end())
                sum += found->second;
        }
        // Using the sum keeps the compiler from dropping look-ups whose results nobody reads.
        benchmark::DoNotOptimize(sum);
    }
}

void RunEngineRemove(benchmark::State &state)
{
    const std::vector<PRIMITIVE_TEXT> &keys = GetEngineKeys();
    for (auto _ : state)
    {
        // Removal empties the table, so each iteration needs a full one again; filling it is kept
        // out of the measured time.
        state.PauseTiming();
        std::unique_ptr<ENGINE_TABLE> table(new ENGINE_TABLE);
        InsertEngineKeys(*table);
        state.ResumeTiming();
        // The shuffled order keeps removal from simply following the order in which the nodes were
        // allocated.
        for (const INT32 index : GetBenchKeyOrder())
            table->RemoveItem(keys[size_t(index)]);
        benchmark::DoNotOptimize(table->GetItemCount());
        state.PauseTiming();
        table.reset();
        state.ResumeTiming();
    }
}

void RunReferenceRemove(benchmark::State &state)
{
    const std::vector<REFERENCE_TEXT> &keys = GetReferenceKeys();
    for (auto _ : state)
    {
        state.PauseTiming();
        std::unique_ptr<REFERENCE_TABLE> table(new REFERENCE_TABLE);
        InsertReferenceKeys(*table);
        state.ResumeTiming();
        // Erasing by key makes the container search for the entry, as RemoveItem has to; erasing
        // by iterator would skip that work.
        for (const INT32 index : GetBenchKeyOrder())
            table->erase(keys[size_t(index)]);
        benchmark::DoNotOptimize(table->size());
        state.PauseTiming();
        table.reset();
        state.ResumeTiming();
    }
}
} // namespace

BENCH_COMPARISON(HashInsert, "hash table: insert 100 k text keys", "unordered_map", 1.2, RunEngineInsert,
                 RunReferenceInsert);
BENCH_COMPARISON(HashFind, "hash table: find 100 k text keys", "unordered_map", 1.2, RunEngineFind,
                 RunReferenceFind);
BENCH_COMPARISON(HashRemove, "hash table: remove 100 k text keys", "unordered_map", 1.2, RunEngineRemove,
                 RunReferenceRemove);
