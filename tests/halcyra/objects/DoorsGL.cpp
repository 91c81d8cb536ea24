#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "DoorComponent.h"
#include "DoorTransition.h"
#include "FrameQuad.h"
#include "HalcEntity.h"
#include "HalcyraMapWriter.h"
#include "NCollisionComponent.h"
#include "NCollisionPoint.h"
#include "NControlConfig.h"
#include "NEntityFactory.h"
#include "NFacingComponent.h"
#include "NFont.h"
#include "NLogicCore.h"
#include "NPhysicsComponent.h"
#include "NRenderTarget.h"
#include "NSpatialComponent.h"
#include "NStreamMgr.h"
#include "NSubroutineMgr.h"
#include "RoomEdgesGL.h"
#include "TypedRooms.h"
#include "WipeMaterial.h"

using namespace TypedRooms;

// Doors in the started game: the player's door probe, its prompt and Up, the door transition and its
// wipe, among the rooms of RoomEdgesGL, whose map "Far" is written again with a room (2, 0) holding
// "Zeta" (instance 0x14, at (60, 40), z 7). The doors are built as a room builds its entities, from
// the definitions of tests/halcyra/objects/definitions: all stand at (100, 144) on room (0, 0)'s floor
// (x 92 to 108, y 128 to 160) but the wide one, centred at x 200 and reaching over them.

namespace
{
const NColor8 BLACK(0, 0, 0, 255);

class DoorsGL : public RoomEdgesGL
{
protected:
	void SetUp() override
	{
		RoomEdgesGL::SetUp();
		NStreamMgr::GetInstance()->AddSourceFolder(HALCYRA_TEST_OBJECT_DEFINITIONS);
		WriteFar();
		door = player->GetComponent<DoorComponent>();
		ASSERT_NE(door, nullptr);
	}

	void TearDown() override
	{
		NStreamMgr::GetInstance()->RemoveSourceFolder(HALCYRA_TEST_OBJECT_DEFINITIONS);
		RoomEdgesGL::TearDown();
	}

	void WriteFar()
	{
		HalcyraWorld far;
		AddTypeSheet(far);
		FillRow(AddRoom(far, 0, 0), 20, TILE_SOLID);
		HalcyraRoom& named = AddRoom(far, 1, 0);
		FillRow(named, 20, TILE_SOLID);
		for (const int32_t id : {0x0b, 0x0a, 0x0d})
			named.entityIds.push(id);
		HalcyraRoom& raised = AddRoom(far, 2, 0);
		FillRow(raised, 20, TILE_SOLID);
		raised.entityIds.push(0x14);
		ASSERT_TRUE(HalcyraMapWriter().Write(far, folder->Path("far.map").c_str()));
	}

	// Built as the room builds its entities, into the room's list.
	HalcEntity* Build(const char* definition)
	{
		HalcEntity* entity = NEntityFactory::BuildEntity<HalcEntity>(NHashedString(definition), NHandle());
		EXPECT_NE(entity, nullptr) << definition;
		if (entity)
		{
			halcyra->GamePostBuildEntity(entity, nullptr);
			halcyra->dynamicEntities.push(entity);
		}
		return entity;
	}

	void Tap(KeySym key)
	{
		keys.PressKey(key);
		Steps(1);
		keys.ReleaseKey(key);
		Steps(1);
	}

	// Up tapped; whether the player left the ground for it.
	bool UpJumps()
	{
		keys.PressKey(XK_Up);
		Steps(1);
		keys.ReleaseKey(XK_Up);
		bool rose = false;
		for (int step = 0; step < 8; ++step)
		{
			Steps(1);
			rose = rose || Velocity().y < 0.0f;
		}
		return rose;
	}

	std::string Where() const
	{
		return std::string(halcyra->world.mapName.getString()) + " " + std::to_string(CurrentRoom()[0]) + "," +
		       std::to_string(CurrentRoom()[1]);
	}

	WipeMaterial* Wipe() const
	{
		return dynamic_cast<WipeMaterial*>(halcyra->featureQuads[HalcyraGame::WIPE_QUAD]->material);
	}

	bool WipeShown() const { return halcyra->featureQuads[HalcyraGame::WIPE_QUAD]->visible; }

	static DoorTransition* RunningDoorTransition()
	{
		return dynamic_cast<DoorTransition*>(
		    NSubroutineMgr::GetInstance()->GetSubroutine(NHashedString(DoorTransition::NAME)));
	}

