/*
 * Samples the player's movement during a run, stores it in ghost files and places the ghost entity
 * where a loaded recording stood at the same elapsed time. New samples go to recordedSamples while
 * SetUpGhost plays back playbackSamples, and LoadGhost can fill either. Every file path comes from
 * GetGhostFilenameWithPath, whose empty result means the name was refused.
 */
#include "SpeedrunComponent.h"

#include "Ghost.h"
#include "GhostFile.h"
#include "GhostPlayback.h"
#include "HalcyraGame.h"
#include "NEntity.h"
#include "NEntityFactory.h"
#include "NFacingComponent.h"
#include "NFileHelpers.h"
#include "NLogger.h"
#include "NRenderableComponent.h"
#include "NSpatialComponent.h"
#include "NStringMgr.h"

// The run's recorded movement and the ghost it races.

namespace
{
constexpr float SAMPLE_INTERVAL = 0.1f;
constexpr float SAMPLE_MIN_MOVE_SQUARED = 0.001f;
// Where the last sample stands before the first: far from any time and place.
constexpr float NO_SAMPLE = -10000.0f;
// The player's side-view size, which the ghost takes.
constexpr float GHOST_WIDTH = 16.0f;
constexpr float GHOST_HEIGHT = 24.0f;

// Right and bottom are exclusive: an area from left 2 to right 4 holds columns 2 and 3, not 4.
bool Holds(const RECT& area, POINT room)
{
	return area.left <= room.x && room.x < area.right && area.top <= room.y && room.y < area.bottom;
}
} // namespace

// Force skips only the spacing test, so it still needs a running timer on a course; always skips
// both tests.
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
		// The conditional yields a temporary copy that the reference keeps alive, so last does not
		// point into the vector.
		const GhostSample& last = any ? recordedSamples[recordedSamples.count - 1] : GhostSample();
		const float lastTime = any ? last.time : NO_SAMPLE;
		const float dx = position.x - (any ? last.x : NO_SAMPLE);
		const float dy = position.y - (any ? last.y : NO_SAMPLE);
		// Both limits must be passed, so a player standing still adds nothing. After a sample at
		// 1.0 s and x 10, x 10.5 at 1.2 s is stored (0.25 squared), x 10.01 is not (0.0001). The
		// first sample passes because NO_SAMPLE puts both differences near 10000.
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

// Without playback samples the ghost is put at the player's own position and hidden, so the entity
// still gets a defined place.
void SpeedrunComponent::SetUpGhost(NSpatialComponent* ghostSpatial)
{
	const HalcyraGame* game = HalcyraGame::GetRunningGame();
	if (!ghostSpatial || !game)
	{
		return;
	}
	const HalcyraWorld& world = game->world;
	GhostPlayback::Place place;
	if (playbackSamples.count > 0)
	{
		place = GhostPlayback::At(playbackSamples, elapsed, playbackCursor);
	}
	else
	{
		place.fromRoom = place.toRoom = POINT{world.currentRoomX, world.currentRoomY};
		if (NSpatialComponent* own = owner ? owner->GetComponent<NSpatialComponent>() : nullptr)
		{
			place.x = own->currentState.position.x;
			place.y = own->currentState.position.y;
		}
		if (const NFacingComponent* facing = owner ? owner->GetComponent<NFacingComponent>() : nullptr)
		{
			place.facing = facing->facing;
		}
	}
	// Sample positions are relative to their room, so the origin of the room being entered turns
	// them into world positions.
	const NVec3 offset = world.RoomOrigin(place.toRoom);
	ghostSpatial->currentState.scale = NVec3(GHOST_WIDTH, GHOST_HEIGHT, 1.0f);
	ghostSpatial->currentState.position = NVec3(place.x + offset.x, place.y + offset.y, 1.0f);
	ghostSpatial->Init();
	const RECT& area = world.currentRegion;
	// Both rooms of the current step must lie in the region; a ghost crossing its border is hidden
	// until both ends are inside.
	const bool visible =
	    playbackSamples.count > 0 && Holds(area, place.fromRoom) && Holds(area, place.toRoom);
	if (NFacingComponent* facing = ghostSpatial->owner->GetComponent<NFacingComponent>())
	{
		facing->facing = place.facing;
	}
	if (NRenderableComponent* renderables = ghostSpatial->owner->GetComponent<NRenderableComponent>())
	{
		renderables->SetVisibility(visible);
	}
}

// Removing the previous ghost first keeps the component at one ghost, which it owns until
// RemoveGhost.
void SpeedrunComponent::CreateGhost()
{
	RemoveGhost();
	ghost = new Ghost();
	ghost->ownerComponent = this;
}

void SpeedrunComponent::RemoveGhost()
{
	if (!ghost)
	{
		return;
	}
	// SaveEntity needs the live entity, so it comes before the delete; the null pointer afterwards
	// makes a second call do nothing.
	NEntityFactory::SaveEntity(ghost);
	delete ghost;
	ghost = nullptr;
}

NString SpeedrunComponent::GetGhostFilenameNoPath(NHashedString name)
{
	// The null name gives null text, which has to be refused here, before a string is built from
	// it.
	const char* text = name != NHashedString() ? name.getString() : nullptr;
	if (!IsPlainFileName(text))
	{
		NLogger::Log(
		    Text("The ghost name \"%s\" is no plain file name; no ghost file is read or written for it",
		         text ? text : ""));
		return NString("");
	}
	// "Temp Ghost" becomes "Temp_Ghost.vgd".
	return NString(text).Replace(" ", "_") + ".vgd";
}

NString SpeedrunComponent::GetGhostFilenameWithPath(NHashedString name)
{
	const NString file = GetGhostFilenameNoPath(name);
	NString path("");
	if (file.GetText()[0])
	{
		GetLocalAppDataFilePath(path, NCore::GetInstance()->GetLocalAppDataPathName(), GHOSTS_FOLDER,
		                        file.GetText());
	}
	return path;
}

void SpeedrunComponent::SaveGhost(NHashedString name)
{
	const NString path = GetGhostFilenameWithPath(name);
	if (!path.GetText()[0])
	{
		return;
	}
	if (!GhostFile::Write(path.GetText(), GhostFile::Milliseconds(elapsed), deaths, recordedSamples))
	{
		NLogger::Log(
		    Text("The ghost file %s could not be written; the ghost it held is kept", path.GetText()));
	}
}

// The target list is emptied before the file is opened, so a missing file leaves no samples from
// an earlier ghost. The cursor indexes the playback samples and is reset only with them.
void SpeedrunComponent::LoadGhost(NHashedString name, bool intoRecorded)
{
	NUtilVector<GhostSample>& samples = intoRecorded ? recordedSamples : playbackSamples;
	samples.clear();
	if (!intoRecorded)
	{
		playbackCursor = 0;
	}
	GhostFile file;
	if (file.Open(GetGhostFilenameWithPath(name)))
	{
		file.ReadSamples(samples);
	}
}

// Leaves data and size untouched when nothing was read, so the caller must set them beforehand.
// Otherwise the caller owns the bytes and frees them with delete[].
void SpeedrunComponent::LoadGhostFileIntoMemoryForCloudShare(NHashedString name, void*& data, int& size)
{
	const NString path = GetGhostFilenameWithPath(name);
	char* bytes = nullptr;
	int length = 0;
	if (path.GetText()[0])
	{
		ReadDiskFile(path.GetText(), bytes, length);
	}
	if (bytes)
	{
		data = bytes;
		size = length;
	}
}
