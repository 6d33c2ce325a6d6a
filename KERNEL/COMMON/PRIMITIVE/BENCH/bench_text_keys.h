#pragma once

#include "KERNEL/BENCH/bench_comparison.h"

#include <string>
#include <vector>

// The pinned text keys of the table benchmarks: distinct identifiers of 6 to 24 lower-case
// letters, digits and underscores, as configuration paths and names look.
inline const std::vector<std::string> &GetBenchTextKeys()
{
    static const std::vector<std::string> keys = []
    {
        constexpr INT32 KEY_COUNT = 100000;
        static const char alphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789_";
        BENCH_RANDOM random(0x5EED0002u);
        std::vector<std::string> result;
        for (INT32 index = 0; index < KEY_COUNT; ++index)
        {
            std::string key;
            const UINT32 length = random.GetNextInRange(6, 24);
            for (UINT32 position = 0; position < length; ++position)
                key += alphabet[random.GetNextInRange(0, sizeof(alphabet) - 2)];
            // The index makes every key distinct without changing the mix of lengths much.
            key += "_" + std::to_string(index);
            result.push_back(key);
        }
        return result;
    }();
    return keys;
}

// The keys in a pinned shuffled order, for the look-ups and removals.
inline const std::vector<INT32> &GetBenchKeyOrder()
{
    static const std::vector<INT32> order = []
    {
        std::vector<INT32> result;
        for (INT32 index = 0; index < INT32(GetBenchTextKeys().size()); ++index)
            result.push_back(index);
        BENCH_RANDOM random(0x5EED0003u);
        for (INT32 index = INT32(result.size()) - 1; index > 0; --index)
            std::swap(result[size_t(index)], result[random.GetNextInRange(0, UINT32(index))]);
        return result;
    }();
    return order;
}
