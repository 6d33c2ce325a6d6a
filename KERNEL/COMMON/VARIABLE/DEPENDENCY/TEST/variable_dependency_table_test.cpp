#include "KERNEL/COMMON/META/STREAM/TEST/meta_test_memory_stream.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/VARIABLE/DEPENDENCY/variable_dependency_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace
{
// Five fields with records in a table of their own: a feeds b and c, b and c feed d; e stands
// alone.
class VariableDependencyTable : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (VARIABLE_FIELD *field : {&A, &B, &C, &D, &E})
            Table.AddField(*field);
        Table.AddDependency(B, A);
        Table.AddDependency(C, A);
        Table.AddDependency(D, B);
        Table.AddDependency(D, C);
    }

    UINT32 GetSupplierStamp(const VARIABLE_FIELD &field) const
    {
        return Table.FindDependency(field)->SupplierStamp;
    }
    UINT32 GetStamp(const VARIABLE_FIELD &field) const { return Table.FindDependency(field)->Stamp; }

    VARIABLE_FIELD A, B, C, D, E;
    VARIABLE_DEPENDENCY_TABLE Table;
};
} // namespace

TEST_F(VariableDependencyTable, TouchRaisesTheSupplierStampsBelowDepthFirst)
{
    EXPECT_TRUE(Table.HasSuppliers(D));
    EXPECT_FALSE(Table.HasSuppliers(A));
    EXPECT_TRUE(Table.IsSupplier(D, C));
    EXPECT_FALSE(Table.IsSupplier(C, D));
    for (VARIABLE_FIELD *field : {&A, &B, &C, &D, &E})
        EXPECT_TRUE(Table.IsUpToDate(*field));

    Table.Touch(A);
    EXPECT_EQ(Table.GetStamp(), 1u);
    EXPECT_EQ(GetStamp(A), 1u);
    EXPECT_TRUE(Table.IsUpToDate(A));
    for (VARIABLE_FIELD *field : {&B, &C, &D})
    {
        EXPECT_EQ(GetSupplierStamp(*field), 1u);
        EXPECT_FALSE(Table.IsUpToDate(*field));
    }
    EXPECT_TRUE(Table.IsUpToDate(E));

    Table.MarkUpToDate(B);
    EXPECT_TRUE(Table.IsUpToDate(B));
    EXPECT_FALSE(Table.IsUpToDate(D));
    Table.Touch(B);
    EXPECT_EQ(GetStamp(B), 2u);
    EXPECT_EQ(GetSupplierStamp(D), 2u);
    EXPECT_EQ(GetSupplierStamp(C), 1u);

    // A new dependency passes the supplier's greater stamp on.
    Table.AddDependency(E, B);
    EXPECT_EQ(GetSupplierStamp(E), 2u);

    Table.ResetStamps();
    EXPECT_EQ(Table.GetStamp(), 0u);
    EXPECT_EQ(GetStamp(B), 0u);
    EXPECT_EQ(GetSupplierStamp(D), 0u);
}

TEST(VariableDependencyTableChain, ATouchReachesTheEndOfAChainLongerThanTheThreadStackAllows)
{
    // Each link computed from the one before, and a leaf computed from each link after the next
    // link: a walk taking a call per field would run out of stack long before the end, and the
    // walk keeps every link's leaf waiting until it comes back up.
    constexpr size_t LINK_COUNT = 60000;
    std::vector<VARIABLE_FIELD> links(LINK_COUNT);
    std::vector<VARIABLE_FIELD> leaves(LINK_COUNT);
    VARIABLE_DEPENDENCY_TABLE table;
    for (size_t index = 0; index < LINK_COUNT; ++index)
    {
        table.AddField(links[index]);
        table.AddField(leaves[index]);
    }
    for (size_t index = 0; index < LINK_COUNT; ++index)
    {
        if (index + 1 < LINK_COUNT)
            table.AddDependency(links[index + 1], links[index]);
        table.AddDependency(leaves[index], links[index]);
    }
    table.Touch(links[0]);
    size_t outdated_count = 0;
    for (size_t index = 0; index < LINK_COUNT; ++index)
        outdated_count +=
            (table.IsUpToDate(links[index]) ? 0 : 1) + (table.IsUpToDate(leaves[index]) ? 0 : 1);
    // Every field below the touched link, and only those.
    EXPECT_EQ(outdated_count, 2 * LINK_COUNT - 1);
    EXPECT_TRUE(table.IsUpToDate(links[0]));
}

namespace
{
// The stamps as the plain depth-first walk gives them, one call per client in list order.
struct STAMP_MODEL
{
    std::vector<UINT32> Stamps, SupplierStamps;
    std::vector<std::vector<size_t>> ClientLists;
    UINT32 Stamp = 0;

