/*
 * Tests how reflected objects and plain values are handed to Lua and given back. Static
 * initialisers enter the test classes in the binding list, among them a reference-counted judoka
 * and a belt that lives inside its userdata. A push finds or makes the userdata belonging to an
 * address, scripts reach the wrapper functions through the class tables, and the class's release
 * function gives the object up once, whether a script or the collector runs it. Expected Lua
 * errors are caught by lua_pcall or Run, and objects on the C++ stack are dropped from Lua before
 * they go out of scope.
 */
#include "KERNEL/COMMON/MEMORY/memory.h"
#include "KERNEL/COMMON/META/OBJECT/TEST/meta_lua_test_state.h"
#include "KERNEL/COMMON/META/OBJECT/meta_lua_class_binding.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_method_caller_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

#include <cstring>
#include <new>
#include <string>

namespace
{
// The class name the judoka's own push passes.
const char JUDOKA_CLASS_NAME[] = "TEST_LUA_JUDOKA";

// A reflected object with a Lua class of its own, whose base class "TEST_LUA_PERSON" exists
// only in Lua.
class TEST_LUA_JUDOKA : public META_OBJECT
{
public:
    META_DECLARE_CLASS()

    ~TEST_LUA_JUDOKA() override
    {
        // Lets a test see the destruction from outside; the flag must outlive the object or be
        // detached first.
        if (DestroyedFlag != nullptr)
            *DestroyedFlag = true;
    }
    // Passes the named array and not a literal, because GetLuaObjectPushedAs is later asked with
    // this same address.
    void PushToLua(lua_State *state) override { PushLuaObject(state, this, JUDOKA_CLASS_NAME); }

    REAL32 AddScore(INT32 points, REAL32 factor)
    {
        Score += REAL32(points) * factor;
        return Score;
    }
    TEST_LUA_JUDOKA *GetOpponent() const { return Opponent; }

    // Describes the two methods by hand. Result and parameter types follow the C++ signature, and
    // the wrappers below must lay out their words in the same order.
    static void RegisterMetaMembers(META_TYPE &type)
    {
        META_METHOD *method = type.AddMethod("AddScore", META_TEXT(), false);
        SetMethodFunction<&TEST_LUA_JUDOKA::AddScore>(*method);
        method->SetResult(META_QUALIFIED_TYPE(GetStaticMetaTypeOf<REAL32>(), false, false, false));
        method->AddParameter(META_QUALIFIED_TYPE(GetStaticMetaTypeOf<INT32>(), false, false, false));
        method->AddParameter(META_QUALIFIED_TYPE(GetStaticMetaTypeOf<REAL32>(), false, false, false));
        method->SetSignatureText("REAL32,INT32,REAL32");
        method = type.AddMethod("GetOpponent", META_TEXT(), false);
        SetMethodFunction<&TEST_LUA_JUDOKA::GetOpponent>(*method);
        // The pointer result sets the second qualifier, which the scalar types above leave clear.
        method->SetResult(META_QUALIFIED_TYPE(GetStaticMetaType(), false, true, false));
        method->SetSignatureText("TEST_LUA_JUDOKA *");
    }

