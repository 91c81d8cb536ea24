#include <benchmark/benchmark.h>

#include <cmath>

#include "AllocationCount.h"
#include "BenchHalcyra.h"
#include "BuildBoxBody.h"
#include "DoorComponent.h"
#include "HalcEntity.h"
#include "HalcPowerups.h"
#include "HalcyraGame.h"
#include "MinimapComponent.h"
#include "NCollisionComponent.h"
#include "NCollisionInterface.h"
#include "NControlConfig.h"
#include "NControlGroup.h"
#include "NDefaultFont.h"
#include "NInputRecorder.h"
#include "NNamedControl.h"
#include "NPhysicsComponent.h"
#include "NPusherComponent.h"
#include "NShaderParamMapping.h"
#include "NSpatialComponent.h"
#include "NStreamingAudio_NMS.h"
#include "NSubroutineMgr.h"
#include "Player.h"
#include "SpeedrunComponent.h"

// The real player in the started game. One game step: the player reads its controls from a
// scripted recording the input recorder plays (running right and left in turns of two seconds,
// jumping every two thirds of a second and holding the jump for a third), moves through a compiled
// room beside 50 generic actors with physics thrown about one after another, always within reach
// of a door (so that its search finds it and its prompt is drawn every frame), and then answers the
// renderer's per-draw questions (sheet frame and world-view-projection); the room belongs to a
// minimap, which records it once and looks it up at every later step. The same step on an
// overworld map, stepping from cell to cell (its counter of cells from the start shows that it
// walks rather than stands at a wall). The first step again on a running speedrun course, its timer
// drawn every frame and its ghost recorded, and that timer's draw alone. The step that crosses into
// the next room, with the autosave its checkpoint writes. And those answers alone, over a cycle of
// poses that takes every branch of the frame choice. Each reports its heap allocations. Needs a
// display (Xvfb with LIBGL_ALWAYS_SOFTWARE=1 will do): the room compile builds the world meshes.

namespace
{
constexpr int ACTOR_COUNT = 50;
// Long enough for the rooms kept for the landing dust to have held two puffs at once, and the sweeps'
// contact lists the most they hold with the door's box among the contacts: landings that close
// together come seldom, when a thrown actor knocks the player about.
constexpr int WARM_UP_STEPS = 1 << 15;
constexpr int SCRIPT_STEPS = 1 << 16;
// In play an effect tune ends within a tenth of a second, six steps. The music thread plays in real
// time while these steps run a hundred times faster, so the tunes of a few seconds' jumps and
// landings would pile up in the synthesizer's list (a hundred or so, where play holds two or
// three), and its passes over them would hold the lock that starting a tune waits for. Every six
// steps the list is emptied, as play's own time would have ended them.
constexpr int TUNE_STEPS = 6;

// The recorder's channel of the control in the group.
int Channel(const NInputRecorder& recorder, const char* groupName, const char* control)
{
	const NControlConfig* registry = NControlConfig::GetInstance();
	for (unsigned int i = 0; i < recorder.channels.count; ++i)
	{
		const RecChannel& channel = recorder.channels[i];
		const NControlGroup* group = registry->groups[channel.groupIndex];
		if (group->name == NHashedString(groupName) &&
		    group->controls[channel.controlIndex]->name == NHashedString(control))
			return (int)i;
	}
	return -1;
}

void PlayScript()
{
	NInputRecorder* recorder = NInputRecorder::GetInstance();
	recorder->Clear();
	recorder->PopulateRecChannels();
	const int right = Channel(*recorder, "Gameplay", "MoveRight");
	const int left = Channel(*recorder, "Gameplay", "MoveLeft");
	const int jump = Channel(*recorder, "Gameplay", "Jump");
	for (int step = 0; step < SCRIPT_STEPS; ++step)
	{
		if (step % 120 == 0)
		{
			const bool goingRight = step / 120 % 2 == 0;
			recorder->events.push(RecEvent{right, goingRight ? 1.0f : 0.0f, step});
			recorder->events.push(RecEvent{left, goingRight ? 0.0f : 1.0f, step});
		}
		if (step % 20 == 0)
			recorder->events.push(RecEvent{jump, step % 40 == 0 ? 1.0f : 0.0f, step});
	}
	recorder->TogglePlayback();
}

// The generic actors, thrown up and to one side in turn as they would be by a throw.
class ThrownActors
{
public:
	explicit ThrownActors(HalcyraGame& game)
	{
		const float height = 32.0f;
		for (int i = 0; i < ACTOR_COUNT; ++i)
		{
			HalcEntity* actor = new HalcEntity();
			BuildBoxBody(*actor, NVec3(28.0f + 20.0f * (i % 10), 40.0f + 16.0f * (i / 10), 0.0f),
			             NVec3(4.0f, 4.0f, 0.0f), true);
			actor->AddComponent<NPhysicsComponent>()->InitConstants(0.0f, &height, 1, 0.3f, 1.0f, 0.0f);
			NPusherComponent* pusher = actor->AddComponent<NPusherComponent>();
			pusher->canPush = pusher->canBePushed = true;
			game.dynamicEntities.push(actor);
			actors[i] = actor;
		}
	}

