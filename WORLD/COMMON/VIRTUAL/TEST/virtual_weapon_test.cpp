/*
 * Checks a weapon and its impacts: where the tuning values come from, how passing time decides
 * readiness and trace length, how entries of the impact table are reused, and how both types
 * survive binary streams. The tests run on a fixture that copies the global configuration and the
 * blend functions before the body and writes them back after it, so keys set by one test do not
 * reach the next. Weapons are driven by hand: AddImpact records a segment, Advance passes the
 * time, and drawing is the step that frees entries whose traces have ended.
 */
#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/META/STREAM/TEST/meta_test_memory_stream.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_configuration.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_simple_draw.h"
#include "WORLD/COMMON/VIRTUAL/virtual_weapon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A weapon type of its own, which reads its keys once it is built.
class TEST_VIRTUAL_RIFLE : public VIRTUAL_WEAPON
{
public:
    // Passing false puts the reading off to this body. While a base constructor runs, virtual
    // calls still answer for the base, so reading there could not see the rifle's own type.
    TEST_VIRTUAL_RIFLE() : VIRTUAL_WEAPON(false) { ReadConfiguration(); }

    META_DECLARE_CLASS()
};

META_DEFINE_CLASS_BUILDER(TEST_VIRTUAL_RIFLE)

void TEST_VIRTUAL_RIFLE::DefineMetaType(META_TYPE &type)
{
    // The name is the same as the type part of the keys set below, as in
    // WEAPON\TEST_VIRTUAL_RIFLE\\damage.
    DefineClassMetaType(type, "TEST_VIRTUAL_RIFLE", sizeof(TEST_VIRTUAL_RIFLE),
                        VIRTUAL_WEAPON::GetStaticMetaType());
}

// A weapon test: the global configuration's entries and the cached drawing states are put back
// as they were found.
class VirtualWeapon : public testing::Test
{
protected:
    // A copy of one configuration entry. It owns its path text, so it outlives the Clear in
    // TearDown.
    struct SAVED_ENTRY
    {
        std::string Path;
        SCRIPT_EXPRESSION_VALUE Value;
        // Chooses the call that puts the entry back: SetValue when true, DefineValue when false.
        bool ItIsKept;
    };

    void SetUp() override
    {
        const SCRIPT_CONFIGURATION &configuration = *SCRIPT_CONFIGURATION::GetInstance();
        for (INT32 index = 0; index < configuration.GetEntryCount(); ++index)
            SavedEntries.push_back({configuration.GetEntryPath(index).GetCharacters(),
                                    configuration.GetEntry(index).Value,
                                    configuration.GetEntry(index).ItIsKept != 0});
        GetBlendFunctions(SavedSourceBlend, SavedDestinationBlend);
        // From here the cached blending state reads -1, so a later 1 can only come from the code
        // under test.
        ForgetCachedAlphaBlending();
    }
    void TearDown() override
    {
        SCRIPT_CONFIGURATION &configuration = *SCRIPT_CONFIGURATION::GetInstance();
        // Clearing comes first because writing the saved entries back would leave the keys a test
        // added in place.
        configuration.Clear();
        for (const SAVED_ENTRY &entry : SavedEntries)
        {
            if (entry.ItIsKept)
                configuration.SetValue(entry.Path.c_str(), entry.Value);
            else
                configuration.DefineValue(entry.Path.c_str(), entry.Value);
        }
        SetBlendFunctions(SavedSourceBlend, SavedDestinationBlend);
        // Forgotten after the functions are set back, so that nothing the test left in the cache
        // is taken for the current state.
        ForgetCachedAlphaBlending();
        ClearPendingError();
    }

    // Writes into the global instance, so it has to run before the weapon that should read the key
    // is built.
    static void SetKey(const char *path, REAL32 value)
    {
        SCRIPT_CONFIGURATION::GetInstance()->SetValue(path, SCRIPT_EXPRESSION_VALUE(value));
    }

