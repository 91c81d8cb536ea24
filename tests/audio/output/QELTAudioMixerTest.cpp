/*
 * Calls the mixer's device callback directly and checks the samples and positions it leaves: frame
 * order, rate and format conversion, volume and pan, clamped sums, and how one-shots and loops
 * end. No device is needed, as each Mix call is one block and time passes only through these
 * calls. Sources are mostly ramps, so an output value tells which source frame was read. All
 * playing buffers are summed, so a test that plays several in turn has to stop each one or let it
 * end before it checks the next.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "MixerOutput.h"
#include "QELTAudioBuffer.h"
#include "QELTAudioMixer.h"
#include "WavFixtures.h"

using MixerOutput::Frame;
using MixerOutput::Mix;
using WavFixtures::U16;

namespace
{
// In output frames, which are 4 bytes each.
const uint32_t BLOCK = 1024;

// 16-bit mono samples 1, 2, 3...: output frame values name the source frame they came from.
std::string Ramp16(uint32_t frames)
{
	// Counting from 1 keeps the first frame apart from silence, which is 0.
	std::string bytes;
	for (uint32_t i = 0; i < frames; ++i)
		bytes += U16((uint16_t)(i + 1));
	return bytes;
}

// Buffers made through Make belong to the fixture and are released at tear-down even if a test
// fails half-way.
class Mixer : public testing::Test
{
protected:
	void SetUp() override
	{
		QELTAudioMixer().Init();
		ASSERT_EQ(QELTAudioMixer::ActiveBuffers.count, 0u);
	}

	void TearDown() override
	{
		for (QELTAudioBuffer* buffer : made)
			QELTAudioBuffer::Release(buffer);
		EXPECT_EQ(QELTAudioMixer::ActiveBuffers.count, 0u);
	}

	QELTAudioBuffer* Make(uint32_t channels, uint32_t bits, uint32_t rate, const std::string& bytes)
	{
		made.push_back(MixerOutput::MakeBuffer(channels, bits, rate, bytes));
		return made.back();
	}

	static uint32_t Status(QELTAudioBuffer* buffer)
	{
		// Neither of the two states checked for, 0 stopped and 1 playing, so a call that writes
		// nothing would show.
		uint32_t status = 7;
		buffer->GetStatus(status);
		return status;
	}

	static uint32_t PlayPosition(QELTAudioBuffer* buffer)
	{
		uint32_t play = 0;
		uint32_t write = 0;
		buffer->GetCurrentPosition(play, write);
		return play;
	}

	std::vector<QELTAudioBuffer*> made;
};

// Ends inside a block: 1024 frames go into the first and 1500 - 1024 = 476 into the second, with
// silence after them. The buffer then stops and is rewound to 0.
TEST_F(Mixer, OneShotPlaysEveryFrameOnceAcrossBlocksThenFallsSilent)
{
	// 3000 bytes of 16-bit mono: 1500 frames, so the second block holds the last 476.
	QELTAudioBuffer* buffer = Make(1, 16, 44100, Ramp16(1500));
	buffer->Play(false);

	std::vector<Frame> first = Mix(BLOCK);
	for (uint32_t i = 0; i < BLOCK; ++i)
		ASSERT_EQ(first[i], (Frame{(int)i + 1, (int)i + 1})) << "frame " << i;
	EXPECT_EQ(Status(buffer), 1u);

	std::vector<Frame> second = Mix(BLOCK);
	for (uint32_t i = 0; i < 476; ++i)
		ASSERT_EQ(second[i], (Frame{(int)(BLOCK + i + 1), (int)(BLOCK + i + 1)})) << "frame " << i;
	for (uint32_t i = 476; i < BLOCK; ++i)
		ASSERT_EQ(second[i], (Frame{0, 0})) << "frame " << i;
	EXPECT_EQ(Status(buffer), 0u);
	EXPECT_EQ(PlayPosition(buffer), 0u);

	for (const Frame& frame : Mix(BLOCK))
		ASSERT_EQ(frame, (Frame{0, 0}));
}

// After a block the play position takes the value the write position had before it, so it trails
// by one block: 0 after the first, one advance after the second.
TEST_F(Mixer, BlocksAdvanceByTheSourceFramesTheyConsume)
{
	struct Case
	{
		uint32_t rate;
		uint32_t channels;
		uint32_t bits;
		uint32_t advance; // bytes per block of 1024 output frames
	};
	// The advance is the source frames used times the frame size. At 11025 Hz, 1024 output frames
	// use 256 source frames, which at 4 bytes make 1024; 24-bit mono at full rate gives 1024 * 3 =
	// 3072.
	const Case cases[] = {
	    {44100, 1, 16, 2048},
	    {22050, 1, 16, 1024},
	    {22050, 2, 8, 1024},
	    {11025, 2, 16, 1024},
	    // Formats the mixer does not play still move on.
	    {44100, 1, 24, 3072},
	};
	for (const Case& c : cases)
	{
		// Long enough that two blocks of the largest advance, 6144 bytes, never reach the end.
		QELTAudioBuffer* buffer = Make(c.channels, c.bits, c.rate, std::string(20000, '\0'));
		buffer->Play(false);
		Mix(BLOCK);
		uint32_t play = 1;
		uint32_t write = 0;
		buffer->GetCurrentPosition(play, write);
		EXPECT_EQ(play, 0u) << c.rate << " Hz " << c.bits << " bits";
		EXPECT_EQ(write, c.advance) << c.rate << " Hz " << c.bits << " bits";
		Mix(BLOCK);
		buffer->GetCurrentPosition(play, write);
		EXPECT_EQ(play, c.advance) << c.rate << " Hz " << c.bits << " bits";
		buffer->Stop();
	}
}

TEST_F(Mixer, HalfRateBufferReadsEachSourceFrameTwice)
{
	QELTAudioBuffer* buffer = Make(1, 16, 22050, Ramp16(2000));
	buffer->Play(false);
	std::vector<Frame> out = Mix(BLOCK);
	for (uint32_t i = 0; i < BLOCK; ++i)
		ASSERT_EQ(out[i].left, (int)(i / 2 + 1)) << "frame " << i;
	out = Mix(BLOCK);
	// The first block used 512 source frames, so the second goes on with sample 513.
	EXPECT_EQ(out[0].left, 513);
}

// 8-bit samples are unsigned around 128 and are scaled by 256: 255 gives 127 * 256 = 32512 and 64
// gives -16384. Mono goes to both sides. The 32-bit and three-channel cases hold non-zero bytes
// but must come out silent.
TEST_F(Mixer, FormatsDecodeToSignedSixteenBitPairs)
{
	struct Case
	{
		uint32_t channels;
		uint32_t bits;
		std::string bytes;
		Frame expected;
	};
	const Case cases[] = {
	    {1, 8, std::string(1, (char)128), {0, 0}},
	    {1, 8, std::string(1, (char)255), {32512, 32512}},
	    {1, 8, std::string(1, (char)0), {-32768, -32768}},
	    {2, 8, std::string{(char)192, (char)64}, {16384, -16384}},
	    {1, 16, U16(0x8000), {-32768, -32768}},
	    {2, 16, U16(1234) + U16((uint16_t)-4321), {1234, -4321}},
	    {1, 32, std::string(4, (char)0x40), {0, 0}},
	    {3, 16, std::string(6, (char)0x40), {0, 0}},
	};
	for (const Case& c : cases)
	{
		QELTAudioBuffer* buffer = Make(c.channels, c.bits, 44100, c.bytes);
		buffer->Play(true);
		EXPECT_EQ(Mix(1)[0], c.expected) << c.channels << " channels, " << c.bits << " bits";
		// A looping buffer left running would be added into the next case's frame.
		buffer->Stop();
	}
}

// Pan lowers the side it moves away from and leaves the other at full volume. At volume 0.5 and
// pan -0.5 the left is 1000 * 0.5 = 500 and the right 500 * 0.5 = 250. Out-of-range settings act
// as their nearest bound.
TEST_F(Mixer, VolumeAndPanScaleEachSide)
{
	struct Case
	{
		float volume;
		float pan;
		Frame expected;
	};
	const Case cases[] = {
	    {1.0f, 0.0f, {1000, 1000}}, {0.5f, 0.0f, {500, 500}},   {1.0f, -1.0f, {1000, 0}},
	    {1.0f, 1.0f, {0, 1000}},    {1.0f, 0.5f, {500, 1000}},  {1.0f, -0.25f, {1000, 750}},
	    {0.5f, -0.5f, {500, 250}},  {2.0f, 0.0f, {1000, 1000}}, {1.0f, -3.0f, {1000, 0}},
	};
	// One frame, looped, gives the same source sample for each case.
	QELTAudioBuffer* buffer = Make(1, 16, 44100, U16(1000));
	buffer->Play(true);
	for (const Case& c : cases)
	{
		buffer->SetVolume(c.volume);
		buffer->SetPan(c.pan);
		EXPECT_EQ(Mix(1)[0], c.expected) << "volume " << c.volume << " pan " << c.pan;
	}
}

// The sums would be 60000 and -60000, which stop at the ends of the 16-bit range; wrapped, they
// would change sign.
TEST_F(Mixer, SumsClampInsteadOfWrapping)
{
	QELTAudioBuffer* high = Make(2, 16, 44100, U16(30000) + U16((uint16_t)-30000));
	QELTAudioBuffer* low = Make(2, 16, 44100, U16(30000) + U16((uint16_t)-30000));
	high->Play(true);
	low->Play(true);
	EXPECT_EQ(Mix(1)[0], (Frame{32767, -32768}));
	// With one buffer silent the other comes through unchanged, so the clamping has not altered
	// the source.
	low->SetVolume(0.0f);
	EXPECT_EQ(Mix(1)[0], (Frame{30000, -30000}));
}

// 1024 frames are ten rounds of 100 and 24 more, so a loop that simply carried on would open the
// next block with 25 instead of 1.
TEST_F(Mixer, LoopSmallerThanABlockStartsEveryBlockAtItsFirstFrame)
{
	QELTAudioBuffer* buffer = Make(1, 16, 44100, Ramp16(100));
	buffer->Play(true);
	for (int block = 0; block < 3; ++block)
	{
		std::vector<Frame> out = Mix(BLOCK);
		for (uint32_t i = 0; i < BLOCK; ++i)
			ASSERT_EQ(out[i].left, (int)(i % 100 + 1)) << "block " << block << " frame " << i;
	}
	EXPECT_EQ(Status(buffer), 1u);
}

TEST_F(Mixer, WrappedWritePositionEndsAOneShotAndRestartsALoop)
{
	// Exactly two blocks long: no frame runs past the end, so only the wrap tells it is over.
	QELTAudioBuffer* once = Make(1, 16, 44100, Ramp16(2 * BLOCK));
	// Stays idle until the one-shot has ended, so the two are never summed.
	QELTAudioBuffer* looped = Make(1, 16, 44100, Ramp16(2 * BLOCK));
	once->Play(false);
	Mix(BLOCK);
	std::vector<Frame> second = Mix(BLOCK);
	EXPECT_EQ(second[BLOCK - 1].left, (int)(2 * BLOCK));
	// All samples have been played but the buffer still counts as playing; the next block finds
	// the wrapped position, stays silent and stops it.
	EXPECT_EQ(Status(once), 1u);
	EXPECT_EQ(Mix(BLOCK)[0], (Frame{0, 0}));
	EXPECT_EQ(Status(once), 0u);

	looped->Play(true);
	Mix(BLOCK);
	Mix(BLOCK);
	EXPECT_EQ(Mix(BLOCK)[0].left, 1);
}

TEST_F(Mixer, FramesArePlayedOnlyWhenAllTheirBytesLieInsideTheData)
{
	// 3 frames and one stray byte: the stray byte is never read as half a frame.
	std::string odd = Ramp16(3) + std::string(1, (char)0x7F);
	// Seven bytes: a fourth frame would need an eighth.
	QELTAudioBuffer* once = Make(1, 16, 44100, odd);
	once->Play(false);
	std::vector<Frame> out = Mix(8);
	EXPECT_EQ(out[2], (Frame{3, 3}));
	EXPECT_EQ(out[3], (Frame{0, 0}));
	EXPECT_EQ(Status(once), 0u);

	// Looped, the partial frame at the end plays as silence and the loop goes on.
	QELTAudioBuffer* looped = Make(2, 16, 44100, U16(5) + U16(6) + std::string(3, (char)0x7F));
	looped->Play(true);
	out = Mix(3);
	EXPECT_EQ(out[0], (Frame{5, 6}));
	EXPECT_EQ(out[1], (Frame{0, 0}));
	EXPECT_EQ(Status(looped), 1u);
}

// With no frame to play, a one-shot is over in its first blocks, while a loop has no end and keeps
// its playing state.
TEST_F(Mixer, EmptyBuffersPlayNothingAndOneShotsStop)
{
	QELTAudioBuffer* looped = Make(1, 16, 44100, "");
	QELTAudioBuffer* once = Make(2, 8, 22050, "");
	looped->Play(true);
	once->Play(false);
	for (int block = 0; block < 2; ++block)
	{
		for (const Frame& frame : Mix(BLOCK))
			ASSERT_EQ(frame, (Frame{0, 0}));
	}
	EXPECT_EQ(Status(looped), 1u);
	EXPECT_EQ(Status(once), 0u);
}

TEST_F(Mixer, StoppedBuffersAreSkippedAndResumeWhereTheyStopped)
{
	QELTAudioBuffer* buffer = Make(1, 16, 44100, Ramp16(4 * BLOCK));
	Make(1, 16, 44100, Ramp16(10)); // idle: never started
	buffer->Play(false);
	Mix(BLOCK);
	buffer->Stop();
	for (const Frame& frame : Mix(BLOCK))
		ASSERT_EQ(frame, (Frame{0, 0}));
	// Stopping keeps the position, so the second start goes on with frame 1024, sample 1025, as if
	// the silent block had not been.
	buffer->Play(false);
	EXPECT_EQ(Mix(BLOCK)[0].left, (int)BLOCK + 1);
	// Moving the position of a playing buffer takes effect with the next block.
	buffer->SetCurrentPosition(0);
	EXPECT_EQ(Mix(BLOCK)[0].left, 1);
}

// Length 3 is less than one frame, and 4097 is 1024 frames and one byte.
TEST_F(Mixer, EveryOutputByteIsWrittenWhateverTheLength)
{
	// Nothing playing: silence, including the bytes of a last partial frame.
	for (int len : {0, 3, 4, 4097})
	{
		// The extra byte at the end must keep its value, which shows that the callback stays
		// within the given length.
		std::vector<uint8_t> bytes(len + 1, 0xA5);
		QELTAudioMixer::MixerFunc(nullptr, bytes.data(), len);
		for (int i = 0; i < len; ++i)
			ASSERT_EQ(bytes[i], 0) << "length " << len << " byte " << i;
		EXPECT_EQ(bytes[len], 0xA5) << "length " << len;
	}
}
} // namespace
