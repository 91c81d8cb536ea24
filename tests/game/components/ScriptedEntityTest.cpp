/*
 * Checks when an entity's script blocks run, in what order, and what a respawn rebuilds or keeps.
 * Tests spawn entities from small XML definitions, drive them with command lines through Run or
 * with direct component calls, and mostly compare the lines their "record" actions left in
 * TestActions. That list keeps growing, so a test clears it before the part it wants to measure.
 * Respawns are asked for both from outside the entity and from inside its own running blocks,
 * where the order of the recorded lines shows when the rebuild happened.
 */
#include <string>
#include <vector>

#include "DefinitionXml.h"
#include "FactoryWorld.h"
#include "LogCapture.h"
#include "NDataComponent.h"
#include "NDeleteComponent.h"
#include "NGUIDComponent.h"
#include "NRespawnComponent.h"
#include "NScriptComponent.h"
#include "NTimerComponent.h"
#include "TestActions.h"

namespace
{
// Script blocks and respawns of entities built through the factory; blocks record what runs.
class ScriptedEntity : public FactoryWorld
{
protected:
	// Cuts lines at each '|' and gives every piece its own Action, so "respawn Self|record after"
	// becomes two actions in that order. The loop handles the pieces before a bar and the return
	// adds the last, so text without a bar still gives one action. The text is not escaped, so it
	// must not hold an apostrophe.
	static std::string Block(const char* kind, const char* lines, const char* name = nullptr)
	{
		std::string block = std::string("<") + kind + (name ? std::string(" Name='") + name + "'" : "") + ">";
		std::string rest = lines;
		for (size_t bar; (bar = rest.find('|')) != std::string::npos; rest = rest.substr(bar + 1))
			block += "<Action Text='" + rest.substr(0, bar) + "'/>";
		return block + "<Action Text='" + rest + "'/></" + kind + ">";
	}
};

TEST_F(ScriptedEntity, EveryApplicationRunsEveryStoredOnLoadAndARestoreRunsThemAgain)
{
	const std::string script = "<Script>" + Block("OnLoad", "record first") + Block("OnFullyLoaded", "record full") +
	                           "</Script><Script>" + Block("OnLoad", "record second") + "</Script>";
	NEntity* fresh = Spawn("Fresh", script);
	// Applying a Script element runs all OnLoad blocks stored so far: the first element runs
	// "first", the second runs "first" and "second". OnFullyLoaded waits for both elements and
	// runs once.
	EXPECT_EQ(TestActions::Lines(), (std::vector<std::string>{"record|first", "record|first", "record|second",
	                                                           "record|full"}));
	EXPECT_EQ(TestActions::Calls[0].self, fresh) << "self is the component, which resolves to its entity";

	TestActions::Calls.clear();
	NDefFileNode saved;
	// The saved data has no Script element, yet its presence under the entity's GUID is enough to
	// make OnLoad run a second time.
	saved.AddChild() = DefinitionXml("<Other/>");
	Store().SetSerialData(0x51, saved);
	Spawn("Restored", "<GUID GUID='51'/><Script>" + Block("OnLoad", "record load") +
	                      Block("OnFullyLoaded", "record full") + "</Script>");
	EXPECT_EQ(TestActions::Lines(), (std::vector<std::string>{"record|load", "record|load", "record|full"}));
}

TEST_F(ScriptedEntity, FunctionsRunByNameIgnoringCaseEveryMatchInStoredOrder)
{
	NEntity* door = Spawn("Door", "<Script>" + Block("Function", "record open1", "Open") +
	                                  Block("Function", "record close", "Close") + Block("Function", "record nameless") +
	                                  "</Script><Script>" + Block("Function", "record open2", "OPEN") + "</Script>");
	// "OPEN" matches a block in each Script element, hence two lines. An unknown function or
	// target runs nothing.
	const struct
	{
		const char* line;
		std::vector<std::string> lines;
	} cases[] = {
	    {"run Self OPEN", {"record|open1", "record|open2"}},
	    {"runscript Self close", {"record|close"}},
	    {"runfunction Self Missing", {}},
	    {"run Nobody Open", {}},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.line);
		TestActions::Calls.clear();
		Run(c.line, door);
		EXPECT_EQ(TestActions::Lines(), c.lines);
	}
	TestActions::Calls.clear();
	door->GetComponent<NScriptComponent>()->RunFunction(NString(""), door->GetHandle(), NHandle());
	EXPECT_EQ(TestActions::Lines(), std::vector<std::string>{"record|nameless"});
}