    std::vector<SAVED_ENTRY> SavedEntries;
    // Both initial values are overwritten by SetUp before a test body runs.
    GRAPHIC_BLEND_FUNCTION SavedSourceBlend = GRAPHIC_BLEND_FUNCTION_SourceColor;
    GRAPHIC_BLEND_FUNCTION SavedDestinationBlend = GRAPHIC_BLEND_FUNCTION_Zero;
};

// The four tuning values as "range spread damage rate".
std::string GetTuningText(const VIRTUAL_WEAPON &weapon)
{
    char text[96];
    // %g drops trailing zeros, so 300.0 becomes "300" and 0.5 stays "0.5", which keeps the
    // expected texts short.
    std::snprintf(text, sizeof(text), "%g %g %g %g", weapon.MaximumDistance,
                  weapon.PrecisionAtMaximumDistance, weapon.Damage, weapon.ImpactCountPerSecond);
    return text;
}

// The segment is 10 long along Z. X tells one impact from another, and the Z of a trace's start
// tells how far it has shrunk.
GEOMETRIC_SEGMENT MakeSegment(REAL32 x)
{
    GEOMETRIC_SEGMENT segment;
    segment.Origin = MATH_VECTOR_3(x, 0.0f, 0.0f);
    segment.Target = MATH_VECTOR_3(x, 0.0f, 10.0f);
    return segment;
}
} // namespace

TEST_F(VirtualWeapon, TheTuningValuesComeFromTheKeysOfTheObjectsOwnType)
{
    // The temporary reference holds the weapon until the end of the full expression, so the text
    // is made before the weapon is released.
    EXPECT_EQ(GetTuningText(*COUNTED_REF_TO_<VIRTUAL_WEAPON>(new VIRTUAL_WEAPON)), "300 3 5 50");

    // A single backslash before the key word is not the weapon's key.
    SetKey("WEAPON\\VIRTUAL_WEAPON\\maximum_distance", 100.0f);
    // Once the escapes are resolved, this key has two backslashes before its last word. The 250
    // expected below, not 100, shows which form is read.
    SetKey("WEAPON\\VIRTUAL_WEAPON\\\\maximum_distance", 250.0f);
    SetKey("WEAPON\\VIRTUAL_WEAPON\\\\impact_count_per_second", 10.0f);
    SetKey("WEAPON\\TEST_VIRTUAL_RIFLE\\\\precision", 0.5f);
    SetKey("WEAPON\\TEST_VIRTUAL_RIFLE\\\\damage", 40.0f);
    // Values without a key keep their defaults, here the spread 3 and the damage 5.
    EXPECT_EQ(GetTuningText(*COUNTED_REF_TO_<VIRTUAL_WEAPON>(new VIRTUAL_WEAPON)), "250 3 5 10");
    // Built with false, the weapon ignores the keys although they are set by now.
    EXPECT_EQ(GetTuningText(*COUNTED_REF_TO_<VIRTUAL_WEAPON>(new VIRTUAL_WEAPON(false))), "300 3 5 50");
    // A derived type does not fall back on its base type's keys: the range is 300, not 250, and
    // the rate 50, not 10.
    EXPECT_EQ(GetTuningText(*COUNTED_REF_TO_<VIRTUAL_WEAPON>(new TEST_VIRTUAL_RIFLE)), "300 0.5 40 50");

    // Made by its type, as scripts and streams make it, a weapon reads its keys.
    META_TYPE *type = VIRTUAL_WEAPON::GetStaticMetaType();
    META_TYPE_REF found_type;
    ASSERT_TRUE(META_TYPE_TABLE::GetInstance().FindType(META_TEXT("VIRTUAL_WEAPON"), found_type));
    EXPECT_EQ(found_type.Get(), type);
    COUNTED_REF_TO_<VIRTUAL_WEAPON> made(static_cast<VIRTUAL_WEAPON *>(type->New()));
    ASSERT_FALSE(made.IsNull());
    EXPECT_EQ(GetTuningText(*made), "250 3 5 10");
    EXPECT_FALSE(IsErrorPending());
}

