/*
 * Keeps a clock over the current named sequence and turns it into a rectangle of the sprite sheet.
 * The tick advances the clock, and reaching the end wraps it and runs the end handlers. Drawing
 * reads the same clock through GetTextureMatrix, which combines the frame's size with its corner
 * and any offsets chosen by facing. Sequences are looked up by name on each use, so one may be
 * replaced between calls.
 */
#include "NAnimComponent.h"

#include <cmath>

#include "NBlockScope.h"
#include "NEntity.h"
#include "NMath.h"
#include "NSpatialComponent.h"

NHashedString NAnimComponent::GetSerialDataTag()
{
	static const NHashedString Tag("Anim");
	return Tag;
}

void NAnimComponent::CollateSerialData(NDefFileNode&) {}

void NAnimComponent::SetFinishedCallback(FinishedCallback callback)
{
	finishedCallback = callback;
}

NAnimComponent::FinishedCallback NAnimComponent::GetFinishedCallback()
{
	return finishedCallback;
}

void NAnimComponent::SetFacingCallback(FacingCallback callback)
{
	facingCallback = callback;
}

NAnimComponent::FacingCallback NAnimComponent::GetFacingCallback()
{
	return facingCallback;
}

void NAnimComponent::Tick_CalcUpdate(float time, unsigned char mask)
{
	if ((mask & NTickGroup_Render) && playing)
	{
		Advance(time);
	}
}

void NAnimComponent::Tick_CommitUpdate(float, unsigned char) {}

void NAnimComponent::Play(NHashedString name)
{
	// The name is not checked: until a sequence with frames exists under it, the size reads (1, 1)
	// and the corner (0, 0).
	playing = true;
	elapsed = 0.0f;
	currentSequence = name;
}

void NAnimComponent::Reset()
{
	elapsed = 0.0f;
}

void NAnimComponent::Loop()
{
	playing = true;
	if (AnimSequence* sequence = Current())
	{
		Wrap(*sequence);
	}
}

AnimSequence* NAnimComponent::Current()
{
	auto* found = sequences.find(currentSequence);
	return found ? &found->entry.value : nullptr;
}

AnimSequence* NAnimComponent::ShownSequence()
{
	AnimSequence* sequence = Current();
	return sequence && sequence->frames.count > 0 ? sequence : nullptr;
}

// The remainder directly: subtracting one duration at a time would take forever for a long step
// against a tiny duration.
void NAnimComponent::Wrap(const AnimSequence& sequence)
{
	if (sequence.duration > 0.0f && elapsed >= sequence.duration)
	{
		elapsed = std::fmod(elapsed, sequence.duration);
	}
}

void NAnimComponent::Advance(float seconds)
{
	elapsed += seconds;
	AnimSequence* sequence = Current();
	// The negated comparison also returns early when elapsed is not a number.
	if (sequence == nullptr || sequence->duration <= 0.0f || !(elapsed >= sequence->duration))
	{
		return;
	}
	// With a duration of 1 and a clock at 0.9, a step of 2.3 gives 3.2, which wraps to about 0.2
	// and counts as one end, not three.
	Wrap(*sequence);
	if (!sequence->loop)
	{
		// Stopped before the handlers run, so that a Play made by one of them stays in force.
		playing = false;
	}
	HandleEnd();
}

// The callback and the nodes may play another sequence, replace this one or rebuild the entity:
// the list is looked up again before every node, each node is run from a copy, and the walk stops
// once this component is gone. A respawn asked for meanwhile waits for the walk's end.
void NAnimComponent::HandleEnd()
{
	// The handle, unlike this, can still be compared after the component has been destroyed.
	const NHandle self = GetHandle();
	NBlockScope running(owner);
	if (FinishedCallback callback = GetFinishedCallback())
	{
		callback(owner);
		if (self == nullptr)
		{
			return;
		}
	}
	for (unsigned int i = 0;; ++i)
	{
		AnimSequence* sequence = Current();
		if (sequence == nullptr || i >= sequence->finished.count)
		{
			return;
		}
		const NDefFileNode body = sequence->finished[i];
		RunFunction_Internal(body, self, NHandle());
		if (self == nullptr)
		{
			return;
		}
	}
}

