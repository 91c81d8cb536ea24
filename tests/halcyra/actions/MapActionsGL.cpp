/*
 * Runs script lines through the logic core and checks what they leave in the minimap, the feature
 * quads and the in-game font. SetUp pins the current room, the region and the player's position,
 * so a position used in a test maps to a room number that can be worked out by hand. The fixture
 * owns the acting entities, because lines receive them only as handles.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "FrameQuad.h"
#include "HalcyraGameFixture.h"
#include "MinimapComponent.h"
#include "NDefaultFont.h"
#include "NDialogConsumerComponent.h"
#include "NEntity.h"
#include "NLogicCore.h"
#include "NSpatialComponent.h"
#include "Player.h"

// The minimap's room recounts and the full-map screen's actions, on a started game whose player
// carries the minimap.

namespace
{
class MapActionsGL : public HalcyraGameFixture
{
protected:
	void SetUp() override
	{
		player = EnterPlay();
		ASSERT_NE(player, nullptr);
		minimap = player->GetComponent<MinimapComponent>();
		ASSERT_NE(minimap, nullptr);
		halcyra->world.currentRoomX = 3;
		halcyra->world.currentRoomY = 2;
		// Compiled with rooms (0, 0) to (7, 7), a minimap current.
		halcyra->world.currentRegion = RECT{0, 0, 8, 8};
		// The edges are measured from the current room's corner, with rooms of 256 by 224. Column
		// 0 begins three rooms to the left and column 7 ends five to the right, since 8 - 3 = 5;
		// row 2 of 8 gives -2 and 6 in the same way. A different current room needs different
		// edges.
		halcyra->world.regionLeft = -3 * 256.0f;
		halcyra->world.regionRight = 5 * 256.0f;
		halcyra->world.regionTop = -2 * 224.0f;
		halcyra->world.regionBottom = 6 * 224.0f;
		minimap->OnChange(NHashedString("Map"));
		NSpatialComponent* body = player->GetComponent<NSpatialComponent>();
		// (100, 100) lies inside the current room, so a recount that falls back on the player
		// gives "3,2".
		body->currentState.position = body->previousState.position = NVec3(100.0f, 100.0f, 0.0f);
	}

	void TearDown() override
	{
		// The entities are destroyed before the base class takes the game down.
		entities.clear();
		HalcyraGameFixture::TearDown();
	}

	// An entity standing at (x, y) of the current room.
	NEntity* StandingAt(float x, float y)
	{
		entities.push_back(std::make_unique<NEntity>());
		NEntity* entity = entities.back().get();
		entity->AddComponent<NSpatialComponent>()->currentState.position = NVec3(x, y, 0.0f);
		return entity;
	}

	static void Run(const char* line, NEntity* self)
	{
		// A null self becomes an empty handle, for lines that need no actor.
		NLogicCore::Action(NString(line), self ? self->GetHandle() : NHandle(), NHandle());
	}

	// The rooms whose gems the minimap counted, as "x,y".
	std::string CountedRooms() const
	{
		// The outer key is the column and the inner one the row. An empty result means that no
		// room was counted on the current minimap.
		std::string rooms;
		for (auto* column = minimap->discoveredRooms[minimap->currentMinimap].first(); column;
		     column = column->next())
		{
			for (auto* room = column->entry.value.first(); room; room = room->next())
				rooms += (rooms.empty() ? "" : " ") + std::to_string(column->entry.key) + "," +
				         std::to_string(room->entry.key);
		}
		return rooms;
	}

	Player* player = nullptr;
	MinimapComponent* minimap = nullptr;
	std::vector<std::unique_ptr<NEntity>> entities;
};

// The room of the stored place, else the player's own: the current room is (3, 2).
TEST_F(MapActionsGL, TouchMapRecountsTheStoredRoomOrThePlayers)
{
	// A stored place counts in whole rooms from the current one, rounded down. (300, -10) is one
	// room right and one up, so "4,1"; (-1, 224) is one left and, being exactly on the edge, one
	// down, so "2,3". A place that is not a number counts no room.
	const struct
	{
		float x;
		float y;
		bool prepped;
		const char* rooms;
	} cases[] = {
	    {10.0f, 10.0f, false, "3,2"},
	    {300.0f, -10.0f, false, "3,2"},
	    {300.0f, -10.0f, true, "4,1"},
	    {-1.0f, 224.0f, true, "2,3"},
	    {NAN, 0.0f, true, ""},
	};
	for (const auto& c : cases)
	{
		minimap->discoveredRooms.clear();
		// Places are stored per entity, so a new entity for each case keeps an earlier case's
		// place out of this one.
		NEntity* entity = StandingAt(c.x, c.y);
		if (c.prepped)
			Run("mapfixprep Player", entity);
		Run("touchmap Player", entity);
		EXPECT_EQ(CountedRooms(), c.rooms) << c.x << " " << c.y << " prepped " << c.prepped;
	}
}

TEST_F(MapActionsGL, MapFixPrepKeepsTheLatestPlaceOfEachEntity)
{
	NEntity* entity = StandingAt(300.0f, 10.0f);
	Run("mapfixprep Player", entity);
	entity->GetComponent<NSpatialComponent>()->currentState.position = NVec3(-300.0f, 10.0f, 0.0f);
	Run("mapfixprep Player", entity);
	Run("mapfixprep Player", StandingAt(600.0f, 10.0f));
	Run("touchmap Player", entity);
	// The second place wins: -300 / 256 rounds down to -2, and 3 - 2 = 1. The first would have
	// given "4,2", and the other entity's later place "5,2".
	EXPECT_EQ(CountedRooms(), "1,2");
	// An entity without a body stores the room's corner.
	entities.push_back(std::make_unique<NEntity>());
	minimap->discoveredRooms.clear();
	Run("mapfixprep Player", entities.back().get());
	Run("touchmap Player", entities.back().get());
	EXPECT_EQ(CountedRooms(), "3,2");
}

TEST_F(MapActionsGL, LinesWithoutAMinimapDoNothing)
{
	NEntity* entity = StandingAt(300.0f, 10.0f);
	// The lines cover no target, a name nobody has, and the actor itself, which has a body but no
	// minimap.
	for (const char* line : {"mapfixprep", "mapfixprep Nobody", "touchmap", "touchmap Nobody", "mapfixprep self"})
		Run(line, entity);
	EXPECT_EQ(minimap->storedLocations.count, 0u);
	EXPECT_EQ(CountedRooms(), "");
}

// Shown only on a map with a minimap, until the player's next dialog closes.
TEST_F(MapActionsGL, FullMapHackShowsTheQuadsUntilTheDialogCloses)
{
	FrameQuad* content = halcyra->featureQuads[HalcyraGame::FULL_MAP_CONTENT_QUAD];
	FrameQuad* indicator = halcyra->featureQuads[HalcyraGame::FULL_MAP_INDICATOR_QUAD];
	ASSERT_NE(content, nullptr);
	ASSERT_NE(indicator, nullptr);
	// The order matters: the pass with an active minimap comes last and leaves both quads visible
	// for the checks after the loop.
	for (const bool active : {false, true})
	{
		halcyra->minimapActive = active;
		content->visible = indicator->visible = false;
		Run("fullmaphack", nullptr);
		EXPECT_EQ(content->visible, active);
		EXPECT_EQ(indicator->visible, active);
	}
	halcyra->RunFrame();
	EXPECT_TRUE(content->visible) << "nothing of the game's own hides them";
	NDialogConsumerComponent* dialog = player->GetComponent<NDialogConsumerComponent>();
	ASSERT_NE(dialog, nullptr);
	ASSERT_NE(dialog->GetClosedCallback(), nullptr);
	// Calling the callback directly takes the place of a dialog closing, so none has to be opened.
	dialog->GetClosedCallback()(player);
	EXPECT_FALSE(content->visible);
	EXPECT_FALSE(indicator->visible);
}

TEST_F(MapActionsGL, SetLeadingScaleTakesOnlyAFiniteNumber)
{
	NFont* font = halcyra->GetDefaultInGameFont();
	ASSERT_NE(font, nullptr);
	// The cases share one font and run in order: a refused line must leave the 2.5 set before it,
	// so moving a case changes what the others expect.
	const struct
	{
		const char* line;
		float spacing;
	} cases[] = {
	    {"setleadingscale 1", 1.0f},
	    {"SetLeadingScale 2.5", 2.5f},
	    {"setleadingscale", 2.5f},
	    {"setleadingscale nan", 2.5f},
	    {"setleadingscale inf", 2.5f},
	    {"setleadingscale 0.75", 0.75f},
	};
	for (const auto& c : cases)
	{
		Run(c.line, nullptr);
		EXPECT_EQ(font->leadingScale, c.spacing) << c.line;
	}
}
} // namespace