TEST_F(VirtualWeapon, ThePrecisionGrowsWithTheDistanceAndTheRateSetsTheReadyTime)
{
    COUNTED_REF_TO_<VIRTUAL_WEAPON> weapon(new VIRTUAL_WEAPON);
    EXPECT_EQ(weapon->GetPrecision(300.0f), 3.0f);
    // The precision is proportional to the distance: 150 / 300 * 3 = 1.5.
    EXPECT_EQ(weapon->GetPrecision(150.0f), 1.5f);
    EXPECT_EQ(weapon->GetPrecision(0.0f), 0.0f);

    // A new weapon starts with no time counted, so even the first impact has to wait 1 / 50 = 0.02
    // s.
    EXPECT_FALSE(weapon->IsReady()) << "no time has passed";
    weapon->Advance(PRIMITIVE_TIME(0.5f));
    EXPECT_TRUE(weapon->IsReady());
    weapon->AddImpact(MakeSegment(0.0f));
    EXPECT_EQ(weapon->GetTimeSinceLastImpact().GetSecondCount(), 0.0f);
    EXPECT_FALSE(weapon->IsReady());
    weapon->Advance(PRIMITIVE_TIME(0.019f));
    EXPECT_FALSE(weapon->IsReady());
    // An impact is taken without asking for readiness and restarts the count, so the next step
    // lands exactly on the 0.02 s bound, which counts as ready.
    weapon->AddImpact(MakeSegment(1.0f));
    weapon->Advance(PRIMITIVE_TIME(0.02f));
    EXPECT_TRUE(weapon->IsReady()) << "1 / 50 s after the impact";
}

TEST_F(VirtualWeapon, ImpactsTakeTheFirstFreeEntryOnceTheirTracesEnd)
{
    COUNTED_REF_TO_<VIRTUAL_WEAPON> weapon(new VIRTUAL_WEAPON);
    for (INT32 shot = 0; shot < 10; ++shot)
    {
        // No trace ends within these ten steps, so each impact needs a new entry. Impact k ends
        // with an age of (10 - k) * 0.02 s, which is 0.2 for the first and 0.02 for the last.
        weapon->AddImpact(MakeSegment(REAL32(shot)));
        weapon->Advance(PRIMITIVE_TIME(0.02f));
    }
    // A reference to the weapon's own table, so the checks below see every later change, including
    // its growth.
    const VIRTUAL_WEAPON_IMPACT_ARRAY &table = weapon->GetImpactTable();
    ASSERT_EQ(table.GetItemCount(), 10);
    for (INT32 index = 0; index < 10; ++index)
    {
        EXPECT_TRUE(table[index].ItHasImpact) << index;
        EXPECT_EQ(table[index].Impact.Origin.X, REAL32(index));
    }
    EXPECT_NEAR(table[0].ThrowTime.GetSecondCount(), 0.2f, 1e-6f);
    EXPECT_NEAR(table[9].ThrowTime.GetSecondCount(), 0.02f, 1e-6f);

    // Past 0.24 s the first two traces end at their next drawing, not before.
    weapon->Advance(PRIMITIVE_TIME(0.07f));
    // The first three ages are now 0.27, 0.25 and 0.23 s. Advancing alone leaves the flag set even
    // past the limit; DrawImpacts clears it.
    EXPECT_TRUE(table[0].ItHasImpact);
    weapon->DrawImpacts();
    EXPECT_FALSE(table[0].ItHasImpact);
    EXPECT_FALSE(table[1].ItHasImpact);
    EXPECT_TRUE(table[2].ItHasImpact);

    // Free entries age too; new impacts fill them from the first, then the table grows.
    weapon->Advance(PRIMITIVE_TIME(0.01f));
    EXPECT_NEAR(table[0].ThrowTime.GetSecondCount(), 0.28f, 1e-6f);
    weapon->AddImpact(MakeSegment(20.0f));
    weapon->AddImpact(MakeSegment(21.0f));
    // Entries 0 and 1 are taken again by then, and entry 2 still has its flag, so this impact is
    // appended as the eleventh.
    weapon->AddImpact(MakeSegment(22.0f));
    ASSERT_EQ(table.GetItemCount(), 11);
    EXPECT_EQ(table[0].Impact.Origin.X, 20.0f);
    // Reuse restarts the time, so the 0.28 s the free entry had gathered does not shorten the new
    // trace.
    EXPECT_EQ(table[0].ThrowTime.GetSecondCount(), 0.0f);
    EXPECT_EQ(table[1].Impact.Origin.X, 21.0f);
    EXPECT_EQ(table[10].Impact.Origin.X, 22.0f);
    EXPECT_EQ(table[2].Impact.Origin.X, 2.0f);
}

