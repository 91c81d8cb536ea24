#include <gtest/gtest.h>

#include <string>

#include "AnaglyphComponent.h"
#include "DebugStartComponent.h"
#include "DoorComponent.h"
#include "GameScriptWorld.h"
#include "HalcyraCreationCallbacks.h"
#include "HiddenComponent.h"
#include "LogCapture.h"
#include "NDefFileNode.h"
#include "NDefaultCreationCallbacks.h"
#include "NEntity.h"
#include "NSpatialComponent.h"
#include "SpeedrunComponent.h"

namespace
{
NDefFileNode Depth(const char* depth)
{
	NDefFileNode node;
	node.Name = NHashedString("Anaglyph");
	if (depth)
		node.Pairs.insert(NString(depth), NHashedString("Depth"));
	return node;
}
} // namespace

// Stereo depth is the game's tag: the engine's table leaves it to the game's, which reuses the
// entity's component for every node.
TEST(HalcyraCreationCallbacks, TheAnaglyphTagGivesTheEntitysOneDepthComponent)
{
	NEntity entity;
	const NHashedString tag("anaglyph");
	EXPECT_EQ(NDefaultCreationCallbacks::DefaultCreation(&entity, tag), nullptr);
	NDefinedComponent* first = HalcyraCreationCallbacks::ExtendedCreation(&entity, tag);
	ASSERT_NE(first, nullptr);
	first->ApplyDefinitionData(Depth("2"));
	NDefinedComponent* second = HalcyraCreationCallbacks::ExtendedCreation(&entity, NHashedString("Anaglyph"));
	EXPECT_EQ(second, first);
	second->ApplyDefinitionData(Depth(nullptr));
	EXPECT_EQ(entity.GetComponent<AnaglyphComponent>()->depth, 2.0f) << "no \"Depth\" keeps the depth";
	second->ApplyDefinitionData(Depth("1.5"));
	EXPECT_EQ(entity.GetComponent<AnaglyphComponent>()->depth, 1.5f);
	EXPECT_EQ(HalcyraCreationCallbacks::ExtendedCreation(&entity, NHashedString("Sprite")), nullptr);
}

using GameCreationTags = GameScriptWorld;

// Each tag attaches its class, in any case of the tag, and a second node of any tag of the class reads
// into the same component; the engine's table knows none of them.
TEST_F(GameCreationTags, EveryTagGetsOrAddsItsComponentClass)
{
	const struct
	{
		const char* tag;
		const char* className;
	} cases[] = {
	    {"Start", "DebugStartComponent"},   {"debugstart", "DebugStartComponent"},
	    {"TELEPORT", "TeleportComponent"},  {"Door", "DoorComponent"},
	    {"Hidden", "HiddenComponent"},      {"powerup", "PowerupComponent"},
	    {"Bullet", "BulletComponent"},      {"Group", "GroupComponent"},
	    {"NPC", "NPCComponent"},            {"Pop", "PopComponent"},
	    {"Anaglyph", "AnaglyphComponent"},  {"Speedrun", "SpeedrunComponent"},
	};
	for (const auto& c : cases)
	{
		NEntity* entity = Entity();
		const NHashedString tag(c.tag);
		EXPECT_EQ(NDefaultCreationCallbacks::DefaultCreation(entity, tag), nullptr) << c.tag;
		NDefinedComponent* made = HalcyraCreationCallbacks::ExtendedCreation(entity, tag);
		ASSERT_NE(made, nullptr) << c.tag;
		EXPECT_EQ(made->GetClassName(), NHashedString(c.className)) << c.tag;
		EXPECT_EQ(made->owner, entity) << c.tag;
		EXPECT_EQ(entity->GetAllComponents().count, 1u) << c.tag;
		EXPECT_EQ(HalcyraCreationCallbacks::ExtendedCreation(entity, tag), made) << c.tag << " again";
		EXPECT_EQ(entity->GetAllComponents().count, 1u) << c.tag;
	}
	for (const char* unknown : {"Lantern", "Spatial", "Doors", ""})
		EXPECT_EQ(HalcyraCreationCallbacks::ExtendedCreation(Entity(), NHashedString(unknown)), nullptr) << unknown;
}

// Two "Door" nodes configure one door in node order: the second node's event of a name replaces the
// first's, the first's other events stay. A node neither table knows, between them, is passed over
// without a word and the nodes after it still apply.
TEST_F(GameCreationTags, RepeatedTagsReadIntoOneComponentInNodeOrder)
{
	NEntity* entity = Entity();
	std::string log;
	{
		LogCapture capture;
		NDefinitionApplicator::ApplyDefinition(entity, NHashedString("TwoDoors.ndd"));
		log = capture.Text();
	}
	EXPECT_EQ(log, "");
	EXPECT_EQ(entity->GetAllComponents().count, 3u) << "spatial, door, hidden";
	DoorComponent* door = entity->GetComponent<DoorComponent>();
	ASSERT_NE(door, nullptr);
	EXPECT_NE(entity->GetComponent<HiddenComponent>(), nullptr) << "the node after the unknown one";
	EXPECT_EQ(door->events.count, 2u);
	EXPECT_TRUE(door->events.exists(NHashedString("Closed")));

	door->RunEvent(NHashedString("Opened"), entity->GetHandle(), NHandle());
	EXPECT_EQ(entity->GetComponent<NSpatialComponent>()->currentState.velocity, NVec3(-2.0f, 2.0f, 0.0f))
	    << "the second node's event";
}

// "Start" and "DebugStart" are one component, whose handle joins the game's start points once.
TEST_F(GameCreationTags, BothStartTagsMakeOneStartPoint)
{
	NEntity* entity = Entity();
	NDefinitionApplicator::ApplyDefinition(entity, NHashedString("Starts.ndd"));
	DebugStartComponent* start = entity->GetComponent<DebugStartComponent>();
	ASSERT_NE(start, nullptr);
	EXPECT_EQ(entity->GetAllComponents().count, 1u);
	ASSERT_EQ(game.startPoints.count, 1u);
	EXPECT_EQ(static_cast<NRTTIBase*>(game.startPoints[0]), start);
}

// A course definition applied to an entity that runs a course already reads into that course.
TEST_F(GameCreationTags, ASpeedrunNodeReadsIntoTheEntitysCourse)
{
	NEntity* entity = Entity();
	SpeedrunComponent* course = entity->AddComponent<SpeedrunComponent>();
	NDefinitionApplicator::ApplyDefinition(entity, NHashedString("CourseGate.ndd"));
	EXPECT_EQ(entity->GetComponent<SpeedrunComponent>(), course);
	EXPECT_EQ(entity->GetAllComponents().count, 1u);
	EXPECT_TRUE(course->events.exists(NHashedString("Crossed")));
}
