/*
 * Exercises the state chart functions that scripts find as shared globals: InitEntity,
 * ManageEntity, Become, GetSuperState and FindCommonNode. The fixture fills the chart tables with
 * handlers that write to a log, so the order of enter, exit and step calls can be read as one
 * string. An entity is a plain table used as a key of EntityCurrentState; it has to go through
 * InitEntity before ManageEntity can find its state. The remaining tests cover nested changes of
 * state, missing states, and the two message boxes that carry enter and exit.
 */
#include "SCRIPT/COMMON/LUA/TEST/lua_script_test.h"

namespace
{
// A script in which the chart "CHART" has the states DEFAULT_STATE, IDLE and MOVING (which
// inherits from IDLE); each state function appends "name:box;" to the global Log, where box
// is "enter", "exit" or the time step.
class LuaScriptPreludeTest : public LUA_SCRIPT_TEST
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first, before its manager is asked for a script.
        LUA_SCRIPT_TEST::SetUp();
        Script = Manager->CreateScript();
        // The ancestor table is keyed by the state functions themselves, not by their names.
        // NoMessage stands for an empty box: with it a handler logs the time step instead of enter
        // or exit.
        ASSERT_TRUE(Script->ExecuteText(R"(
            Log = ''
            local function state( name )
                return function( time_step, entity, message_box )
                    local box = time_step
                    if message_box:HasMessage( 'enter' ) then box = 'enter' end
                    if message_box:HasMessage( 'exit' ) then box = 'exit' end
                    Log = Log .. name .. ':' .. box .. ';'
                    message_box:SetEmpty()
                end
            end
            StateChartTable.CHART = { DEFAULT_STATE = state( 'default' ), IDLE = state( 'idle' ), MOVING = state( 'moving' ) }
            StateChartStateAncestor.CHART = {}
            StateChartStateAncestor.CHART[ StateChartTable.CHART.MOVING ] = StateChartTable.CHART.IDLE
            NoMessage = { HasMessage = function() return false end, SetEmpty = function() end }
            First = {}
            Second = {}
        )")) << Script->GetLastError().GetCharacters();
    }

    // Runs the code and answers the log it added.
    std::string Run(const char *code)
    {
        // Clearing the log in the same chunk leaves just what this code adds, while the entities
        // keep the states reached by earlier calls.
        EXPECT_TRUE(Script->ExecuteText((std::string("Log = '' ") + code).c_str()))
            << Script->GetLastError().GetCharacters();
        return GetGlobal(*Script, "Log");
    }

    // One script serves the whole test, so its tables and its entities' states carry over from one
    // Run to the next.
    LUA_SCRIPT_REF Script;
};

