#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "AutosaveWrites.h"
#include "CoffeeComponent.h"
#include "GroupComponent.h"
#include "HalcEntity.h"
#include "HalcPowerups.h"
#include "HalcyraActionCallbacks.h"
#include "HalcyraGameFixture.h"
#include "NBasingComponent.h"
#include "NDataComponent.h"
#include "NLogicCore.h"
#include "NMSTune_Playing.h"
#include "NSerialResource.h"
#include "NSpatialComponent.h"
#include "NStreamMgr.h"
#include "NStreamingAudio_NMS.h"
#include "Player.h"
#include "PowerupComponent.h"
#include "TestValues.h"

// The pickup, group, object, tune and effect actions on the started game, run as content runs
// them through the logic core. Tunes come from tests/halcyra/actions/tunes under the campaign
// prefix "AT_" ("thud": half a second, first voice at volume 6); effects from the action tests'
// definitions: "Spark" (no GUID) and "KeptSpark" (GUID 0x99), both placed at (30, 40, 5).

namespace
{
class ObjectActionsGL : public HalcyraGameFixture
{
protected:
	void SetUp() override
	{
		player = StartPlaying();
		ASSERT_NE(player, nullptr);
		ASSERT_NE(halcyra->musicSynth, nullptr);
		NStreamMgr::GetInstance()->AddSourceFolder(HALCYRA_TEST_ACTION_DEFINITIONS);
		NStreamMgr::GetInstance()->AddSourceFolder(HALCYRA_TEST_ACTION_TUNES);
		halcyra->campaignPrefix = "AT_";
		mkdir((QuintarraFolder() + "Saves").c_str(), 0700);
		saves = std::make_unique<AutosaveWrites>(QuintarraFolder() + "Saves/");
	}

	void TearDown() override
	{
		saves.reset();
		things.clear();
		NStreamMgr::GetInstance()->RemoveSourceFolder(HALCYRA_TEST_ACTION_TUNES);
		NStreamMgr::GetInstance()->RemoveSourceFolder(HALCYRA_TEST_ACTION_DEFINITIONS);
		HalcyraGameFixture::TearDown();
	}

	// A new entity, kept until the test ends.
	HalcEntity* Thing()
	{
		things.push_back(std::make_unique<HalcEntity>());
		return things.back().get();
	}

	HalcEntity* Member(const char* group, const char* variable, int value)
	{
		HalcEntity* member = Thing();
		member->AddComponent<GroupComponent>()->groupName = NHashedString(group);
		member->AddComponent<NDataComponent>()->variables[NHashedString(variable)] = IntValue(value);
		return member;
	}

	void Run(const char* line, NEntity* self)
	{
		NLogicCore::Action(NString(line), self ? self->GetHandle() : NHandle(), player->GetHandle());
	}

	std::vector<NMSTune_Playing> Playing() const
	{
		NUtilVector<NMSTune_Playing> tunes;
		halcyra->musicSynth->GetTunesPlaying(tunes);
		std::vector<NMSTune_Playing> ours;
		for (const NMSTune_Playing& tune : tunes)
		{
			if (tune.volume[0] == 6)
				ours.push_back(tune);
		}
		return ours;
	}

	Player* player = nullptr;
	std::unique_ptr<AutosaveWrites> saves;
	std::vector<std::unique_ptr<HalcEntity>> things;
};
} // namespace

TEST_F(ObjectActionsGL, APowerupGoesOnlyToThePlayerAndSavesEachTime)
{
	HalcEntity* pickup = Thing();
	pickup->AddComponent<PowerupComponent>()->powerup = POWERUP_BOOTS_DOUBLEJUMP;
	Run("powerup Self", pickup);
	Run("powerup", pickup);
	Run("powerup Other", Thing());
	EXPECT_FALSE(player->HasPowerup(POWERUP_BOOTS_DOUBLEJUMP, true)) << "no player, or no pickup";
	EXPECT_EQ(saves->Count(), 0);

	Run("powerup Other", pickup);
	EXPECT_TRUE(player->HasPowerup(POWERUP_BOOTS_DOUBLEJUMP, true));
	Run("powerup Other", pickup);
	EXPECT_EQ(saves->Count(), 2) << "once per pickup line";
}

