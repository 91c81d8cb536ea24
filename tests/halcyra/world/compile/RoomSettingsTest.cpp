/*
 * Checks how a room's settings are layered: they start as the map's values, and each region's
 * metadata is then applied over them in the order given. Region parses a metadata string, Applied
 * runs the whole chain, and Summary flattens the result into one line so that a table row can
 * state every setting but the colour. The colour travels outside the metadata and has its own
 * test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HalcyraWorld.h"
#include "RoomSettings.h"
#include "ScrollRegion.h"
#include "XMLPropertyNode.h"

namespace
{
ScrollRegion Region(const char* metadata)
{
	ScrollRegion region;
	region.metadata = metadata;
	// The node is built from the region's own metadata, so the string has to be assigned first.
	region.metadataNode = XMLPropertyNode(region.metadata);
	return region;
}

RoomSettings Applied(const HalcyraWorld& world, const std::vector<const char*>& regions)
{
	RoomSettings settings = RoomSettings::OfMap(world);
	for (const char* metadata : regions)
		settings.Apply(Region(metadata));
	return settings;
}

std::string Summary(const RoomSettings& s)
{
	// Flags print as 0 or 1 and an unset name prints as nothing, which is why expected lines hold
	// a space before a comma or at the end. clearColour is not included, so a change to it would
	// not show here.
	return std::string("music ") + s.music.GetText() + ", sprite " + s.sprite.GetText() + ", safe " +
	       std::to_string(s.safe) + ", water " + std::to_string(s.underwater) + " " +
	       std::to_string(s.toxic) + ", speedrun " + std::to_string(s.speedrunRegion) + " " +
	       std::to_string(s.speedrunActive) + " " + s.speedrunName.GetText() + ", minimap " +
	       std::to_string(s.buildMinimap) + " " + s.minimapName.GetText();
}

// A map whose every setting is on or named.
void SetMapValues(HalcyraWorld& world)
{
	// These values differ from those of a fresh world, so a setting that gets reset by mistake
	// shows up in the test.
	world.backgroundMusic = "MapTune";
	world.playerSprite = "map.bmp";
	world.safe = true;
	world.underwater = true;
	world.toxic = true;
	world.speedrunCourse = true;
	world.speedrunActive = true;
	world.speedrunCourseName = "MapCourse";
	world.buildMinimap = true;
	world.minimapName = "MapMinimap";
	world.mapBackColour = NColor8(1, 2, 3, 255);
}
} // namespace

TEST(RoomSettings, StartFromTheMapAndAbsentChildrenAndKeysLeaveItsValues)
{
	HalcyraWorld world;
	SetMapValues(world);
	// The first region has no children at all; the second has children without keys, plus an
	// unknown child whose Name must not reach any setting.
	const RoomSettings settings =
	    Applied(world, {"", "<BGMusic/><Sprite/><Underwater/><Speedrun/><Minimap/><Other Name=\"x\"/>"});
	EXPECT_EQ(settings.music, NString("MapTune"));
	EXPECT_EQ(settings.sprite, NString("map.bmp"));
	EXPECT_TRUE(settings.safe);
	EXPECT_TRUE(settings.underwater);
	EXPECT_TRUE(settings.toxic) << "Underwater without Toxic keeps the map's";
	EXPECT_TRUE(settings.speedrunRegion);
	EXPECT_TRUE(settings.speedrunActive);
	EXPECT_EQ(settings.speedrunName, NString("MapCourse"));
	EXPECT_TRUE(settings.buildMinimap);
	EXPECT_EQ(settings.minimapName, NString("MapMinimap"));
	EXPECT_EQ(settings.clearColour, NColor8(1, 2, 3, 255));
}

TEST(RoomSettings, MatchingRegionsAccumulateInOrder)
{
	// The world keeps its defaults, so whatever is on or named in a summary came from the regions.
	// The flags differ in kind: Toxic="false" leaves an earlier 1 standing, while Active="false"
	// and a lone Build="false" do switch theirs off, the latter keeping the name Caves.
	HalcyraWorld world;
	const struct
	{
		const char* what;
		std::vector<const char*> regions;
		const char* expected;
	} cases[] = {
	    {"the later region's music, the earlier one's sprite",
	     {"<BGMusic Name=\"First\"/><Sprite Name=\"a.bmp\"/>", "<BGMusic Name=\"Second\"/>"},
	     "music Second, sprite a.bmp, safe 0, water 0 0, speedrun 0 0 , minimap 0 "},
	    {"flags only ever set",
	     {"<Safe/><Underwater Toxic=\"TRUE\"/>", "<Underwater Toxic=\"false\"/>"},
	     "music , sprite , safe 1, water 1 1, speedrun 0 0 , minimap 0 "},
	    {"Toxic needs the word true",
	     {"<Underwater Toxic=\"1\"/>"},
	     "music , sprite , safe 0, water 1 0, speedrun 0 0 , minimap 0 "},
	    {"a speedrun course with its name, then its timer switched off",
	     {"<Speedrun Active=\"1\" Name=\"Course\"/>", "<Speedrun Active=\"false\"/>"},
	     "music , sprite , safe 0, water 0 0, speedrun 1 0 Course, minimap 0 "},
	    {"a minimap name builds it whatever Build says",
	     {"<Minimap Build=\"false\" Name=\"Caves\"/>"},
	     "music , sprite , safe 0, water 0 0, speedrun 0 0 , minimap 1 Caves"},
	    {"Build alone switches building off again",
	     {"<Minimap Name=\"Caves\"/>", "<Minimap Build=\"false\"/>"},
	     "music , sprite , safe 0, water 0 0, speedrun 0 0 , minimap 0 Caves"},
	};
	for (const auto& c : cases)
		EXPECT_EQ(Summary(Applied(world, c.regions)), c.expected) << c.what;
}

TEST(RoomSettings, ARegionsColourClearsTheRoomAndARegionWithoutOneKeepsTheEarlier)
{
	HalcyraWorld world;
	world.mapBackColour = NColor8(9, 9, 9, 255);
	RoomSettings settings = RoomSettings::OfMap(world);
	ScrollRegion coloured = Region("");
	coloured.hasColour = true;
	coloured.colour = NColor8(0, 0, 1, 255);
	settings.Apply(coloured);
	// This region never sets hasColour, so its own colour must be ignored and the 0, 0, 1 of the
	// region before it stays.
	settings.Apply(Region("<Safe/>"));
	EXPECT_EQ(settings.clearColour, NColor8(0, 0, 1, 255));
}