TEST_F(ScriptedEntity, AFunctionRunningItselfIsStoppedWithALogLine)
{
	NEntity* loop = Spawn("Loop", "<Script>" + Block("Function", "record round|run Self Again", "Again") + "</Script>");
	LogCapture log;
	Run("run Self Again", loop);
	EXPECT_NE(log.Text().find("nested deeper than"), std::string::npos);
	// The block records before it calls itself, so the count follows the depth reached. The loose
	// bounds show that it recursed and then stopped, without tying the test to the exact limit.
	EXPECT_GT(TestActions::Calls.size(), 10u);
	EXPECT_LT(TestActions::Calls.size(), 100u);
}

TEST_F(ScriptedEntity, ARespawnRebuildsInPlaceAndRestoresTheSavedState)
{
	NEntity* crate = Spawn("Crate", "<GUID GUID='61'/><Delete/><Respawn/>"
	                                "<Timer><Timer Name='T' Duration='1'/></Timer>");
	const NHandle handle = crate->GetHandle();
	// Held as a handle because the respawn replaces this component: the old handle must then
	// resolve to null, while the entity keeps its key.
	const NHandle oldTimers = crate->GetComponent<NTimerComponent>()->GetHandle();
	Run("timer Self start T", crate);
	Run("respawn Self", crate);
	EXPECT_EQ(static_cast<NRTTIBase*>(oldTimers), nullptr);
	EXPECT_EQ(crate->GetHandle().GetKey(), handle.GetKey());
	EXPECT_FALSE(crate->GetComponent<NTimerComponent>()->timers[NHashedString("T", false)].running);
	EXPECT_EQ(crate->GetComponent<NGUIDComponent>()->GetGUID(), 0x61u);
	EXPECT_EQ(crate->GetComponent<NRespawnComponent>()->definitionName, NHashedString("Crate.ndd"));

	NDefFileNode saved;
	saved.AddChild() = DefinitionXml("<Delete Dead='true'/>");
	// Stored only now, so the first respawn came from the definition alone and the second has a
	// saved state to apply over it.
	Store().SetSerialData(0x61, saved);
	Run("respawn Self", crate);
	EXPECT_EQ(crate->GetComponent<NDeleteComponent>()->mode, EDeletionMode_Dead);

	NEntity* unnamed = Entity();
	unnamed->AddComponent<NRespawnComponent>();
	NRespawnComponent* kept = unnamed->GetComponent<NRespawnComponent>();
	Run("respawn Self", unnamed);
	EXPECT_EQ(unnamed->GetComponent<NRespawnComponent>(), kept) << "never built from a definition";
}

// A respawn requested by a running block is put off until the outermost block ends, and repeated
// requests count as one. In the Function case Outer asks, Inner asks again and records "inner",
// Outer goes on to "after", and only then does a single rebuild record "built".
TEST_F(ScriptedEntity, ARespawnAskedForFromInsideTheEntitysBlocksWaitsForTheOutermostOnce)
{
	const std::string built = "<Respawn/><Script>" + Block("OnFullyLoaded", "record built") + "</Script>";
	const struct
	{
		const char* name;
		std::string more;
		const char* line;
		std::vector<std::string> lines;
	} cases[] = {
	    {"Elapsed", "<Timer><Timer Name='T' Duration='0.015625'>" + Block("OnElapsed", "respawn Self|record after") +
	                    "</Timer></Timer>",
	     "timer Self start T", {"record|after", "record|built"}},
	    {"Function", "<Script>" + Block("Function", "respawn Self|run Self Inner|record after", "Outer") +
	                     Block("Function", "respawn Self|record inner", "Inner") + "</Script>",
	     "run Self Outer", {"record|inner", "record|after", "record|built"}},
	    {"Touch", "<Data>" + Block("Event", "respawn Self|record after", "OnTouch") + "</Data>", "", {"record|after", "record|built"}},
	    // Rebuilding runs these again, before the new component knows its definition.
	    {"Loaded", "<Script>" + Block("OnLoad", "respawn Self") + Block("OnFullyLoaded", "respawn Self") + "</Script>",
	     "respawn Self", {"record|built"}},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.name);
		NEntity* entity = Spawn(c.name, built + c.more);
		// Spawning has already recorded "built" once; clearing it leaves only what the respawn
		// records.
		TestActions::Calls.clear();
		if (*c.line)
			Run(c.line, entity);
		else
			entity->GetComponent<NDataComponent>()->RunEvent(NHashedString("OnTouch"), entity->GetHandle(), NHandle());
		// Starting the timer does not run its OnElapsed block; time has to pass first.
		Step();
		EXPECT_EQ(TestActions::Lines(), c.lines);
	}
}
} // namespace