// A value set by one member reaches the members of its group that have the variable, nobody else.
TEST_F(ObjectActionsGL, GroupValuesPassBetweenMembersOfOneGroup)
{
	HalcEntity* setter = Member("Bells", "Rung", 3);
	const struct
	{
		const char* group;
		const char* variable;
		int expected;
	} cases[] = {
	    {"Bells", "Rung", 3},
	    {"bells", "Rung", 3},
	    {"Gongs", "Rung", 0},
	    {"Bells", "Other", 0},
	};
	Run("groupset Rung", setter);
	for (const auto& c : cases)
	{
		HalcEntity* getter = Member(c.group, c.variable, 0);
		Run("groupget Rung", getter);
		const NUtilMap<GenericData, NHashedString>& own = getter->GetComponent<NDataComponent>()->variables;
		EXPECT_EQ(Describe(own[NHashedString(c.variable)]), Describe(IntValue(c.expected))) << c.group;
		EXPECT_EQ(own.exists(NHashedString("Rung")), std::string(c.variable) == "Rung") << "never added";
	}
}

TEST_F(ObjectActionsGL, FakeDeleteTakesABaseOutOfPlayAndSetsItsRiderDown)
{
	HalcEntity* base = Thing();
	base->AddComponent<NSpatialComponent>();
	NBasingComponent* basing = base->AddComponent<NBasingComponent>();
	basing->canCarry = basing->canRide = true;
	halcyra->dynamicEntities.push(base);
	player->GetComponent<NBasingComponent>()->TryBaseOn(base->GetHandle());
	ASSERT_EQ(player->GetComponent<NBasingComponent>()->parent, base);

	Run("fakedelete Self", base);
	EXPECT_EQ(player->GetComponent<NBasingComponent>()->parent, nullptr);
	EXPECT_FALSE(basing->canCarry);
	EXPECT_FALSE(basing->canRide);
	ASSERT_EQ(halcyra->dynamicEntities.count, 1u) << "still listed";
	halcyra->dynamicEntities.clear();
}

TEST_F(ObjectActionsGL, CaffeinateBoostsTheNamedEntity)
{
	HalcEntity* drinker = Thing();
	CoffeeComponent* coffee = drinker->AddComponent<CoffeeComponent>();
	Run("caffeinate Other", Thing());
	Run("caffeinate", drinker);
	EXPECT_EQ(coffee->boostTimer, 0.0f) << "another entity, or none named";
	Run("caffeinate Self", drinker);
	EXPECT_EQ(coffee->boostTimer, 12.0f);
}

// The line's priority and mode decide how the tune plays; with no mode it is an effect.
TEST_F(ObjectActionsGL, PlaysoundPlaysTheCampaignsTuneAsTheLineSays)
{
	const struct
	{
		const char* line;
		int priority;
		NMSTuneUsage usage;
		bool exclusive;
		const char* key;
	} cases[] = {
	    {"playsound thud", 75, NMS_USAGE_EFFECT, false, nullptr},
	    {"playsound thud 140", 140, NMS_USAGE_EFFECT, false, nullptr},
	    {"playsound thud 90 Stomp", 90, NMS_USAGE_MUSIC, true, nullptr},
	    {"playsound thud 91 forcestomp", 91, NMS_USAGE_MUSIC, true, nullptr},
	    {"playsound thud 92 UNIQUE", 92, NMS_USAGE_EFFECT, false, "thud"},
	    {"playsound thud 93 loud", 93, NMS_USAGE_EFFECT, false, nullptr},
	};
	for (const auto& c : cases)
	{
		halcyra->musicSynth->ClearTunes();
		Run(c.line, nullptr);
		const std::vector<NMSTune_Playing> playing = Playing();
		ASSERT_EQ(playing.size(), 1u) << c.line;
		EXPECT_EQ(playing[0].priority, c.priority) << c.line;
		EXPECT_EQ(playing[0].usage, c.usage) << c.line;
		EXPECT_EQ(playing[0].exclusive, c.exclusive) << c.line;
		EXPECT_EQ(playing[0].name, c.key ? NHashedString(c.key) : NHashedString()) << c.line;
		EXPECT_EQ(playing[0].voiceMask & 1, 1) << c.line;
	}
}