    REAL32 Score = 0.0f;
    TEST_LUA_JUDOKA *Opponent = nullptr;
    bool *DestroyedFlag = nullptr;
};

META_DEFINE_CLASS_BUILDER(TEST_LUA_JUDOKA)

void TEST_LUA_JUDOKA::DefineMetaType(META_TYPE &type)
{
    // Passing META_OBJECT's type as the base places the judoka below it in the type tree.
    DefineClassMetaType(type, "TEST_LUA_JUDOKA", sizeof(TEST_LUA_JUDOKA), META_OBJECT::GetStaticMetaType());
}

// The argument as a judoka, or a Lua error.
TEST_LUA_JUDOKA *GetJudoka(lua_State *state, INT32 index = 1)
{
    META_OBJECT *object = static_cast<META_OBJECT *>(GetLuaBlockAddress(state, index));
    // A null address covers arguments that reach no object, such as nil or a released userdata.
    // luaL_error does not return, so the cast below runs for a judoka only.
    if (object == nullptr || !object->GetMetaType()->IsKindOf(TEST_LUA_JUDOKA::GetStaticMetaType()))
        luaL_error(state, "a judoka is expected");
    return static_cast<TEST_LUA_JUDOKA *>(object);
}

// Calls a reflected method of the judoka through its meta method, with the words of
// [result][instance][parameters].
int CallAddScore(lua_State *state)
{
    // Index 1 is the object itself, since tori:AddScore(3, 2.5) passes tori first; points and
    // factor follow at 2 and 3.
    TEST_LUA_JUDOKA *judoka = GetJudoka(state);
    INT32 points = INT32(luaL_checkinteger(state, 2));
    REAL32 factor = REAL32(luaL_checknumber(state, 3));
    REAL32 result = 0.0f;
    // The instance word is the object's own address, while the result and parameter words are
    // addresses of locals, which must stay alive until Call returns.
    const META_METHOD_WORD word_array[] = {
        reinterpret_cast<META_METHOD_WORD>(&result), reinterpret_cast<META_METHOD_WORD>(judoka),
        reinterpret_cast<META_METHOD_WORD>(&points), reinterpret_cast<META_METHOD_WORD>(&factor)};
    judoka->GetMetaType()->GetMethodByName("AddScore")->Call(word_array);
    lua_pushnumber(state, result);
    // Tells Lua that one value on top of the stack is the result.
    return 1;
}

int CallGetOpponent(lua_State *state)
{
    TEST_LUA_JUDOKA *judoka = GetJudoka(state);
    // The method's result is itself a pointer, so the result word is the address of this pointer.
    TEST_LUA_JUDOKA *opponent = nullptr;
    const META_METHOD_WORD word_array[] = {reinterpret_cast<META_METHOD_WORD>(&opponent),
                                           reinterpret_cast<META_METHOD_WORD>(judoka)};
    judoka->GetMetaType()->GetMethodByName("GetOpponent")->Call(word_array);
    // A missing opponent becomes nil. Otherwise the virtual PushToLua pushes it, so a script gets
    // the userdata it may already hold for that object.
    if (opponent == nullptr)
        lua_pushnil(state);
    else
        opponent->PushToLua(state);
    return 1;
}

// Serves the "<" operator: with scores 7.5 and 10 the first judoka orders before the second.
int CompareScores(lua_State *state)
{
    lua_pushboolean(state, GetJudoka(state, 1)->Score < GetJudoka(state, 2)->Score);
    return 1;
}

int Greet(lua_State *state)
{
    lua_pushstring(state, "rei");
    return 1;
}

const META_LUA_METHOD PersonMethodArray[] = {{"Greet", Greet}};
// The last argument is the number of entries in the method array and must be kept in step with it.
const META_LUA_CLASS_BINDING PersonBinding("TEST_LUA_PERSON", ReleaseLuaObject, "\"\"", PersonMethodArray, 1);
const META_LUA_METHOD JudokaMethodArray[] = {
    {"AddScore", CallAddScore}, {"GetOpponent", CallGetOpponent}, {".LessThan", CompareScores}};
// Declared before its base: the base's table is made on the way and filled later.
const META_LUA_CLASS_BINDING JudokaBinding("TEST_LUA_JUDOKA", ReleaseLuaObject, "TEST_LUA_PERSON",
                                           JudokaMethodArray, 3);
// Initialisers in one source file run from top to bottom, so the bindings above are built by now
// and the judoka gets the index just before the person's. The list refers to the binding object
// itself, which therefore has to stay alive.
const INT32 JudokaBindingIndex = RegisterLuaBinding(JudokaBinding);
const INT32 PersonBindingIndex = RegisterLuaBinding(PersonBinding);

// A value held in its userdata's own room, counting its destructions.
struct TEST_LUA_BELT
{
    ~TEST_LUA_BELT() { ++DestroyedCount; }
    INT32 Rank = 0;
    // Shared by all belts, so a test sets it to 0 before it counts.
    static inline INT32 DestroyedCount = 0;
};

int ReleaseBelt(lua_State *state)
{
    // Passing this very function ties the take to its own class. After a first release the address
    // is null, so a second run does nothing.
    if (auto *belt = static_cast<TEST_LUA_BELT *>(TakeLuaBlockAddress(state, ReleaseBelt)))
        belt->~TEST_LUA_BELT();
    return 0;
}

const META_LUA_CLASS_BINDING BeltBinding("TEST_LUA_BELT", ReleaseBelt, "\"\"");
const INT32 BeltBindingIndex = RegisterLuaBinding(BeltBinding);

// Pushes a new belt of the rank and returns it.
TEST_LUA_BELT *PushBelt(lua_State *state, INT32 rank)
{
    // Builds the value in the userdata's room by placement new; Lua owns the memory, which is why
    // ReleaseBelt calls the destructor and does not delete.
    auto *belt = new (PushLuaBlockWithRoom(state, "TEST_LUA_BELT", sizeof(TEST_LUA_BELT))) TEST_LUA_BELT;
    belt->Rank = rank;
    // Comes last, when the value is complete. The userdata stays on top of the stack for the
    // caller to name or pop.
    EnterLuaBlock(state);
    return belt;
}

// A class that is never in the binding list.
const META_LUA_CLASS_BINDING ConflictBinding("TEST_LUA_CONFLICT", ReleaseLuaObject, "\"\"");

// Wraps the registration as a Lua function, so that lua_pcall can turn its error into a status.
int RegisterConflictBinding(lua_State *state)
{
    ConflictBinding.Register(state);
    return 0;
}

class MetaLuaBindingTest : public META_LUA_TEST_STATE
{
};
} // namespace

