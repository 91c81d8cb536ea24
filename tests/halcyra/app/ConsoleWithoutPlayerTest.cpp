#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConsoleLines.h"
#include "GameScriptWorld.h"
#include "NNameComponent.h"
#include "NRenderableComponent.h"
#include "NRenderableInterface.h"

// Before the game's assets exist there is no player, camera or synthesizer: the commands that
// need them print nothing and change nothing.

namespace
{
using ConsoleWithoutPlayerTest = GameScriptWorld;

TEST_F(ConsoleWithoutPlayerTest, CommandsThatNeedTheAssetsDoNothing)
{
	game.RegisterConsoleCommands();
	const char* const lines[] = {"multisynth", "stuck",       "unstuck",       "spawn",         "respawn",
	                             "die",        "kill",        "suicide",       "saveghost",     "loadghost",
	                             "testlbui",   "speedrunclear", "clearspeedrun", "power all",   "power swag",
	                             "power none", "power 20002", "gimme",         "doublejump on", "walljump on",
	                             "glitch 5 6", "reveal",      "crtref"};
	for (const char* line : lines)
	{
		game.consoleCommand(line);
		const std::vector<std::string> printed = OutputLines(game.console);
		ASSERT_FALSE(printed.empty()) << line;
		EXPECT_EQ(printed.back(), std::string("> ") + line) << "only the echo";
	}
}
// The screen-simulation reference backdrop, filed among the persistent entities, is drawn or not at
// each "crtref"; a backdrop of another name, one without its unnamed renderable, or an entry whose
// entity is gone is left alone.
TEST_F(ConsoleWithoutPlayerTest, CrtrefTogglesTheNamedBackdrop)
{
	const struct
	{
		const char* name;
		NHashedString key;
		bool toggles;
	} cases[] = {
	    {"Background Entity", NHashedString(), false},
	    {"Debug Background Entity", NHashedString("Frame"), false},
	    {"debug background entity", NHashedString(), true},
	};
	for (const auto& c : cases)
	{
		NRenderableInterface renderable;
		NEntity* entity = Entity();
		entity->AddComponent<NRenderableComponent>()->renderables.insert(&renderable, c.key);
		game.persistentEntities.insert(entity, NHashedString(c.name));
		game.consoleCommand("CRTREF");
		EXPECT_EQ(renderable.visible, !c.toggles) << c.name;
		game.consoleCommand("crtref");
		EXPECT_TRUE(renderable.visible) << c.name;
		entity->GetComponent<NRenderableComponent>()->renderables.clear();
		game.persistentEntities.clear();
	}
	// A dynamic entity of that name is not the backdrop.
	NRenderableInterface renderable;
	NEntity* dynamic = Entity();
	dynamic->AddComponent<NNameComponent>()->name = NHashedString("Debug Background Entity");
	dynamic->AddComponent<NRenderableComponent>()->renderables.insert(&renderable, NHashedString());
	game.dynamicEntities.push(dynamic);
	game.persistentEntities.insert(nullptr, NHashedString("Debug Background Entity"));
	game.consoleCommand("crtref");
	EXPECT_TRUE(renderable.visible);
	dynamic->GetComponent<NRenderableComponent>()->renderables.clear();
	game.dynamicEntities.clear();
	game.persistentEntities.clear();
}
} // namespace
