#include "SpeedrunComponent.h"

#include "HalcyraGame.h"
#include "NEntity.h"
#include "NFacingComponent.h"
#include "NFileHelpers.h"
#include "NSpatialComponent.h"

// The run's recorded movement and the ghost it races.

namespace
{
constexpr float SAMPLE_INTERVAL = 0.1f;
constexpr float SAMPLE_MIN_MOVE_SQUARED = 0.001f;
// Where the last sample stands before the first: far from any time and place.
constexpr float NO_SAMPLE = -10000.0f;
} // namespace

void SpeedrunComponent::TryRecordGhostEvent(bool force, bool always)
{
	if (!always && !(onCourse && timerActive))
	{
		return;
	}
	NSpatialComponent* spatial = owner ? owner->GetComponent<NSpatialComponent>() : nullptr;
	if (!spatial)
	{
		return;
	}
	const NVec3 position = spatial->GetPosition();
	if (!force && !always)
	{
		const bool any = recordedSamples.count > 0;
		const GhostSample& last = any ? recordedSamples[recordedSamples.count - 1] : GhostSample();
		const float lastTime = any ? last.time : NO_SAMPLE;
		const float dx = position.x - (any ? last.x : NO_SAMPLE);
		const float dy = position.y - (any ? last.y : NO_SAMPLE);
		if (!(elapsed - lastTime > SAMPLE_INTERVAL && dx * dx + dy * dy > SAMPLE_MIN_MOVE_SQUARED))
		{
			return;
		}
	}
	GhostSample sample;
	sample.time = elapsed;
	if (const HalcyraGame* game = HalcyraGame::GetRunningGame())
	{
		sample.roomX = game->world.currentRoomX;
		sample.roomY = game->world.currentRoomY;
	}
	sample.x = position.x;
	sample.y = position.y;
	if (const NFacingComponent* facing = owner->GetComponent<NFacingComponent>())
	{
		sample.facing = facing->facing;
	}
	recordedSamples.push(sample);
}

// The ghost actor and its file come with the ghosts.
void SpeedrunComponent::CreateGhost() {}

void SpeedrunComponent::RemoveGhost() {}

void SpeedrunComponent::SaveGhost(NHashedString) {}

void SpeedrunComponent::LoadGhost(NHashedString, bool intoRecorded)
{
	(intoRecorded ? recordedSamples : playbackSamples).clear();
	if (!intoRecorded)
	{
		playbackCursor = 0;
	}
}

void SpeedrunComponent::LoadGhostFileIntoMemoryForCloudShare(NHashedString, void*&, int&) {}

NString SpeedrunComponent::GetGhostFilenameNoPath(NHashedString name)
{
	const char* text = name.getString();
	if (!IsPlainFileName(text))
	{
		return NString("");
	}
	return NString(text).Replace(" ", "_") + ".vgd";
}
