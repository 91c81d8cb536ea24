#pragma once

#include <memory>
#include <vector>

#include "NEntity.h"
#include "PlatformerActor.h"

class NBaseGame;

// One side-view room of the game at its size, 256 x 224 units, as the game steps it: 60 blocking
// boxes (floor, ceiling, walls, ledges and platforms), a player stand-in with the player's land
// values that runs and jumps by a scripted input pattern, and 50 actors in the generic actor's
// call order that are thrown about one after another, fall, bounce once and come to rest on the
// room and on each other. Every body can push and be pushed. The scene sets the world's up axis
// to the side view's and builds its shapes into the present world collision list; it steps the
// application object it is given.
class GameStepScene
{
public:
	static const int ActorCount = 50;

	explicit GameStepScene(NBaseGame& game);
	GameStepScene(const GameStepScene&) = delete;
	GameStepScene& operator=(const GameStepScene&) = delete;

	// The player's input for the step, the throw due, then the step as the frame loop runs it:
	// the game clock goes on by the step length, then the application's game step.
	void Step();

	PlatformerActor* player = nullptr;
	std::vector<PlatformerActor*> actors;

private:
	void AddBox(float x, float y, float halfWidth, float halfHeight);
	PlatformerActor* AddBody(float x, float y, float halfWidth, float halfHeight);
	void ScriptPlayer();
	void ThrowNextActor();

	NBaseGame& game;
	std::vector<std::unique_ptr<NEntity>> entities;
	int steps = 0;
};
