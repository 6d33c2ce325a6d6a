/*
 * Runs behaviour scripts on entities from end to end: a chart is written to a file, a controller
 * loads it by the entity's script name, and messages in the entity's box drive its states. The
 * tests read the results from the Lua tables, the message manager and the captured log. Because
 * the Lua state and the message manager are shared by the process, charts, messages and logged
 * errors have to be cleared away by the test that made them. The later tests cover the entity's
 * own C++ chart, its reflection, and the trigger parts.
 */
#include "KERNEL/COMMON/META/OBJECT/meta_lua_binding.h"
#include "KERNEL/COMMON/META/STREAM/TEST/meta_test_memory_stream.h"
#include "KERNEL/COMMON/META/TEST/meta_test_registration.h"
#include "KERNEL/COMMON/REACTIVE/reactive_message_event.h"
#include "KERNEL/COMMON/REACTIVE/reactive_message_system.h"
#include "KERNEL/COMMON/SCRIPT/PREPROCESSOR/TEST/script_preprocessor_test_support.h"
#include "SCRIPT/COMMON/CRYSTAL/TEST/crystal_test.h"
#include "SCRIPT/COMMON/CRYSTAL/crystal_entity.h"
#include "SCRIPT/COMMON/CRYSTAL/crystal_property_set.h"
#include "SCRIPT/COMMON/CRYSTAL/crystal_trigger_action.h"
#include "SCRIPT/COMMON/CRYSTAL/crystal_trigger_condition.h"
#include "SCRIPT/COMMON/LUA/lua_script_system.h"

#include <lua.hpp>

#include <cstdio>
#include <utility>

namespace
{
// Behaviour scripts in a mounted folder run on the Lua script system's shared state; the
// charts a test defines are removed from the shared tables afterwards.
class CrystalEntityTest : public CRYSTAL_TEST
{
protected:
    // Runs while the base fixture is still up. The charts are unlinked from both tables first, so
    // that the collection after the loop can free their state functions.
    void TearDown() override
    {
        lua_State *state = LUA_SCRIPT_SYSTEM::GetInstance()->GetManager().GetState();
        for (const char *table_name : {"StateChartTable", "StateChartStateAncestor"})
        {
            lua_getfield(state, LUA_GLOBALSINDEX, table_name);
            for (const std::string &chart : Charts)
            {
                // Setting a field to nil removes it. The table is at -2 because the nil lies on
                // top of it.
                lua_pushnil(state);
                lua_setfield(state, -2, chart.c_str());
            }
            // Drops the table, so that each turn of the loop leaves the shared stack as it found
            // it.
            lua_pop(state, 1);
        }
        LUA_SCRIPT_SYSTEM::GetInstance()->GetManager().CollectGarbage();
        CRYSTAL_TEST::TearDown();
    }

    // Writes the behaviour script of the chart, whose file is lower(chart) + ".gem".
    void WriteScript(const std::string &chart, const std::string &text)
    {
        std::string file_name = chart + ".gem";
        // The cast to unsigned char is needed because tolower is undefined for negative values
        // other than EOF.
        for (char &character : file_name)
            character = char(std::tolower(static_cast<unsigned char>(character)));
        Folder.Write(file_name, text);
        // The name is kept in its original case, because the shared tables are keyed by the
        // chart's name and not by the file's.
        Charts.push_back(chart);
    }

    // The state the run-time records for the entity, "<none>" when it records none.
    static std::string GetStateName(CRYSTAL_ENTITY &entity)
    {
        // Looks at the first controller only, and the entity must have one. Any script of the
        // entity would do, since the record is found by entity and not by controller.
        LUA_SCRIPT *script = entity.GetController(0)->Script.Get();
        if (script == nullptr)
            return "<none>";
        lua_State *thread = script->GetThread();
        lua_getfield(thread, LUA_GLOBALSINDEX, "EntityCurrentState");
        // The entity itself is the key: lua_gettable takes it off the stack and leaves the record,
        // or nil, in its place above the table.
        entity.PushToLua(thread);
        lua_gettable(thread, -2);
        std::string name = "<none>";
        if (lua_istable(thread, -1))
        {
            lua_getfield(thread, -1, "state_chart_name");
            // The record has moved down to -2 because the chart name was pushed on top of it.
            // Chart name and state name then lie at -2 and -1, which gives a text such as
            // "E2E_GUARD.ALERT".
            lua_getfield(thread, -2, "state_name");
            name = std::string(lua_tostring(thread, -2)) + "." + lua_tostring(thread, -1);
            lua_pop(thread, 2);
        }
        // Takes off the record or nil, and the EntityCurrentState table beneath it.
        lua_pop(thread, 2);
        return name;
    }

