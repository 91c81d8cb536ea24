#pragma once

#include "NSerialComponent.h"
#include "NTickableGameFixed.h"

// The engine's demonstration spawner: "Blob.ndd" entities thrown from 15 units above its owner,
// the first after 10 s of game steps, then one every 2 s, at most 3 per spawner and 7 in all.
// It reads no keys and saves nothing.
class NSpawnComponent : public NSerialComponent, public NTickableGameFixed
{
	NRTTI_DECLARE(NSpawnComponent, NSerialComponent)

public:
	NHashedString GetSerialDataTag() override;
	void CollateSerialData(NDefFileNode& node) override;

	// The game list's call counts down and spawns; the render list's does nothing.
	void Tick_CalcUpdate(float dt, unsigned char mask) override;
	void Tick_CommitUpdate(float dt, unsigned char mask) override;

	float spawnTimer = 10.0f;
	int spawnedCount = 0;

	static int TotalSpawnedCount;

private:
	// Builds one blob into the application's dynamic list; false, with nothing left behind, when
	// the factory refuses it or it or the owner lacks a part it needs.
	bool SpawnBlob();
};
