#include "NAudioComponent.h"

#include <algorithm>
#include <cmath>

#include "NAudioInterface.h"
#include "NAudioMgr.h"
#include "NCamera.h"
#include "NCameraComponent.h"
#include "NEntity.h"
#include "NSpatialComponent.h"

NHandle NAudioComponent::SpatialContext;

namespace
{
// By the listener's distance from the sound in half view widths, 0 to 5.
const float FalloffVolume[6] = {1.0f, 0.65f, 0.25f, 0.1f, 0.025f, 0.0f};
// Keeps sounds near the listener centred.
const float PanScale[6] = {0.0f, 0.5f, 1.0f, 1.0f, 1.0f, 1.0f};
const int LastEntry = 5;

float Blend(const float (&table)[6], int i, int j, float f)
{
	return table[i] + f * (table[j] - table[i]);
}
} // namespace

NAudioComponent::~NAudioComponent()
{
	// Without a manager its sounds are gone already.
	if (NAudioMgr::Instance == nullptr)
	{
		return;
	}
	for (const NHashedString& name : loadedNames)
	{
		NAudioMgr::Instance->UnloadSound(name);
	}
}

NHashedString NAudioComponent::GetSerialDataTag()
{
	static const NHashedString Tag("Audio");
	return Tag;
}

void NAudioComponent::CollateSerialData(NDefFileNode&) {}

NAudioInterface* NAudioComponent::LoadSound(const char* path, NHashedString name, NHashedString group,
                                            bool stream)
{
	loadedNames.push(name);
	return NAudioMgr::GetInstance()->LoadSound(path, name, group, stream);
}

NAudioInterface* NAudioComponent::PlaySound(NHashedString name, bool loop, bool spatialize)
{
	NAudioInterface* voice = NAudioMgr::GetInstance()->PlaySound(name, loop);
	if (voice != nullptr && loop)
	{
		playingLoops.insert(voice, name);
	}
	if (spatialize)
	{
		Spatialize_Internal(voice);
	}
	return voice;
}

void NAudioComponent::SpatializeSound(NHashedString name)
{
	auto* kept = playingLoops.find(name);
	if (kept == nullptr)
	{
		return;
	}
	// A voice that stopped has been deleted by its sound: it is forgotten, never touched.
	NAudioInterface* voice = kept->entry.value;
	NAudioInterface* sound = NAudioMgr::GetInstance()->GetSound(name);
	if (sound == nullptr || !sound->HasVoice(voice))
	{
		playingLoops.remove(name);
		return;
	}
	Spatialize_Internal(voice);
}

void NAudioComponent::Spatialize_Internal(NAudioInterface* voice)
{
	NSpatialComponent* context = Resolve<NSpatialComponent>(static_cast<NRTTIBase*>(SpatialContext));
	NSpatialComponent* listener = Resolve<NSpatialComponent>(this);
	NCameraComponent* cameraComponent = Resolve<NCameraComponent>(this);
	if (voice == nullptr || context == nullptr || listener == nullptr || cameraComponent == nullptr ||
	    cameraComponent->camera == nullptr)
	{
		return;
	}
	NCamera* camera = cameraComponent->camera;
	camera->update();
	const NVec3 source = context->currentState.position;
	const NVec3 side = Normalize(Cross(camera->up, camera->forward));
	const float cameraDistance = Length(camera->pos - source);
	// The field of view goes to degrees and back in single-precision factors, as the tables expect.
	const double tangent = std::tan((double)camera->fov * 57.2957763671875 * 0.017453292384743690);
	const float viewWidth = (float)(tangent * cameraDistance);
	const NVec3 offset = listener->currentState.position - source;
	const float distance = Length(offset);
	if (!(viewWidth > 0.0f) || !std::isfinite(viewWidth))
	{
		// No view to measure by: nothing is heard.
		voice->SetVolume(0.0f);
		voice->SetPan(0.0f);
		return;
	}
	// Every distance from five half widths on reads the last entries.
	const float x = distance > 0.0f ? std::min(2.0f * distance / viewWidth, (float)LastEntry) : 0.0f;
	const int i = (int)x;
	const int j = std::min(i + 1, LastEntry);
	const float f = x - (float)i;
	voice->SetVolume(Blend(FalloffVolume, i, j, f));
	voice->SetPan(-Dot(Normalize(offset), side) * Blend(PanScale, i, j, f));
}

NAudioInterface* NAudioComponent::PlayOneShot(NHashedString name, float volume)
{
	NAudioInterface* voice = NAudioMgr::GetInstance()->PlaySound(name, false);
	if (voice != nullptr)
	{
		voice->SetVolume(volume);
	}
	return voice;
}