	// The prompt's ink in "Clean Frame": white pixels and the black shadow's box around them.
	struct Ink
	{
		int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
		int whites = 0;
	};
	Ink PromptInk()
	{
		const Picture frame = TargetPicture(halcyra->cleanFrame);
		Ink ink;
		for (int y = 0; y < 128; ++y)
			for (int x = 0; x < frame.width; ++x)
			{
				const NColor8 c = frame.At(x, y);
				if (c.r < 250 || c.g < 250 || c.b < 250)
					continue;
				++ink.whites;
				ink.left = std::min(ink.left, x);
				ink.top = std::min(ink.top, y);
				ink.right = std::max(ink.right, x);
				ink.bottom = std::max(ink.bottom, y);
			}
		return ink;
	}

	DoorComponent* door = nullptr;
};
} // namespace

// Up inside a door's box enters it behind the wipe instead of jumping: covered about the middle,
// arrived on the target, the wipe gone after the end; outside the box Up jumps.
TEST_F(DoorsGL, UpEntersTheDoorTheProbeStandsInAndJumpsElsewhere)
{
	StandIn(0, 0, 150);
	HalcEntity* wipeDoor = Build("WipeDoor.ndd");
	Steps(2);
	EXPECT_EQ(static_cast<NRTTIBase*>(door->target), nullptr) << "x 150 lies outside the box";
	EXPECT_TRUE(UpJumps());
	EXPECT_FALSE(RunningDoorTransition());

	StandIn(0, 0, 100);
	wipeDoor = Build("WipeDoor.ndd");
	Steps(2);
	EXPECT_EQ(static_cast<NRTTIBase*>(door->target), wipeDoor);
	const NColor8 floor = TargetPicture(halcyra->cleanFrame).At(40, 164);
	ASSERT_NE(floor, BLACK) << "the floor shows";
	saves->Count();
	keys.PressKey(XK_Up);
	Steps(1);
	keys.ReleaseKey(XK_Up);
	ASSERT_NE(RunningDoorTransition(), nullptr);
	EXPECT_TRUE(WipeShown());
	EXPECT_GE(Velocity().y, 0.0f) << "no jump at a door";
	bool covered = false;
	while (DoorTransition* running = RunningDoorTransition())
	{
		const float t = running->elapsed;
		Steps(1);
		const Picture frame = TargetPicture(halcyra->cleanFrame);
		if (t >= 0.26f && t < 0.33f)
		{
			covered = true;
			EXPECT_EQ(frame.At(40, 164), BLACK) << t;
			EXPECT_EQ(frame.At(200, 20), BLACK) << t;
		}
	}
	EXPECT_TRUE(covered);
	EXPECT_FALSE(WipeShown());
	EXPECT_EQ(Where(), "Far 1,0");
	EXPECT_FLOAT_EQ(Position().x, 100.0f) << "on Alpha";
	EXPECT_EQ(saves->Count(), 1) << "the player's own checkpoint alone";
	Steps(1);
	EXPECT_NE(TargetPicture(halcyra->cleanFrame).At(40, 164), BLACK) << "the wipe is gone";
}

// The search takes the first shape in the world's list that overlaps the probe, whatever it is; only
// a door component's entity on the door probe's filter answers it.
TEST_F(DoorsGL, TheFirstShapeTheProbeOverlapsDecidesTheTarget)
{
	const struct
	{
		std::vector<const char*> built;
		int target; // index into built, -1 for none
	} cases[] = {
	    {{"WideDoor.ndd", "QuietDoor.ndd"}, 0},
	    {{"QuietDoor.ndd", "WideDoor.ndd"}, 0},
	    {{"DoorFrame.ndd", "QuietDoor.ndd"}, -1},
	    {{"EngineDoor.ndd"}, -1},
	    {{"EngineDoor.ndd", "QuietDoor.ndd"}, 1},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.built[0]);
		StandIn(0, 0, 100);
		std::vector<NEntity*> built;
		for (const char* definition : c.built)
			built.push_back(Build(definition));
		door->Update();
		EXPECT_EQ(static_cast<NRTTIBase*>(door->target), c.target < 0 ? nullptr : built[c.target]);
	}

	// A searcher of its own, standing in the quiet door, finds it only while it has a facing.
	HalcEntity searcher;
	NSpatialComponent* spatial = searcher.AddComponent<NSpatialComponent>();
	spatial->currentState.position = NVec3(100, 150, 0);
	spatial->Init();
	NCollisionComponent* collision = searcher.AddComponent<NCollisionComponent>();
	NCollisionPoint* probe = new NCollisionPoint();
	probe->SetController(spatial);
	probe->SetCollisionFilterType(0);
	collision->AddPrimitive(probe, NHashedString("Probe"));
	DoorComponent* own = searcher.AddComponent<DoorComponent>();
	own->probeName = NHashedString("Probe");
	own->filterMask = 0x80000;
	own->Update();
	EXPECT_EQ(static_cast<NRTTIBase*>(own->target), nullptr) << "no facing, no search";
	searcher.AddComponent<NFacingComponent>();
	own->Update();
	EXPECT_NE(static_cast<NRTTIBase*>(own->target), nullptr);
	own->probeName = NHashedString("Elsewhere");
	own->Update();
	EXPECT_EQ(static_cast<NRTTIBase*>(own->target), nullptr) << "an unknown probe";
}

