/*
 * Holds the Lua text that runs the state charts, as one raw string, and its length. InitEntity
 * must come first for an entity: ManageEntity and Become both index its record in
 * EntityCurrentState, and indexing a nil record raises a Lua error. ManageEntity looks the state
 * function up by name on each call, so a change made by Become takes effect at the next call.
 * Become writes the new name last, so the exit and enter functions still see the source state
 * recorded.
 */
#include "SCRIPT/COMMON/LUA/lua_script_prelude.h"

const char LuaScriptPrelude[] = R"LUA(-- Writes one value and a line feed.
function print( value )
	Script:Print( value )
end

-- Chart name -> state name -> state function ( time_step, entity, message_box ).
StateChartTable = {}
-- Chart name -> state function -> the state function it inherits from.
StateChartStateAncestor = {}
-- Entity -> { state_chart_name, state_name }.
EntityCurrentState = {}

-- The box a state function receives when its state is entered.
enter_message_box = {}

function enter_message_box:HasMessage( name )
	return name == "enter"
end

function enter_message_box:PickMessage( name )
	return nil
end

function enter_message_box:SetEmpty()
end

-- The box a state function receives when its state is left.
exit_message_box = {}

function exit_message_box:HasMessage( name )
	return name == "exit"
end

function exit_message_box:PickMessage( name )
	return nil
end

function exit_message_box:SetEmpty()
end

-- The parameters of a message sent "with" a table: a property set made from the table.
function CreatePropertySet( table )
	return CRYSTAL_PROPERTY_SET:CreateFromLuaTable( table )
end

-- Records the entity in the default state of the chart and enters that state.
function InitEntity( entity, state_chart_name )
	local current_state = {}
	EntityCurrentState[ entity ] = current_state
	current_state.state_chart_name = state_chart_name
	current_state.state_name = "DEFAULT_STATE"
	StateChartTable[ state_chart_name ][ "DEFAULT_STATE" ]( 0, entity, enter_message_box )
end

-- Hands the entity's current state the step and the messages.
function ManageEntity( time_step, entity, message_box )
	local current_state = EntityCurrentState[ entity ]
	StateChartTable[ current_state.state_chart_name ][ current_state.state_name ]( time_step, entity, message_box )
end

-- The state function the state inherits from, or nil.
function GetSuperState( state_chart, current_state )
	return StateChartStateAncestor[ state_chart ][ current_state ]
end

-- The state functions to exit and to enter, each table indexed from 0: the source and the
-- target themselves when they differ, nothing otherwise.
function FindCommonNode( state_chart, source_state, target_state )
	local exit_table = {}
	local exit_count = 0
	local enter_table = {}
	local enter_count = 0
	if source_state ~= target_state then
		exit_table[ 0 ] = StateChartTable[ state_chart ][ source_state ]
		exit_count = 1
		enter_table[ 0 ] = StateChartTable[ state_chart ][ target_state ]
		enter_count = 1
		common_ancestor_was_found = false
	end
	return exit_table, exit_count, enter_table, enter_count
end

-- Exits the source state, enters the target state, then records the target as current.
function Become( entity, state_chart, source_state, target_state )
	local exit_table, exit_count, enter_table, enter_count = FindCommonNode( state_chart, source_state, target_state )
	for index = 0, exit_count - 1 do
		exit_table[ index ]( 0, entity, exit_message_box )
	end
	for index = enter_count - 1, 0, -1 do
		enter_table[ index ]( 0, entity, enter_message_box )
	end
	EntityCurrentState[ entity ].state_name = target_state
end
)LUA";

// The size counts the closing zero, hence the 1 taken off: a text of two characters would give 3 -
// 1 = 2. The header declares the array without a bound, so its size is known only here.
const INT32 LuaScriptPreludeLength = INT32(sizeof(LuaScriptPrelude) - 1);
