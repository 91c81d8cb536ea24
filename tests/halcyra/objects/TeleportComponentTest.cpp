/*
 * Feeds small XML nodes and direct AddDestination calls to a TeleportComponent and reads back the
 * destinations it keeps by name. The component starts with none, so each count asserted is what
 * the test itself caused to be stored, including an entry created by a mere lookup.
 */
#include <gtest/gtest.h>

#include "DefinitionXml.h"
#include "NEntity.h"
#include "TeleportComponent.h"

namespace
{
class Teleports : public testing::Test
{
protected:
	void Apply(const char* xml) { teleport->ApplyDefinitionData(DefinitionXml(xml)); }

	// Must stay declared before the pointer below, whose initialiser already calls AddComponent on
	// it.
	NEntity entity;
	TeleportComponent* teleport = entity.AddComponent<TeleportComponent>();
};

TEST_F(Teleports, EachNamedNodeFillsItsOwnDestination)
{
	Apply("<Teleport Name='Up' Map='Caves' MapX='3' MapY='-2' Entity='Ladder' Wipe='TRUE' Save='true'/>");
	Apply("<Teleport Name='Down' Map='Tower' MapX='1' MapY='4'/>");
	ASSERT_EQ(teleport->destinations.count, 2u);
	const NHashedString up("Up");
	EXPECT_EQ(teleport->GetTargetMap(up), NHashedString("Caves"));
	EXPECT_EQ(teleport->GetTargetRoom(up).x, 3);
	EXPECT_EQ(teleport->GetTargetRoom(up).y, -2);
	EXPECT_EQ(teleport->GetTargetEntity(up), NHashedString("Ladder"));
	EXPECT_TRUE(teleport->GetWipe(up)) << "TRUE in capitals";
	EXPECT_TRUE(teleport->GetSave(up));
	const NHashedString down("Down");
	EXPECT_EQ(teleport->GetTargetMap(down), NHashedString("Tower"));
	EXPECT_EQ(teleport->GetTargetEntity(down), NHashedString());
	EXPECT_FALSE(teleport->GetWipe(down));

	// A second node with a known name is merged into that entry, key by key. AddDestination
	// behaves differently and replaces the entry whole, as the last test checks.
	Apply("<Teleport Name='Up' Wipe='yes' MapX='9'/>");
	EXPECT_FALSE(teleport->GetWipe(up)) << "any word but true clears the wipe";
	EXPECT_EQ(teleport->GetTargetRoom(up).x, 3) << "MapX without MapY changes no room";
	EXPECT_EQ(teleport->GetTargetMap(up), NHashedString("Caves")) << "keys not named stay";
	EXPECT_TRUE(teleport->GetSave(up));
}

TEST_F(Teleports, AHalfGivenRoomStaysAtTheOriginAndANamelessNodeFillsTheNullName)
{
	// The room is taken only as a pair: with MapY absent the 5 is dropped and x reads 0.
	Apply("<Teleport MapX='5' Save='1'/>");
	ASSERT_EQ(teleport->destinations.count, 1u);
	const NHashedString none;
	EXPECT_EQ(teleport->GetTargetRoom(none).x, 0);
	EXPECT_EQ(teleport->GetTargetRoom(none).y, 0);
	EXPECT_FALSE(teleport->GetSave(none)) << "1 is not true";
}

TEST_F(Teleports, AskingForAnUnknownNameStoresTheDefaultDestination)
{
	teleport->AddDestination(NHashedString("Course"), NHashedString("Track"), 2, 2, NHashedString("Flag"),
	                         false, true);
	// This read alone takes the count from 1 to 2: the getter stores an entry for the unknown name
	// before answering from it.
	EXPECT_FALSE(teleport->GetWipe(NHashedString("Nowhere")));
	ASSERT_EQ(teleport->destinations.count, 2u);
	const TeleportDestination& added = teleport->GetDestination(NHashedString("Nowhere"));
	EXPECT_EQ(added.map, NHashedString());
	EXPECT_EQ(added.roomX, 0);
	EXPECT_FALSE(added.save);
	teleport->AddDestination(NHashedString("Course"), NHashedString("Field"), 0, 1, NHashedString(), true,
	                         false);
	EXPECT_EQ(teleport->GetTargetMap(NHashedString("Course")), NHashedString("Field")) << "replaced whole";
	EXPECT_TRUE(teleport->GetWipe(NHashedString("Course")));
	EXPECT_EQ(teleport->GetTargetEntity(NHashedString("Course")), NHashedString());
}
} // namespace
