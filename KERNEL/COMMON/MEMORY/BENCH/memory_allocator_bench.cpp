// AllocateMemory and FreeMemory against the C library's malloc and free: blocks of 8 to 256
// bytes, allocated in rounds and freed in the reverse order or in a shuffled one.

#include "KERNEL/BENCH/bench_comparison.h"
#include "KERNEL/COMMON/MEMORY/memory.h"

#include <cstdlib>
#include <vector>

namespace
{
// One round allocates this many blocks and frees them all; 1 M operations in all.
constexpr INT32 ROUND_BLOCK_COUNT = 1000;
constexpr INT32 ROUND_COUNT = 500;

// The pinned inputs: the size of every allocation and the free order of each round.
struct ALLOCATION_PLAN
{
    std::vector<UINT32> SizeArray;
    std::vector<INT32> LifoOrder;
    std::vector<INT32> RandomOrder;

    ALLOCATION_PLAN()
    {
        BENCH_RANDOM random(0x5EED0001u);
        for (INT32 index = 0; index < ROUND_BLOCK_COUNT * ROUND_COUNT; ++index)
            SizeArray.push_back(random.GetNextInRange(8, 256));
        for (INT32 index = ROUND_BLOCK_COUNT - 1; index >= 0; --index)
            LifoOrder.push_back(index);
        for (INT32 index = 0; index < ROUND_BLOCK_COUNT; ++index)
            RandomOrder.push_back(index);
        for (INT32 index = ROUND_BLOCK_COUNT - 1; index > 0; --index)
            std::swap(RandomOrder[size_t(index)], RandomOrder[random.GetNextInRange(0, UINT32(index))]);
    }
};

const ALLOCATION_PLAN &GetPlan()
{
    static const ALLOCATION_PLAN plan;
    return plan;
}

struct ENGINE_HEAP
{
    static void *Allocate(size_t byte_count) { return AllocateMemory(byte_count, 0); }
    static void Free(void *address) { FreeMemory(address, 0); }
};

struct C_LIBRARY_HEAP
{
    static void *Allocate(size_t byte_count) { return std::malloc(byte_count); }
    static void Free(void *address) { std::free(address); }
};

// Every round allocates its blocks, writes their first and last bytes, then frees them in the
// given order.
template <typename HEAP> void RunRounds(benchmark::State &state, const std::vector<INT32> &free_order)
{
    const ALLOCATION_PLAN &plan = GetPlan();
    std::vector<UINT8 *> block_array(ROUND_BLOCK_COUNT);
    for (auto _ : state)
    {
        const UINT32 *size = plan.SizeArray.data();
        for (INT32 round = 0; round < ROUND_COUNT; ++round)
        {
            for (INT32 index = 0; index < ROUND_BLOCK_COUNT; ++index, ++size)
            {
                UINT8 *block = static_cast<UINT8 *>(HEAP::Allocate(*size));
                block[0] = UINT8(index);
                block[*size - 1] = UINT8(index);
                block_array[size_t(index)] = block;
            }
            benchmark::DoNotOptimize(block_array.data());
            for (const INT32 index : free_order)
                HEAP::Free(block_array[size_t(index)]);
        }
    }
}

void RunEngineLifo(benchmark::State &state)
{
    RunRounds<ENGINE_HEAP>(state, GetPlan().LifoOrder);
}

void RunCLibraryLifo(benchmark::State &state)
{
    RunRounds<C_LIBRARY_HEAP>(state, GetPlan().LifoOrder);
}

void RunEngineRandom(benchmark::State &state)
{
    RunRounds<ENGINE_HEAP>(state, GetPlan().RandomOrder);
}

void RunCLibraryRandom(benchmark::State &state)
{
    RunRounds<C_LIBRARY_HEAP>(state, GetPlan().RandomOrder);
}
} // namespace

BENCH_COMPARISON(AllocatorLifo, "allocate 8-256 B, free LIFO (1 M ops)", "malloc", 1.0, RunEngineLifo,
                 RunCLibraryLifo);
BENCH_COMPARISON(AllocatorRandom, "allocate 8-256 B, free random (1 M ops)", "malloc", 1.0, RunEngineRandom,
                 RunCLibraryRandom);