TEST(MetaLuaAllocator, FollowsLuasReallocationContract)
{
    // Compared again at the end: each block taken in between must have been given back.
    const INT32 live_count = GetLiveAllocationCount();
    EXPECT_EQ(ReallocateLuaMemory(nullptr, nullptr, 0, 0), nullptr) << "freeing nothing";
    EXPECT_EQ(ReallocateLuaMemory(nullptr, nullptr, 7, 0), nullptr) << "Lua may pass a type tag as old size";
    char *block = static_cast<char *>(ReallocateLuaMemory(nullptr, nullptr, 0, 12));
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(IsBlockStart(block)) << "an engine block";
    // Eleven characters and the closing NUL fill the 12 bytes exactly.
    std::memcpy(block, "judo-kata!!", 12);
    char *grown = static_cast<char *>(ReallocateLuaMemory(nullptr, block, 12, 4096));
    ASSERT_NE(grown, nullptr);
    EXPECT_STREQ(grown, "judo-kata!!");
    EXPECT_GE(GetBlockByteCount(grown), 4096u);
    char *shrunk = static_cast<char *>(ReallocateLuaMemory(nullptr, grown, 4096, 5));
    EXPECT_EQ(shrunk, grown) << "a shrink never moves, so it never fails";
    EXPECT_EQ(std::memcmp(shrunk, "judo-", 5), 0);
    // A new size of 0 frees the block and returns null.
    EXPECT_EQ(ReallocateLuaMemory(nullptr, shrunk, 5, 0), nullptr);
    EXPECT_EQ(GetLiveAllocationCount(), live_count);
}

TEST(MetaLuaAllocator, StatesLiveInTheEngineHeap)
{
    const INT32 live_count = GetLiveAllocationCount();
    lua_State *state = CreateLuaState();
    ASSERT_NE(state, nullptr);
    void *user_data = nullptr;
    EXPECT_EQ(lua_getallocf(state, &user_data), &ReallocateLuaMemory);
    // Opening the libraries makes the state allocate, which the live count must show.
    luaL_openlibs(state);
    EXPECT_GT(GetLiveAllocationCount(), live_count);
    lua_close(state);
    EXPECT_EQ(GetLiveAllocationCount(), live_count) << "closing gives every block back";
}

TEST(MetaLuaBindingList, EntersEachBindingOnceAfterMetaObject)
{
    // Index 0 belongs to META_OBJECT, ahead of the classes entered by the initialisers above.
    EXPECT_EQ(&GetLuaBinding(0), &META_OBJECT::GetLuaBinding());
    EXPECT_STREQ(GetLuaBinding(0).GetName(), "META_OBJECT");
    ASSERT_NE(JudokaBindingIndex, NO_INDEX);
    EXPECT_EQ(&GetLuaBinding(JudokaBindingIndex), &JudokaBinding) << "entered by a static initialiser";
    const INT32 count = GetLuaBindingCount();
    // Entering a binding again returns its old index and leaves the count unchanged.
    EXPECT_EQ(RegisterLuaBinding(JudokaBinding), JudokaBindingIndex);
    EXPECT_EQ(RegisterLuaBinding(META_OBJECT::GetLuaBinding()), 0);
    EXPECT_EQ(GetLuaBindingCount(), count);
    EXPECT_EQ(PersonBindingIndex, JudokaBindingIndex + 1);
}

