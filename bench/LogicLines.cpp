#include <benchmark/benchmark.h>

#include <cstdlib>

#include <lua.hpp>

#include "AllocationCount.h"
#include "NDataComponent.h"
#include "NDefaultActionCallbacks.h"
#include "NDefFileNode.h"
#include "NEntity.h"
#include "NLogicApplicator.h"
#include "NLogicCore.h"

// The logic language as events run it: an action line, a query line, an event of five children
// and a pass of 100 deferred actions, each with its heap allocations per call. The action is the
// built-in "add", through the engine's action callback: an entity token, a variable and an operand.
// Beside them, the same work in Lua, the language a user would embed instead: compiled from its
// text at every call, as logic lines are read, and compiled once.

namespace
{
// Blocks Lua asks of its own allocator; operator new is counted by the shared counter.
long luaAllocations = 0;

long Allocations()
{
	return AllocationCount() + luaAllocations;
}

// Lua's own allocator, counted like operator new: every block asked for or grown.
void* LuaAllocate(void*, void* block, size_t, size_t size)
{
	if (size == 0)
	{
		std::free(block);
		return nullptr;
	}
	++luaAllocations;
	return std::realloc(block, size);
}

// A Lua state holding the global Coins = 0.
class LuaWorld
{
public:
	LuaWorld() : state(lua_newstate(LuaAllocate, nullptr))
	{
		luaL_dostring(state, "Coins = 0");
	}
	~LuaWorld() { lua_close(state); }
	LuaWorld(const LuaWorld&) = delete;
	LuaWorld& operator=(const LuaWorld&) = delete;

	// Compiles and runs the text, leaving at most one result on the stack.
	bool Run(const char* text)
	{
		const bool ran = luaL_loadstring(state, text) == LUA_OK && lua_pcall(state, 0, 1, 0) == LUA_OK;
		const bool result = lua_toboolean(state, -1);
		lua_pop(state, 1);
		return ran && result;
	}

	lua_State* state;
};

// Two entities with data components; self holds the integer Coins.
class World
{
public:
	World()
	{
		static const bool Registered =
		    (NLogicApplicator::AddActionCallback(NDefaultActionCallbacks::DefaultAction), true);
		(void)Registered;
		NString::SeedStandardSymbols();
		data = self.AddComponent<NDataComponent>();
		other.AddComponent<NDataComponent>();
		GenericData zero;
		zero.type = GenericData::Int;
		NLogicCore::CreateSetDataFromHandle(self.GetHandle(), NHashedString("Coins"), zero);
	}

	NEntity self;
	NEntity other;
	NDataComponent* data;
};

NDefFileNode Child(const char* name, const char* text)
{
	NDefFileNode node;
	node.Name = NHashedString(name);
	node.Pairs.insert(NString(text), NHashedString("Text"));
	return node;
}

// Four actions and a query whose true branch runs one more.
NDefFileNode FiveChildEvent()
{
	NDefFileNode event;
	event.Name = NHashedString("Event");
	event.Pairs.insert(NString("OnTouch"), NHashedString("Name"));
	NDefFileNode query = Child("Query", "Coins >= 0");
	NDefFileNode& branch = query.AddChild();
	branch.Name = NHashedString("True");
	branch.AddChild() = Child("Action", "add Self Coins 1");
	event.AddChild() = Child("Action", "add Self Coins 1");
	event.AddChild() = Child("Action", "add Other Coins 2");
	event.AddChild() = query;
	event.AddChild() = Child("Action", "add Self Coins -1");
	event.AddChild() = Child("Action", "add Self Coins Coins");
	return event;
}

template <class Work> void CountAllocations(benchmark::State& state, Work work)
{
	work();
	const long before = Allocations();
	for (auto _ : state)
	{
		work();
	}
	state.counters["allocs_per_call"] =
	    benchmark::Counter((double)(Allocations() - before), benchmark::Counter::kAvgIterations);
}
} // namespace


static void BM_ActionLine(benchmark::State& state)
{
	World world;
	const NString line("add Self Coins 1");
	CountAllocations(state,
	                 [&]() { NLogicCore::Action(line, world.self.GetHandle(), world.other.GetHandle()); });
}
BENCHMARK(BM_ActionLine);

static void BM_QueryLine(benchmark::State& state)
{
	World world;
	const NString line("Coins >= 3");
	CountAllocations(state,
	                 [&]() {
		                 benchmark::DoNotOptimize(
		                     NLogicCore::Query(line, world.self.GetHandle(), world.other.GetHandle()));
	                 });
}
BENCHMARK(BM_QueryLine);

static void BM_FiveChildEvent(benchmark::State& state)
{
	World world;
	NDefFileNode definition;
	definition.AddChild() = FiveChildEvent();
	world.data->ApplyDefinitionData(definition);
	const NHashedString name("OnTouch");
	CountAllocations(state,
	                 [&]() { world.data->RunEvent(name, world.data->GetHandle(), world.other.GetHandle()); });
}
BENCHMARK(BM_FiveChildEvent);

static void BM_DeferredPassOf100(benchmark::State& state)
{
	World world;
	const NString line("add Self Coins 1");
	CountAllocations(state,
	                 [&]()
	                 {
		                 for (int i = 0; i < 100; ++i)
		                 {
			                 NLogicCore::DeferAction(line, world.self.GetHandle(), world.other.GetHandle());
		                 }
		                 NLogicCore::RunDeferredActions();
	                 });
	state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_DeferredPassOf100);

static void BM_LuaActionCompiledEachCall(benchmark::State& state)
{
	LuaWorld lua;
	CountAllocations(state, [&]() { lua.Run("Coins = Coins + 1"); });
}
BENCHMARK(BM_LuaActionCompiledEachCall);

static void BM_LuaActionCompiledOnce(benchmark::State& state)
{
	LuaWorld lua;
	luaL_loadstring(lua.state, "Coins = Coins + 1");
	const int chunk = luaL_ref(lua.state, LUA_REGISTRYINDEX);
	CountAllocations(state,
	                 [&]()
	                 {
		                 lua_rawgeti(lua.state, LUA_REGISTRYINDEX, chunk);
		                 lua_pcall(lua.state, 0, 0, 0);
	                 });
}
BENCHMARK(BM_LuaActionCompiledOnce);

static void BM_LuaQueryCompiledEachCall(benchmark::State& state)
{
	LuaWorld lua;
	CountAllocations(state, [&]() { benchmark::DoNotOptimize(lua.Run("return Coins >= 3")); });
}
BENCHMARK(BM_LuaQueryCompiledEachCall);