    explicit STAMP_MODEL(size_t field_count)
        : Stamps(field_count, 0), SupplierStamps(field_count, 0), ClientLists(field_count)
    {
    }
    void Propagate(size_t field, UINT32 stamp)
    {
        for (const size_t client : ClientLists[field])
        {
            if (SupplierStamps[client] >= stamp)
                continue;
            SupplierStamps[client] = stamp;
            Propagate(client, stamp);
        }
    }
};
} // namespace

TEST(VariableDependencyTableWalk, TouchesRaiseWhatTheDepthFirstWalkRaises)
{
    // Random dependencies among a few fields, cycles and diamonds included, changed between
    // touches; half way the records are handed out, and some lists are changed from outside.
    constexpr size_t FIELD_COUNT = 24;
    std::vector<VARIABLE_FIELD> fields(FIELD_COUNT);
    VARIABLE_DEPENDENCY_TABLE table;
    STAMP_MODEL model(FIELD_COUNT);
    std::mt19937 random(190);
    // The fields get their records a few at a time, so that the table grows between walks.
    size_t added_count = 0;
    for (INT32 step = 0; step < 3000; ++step)
    {
        if (step == 1500)
            table.GetDependencyHash();
        if (added_count < FIELD_COUNT && step % 8 == 0)
        {
            table.AddField(fields[added_count]);
            ++added_count;
        }
        if (added_count < 2)
            continue;
        const size_t first = random() % added_count;
        const size_t second = random() % added_count;
        std::vector<size_t> &clients = model.ClientLists[second];
        switch (random() % 6)
        {
        case 0:
        case 1:
            table.AddDependency(fields[first], fields[second]);
            clients.push_back(first);
            model.Propagate(second, std::max(model.Stamps[second], model.SupplierStamps[second]));
            break;
        case 2:
            if (!clients.empty())
            {
                const size_t client = clients[random() % clients.size()];
                table.RemoveDependency(fields[client], fields[second]);
                clients.erase(std::find(clients.begin(), clients.end(), client));
            }
            break;
        case 3:
            if (!clients.empty() && random() % 4 == 0)
            {
                const size_t index = random() % clients.size();
                table.FindDependency(fields[second])->ClientArray[INT32(index)] = &fields[first];
                clients[index] = first;
            }
            break;
        case 4:
            table.MarkUpToDate(fields[first]);
            model.Stamps[first] = model.SupplierStamps[first];
            break;
        default:
            table.Touch(fields[first]);
            model.Stamps[first] = ++model.Stamp;
            model.Propagate(first, model.Stamp);
            break;
        }
        for (size_t index = 0; index < added_count; ++index)
        {
            const VARIABLE_DEPENDENCY *record = table.FindDependency(fields[index]);
            ASSERT_NE(record, nullptr) << "step " << step;
            ASSERT_EQ(record->Stamp, model.Stamps[index]) << "step " << step << ", field " << index;
            ASSERT_EQ(record->SupplierStamp, model.SupplierStamps[index])
                << "step " << step << ", field " << index;
        }
    }
}

TEST_F(VariableDependencyTable, CyclesEndAndRemovalUndoesBothSides)
{
    // A cycle d -> a: the raise stops where the stamp already stands.
    Table.AddDependency(A, D);
    Table.Touch(B);
    EXPECT_EQ(GetSupplierStamp(D), 1u);
    EXPECT_EQ(GetSupplierStamp(A), 1u);
    EXPECT_EQ(GetSupplierStamp(C), 1u);
    EXPECT_EQ(GetSupplierStamp(B), 1u);

    Table.RemoveDependency(A, D);
    EXPECT_FALSE(Table.HasSuppliers(A));
    EXPECT_EQ(Table.FindDependency(D)->ClientArray.GetItemCount(), 0);

    Table.RemoveField(B);
    EXPECT_EQ(Table.FindDependency(B), nullptr);
    EXPECT_FALSE(Table.IsSupplier(D, B));
    EXPECT_TRUE(Table.IsSupplier(D, C));
    EXPECT_EQ(Table.FindDependency(A)->ClientArray.GetItemCount(), 1);
    EXPECT_EQ(Table.FindDependency(A)->ClientArray[0], &C);
    EXPECT_EQ(Table.GetDependencyHash().GetItemCount(), 4);
    // The field operations that would declare dependencies do nothing.
    A.AddSupplier(E);
    A.RemoveSupplier(E);
    EXPECT_FALSE(Table.HasSuppliers(A));
}