// A unique or impact tune plays once at a time; an impact only from an entity at 128 px/s or more.
TEST_F(ObjectActionsGL, UniqueAndImpactTunesPlayOnceAtATime)
{
	HalcEntity* faller = Thing();
	NSpatialComponent* body = faller->AddComponent<NSpatialComponent>();
	const struct
	{
		const char* line;
		NVec3 velocity;
		size_t playing;
	} cases[] = {
	    {"playsound thud 80 unique", NVec3(), 1},
	    {"playsound thud 80 impact", NVec3(), 0},
	    {"playsound thud 80 impact", NVec3(120.0f, 40.0f, 500.0f), 0},
	    {"playsound thud 80 impact", NVec3(0.0f, 200.0f, 0.0f), 1},
	    {"playsound thud 80 impact", NVec3(-128.0f, 0.0f, 0.0f), 1},
	};
	for (const auto& c : cases)
	{
		halcyra->musicSynth->ClearTunes();
		body->currentState.velocity = c.velocity;
		Run(c.line, faller);
		Run(c.line, faller);
		EXPECT_EQ(Playing().size(), c.playing) << c.line << " at " << c.velocity.x << "," << c.velocity.y;
	}
}

// The tokenizer splits most such names apart; the handlers refuse the ones that reach them whole,
// where a missing definition would still have built an empty effect.
TEST_F(ObjectActionsGL, NamesThatLeaveTheContentFolderAreRefused)
{
	const struct
	{
		void (*handler)(const NUtilVector<NString>&, NHandle, NHandle);
		const char* name;
	} cases[] = {
	    {HalcyraActionCallbacks::Act_PlaySound, "../thud"}, {HalcyraActionCallbacks::Act_PlaySound, "a/thud"},
	    {HalcyraActionCallbacks::Act_PlaySound, "a\\thud"}, {HalcyraActionCallbacks::Act_PlayFX, "../Spark"},
	    {HalcyraActionCallbacks::Act_PlayFX, "sub/Spark"},    {HalcyraActionCallbacks::Act_PlayFX, "sub\\Spark"},
	    {HalcyraActionCallbacks::Act_PlayFX, ".."},
	};
	for (const auto& c : cases)
	{
		halcyra->musicSynth->ClearTunes();
		NUtilVector<NString> tokens;
		tokens.push(NString("line"));
		tokens.push(NString(c.name));
		c.handler(tokens, NHandle(), NHandle());
		EXPECT_TRUE(Playing().empty()) << c.name;
		EXPECT_EQ(halcyra->dynamicEntities.count, 0u) << c.name;
	}
}

// An effect takes the actor's x and y, keeps its own z, and stays where its definition put it
// after an actor with no place; one without a GUID never reaches the save data.
TEST_F(ObjectActionsGL, PlayfxPlacesTheEffectAtTheActor)
{
	HalcEntity* actor = Thing();
	actor->AddComponent<NSpatialComponent>()->currentState.position = NVec3(200.0f, 100.0f, 9.0f);
	const struct
	{
		const char* line;
		NEntity* self;
		NVec3 at;
	} cases[] = {
	    {"playfx Spark", actor, NVec3(200.0f, 100.0f, 5.0f)},
	    {"playfx Spark", Thing(), NVec3(30.0f, 40.0f, 5.0f)},
	    {"playfx Spark", nullptr, NVec3(30.0f, 40.0f, 5.0f)},
	};
	for (const auto& c : cases)
	{
		halcyra->ClearDynamicEntities(false);
		Run(c.line, c.self);
		ASSERT_EQ(halcyra->dynamicEntities.count, 1u) << c.line;
		const NSpatialComponent* effect = halcyra->dynamicEntities[0]->GetComponent<NSpatialComponent>();
		EXPECT_EQ(effect->currentState.position, c.at);
		EXPECT_EQ(effect->previousState.position, c.at) << "settled";
	}

	NSerialResource* store = NSerialResource::GetInstance();
	Run("playfx Spark", actor);
	player->CheckpointWith(player->GetHandle(), false);
	EXPECT_FALSE(store->HasSerialData(0)) << "listed, yet not stored";
	Run("playfx KeptSpark", actor);
	player->CheckpointWith(player->GetHandle(), false);
	EXPECT_TRUE(store->HasSerialData(0x99)) << "the same checkpoint stores an effect that has a GUID";
}
