/*
 * Checks how the trigger system steps its triggers and how scripts reach a trigger's parts. A
 * system update goes through the triggers in the order they were added; each one updates its
 * condition and, if that holds, executes its action with the condition's activator. The test
 * conditions count their updates and the test actions write to one shared log, so a test can
 * compare the exact sequence of calls. The Lua fixture puts a trigger and its parts into globals
 * and follows their reference counts.
 */
#include "KERNEL/COMMON/ACTIVATED/activated_system.h"
#include "KERNEL/COMMON/META/OBJECT/TEST/meta_lua_test_state.h"
#include "KERNEL/COMMON/META/TEST/meta_test_registration.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Shared by the actions of every test in here, so a test that reads it clears it first.
std::vector<std::string> ActionLog;

// A condition that holds while told to, on behalf of a given object.
class TEST_CONDITION : public ACTIVATED_TRIGGER_CONDITION
{
public:
    explicit TEST_CONDITION(bool it_holds = true, META_OBJECT *activator = nullptr)
        : ItHolds(it_holds), Activator(activator)
    {
    }
    void Update(const PRIMITIVE_TIME &step) override
    {
        // Counted even when the condition does not hold, which tells a condition that was asked
        // and said no from one that was not asked.
        ++UpdateCount;
        LastStep = step.GetSecondCount();
        ItIsSatisfied = ItHolds;
    }
    META_OBJECT *GetActivator() override { return Activator; }

    bool ItHolds;
    META_OBJECT *Activator;
    INT32 UpdateCount = 0;
    REAL32 LastStep = 0.0f;
};

// An action that logs its name and whether it was given an activator; it may remove a
// trigger from a system when it runs.
class TEST_ACTION : public ACTIVATED_TRIGGER_ACTION
{
public:
    explicit TEST_ACTION(const char *name) : Name(name) {}
    void Execute(META_OBJECT *activator) override
    {
        // The "+" marks a given activator: the action "first" logs "first+" with one and "first"
        // without.
        ActionLog.push_back(Name + (activator != nullptr ? "+" : ""));
        if (System != nullptr)
            System->RemoveTrigger(RemovedTrigger);
    }

    std::string Name;
    // Plain pointers that hold no references. While System is null the action only logs.
    ACTIVATED_SYSTEM *System = nullptr;
    ACTIVATED_TRIGGER *RemovedTrigger = nullptr;
};

// Either part may be null, which makes an incomplete trigger. A part passed straight from new is
// held by the trigger alone and goes away with it.
COUNTED_REF_TO_<ACTIVATED_TRIGGER> MakeTrigger(ACTIVATED_TRIGGER_CONDITION *condition,
                                               ACTIVATED_TRIGGER_ACTION *action)
{
    COUNTED_REF_TO_<ACTIVATED_TRIGGER> trigger(new ACTIVATED_TRIGGER);
    trigger->Condition = condition;
    trigger->Action = action;
    return trigger;
}
} // namespace

TEST(ActivatedSystem, ActionsRunInOrderInEveryStepTheirConditionHolds)
{
    ActionLog.clear();
    COUNTED_REF_TO_<ACTIVATED_SYSTEM> system(new ACTIVATED_SYSTEM);
    COUNTED_REF_TO_<META_OBJECT> activator(new META_OBJECT);
    // Held by the test as well, so that its counters can be read after the steps.
    COUNTED_REF_TO_<TEST_CONDITION> resting(new TEST_CONDITION(false));
    const auto first = MakeTrigger(new TEST_CONDITION(true, activator.Get()), new TEST_ACTION("first"));
    const auto second = MakeTrigger(new TEST_CONDITION, new TEST_ACTION("second"));
    const auto quiet = MakeTrigger(resting.Get(), new TEST_ACTION("quiet"));
    const auto third = MakeTrigger(new TEST_CONDITION, new TEST_ACTION("third"));
    for (const auto &trigger : {first, second, quiet, third})
        system->AddTrigger(trigger.Get());

    system->Update(PRIMITIVE_TIME(0.04f));
    system->Update(PRIMITIVE_TIME(0.04f));
    // Two steps give the same three entries twice. Only the condition of "first" has an activator,
    // hence the single "+" in each step.
    EXPECT_EQ(ActionLog,
              (std::vector<std::string>{"first+", "second", "third", "first+", "second", "third"}));
    // The condition that did not hold was still updated in both steps, as it may come to hold in
    // any of them.
    EXPECT_EQ(resting->UpdateCount, 2);
    EXPECT_EQ(resting->LastStep, 0.04f);

    // Removal takes the first entry of the trigger; an absent trigger changes nothing.
    ActionLog.clear();
    system->RemoveTrigger(second.Get());
    system->RemoveTrigger(second.Get());
    // Four triggers less one: the second call found nothing to remove.
    EXPECT_EQ(system->TriggerArray.GetItemCount(), 3);
    // A trigger can also be updated without the system. This call logs one "first+", and the
    // system's step adds "first+" and "third".
    first->Update(PRIMITIVE_TIME(0.02f));
    system->Update(PRIMITIVE_TIME(0.02f));
    EXPECT_EQ(ActionLog, (std::vector<std::string>{"first+", "first+", "third"}));
}