// The prompt names the input bound to "Enter", centred 24 pixels above the door in the room's view:
// a wider text moves its left edge, not its centre. It shows only while prompts are wanted and no
// dialog text shows.
TEST_F(DoorsGL, ThePromptIsCentredAboveTheDoorAndShowsOnlyWhenWanted)
{
	StandIn(0, 0, 100);
	Build("QuietDoor.ndd");
	NFont* font = halcyra->GetDefaultInGameFont();
	NControlConfig* controls = NControlConfig::GetInstance();
	const NHashedString gameplay("Gameplay"), enter("Enter");
	struct Seen
	{
		float width;
		Ink ink;
	};
	std::vector<Seen> seen;
	for (int key : {SDL_SCANCODE_UP, SDL_SCANCODE_KP_8})
	{
		controls->RemoveAllInputsFromControlInGroup(gameplay, enter);
		controls->AddInputForControl(gameplay, enter, NDefinedInput::Key(key));
		Steps(2);
		const NString text = door->prompt.GetString();
		float width = 0, height = 0;
		font->MeasureText(text.GetText(), (int)strlen(text.GetText()), width, height, 1, 1, 0, 0);
		const Ink ink = PromptInk();
		ASSERT_GT(ink.whites, 5) << text.GetText();
		// The anchor: the door at (100, 144) seen from the room camera at (128, 112), 24 pixels up.
		EXPECT_GE(ink.left, (int)std::floor(100 - width / 2));
		EXPECT_LE(ink.right, (int)std::floor(100 - width / 2 + width));
		EXPECT_GE(ink.top, (int)std::floor(120 - height / 2));
		EXPECT_LE(ink.bottom, (int)std::floor(120 + height / 2));
		seen.push_back(Seen{width, ink});
	}
	ASSERT_GT(seen[1].width, seen[0].width + 8) << "\"Keypad 8\" is wider than \"Up\"";
	EXPECT_LT(seen[1].ink.left, seen[0].ink.left) << "its left edge moves";
	EXPECT_NEAR((seen[1].ink.left + seen[1].ink.right) / 2.0, (seen[0].ink.left + seen[0].ink.right) / 2.0, 2.0)
	    << "its centre stays";
	controls->ResetToDefaults();

	halcyra->ShowInteractPrompts = false;
	Steps(2);
	EXPECT_EQ(PromptInk().whites, 0) << "prompts off";
	halcyra->ShowInteractPrompts = true;
	Steps(2);
	EXPECT_GT(PromptInk().whites, 5);
}

// A door without "OnFrobbed" is a target like any other: its prompt shows, and Up at it does
// nothing, not even a jump. A target deleted since the search answers false and runs nothing, and
// Up jumps once the search has found nothing again.
TEST_F(DoorsGL, AQuietOrVanishedDoorIsEnteredToNoEffect)
{
	StandIn(0, 0, 100);
	HalcEntity* quiet = Build("QuietDoor.ndd");
	Steps(2);
	EXPECT_EQ(static_cast<NRTTIBase*>(door->target), quiet);
	EXPECT_GT(PromptInk().whites, 5);
	EXPECT_FALSE(UpJumps()) << "entered, to no effect";
	EXPECT_FALSE(RunningDoorTransition());
	EXPECT_EQ(Where(), "Edges 0,0");

	HalcEntity* wipeDoor = Build("WipeDoor.ndd");
	door->target = wipeDoor->GetHandle();
	halcyra->ClearDynamicEntities(false);
	EXPECT_FALSE(door->Frob());
	EXPECT_FALSE(RunningDoorTransition()) << "nothing ran";
	EXPECT_TRUE(UpJumps());
}