    // An activated entity of the script name, with its controller and box.
    static CRYSTAL_ENTITY_REF MakeEntity(const char *script_name, const char *name)
    {
        CRYSTAL_ENTITY_REF entity(new CRYSTAL_ENTITY);
        entity->Name = PRIMITIVE_NAME(name);
        // The order matters: the controller is created from the script name, and the box is open
        // before activation enters the chart's DEFAULT_STATE.
        entity->ScriptedStateChart = script_name;
        entity->CreateScriptedController();
        entity->OpenMessageBox();
        entity->Activate();
        return entity;
    }

    // The text of the name object that the script's global of the name holds; "<none>" for none.
    static std::string GetNameGlobal(LUA_SCRIPT &script, const char *global_name)
    {
        lua_getfield(script.GetThread(), LUA_GLOBALSINDEX, global_name);
        // Null when the global does not hold a name object. The pointer is still good after the
        // pop because the global keeps the object from being collected.
        const PRIMITIVE_NAME *name = PRIMITIVE_NAME::GetLuaValue(script.GetThread(), -1);
        lua_pop(script.GetThread(), 1);
        return name == nullptr ? "<none>" : name->GetText().GetCharacters();
    }

    // The scripts live here for the length of one test and are found by bare file name.
    SCRIPT_PREPROCESSOR_TEST_FOLDER Folder;
    // Names of the charts written so far, which TearDown removes from the shared tables.
    std::vector<std::string> Charts;
};

TEST_F(CrystalEntityTest, AGemFileRunsForSeveralFramesAndMovesItsEntityAsWritten)
{
    WriteScript("E2E_GUARD", "statechart E2E_GUARD\n"
                             "  state DEFAULT_STATE\n"
                             "    on ALARM\n"
                             "      alarm_count = ( alarm_count or 0 ) + 1\n"
                             "      become ALERT\n"
                             "  state ALERT inherits DEFAULT_STATE\n"
                             "    on enter\n"
                             "      send CALM to entity in 0.1 seconds\n"
                             "    on CALM\n"
                             "      if parameter_table <> nil then\n"
                             "        become DEFAULT_STATE\n");
    // Both spellings lead to e2e_guard.gem, since the name is lowered to find the file. The second
    // entity runs the same chart but gets no message, which shows that the state is kept per
    // entity.
    CRYSTAL_ENTITY_REF guard = MakeEntity("e2e_Guard", "guard");
    CRYSTAL_ENTITY_REF other = MakeEntity("E2E_GUARD", "other");
    ASSERT_EQ(guard->GetControllerCount(), 1);
    EXPECT_EQ(GetStateName(*guard), "E2E_GUARD.DEFAULT_STATE");
    EXPECT_EQ(TakeLog(), "");

    REACTIVE_MESSAGE_MANAGER &messages = *REACTIVE_MESSAGE_SYSTEM::GetInstance()->GetMessageManager();
    // The message waits in the manager until the first Update below hands it to the guard's box.
    REACTIVE_MESSAGE_SYSTEM::SendMessage(PRIMITIVE_NAME("ALARM"), PRIMITIVE_PROPERTY_SET(), nullptr,
                                         guard.Get());
    std::vector<std::string> states;
    // Frame 0 delivers ALARM, and entering ALERT sends CALM with a delay of 0.1 seconds. The next
    // updates bring the elapsed time to 0.04, 0.08 and 0.12, so CALM arrives in frame 3 and the
    // guard is back in DEFAULT_STATE from the fourth entry on.
    for (INT32 frame = 0; frame < 6; ++frame)
    {
        const PRIMITIVE_TIME step(0.04f);
        // The manager goes first so that a message it delivers is handled in the same frame. With
        // the entities first, each change of state would show one frame later.
        messages.Update(step);
        guard->Update(step);
        other->Update(step);
        states.push_back(GetStateName(*guard));
    }
    EXPECT_EQ(states, (std::vector<std::string>{"E2E_GUARD.ALERT", "E2E_GUARD.ALERT", "E2E_GUARD.ALERT",
                                                "E2E_GUARD.DEFAULT_STATE", "E2E_GUARD.DEFAULT_STATE",
                                                "E2E_GUARD.DEFAULT_STATE"}));
    EXPECT_EQ(GetStateName(*other), "E2E_GUARD.DEFAULT_STATE");
    EXPECT_EQ(TakeLog(), "");
    EXPECT_EQ(messages.GetMessageCount(), 0);
    EXPECT_EQ(messages.GetTimedMessageCount(), 0);

    // Deactivated, the entity is no longer held by Lua.
    COUNTED_LINK_TO_<CRYSTAL_ENTITY> link(guard.Get());
    // Deactivation ends Lua's use of the entity and the resets drop the test's own references.
    // What Lua still holds goes only with the collection, so that has to come last.
    guard->Deactivate();
    other->Deactivate();
    guard.Reset();
    other.Reset();
    LUA_SCRIPT_SYSTEM::GetInstance()->GetManager().CollectGarbage();
    EXPECT_EQ(link.Get(), nullptr);
}

// A controller that logs the calls it receives before doing what a controller does.
class LOGGING_CONTROLLER : public CRYSTAL_ENTITY_CONTROLLER
{
public:
    void InitEntity(CRYSTAL_ENTITY &entity) override
    {
        GetCalls() += std::string("init ") + Name.GetText().GetCharacters() + " ";
        CRYSTAL_ENTITY_CONTROLLER::InitEntity(entity);
    }
    void ExitEntity(CRYSTAL_ENTITY &entity) override
    {
        GetCalls() += std::string("exit ") + Name.GetText().GetCharacters() + " ";
        CRYSTAL_ENTITY_CONTROLLER::ExitEntity(entity);
    }
    void ManageEntity(CRYSTAL_ENTITY &entity, const PRIMITIVE_TIME &time_step) override
    {
        GetCalls() += std::string("manage ") + Name.GetText().GetCharacters() + " ";
        CRYSTAL_ENTITY_CONTROLLER::ManageEntity(entity, time_step);
    }
    static std::string &GetCalls()
    {
        // One string for all controllers, so that it shows the order of calls across them. It
        // outlives a test and has to be cleared before use.
        static std::string calls;
        return calls;
    }
};

TEST_F(CrystalEntityTest, ControllersFindTheirFileByTheLowerCaseNameAndRunInCreationOrder)
{
    WriteScript("ORDER_FIRST", "statechart ORDER_FIRST\n"
                               "  state DEFAULT_STATE\n"
                               "    on STEP\n"
                               "      Steps = ( Steps or 0 ) + 1\n");
    WriteScript("ORDER_SECOND", "statechart ORDER_SECOND\n"
                                "  state DEFAULT_STATE\n");
    CRYSTAL_ENTITY_REF entity(new CRYSTAL_ENTITY);
    // Added as second before first, so that creation order can be told from the order of the
    // names. The four cover an exact name, a name in mixed case, an empty name and a name without
    // a file.
    const struct
    {
        const char *Name;
        const char *ScriptName;
    } controller_array[] = {
        {"second", "ORDER_SECOND"}, {"first", "Order_First"}, {"none", ""}, {"missing", "order_missing"}};
    for (const auto &item : controller_array)
    {
        CRYSTAL_ENTITY_CONTROLLER_REF controller(new LOGGING_CONTROLLER);
        controller->Name = PRIMITIVE_NAME(item.Name);
        controller->ItIsActive = true;
        controller->ScriptName = item.ScriptName;
        entity->AddController(controller.Get());
    }
    // An inactive controller is still initialised and exited but not managed, as the expected
    // calls show. A name that no controller has is ignored.
    entity->SetControllerActive(PRIMITIVE_NAME("none"), false);
    entity->SetControllerActive(PRIMITIVE_NAME("nobody"), false);
    entity->OpenMessageBox();
    LOGGING_CONTROLLER::GetCalls().clear();
    entity->Activate();
    EXPECT_TRUE(entity->IsActivated());
    EXPECT_FALSE(entity->GetController(0)->Script.IsNull());
    EXPECT_FALSE(entity->GetController(1)->Script.IsNull());
    // An empty name and a missing file both leave the controller without a script, and neither
    // writes to the log.
    EXPECT_TRUE(entity->GetController(2)->Script.IsNull());
    EXPECT_TRUE(entity->GetController(3)->Script.IsNull());
    EXPECT_EQ(TakeLog(), "");
    // The controllers of one entity share its record: the last one initialised names the chart.
    EXPECT_EQ(GetStateName(*entity), "ORDER_FIRST.DEFAULT_STATE");

    // Put straight into the box, so that the entity's Update handles it without the message
    // manager taking part.
    entity->GetMessageBox()->AddMessage(REACTIVE_MESSAGE_REF(
        new REACTIVE_MESSAGE(PRIMITIVE_NAME("STEP"), PRIMITIVE_PROPERTY_SET(), nullptr, entity.Get())));
    entity->Update(PRIMITIVE_TIME(0.04f));
    entity->Deactivate();
    EXPECT_EQ(LOGGING_CONTROLLER::GetCalls(), "init second init first init none init missing "
                                              "manage second manage first manage missing "
                                              "exit second exit first exit none exit missing ");
    // The first state function call empties the box.
    EXPECT_EQ(GetGlobal(*entity->GetController(1)->Script, "Steps"), "1");
    // Deactivation removes the entity's record, though its controllers keep their scripts.
    EXPECT_EQ(GetStateName(*entity), "<none>");

    INT32 index = 0;
    EXPECT_TRUE(entity->FindController(index, PRIMITIVE_NAME("first")));
    // The index is the position in creation order, where "second" is 0 and "first" is 1.
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(entity->FindController(index, PRIMITIVE_NAME("nobody")));
    // Only the first call removes anything, so the four controllers become three.
    entity->RemoveController(PRIMITIVE_NAME("second"));
    entity->RemoveController(PRIMITIVE_NAME("nobody"));
    EXPECT_FALSE(entity->HasController(PRIMITIVE_NAME("second")));
    EXPECT_TRUE(entity->HasController(PRIMITIVE_NAME("missing")));
    EXPECT_EQ(entity->GetControllerCount(), 3);
}

TEST_F(CrystalEntityTest, ASendWithATableSendsItsPropertySet)
{
    // The table goes along with one immediate and one delayed message, to cover both forms of
    // send.
    WriteScript("SEND_WITH", "statechart SEND_WITH\n"
                             "  state DEFAULT_STATE\n"
                             "    on PING\n"
                             "      local reply = { count = 2, label = \"pong\" }\n"
                             "      send PONG with reply to entity\n"
                             "      send LATER with reply to entity in 1 seconds\n");
    CRYSTAL_ENTITY_REF entity = MakeEntity("send_with", "sender");
    REACTIVE_MESSAGE_MANAGER &messages = *REACTIVE_MESSAGE_SYSTEM::GetInstance()->GetMessageManager();
    entity->GetMessageBox()->AddMessage(REACTIVE_MESSAGE_REF(
        new REACTIVE_MESSAGE(PRIMITIVE_NAME("PING"), PRIMITIVE_PROPERTY_SET(), nullptr, entity.Get())));
    entity->Update(PRIMITIVE_TIME(0.04f));
    EXPECT_EQ(TakeLog(), "");
    // The manager is not updated in this test, so both messages are still waiting: PONG among the
    // immediate ones and LATER among the timed ones. The assertion also guards the access by index
    // below.
    ASSERT_EQ(messages.GetMessageCount(), 1);
    ASSERT_EQ(messages.GetTimedMessageCount(), 1);
    const REACTIVE_MESSAGE &message = *messages.GetMessageAtIndex(0);
    EXPECT_STREQ(message.MessageID.GetText().GetCharacters(), "PONG");
    EXPECT_EQ(message.Sender.Get(), entity.Get());
    EXPECT_EQ(message.Receiver.Get(), entity.Get());
    REAL32 count = 0.0f;
    // Read as a real because a Lua number becomes a real property, even when it is written as 2.
    EXPECT_TRUE(message.Parameters.FindReal(PRIMITIVE_NAME("count"), count));
    EXPECT_EQ(count, 2.0f);
    // The manager is shared, so messages left in it would be delivered during a later test.
    messages.RemoveAllImmediateMessages();
    messages.RemoveAllTimedMessages();
    entity->Deactivate();
}

TEST_F(CrystalEntityTest, AControllerWithoutABoxOrAChartReportsItsLuaErrors)
{
    // The chart has a state but no DEFAULT_STATE, which is the one that activation enters.
    WriteScript("NO_DEFAULT", "statechart NO_DEFAULT\n"
                              "  state IDLE\n"
                              "    on M\n"
                              "      x = 1\n");
    CRYSTAL_ENTITY_REF entity(new CRYSTAL_ENTITY);
    entity->ScriptedStateChart = "no_default";
    entity->CreateScriptedController();
    entity->Activate();
    // The record names DEFAULT_STATE although the call to it failed, so a recorded state is no
    // proof that its function exists.
    EXPECT_EQ(GetStateName(*entity), "NO_DEFAULT.DEFAULT_STATE");
    EXPECT_NE(TakeLog().find("attempt to call field 'DEFAULT_STATE' (a nil value)"), std::string::npos);
    // The entity stays usable after the failed start: the update logs another Lua error and
    // returns.
    entity->Update(PRIMITIVE_TIME(0.04f));
    EXPECT_NE(TakeLog().find("(a nil value)"), std::string::npos);
    // No box was opened for this entity, so this call has nothing to hand over.
    entity->DeliverMessages();
    entity->Deactivate();
}

// An entity whose own chart records the messages it is handed.
class RECORDING_ENTITY : public CRYSTAL_ENTITY
{
public:
    RECORDING_ENTITY() { SetCurrentState(&RECORDING_ENTITY::Listening); }
    // The state is cleared here because the base destructor runs after Received is gone and must
    // not find a state of this class still set.
    ~RECORDING_ENTITY() override { SetCurrentState(nullptr); }

