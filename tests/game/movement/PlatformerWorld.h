#pragma once

#include <string>
#include <vector>

#include "MovementWorld.h"
#include "NPhysicsComponent.h"
#include "PlatformerActor.h"

// What a physics callback was called with, and at which game step.
struct PhysicsCall
{
	std::string kind;
	long step;
	NEntity* owner;
	int jumpIndex;
	bool flag;
	NVec3 normal;
	NVec3 position;
	// The owner's velocity when the callback ran.
	NVec3 velocity;
};

// A side-view world (WorldUp (0, -1, 0): y grows downward) stepped at 60 steps a second, where
// bodies are built from definitions and driven in the game's call order, and every physics
// callback of the bodies it builds is recorded.
class PlatformerWorld : public MovementWorld
{
protected:
	PlatformerWorld();

	static constexpr float StepLength = 1.0f / 60.0f;
	// The player's land values.
	static constexpr float RunSpeed = 88.32f;
	static const float LandHeights[2];
	static constexpr float ApexTime = 0.39f;
	static constexpr float ReleaseFactor = 0.5f;
	// The half size of the player stand-in's box.
	static constexpr float HalfWidth = 4.0f;
	static constexpr float HalfHeight = 8.0f;

	// A blocking box between its left, top, right and bottom edges.
	DrivenBody* Block(float left, float top, float right, float bottom);
	// The player stand-in, its box's centre at the position: the land values, the player's call
	// order, the callbacks recorded.
	PlatformerActor* Player(const NVec3& position, int jumps = 1);
	// A body without input, of that half size, with the engine's built-in jump model.
	PlatformerActor* Actor(const NVec3& position, const NVec3& halfExtents);
	// Steps until the body stands on walkable ground; false when it does not within two seconds.
	bool Settle(PlatformerActor* body);

	// Game steps taken so far.
	long Steps() const;
	// The recorded calls of that kind.
	static std::vector<PhysicsCall> Calls(const char* kind);
	static void ForgetCalls();

	static NSpatialComponent* Spatial(NEntity* body) { return body->GetComponent<NSpatialComponent>(); }
	static NPhysicsComponent* Physics(NEntity* body) { return body->GetComponent<NPhysicsComponent>(); }
	static NVec3& Position(NEntity* body) { return Spatial(body)->currentState.position; }
	static NVec3& Velocity(NEntity* body) { return Spatial(body)->currentState.velocity; }
};