TEST_F(VirtualWeapon, ATraceShrinksTowardsThePointHitAndBlendsOnceItHasAged)
{
    struct CASE
    {
        // The start of the trace moves along the 10 long segment in 0.24 s: 0.06 / 0.24 * 10 =
        // 2.5. Exactly 0.24 is still live, 0.2401 is not, and a trace of age 0 is drawn without
        // blending.
        REAL32 ThrowTime;
        bool ItIsLive;
        REAL32 TraceStartZ;
        bool ItBlends;
    } cases[] = {
        {0.0f, true, 0.0f, false},  {0.06f, true, 2.5f, true},     {0.12f, true, 5.0f, true},
        {0.24f, true, 10.0f, true}, {0.2401f, false, 0.0f, false}, {1.0f, false, 0.0f, false},
    };
    for (const CASE &test_case : cases)
    {
        SCOPED_TRACE(test_case.ThrowTime);
        ForgetCachedAlphaBlending();
        // One and Zero differ from the pair a blended trace sets, so an untouched state can be
        // told from a changed one.
        SetBlendFunctions(GRAPHIC_BLEND_FUNCTION_One, GRAPHIC_BLEND_FUNCTION_Zero);
        VIRTUAL_WEAPON_IMPACT impact(MakeSegment(3.0f));
        impact.Advance(PRIMITIVE_TIME(test_case.ThrowTime));
        GEOMETRIC_SEGMENT trace;
        EXPECT_EQ(impact.GetTrace(trace), test_case.ItIsLive);
        // The trace is only compared while the impact is live; for the ended cases the table's
        // start value is a filler.
        if (test_case.ItIsLive)
        {
            EXPECT_NEAR(trace.Origin.Z, test_case.TraceStartZ, 1e-5f);
            EXPECT_EQ(trace.Origin.X, 3.0f);
            EXPECT_EQ(trace.Target.Z, 10.0f);
        }
        impact.Draw();
        // Drawing an ended trace frees the impact, the same step that frees table entries through
        // DrawImpacts.
        EXPECT_EQ(impact.ItHasImpact, test_case.ItIsLive);
        GRAPHIC_BLEND_FUNCTION source, destination;
        GetBlendFunctions(source, destination);
        EXPECT_EQ(GetCachedAlphaBlending(), test_case.ItBlends ? 1 : -1);
        EXPECT_EQ(source,
                  test_case.ItBlends ? GRAPHIC_BLEND_FUNCTION_SourceAlpha : GRAPHIC_BLEND_FUNCTION_One);
        EXPECT_EQ(destination, test_case.ItBlends ? GRAPHIC_BLEND_FUNCTION_InverseSourceAlpha
                                                  : GRAPHIC_BLEND_FUNCTION_Zero);
    }

    // A free entry draws nothing and stays free.
    ForgetCachedAlphaBlending();
    VIRTUAL_WEAPON_IMPACT free_impact;
    free_impact.Advance(PRIMITIVE_TIME(0.1f));
    free_impact.Draw();
    EXPECT_FALSE(free_impact.ItHasImpact);
    EXPECT_EQ(GetCachedAlphaBlending(), -1);
}

