/*
 * Runs logic lines through NLogicCore::Action and checks what the engine's built-in actions do to
 * entities, their components and the test game. The fixture puts DefaultAction ahead of a
 * recording callback, so a name in the recorded list means the engine declined it. Most behaviour
 * is checked by tables that build new entities for each row, so one row cannot disturb the next.
 * Hero.ndd and Flag.ndd supply the usual entities, and spawned coins are collected in the game's
 * dynamic list.
 */
#include <memory>
#include <string>
#include <vector>

#include "DefinitionWorld.h"
#include "DefinitionXml.h"
#include "NCheckpointComponent.h"
#include "NDataComponent.h"
#include "NDefaultActionCallbacks.h"
#include "NDefaultCreationCallbacks.h"
#include "NDeleteComponent.h"
#include "NEntityFactory.h"
#include "NGUIDComponent.h"
#include "NLogicApplicator.h"
#include "NLogicCore.h"
#include "NRenderableComponent.h"
#include "NRenderableInterface.h"
#include "SaveBytes.h"
#include "TestValues.h"

namespace
{
using Lines = std::vector<std::string>;

// The callback list as the application's start-up leaves it: the engine's callback first, then
// a game callback that takes every action it is offered and notes its name.
class BuiltInActions : public DefinitionWorld
{
protected:
	// The callback list is copied before the body clears it, and the destructor assigns that copy
	// back.
	BuiltInActions() : savedActions(NLogicApplicator::ActionCallbacks)
	{
		// A name keeps the spelling it was first interned with. In the game the creation tags
		// ("Delete", "Anim") are interned by the first definition, before any action can run.
		NDefaultCreationCallbacks::TryInitMap();
		NString::SeedStandardSymbols();
		NLogicApplicator::ActionCallbacks.clear();
		NLogicApplicator::AddActionCallback(NDefaultActionCallbacks::DefaultAction);
		NLogicApplicator::AddActionCallback(GameAction);
		Offered().clear();
	}

	~BuiltInActions() override
	{
		// The dynamic list holds raw pointers, so whatever a test left in it is deleted here. This
		// destructor runs before the base class's, so the test's core is still installed. Clearing
		// the list afterwards leaves no dangling pointers in the game object.
		for (NEntity* entity : game.dynamicEntities)
		{
			delete entity;
		}
		game.dynamicEntities.clear();
		NLogicApplicator::ActionCallbacks = savedActions;
	}

	static Lines& Offered()
	{
		// The callback is static and cannot reach the fixture, so its record is a function-local
		// static. It outlives each test, which is why the constructor empties it.
		static Lines offered;
		return offered;
	}

	static bool GameAction(const NHashedString&, const NUtilVector<NString>& tokens, NHandle, NHandle)
	{
		// The first token is the action name as it was written. Returning true claims the action
		// whatever it is.
		Offered().push_back(tokens[0].GetText());
		return true;
	}

	// An entity built from a cooked test definition, kept until the test ends.
	NEntity* Build(const char* definition)
	{
		return Keep(NEntityFactory::BuildEntity<NEntity>(NHashedString(definition), NHandle()));
	}

	// A hero that can also be deleted and drawn; its one renderable is kept by the test.
	NEntity* DrawnHero()
	{
		NEntity* hero = Build("Hero.ndd");
		hero->AddComponent<NDeleteComponent>();
		bodies.push_back(std::make_unique<NRenderableInterface>());
		// Registered under "Body", the name that Visible() looks up.
		hero->AddComponent<NRenderableComponent>()->AddRenderable(bodies.back().get(), NHashedString("Body"));
		return hero;
	}

	// A null entity becomes a default handle, which is how the tests run a line with no self or no
	// other.
	static NHandle HandleOf(NEntity* entity) { return entity != nullptr ? entity->GetHandle() : NHandle(); }

	static void Run(const char* line, NEntity* self, NEntity* other = nullptr)
	{
		NLogicCore::Action(line, HandleOf(self), HandleOf(other));
	}

	static GenericData Variable(NEntity* entity, const char* name)
	{
		// If the variable is missing, the value stays default-constructed and Describe gives "type
		// 0", which the tables use to mean that nothing was created. The entity must have a data
		// component, as the pointer is not checked.
		GenericData value;
		entity->GetComponent<NDataComponent>()->GetValue(NHashedString(name), value);
		return value;
	}

