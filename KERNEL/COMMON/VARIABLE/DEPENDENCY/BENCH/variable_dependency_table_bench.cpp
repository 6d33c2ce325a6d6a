// A tree of 10,000 real fields, each computed from its parent (one more than it): the root
// changes and is touched, then every outdated dependent is computed again and marked up to date,
// against the same stamps and values kept in a plain vector and walked the same way.

#include "KERNEL/BENCH/bench_comparison.h"
#include "KERNEL/COMMON/VARIABLE/DEPENDENCY/variable_dependency_table.h"
#include "KERNEL/COMMON/VARIABLE/variable_real.h"

#include <vector>

namespace
{
constexpr INT32 FIELD_COUNT = 10000;

// The pinned tree: the parent of every field but the root comes before it.
const std::vector<INT32> &GetParentArray()
{
    static std::vector<INT32> parents;
    if (parents.empty())
    {
        BENCH_RANDOM random(0x5EED0046u);
        parents.push_back(-1);
        for (INT32 index = 1; index < FIELD_COUNT; ++index)
        {
            // Mostly near the end, so that the tree is deep as well as wide.
            const INT32 first = index > 16 ? index - 16 : 0;
            parents.push_back(INT32(random.GetNext() % 4 == 0
                                        ? random.GetNextInRange(0, UINT32(index - 1))
                                        : random.GetNextInRange(UINT32(first), UINT32(index - 1))));
        }
    }
    return parents;
}

// Tells whether every field is one more than its parent.
template <typename VALUE_OF> bool IsConsistent(const std::vector<INT32> &parents, VALUE_OF value_of)
{
    for (INT32 index = 1; index < FIELD_COUNT; ++index)
    {
        if (value_of(index) != value_of(parents[index]) + 1.0f)
            return false;
    }
    return true;
}

void RunDependencyTable(benchmark::State &state)
{
    const std::vector<INT32> &parents = GetParentArray();
    COUNTED_REF_TO_<VARIABLE_DEPENDENCY_TABLE> table(new VARIABLE_DEPENDENCY_TABLE);
    std::vector<VARIABLE_REAL> fields(FIELD_COUNT);
    for (VARIABLE_REAL &field : fields)
        table->AddField(field);
    for (INT32 index = 1; index < FIELD_COUNT; ++index)
        table->AddDependency(fields[index], fields[parents[index]]);
    for (INT32 index = 1; index < FIELD_COUNT; ++index)
        fields[index].SetValue(fields[parents[index]].Value + 1.0f);
    INT64 computed_count = 0;
    for (auto _ : state)
    {
        fields[0].SetValue(fields[0].Value + 1.0f);
        table->Touch(fields[0]);
        for (INT32 index = 1; index < FIELD_COUNT; ++index)
        {
            VARIABLE_REAL &field = fields[index];
            if (table->IsUpToDate(field))
                continue;
            field.SetValue(fields[parents[index]].Value + 1.0f);
            table->MarkUpToDate(field);
            ++computed_count;
        }
    }
    benchmark::DoNotOptimize(computed_count);
    if (computed_count != INT64(state.iterations()) * (FIELD_COUNT - 1) ||
        !IsConsistent(parents, [&fields](INT32 index) { return fields[index].Value; }))
        state.SkipWithError("the dependents were not brought up to date");
}

// A field of the reference: its value, its two stamps and its clients, by index.
struct PLAIN_FIELD
{
    REAL32 Value = 0.0f;
    UINT32 Stamp = 0;
    UINT32 SupplierStamp = 0;
    std::vector<INT32, BENCH_MALLOC_ALLOCATOR<INT32>> ClientArray;
};

void RaiseSupplierStamps(std::vector<PLAIN_FIELD> &fields, INT32 index, UINT32 stamp)
{
    for (const INT32 client : fields[index].ClientArray)
    {
        if (fields[client].SupplierStamp >= stamp)
            continue;
        fields[client].SupplierStamp = stamp;
        RaiseSupplierStamps(fields, client, stamp);
    }
}

void RunPlainVector(benchmark::State &state)
{
    const std::vector<INT32> &parents = GetParentArray();
    std::vector<PLAIN_FIELD> fields(FIELD_COUNT);
    for (INT32 index = 1; index < FIELD_COUNT; ++index)
    {
        fields[parents[index]].ClientArray.push_back(index);
        fields[index].Value = fields[parents[index]].Value + 1.0f;
    }
    UINT32 stamp = 0;
    INT64 computed_count = 0;
    for (auto _ : state)
    {
        fields[0].Value += 1.0f;
        fields[0].Stamp = ++stamp;
        RaiseSupplierStamps(fields, 0, stamp);
        for (INT32 index = 1; index < FIELD_COUNT; ++index)
        {
            PLAIN_FIELD &field = fields[index];
            if (field.Stamp >= field.SupplierStamp)
                continue;
            field.Value = fields[parents[index]].Value + 1.0f;
            field.Stamp = field.SupplierStamp;
            ++computed_count;
        }
    }
    benchmark::DoNotOptimize(computed_count);
    if (computed_count != INT64(state.iterations()) * (FIELD_COUNT - 1) ||
        !IsConsistent(parents, [&fields](INT32 index) { return fields[index].Value; }))
        state.SkipWithError("the dependents were not brought up to date");
}
} // namespace

BENCH_COMPARISON(FieldDependencies, "fields: touch root of 10 k tree", "plain vector walk", 3.0,
                 RunDependencyTable, RunPlainVector);