float NAnimComponent::GetSeqDuration()
{
	AnimSequence* sequence = Current();
	return sequence ? sequence->duration : 0.0f;
}

int NAnimComponent::GetSeqFrames()
{
	AnimSequence* sequence = Current();
	return sequence ? (int)sequence->frames.count : 0;
}

// Computed in doubles and checked, so that no clock value reads outside the frames.
int NAnimComponent::GetCurrSeqFrame()
{
	AnimSequence* sequence = ShownSequence();
	if (sequence == nullptr || sequence->duration <= 0.0f)
	{
		return 0;
	}
	const double count = sequence->frames.count;
	// With 8 frames over 2 seconds, 0.6 seconds gives 2.4 and so frame 2, while exactly 2 seconds
	// gives 8, which wraps to frame 0. A clock of -0.3 gives -1, which becomes frame 7. An
	// infinite or undefined clock ends as 0.
	double frame = std::fmod(std::trunc((double)elapsed * count / sequence->duration), count);
	if (frame < 0.0)
	{
		frame += count;
	}
	return std::isfinite(frame) ? (int)frame : 0;
}

NVec2 NAnimComponent::GetSeqDims()
{
	AnimSequence* sequence = ShownSequence();
	if (sequence == nullptr)
	{
		return NVec2(1.0f, 1.0f);
	}
	const AnimFrame& frame = sequence->frames[GetCurrSeqFrame()];
	return NVec2(frame.w, frame.h);
}

NVec2 NAnimComponent::GetFacingNormal()
{
	NVec2 normal(0.0f, 0.0f);
	if (NSpatialComponent* spatial = Resolve<NSpatialComponent>(this))
	{
		const NVec3& velocity = spatial->currentState.velocity;
		// Only x and y count, so vertical speed does not weaken the direction: a velocity of (3,
		// 4, 9) gives (0.6, 0.8).
		const float scale = NormalizeFactor(std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y));
		normal = NVec2(velocity.x * scale, velocity.y * scale);
	}
	if (FacingCallback callback = GetFacingCallback())
	{
		callback(owner, normal);
	}
	return normal;
}

NVec2 NAnimComponent::GetSeqCoords()
{
	// The facing callback runs in here and may change the sequences, so the pointer is fetched
	// only afterwards.
	const NVec2 normal = GetFacingNormal();
	AnimSequence* sequence = ShownSequence();
	if (sequence == nullptr)
	{
		return NVec2(0.0f, 0.0f);
	}
	const AnimFrame& frame = sequence->frames[GetCurrSeqFrame()];
	NVec2 coords(frame.u, frame.v);
	for (const AnimMod& mod : sequence->mods)
	{
		// Modifiers are tested independently, so the offsets of several that match add up.
		if (normal.x * mod.nx + normal.y * mod.ny >= mod.dot)
		{
			coords.x += mod.ox;
			coords.y += mod.oy;
		}
	}
	return coords;
}

NMat4 NAnimComponent::GetTextureMatrix()
{
	// Taken before the size, so that both come from whatever sequence the facing callback leaves
	// current.
	const NVec2 coords = GetSeqCoords();
	const NVec2 dims = GetSeqDims();
	// For a frame with w 0.25 and u 0.5, sprite x from 0 to 1 lands on 0.5 to 0.75; translating
	// first would scale the corner as well.
	return CreateScaleMatrix(NVec3(dims.x, dims.y, 1.0f)) * CreateTranslationMatrix(NVec3(coords.x, coords.y, 0.0f));
}

void NAnimComponent::AddMod(NHashedString name, const AnimMod& mod)
{
	if (auto* found = sequences.find(name))
	{
		found->entry.value.mods.push(mod);
	}
}
