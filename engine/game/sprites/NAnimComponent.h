#pragma once

#include "AnimSequence.h"
#include "NMat4.h"
#include "NSerialComponent.h"
#include "NTickableGameFixed.h"
#include "NUtilMap.h"
#include "NVec2.h"

// Animates an entity's sprite: named sequences of sheet rectangles, one of them current, its clock
// advanced by the render tick list; the sprite component asks it for the texture matrix. A current
// sequence that is missing, or has no frames, shows the whole sheet.
class NAnimComponent : public NSerialComponent, public NTickableGameFixed
{
	NRTTI_DECLARE(NAnimComponent, NSerialComponent)

public:
	typedef void (*FinishedCallback)(NEntity* owner);
	// May rewrite the facing normal.
	typedef void (*FacingCallback)(NEntity* owner, NVec2& normal);

	// Reads the "Sequence" children; frames and modifiers are cut by the sprite component's
	// sheet, so the sprite comes first in the definition.
	void ApplyDefinitionData(const NDefFileNode& node) override;
	NHashedString GetSerialDataTag() override;
	// Saves nothing.
	void CollateSerialData(NDefFileNode& node) override;
	virtual void SetFinishedCallback(FinishedCallback callback);
	virtual FinishedCallback GetFinishedCallback();
	virtual void SetFacingCallback(FacingCallback callback);
	virtual FacingCallback GetFacingCallback();
	// Advances the clock in render ticks while playing.
	void Tick_CalcUpdate(float time, unsigned char mask) override;
	void Tick_CommitUpdate(float time, unsigned char mask) override;

	// Starts any name from its beginning.
	void Play(NHashedString name);
	void Reset();
	// Plays on, wrapped into one pass of the current sequence.
	void Loop();
	// Moves the clock; at the end of the sequence, however many passes the step covers, wraps once,
	// stops unless it loops, and runs the callback and the "Finished" nodes.
	void Advance(float seconds);

	float GetSeqDuration();
	int GetSeqFrames();
	int GetCurrSeqFrame();
	NVec2 GetSeqDims();
	// The owner's direction of motion in x and y, (0, 0) at rest, as the facing callback leaves it.
	NVec2 GetFacingNormal();
	// The frame's corner plus every matching modifier's offset.
	NVec2 GetSeqCoords();
	// Scale (w, h) then translation (u, v): sprite coordinates onto the frame's rectangle.
	NMat4 GetTextureMatrix();
	// Appends the modifier to an existing sequence only.
	void AddMod(NHashedString name, const AnimMod& mod);
	// Makes the unnamed sequence a strip of count frames across the sheet (the top half of it with
	// twoRows, whose bottom half then shows while not facing right); plays it unless hold.
	void HACK_StripSheetFixup(int count, float duration, bool twoRows, bool hold);

	bool playing = false;
	NHashedString currentSequence;
	float elapsed = 0.0f;
	NUtilMap<AnimSequence, NHashedString> sequences;
	FinishedCallback finishedCallback = nullptr;
	FacingCallback facingCallback = nullptr;

	// Frames one "Frame" node may add; a definition asking for more gets this many.
	static const int MaxFramesPerNode = 1024;

private:
	// The current sequence, or null; never creates one.
	AnimSequence* Current();
	// The current sequence when it has frames to show, or null.
	AnimSequence* ShownSequence();
	// Wraps elapsed into one pass of the sequence's duration.
	void Wrap(const AnimSequence& sequence);
	void HandleEnd();
	AnimSequence ReadSequence(const NDefFileNode& node, NVec2 sheet, bool cut);
};