TEST(ActivatedSystem, IncompleteTriggersAreSkippedAndActionsMayRemoveTriggers)
{
    ActionLog.clear();
    COUNTED_REF_TO_<ACTIVATED_SYSTEM> system(new ACTIVATED_SYSTEM);
    COUNTED_REF_TO_<TEST_CONDITION> lonely(new TEST_CONDITION);
    const auto without_action = MakeTrigger(lonely.Get(), nullptr);
    // A missing condition does not count as one that holds: this action must not run.
    const auto without_condition = MakeTrigger(nullptr, new TEST_ACTION("never"));
    // The trigger made next becomes the only holder of this action, so the pointer is good only
    // until that trigger is released.
    TEST_ACTION *remover = new TEST_ACTION("remover");
    COUNTED_REF_TO_<ACTIVATED_TRIGGER> removing(MakeTrigger(new TEST_CONDITION, remover));
    const auto last = MakeTrigger(new TEST_CONDITION, new TEST_ACTION("last"));
    system->AddTrigger(without_action.Get());
    system->AddTrigger(without_condition.Get());
    system->AddTrigger(removing.Get());
    system->AddTrigger(last.Get());
    // The trigger removes itself; the system keeps it alive through its own update.
    remover->System = system.Get();
    remover->RemovedTrigger = removing.Get();
    // Kept for the comparison after the update. The trigger is released by then, so the address
    // must not be followed.
    ACTIVATED_TRIGGER *removing_address = removing.Get();
    removing.Reset();
    system->Update(PRIMITIVE_TIME(0.04f));
    // Without an action to run, the trigger does not even update its condition.
    EXPECT_EQ(lonely->UpdateCount, 0);
    // The removal moves "last" from the fourth place to the third during the step, and it is
    // passed over until the next update.
    EXPECT_EQ(ActionLog, (std::vector<std::string>{"remover"}));
    EXPECT_FALSE(system->TriggerArray.HasItem(removing_address));
    system->Update(PRIMITIVE_TIME(0.04f));
    EXPECT_EQ(ActionLog, (std::vector<std::string>{"remover", "last"}));
}

TEST(ActivatedTypes, PlaceholdersAndTheBuildEntry)
{
    // The entry comes from the REGISTER_MODULE_INIT line of activated_build.cpp, whose strings
    // must match the ones here.
    const MODULE_ENTRY *entry = FindModuleEntry("BUILD_ACTIVATED");
    ASSERT_NE(entry, nullptr);
    EXPECT_STREQ(entry->DependencyList, "MEMORY META");
    EXPECT_STREQ(entry->LibraryName, "QOR_KERNEL");
    struct CASE
    {
        META_TYPE *Type;
        const char *Name;
    };
    const CASE case_array[] = {
        {ACTIVATED_SYSTEM::GetStaticMetaType(), "ACTIVATED_SYSTEM"},
        {ACTIVATED_TRIGGER::GetStaticMetaType(), "ACTIVATED_TRIGGER"},
        {ACTIVATED_TRIGGER_ACTION::GetStaticMetaType(), "ACTIVATED_TRIGGER_ACTION"},
        {ACTIVATED_TRIGGER_CONDITION::GetStaticMetaType(), "ACTIVATED_TRIGGER_CONDITION"}};
    for (const CASE &test_case : case_array)
    {
        EXPECT_STREQ(test_case.Type->GetName().GetCharacters(), test_case.Name);
        EXPECT_TRUE(test_case.Type->IsPlaceholder()) << test_case.Name;
    }
    COUNTED_REF_TO_<ACTIVATED_TRIGGER> trigger(new ACTIVATED_TRIGGER);
    // The type asked of an object must be the same one that the class answers, not an equal copy.
    EXPECT_EQ(trigger->GetMetaType(), ACTIVATED_TRIGGER::GetStaticMetaType());
}

