#include "GameStepScene.h"

#include "BuildBoxBody.h"
#include "NBaseGame.h"
#include "NPhysicsComponent.h"
#include "NPhysicsGlobals.h"
#include "NPusherComponent.h"
#include "NSpatialComponent.h"

namespace
{
const float StepLength = 1.0f / 60.0f;

// The player's land values: run speed, the two jump heights, time to the apex, release factor.
const float PlayerSpeed = 88.32f;
const float PlayerHeights[] = {51.932159f, 33.38496f};
// The engine's built-in jump model for other bodies.
const float ActorHeight = 32.0f;
} // namespace

GameStepScene::GameStepScene(NBaseGame& game) : game(game)
{
	NPhysicsGlobals::WorldUp = NVec3(0, -1, 0);
	game.stepDelta = StepLength;
	for (int i = 0; i < 16; ++i)
	{
		// Floor and ceiling tiles.
		AddBox(8.0f + 16.0f * i, 220.0f, 8.0f, 4.0f);
		AddBox(8.0f + 16.0f * i, 4.0f, 8.0f, 4.0f);
		// Four rows of platforms and ledges, staggered.
		AddBox(36.0f + 60.0f * (i % 4) + 16.0f * (i / 4 % 2), 184.0f - 32.0f * (i / 4), 12.0f, 3.0f);
	}
	for (int i = 0; i < 6; ++i)
	{
		const float y = 8.0f + 208.0f / 12.0f * (2 * i + 1);
		AddBox(4.0f, y, 4.0f, 208.0f / 12.0f);
		AddBox(252.0f, y, 4.0f, 208.0f / 12.0f);
	}
	player = AddBody(128.0f, 200.0f, 4.0f, 8.0f);
	player->driver = PlatformerActor::Driver_Player;
	player->GetComponent<NPhysicsComponent>()->InitConstants(PlayerSpeed, PlayerHeights, 2, 0.39f, 0.5f, 0.0f);
	player->GetComponent<NPhysicsComponent>()->maxJumps = 2;
	for (int i = 0; i < ActorCount; ++i)
	{
		// Five rows between the platform rows.
		PlatformerActor* actor = AddBody(28.0f + 22.0f * (i % 10), 40.0f + 32.0f * (i / 10), 4.0f, 4.0f);
		actor->GetComponent<NPhysicsComponent>()->InitConstants(0.0f, &ActorHeight, 1, 0.3f, 1.0f, 0.0f);
		actors.push_back(actor);
	}
}

void GameStepScene::AddBox(float x, float y, float halfWidth, float halfHeight)
{
	entities.push_back(std::make_unique<NEntity>());
	BuildBoxBody(*entities.back(), NVec3(x, y, 0), NVec3(halfWidth, halfHeight, 0), true);
}

PlatformerActor* GameStepScene::AddBody(float x, float y, float halfWidth, float halfHeight)
{
	PlatformerActor* body = new PlatformerActor();
	entities.emplace_back(body);
	BuildBoxBody(*body, NVec3(x, y, 0), NVec3(halfWidth, halfHeight, 0), true);
	body->AddComponent<NPhysicsComponent>();
	NPusherComponent* pusher = body->AddComponent<NPusherComponent>();
	pusher->canPush = true;
	pusher->canBePushed = true;
	return body;
}

void GameStepScene::Step()
{
	ScriptPlayer();
	if (steps % 6 == 0)
	{
		ThrowNextActor();
	}
	++steps;
	game.gameTime += game.stepDelta;
	game.update_game();
}

// Runs right and left across the room in turns of two seconds, and jumps every two thirds of a
// second, holding the control for a third of a second.
void GameStepScene::ScriptPlayer()
{
	player->move = NVec3(steps / 120 % 2 == 0 ? PlayerSpeed : -PlayerSpeed, 0, 0);
	player->HoldJump(steps % 40 < 20);
}

// Up and to one side, as a throw does it, with the one bounce a throw gives.
void GameStepScene::ThrowNextActor()
{
	PlatformerActor* actor = actors[steps / 6 % ActorCount];
	const float across = steps / 6 % 2 == 0 ? 90.0f : -90.0f;
	actor->GetComponent<NSpatialComponent>()->currentState.velocity = NVec3(across, -240.0f, 0);
	actor->GetComponent<NPhysicsComponent>()->bouncesLeft = 1;
}