TEST_F(MetaLuaBindingTest, PushingAnObjectTwiceGivesOneUserdataAndOneReference)
{
    bool it_is_destroyed = false;
    TEST_LUA_JUDOKA *judoka = new TEST_LUA_JUDOKA();
    judoka->DestroyedFlag = &it_is_destroyed;
    // The test's own reference; together with Lua's it makes the 2 expected below, although the
    // object is pushed twice.
    judoka->AddReference();
    judoka->PushToLua(State);
    SetGlobal("first");
    judoka->PushToLua(State);
    SetGlobal("second");
    EXPECT_EQ(judoka->GetReferenceCount(), 2);
    EXPECT_EQ(Run("assert(rawequal(first, second))"), "");
    EXPECT_EQ(Run("assert(getmetatable(first) == TEST_LUA_JUDOKA)"), "");
    lua_pushlightuserdata(State, judoka);
    SetGlobal("key");
    EXPECT_EQ(Run("assert(rawequal(_objects[key], first))"), "") << "\"_objects\" maps the address";
    // With weak values the table does not keep a userdata alive, so clearing both globals is
    // enough for the collector.
    EXPECT_EQ(Run("assert(getmetatable(_objects).__mode == 'v')"), "");

    judoka->Release();
    EXPECT_FALSE(it_is_destroyed) << "Lua holds it";
    // Both names refer to the same userdata, so both must go before it can be collected.
    EXPECT_EQ(Run("first = nil second = nil"), "");
    Collect();
    EXPECT_TRUE(it_is_destroyed) << "collecting the userdata released the last reference";
    EXPECT_EQ(CountObjectEntries(), 0);
}

TEST_F(MetaLuaBindingTest, AStaticObjectIsCountedButNeverDestroyed)
{
    static TEST_LUA_JUDOKA judoka;
    bool it_is_destroyed = false;
    judoka.DestroyedFlag = &it_is_destroyed;
    judoka.PushToLua(State);
    SetGlobal("judoka");
    EXPECT_EQ(judoka.GetReferenceCount(), 1);
    EXPECT_EQ(Run("judoka = nil"), "");
    Collect();
    EXPECT_EQ(judoka.GetReferenceCount(), 0);
    EXPECT_FALSE(it_is_destroyed);
    // The static judoka is destroyed at program exit, when the local flag is long gone; its
    // destructor must not write there.
    judoka.DestroyedFlag = nullptr;
}

TEST_F(MetaLuaBindingTest, AReleasedUserdataIsNeverHandedOutAgain)
{
    TEST_LUA_JUDOKA judoka;
    judoka.PushToLua(State);
    SetGlobal("old");
    // A script may run the release function itself; the collector runs it again later.
    EXPECT_EQ(Run("getmetatable(old).__gc(old)"), "");
    EXPECT_EQ(judoka.GetReferenceCount(), 0);
    EXPECT_EQ(CountObjectEntries(), 0);
    // A second release must change nothing, or the count would fall below 0.
    EXPECT_EQ(Run("getmetatable(old).__gc(old)"), "");
    EXPECT_EQ(judoka.GetReferenceCount(), 0) << "released once";
    EXPECT_NE(Run("old:AddScore(1, 1)"), "") << "a released userdata reaches no object";

    // The old userdata has lost its entry, so this push makes a new one with a reference of its
    // own.
    judoka.PushToLua(State);
    SetGlobal("new");
    EXPECT_EQ(judoka.GetReferenceCount(), 1);
    EXPECT_EQ(Run("assert(not rawequal(old, new))"), "");
    // The release function gets a number and then the class table; neither is a judoka's userdata,
    // so both calls pass without an error and without a release.
    EXPECT_EQ(Run("getmetatable(new).__gc(42) getmetatable(new).__gc(TEST_LUA_JUDOKA)"), "");
    EXPECT_EQ(judoka.GetReferenceCount(), 1);
    // Cleared and collected while the judoka is alive: a userdata left over would refer to a stack
    // object that has gone out of scope.
    EXPECT_EQ(Run("old = nil new = nil"), "");
    Collect();
    EXPECT_EQ(judoka.GetReferenceCount(), 0);
}

