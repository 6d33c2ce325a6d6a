#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>

// The function of one side of a comparison.
typedef void (*BENCH_FUNCTION)(benchmark::State &state);

// Registers a comparison: the engine's side and the reference's run one after the other under
// "<name>/engine" and "<name>/reference", and the report prints them as one line. The goal is
// the highest acceptable ratio of the engine's time to the reference's.
void RegisterComparison(const char *name, const char *reference_label, REAL64 goal_ratio,
                        BENCH_FUNCTION engine_function, BENCH_FUNCTION reference_function);

// Registers a comparison of long runs whose sides time themselves (SetIterationTime), each
// running the given number of iterations: a run that starts a program, for one.
void RegisterTimedComparison(const char *name, const char *reference_label, REAL64 goal_ratio,
                             BENCH_FUNCTION engine_function, BENCH_FUNCTION reference_function,
                             INT32 iteration_count);
// Registers a comparison whose sides time themselves in runs of one iteration: the sides take
// turns, run by run, the given number of times each, so that both meet the same load of the
// machine; the fastest run of each side counts.
void RegisterFastestTimedComparison(const char *name, const char *reference_label, REAL64 goal_ratio,
                                    BENCH_FUNCTION engine_function, BENCH_FUNCTION reference_function,
                                    INT32 run_count);

// Registers the comparison at static initialisation, like the library's own BENCHMARK.
#define BENCH_COMPARISON(identifier, name, reference_label, goal_ratio, engine_function, reference_function) \
    static const bool identifier##_Registered =                                                              \
        (RegisterComparison(name, reference_label, goal_ratio, engine_function, reference_function), true)

// The pinned pseudo-random sequence of the inputs (xorshift64*), the same on every run.
class BENCH_RANDOM
{
public:
    // A sequence of the given seed (not 0).
    explicit BENCH_RANDOM(UINT64 seed) : State(seed) {}
    // Returns the next 32 bits.
    UINT32 GetNext()
    {
        State ^= State >> 12;
        State ^= State << 25;
        State ^= State >> 27;
        return UINT32((State * 0x2545F4914F6CDD1Dull) >> 32);
    }
    // Returns a number in [first, last].
    UINT32 GetNextInRange(UINT32 first, UINT32 last) { return first + GetNext() % (last - first + 1); }

private:
    UINT64 State;
};

// A standard-library allocator over the C library's malloc and free, so that the reference
// containers do not go through the engine allocator that the global new of the kernel replaces.
template <typename ITEM> struct BENCH_MALLOC_ALLOCATOR
{
    typedef ITEM value_type;

    BENCH_MALLOC_ALLOCATOR() = default;
    template <typename OTHER> BENCH_MALLOC_ALLOCATOR(const BENCH_MALLOC_ALLOCATOR<OTHER> &) {}

    // Allocates room for count items; throws when the C library cannot.
    ITEM *allocate(size_t count)
    {
        void *address = std::malloc(count * sizeof(ITEM));
        if (address == nullptr)
            throw std::bad_alloc();
        return static_cast<ITEM *>(address);
    }
    // Frees the room.
    void deallocate(ITEM *address, size_t) { std::free(address); }

    template <typename OTHER> bool operator==(const BENCH_MALLOC_ALLOCATOR<OTHER> &) const { return true; }
};