TEST_F(VirtualWeapon, WeaponsAndImpactTablesRoundTripThroughStreams)
{
    META_TYPE &weapon_type = *VIRTUAL_WEAPON::GetStaticMetaType();
    std::string names;
    for (INT32 index = 0; index < weapon_type.GetAttributeCount(); ++index)
    {
        // The names are joined in the type's order, so an added, dropped or reordered attribute
        // fails the one comparison below.
        names += std::string(weapon_type.GetAttribute(index)->GetName().GetCharacters()) + " ";
        EXPECT_EQ(weapon_type.GetAttribute(index)->GetFlags(), 0x30u);
    }
    EXPECT_EQ(names, "MaximumDistance PrecisionAtMaximumDistance Damage ImpactCountPerSecond ");
    EXPECT_TRUE(weapon_type.IsKindOf(META_OBJECT::GetStaticMetaType()));

    COUNTED_REF_TO_<VIRTUAL_WEAPON> weapon(new VIRTUAL_WEAPON(false));
    weapon->Damage = 12.5f;
    weapon->MaximumDistance = 80.0f;
    COUNTED_REF_TO_<VIRTUAL_WEAPON> read_back(new VIRTUAL_WEAPON(false));
    // An empty answer means the reading succeeded; otherwise the text is not empty. The two values
    // not set here come back as the defaults 3 and 50.
    ASSERT_EQ(ReadBinary(&weapon_type, read_back.Get(), WriteBinary(&weapon_type, weapon.Get())), "");
    EXPECT_EQ(GetTuningText(*read_back), "80 3 12.5 50");

    const META_TYPE &impact_type = *VIRTUAL_WEAPON_IMPACT::GetStaticMetaType();
    EXPECT_EQ(impact_type.GetAncestorCount(), 0);
    META_TYPE *table_type = VIRTUAL_WEAPON_IMPACT_ARRAY::GetStaticMetaType();
    EXPECT_EQ(table_type->GetItemType(), &impact_type);
    VIRTUAL_WEAPON_IMPACT_ARRAY table;
    table.AppendItem(VIRTUAL_WEAPON_IMPACT(MakeSegment(1.0f)));
    table.AppendItem(VIRTUAL_WEAPON_IMPACT());
    // 0.125 has an exact binary form, so the value read back can be compared for equality.
    table[0].Advance(PRIMITIVE_TIME(0.125f));
    const std::vector<UINT8> bytes = WriteBinary(table_type, &table);
    // The count ends the array's header; per impact its flag byte, six reals and its time follow.
    const size_t impact_byte_count = 1 + 24 + 4;
    // Two impacts take 58 bytes and the count 4, so more than 62 bytes means that something
    // precedes the count.
    ASSERT_GT(bytes.size(), 2 * impact_byte_count + 4);
    const size_t count_offset = bytes.size() - 2 * impact_byte_count - 4;
    // The count is stored with its low byte first, so 2 shows up in the first of its four bytes.
    EXPECT_EQ(bytes[count_offset], 2);
    VIRTUAL_WEAPON_IMPACT_ARRAY copy;
    ASSERT_EQ(ReadBinary(table_type, &copy, bytes), "");
    ASSERT_EQ(copy.GetItemCount(), 2);
    EXPECT_TRUE(copy[0].ItHasImpact);
    EXPECT_EQ(copy[0].Impact.Target.Z, 10.0f);
    EXPECT_EQ(copy[0].ThrowTime.GetSecondCount(), 0.125f);
    EXPECT_FALSE(copy[1].ItHasImpact);

    // Cut short or with a huge count: refused with an error.
    for (const size_t size : {size_t(2), size_t(10), bytes.size() - 1})
    {
        // The last size drops a single byte, which cuts the time of the second impact.
        VIRTUAL_WEAPON_IMPACT_ARRAY cut;
        EXPECT_NE(ReadBinary(table_type, &cut,
                             std::vector<UINT8>(bytes.begin(), bytes.begin() + std::ptrdiff_t(size))),
                  "")
            << size;
    }
    std::vector<UINT8> huge = bytes;
    // Setting the highest byte of the count turns 2 into 0x40000002, over a thousand million
    // items, while the data still holds two.
    huge[count_offset + 3] = 0x40;
    VIRTUAL_WEAPON_IMPACT_ARRAY refused;
    EXPECT_NE(ReadBinary(table_type, &refused, huge), "");
    // The refused count must not leave the array grown.
    EXPECT_EQ(refused.GetItemCount(), 0);
}