	static EDeletionMode DeletionMode(NEntity* entity) { return entity->GetComponent<NDeleteComponent>()->mode; }

	static bool Visible(NEntity* entity)
	{
		// Use this only on an entity from DrawnHero(), because neither the component nor the
		// "Body" entry is checked before use.
		auto* body = entity->GetComponent<NRenderableComponent>()->renderables[NHashedString("Body")];
		return body->visible;
	}

	NUtilVector<NActionCallback> savedActions;
	std::vector<std::unique_ptr<NRenderableInterface>> bodies;
};

TEST_F(BuiltInActions, EngineNamesAreTakenInAnyCaseAndNeverOfferedToTheGame)
{
	// Nothing for any of them to act on: no self, no other, no player.
	const char* const engineLines[] = {
	    "add Self Coins 1", "inc", "sub", "dec", "cs", "set", "init", "clear", "damage Player", "delete",
	    "pickup", "initdialog", "rest", "run", "runscript", "runfunction", "timer", "anim", "render",
	    "collision", "initphysics", "respawn", "checkpoint", "DAMAGE", "Set Nobody x 1", "RunScript",
	};
	for (const char* line : engineLines)
	{
		Run(line, nullptr);
	}
	// An empty record means DefaultAction claimed every line, even though there was nothing to act
	// on.
	EXPECT_EQ(Offered(), Lines{});
	// The lines above use 23 different names, the capitalised ones being repeats. The last is
	// spawn, left out because it makes coins even without a self, and checked on its own below.
	EXPECT_EQ(NDefaultActionCallbacks::TagMap.count, 24u);

	Run("jump Self", nullptr);
	// A known name with an extra letter must go to the game, so names match as whole words and not
	// by their beginnings.
	Run("adds Self Coins 1", nullptr);
	EXPECT_EQ(Offered(), (Lines{"jump", "adds"}));
	NUtilVector<NString> tokens;
	EXPECT_FALSE(NDefaultActionCallbacks::DefaultAction(NHashedString("jump"), tokens, NHandle(), NHandle()));
	EXPECT_TRUE(NDefaultActionCallbacks::DefaultAction(NHashedString("Spawn"), tokens, NHandle(), NHandle()));
}

TEST_F(BuiltInActions, VariableActionsChangeTheDataOfTheNamedEntity)
{
	struct Case
	{
		const char* line;
		char target; // s: self, o: other, p: player
		const char* variable;
		const char* value;
	};
	// Self is the hero (Coins 4, Speed 1.0); other holds Coins 10 and Bonus 3; the player Stars 2.
	const Case cases[] = {
	    {"add Self Coins 1", 's', "Coins", "int 5"},
	    {"INC self Coins 2", 's', "Coins", "int 6"},
	    {"add Self Coins 1.5", 's', "Coins", "int 4"},
	    {"add Self Speed 0.5", 's', "Speed", "float 1.5"},
	    {"add Self Speed 2", 's', "Speed", "float 1"},
	    {"sub Self Coins 1", 's', "Coins", "int 3"},
	    {"dec Other Coins 4", 'o', "Coins", "int 6"},
	    {"sub Self Coins -3", 's', "Coins", "int 7"},
	    {"add Self Coins Coins", 's', "Coins", "int 8"},
	    {"add Self Coins Bonus", 's', "Coins", "int 7"},
	    {"add Self Coins Stars", 's', "Coins", "int 6"},
	    {"add Self Coins Missing", 's', "Coins", "int 4"},
	    {"set Self Coins 9", 's', "Coins", "int 9"},
	    {"cs Self Coins 'nine'", 's', "Coins", "string nine"},
	    {"set Self Fresh True", 's', "Fresh", "bool true"},
	    {"set Player Stars 0", 'p', "Stars", "int 0"},
	    {"set Self '%s%n%x' 1", 's', "'%s%n%x'", "int 1"},
	    {"init Self Coins 9", 's', "Coins", "int 4"},
	    {"init Self Fresh 7", 's', "Fresh", "int 7"},
	    {"add Self Fresh 7", 's', "Fresh", "type 0"},
	    {"set World Coins 1", 'o', "Coins", "int 10"},
	    {"set Nobody Coins 1", 's', "Coins", "int 4"},
	};
	for (const Case& c : cases)
	{
		// Each row starts from new entities, so the expected values can all be worked out from the
		// same starting numbers.
		NEntity* const self = Build("Hero.ndd");
		NEntity* const other = Entity();
		NEntity* const player = Entity();
		other->AddComponent<NDataComponent>();
		player->AddComponent<NDataComponent>();
		NLogicCore::CreateSetDataFromHandle(other->GetHandle(), NHashedString("Coins"), IntValue(10));
		NLogicCore::CreateSetDataFromHandle(other->GetHandle(), NHashedString("Bonus"), IntValue(3));
		NLogicCore::CreateSetDataFromHandle(player->GetHandle(), NHashedString("Stars"), IntValue(2));
		// Both the Player token and the lookup of Stars depend on this handle.
		game.player = player->GetHandle();
		// Run for self's data component, as an event of it would.
		NLogicCore::Action(c.line, self->GetComponent<NDataComponent>()->GetHandle(), other->GetHandle());
		NEntity* const target = c.target == 's' ? self : (c.target == 'o' ? other : player);
		EXPECT_EQ(Describe(Variable(target, c.variable)), c.value) << c.line;
	}
	EXPECT_EQ(Offered(), Lines{});
}

TEST_F(BuiltInActions, ClearEmptiesTheDataOfTheNamedEntityOnly)
{
	NEntity* const hero = Build("Hero.ndd");
	NEntity* const flag = Build("Flag.ndd");
	Run("set Self Flag 1", flag);
	Run("clear Nobody", hero, flag);
	Run("clear Other", hero, flag);
	// Both lines ran with the hero as self. Its two variables, Coins and Speed, must survive, so a
	// name that matches nobody does not fall back to self.
	EXPECT_EQ(flag->GetComponent<NDataComponent>()->variables.count, 0u);
	EXPECT_EQ(hero->GetComponent<NDataComponent>()->variables.count, 2u);
	Run("CLEAR Self", hero);
	EXPECT_EQ(hero->GetComponent<NDataComponent>()->variables.count, 0u);
	// The events stay: only variables go.
	EXPECT_TRUE(flag->GetComponent<NDataComponent>()->events.exists(NHashedString("Touched")));
}

// The token lists keep their storage from line to line, so a short line finds the tokens of the
// line before it beyond its own count. Each pair runs the whole form on a decoy first.
TEST_F(BuiltInActions, ALineShorterThanItsFormDoesNothingWhateverRanBefore)
{
	struct Case
	{
		const char* whole;
		const char* shortened;
	};
	// "delete Self" is the one shortened line that is complete, because its mode word is optional.
	// It must give the plain mode and not the "perm" left over from the decoy's line.
	const Case cases[] = {
	    {"add Self Coins 3", "add Self Coins"},
	    {"set Self Fresh 3", "set Self Fresh"},
	    {"init Self Fresh 3", "init Self Fresh"},
	    {"sub Self Coins 3", "sub Self"},
	    {"clear Self", "clear"},
	    {"delete Self perm", "delete"},
	    {"delete Self perm", "delete Self"},
	    {"render Self disable", "render Self"},
	    {"checkpoint Self", "checkpoint"},
	};
	for (const Case& c : cases)
	{
		NEntity* const decoy = DrawnHero();
		NEntity* const hero = DrawnHero();
		// Leaves a full set of tokens in the reused storage. If the token count were ignored, "add
		// Self Coins" would then pick up the old 3 and make the hero's Coins 7 instead of 4.
		Run(c.whole, decoy);
		// Counted after the whole line has run, so a report made for the decoy is not blamed on
		// the shortened one.
		const size_t checkpoints = game.checkpoints.size();
		Run(c.shortened, hero);
		EXPECT_EQ(Describe(Variable(hero, "Coins")), "int 4") << c.shortened;
		EXPECT_EQ(Describe(Variable(hero, "Fresh")), "type 0") << c.shortened;
		// Only this row may mark and hide the hero. For the others the mode stays None and the
		// body stays visible.
		const bool deleteWithoutMode = std::string(c.shortened) == "delete Self";
		EXPECT_EQ(DeletionMode(hero), deleteWithoutMode ? EDeletionMode_Delete : EDeletionMode_None)
		    << c.shortened;
		EXPECT_EQ(Visible(hero), !deleteWithoutMode) << c.shortened;
		EXPECT_EQ(game.checkpoints.size(), checkpoints) << c.shortened;
	}
}

TEST_F(BuiltInActions, DeleteChoosesItsModeByTheBeginningOfTheWord)
{
	struct Case
	{
		const char* line;
		EDeletionMode mode;
	};
	// Any word that begins with "perm" or "semiperm", in any case, picks its mode, and everything
	// else falls back to Delete. "per" and "semi" are too short, and "'perm'" fails because the
	// quote is part of the token. The percent signs check that a token is handled as plain text.
	const Case cases[] = {
	    {"delete Self", EDeletionMode_Delete},          {"delete Self perm", EDeletionMode_Dead},
	    {"delete Self PERMANENT", EDeletionMode_Dead},  {"delete Self Permanently", EDeletionMode_Dead},
	    {"delete Self per", EDeletionMode_Delete},      {"delete Self semiperm", EDeletionMode_HalfDead},
	    {"DELETE Self SemiPermanent", EDeletionMode_HalfDead},
	    {"delete Self semi", EDeletionMode_Delete},     {"delete Self 'perm'", EDeletionMode_Delete},
	    {"delete Self '%s%n'", EDeletionMode_Delete},     {"delete Nobody perm", EDeletionMode_None},
	};
	// The session number is stored as eight lower-case hex digits, so 0xAB12 must come back as
	// "0000ab12".
	game.session = 0xAB12;
	for (const Case& c : cases)
	{
		NEntity* const hero = DrawnHero();
		Run(c.line, hero);
		NDeleteComponent* const deletion = hero->GetComponent<NDeleteComponent>();
		EXPECT_EQ(deletion->mode, c.mode) << c.line;
		// Every deletion mode hides the entity at once, and only the row that names nobody leaves
		// it visible.
		EXPECT_EQ(Visible(hero), c.mode == EDeletionMode_None) << c.line;
		// Half-dead is the mode that records the session. Its node holds a single pair, whose key
		// is the same as the node's name.
		if (c.mode == EDeletionMode_HalfDead)
		{
			const NDefFileNode& kept = deletion->halfDeadNode;
			EXPECT_FALSE(kept.isDummy) << c.line;
			EXPECT_EQ(kept.Name, NHashedString("SessionGUID")) << c.line;
			EXPECT_EQ(kept.Pairs.count, 1u) << c.line;
			EXPECT_STREQ(kept.GetKeyValue(NHashedString("SessionGUID")).GetText(), "0000ab12") << c.line;
		}
	}
	// An entity without a deletion component is left alone.
	NEntity* const flag = Build("Flag.ndd");
	Run("delete Self perm", flag);
	EXPECT_EQ(flag->GetComponent<NDeleteComponent>(), nullptr);
}

TEST_F(BuiltInActions, AnEntityDeletingItselfFromItsOwnEventGoesAtTheNextGameStep)
{
	NEntity* const coin = new NEntity();
	// The coin goes into the game's list and not into Keep(), because the game step deletes it and
	// a second owner would delete it again.
	game.dynamicEntities.push(coin);
	coin->AddComponent<NDeleteComponent>();
	NDataComponent* const data = coin->AddComponent<NDataComponent>();
	data->ApplyDefinitionData(DefinitionXml("<Data><Datum Name='Value' Type='Int' Value='5'/>"
	                                        "<Event Name='Collected'><Action Text='delete Self perm'/>"
	                                        "<Action Text='add Self Value 1'/></Event></Data>"));
	// Taken while the coin exists, since the pointer cannot be used after the game step. The
	// handle can still be resolved, and must then give null.
	const NHandle handle = coin->GetHandle();
	data->RunEvent(NHashedString("Collected"), data->GetHandle(), NHandle());
	// Marked, not yet gone: the rest of the event still reaches it.
	EXPECT_EQ(Describe(Variable(coin, "Value")), "int 6");
	EXPECT_EQ(DeletionMode(coin), EDeletionMode_Dead);
	game.update_game();
	EXPECT_EQ(game.dynamicEntities.count, 0u);
	EXPECT_EQ(Resolve<NEntity>(handle), nullptr);
}

TEST_F(BuiltInActions, SpawnAddsThreeCoinsToTheDynamicEntitiesUnlessTheFactoryRefuses)
{
	NEntity* const hero = Build("Hero.ndd");
	Run("spawn", hero);
	Run("SPAWN Self 1 2 3", hero);
	// Two lines at three coins each make six. The extra tokens on the second line change nothing.
	ASSERT_EQ(game.dynamicEntities.count, 6u);
	for (NEntity* coin : game.dynamicEntities)
	{
		ASSERT_NE(coin->GetComponent<NGUIDComponent>(), nullptr);
		// All coins come from one definition and share this GUID, so a single saved record under
		// 0x1A applies to every coin spawned later.
		EXPECT_EQ(coin->GetComponent<NGUIDComponent>()->GetGUID(), 0x1Au);
		EXPECT_EQ(Describe(Variable(coin, "Value")), "int 5");
		EXPECT_NE(coin->GetComponent<NCheckpointComponent>(), nullptr);
		EXPECT_NE(coin, hero);
	}
	// Saved state applies to each, as to any entity built from a definition.
	Store().SetSerialData(0x1A, SavedNode("<Data><Datum Name='Value' Type='Int' Value='8'/></Data>"));
	Run("spawn", nullptr);
	// Spawning works without a self and brings the count to 6 + 3 = 9. Index 8 is the last new
	// coin, whose saved Value of 8 replaces the defined 5.
	ASSERT_EQ(game.dynamicEntities.count, 9u);
	EXPECT_EQ(Describe(Variable(game.dynamicEntities[8], "Value")), "int 8");

	Store().SetSerialData(0x1A, SavedNode("<Delete Dead='true'/>"));
	Run("spawn", hero);
	// With the saved state marked dead the factory builds nothing, and the list must not gain null
	// entries either.
	EXPECT_EQ(game.dynamicEntities.count, 9u);
	EXPECT_EQ(Offered(), Lines{});
}

TEST_F(BuiltInActions, ACheckpointObjectsEventReportsItToThePlayersCheckpoint)
{
	NEntity* const hero = Build("Hero.ndd");
	NEntity* const flag = Build("Flag.ndd");
	game.player = hero->GetHandle();
	NDataComponent* const flagData = flag->GetComponent<NDataComponent>();
	flagData->RunEvent(NHashedString("Touched"), flagData->GetHandle(), hero->GetHandle());
	ASSERT_EQ(game.checkpoints.size(), 1u);
	// The first handle is that of the player's checkpoint component. The second is the self handle
	// just as the event passed it, here the flag's data component.
	EXPECT_EQ(game.checkpoints[0].first.GetKey(), hero->GetComponent<NCheckpointComponent>()->GetHandle().GetKey());
	EXPECT_EQ(game.checkpoints[0].second.GetKey(), flagData->GetHandle().GetKey());
	// The hero started with 4 Coins, so 5 shows that the event changed the other entity as well as
	// reporting the checkpoint.
	EXPECT_EQ(Describe(Variable(hero, "Coins")), "int 5");

	// Entities without a checkpoint component, and tokens naming no entity, report nothing.
	Run("checkpoint Self", flag, hero);
	Run("checkpoint World", flag, hero);
	// Three ways to report nothing: the flag has no checkpoint component, World names no entity,
	// and here there is no other.
	Run("checkpoint Other", flag, nullptr);
	EXPECT_EQ(game.checkpoints.size(), 1u);
	Run("Checkpoint Other", flag, hero);
	ASSERT_EQ(game.checkpoints.size(), 2u);
	// This time the line ran with the flag entity itself as self, so the entity's handle is
	// reported and not its data component's.
	EXPECT_EQ(game.checkpoints[1].second.GetKey(), flag->GetHandle().GetKey());
}

TEST_F(BuiltInActions, RenderShowsOrHidesOnTheWholeWordOnly)
{
	struct Case
	{
		const char* line;
		bool visible;
	};
	// Only the exact word "disable" hides, in any case. "hide" and "disabled" are ignored, and a
	// line aimed at the other entity or at nobody must leave the hero visible.
	const Case cases[] = {
	    {"render Self disable", false}, {"render Self hide", true},        {"Render Self DISABLE", false},
	    {"render Self disabled", true}, {"render Other disable", true},    {"render Nobody disable", true},
	};
	for (const Case& c : cases)
	{
		NEntity* const hero = DrawnHero();
		NEntity* const flag = Build("Flag.ndd");
		Run(c.line, hero, flag);
		EXPECT_EQ(Visible(hero), c.visible) << c.line;
	}
	NEntity* const hero = DrawnHero();
	// A drawn hero starts visible, so it has to be hidden first for the enable line to prove
	// anything.
	Run("render Self disable", hero);
	Run("render Self Enable", hero);
	EXPECT_TRUE(Visible(hero));
}
} // namespace
