/*
 * Checks how an NPCComponent picks its look, strolls, turns and answers shader parameters, on
 * entities stepped by a HalcyraGame. Character builds an entity from the chosen Pieces and runs
 * Init; Steps drives it through update_game, and ToNextDecision jumps to the step where the timer
 * runs out. Expected looks and strolls come from Draws, which seeds a second generator with the
 * same GUID and repeats the character's draws, so a change in their number or order breaks these
 * tests. The current game and the palette are static, so SetUp sets both again before a test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "DefinitionXml.h"
#include "HalcEntity.h"
#include "HalcyraGame.h"
#include "NAnimComponent.h"
#include "NCollisionComponent.h"
#include "NDialogProviderComponent.h"
#include "NFrobComponent.h"
#include "NGUIDComponent.h"
#include "NMenuMgr.h"
#include "NPCComponent.h"
#include "NPCMaterialInst.h"
#include "NRenderableComponent.h"
#include "NSerialResource.h"
#include "NSpatialComponent.h"
#include "NSpriteComponent.h"
#include "NTickableManager.h"
#include "RecordedMapping.h"

// Non-player characters stepped by the game object's own game steps, without a window: their look
// comes from a palette set up here (eight rows, each of three colours of its own), their sprite
// has no picture and their animation three one-frame sequences (the unnamed one, "Idle" and
// "Walk") beside "Wave", which no character modifies.

namespace
{
constexpr float STEP = 1.0f / 64.0f;
// The normal is zero, so its dot product with a facing is 0, above the limit of -1 whichever way
// the character looks. The last value moves a frame down by 0.09375, the height of one frame in
// AddSequences.
const AnimMod VARIANT_STEP{0.0f, 0.0f, -1.0f, 0.0f, 0.09375f};

// Channels stay within a byte for rows 0 to 7 and columns 0 to 2: row 3, column 2 gives 92, 140,
// 160. Red differs for each pair, so a wrong row or column shows in a comparison.
NColor8 PaletteColour(int row, int column)
{
	return NColor8((uint8_t)(row * 30 + column), (uint8_t)(200 - row * 20), (uint8_t)(column * 80), 255);
}

// The colour as the instance holds it.
NColor32f Float(NColor8 colour)
{
	return NColor32f(colour);
}

// Text makes a failed comparison readable; std::to_string writes six decimals, and that is the
// precision at which two colours count as equal.
std::string Describe(const NColor32f& c)
{
	return std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b) + " " + std::to_string(c.a);
}

// A sequence without modifiers gives an empty string, which tests use to say that it was left
// alone.
std::string Describe(const NUtilVector<AnimMod>& mods)
{
	std::string text;
	for (const AnimMod& m : mods)
		text += "(" + std::to_string(m.nx) + " " + std::to_string(m.ny) + " " + std::to_string(m.dot) + " " +
		        std::to_string(m.ox) + " " + std::to_string(m.oy) + ")";
	return text;
}

// The two modifiers of a variant, as Describe writes them.
std::string ModsOf(int variant)
{
	NUtilVector<AnimMod> mods;
	AnimMod down = VARIANT_STEP;
	// Variant 3 moves down by 3 * 0.09375 = 0.28125; variant 0 still has this modifier, with an
	// offset of 0.
	down.oy = (float)variant * VARIANT_STEP.oy;
	mods.push(down);
	// Takes effect when the facing points towards (1, 0), shifting right-facing frames by half the
	// sheet's width.
	mods.push(AnimMod{1.0f, 0.0f, 0.0f, 0.5f, 0.0f});
	return Describe(mods);
}

// Answers the mask colour, as the sprite material does.
class MaskAnswer : public NShaderParamInformant
{
public:
	bool SetParam(NShaderParamMapping* mapping, NHashedString, NShaderParamInformant*) override
	{
		// Declining other names lets a test tell the material's own answers from one that was
		// passed on.
		if (mapping->name != NHashedString("MaskColor"))
			return false;
		mapping->SetVectorValue(NVec4(1.0f, 0.0f, 1.0f, 1.0f));
		return true;
	}
};

// The character's draws, made again: the variant and the row first, then one interval per
// decision and a direction per walk started.
class Draws
{
public:
	// The rows argument is the palette's height and bounds the second draw. Each draw advances the
	// generator, so swapping the two would change what both give.
	Draws(uint32_t guid, int rows) : generator(guid)
	{
		variant = generator.GetRand(8, 0);
		row = generator.GetRand(rows, 0);
	}
	// A random value of 0.25 gives 1.5 seconds. Call this before Right at each decision, and call
	// Right just for a decision that starts a walk, or later draws fall out of step with the
	// character's.
	float Interval() { return 1.0f + 2.0f * generator.GetRand(); }
	bool Right() { return generator.GetRand(2, 0) == 1; }

	NMersenne generator;
	int variant;
	int row;
};

// What a character is built of; a piece left out is not added.
struct Pieces
{
	// The defaults make a complete character; a test switches off the piece whose absence it looks
	// at.
	bool anim = true;
	bool sprite = true;
	bool guid = true;
	bool renderable = true;
	bool provider = true;
	bool spatial = true;
	bool frob = true;
	const char* npc = "<NPC/>";
	const char* space = "<Spatial/>";
};

// Holds the game as a member, so a test starts with a new one; entities live on the heap and are
// reached through the game's list.
class NPCTest : public testing::Test
{
protected:
	void SetUp() override
	{
		NCore::Instance = &game;
		game.stepDelta = STEP;
		// Made before the palette: the first character of a run loads the (here missing) image.
		keeper = std::make_unique<NPCComponent>();
		// Three columns by eight rows: Init's second draw picks the row, and the columns supply
		// red, green and blue in that order.
		NPCComponent::Palettes.init(3, 8, 3, 24);
		for (int row = 0; row < 8; ++row)
			for (int column = 0; column < 3; ++column)
				NPCComponent::Palettes.setPixel(column, row, PaletteColour(row, column));
	}

	void TearDown() override
	{
		// Entities go first, while NCore::Instance still points at the game and the managers still
		// exist. The managers go last; where a pointer is null, delete does nothing.
		game.ClearDynamicEntities(false);
		keeper.reset();
		NCore::Instance = nullptr;
		delete NMenuMgr::Instance;
		delete NTickableManager::Instance;
		delete NSerialResource::Instance;
	}

	// A character of the game's dynamic entities, looked at.
	HalcEntity* Character(uint32_t guid, const Pieces& pieces = Pieces())
	{
		// Joining the game's list makes update_game step the entity and TearDown clear it, so a
		// test need not delete it.
		HalcEntity* entity = new HalcEntity();
		game.dynamicEntities.push(entity);
		if (pieces.guid)
			entity->AddComponent<NGUIDComponent>()->SetGUID(guid);
		if (pieces.spatial)
			entity->AddComponent<NSpatialComponent>()->ApplyDefinitionData(DefinitionXml(pieces.space));
		if (pieces.renderable)
			entity->AddComponent<NRenderableComponent>();
		if (pieces.sprite)
			entity->AddComponent<NSpriteComponent>();
		if (pieces.anim)
			AddSequences(entity->AddComponent<NAnimComponent>());
		if (pieces.provider)
			entity->AddComponent<NDialogProviderComponent>();
		if (pieces.frob)
			entity->AddComponent<NFrobComponent>();
		// Added last and initialised after its definition, because Init looks up the sibling
		// components to set modifiers, colours and callbacks; this call would miss a piece added
		// later.
		NPCComponent* npc = entity->AddComponent<NPCComponent>();
		npc->ApplyDefinitionData(DefinitionXml(pieces.npc));
		npc->Init();
		return entity;
	}

	// The sequences share one frame at 0.125, 0, so a different corner from GetSeqCoords can be
	// traced to the modifiers.
	static void AddSequences(NAnimComponent* anim)
	{
		for (const char* name : {"", "Idle", "Walk", "Wave"})
		{
			AnimSequence sequence;
			sequence.frames.push(AnimFrame{0.125f, 0.0f, 0.125f, 0.09375f});
			sequence.duration = 1.0f;
			anim->sequences.insert(sequence, *name ? NHashedString(name) : NHashedString());
		}
	}

	// A thing with a place only, to interact with a character.
	HalcEntity* Frobber(float x)
	{
		HalcEntity* entity = new HalcEntity();
		game.dynamicEntities.push(entity);
		entity->AddComponent<NSpatialComponent>()->currentState.position.x = x;
		return entity;
	}

	void Steps(int count)
	{
		for (int i = 0; i < count; ++i)
			game.update_game();
	}

	// Steps up to the one that makes the next decision; the character's x before that one.
	float ToNextDecision(NEntity* entity)
	{
		const NPCComponent* npc = entity->GetComponent<NPCComponent>();
		// The timer loses one STEP per step and the decision falls when it drops below zero. A
		// timer of 1.3 gives 83 steps, leaving 0.003125, and the single step after them decides.
		Steps((int)std::floor(npc->timer / STEP));
		const float before = Position(entity).x;
		Steps(1);
		return before;
	}

	static std::string Mods(NEntity* entity, const char* sequence)
	{
		// The name must be one that AddSequences inserted, since the entry found is read straight
		// away.
		NAnimComponent* anim = entity->GetComponent<NAnimComponent>();
		const auto* found = anim->sequences.find(*sequence ? NHashedString(sequence) : NHashedString());
		return Describe(found->entry.value.mods);
	}

	static NVec3& Velocity(NEntity* entity) { return entity->GetComponent<NSpatialComponent>()->currentState.velocity; }
	static NVec3& Position(NEntity* entity) { return entity->GetComponent<NSpatialComponent>()->currentState.position; }

	HalcyraGame game;
	std::unique_ptr<NPCComponent> keeper;
};

TEST_F(NPCTest, DefinitionKeysSetWhatTheirValuesSayAndNothingElse)
{
	// A second node stands for a definition applied again: neither Stationary='false' nor
	// Face='left' undoes what the first node set, an unknown Face changes nothing, and a missing
	// WalkSpeed keeps the earlier 12.
	const struct
	{
		const char* first;
		const char* second;
		bool stationary;
		float speed;
		float facing;
	} cases[] = {
	    {"<NPC/>", nullptr, false, 48.0f, -1.0f},
	    {"<NPC Stationary='TRUE' WalkSpeed='30.5' Face='Right'/>", nullptr, true, 30.5f, 1.0f},
	    {"<NPC Stationary='yes' Face='left'/>", nullptr, false, 48.0f, -1.0f},
	    {"<NPC Stationary='true' Face='right'/>", "<NPC Stationary='false' Face='left'/>", true, 48.0f, 1.0f},
	    {"<NPC WalkSpeed='12'/>", "<NPC Face='up'/>", false, 12.0f, -1.0f},
	};
	for (const auto& c : cases)
	{
		NEntity entity;
		NPCComponent* npc = entity.AddComponent<NPCComponent>();
		npc->ApplyDefinitionData(DefinitionXml(c.first));
		if (c.second)
			npc->ApplyDefinitionData(DefinitionXml(c.second));
		EXPECT_EQ(npc->stationary, c.stationary) << c.first;
		EXPECT_EQ(npc->walkSpeed, c.speed) << c.first;
		EXPECT_EQ(npc->facing.x, c.facing) << c.first;
		EXPECT_EQ(npc->facing.y, 0.0f) << c.first;
		EXPECT_EQ(npc->timer, -1.0f) << "the first decision falls in the first step";
	}
}

TEST_F(NPCTest, OneGUIDGivesOneLookAndTwoHundredCoverEveryVariantAndRow)
{
	std::set<int> variants, rows;
	for (uint32_t guid = 1; guid <= 200; ++guid)
	{
		const Draws expected(guid, 8);
		// Built twice from one GUID, so a look that depended on how many characters came before
		// would fail here.
		for (int again = 0; again < 2; ++again)
		{
			HalcEntity* entity = Character(guid);
			const NPCMaterialInst* look = entity->GetComponent<NPCComponent>()->materialInst;
			ASSERT_EQ(Mods(entity, "Idle"), ModsOf(expected.variant)) << guid;
			ASSERT_EQ(Describe(look->RedColor), Describe(Float(PaletteColour(expected.row, 0)))) << guid;
			ASSERT_EQ(Describe(look->GreenColor), Describe(Float(PaletteColour(expected.row, 1)))) << guid;
			ASSERT_EQ(Describe(look->BlueColor), Describe(Float(PaletteColour(expected.row, 2)))) << guid;
		}
		// The assertions have just matched these draws to the entities, so the sizes of the sets
		// show that 200 GUIDs reach all eight variants and rows.
		variants.insert(expected.variant);
		rows.insert(expected.row);
		game.ClearDynamicEntities(false);
	}
	EXPECT_EQ(variants.size(), 8u);
	EXPECT_EQ(rows.size(), 8u);
}

// An "OnLoad" script runs Init at every application of a node; the frames must stay on the sheet.
TEST_F(NPCTest, InitRunAgainGivesTheSameLookWithOneSetOfModifiers)
{
	HalcEntity* entity = Character(0x51);
	NPCComponent* npc = entity->GetComponent<NPCComponent>();
	const Draws expected(0x51, 8);
	const std::string once = ModsOf(expected.variant);
	// Another Init has to replace the modifiers, not add to them. With two sets, variant 3 would
	// move down 0.5625 instead of 0.28125, and right-facing frames would start at 1.125, beyond
	// the sheet.
	npc->Init();
	npc->Init();
	for (const char* sequence : {"", "Idle", "Walk"})
		EXPECT_EQ(Mods(entity, sequence), once) << sequence;
	EXPECT_EQ(Mods(entity, "Wave"), "") << "only the three sequences are modified";

	NAnimComponent* anim = entity->GetComponent<NAnimComponent>();
	EXPECT_EQ(anim->GetFacingCallback(), &NPCComponent::GetFacing);
	// GetSeqCoords reads the playing sequence and asks the facing callback, so changing
	// npc->facing is enough to switch halves.
	anim->Play(NHashedString("Walk"));
	const float down = 0.09375f * (float)expected.variant;
	for (const float facing : {-1.0f, 1.0f})
	{
		npc->facing = NVec2(facing, 0.0f);
		const NVec2 corner = anim->GetSeqCoords();
		EXPECT_FLOAT_EQ(corner.x, facing > 0.0f ? 0.625f : 0.125f) << "right-facing frames in the right half";
		EXPECT_FLOAT_EQ(corner.y, down) << "the variant's row of frames";
	}
}

TEST_F(NPCTest, WithoutAnyComponentItsLookNeedsItIsLeftAsItWas)
{
	Pieces noAnim, noSprite, noGUID, noRenderable;
	noAnim.anim = false;
	noSprite.sprite = false;
	noGUID.guid = false;
	noRenderable.renderable = false;
	for (const Pieces& pieces : {noAnim, noSprite, noGUID, noRenderable})
	{
		HalcEntity* entity = Character(7, pieces);
		const NPCComponent* npc = entity->GetComponent<NPCComponent>();
		// Opaque black is the material's starting colour, so seeing it shows that Init took
		// nothing from the palette.
		EXPECT_EQ(Describe(npc->materialInst->RedColor), Describe(NColor32f(0.0f, 0.0f, 0.0f, 1.0f)));
		if (pieces.anim)
		{
			EXPECT_EQ(Mods(entity, "Idle"), "");
			EXPECT_EQ(entity->GetComponent<NAnimComponent>()->GetFacingCallback(), nullptr);
		}
		game.ClearDynamicEntities(false);
	}

	// The frob component plays no part in the look; without it Init merely has no interaction
	// callback to set.
	Pieces noFrob;
	noFrob.frob = false;
	HalcEntity* silent = Character(7, noFrob);
	EXPECT_EQ(Mods(silent, "Idle"), ModsOf(Draws(7, 8).variant)) << "its look all the same";
	EXPECT_EQ(silent->GetComponent<NAnimComponent>()->GetFacingCallback(), &NPCComponent::GetFacing);
	EXPECT_EQ(Character(7)->GetComponent<NFrobComponent>()->GetOnFrobbedCallback(), &NPCComponent::OnFrobbed);
}

TEST_F(NPCTest, APaletteWithoutARowOrAColumnGivesZeroForWhatIsMissing)
{
	NPCComponent::Palettes.init(2, 8, 3, 24);
	// The one pixel written lies in the row that GUID 3 draws out of eight, so red must come from
	// there. Blue belongs to column 2, outside this two-column image.
	NPCComponent::Palettes.setPixel(0, Draws(3, 8).row, NColor8(255, 0, 0, 255));
	const NPCMaterialInst* narrow = Character(3)->GetComponent<NPCComponent>()->materialInst;
	EXPECT_EQ(Describe(narrow->RedColor), Describe(NColor32f(1.0f, 0.0f, 0.0f, 1.0f)));
	EXPECT_EQ(Describe(narrow->BlueColor), Describe(NColor32f())) << "no third column: transparent black";

	NPCComponent::Palettes.free();
	ASSERT_EQ(NPCComponent::Palettes.height, 0) << "as after a failed load";
	const NPCMaterialInst* empty = Character(3)->GetComponent<NPCComponent>()->materialInst;
	for (const NColor32f* colour : {&empty->RedColor, &empty->GreenColor, &empty->BlueColor})
		EXPECT_EQ(Describe(*colour), Describe(NColor32f()));
}

// Four decisions of one character, against a generator seeded as its own: a walk, a stand on a
// whole unit, a walk, a stand.
TEST_F(NPCTest, TheStrollDrawsIntervalsAndDirectionsFromItsOwnGenerator)
{
	Pieces pieces;
	pieces.space = "<Spatial><Position><Vector X='100.25' Y='50'/></Position></Spatial>";
	HalcEntity* entity = Character(0x1234, pieces);
	NPCComponent* npc = entity->GetComponent<NPCComponent>();
	NAnimComponent* anim = entity->GetComponent<NAnimComponent>();
	Draws expected(0x1234, 8);
	for (int decision = 0; decision < 4; ++decision)
	{
		const bool walks = decision % 2 == 0;
		// The timer starts at -1, so the first decision takes a single step; later ones are found
		// from the timer.
		const float before = decision == 0 ? Position(entity).x : ToNextDecision(entity);
		if (decision == 0)
			Steps(1);
		// Exact equality works because the timer has just been set and no step has been taken off
		// it yet.
		EXPECT_EQ(npc->timer, expected.Interval()) << decision;
		EXPECT_EQ(anim->currentSequence, NHashedString(walks ? "Walk" : "Idle")) << decision;
		if (walks)
		{
			// Right belongs in this branch, since a stand draws no direction.
			const float speed = expected.Right() ? 48.0f : -48.0f;
			EXPECT_EQ(Velocity(entity).x, speed) << decision;
			EXPECT_EQ(npc->facing.x, speed > 0.0f ? 1.0f : -1.0f) << "it looks where it walks";
		}
		else
		{
			EXPECT_EQ(Velocity(entity).x, 0.0f) << decision;
			// Adding 0.5 and truncating rounds a positive x to the nearest whole unit: 100.75
			// becomes 101.
			EXPECT_EQ(Position(entity).x, std::trunc(before + 0.5f)) << "stands on a whole unit";
		}
	}
	// Equal next outputs mean both generators have advanced equally far; one stray draw would part
	// them.
	EXPECT_EQ(npc->generator.Extract(), expected.generator.Extract()) << "nothing else was drawn";
}
TEST_F(NPCTest, AStationaryCharacterNeverWalksAndStopsAWalkItWasGiven)
{
	Pieces pieces;
	pieces.npc = "<NPC Stationary='True'/>";
	pieces.space = "<Spatial><Position><Vector X='100.625' Y='50'/></Position><Velocity><Vector X='30'/></Velocity>"
	               "</Spatial>";
	HalcEntity* entity = Character(0x77, pieces);
	Steps(1);
	EXPECT_EQ(Velocity(entity).x, 0.0f) << "the first decision stops it";
	EXPECT_EQ(Position(entity).x, 101.0f) << "on a whole unit";
	EXPECT_EQ(entity->GetComponent<NAnimComponent>()->currentSequence, NHashedString("Idle"));
	Draws expected(0x77, 8);
	// Skips the interval of the decision already made above. No Right follows, as a stationary
	// character draws no direction.
	expected.Interval();
	for (int decision = 0; decision < 5; ++decision)
	{
		ToNextDecision(entity);
		EXPECT_EQ(Velocity(entity).x, 0.0f) << decision;
		EXPECT_EQ(entity->GetComponent<NPCComponent>()->timer, expected.Interval()) << "an interval, no direction";
	}
}

// The wall stands just ahead of the first walk, whichever way it goes.
TEST_F(NPCTest, AWalkAWallStopsGoesOnUntilItsTimeIsUpAndThenANewWalkStarts)
{
	Pieces pieces;
	pieces.space = "<Spatial><Position><Vector X='100' Y='50'/></Position></Spatial>";
	HalcEntity* entity = Character(0x99, pieces);
	const char* box = "<Collision Blocker='true'><Primitive Type='Box'><Extents><Vector X='4' Y='12'/></Extents>"
	                  "</Primitive></Collision>";
	entity->AddComponent<NCollisionComponent>()->ApplyDefinitionData(DefinitionXml(box));
	Steps(1);
	const float way = Velocity(entity).x > 0.0f ? 1.0f : -1.0f;
	// The boxes touch when their centres are 8 apart, 4 from each, so 14 leaves a gap of 6 units,
	// or eight steps of 0.75.
	HalcEntity* wall = Frobber(Position(entity).x + way * 14.0f);
	wall->GetComponent<NSpatialComponent>()->currentState.position.y = 50.0f;
	wall->AddComponent<NCollisionComponent>()->ApplyDefinitionData(DefinitionXml(box));
	NPCComponent* npc = entity->GetComponent<NPCComponent>();
	NAnimComponent* anim = entity->GetComponent<NAnimComponent>();
	const float first = npc->timer;
	// Twenty steps last 0.3125 seconds: enough to reach the wall, and less than the one second
	// that each interval starts from.
	Steps(20);
	ASSERT_GT(npc->timer, 0.0f) << "the wall came before the time was up";
	EXPECT_LE(std::fabs(Velocity(entity).x), 0.1f) << "stopped at the wall";
	EXPECT_NEAR(Position(entity).x, wall->GetComponent<NSpatialComponent>()->currentState.position.x - way * 8.0f,
	            0.1f);
	EXPECT_EQ(anim->currentSequence, NHashedString("Walk")) << "still walking, in place";

	Draws expected(0x99, 8);
	EXPECT_EQ(expected.Interval(), first);
	// Uses up the first walk's direction, drawn right after its interval, so that the next
	// Interval lines up.
	expected.Right();
	// The wall has taken the character's speed, so this decision starts a walk although the Walk
	// sequence is still playing, and it draws both an interval and a direction.
	ToNextDecision(entity);
	EXPECT_EQ(npc->timer, expected.Interval());
	EXPECT_EQ(std::fabs(Velocity(entity).x), 48.0f) << "a new walk, not a stand";
	EXPECT_EQ(Velocity(entity).x > 0.0f, expected.Right());
	EXPECT_EQ(anim->currentSequence, NHashedString("Walk"));
}

TEST_F(NPCTest, ItTurnsToWhoeverInteractsWithIt)
{
	const struct
	{
		float frobberX;
		float facing;
	} cases[] = {{60.0f, -1.0f}, {140.0f, 1.0f}, {100.0f, 1.0f}};
	Pieces pieces;
	pieces.space = "<Spatial><Position><Vector X='100' Y='50'/></Position></Spatial>";
	HalcEntity* entity = Character(5, pieces);
	NPCComponent* npc = entity->GetComponent<NPCComponent>();
	for (const auto& c : cases)
	{
		// Starts facing the wrong way, so a callback that did nothing would fail. A frobber at the
		// same x of 100 counts as being on the right.
		npc->facing = NVec2(-c.facing, 0.0f);
		entity->GetComponent<NFrobComponent>()->FrobbedBy(Frobber(c.frobberX)->GetHandle());
		EXPECT_EQ(npc->facing.x, c.facing) << c.frobberX;
	}
	// With no spatial component there is no x to compare, so the facing of 1 left by the last case
	// stays.
	HalcEntity* nowhere = new HalcEntity();
	game.dynamicEntities.push(nowhere);
	entity->GetComponent<NFrobComponent>()->FrobbedBy(nowhere->GetHandle());
	EXPECT_EQ(npc->facing.x, 1.0f) << "a frobber without a place turns nobody";
}

TEST_F(NPCTest, InConversationItKeepsFacingItsPartnerWhileItWalks)
{
	Pieces pieces;
	pieces.space = "<Spatial><Position><Vector X='100' Y='50'/></Position></Spatial>";
	HalcEntity* entity = Character(0x99, pieces);
	NPCComponent* npc = entity->GetComponent<NPCComponent>();
	Draws expected(0x99, 8);
	// Drops the first interval, so that Right returns the direction of the first walk.
	expected.Interval();
	// Spoken to from the side it will not walk to.
	const float away = expected.Right() ? -1.0f : 1.0f;
	HalcEntity* partner = Frobber(100.0f + away * 30.0f);
	entity->GetComponent<NFrobComponent>()->FrobbedBy(partner->GetHandle());
	entity->GetComponent<NDialogProviderComponent>()->partner = partner->GetHandle();
	// These 300 steps last 4.6875 seconds, so the facing is checked through the first walk and the
	// decision that ends it.
	for (int step = 0; step < 300; ++step)
	{
		Steps(1);
		ASSERT_EQ(npc->facing.x, away) << step;
	}
	ASSERT_GT(std::fabs(Position(entity).x - 100.0f), 10.0f) << "it walked meanwhile";

	// With the partner gone, its handle leads nowhere and the talk is over. The game's list still
	// holds the dead pointer, so it is emptied before the next step and the character is put back
	// to be stepped and cleared.
	delete partner;
	game.dynamicEntities.clear();
	game.dynamicEntities.push(entity);
	// Waits out a stand if one is under way; the extra step then lets the facing follow the walk's
	// velocity.
	while (std::fabs(Velocity(entity).x) <= 0.1f)
		Steps(1);
	Steps(1);
	EXPECT_EQ(npc->facing.x, Velocity(entity).x > 0.0f ? 1.0f : -1.0f) << "the talk over, it looks ahead again";
}

TEST_F(NPCTest, WithoutADialogProviderOrAPlaceItNeverMovesNorTurns)
{
	Pieces noProvider, noSpatial;
	noProvider.provider = false;
	noSpatial.spatial = false;
	for (const Pieces& pieces : {noProvider, noSpatial})
	{
		HalcEntity* entity = Character(0x99, pieces);
		NPCComponent* npc = entity->GetComponent<NPCComponent>();
		// A complete character would decide in the first of these steps; a timer still at -1 shows
		// that no decision was made.
		Steps(200);
		EXPECT_EQ(npc->timer, -1.0f);
		EXPECT_EQ(npc->facing.x, -1.0f);
		if (pieces.spatial)
		{
			EXPECT_EQ(Velocity(entity).x, 0.0f);
		}
		// Init still drew a variant and a row, which the constructor repeats, so the generators
		// agree if the steps drew nothing.
		Draws expected(0x99, 8);
		EXPECT_EQ(npc->generator.Extract(), expected.generator.Extract()) << "nothing drawn after the look";
		game.ClearDynamicEntities(false);
	}
}

TEST_F(NPCTest, TheInstanceAnswersItsColoursAndTheGamesStereoValues)
{
	NPCMaterialInst fresh;
	RecordedMapping red("RedColor");
	ASSERT_TRUE(fresh.SetParam(&red, NHashedString(), &fresh));
	EXPECT_EQ(red.vectorValue, NVec4(0.0f, 0.0f, 0.0f, 1.0f)) << "black before the character picks its look";

	game.eyeDistance = 3.0f;
	game.eyeDistanceOffset = 0.25f;
	game.eyeColor = NVec4(1.0f, 0.0f, 0.0f, 1.0f);
	// Where vector is false, floatValue is compared with value.x. The distance is halved, 3.0 to
	// 1.5, while the offset passes unchanged; with the effect off both are 0 and the colour is
	// white.
	const struct
	{
		bool anaglyph;
		const char* name;
		bool vector;
		NVec4 value;
	} cases[] = {
	    {false, "AnaglyphDistance", false, NVec4()},
	    {false, "AnaglyphDistanceOffset", false, NVec4()},
	    {false, "AnaglyphColor", true, NVec4(1.0f, 1.0f, 1.0f, 1.0f)},
	    {true, "AnaglyphDistance", false, NVec4(1.5f, 0.0f, 0.0f, 0.0f)},
	    {true, "AnaglyphDistanceOffset", false, NVec4(0.25f, 0.0f, 0.0f, 0.0f)},
	    {true, "AnaglyphColor", true, NVec4(1.0f, 0.0f, 0.0f, 1.0f)},
	    {true, "AnaglyphDesat", false, NVec4()},
	    {true, "AnaglyphSilhFix", false, NVec4()},
	    {true, "AnaglyphGamma", true, NVec4(0.0f, 0.0f, 0.0f, 0.0f)},
	};
	for (const auto& c : cases)
	{
		game.Anaglyph3D = c.anaglyph;
		RecordedMapping mapping(c.name);
		ASSERT_TRUE(fresh.SetParam(&mapping, NHashedString(), &fresh)) << c.name;
		if (c.vector)
		{
			EXPECT_EQ(mapping.vectorValue, c.value) << c.name;
		}
		else
		{
			EXPECT_EQ(mapping.floatValue, c.value.x) << c.name;
		}
	}

	// A name the instance has no answer for goes to the deferred informant; with none set,
	// SetParam returns false.
	RecordedMapping mask("MaskColor");
	EXPECT_FALSE(fresh.SetParam(&mask, NHashedString(), &fresh)) << "no deferred informant";
	MaskAnswer behind;
	fresh.SetDeferredSPI(&behind);
	EXPECT_TRUE(fresh.SetParam(&mask, NHashedString(), &fresh));
	EXPECT_EQ(mask.vectorValue, NVec4(1.0f, 0.0f, 1.0f, 1.0f)) << "answered by the deferred informant";
	RecordedMapping blue("BlueColor");
	EXPECT_TRUE(fresh.SetParam(&blue, NHashedString(), &fresh));
	EXPECT_EQ(blue.vectorValue, NVec4(0.0f, 0.0f, 0.0f, 1.0f)) << "its own colours are its own";

	// Anaglyph3D is still true from the last case, so the white answer comes from there being no
	// game and not from the flag.
	NCore::Instance = nullptr;
	RecordedMapping colour("AnaglyphColor");
	ASSERT_TRUE(fresh.SetParam(&colour, NHashedString(), &fresh));
	EXPECT_EQ(colour.vectorValue, NVec4(1.0f, 1.0f, 1.0f, 1.0f)) << "no game: a flat picture";
}
} // namespace
