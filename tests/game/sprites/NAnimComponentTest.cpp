/*
 * Drives animation components through their clock, their frame lookup, their modifiers and the
 * actions run at a sequence's end. Sequences come either from a definition string or from Give,
 * which fills one in directly because no sheet is there to cut frames from. A test then plays a
 * sequence, moves the clock by Advance, by a render tick or by writing elapsed, and compares the
 * frame, coordinates or matrix that follow. Ends are seen through the static counter or through
 * the lines the test actions record.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "MovementWorld.h"
#include "NAnimComponent.h"
#include "NLogicCore.h"
#include "NSpatialComponent.h"
#include "TestActions.h"

namespace
{
// Animation components on entities built from definitions, their clocks driven by hand or by the
// application's render tick, their ends recorded by the test actions and the finished callback.
class AnimClock : public MovementWorld
{
protected:
	// The counter is static and outlives a fixture, so it starts again from zero here.
	AnimClock() { Ends = 0; }

	NAnimComponent* Anim(const std::string& components)
	{
		NEntity* entity = Build<NEntity>(components);
		return entity->GetComponent<NAnimComponent>();
	}

	// A sequence of that many frames a quarter of the sheet wide, without a sheet to cut them from.
	static void Give(NAnimComponent* anim, const char* name, int frames, float duration, bool loop)
	{
		// Indexing the map creates a sequence that is not there yet. A test that counts sequences
		// must therefore not look up a missing name this way.
		AnimSequence& sequence = anim->sequences[NHashedString(name)];
		// Frame i starts at 0.25 * i, so four frames fill the width and a fifth would begin at
		// 1.0, past the sheet's edge.
		for (int i = 0; i < frames; ++i)
			sequence.frames.push(AnimFrame{0.25f * i, 0.5f, 0.25f, 0.5f});
		sequence.duration = duration;
		sequence.loop = loop;
	}

	// The callback gets nothing but the entity, so a static function has to count in a static
	// member.
	static void CountEnd(NEntity*) { ++Ends; }
	static inline int Ends = 0;
};

TEST_F(AnimClock, AStepPastTheEndWrapsOnceAndHandlesTheEndOnce)
{
	// Two and a half passes in one step leave 0.5 on the clock and still count as one end. The
	// values are exact in binary, which is why the clock can be compared with EXPECT_EQ.
	const struct
	{
		const char* label;
		float duration;
		bool loop;
		float step;
		float elapsed;
		bool playing;
		int ends;
	} cases[] = {
	    {"stops with the remainder", 1.0f, false, 1.25f, 0.25f, false, 1},
	    {"loops with the remainder", 1.0f, true, 2.5f, 0.5f, true, 1},
	    {"exactly one pass", 0.5f, true, 0.5f, 0.0f, true, 1},
	    {"short of the end", 1.0f, false, 0.75f, 0.75f, true, 0},
	    {"no duration never ends", 0.0f, false, 3.0f, 3.0f, true, 0},
	    // Subtracting one duration at a time, this step would never end.
	    {"a huge step against a tiny duration", 1.0f / 1048576, true, 1048576.0f, 0.0f, true, 1},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.label);
		Ends = 0;
		// A new component for each case, so no clock or playing flag carries over.
		NAnimComponent* anim = Anim("<Anim/>");
		Give(anim, "Walk", 4, c.duration, c.loop);
		anim->SetFinishedCallback(CountEnd);
		anim->Play(NHashedString("Walk"));
		anim->Advance(c.step);
		EXPECT_EQ(anim->elapsed, c.elapsed);
		EXPECT_EQ(anim->playing, c.playing);
		EXPECT_EQ(Ends, c.ends);
	}
}

TEST_F(AnimClock, TheFrameShownFollowsTheClockAndStaysAmongTheFrames)
{
	NAnimComponent* anim = Anim("<Anim/>");
	Give(anim, "Walk", 4, 1.0f, true);
	anim->Play(NHashedString("Walk"));
	const float inf = std::numeric_limits<float>::infinity();
	const struct
	{
		float elapsed;
		// With four frames in one second the index is elapsed * 4: 0.3 gives 1.2 and frame 1, and
		// 1.25 gives 5, which wraps to 1. For -0.3 the answer 3 comes from cutting -1.2 to -1 and
		// wrapping that; wrapping the time first, to 0.7, would give 2. Infinities and NaN fall
		// back to frame 0.
		int frame;
	} cases[] = {{0.0f, 0}, {0.3f, 1}, {0.99f, 3}, {1.25f, 1}, {-0.3f, 3}, {1e30f, 0}, {inf, 0}, {-inf, 0},
	             {std::nanf(""), 0}};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.elapsed);
		anim->elapsed = c.elapsed;
		EXPECT_EQ(anim->GetCurrSeqFrame(), c.frame);
		const NVec2 coords = anim->GetSeqCoords();
		EXPECT_EQ(coords.x, 0.25f * c.frame);
	}
}

// A sequence read without a sheet has no frames: it shows the whole sheet, as a missing one does.
TEST_F(AnimClock, ASequenceWithoutFramesShowsTheWholeSheetLikeAMissingOne)
{
	NAnimComponent* anim = Anim("<Anim><Sequence Name='Idle' Duration='1' Loop='TRUE' StartPlaying='true'>"
	                            "<Frame X='0' Y='0' W='16' H='16' DX='4'/><Mod NX='1' OX='8'/></Sequence></Anim>");
	const AnimSequence& idle = anim->sequences[NHashedString("Idle")];
	EXPECT_EQ(idle.frames.count, 0u);
	EXPECT_EQ(idle.mods.count, 0u);
	// Written as TRUE in the definition, so the flag is read whatever its case.
	EXPECT_TRUE(idle.loop);
	for (const char* current : {"Idle", "Missing"})
	{
		SCOPED_TRACE(current);
		anim->Play(NHashedString(current));
		anim->Advance(0.75f);
		EXPECT_EQ(anim->GetCurrSeqFrame(), 0);
		EXPECT_EQ(anim->GetSeqCoords(), NVec2(0.0f, 0.0f));
		EXPECT_EQ(anim->GetSeqDims(), NVec2(1.0f, 1.0f));
		EXPECT_EQ(anim->GetTextureMatrix(), NMat4());
	}
}

TEST_F(AnimClock, TheTextureMatrixScalesThenMovesOntoTheFrame)
{
	NAnimComponent* anim = Anim("<Anim/>");
	Give(anim, "Walk", 4, 1.0f, true);
	anim->Play(NHashedString("Walk"));
	anim->elapsed = 0.5f;
	const NMat4 matrix = anim->GetTextureMatrix();
	// Half of a one-second pass over four frames is frame 2, at (0.5, 0.5) and 0.25 by 0.5 in
	// size. The size stands at elements 0 and 5, the offset at 12 and 13. Moving before scaling
	// would shrink the offset to (0.125, 0.25).
	const float expected[16] = {0.25f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 1, 0, 0.5f, 0.5f, 0, 1};
	for (int i = 0; i < 16; ++i)
		EXPECT_EQ(matrix.m[i], expected[i]) << "element " << i;
}

// The strip set-up's two rows: the lower one shows unless the entity moves right.
TEST_F(AnimClock, AStripOfTwoRowsShowsTheLowerRowUnlessMovingRight)
{
	NAnimComponent* anim = Anim("<Spatial/><Anim/>");
	anim->HACK_StripSheetFixup(4, 1.0f, true, false);
	// The strip set-up stores its sequence under the default, empty name.
	const AnimSequence& strip = anim->sequences[NHashedString()];
	ASSERT_EQ(strip.frames.count, 4u);
	for (int i = 0; i < 4; ++i)
	{
		EXPECT_EQ(strip.frames[i].u, 0.25f * i);
		// The frames themselves lie in the upper row. The 0.5 expected below is added when the
		// coordinates are asked for, so it can change with the velocity and no frame is rewritten.
		EXPECT_EQ(strip.frames[i].v, 0.0f);
		EXPECT_EQ(strip.frames[i].w, 0.25f);
		EXPECT_EQ(strip.frames[i].h, 0.5f);
	}
	EXPECT_TRUE(anim->playing);
	EXPECT_TRUE(strip.loop);
	NSpatialComponent* spatial = anim->owner->GetComponent<NSpatialComponent>();
	const struct
	{
		NVec3 velocity;
		float v;
	} cases[] = {{NVec3(0, 0, 0), 0.5f}, {NVec3(-3, 0, 0), 0.5f}, {NVec3(3, 4, 0), 0.0f}, {NVec3(0, 5, 0), 0.5f}};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.velocity.x);
		spatial->currentState.velocity = c.velocity;
		EXPECT_EQ(anim->GetSeqCoords().y, c.v);
	}
}

TEST_F(AnimClock, ANegativeStripCountMakesNoFrames)
{
	NAnimComponent* anim = Anim("<Anim/>");
	anim->HACK_StripSheetFixup(-3, 1.0f, true, true);
	const AnimSequence& strip = anim->sequences[NHashedString()];
	EXPECT_EQ(strip.frames.count, 0u);
	// The row modifier is added although there are no frames for it. The identity matrix at the
	// end shows that it moves nothing while the sequence is empty.
	EXPECT_EQ(strip.mods.count, 1u);
	EXPECT_FALSE(anim->playing) << "held";
	anim->Play(NHashedString());
	anim->Advance(2.5f);
	EXPECT_EQ(anim->GetTextureMatrix(), NMat4());
}

TEST_F(AnimClock, ModifiersJoinOnlyExistingSequences)
{
	NAnimComponent* anim = Anim("<Anim/>");
	Give(anim, "Walk", 1, 1.0f, true);
	anim->AddMod(NHashedString("Walk"), AnimMod{2.0f, 0.0f, -1.0f, 0.125f, 0.0f});
	anim->AddMod(NHashedString("Run"), AnimMod{});
	EXPECT_EQ(anim->sequences[NHashedString("Walk")].mods[0].nx, 2.0f) << "kept as given";
	// The modifier for the unknown name was dropped and made no sequence of its own.
	EXPECT_EQ(anim->sequences.count, 1u);
	anim->Play(NHashedString("Walk"));
	// The single frame starts at 0, so the 0.125 is the modifier's offset.
	EXPECT_EQ(anim->GetSeqCoords().x, 0.125f);
}

TEST_F(AnimClock, TheLastSequenceThatStartsPlayingIsCurrentAndUnnamedOnesShareOneName)
{
	NAnimComponent* anim = Anim("<Anim><Sequence Duration='1'/><Sequence Duration='2' StartPlaying='True'/>"
	                            "<Sequence Name='B' StartPlaying='true'/><Sequence Name='C' Duration='0.5'/></Anim>");
	// Four nodes give three sequences: the second unnamed node takes the first one's place, and
	// its duration of 2 is the one found.
	EXPECT_EQ(anim->sequences.count, 3u);
	EXPECT_EQ(anim->sequences[NHashedString()].duration, 2.0f);
	EXPECT_EQ(anim->currentSequence, NHashedString("B"));
	EXPECT_TRUE(anim->playing);
}

// The render tick list advances the clock; the game step list does not.
TEST_F(AnimClock, OnlyRenderTicksAdvanceAPlayingSequence)
{
	NAnimComponent* anim = Anim("<Anim/>");
	Give(anim, "Walk", 4, 1.0f, true);
	Step(4);
	anim->Play(NHashedString("Walk"));
	Step(4);
	EXPECT_EQ(anim->elapsed, 0.0f);
	// The step comes from the game's delta, not from Render's argument, which stays 0 while the
	// clock moves by 0.25.
	game.gameDelta = 0.25f;
	Render(0.0f);
	EXPECT_EQ(anim->elapsed, 0.25f);
	anim->playing = false;
	Render(0.0f);
	EXPECT_EQ(anim->elapsed, 0.25f);
}

// Each end runs the current sequence's "Finished" nodes; a node that plays another sequence hands
// the remaining indices to that one's nodes, and one that strips the entity stops the walk.
TEST_F(AnimClock, FinishedNodesRunOnceFromTheSequenceCurrentAtEachIndex)
{
	const struct
	{
		const char* label;
		const char* firstFinished;
		std::vector<std::string> lines;
		const char* current;
	} cases[] = {
	    {"both nodes", "<Action Text='record first'/>", {"record|first", "record|second"}, "Once"},
	    {"handed over", "<Action Text='anim Self play Next'/>", {"record|next|second"}, "Next"},
	    {"stripped", "<Action Text='strip'/>", {}, nullptr},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.label);
		TestActions::Reset();
		NAnimComponent* anim =
		    Anim(std::string("<Anim><Sequence Name='Once' Duration='1' StartPlaying='true'><Finished>") +
		         c.firstFinished +
		         "</Finished><Finished><Action Text='record second'/></Finished></Sequence>"
		         "<Sequence Name='Next' Duration='1'><Finished><Action Text='record next first'/></Finished>"
		         "<Finished><Action Text='record next second'/></Finished></Sequence></Anim>");
		// Taken before the step, because the strip action removes the component and leaves anim
		// dangling. In that case only the entity may be used afterwards.
		NEntity* entity = anim->owner;
		anim->Advance(1.25f);
		EXPECT_EQ(TestActions::Lines(), c.lines);
		if (c.current)
			EXPECT_EQ(anim->currentSequence, NHashedString(c.current));
		else
			EXPECT_EQ(entity->GetComponent<NAnimComponent>(), nullptr);
	}
}

TEST_F(AnimClock, TheAnimActionPlaysOnlyWithThePlayVerb)
{
	NAnimComponent* anim = Anim("<Anim/>");
	Give(anim, "Spin", 2, 1.0f, true);
	const struct
	{
		const char* line;
		// A null name means that the line must change nothing. The last line differs in case from
		// both the verb and the sequence name and still plays it.
		const char* current;
	} cases[] = {{"anim Self stop Spin", nullptr}, {"anim Self play", nullptr}, {"anim Self PLAY spin", "Spin"}};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.line);
		// The cases share one component, so what an earlier line may have started is cleared
		// first.
		anim->currentSequence = NHashedString();
		anim->playing = false;
		NLogicCore::Action(NString(c.line), anim->owner->GetHandle(), NHandle());
		EXPECT_EQ(anim->currentSequence, c.current ? NHashedString(c.current) : NHashedString());
		EXPECT_EQ(anim->playing, c.current != nullptr);
	}
}
} // namespace