	void ThrowNext(int step)
	{
		const int next = step / 6 % ACTOR_COUNT;
		const float across = next % 2 == 0 ? 90.0f : -90.0f;
		actors[next]->GetComponent<NSpatialComponent>()->currentState.velocity = NVec3(across, -240.0f, 0.0f);
		actors[next]->GetComponent<NPhysicsComponent>()->bouncesLeft = 1;
	}

private:
	HalcEntity* actors[ACTOR_COUNT] = {};
};


// The rooms the current minimap has recorded: the room of the benchmark once its first step ran.
double RecordedRooms(Player& player)
{
	MinimapComponent* minimap = player.GetComponent<MinimapComponent>();
	const auto* rooms = minimap ? minimap->discoveredRooms.find(minimap->currentMinimap) : nullptr;
	double count = 0;
	for (auto* column = rooms ? rooms->entry.value.first() : nullptr; column; column = column->next())
		count += column->entry.value.count;
	return count;
}

// A door as big as the room above its floor, which the player's door probe finds wherever it runs
// or jumps; it is never entered.
void AddDoorInReach(HalcyraGame& game)
{
	HalcEntity* door = new HalcEntity();
	BuildBoxBody(*door, NVec3(128.0f, 80.0f, 0.0f), NVec3(128.0f, 112.0f, 0.0f), false);
	door->GetComponent<NCollisionComponent>()->GetPrimitiveByName(NHashedString())->SetCollisionFilterType(0x80000);
	door->AddComponent<DoorComponent>();
	game.dynamicEntities.push(door);
}

// The renderer's two per-draw questions to the player.
class RenderAnswers
{
public:
	void Ask(Player& player)
	{
		player.SetParam(&uv, NHashedString(), &player);
		player.SetParam(&wvp, NHashedString(), &player);
	}

private:
	NShaderParamMapping uv{"uvMat", nullptr, ESPT_MATRIX, 1};
	NShaderParamMapping wvp{"wvpMat", nullptr, ESPT_MATRIX, 1};
};

// The scripted steps; on a course its timer runs (and is drawn each frame) and the ghost records.
void PlayerSteps(benchmark::State& state, bool onCourse)
{
	HalcyraGame* game = StartedHalcyra();
	if (!game)
	{
		state.SkipWithError("no OpenGL window");
		return;
	}
	EndIntro(*game);
	CompileBenchRoom(*game);
	Player& player = *game->player;
	player.SetHasPowerup(POWERUP_BOOTS_DOUBLEJUMP, true);
	player.spatialComp->currentState.position = NVec3(128.0f, 150.0f, 0.0f);
	player.TryGround(4.0f, 12.0f);
	// First in the world's list: the door search looks at the first shape it overlaps alone.
	AddDoorInReach(*game);
	ThrownActors actors(*game);
	RenderAnswers answers;
	SpeedrunComponent& speedrun = *player.GetComponent<SpeedrunComponent>();
	if (onCourse)
		speedrun.SetProps(true, true, NHashedString("Dash"));
	PlayScript();
	int steps = 0;
	int atDoor = 0;
	const DoorComponent* door = player.GetComponent<DoorComponent>();
	const auto step = [&]
	{
		if (steps % 6 == 0)
			actors.ThrowNext(steps);
		if (steps % TUNE_STEPS == 0 && game->musicSynth)
			game->musicSynth->ClearTunes();
		++steps;
		RunFrameOfOneStep(*game);
		answers.Ask(player);
		atDoor += static_cast<NRTTIBase*>(door->target) ? 1 : 0;
		// The frame's text (the door's prompt, the course's timer) goes as the engine's tick list
		// would let it go: these frames draw nothing.
		if (game->defaultInGameFont)
			game->defaultInGameFont->Tick_CommitUpdate(0.0f, NTickGroup_Engine);
	};
	for (int i = 0; i < WARM_UP_STEPS; ++i)
		step();
	const long before = AllocationCount();
	atDoor = 0;
	for (auto _ : state)
		step();
	state.counters["allocs_per_step"] =
	    static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
	state.counters["entities"] = game->dynamicEntities.count;
	state.counters["recorded_rooms"] = RecordedRooms(player);
	state.counters["steps_at_door"] =
	    benchmark::Counter(static_cast<double>(atDoor), benchmark::Counter::kAvgIterations);
	if (onCourse)
	{
		state.counters["course_seconds"] = speedrun.elapsed;
		state.counters["samples"] = speedrun.recordedSamples.count;
	}
	speedrun.SetProps(false, false, NHashedString());
	NInputRecorder::GetInstance()->Clear();
	game->ClearDynamicEntities(false);
}
void BM_PlayerStep(benchmark::State& state)
{
	PlayerSteps(state, false);
}
BENCHMARK(BM_PlayerStep)->Unit(benchmark::kMicrosecond)->Iterations(SCRIPT_STEPS - WARM_UP_STEPS);

void BM_PlayerStepOnCourse(benchmark::State& state)
{
	PlayerSteps(state, true);
}
BENCHMARK(BM_PlayerStepOnCourse)->Unit(benchmark::kMicrosecond)->Iterations(SCRIPT_STEPS - WARM_UP_STEPS);

// Four cells east, south, west and north in turn: a second each, a square walked for ever.
void PlayOverworldScript()
{
	NInputRecorder* recorder = NInputRecorder::GetInstance();
	recorder->Clear();
	recorder->PopulateRecChannels();
	const int sides[] = {Channel(*recorder, "Overworld", "MoveEast"), Channel(*recorder, "Overworld", "MoveSouth"),
	                     Channel(*recorder, "Overworld", "MoveWest"), Channel(*recorder, "Overworld", "MoveNorth")};
	for (int step = 0; step < SCRIPT_STEPS; step += 60)
	{
		const int side = step / 60 % 4;
		for (int i = 0; i < 4; ++i)
			recorder->events.push(RecEvent{sides[i], i == side ? 1.0f : 0.0f, step});
	}
	recorder->TogglePlayback();
}

// The same game step on an overworld map, the player stepping from cell to cell around a square
// clear of the room's walls.
void BM_PlayerOverworldStep(benchmark::State& state)
{
	HalcyraGame* game = StartedHalcyra();
	if (!game)
	{
		state.SkipWithError("no OpenGL window");
		return;
	}
	EndIntro(*game);
	CompileBenchRoom(*game);
	Player& player = *game->player;
	player.SetOverworld(true);
	player.spatialComp->currentState.position = NVec3(72.0f, 24.0f, 0.0f);
	player.spatialComp->Init();
	PlayOverworldScript();
	const auto step = [&] { RunFrameOfOneStep(*game); };
	for (int i = 0; i < WARM_UP_STEPS; ++i)
		step();
	const long before = AllocationCount();
	for (auto _ : state)
		step();
	state.counters["allocs_per_step"] =
	    static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
	state.counters["cells_from_start"] =
	    (std::fabs(player.spatialComp->currentState.position.x - 72.0f) +
	     std::fabs(player.spatialComp->currentState.position.y - 24.0f)) / 16.0f;
	NInputRecorder::GetInstance()->Clear();
	player.SetOverworld(false);
}
BENCHMARK(BM_PlayerOverworldStep)->Unit(benchmark::kMicrosecond)->Iterations(SCRIPT_STEPS - WARM_UP_STEPS);

// The course timer alone: the player's speedrun component drawing the running time in a render
// step, and the in-game font letting the frame's text go as the engine's tick list does.
void BM_CourseTimerDraw(benchmark::State& state)
{
	HalcyraGame* game = StartedHalcyra();
	if (!game || !game->defaultInGameFont)
	{
		state.SkipWithError("no OpenGL window");
		return;
	}
	SpeedrunComponent& speedrun = *game->player->GetComponent<SpeedrunComponent>();
	speedrun.SetProps(true, true, NHashedString("Dash"));
	const auto frame = [&]
	{
		speedrun.elapsed += 1.0f / 60.0f;
		speedrun.Tick(NTickGroup_Render, 1.0f / 60.0f);
		game->defaultInGameFont->Tick_CommitUpdate(0.0f, NTickGroup_Engine);
	};
	frame();
	const long before = AllocationCount();
	for (auto _ : state)
		frame();
	state.counters["allocs_per_frame"] =
	    static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
	speedrun.SetProps(false, false, NHashedString());
}
BENCHMARK(BM_CourseTimerDraw);

// Right held from the first step on.
void PlayWalkRight()
{
	NInputRecorder* recorder = NInputRecorder::GetInstance();
	recorder->Clear();
	recorder->PopulateRecChannels();
	recorder->events.push(RecEvent{Channel(*recorder, "Gameplay", "MoveRight"), 1.0f, 0});
	recorder->TogglePlayback();
}

// The game step in which the player walks over room (0, 0)'s right edge into room (1, 0): the new
// room's compile and the checkpoint the crossing takes, whose autosave is written, synced and renamed
// over the last one inside the step. Each crossing starts in room (0, 0) a step short of the edge,
// set up outside the timing.
void BM_PlayerRoomCrossing(benchmark::State& state)
{
	HalcyraGame* game = StartedHalcyra();
	if (!game)
	{
		state.SkipWithError("no OpenGL window");
		return;
	}
	EndIntro(*game);
	CompileBenchFloors(*game, 2);
	Player& player = *game->player;
	PlayWalkRight();
	NSubroutineMgr* subroutines = NSubroutineMgr::GetInstance();
	int crossings = 0;
	for (auto _ : state)
	{
		state.PauseTiming();
		subroutines->FinishSubroutine(NHashedString("Room Transition"));
		game->world.currentRoomX = 0;
		game->CompileRoom();
		game->pendingInstances.clear();
		player.spatialComp->currentState.position = NVec3(HalcyraWorld::ROOM_WIDTH - 1.0f, 150.0f, 0.0f);
		player.spatialComp->Init();
		player.TryGround(4.0f, 12.0f);
		state.ResumeTiming();
		RunFrameOfOneStep(*game);
		crossings += game->world.currentRoomX == 1 ? 1 : 0;
	}
	state.counters["crossings_per_step"] = (double)crossings / (double)state.iterations();
	NInputRecorder::GetInstance()->Clear();
	subroutines->FinishSubroutine(NHashedString("Room Transition"));
}
BENCHMARK(BM_PlayerRoomCrossing)->Unit(benchmark::kMillisecond);

struct Pose
{
	bool overworld;
	bool grounded;
	float velocityX;
	float velocityY;
	float deathTimer;
	float landTimer;
	float idleAnimTimer;
};

constexpr Pose POSES[] = {
    {false, true, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},   {false, true, 60.0f, 0.0f, 0.0f, 0.0f, 0.0f},
    {false, false, 0.0f, -120.0f, 0.0f, 0.0f, 0.0f}, {false, false, 0.0f, 120.0f, 0.0f, 0.0f, 0.0f},
    {false, true, 0.0f, 0.0f, 0.0f, 0.25f, 0.0f},  {false, true, 0.0f, 0.0f, 0.0f, 0.0f, 5.5f},
    {false, true, 0.0f, 0.0f, 0.5f, 0.0f, 0.0f},   {true, true, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
};

void BM_PlayerRenderAnswers(benchmark::State& state)
{
	HalcyraGame* game = StartedHalcyra();
	if (!game)
	{
		state.SkipWithError("no OpenGL window");
		return;
	}
	Player& player = *game->player;
	RenderAnswers answers;
	unsigned int pose = 0;
	const auto answer = [&]
	{
		const Pose& p = POSES[pose++ % (sizeof POSES / sizeof POSES[0])];
		OVERWORLD_MOTION = p.overworld;
		player.physicsComp->grounded = p.grounded;
		player.spatialComp->currentState.velocity = NVec3(p.velocityX, p.velocityY, 0.0f);
		player.deathTimer = p.deathTimer;
		player.landTimer = p.landTimer;
		player.idleAnimTimer = p.idleAnimTimer;
		player.walkPhase += 0.25f;
		player.overworldAnimTimer += 0.0625f;
		answers.Ask(player);
	};
	answer();
	const long before = AllocationCount();
	for (auto _ : state)
		answer();
	state.counters["allocs_per_answer"] =
	    static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
	OVERWORLD_MOTION = false;
	player.deathTimer = 0.0f;
}
BENCHMARK(BM_PlayerRenderAnswers);
} // namespace