TEST_F(MetaLuaBindingTest, ScriptsCallReflectedMethodsThroughTheClassTables)
{
    TEST_LUA_JUDOKA tori, uke;
    tori.Opponent = &uke;
    uke.Score = 10.0f;
    tori.PushToLua(State);
    SetGlobal("tori");
    uke.PushToLua(State);
    SetGlobal("uke");

    // 3 * 2.5 = 7.5 travels from the script through CallAddScore and the meta method into Score,
    // and back as the result.
    EXPECT_DOUBLE_EQ(EvaluateNumber("return tori:AddScore(3, 2.5)"), 7.5);
    EXPECT_FLOAT_EQ(tori.Score, 7.5f);
    // The opponent was pushed before, so the wrapper hands back that same userdata.
    EXPECT_EQ(Run("assert(rawequal(tori:GetOpponent(), uke))"), "") << "results pushed through PushToLua";
    EXPECT_EQ(Run("assert(uke:GetOpponent() == nil)"), "");
    EXPECT_EQ(Run("assert(tori:Greet() == 'rei')"), "") << "found in the base class";
    // An unknown name reads as nil, and so does "__gc" through the object, though getmetatable
    // still reaches it.
    EXPECT_EQ(Run("assert(tori.Unknown == nil and tori.__gc == nil)"), "");
    EXPECT_EQ(Run("assert(TEST_LUA_JUDOKA.__class_name == 'TEST_LUA_JUDOKA')"), "");
    // The lookup goes on from the class's "__class" table to its metatable, the base class, which
    // is how Greet was found.
    EXPECT_EQ(Run("assert(getmetatable(TEST_LUA_JUDOKA.__class) == TEST_LUA_PERSON)"), "");
    EXPECT_EQ(Run("tori.Score = 99 tori.AddScore = 1 assert(tori.Score == nil)"), "")
        << "assignments are ignored without an error";
    EXPECT_FLOAT_EQ(tori.Score, 7.5f);
    EXPECT_EQ(Run("assert(type(tori.AddScore) == 'function')"), "");
    // The global was never set, so the wrapper gets nil as its first argument and raises the error
    // of GetJudoka.
    EXPECT_NE(Run("tori.AddScore(uke_is_missing)").find("a judoka is expected"), std::string::npos);

    // Order through ".LessThan"; no ".LessEqual" and no ".Equal" in this class.
    EXPECT_EQ(Run("assert(tori < uke and not (uke < tori))"), "");
    // Without an ".Equal" method, equality is the identity of the userdata.
    EXPECT_EQ(Run("assert(tori ~= uke and tori == tori)"), "");
    // The "<=" operator is not derived from ".LessThan"; it needs a method of its own and names
    // the missing one.
    EXPECT_NE(Run("return tori <= uke").find("no method .LessEqual to order TEST_LUA_JUDOKA values"),
              std::string::npos);
    EXPECT_EQ(Run("tori = nil uke = nil"), "");
    Collect();
    EXPECT_EQ(tori.GetReferenceCount(), 0);
}

TEST_F(MetaLuaBindingTest, PlainReflectedObjectsUseTheMetaObjectClass)
{
    META_OBJECT object;
    object.PushToLua(State);
    SetGlobal("object");
    // A class without methods still serves as the metatable, and an unknown field reads as nil.
    EXPECT_EQ(Run("assert(getmetatable(object) == META_OBJECT and object.Anything == nil)"), "");
    EXPECT_EQ(Run("assert(getmetatable(META_OBJECT) == META_OBJECT)"), "") << "its own metatable";
    EXPECT_EQ(Run("object = nil"), "");
    Collect();
    EXPECT_EQ(object.GetReferenceCount(), 0);
}

TEST_F(MetaLuaBindingTest, AnUndeclaredClassTakesNoReference)
{
    class TEST_UNDECLARED : public META_OBJECT
    {
    public:
        void PushToLua(lua_State *state) override { PushLuaObject(state, this, "TEST_LUA_UNDECLARED"); }
    } object;
    // The push raises a Lua error, so it has to run inside a function called by lua_pcall.
    lua_pushcclosure(
        State,
        [](lua_State *state) -> int
        {
            static_cast<META_OBJECT *>(lua_touserdata(state, 1))->PushToLua(state);
            return 1;
        },
        0);
    // The object travels as a light userdata, a bare address that takes no reference and leaves
    // the count below untouched.
    lua_pushlightuserdata(State, &object);
    ASSERT_NE(lua_pcall(State, 1, 1, 0), 0);
    EXPECT_STREQ(lua_tostring(State, -1), "no Lua class 'TEST_LUA_UNDECLARED'");
    // The error must come before a reference is taken, since no userdata would exist to release
    // it.
    EXPECT_EQ(object.GetReferenceCount(), 0);
    lua_pop(State, 1);
}