// A door whose own event moves the player is deleted on the way (by the room's compile at once, or
// by the room's clearing before the wipe): nothing of it is read after (the sanitizer build tells).
TEST_F(DoorsGL, ADoorMovingThePlayerFromItsEventIsDeletedOnTheWay)
{
	const struct
	{
		const char* definition;
		const char* arrival;
		bool wipes;
	} cases[] = {{"NowDoor.ndd", "Edges 4,0", false}, {"WipeDoor.ndd", "Far 1,0", true}};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.definition);
		StandIn(0, 0, 100);
		const NHandle handle = Build(c.definition)->GetHandle();
		Steps(2);
		ASSERT_EQ(static_cast<NRTTIBase*>(door->target), NLogicCore::GetEntityFromHandle(handle));
		EXPECT_TRUE(door->Frob());
		EXPECT_EQ(NLogicCore::GetEntityFromHandle(handle), nullptr) << "the door is gone";
		EXPECT_EQ(RunningDoorTransition() != nullptr, c.wipes);
		NSubroutineMgr::GetInstance()->FinishAllSubroutines();
		EXPECT_EQ(Where(), c.arrival);
	}

	// Deleted by its own callback, the door runs no event after it.
	StandIn(0, 0, 100);
	HalcEntity* wipeDoor = Build("WipeDoor.ndd");
	wipeDoor->GetComponent<DoorComponent>()->SetOnFrobbedCallback(
	    [](NEntity*, NHandle) { HalcyraGame::GetRunningGame()->ClearDynamicEntities(false); });
	Steps(2);
	ASSERT_EQ(static_cast<NRTTIBase*>(door->target), wipeDoor);
	EXPECT_TRUE(door->Frob());
	EXPECT_FALSE(RunningDoorTransition()) << "the event did not run";
	EXPECT_EQ(Where(), "Edges 0,0");
}

// The wipe's offset through a transition run by the subroutine manager, and what happens at its
// middle and its end.
TEST_F(DoorsGL, TheWipeClosesOverTheMiddleOfTheTransitionAndOpensAfter)
{
	const struct
	{
		float t;
		float offset;
	} offsets[] = {{0.0f, -2.0f}, {0.1f, -1.2f}, {0.25f, 0.0f}, {0.3f, 0.0f}, {0.35f, 0.0f}, {0.5f, 1.2f}, {0.6f, 2.0f}};
	for (const auto& o : offsets)
		EXPECT_NEAR(DoorTransition::WipeOffsetAt(o.t), o.offset, 1e-6f) << o.t;

	DoorTransition::Start(NHashedString("Far"), POINT{1, 0}, NHashedString("Alpha"), false);
	ASSERT_NE(RunningDoorTransition(), nullptr);
	EXPECT_TRUE(WipeShown());
	EXPECT_EQ(Wipe()->offset.y, DoorTransition::WIPE_AWAY) << "started, not yet updated";
	const struct
	{
		int steps;
		float offset;
		const char* where;
	} steps[] = {{2, -1.0f, "Edges 0,0"}, {2, 0.0f, "Edges 0,0"}, {1, 0.0f, "Far 1,0"}, {3, 1.2f, "Far 1,0"}};
	for (const auto& s : steps)
	{
		RunSteps(s.steps);
		EXPECT_FLOAT_EQ(Wipe()->offset.y, s.offset) << RunningDoorTransition()->elapsed;
		EXPECT_EQ(Where(), s.where) << "the move at 0.3 s";
	}
	RunSteps(2);
	EXPECT_EQ(RunningDoorTransition(), nullptr);
	EXPECT_FALSE(WipeShown());
	EXPECT_FLOAT_EQ(Wipe()->offset.y, 2.0f) << "left open behind the hidden quad";

	// A first update already past the middle moves in that update.
	DoorTransition late(NHashedString("Edges"), POINT{4, 0}, NHashedString(), false);
	late.Init();
	late.UpdateWipe(0.5f);
	EXPECT_EQ(Where(), "Edges 4,0");
	late.UpdateWipe(0.55f);
	late.Deinit();
}

// Whether the move saves at the target too, and what it keeps of the target's place; ended early,
// the move is made all the same.
TEST_F(DoorsGL, TheMoveChecksPointsAtTheTargetOnlyWhenAskedAndKeepsNoDepth)
{
	const struct
	{
		bool save;
		int saves;
	} cases[] = {{false, 1}, {true, 2}};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.save);
		StandIn(0, 0, 40);
		const NVec2 before = player->GetCheckpointPosition(false);
		saves->Count();
		DoorTransition::Start(NHashedString("Far"), POINT{2, 0}, NHashedString("Zeta"), c.save);
		RunSteps(2);
		EXPECT_EQ(Where(), "Edges 0,0");
		NSubroutineMgr::GetInstance()->FinishSubroutine(NHashedString(DoorTransition::NAME));
		EXPECT_EQ(Where(), "Far 2,0") << "ended at 0.125 s, it still moves";
		EXPECT_EQ(saves->Count(), c.saves);
		EXPECT_EQ(Position().z, 0.0f) << "Zeta's z 7 is not kept";
		EXPECT_EQ(player->GetCheckpointPosition(false).x, c.save ? 60.0f : before.x);
		EXPECT_FLOAT_EQ(player->GetCheckpointPosition(true).x, 60.0f) << "the quick-save slot";
		EXPECT_FALSE(WipeShown());
	}
}