TEST_F(LuaScriptPreludeTest, EntitiesStartInTheDefaultStateAndBecomeExitsOnlyTheSourceAndEntersOnlyTheTarget)
{
    EXPECT_EQ(Run("InitEntity( First, 'CHART' ) InitEntity( Second, 'CHART' )"),
              "default:enter;default:enter;");
    EXPECT_EQ(Run("ManageEntity( 0.5, First, NoMessage )"), "default:0.5;");
    // Changing to the same state calls neither the exit nor the enter handler, in line with the
    // zero counts of FindCommonNode below.
    EXPECT_EQ(Run("Become( First, 'CHART', 'DEFAULT_STATE', 'DEFAULT_STATE' )"), "");
    EXPECT_EQ(Run("Become( First, 'CHART', 'DEFAULT_STATE', 'IDLE' )"), "default:exit;idle:enter;");
    // Inheritance does not add the states between.
    EXPECT_EQ(Run("Become( First, 'CHART', 'IDLE', 'MOVING' )"), "idle:exit;moving:enter;");
    EXPECT_EQ(Run("ManageEntity( 0.25, First, NoMessage ) ManageEntity( 0.75, Second, NoMessage )"),
              "moving:0.25;default:0.75;");
    // The lists of states to leave and to enter start at index 0. From IDLE to MOVING there is one
    // of each, so the counts and the comparison join to "11true"; from IDLE to IDLE they join to
    // "00".
    ASSERT_TRUE(Script->ExecuteText(R"(
        Name = EntityCurrentState[ First ].state_chart_name .. '.' .. EntityCurrentState[ First ].state_name
        Super = GetSuperState( 'CHART', StateChartTable.CHART.MOVING ) == StateChartTable.CHART.IDLE
        local exits, exit_count, enters, enter_count = FindCommonNode( 'CHART', 'IDLE', 'MOVING' )
        Counts = exit_count .. enter_count .. tostring( exits[ 0 ] == StateChartTable.CHART.IDLE )
        local _, same_exit_count, _, same_enter_count = FindCommonNode( 'CHART', 'IDLE', 'IDLE' )
        SameCounts = same_exit_count .. same_enter_count
    )"));
    EXPECT_EQ(GetGlobal(*Script, "Name"), "CHART.MOVING");
    EXPECT_EQ(GetGlobal(*Script, "Super"), "true");
    EXPECT_EQ(GetGlobal(*Script, "Counts"), "11true");
    EXPECT_EQ(GetGlobal(*Script, "SameCounts"), "00");
}

TEST_F(LuaScriptPreludeTest, TheNameIsRecordedAfterTheEnterHandlersRan)
{
    // The new IDLE handler logs nothing and changes state again while it is being entered, so one
    // Become runs inside another.
    ASSERT_TRUE(Script->ExecuteText(R"(
        StateChartTable.CHART.IDLE = function( time_step, entity, message_box )
            if message_box:HasMessage( 'enter' ) then Become( entity, 'CHART', 'IDLE', 'MOVING' ) end
        end
    )"));
    EXPECT_EQ(Run("InitEntity( First, 'CHART' ) Become( First, 'CHART', 'DEFAULT_STATE', 'IDLE' )"),
              "default:enter;default:exit;moving:enter;");
    ASSERT_TRUE(Script->ExecuteText("Name = EntityCurrentState[ First ].state_name"));
    // The inner Become records MOVING and returns; the outer one then records its own target over
    // it. The name therefore ends as IDLE, although MOVING was entered last.
    EXPECT_EQ(GetGlobal(*Script, "Name"), "IDLE");
}

TEST_F(LuaScriptPreludeTest, AMissingChartOrStateFailsWithALuaError)
{
    ASSERT_TRUE(Script->ExecuteText("StateChartTable.EMPTY = {}"));
    EXPECT_FALSE(Script->ExecuteText("InitEntity( First, 'EMPTY' )"));
    ASSERT_TRUE(Script->ExecuteText("Name = EntityCurrentState[ First ].state_name"));
    // The state name is recorded before the handler is called, so it stays in place although the
    // call to the absent handler failed.
    EXPECT_EQ(GetGlobal(*Script, "Name"), "DEFAULT_STATE");
    EXPECT_FALSE(Script->ExecuteText("InitEntity( Second, 'NONE' )"));
    // The new table was not given to InitEntity, so no current state is found for it.
    EXPECT_FALSE(Script->ExecuteText("ManageEntity( 0, {}, NoMessage )"));
    // The three failures are logged in the order of the calls. The numbers 52 and 58 are lines of
    // the shared "common" chunk, so adding or removing lines above them there changes these texts.
    EXPECT_EQ(TakeLog(),
              "Error : [string \"common\"]:52: attempt to call field 'DEFAULT_STATE' (a nil value)\n|"
              "Error : [string \"common\"]:52: attempt to index field '?' (a nil value)\n|"
              "Error : [string \"common\"]:58: attempt to index local 'current_state' (a nil value)\n|");
}

TEST_F(LuaScriptPreludeTest, ThePseudoBoxesHoldOnlyTheirOwnMessage)
{
    // Each box answers true for its own message and false for the other's, and picking a message
    // yields nil. Emptying the boxes must simply raise no error, which would fail the assertion.
    ASSERT_TRUE(Script->ExecuteText(R"(
        Boxes = tostring( enter_message_box:HasMessage( 'enter' ) ) .. tostring( enter_message_box:HasMessage( 'exit' ) )
            .. tostring( exit_message_box:HasMessage( 'exit' ) ) .. tostring( exit_message_box:HasMessage( 'enter' ) )
            .. tostring( enter_message_box:PickMessage( 'enter' ) ) .. tostring( exit_message_box:PickMessage( 'exit' ) )
        enter_message_box:SetEmpty()
        exit_message_box:SetEmpty()
    )"));
    EXPECT_EQ(GetGlobal(*Script, "Boxes"), "truefalsetruefalsenilnil");
}
} // namespace