TEST_F(MetaLuaBindingTest, ANameTakenByAnotherValueIsAConflict)
{
    // A number under the class's name cannot serve as its table, so the registration has to fail.
    EXPECT_EQ(Run("TEST_LUA_CONFLICT = 5"), "");
    lua_pushcclosure(State, RegisterConflictBinding, 0);
    ASSERT_NE(lua_pcall(State, 0, 0, 0), 0);
    EXPECT_STREQ(lua_tostring(State, -1), "name conflict for module 'TEST_LUA_CONFLICT'");
    lua_pop(State, 1);

    // A dotted name finds or makes each table on the way.
    EXPECT_EQ(Run("TEST_LUA_CONFLICT = { Inner = {} }"), "");
    lua_pushcclosure(
        State,
        [](lua_State *state) -> int
        {
            const META_LUA_CLASS_BINDING binding("TEST_LUA_CONFLICT.Inner.Class", ReleaseLuaObject, "\"\"");
            binding.Register(state);
            return 0;
        },
        0);
    ASSERT_EQ(lua_pcall(State, 0, 0, 0), 0) << lua_tostring(State, -1);
    // The class keeps its full dotted name, not just the last part.
    EXPECT_EQ(Run("assert(TEST_LUA_CONFLICT.Inner.Class.__class_name == 'TEST_LUA_CONFLICT.Inner.Class')"),
              "");
    EXPECT_EQ(lua_gettop(State), 0) << "registration leaves the stack as it found it";
}

TEST_F(MetaLuaBindingTest, AValueInItsUserdatasRoomIsDestroyedThereOnce)
{
    // The counter is static and may hold destructions from other tests.
    TEST_LUA_BELT::DestroyedCount = 0;
    TEST_LUA_BELT *belt = PushBelt(State, 3);
    const char *userdata = static_cast<const char *>(lua_touserdata(State, -1));
    const char *room = reinterpret_cast<const char *>(belt);
    // The room begins after the userdata's start, not at it, and must end within the length Lua
    // reports.
    EXPECT_TRUE(room > userdata && room + sizeof(TEST_LUA_BELT) <= userdata + lua_objlen(State, -1))
        << "the value lives inside its userdata";
    EXPECT_EQ(reinterpret_cast<uintptr_t>(room) % 8, 0u);
    EXPECT_EQ(GetLuaBlockAddress(State, -1), belt);
    EXPECT_STREQ(GetLuaClassName(State, -1), "TEST_LUA_BELT");
    SetGlobal("belt");
    lua_pushlightuserdata(State, belt);
    SetGlobal("key");
    EXPECT_EQ(Run("assert(rawequal(_objects[key], belt))"), "") << "entered under the room's address";

    // Released by hand, then by the collector: destroyed the first time only.
    EXPECT_EQ(Run("getmetatable(belt).__gc(belt)"), "");
    EXPECT_EQ(TEST_LUA_BELT::DestroyedCount, 1);
    EXPECT_EQ(CountObjectEntries(), 0);
    // A second belt that only the collector releases, so the total shows both ways: one by hand
    // plus one by collection makes 2.
    PushBelt(State, 4);
    SetGlobal("other");
    EXPECT_EQ(Run("belt = nil other = nil"), "");
    Collect();
    EXPECT_EQ(TEST_LUA_BELT::DestroyedCount, 2) << "each value once";
    EXPECT_EQ(CountObjectEntries(), 0);
}