TEST_F(VariableDependencyTable, ChangesReachTheRecordsTheClientsHoldNow)
{
    // A removed dependency no longer passes changes on; the other one still does.
    Table.RemoveDependency(D, B);
    Table.Touch(B);
    EXPECT_EQ(GetSupplierStamp(D), 0u);
    Table.Touch(C);
    EXPECT_EQ(GetSupplierStamp(D), 2u);

    // A field removed and added again is reached through its new record.
    Table.RemoveField(C);
    Table.AddField(C);
    Table.AddDependency(C, A);
    Table.Touch(A);
    EXPECT_EQ(GetSupplierStamp(C), 3u);
    EXPECT_EQ(GetSupplierStamp(B), 3u);

    // A list changed from outside is followed as it stands.
    Table.FindDependency(A)->ClientArray[0] = &E;
    Table.Touch(A);
    EXPECT_EQ(GetSupplierStamp(E), 4u);
    EXPECT_EQ(GetSupplierStamp(B), 3u);

    // A second record of a field takes the changes, as the first record found for it.
    Table.AddDependency(D, C);
    Table.AddField(D);
    Table.Touch(C);
    EXPECT_EQ(GetSupplierStamp(D), 5u);
}

TEST_F(VariableDependencyTable, LookUpsFollowEveryChangeOfTheRecords)
{
    // Each change comes right after a look-up of the same field.
    Table.Touch(E);
    ASSERT_EQ(GetStamp(E), 1u);
    Table.AddField(E);
    EXPECT_EQ(GetStamp(E), 0u);

    EXPECT_TRUE(Table.IsUpToDate(E));
    Table.RemoveField(E);
    EXPECT_EQ(GetStamp(E), 1u);
    Table.RemoveField(E);
    EXPECT_EQ(Table.FindDependency(E), nullptr);

    EXPECT_TRUE(Table.IsUpToDate(D));
    Table.GetDependencyHash().RemoveItem(UINT64(reinterpret_cast<uintptr_t>(&D)));
    EXPECT_EQ(Table.FindDependency(D), nullptr);
    Table.Touch(A);
    EXPECT_EQ(GetSupplierStamp(B), 2u);
}

TEST(VariableDependencyTableIndex, LookUpsAnswerAsTheRecordsDoAfterEachChange)
{
    // Steps over a pool of fields: add or remove the fields from First to below End, Step apart.
    struct STEP
    {
        bool ItAdds;
        INT32 First, End, Step;
    };
    struct CASE
    {
        const char *Name;
        std::vector<STEP> Steps;
    };
    constexpr INT32 FIELD_COUNT = 96;
    const CASE cases[] = {
        {"added in growing runs", {{true, 0, FIELD_COUNT, 1}}},
        {"every third removed", {{true, 0, FIELD_COUNT, 1}, {false, 0, FIELD_COUNT, 3}}},
        {"removed and some added again",
         {{true, 0, FIELD_COUNT, 1}, {false, 0, 48, 1}, {true, 10, 40, 2}, {false, 50, FIELD_COUNT, 5}}},
        {"all removed, odd ones back",
         {{true, 0, FIELD_COUNT, 1}, {false, 0, FIELD_COUNT, 1}, {true, 1, FIELD_COUNT, 2}}},
        {"removed then others added", {{true, 0, 48, 1}, {false, 0, 48, 2}, {true, 48, FIELD_COUNT, 1}}},
        {"the last added removed, and added again",
         {{true, 0, FIELD_COUNT, 1}, {false, 95, 96, 1}, {true, 95, 96, 1}}},
        {"the first added removed, the last taking its place", {{true, 0, FIELD_COUNT, 1}, {false, 0, 1, 1}}},
        {"a field given a second record",
         {{true, 0, 40, 1}, {true, 7, 8, 1}, {false, 7, 8, 1}, {false, 20, 30, 1}}},
    };
    // Fields scattered over a larger pool, so that their places in the index collide.
    std::vector<VARIABLE_FIELD> pool(4096);
    std::vector<VARIABLE_FIELD *> order;
    for (VARIABLE_FIELD &field : pool)
        order.push_back(&field);
    std::shuffle(order.begin(), order.end(), std::mt19937(192));
    order.resize(FIELD_COUNT);
    for (const CASE &test_case : cases)
    {
        SCOPED_TRACE(test_case.Name);
        VARIABLE_DEPENDENCY_TABLE table;
        std::vector<INT32> record_count(order.size(), 0);
        for (const STEP &step : test_case.Steps)
        {
            for (INT32 index = step.First; index < step.End; index += step.Step)
            {
                if (step.ItAdds)
                    table.AddField(*order[size_t(index)]);
                else
                    table.RemoveField(*order[size_t(index)]);
                record_count[size_t(index)] += step.ItAdds ? 1 : (record_count[size_t(index)] > 0 ? -1 : 0);
            }
            // Walks in the order of the additions after each step: forwards marking each record
            // with its field's number, then backwards finding the marks.
            for (size_t index = 0; index < order.size(); ++index)
            {
                VARIABLE_DEPENDENCY *record = table.FindDependency(*order[index]);
                EXPECT_EQ(record != nullptr, record_count[index] > 0) << "field " << index;
                if (record != nullptr)
                    record->Stamp = UINT32(index + 1);
            }
            for (size_t index = order.size(); index-- > 0;)
            {
                const VARIABLE_DEPENDENCY *record = table.FindDependency(*order[index]);
                EXPECT_EQ(record != nullptr, record_count[index] > 0) << "field " << index;
                if (record != nullptr)
                    EXPECT_EQ(record->Stamp, UINT32(index + 1)) << "field " << index;
            }
        }
        std::vector<VARIABLE_DEPENDENCY *> found;
        for (const VARIABLE_FIELD *field : order)
            found.push_back(table.FindDependency(*field));
        // Once handed out, the records are looked up in the table itself.
        VARIABLE_DEPENDENCY_HASH &records = table.GetDependencyHash();
        for (size_t index = 0; index < order.size(); ++index)
        {
            VARIABLE_DEPENDENCY_HASH::NODE_TYPE *node =
                records.FindNodeAddress(UINT64(reinterpret_cast<uintptr_t>(order[index])));
            EXPECT_EQ(found[index], node != nullptr ? &node->Value : nullptr) << "field " << index;
            EXPECT_EQ(table.FindDependency(*order[index]), found[index]) << "field " << index;
        }
    }
}