namespace
{
// A Lua state in which the trigger classes are declared, with a trigger "trigger", a
// condition "condition" and an action "action".
class ActivatedTriggerLua : public META_LUA_TEST_STATE
{
protected:
    void SetUp() override
    {
        // The module's init function registers the Lua bindings before the base class sets up the
        // state that is to know them.
        FindModuleEntry("BUILD_ACTIVATED")->RunInitFunction();
        META_LUA_TEST_STATE::SetUp();
        Trigger = new ACTIVATED_TRIGGER;
        Condition = new TEST_CONDITION;
        Action = new TEST_ACTION("lua");
        Trigger->PushToLua(State);
        SetGlobal("trigger");
        Condition->PushToLua(State);
        SetGlobal("condition");
        Action->PushToLua(State);
        SetGlobal("action");
    }
    void TearDown() override
    {
        // The base goes first because it may still need State. The members below let go of their
        // objects only later, when the fixture is destroyed.
        META_LUA_TEST_STATE::TearDown();
        State = nullptr;
    }

    COUNTED_REF_TO_<ACTIVATED_TRIGGER> Trigger;
    COUNTED_REF_TO_<TEST_CONDITION> Condition;
    COUNTED_REF_TO_<TEST_ACTION> Action;
};
} // namespace

TEST_F(ActivatedTriggerLua, ScriptsSetAndGetTheParts)
{
    // Held by this test and by Lua.
    EXPECT_EQ(Condition->GetReferenceCount(), 2);
    EXPECT_EQ(Run("trigger:SetCondition(condition) trigger:SetAction(action)"), "");
    EXPECT_EQ(Trigger->Condition.Get(), Condition.Get());
    // The trigger now holds the condition too: 2 + 1 = 3.
    EXPECT_EQ(Condition->GetReferenceCount(), 3);
    EXPECT_EQ(Run("trigger:SetCondition(condition)"), "");
    // Setting the same part again takes one reference and gives one back, so the count stays at 3.
    EXPECT_EQ(Condition->GetReferenceCount(), 3);
    // EvaluateNumber reads a number, so "and 1 or 0" turns the truth value into one.
    EXPECT_EQ(EvaluateNumber(
                  "return trigger:GetCondition() == condition and trigger:GetAction() == action and 1 or 0"),
              1.0);

    EXPECT_EQ(Run("trigger:SetAction(nil)"), "");
    EXPECT_TRUE(Trigger->Action.IsNull());
    // With nil the trigger gave its reference back, which leaves those of the fixture and of Lua.
    EXPECT_EQ(Action->GetReferenceCount(), 2);
    EXPECT_EQ(EvaluateNumber("return trigger:GetAction() == nil and 1 or 0"), 1.0);

    // Parts of the wrong class are refused.
    EXPECT_NE(Run("trigger:SetAction(condition)"), "");
    // A trigger is an object but no condition, and 5 is no object at all; both end in an error.
    EXPECT_NE(Run("trigger:SetCondition(trigger)"), "");
    EXPECT_NE(Run("trigger:SetCondition(5)"), "");
    // The getter checks the object it is called on, too.
    EXPECT_NE(Run("ACTIVATED_TRIGGER.GetCondition(condition)"), "");
    // The failed calls left both parts as they were.
    EXPECT_EQ(Trigger->Condition.Get(), Condition.Get());
    EXPECT_TRUE(Trigger->Action.IsNull());
}