TEST_F(MetaLuaBindingTest, APushFindsTheClassOfTheTextNowAtTheNamesAddress)
{
    // One buffer whose address stays the same while its text changes. It has room for 15
    // characters and the NUL, the longest name copied into it below.
    char name[] = "TEST_LUA_JUDOKA";
    const struct
    {
        const char *Text;
        const char *Class;
    } case_array[] = {{"TEST_LUA_JUDOKA", "TEST_LUA_JUDOKA"},
                      {"TEST_LUA_JUDOKA", "TEST_LUA_JUDOKA"},
                      {"TEST_LUA_PERSON", "TEST_LUA_PERSON"},
                      {"TEST_LUA_BELT", "TEST_LUA_BELT"},
                      {"TEST_LUA_PERSON", "TEST_LUA_PERSON"}};
    for (const auto &test_case : case_array)
    {
        // A lookup remembered by address alone would still give the previous class; the table
        // repeats a name, changes it and returns to an earlier one.
        std::strcpy(name, test_case.Text);
        PushLuaBlock(State, name);
        EXPECT_STREQ(GetLuaClassName(State, -1), test_case.Class) << "after " << test_case.Text;
        lua_getfield(State, LUA_GLOBALSINDEX, test_case.Class);
        // The userdata now lies at -2, under the class table; its metatable must be that table.
        // The three values are popped together.
        lua_getmetatable(State, -2);
        EXPECT_TRUE(lua_rawequal(State, -1, -2));
        lua_pop(State, 3);
    }
    // An unknown name at an address that was found before must still fail.
    std::strcpy(name, "TEST_LUA_NONE");
    lua_pushcclosure(
        State,
        [](lua_State *state) -> int
        {
            PushLuaBlock(state, static_cast<const char *>(lua_touserdata(state, 1)));
            return 1;
        },
        0);
    lua_pushlightuserdata(State, name);
    ASSERT_NE(lua_pcall(State, 1, 1, 0), 0);
    EXPECT_STREQ(lua_tostring(State, -1), "no Lua class 'TEST_LUA_NONE'");
    lua_pop(State, 1);
}

TEST_F(MetaLuaBindingTest, AClassKnowsTheObjectsItsOwnPushMade)
{
    TEST_LUA_JUDOKA judoka;
    judoka.PushToLua(State);
    // The name is matched by its address, so the array that PushToLua passed gives the object.
    EXPECT_EQ(GetLuaObjectPushedAs(State, -1, JUDOKA_CLASS_NAME), &judoka);
    // Holds equal characters at another address, which is not enough here, while GetLuaObject
    // finds the object without a name.
    const std::string same_text(JUDOKA_CLASS_NAME);
    EXPECT_EQ(GetLuaObjectPushedAs(State, -1, same_text.c_str()), nullptr) << "another text of the name";
    EXPECT_EQ(GetLuaObject(State, -1), &judoka);
    SetGlobal("judoka");
    PushBelt(State, 1);
    EXPECT_EQ(GetLuaObjectPushedAs(State, -1, "TEST_LUA_BELT"), nullptr) << "no reflected object";
    lua_pushnumber(State, 1.0);
    EXPECT_EQ(GetLuaObjectPushedAs(State, -1, JUDOKA_CLASS_NAME), nullptr);
    // Takes off the belt and the number.
    lua_pop(State, 2);
    // After a release by hand the userdata still exists under its global but must no longer give
    // out the object.
    EXPECT_EQ(Run("getmetatable(judoka).__gc(judoka)"), "");
    lua_getfield(State, LUA_GLOBALSINDEX, "judoka");
    EXPECT_EQ(GetLuaObjectPushedAs(State, -1, JUDOKA_CLASS_NAME), nullptr) << "released";
    lua_pop(State, 1);
    EXPECT_EQ(Run("judoka = nil"), "");
    Collect();
}

TEST(MetaLuaLibrary, AConflictEndsTheRegistrationAsAPendingError)
{
    // Uses a state of its own, because the name has to be taken before OpenMetaLuaLibrary declares
    // the classes.
    lua_State *state = CreateLuaState();
    ASSERT_NE(state, nullptr);
    ASSERT_EQ(luaL_dostring(state, "TEST_LUA_JUDOKA = 'taken'"), 0);
    EXPECT_FALSE(OpenMetaLuaLibrary(state));
    ASSERT_TRUE(IsErrorPending());
    EXPECT_STREQ(GetPendingError()->GetMessage(), "name conflict for module 'TEST_LUA_JUDOKA'");
    // The pending error would otherwise remain set after this test.
    ClearPendingError();
    EXPECT_EQ(lua_gettop(state), 0);
    lua_getfield(state, LUA_GLOBALSINDEX, "META_OBJECT");
    EXPECT_TRUE(lua_istable(state, -1)) << "the classes before the conflict are declared";
    // The person's binding follows the judoka's in the list, so it was not reached.
    lua_getfield(state, LUA_GLOBALSINDEX, "TEST_LUA_PERSON");
    EXPECT_TRUE(lua_isnil(state, -1)) << "the walk ended at the conflict";
    lua_close(state);
}
