#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "DiskOutput.h"
#include "IndexedWav.h"
#include "NStreamMgr.h"
#include "PackFixtures.h"
#include "TestFiles.h"
#include "WaitFor.h"

// Streamed WAVs on a real device and the real music thread: SDL's disk driver keeps every frame the
// device was handed.

namespace
{
// Frames of the ring: 0.5 s, refilled once a tenth of it has played, so the thread may run late by
// most of a ring before anything is lost.
const uint32_t RING = 22050;
// Two rings and a bit: the data wraps the ring unevenly.
const uint32_t FRAMES = 2 * RING + 4410;

class WaveDiskOutput : public DiskOutput
{
protected:
	// Plays the file looping or not from a content pack or the content folder until the device has
	// been handed the given number of frames after the first one heard; answers the data frames
	// the device was handed from that first one on (-1 for silence).
	std::vector<long> PlayThrough(bool fromPack, bool loop, size_t frames)
	{
		Mgr()->SetStreamLength(0.5f);
		Mgr()->SetStreamUpdatePercent(0.1f);
		NUtilVector<NHashedString> warnings;
		Mgr()->init(nullptr, warnings);
		EXPECT_TRUE(Mgr()->HasDevice()) << SDL_GetError();
		std::string const pack = folder.File("music.npk");
		if (fromPack)
		{
			EXPECT_TRUE(PackFixtures::BuildPack(
			    pack, {{"intro.bin", "intro"}, {"music.wav", IndexedWav::File(FRAMES)}}));
			NStreamMgr::GetInstance()->AddSourcePack(pack.c_str());
		}
		else
		{
			content.Write("music.wav", IndexedWav::File(FRAMES));
		}
		NAudioInterface* music = Mgr()->LoadSound("music.wav", NHashedString("Music"), gNullStr, true);
		EXPECT_NE(music, nullptr);
		if (music)
			music->Play(loop);
		Mgr()->postinit();
		auto handed = [&]
		{
			std::string const raw = ReadBytes(folder.File("out.raw"));
			for (size_t frame = 0; frame < raw.size() / 4; ++frame)
			{
				if (raw[4 * frame] != 0 || raw[4 * frame + 1] != 0)
					return raw.size() / 4 >= frame + frames;
			}
			return false;
		};
		EXPECT_TRUE(WaitFor(handed));
		Mgr()->deinit();
		if (fromPack)
			NStreamMgr::GetInstance()->RemoveSourcePack(pack.c_str());
		std::vector<long> heard = IndexedWav::Indices(Frames());
		size_t start = 0;
		while (start < heard.size() && heard[start] == -1)
			++start;
		heard.erase(heard.begin(), heard.begin() + start);
		return heard;
	}

	// The data counted on from its start, over and over, for as long as it was heard; then silence
	// once the sound was gone.
	static void ExpectLooped(const std::vector<long>& heard)
	{
		size_t end = 0;
		while (end < heard.size() && heard[end] != -1)
			++end;
		ASSERT_GT(end, 2 * (size_t)FRAMES);
		EXPECT_EQ(std::vector<long>(heard.begin(), heard.begin() + end),
		          IndexedWav::Counting(0, end, FRAMES));
		EXPECT_EQ(std::vector<long>(heard.begin() + end, heard.end()),
		          std::vector<long>(heard.size() - end, -1));
	}

	// The whole data once, then only silence.
	static void ExpectOnce(const std::vector<long>& heard)
	{
		ASSERT_GT(heard.size(), (size_t)FRAMES + RING);
		EXPECT_EQ(std::vector<long>(heard.begin(), heard.begin() + FRAMES),
		          IndexedWav::Counting(0, FRAMES, FRAMES));
		EXPECT_EQ(std::vector<long>(heard.begin() + FRAMES, heard.end()),
		          std::vector<long>(heard.size() - FRAMES, -1));
	}
};

TEST_F(WaveDiskOutput, ALoopingStreamFromAPackWrapsSeamlessly)
{
	ExpectLooped(PlayThrough(true, true, 2 * FRAMES + RING));
}

TEST_F(WaveDiskOutput, ALoopingStreamFromAFolderWrapsSeamlessly)
{
	ExpectLooped(PlayThrough(false, true, 2 * FRAMES + RING));
}

TEST_F(WaveDiskOutput, AStreamFromAPackThatStopsAtItsEndIsHeardWhole)
{
	ExpectOnce(PlayThrough(true, false, FRAMES + 2 * RING));
}

TEST_F(WaveDiskOutput, AStreamFromAFolderThatStopsAtItsEndIsHeardWhole)
{
	ExpectOnce(PlayThrough(false, false, FRAMES + 2 * RING));
}
} // namespace
