/*
 * Checks how the application object deletes, marks, saves and hides the entities in its two
 * collections, an ordered list of dynamic ones and a map of persistent ones keyed by name.
 * Entities note their names in a vector shared with the fixture as they end, so both the number
 * and the order of deletions can be read from it. An immediate clear deletes on the spot, while a
 * deferred one marks entities through their deletion component and leaves the dynamic ones to the
 * next update_game.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "NBaseGame.h"
#include "NDataComponent.h"
#include "NDeleteComponent.h"
#include "NGUIDComponent.h"
#include "NMenuMgr.h"
#include "NRenderableComponent.h"
#include "NRenderableInterface.h"
#include "NSerialResource.h"
#include "NTickableManager.h"
#include "NUtilMapIter.h"
#include "TestEntities.h"
#include "TestValues.h"

namespace
{
// An application object without start-up, with entities that note their end.
class EntityLists : public testing::Test
{
protected:
	// The instance points at a member of the fixture, so TearDown resets the pointer and must not
	// delete it.
	void SetUp() override { NCore::Instance = &game; }

	void TearDown() override
	{
		// Both collections are emptied while the instance pointer is still set and the record of
		// names is still alive, since each entity writes to that record as it goes.
		game.ClearDynamicEntities(false);
		game.ClearPersistentEntities(false);
		NCore::Instance = nullptr;
		// A test need not have brought all three managers into being, and delete does nothing on a
		// null pointer.
		delete NMenuMgr::Instance;
		delete NTickableManager::Instance;
		delete NSerialResource::Instance;
	}

	// The entity keeps the address of the fixture's record, so it must not outlive the fixture.
	// The caller owns it until it is placed in a collection. Without the deletable flag it has no
	// NDeleteComponent, and then Mark must not be used on it.
	template <class T> T* Make(const char* name, bool deletable = false)
	{
		T* entity = new T(name, &ended);
		// The type of entity depends on T, so the compiler needs the template keyword to parse the
		// member call that follows.
		if (deletable)
			entity->template AddComponent<NDeleteComponent>();
		return entity;
	}

	template <class T> T* Add(const char* name, bool deletable = false)
	{
		T* entity = Make<T>(name, deletable);
		game.dynamicEntities.push(entity);
		return entity;
	}

	// A renderable of the entity's own, visible at first.
	NRenderableInterface* Show(NEntity* entity, const char* name)
	{
		// The fixture owns the renderable and the component receives a plain pointer. Holding it
		// through unique_ptr keeps that address valid when the vector grows and lets a test read
		// the visibility after the entity has been deleted.
		renderables.push_back(std::make_unique<NRenderableInterface>());
		entity->AddComponent<NRenderableComponent>()->AddRenderable(renderables.back().get(), NHashedString(name));
		return renderables.back().get();
	}

	static void Mark(NEntity* entity, EDeletionMode mode = EDeletionMode_Delete)
	{
		// The component is used without a null check, so the entity must have been made deletable.
		entity->GetComponent<NDeleteComponent>()->TryDelete(mode, NDefFileNode::GetDummyNode());
	}

	std::vector<std::string> Listed() const
	{
		std::vector<std::string> names;
		// Null slots are shown rather than skipped. The cast relies on each listed entity deriving
		// from NamedEntity.
		for (NEntity* entity : game.dynamicEntities)
			names.push_back(entity ? static_cast<NamedEntity*>(entity)->name : "(null)");
		return names;
	}

	static NUtilVector<NHashedString> Classes(std::initializer_list<NHashedString> names)
	{
		NUtilVector<NHashedString> list;
		for (const NHashedString& name : names)
			list.push(name);
		return list;
	}

	// Members are destroyed in reverse order, so the record and the renderables go before the
	// game. That is why TearDown empties the collections instead of leaving it to the game's
	// destructor.
	NBaseGame game;
	std::vector<std::string> ended;
	std::vector<std::unique_ptr<NRenderableInterface>> renderables;
};

using Names = std::vector<std::string>;
} // namespace

TEST_F(EntityLists, ImmediateClearsByClassDeleteTheChosenAndKeepTheRestInOrder)
{
	Add<Crate>("a");
	Add<Lamp>("b");
	Add<Barrel>("c");
	Add<Lamp>("d");
	Add<Crate>("e");
	// The list is crate, lamp, barrel, lamp, crate, so naming crates and barrels takes the first,
	// third and fifth entries. The false asks for deletion at once, and the record is complete
	// with no game step in between.
	game.ClearDynamicEntitiesOfType(Classes({Crate::StaticGetClassName(), Barrel::StaticGetClassName()}), false);
	EXPECT_EQ(ended, (Names{"a", "c", "e"}));
	EXPECT_EQ(Listed(), (Names{"b", "d"}));

	game.ClearDynamicEntitiesNotOfType(Classes({Lamp::StaticGetClassName()}), false);
	EXPECT_EQ(Listed(), (Names{"b", "d"})) << "every entry is a lamp";
	game.ClearDynamicEntitiesOfType(Classes({NamedEntity::StaticGetClassName()}), false);
	EXPECT_EQ(Listed(), Names{}) << "a base class name takes its derived classes";

	Add<Crate>("f");
	Add<Lamp>("g");
	game.ClearDynamicEntitiesNotOfType(Classes({}), false);
	EXPECT_EQ(Listed(), Names{}) << "no names: every entry";
	EXPECT_EQ(ended, (Names{"a", "c", "e", "b", "d", "f", "g"}));
}

TEST_F(EntityLists, DeferredClearsMarkWhatCanBeDeletedAndTheNextStepDeletesIt)
{
	// The four entities stand for the four outcomes of the deferred clear: marked, passed over for
	// want of a component, refused by its component, and left alone because its class was not
	// named.
	Crate* marked = Add<Crate>("marked", true);
	NRenderableInterface* shown = Show(marked, "Body");
	Add<Lamp>("no deletion component");
	Crate* kept = Add<Crate>("not deletable", true);
	kept->GetComponent<NDeleteComponent>()->deletable = false;
	Barrel* other = Add<Barrel>("other class", true);

	game.ClearDynamicEntitiesOfType(Classes({Crate::StaticGetClassName(), Lamp::StaticGetClassName()}), true);
	EXPECT_EQ(ended, Names{}) << "nothing goes before the game step";
	EXPECT_EQ(marked->GetComponent<NDeleteComponent>()->mode, EDeletionMode_Delete);
	EXPECT_FALSE(shown->visible) << "a deletion request hides the entity at once";
	EXPECT_EQ(kept->GetComponent<NDeleteComponent>()->mode, EDeletionMode_None);
	EXPECT_EQ(other->GetComponent<NDeleteComponent>()->mode, EDeletionMode_None);

	game.update_game();
	EXPECT_EQ(ended, Names{"marked"});
	EXPECT_EQ(Listed(), (Names{"no deletion component", "not deletable", "other class"}));

	// Without a class filter the barrel is marked too, but the lamp and the refusing crate stay in
	// the list again, because a deferred clear has no other means of removing them.
	game.ClearDynamicEntities(true);
	game.update_game();
	EXPECT_EQ(ended, (Names{"marked", "other class"}));
	EXPECT_EQ(Listed(), (Names{"no deletion component", "not deletable"}));
}

TEST_F(EntityLists, TheGameStepDeletesEveryMarkedEntityInListOrder)
{
	Crate* dead = Add<Crate>("dead", true);
	Add<Crate>("unmarked", true);
	Crate* halfDead = Add<Crate>("half dead", true);
	Crate* deleted = Add<Crate>("deleted", true);
	Add<Lamp>("lamp");
	// The marks are made in a different order from the list and in three different modes. The
	// expected order is that of the list, and each of the three modes leads to deletion.
	Mark(deleted);
	Mark(dead, EDeletionMode_Dead);
	Mark(halfDead, EDeletionMode_HalfDead);
	game.update_game();
	EXPECT_EQ(ended, (Names{"dead", "half dead", "deleted"}));
	EXPECT_EQ(Listed(), (Names{"unmarked", "lamp"}));
}

TEST_F(EntityLists, TheGameStepSavesAnEntityBeforeItDeletesIt)
{
	Crate* crate = Add<Crate>("crate", true);
	// The crate will be gone when the result is examined, so this GUID is the only way back to its
	// saved data.
	crate->AddComponent<NGUIDComponent>()->SetGUID(0x2A);
	NDataComponent* data = crate->AddComponent<NDataComponent>();
	data->CreateMappedValue(NHashedString("Opened"));
	data->SetValue(NHashedString("Opened"), BoolValue(true));
	Mark(crate);
	game.update_game();
	EXPECT_EQ(ended, Names{"crate"});
	ASSERT_NE(NSerialResource::Instance, nullptr);
	// The data was written before the crate was deleted, as one child whose Datum node carries the
	// name of the mapped value.
	const NDefFileNode& saved = NSerialResource::Instance->GetSerialData(0x2A);
	ASSERT_EQ(saved.Children.count, 1u);
	EXPECT_TRUE(saved.Children[0].GetChildByName(NHashedString("Datum")).GetKeyValue(NHashedString("Name")) ==
	            "Opened");
}

// A deletion made from inside another never deletes an entity twice and never passes over one
// that the walk still has to reach.
TEST_F(EntityLists, ListsChangedWhileAnEntityGoesAreWalkedToTheEnd)
{
	struct Case
	{
		const char* what;
		// Builds the list; the entity named "actor" acts as it goes.
		std::function<void()> build;
		// An entity notes its name before it acts, so the actor comes ahead of whatever its action
		// deletes.
		Names ended;
		Names left;
	};
	const Case cases[] = {
	    {"the actor clears an earlier entry at once, moving the rest down",
	     [this]()
	     {
		     // The list starts as earlier, actor, later, kept. Once the first entry is cleared,
		     // later has moved down a place, and a walk that merely stepped on to the next index
		     // would land on kept and miss it.
		     Add<Lamp>("earlier");
		     Crate* actor = Add<Crate>("actor", true);
		     Mark(Add<Crate>("later", true));
		     Add<Barrel>("kept");
		     actor->onEnd = [this]()
		     { game.ClearDynamicEntitiesOfType(Classes({Lamp::StaticGetClassName()}), false); };
		     Mark(actor);
	     },
	     {"actor", "earlier", "later"},
	     {"kept"}},
	    {"the actor clears the whole list at once, itself included",
	     [this]()
	     {
		     Crate* actor = Add<Crate>("actor", true);
		     Mark(Add<Crate>("later", true));
		     Add<Lamp>("lamp");
		     // This clear runs while the actor is already being deleted. The actor must appear
		     // once in the record, and the lamp goes as well although nobody marked it.
		     actor->onEnd = [this]() { game.ClearDynamicEntities(false); };
		     Mark(actor);
	     },
	     {"actor", "later", "lamp"},
	     {}},
	    {"the actor spawns an entity that is already marked",
	     [this]()
	     {
		     Crate* actor = Add<Crate>("actor", true);
		     Add<Lamp>("lamp");
		     // The new entity joins the end of the list during the walk and must go in the same
		     // step, so the walk cannot rely on a length taken at its start.
		     actor->onEnd = [this]() { Mark(Add<Crate>("spawned", true)); };
		     Mark(actor);
	     },
	     {"actor", "spawned"},
	     {"lamp"}},
	    {"the actor marks an entity the walk has passed",
	     [this]()
	     {
		     Crate* earlier = Add<Crate>("earlier", true);
		     Crate* actor = Add<Crate>("actor", true);
		     // The earlier entry was unmarked when the walk passed it and still has to go in this
		     // step, so a single forward pass is not enough.
		     actor->onEnd = [earlier]() { Mark(earlier); };
		     Mark(actor);
	     },
	     {"actor", "earlier"},
	     {}},
	};
	for (const Case& c : cases)
	{
		// The cases share one fixture, and the clear that ends each of them also adds names to the
		// record, which have to be dropped before the next.
		ended.clear();
		c.build();
		game.update_game();
		EXPECT_EQ(ended, c.ended) << c.what;
		EXPECT_EQ(Listed(), c.left) << c.what;
		game.ClearDynamicEntities(false);
	}
}

TEST_F(EntityLists, AnImmediateClearReachesEntitiesAddedOrMovedWhileItWalks)
{
	Crate* first = Add<Crate>("first");
	Lamp* second = Add<Lamp>("second");
	Add<Barrel>("third");
	first->onEnd = [this]() { Add<Crate>("spawned"); };
	// Takes an entry the walk has passed out of the list, moving the rest down.
	second->onEnd = [this]()
	{
		game.dynamicEntities.erase(0);
		delete Make<Lamp>("unlisted");
	};
	game.ClearDynamicEntities(false);
	// Only one deletion per entity is required here, so sorting leaves their order open.
	std::sort(ended.begin(), ended.end());
	EXPECT_EQ(ended, (Names{"first", "second", "spawned", "third", "unlisted"})) << "each entity once";
	EXPECT_EQ(game.dynamicEntities.count, 0u);
}

TEST_F(EntityLists, PersistentEntitiesGoInNameOrderAndOnlyAtOnce)
{
	Names names = {"Depth Backdrop", "Player", "World", "Minimap"};
	for (const std::string& name : names)
		game.persistentEntities.insert(Make<Crate>(name.c_str(), true), NHashedString(name.c_str()));
	// A name may map to null. The slot counts towards the size, giving 4 + 1 = 5, and both kinds
	// of clear have to step over it.
	game.persistentEntities.insert(nullptr, NHashedString("Empty Slot"));

	game.ClearPersistentEntities(true);
	EXPECT_EQ(ended, Names{}) << "a deferred clear only marks";
	EXPECT_EQ(game.persistentEntities.count, 5u);
	for (NUtilMapIter<NEntity*, NHashedString> it(game.persistentEntities); it.isValid(); it.next())
	{
		if (it.value())
		{
			EXPECT_EQ(it.value()->GetComponent<NDeleteComponent>()->mode, EDeletionMode_Delete);
		}
	}
	game.update_game();
	EXPECT_EQ(ended, Names{}) << "the game step deletes dynamic entities only";

	game.ClearPersistentEntities(false);
	// Names order by their interned ids.
	std::sort(names.begin(), names.end(),
	          [](const std::string& a, const std::string& b)
	          { return NHashedString(a.c_str()) < NHashedString(b.c_str()); });
	EXPECT_EQ(ended, names);
	EXPECT_EQ(game.persistentEntities.count, 0u);
}

// The player takes the world out of the map and deletes it itself, and leaves a ghost behind.
TEST_F(EntityLists, PersistentEntitiesChangingTheMapAsTheyGoAreEachDeletedOnce)
{
	for (const char* name : {"Depth Backdrop", "Player", "World", "Minimap"})
		game.persistentEntities.insert(Make<Crate>(name), NHashedString(name));
	static_cast<Crate*>(game.persistentEntities[NHashedString("Player")])->onEnd = [this]()
	{
		const NHashedString world("World");
		// Entries go in the order of their interned ids, so the world may already have been
		// deleted before the player. If it is still there, it leaves the map before it is deleted,
		// and the clear never meets a stale pointer.
		if (NEntity* entity = game.persistentEntities[world])
		{
			game.persistentEntities.remove(world);
			delete entity;
		}
		// The ghost's id may place it on either side of the entry being deleted, and the clear has
		// to find it in both cases.
		game.persistentEntities.insert(Make<Lamp>("Ghost"), NHashedString("Ghost"));
	};
	game.ClearPersistentEntities(false);
	std::sort(ended.begin(), ended.end());
	EXPECT_EQ(ended, (Names{"Depth Backdrop", "Ghost", "Minimap", "Player", "World"}));
	EXPECT_EQ(game.persistentEntities.count, 0u);
}

TEST_F(EntityLists, VisibilityReachesEveryRenderableOfACollection)
{
	Crate* dynamic = Add<Crate>("dynamic");
	NRenderableInterface* body = Show(dynamic, "Body");
	NRenderableInterface* shadow = Show(dynamic, "Shadow");
	Add<Lamp>("without renderables");
	// The null slot and the lamp without a renderable component both lie in the path of the
	// visibility walk, which has to pass over them.
	game.dynamicEntities.push(nullptr);
	Crate* persistent = Make<Crate>("persistent");
	NRenderableInterface* backdrop = Show(persistent, "Quad");
	game.persistentEntities.insert(persistent, NHashedString("Depth Backdrop"));

	game.ToggleDynamicEntityVisibility(false);
	EXPECT_FALSE(body->visible);
	EXPECT_FALSE(shadow->visible);
	EXPECT_TRUE(backdrop->visible);
	game.TogglePersistentEntityVisibility(false);
	EXPECT_FALSE(backdrop->visible);
	// Starting from unlike states shows that the call sets the visibility it is given. Flipping
	// each one would have hidden the shadow.
	body->visible = false;
	shadow->visible = true;
	game.ToggleDynamicEntityVisibility(true);
	EXPECT_TRUE(body->visible);
	EXPECT_TRUE(shadow->visible);
	// Index 2 is the null slot, after the crate and the lamp, and it is taken out before TearDown
	// walks the list.
	game.dynamicEntities.erase(2);
}

TEST_F(EntityLists, GameFlowHooksClearTheGameAtOnce)
{
	struct Case
	{
		const char* hook;
		std::function<void(NBaseGame&)> call;
	};
	const Case cases[] = {
	    {"EndGame(true)", [](NBaseGame& g) { g.EndGame(true); }},
	    {"InitGame", [](NBaseGame& g) { g.InitGame(false); }},
	    {"ResetGame", [](NBaseGame& g) { g.ResetGame(true); }},
	    {"OnTitleScreenOpened", [](NBaseGame& g) { g.OnTitleScreenOpened(nullptr); }},
	};
	for (const Case& c : cases)
	{
		// The crate bears the name of the hook, so the last name in the record ties the deletion
		// to the hook just called.
		Add<Crate>(c.hook, true);
		c.call(game);
		EXPECT_EQ(game.dynamicEntities.count, 0u) << c.hook;
		EXPECT_EQ(ended.back(), c.hook) << "deleted without waiting for a game step";
	}
	NRenderableInterface* shown = Show(Add<Lamp>("lamp"), "Body");
	// The lamp is hidden first, so finding it visible afterwards can only be the work of
	// OnNewGameStart.
	game.ToggleDynamicEntityVisibility(false);
	EXPECT_TRUE(game.OnNewGameStart());
	EXPECT_TRUE(shown->visible) << "a new game shows the dynamic entities";
	game.OnTitleScreenOpened(nullptr);
	EXPECT_EQ(game.dynamicEntities.count, 0u);
}