TEST_F(VariableDependencyTable, ReportsChangeNothing)
{
    Table.Touch(A);
    Table.ReportIfOutdated(D);
    Table.ReportOutdatedClients(A, A);
    Table.Dump(D);
    EXPECT_EQ(GetStamp(D), 0u);
    EXPECT_EQ(GetSupplierStamp(D), 1u);
    EXPECT_EQ(D.Header, 0x8000FFFFu);
}

TEST_F(VariableDependencyTable, RecordsStreamWithTheirKeysAndRefuseHostileCounts)
{
    Table.Touch(C);
    META_TYPE *type = VARIABLE_DEPENDENCY_HASH::GetStaticMetaType();
    EXPECT_STREQ(type->GetName().GetCharacters(), "PRIMITIVE_HASH_OF_<VARIABLE_DEPENDENCY,UINT64>");
    const std::vector<UINT8> bytes = WriteBinary(type, &Table.GetDependencyHash());
    VARIABLE_DEPENDENCY_HASH read;
    EXPECT_EQ(ReadBinary(type, &read, bytes), "");
    ASSERT_EQ(read.GetItemCount(), 5);
    VARIABLE_DEPENDENCY_HASH::NODE_REF node;
    ASSERT_TRUE(read.FindNode(UINT64(reinterpret_cast<uintptr_t>(&D)), node));
    EXPECT_EQ(node->Value.SupplierStamp, 1u);
    ASSERT_EQ(node->Value.SupplierArray.GetItemCount(), 2);
    EXPECT_EQ(node->Value.SupplierArray[1], &C);

    // A huge record count (after the table's identity), and a stream cut inside a record.
    std::vector<UINT8> hostile = bytes;
    hostile[7] = 0x7F;
    EXPECT_NE(ReadBinary(type, &read, hostile), "");
    hostile = bytes;
    hostile.resize(bytes.size() - 3);
    EXPECT_NE(ReadBinary(type, &read, hostile), "");
}

TEST(VariableDependencyTableModule, TheOneTableIsReleasedAtShutdown)
{
    for (const char *name : {"VARIABLE_DEPENDENCY_TABLE", "VARIABLE_STACK_TABLE"})
    {
        bool it_is_found = false;
        for (INT32 index = 0; index < GetModuleCount(); ++index)
        {
            const MODULE_ENTRY &entry = GetModuleEntry(index);
            if (std::strcmp(entry.Name, name) != 0)
                continue;
            it_is_found = true;
            EXPECT_NE(entry.ShutdownFunction, nullptr) << name;
            EXPECT_STREQ(entry.DependencyList, "MEMORY") << name;
        }
        EXPECT_TRUE(it_is_found) << name;
    }
    EXPECT_NE(VARIABLE_DEPENDENCY_TABLE::GetInstance(), nullptr);
    EXPECT_EQ(VARIABLE_DEPENDENCY_TABLE::GetInstance(), VARIABLE_DEPENDENCY_TABLE::GetInstance());
}