    // Returning Top passes an event on to the parent state, and returning null marks it as
    // handled. Only messages are handled here.
    REACTIVE_STATE Listening(REACTIVE_BASE_EVENT &event)
    {
        if (!event.IsKindOf(REACTIVE_MESSAGE_EVENT::GetStaticClassTag()))
            return &REACTIVE_STATE_CHART::Top;
        // The cast is sound because other kinds of event have already returned above.
        Received += static_cast<REACTIVE_MESSAGE_EVENT &>(event).Message->MessageID.GetText().GetCharacters();
        Received += " ";
        return nullptr;
    }

    std::string Received;
};

TEST_F(CrystalEntityTest, DeliverMessagesHandsTheBoxToTheEntitysOwnChart)
{
    COUNTED_REF_TO_<RECORDING_ENTITY> entity(new RECORDING_ENTITY);
    entity->OpenMessageBox();
    ASSERT_NE(entity->GetMessageBox(), nullptr);
    // Two messages show that delivery keeps the order in which they were added.
    for (const char *name : {"A", "B"})
        entity->GetMessageBox()->AddMessage(REACTIVE_MESSAGE_REF(
            new REACTIVE_MESSAGE(PRIMITIVE_NAME(name), PRIMITIVE_PROPERTY_SET(), nullptr, nullptr)));
    entity->DeliverMessages();
    EXPECT_EQ(entity->Received, "A B ");
    EXPECT_EQ(entity->GetMessageBox()->GetMessageCount(), 0);
    // The first delivery emptied the box, so a second one adds nothing to the record.
    entity->DeliverMessages();
    EXPECT_EQ(entity->Received, "A B ");

    // Delivery without a box does nothing and does not open one.
    COUNTED_REF_TO_<RECORDING_ENTITY> without_box(new RECORDING_ENTITY);
    without_box->DeliverMessages();
    EXPECT_EQ(without_box->GetMessageBox(), nullptr);
    EXPECT_EQ(without_box->Received, "");

    // Dump names the type, the address and the name after the indentation.
    entity->Name = PRIMITIVE_NAME("dump_me");
    // Discards what was logged so far, so that the comparison below sees the dump alone.
    TakeLog();
    entity->Dump(2);
    char address[32];
    // The address is formatted by the same platform's %p, whose form differs between platforms.
    // The dump gives the type as CRYSTAL_ENTITY because the recording class declares no meta type
    // of its own.
    std::snprintf(address, sizeof(address), "%p", static_cast<const void *>(entity.Get()));
    EXPECT_EQ(TakeLog(), std::string("\t\t|CRYSTAL_ENTITY(") + address + ") : name=dump_me\n|");
}

TEST_F(CrystalEntityTest, TheEntityIsReflectedWithItsThreeAttributesAndItsLuaClass)
{
    // The module entry is looked up by name, so this also shows that the module has registered
    // itself.
    const MODULE_ENTRY *entry = FindModuleEntry("BUILD_CRYSTAL");
    ASSERT_NE(entry, nullptr);
    EXPECT_STREQ(entry->DependencyList, "MEMORY META");
    EXPECT_STREQ(entry->LibraryName, "QOR_KERNEL");
    META_TYPE *type = CRYSTAL_ENTITY::GetStaticMetaType();
    EXPECT_EQ(type->GetName(), META_TEXT("CRYSTAL_ENTITY"));
    ASSERT_EQ(type->GetAncestorCount(), 1);
    EXPECT_EQ(type->GetAncestor(0)->GetType(), REACTIVE_STATE_CHART::GetStaticMetaType());
    const char *const attribute_names[] = {"Name", "PropertySet", "ScriptedStateChart"};
    // The count is asserted and not merely expected, because the loop below indexes that many
    // attributes.
    ASSERT_EQ(type->GetAttributeCount(), 3);
    for (INT32 index = 0; index < 3; ++index)
    {
        EXPECT_EQ(type->GetAttribute(index)->GetName(), META_TEXT(attribute_names[index]));
        EXPECT_EQ(type->GetAttribute(index)->GetFlags(), 0x30u);
    }
    const std::pair<META_TYPE *, const char *> named_array[] = {
        {CRYSTAL_ENTITY_CONTROLLER::GetStaticMetaType(), "CRYSTAL_ENTITY_CONTROLLER"},
        {CRYSTAL_PROPERTY_SET::GetStaticMetaType(), "CRYSTAL_PROPERTY_SET"},
        {CRYSTAL_TRIGGER_ACTION::GetStaticMetaType(), "CRYSTAL_TRIGGER_ACTION"},
        {CRYSTAL_TRIGGER_CONDITION::GetStaticMetaType(), "CRYSTAL_TRIGGER_CONDITION"}};
    for (const auto &[named, name] : named_array)
        EXPECT_EQ(named->GetName(), META_TEXT(name));

    // A meta stream keeps the three attributes.
    CRYSTAL_ENTITY_REF entity(new CRYSTAL_ENTITY);
    entity->Name = PRIMITIVE_NAME("tori");
    entity->ScriptedStateChart = "Fighter";
    // One property in the set shows that the stream goes into the set and does not stop at the two
    // plain texts.
    PRIMITIVE_PROPERTY property;
    property.SetName(PRIMITIVE_NAME("grade"));
    property.SetInteger(3);
    entity->PropertySet.AddProperty(property);
    TEST_MEMORY_STREAM stream;
    stream.OpenMetaOutput(false);
    stream.WriteObject(type, entity.Get());
    // The output has to be closed before the same memory is opened for reading.
    stream.Close();
    stream.OpenMetaInput();
    COUNTED_REF_TO_<CRYSTAL_ENTITY> read(static_cast<CRYSTAL_ENTITY *>(stream.ReadObject(type)));
    stream.Close();
    // The pending error tells why a read failed. The test stops here because the lines below use
    // the object.
    ASSERT_FALSE(read.IsNull()) << TakePendingErrorMessage();
    EXPECT_STREQ(read->Name.GetText().GetCharacters(), "tori");
    EXPECT_STREQ(read->ScriptedStateChart.GetCharacters(), "Fighter");
    INT32 grade = 0;
    EXPECT_TRUE(read->PropertySet.FindInteger(PRIMITIVE_NAME("grade"), grade));
    EXPECT_EQ(grade, 3);

    // "GetName" and "SetName".
    LUA_SCRIPT_REF script = LUA_SCRIPT_SYSTEM::GetInstance()->GetManager().MakeScript();
    entity->PushToLua(script->GetThread());
    lua_setfield(script->GetThread(), LUA_GLOBALSINDEX, "Entity");
    // Before is read ahead of SetName in the same chunk, so it must keep the old name "tori" while
    // the C++ object shows the new one.
    ASSERT_TRUE(
        script->ExecuteText("Before = Entity:GetName() Entity:SetName( PRIMITIVE_NAME:new( 'uke' ) )"))
        << script->GetLastError().GetCharacters();
    EXPECT_EQ(GetNameGlobal(*script, "Before"), "tori");
    EXPECT_STREQ(entity->Name.GetText().GetCharacters(), "uke");
    // SetName wants a name object and raises a Lua error for a plain string. TakeLog then discards
    // what that error logged.
    EXPECT_FALSE(script->ExecuteText("Entity:SetName( 'uke' )"));
    TakeLog();
}

TEST_F(CrystalEntityTest, TriggerPartsHoldTheirScripts)
{
    WriteScript("TRIGGER_ACTION", "statechart TRIGGER_ACTION\n  state DEFAULT_STATE\n");
    LUA_SCRIPT_REF script = LUA_SCRIPT_SYSTEM::GetInstance()->GetManager().MakeScript();
    COUNTED_REF_TO_<CRYSTAL_TRIGGER_CONDITION> condition(new CRYSTAL_TRIGGER_CONDITION);
    condition->PushToLua(script->GetThread());
    lua_setfield(script->GetThread(), LUA_GLOBALSINDEX, "Condition");
    // The condition comes from C++ and is changed by Lua, while the action is made by Lua from a
    // file name. Together they cover both directions of the binding.
    ASSERT_TRUE(script->ExecuteText("Action = CRYSTAL_TRIGGER_ACTION:new( 'trigger_action.gem' ) "
                                    "Condition:SetScriptName( PRIMITIVE_NAME:new( 'watch' ) ) "
                                    "Name = Condition:GetScriptName() "
                                    "Kind = Action.__class_name"))
        << script->GetLastError().GetCharacters();
    EXPECT_EQ(GetNameGlobal(*script, "Name"), "watch");
    EXPECT_STREQ(condition->ScriptName.GetText().GetCharacters(), "watch");
    lua_getfield(script->GetThread(), LUA_GLOBALSINDEX, "Action");
    // The Lua side hands back a general object, and the cast gives null if the global holds some
    // other type.
    CRYSTAL_TRIGGER_ACTION *action =
        dynamic_cast<CRYSTAL_TRIGGER_ACTION *>(GetLuaObject(script->GetThread(), -1));
    // The global Action still holds the object after the pop, so the pointer stays good for the
    // checks below.
    lua_pop(script->GetThread(), 1);
    ASSERT_NE(action, nullptr);
    ASSERT_FALSE(action->Script.IsNull());
    EXPECT_EQ(GetGlobal(*action->Script, "StateChartTable") != "nil", true);
    // Neither call has an entity to work with: the action is given null, and the condition has no
    // activator before or after its update.
    action->Execute(nullptr);
    condition->Update(PRIMITIVE_TIME(1.0f));
    EXPECT_FALSE(condition->ItIsSatisfied);
    EXPECT_EQ(condition->GetActivator(), nullptr);
    EXPECT_FALSE(script->ExecuteText("Condition:SetScriptName( 'watch' )"));
    TakeLog();
}
} // namespace
