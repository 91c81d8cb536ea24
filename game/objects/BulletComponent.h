#pragma once

#include <cstdint>

#include "NSerialComponent.h"
#include "NTickableGameFixed.h"
#include "NUtilVector.h"

class NSpatialComponent;

// Turns its entity into an emitter of bullets: each stream fires one bullet built from
// "Bullet.ndd" every Rate seconds after its Phase, from the emitter's place at the moment of the
// shot, at its Speed and Angle, with its Gravity and a "Bounces" variable for the bullet's own
// definition. Bullets join the application's dynamic entities and outlive the emitter. Game steps
// only, and only while the emitter has a place. Saves nothing: after a load the streams start again
// from their Phase.
class BulletComponent : public NSerialComponent, public NTickableGameFixed
{
	NRTTI_DECLARE(BulletComponent, NSerialComponent)

public:
	struct Stream
	{
		// Seconds to the next shot.
		float timer = 0.0f;
		float rate = 0.0f;
		float phase = 0.0f;
		// World units per second.
		float speed = 0.0f;
		// Degrees, counter-clockwise on screen from +x: 90 fires up the screen.
		float angle = 0.0f;
		// Down the screen, in units per second squared.
		float gravity = 0.0f;
		int32_t bounces = 0;
	};

	// A step fires at most this many shots of one stream; the rest of its due shots are dropped
	// and its timer keeps the rhythm.
	static const int MaxShotsPerStep = 64;

	// Events, then one stream per direct "Stream" child, after those already held. "Rate",
	// "Phase", "Speed", "Angle" and "Gravity" read as strtod reads them, "Bounces" as strtol in
	// base 10 (held to the int range), 0 when missing. A stream whose Rate is not above 0, or with
	// a value that is not finite, would never end its firing loop: it is refused with a log line.
	void ApplyDefinitionData(const NDefFileNode& node) override;
	NHashedString GetSerialDataTag() override;
	// Saves nothing.
	void CollateSerialData(NDefFileNode& node) override;
	void Tick_CalcUpdate(float time, unsigned char group) override;
	void Tick_CommitUpdate(float time, unsigned char group) override;

	NUtilVector<Stream> streams;

private:
	static bool ReadStream(const NDefFileNode& node, Stream& stream);
	// The shots the step makes due; false once the emitter is gone (a bullet's scripts may end it).
	bool RunStream(unsigned int index, float time);
	// One bullet, unless the save forbids "Bullet.ndd" or no game runs to own it.
	void Fire(const Stream& stream);
	static void Aim(NSpatialComponent& bullet, const NSpatialComponent& emitter, const Stream& stream);
};
