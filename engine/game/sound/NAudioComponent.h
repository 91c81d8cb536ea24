#pragma once

#include "NHandle.h"
#include "NSerialComponent.h"
#include "NUtilMap.h"
#include "NUtilVector.h"

class NAudioInterface;

// Named sounds of an entity, which is also their listener: loaded through the audio manager for
// as long as the component lives, started by name, and placed in the stereo field by the
// listener's distance and side from the context entity, as its camera sees it.
class NAudioComponent : public NSerialComponent
{
	NRTTI_DECLARE(NAudioComponent, NSerialComponent)

public:
	NAudioComponent() = default;
	// One unload per load, while the audio manager still exists; loops keep playing.
	~NAudioComponent() override;
	NAudioComponent(const NAudioComponent&) = delete;
	NAudioComponent& operator=(const NAudioComponent&) = delete;

	NHashedString GetSerialDataTag() override;
	// Saves nothing.
	void CollateSerialData(NDefFileNode& node) override;

	// The manager's LoadSound, remembered for one unload each, repeats included.
	NAudioInterface* LoadSound(const char* path, NHashedString name, NHashedString group, bool stream);
	// The voice started (null for none); a looping one is kept under the name, replacing the last.
	NAudioInterface* PlaySound(NHashedString name, bool loop, bool spatialize);
	// Places the looping voice kept under the name again, while it still plays.
	void SpatializeSound(NHashedString name);
	// Volume and pan for the voice heard here from the context entity's position.
	void Spatialize_Internal(NAudioInterface* voice);

	// The named sound started once through the audio manager at that volume; the voice, or null
	// when there is no such sound.
	static NAudioInterface* PlayOneShot(NHashedString name, float volume);

	NUtilVector<NHashedString> loadedNames;
	NUtilMap<NAudioInterface*, NHashedString> playingLoops;
	// The entity whose position spatialised sounds come from; a handle, so that deleting the
	// entity leaves no dangling context.
	static NHandle SpatialContext;
};
