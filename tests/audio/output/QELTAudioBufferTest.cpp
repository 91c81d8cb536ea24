/*
 * Checks the ring buffer that sounds write into and the mixer plays from: how a lock maps onto the
 * ring, what a duplicate takes over, how a release changes the active list, and how volume and pan
 * are bounded. Each test starts with one filled buffer, which tear-down releases. A test that
 * makes more buffers must release them itself, because the active list has to be empty at the end.
 * Locks come in pairs with unlocks, as a buffer allows one lock at a time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "MixerOutput.h"
#include "QELTAudioBuffer.h"
#include "QELTAudioMixer.h"
#include "WavFixtures.h"

namespace
{
// In 16-bit stereo this is 1024 frames of 4 bytes.
const uint32_t SIZE = 4096;

class AudioBuffer : public testing::Test
{
protected:
	void SetUp() override
	{
		// Comes before the buffer is made, since a new buffer enters the mixer's active list.
		QELTAudioMixer().Init();
		buffer = MixerOutput::MakeBuffer(2, 16, 44100, WavFixtures::Numbered(SIZE));
	}

	void TearDown() override
	{
		QELTAudioBuffer::Release(buffer);
		EXPECT_EQ(QELTAudioMixer::ActiveBuffers.count, 0u);
	}

	QELTAudioBuffer* buffer = nullptr;
};

// A region that runs past the end goes on at the first byte. At offset 4056 a lock of 100 bytes
// gets 40 up to the end and 60 from the start.
TEST_F(AudioBuffer, LockGivesOneOrTwoRegionsSplitWhereTheRingWraps)
{
	struct Case
	{
		uint32_t offset;
		uint32_t length;
		uint32_t flags;
		uint32_t writePosition;
		uint32_t firstStart;
		uint32_t firstLength;
		uint32_t secondLength;
	};
	// LOCK_ENTIRE overrides the length: from offset 123 it gives 3973 and 123 bytes.
	// LOCK_FROM_WRITE_POSITION overrides the offset, so 7 becomes 2048. Offsets wrap, 4106 to 10,
	// and lengths are cut to the ring, so 12288 bytes from 100 give 3996 and 100.
	const Case cases[] = {
	    {SIZE - 40, 100, 0, 0, SIZE - 40, 40, 60},
	    {10, 100, 0, 0, 10, 100, 0},
	    {0, SIZE, 0, 0, 0, SIZE, 0},
	    {123, 0, QELTAudioBuffer::LOCK_ENTIRE, 0, 123, SIZE - 123, 123},
	    {7, 50, QELTAudioBuffer::LOCK_FROM_WRITE_POSITION, 2048, 2048, 50, 0},
	    {0, 0, QELTAudioBuffer::LOCK_ENTIRE | QELTAudioBuffer::LOCK_FROM_WRITE_POSITION, 1000, 1000,
	     SIZE - 1000, 1000},
	    // The write position may stand at the very end: that is the start again.
	    {0, 10, QELTAudioBuffer::LOCK_FROM_WRITE_POSITION, SIZE, 0, 10, 0},
	    // Out-of-range requests are brought inside the ring.
	    {SIZE + 10, 20, 0, 0, 10, 20, 0},
	    {100, 3 * SIZE, 0, 0, 100, SIZE - 100, 100},
	};
	for (const Case& c : cases)
	{
		buffer->SetCurrentPosition(c.writePosition);
		void* first = nullptr;
		void* second = nullptr;
		uint32_t firstLength = 0;
		uint32_t secondLength = 0;
		ASSERT_TRUE(buffer->Lock(c.offset, c.length, first, firstLength, second, secondLength, c.flags));
		const unsigned char* data = buffer->GetData();
		EXPECT_EQ(first, data + c.firstStart) << "offset " << c.offset << " length " << c.length;
		EXPECT_EQ(firstLength, c.firstLength) << "offset " << c.offset << " length " << c.length;
		// The second region starts at the ring's first byte, or is null when the lock did not
		// wrap.
		EXPECT_EQ(second, c.secondLength > 0 ? data : nullptr) << "offset " << c.offset;
		EXPECT_EQ(secondLength, c.secondLength) << "offset " << c.offset << " length " << c.length;
		// Needed on each round, or the next case's lock would be refused.
		buffer->Unlock(first, firstLength, second, secondLength);
	}
}

TEST_F(AudioBuffer, SecondLockIsRefusedUntilTheFirstIsUnlocked)
{
	void* first = nullptr;
	void* second = nullptr;
	uint32_t firstLength = 0;
	uint32_t secondLength = 0;
	ASSERT_TRUE(buffer->Lock(0, 16, first, firstLength, second, secondLength, 0));
	// Recognisable values, so that a refused lock is seen to leave all four of the caller's
	// variables alone.
	void* otherFirst = &firstLength;
	void* otherSecond = &secondLength;
	uint32_t otherFirstLength = 77;
	uint32_t otherSecondLength = 88;
	EXPECT_FALSE(buffer->Lock(0, 16, otherFirst, otherFirstLength, otherSecond, otherSecondLength, 0));
	EXPECT_EQ(otherFirst, &firstLength);
	EXPECT_EQ(otherSecond, &secondLength);
	EXPECT_EQ(otherFirstLength, 77u);
	EXPECT_EQ(otherSecondLength, 88u);
	buffer->Unlock(first, firstLength, second, secondLength);
	EXPECT_TRUE(buffer->Lock(0, 16, otherFirst, otherFirstLength, otherSecond, otherSecondLength, 0));
	buffer->Unlock(otherFirst, otherFirstLength, otherSecond, otherSecondLength);
}

// A ring of no bytes has no place for offset 3 or the write position, yet the lock succeeds and
// needs its unlock like any other.
TEST_F(AudioBuffer, EmptyBufferLocksAsEmptyRegions)
{
	QELTAudioBuffer* empty = MixerOutput::MakeBuffer(1, 8, 8000, "");
	void* first = nullptr;
	// Set to something other than null and zero, so the results below must come from the lock.
	void* second = &first;
	uint32_t firstLength = 5;
	uint32_t secondLength = 5;
	EXPECT_TRUE(empty->Lock(3, 10, first, firstLength, second, secondLength,
	                        QELTAudioBuffer::LOCK_FROM_WRITE_POSITION));
	EXPECT_EQ(firstLength, 0u);
	EXPECT_EQ(second, nullptr);
	EXPECT_EQ(secondLength, 0u);
	empty->Unlock(first, firstLength, second, secondLength);
	QELTAudioBuffer::Release(empty);
}

TEST_F(AudioBuffer, DuplicateCopiesContentAndFormatWithAFreshPlayState)
{
	// Volume, pan, position and playing state are all moved off their defaults; any of them
	// carried into the copy would show.
	buffer->SetVolume(0.25f);
	buffer->SetPan(-0.5f);
	buffer->SetCurrentPosition(100);
	buffer->Play(true);
	QELTAudioBuffer* copy = QELTAudioBuffer::CreateDuplicate(buffer);
	EXPECT_EQ(std::string((const char*)copy->GetData(), copy->GetSize()), WavFixtures::Numbered(SIZE));
	EXPECT_EQ(copy->GetFormat().channels, 2u);
	EXPECT_EQ(copy->GetFormat().bitsPerSample, 16u);
	EXPECT_EQ(copy->GetFormat().samplesPerSecond, 44100u);
	EXPECT_EQ(copy->GetVolume(), 1.0f);
	EXPECT_EQ(copy->GetPan(), 0.0f);
	// Starting at 1 makes sure the zeros are written by the calls.
	uint32_t play = 1;
	uint32_t write = 1;
	uint32_t status = 1;
	copy->GetCurrentPosition(play, write);
	copy->GetStatus(status);
	EXPECT_EQ(play, 0u);
	EXPECT_EQ(write, 0u);
	EXPECT_EQ(status, 0u);
	QELTAudioBuffer::Release(copy);
}

TEST_F(AudioBuffer, ReleaseTakesOnlyThatBufferOutOfTheActiveListInOrder)
{
	// The one released first stands in the middle of the list, so the third must move up from
	// index 2 to 1 while the first stays.
	QELTAudioBuffer* second = QELTAudioBuffer::CreateDuplicate(buffer);
	QELTAudioBuffer* third = QELTAudioBuffer::CreateDuplicate(buffer);
	ASSERT_EQ(QELTAudioMixer::ActiveBuffers.count, 3u);
	QELTAudioBuffer::Release(second);
	ASSERT_EQ(QELTAudioMixer::ActiveBuffers.count, 2u);
	EXPECT_EQ(QELTAudioMixer::ActiveBuffers[0], buffer);
	EXPECT_EQ(QELTAudioMixer::ActiveBuffers[1], third);
	QELTAudioBuffer::Release(third);
	// Releasing null is allowed and leaves the list as it is.
	QELTAudioBuffer::Release(nullptr);
	EXPECT_EQ(QELTAudioMixer::ActiveBuffers.count, 1u);
}

TEST_F(AudioBuffer, VolumeAndPanAreClampedAndNotANumberIsSilentOrLeft)
{
	const float nan = std::numeric_limits<float>::quiet_NaN();
	const float inf = std::numeric_limits<float>::infinity();
	struct Case
	{
		float given;
		float volume;
		float pan;
	};
	// One number goes to both setters because their ranges differ: volume lies in 0 to 1 and pan
	// in -1 to 1, so -0.5 is silent as a volume but kept as a pan. Not-a-number ends at the lower
	// bound of each.
	const Case cases[] = {
	    {0.5f, 0.5f, 0.5f},   {-0.5f, 0.0f, -0.5f}, {3.0f, 1.0f, 1.0f},
	    {-3.0f, 0.0f, -1.0f}, {inf, 1.0f, 1.0f},    {nan, 0.0f, -1.0f},
	};
	for (const Case& c : cases)
	{
		buffer->SetVolume(c.given);
		buffer->SetPan(c.given);
		EXPECT_EQ(buffer->GetVolume(), c.volume) << c.given;
		EXPECT_EQ(buffer->GetPan(), c.pan) << c.given;
	}
}
} // namespace
