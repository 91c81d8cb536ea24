#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "FreshAudioMgr.h"
#include "IndexedWav.h"
#include "LogCapture.h"
#include "NOfflineAudio.h"
#include "NStreamMgr.h"
#include "NStreamingAudioMgr.h"
#include "NStreamingAudio_Wave.h"
#include "NWaveFile.h"
#include "PackFixtures.h"
#include "QELTAudioBuffer.h"
#include "TempFolder.h"

// Streamed WAVs heard through the offline device, which runs the music thread's passes and the
// device's blocks by hand on the test's thread, so every frame is exact.

namespace
{
using IndexedWav::Counting;
using IndexedWav::Indices;

// Frames of the ring at the default stream length of 0.5 s.
const uint32_t RING = 22050;

enum class Source
{
	Folder,
	Pack
};

const char* Named(Source source)
{
	return source == Source::Folder ? "folder" : "pack";
}

class WaveStream : public FreshAudioMgr
{
protected:
	void TearDown() override
	{
		Unload();
		FreshAudioMgr::TearDown();
	}

	// Puts the file into a content folder or a content pack and loads it streamed. Every case uses
	// a name of its own: the folder keeps its files from case to case.
	NStreamingAudio_Wave* Load(Source source, const std::string& file, const std::string& bytes)
	{
		if (source == Source::Folder)
		{
			content.Write(file, bytes);
		}
		else
		{
			pack = packs.File(file + ".npk");
			EXPECT_TRUE(
			    PackFixtures::BuildPack(pack, {{"before.bin", "xyz"}, {file, bytes}, {"after.bin", "abc"}}));
			NStreamMgr::GetInstance()->AddSourcePack(pack.c_str());
		}
		NAudioInterface* sound = Mgr()->LoadSound(file.c_str(), NHashedString("Stream"), gNullStr, true);
		return dynamic_cast<NStreamingAudio_Wave*>(sound);
	}

	// A new manager and device for the next case.
	void Unload()
	{
		delete NAudioMgr::Instance;
		NAudioMgr::Instance = nullptr;
		device = NOfflineAudio();
		if (!pack.empty())
			NStreamMgr::GetInstance()->RemoveSourcePack(pack.c_str());
		pack.clear();
	}

	// The data frames the device's next blocks hold (-1 for silence).
	std::vector<long> Heard(uint32_t blocks)
	{
		std::vector<uint8_t> bytes;
		device.Render(blocks, bytes);
		return Indices(MixerOutput::Frames(bytes.data(), bytes.size()));
	}

	NOfflineAudio device;
	TempFolder packs;
	std::string pack;
};

TEST_F(WaveStream, LoadingFillsTheRingAndTheStreamReadsOnJustPastIt)
{
	for (Source source : {Source::Folder, Source::Pack})
	{
		NStreamingAudio_Wave* stream =
		    Load(source, std::string(Named(source)) + ".wav", IndexedWav::File(3 * RING));
		ASSERT_NE(stream, nullptr) << Named(source);
		const QELTAudioBuffer* ring = stream->GetAsset()->GetBuffer();
		ASSERT_EQ(ring->GetSize(), RING * 4);
		EXPECT_EQ(std::string((const char*)ring->GetData(), ring->GetSize()), IndexedWav::Data(RING));
		NStreamingAudioMgr::MsT_RunPass();
		ASSERT_NE(stream->GetFile(), nullptr) << Named(source);
		const NWaveFile* wav = static_cast<const NWaveFile*>(stream->GetAsset());
		EXPECT_EQ(ftello(stream->GetFile()), (off_t)wav->GetDataStart() + RING * 4) << Named(source);
		Unload();
	}
}

TEST_F(WaveStream, ALoopingStreamRunsOnFromTheStartOfItsDataWithoutAGap)
{
	struct Case
	{
		Source source;
		uint32_t frames;
	};
	const Case cases[] = {
	    {Source::Folder, 2 * RING + RING / 2},
	    {Source::Pack, 2 * RING + RING / 2},
	    {Source::Folder, 3 * RING},
	    {Source::Pack, RING + 1},
	    // Shorter than the ring: played looping, the ring is filled afresh as a loop.
	    {Source::Folder, 7000},
	    {Source::Pack, RING - 1},
	};
	for (const Case& c : cases)
	{
		std::string const file = "loop" + std::to_string(&c - cases) + ".wav";
		NStreamingAudio_Wave* stream = Load(c.source, file, IndexedWav::File(c.frames));
		ASSERT_NE(stream, nullptr);
		stream->Play(true);
		std::vector<long> const heard = Heard(250);
		EXPECT_EQ(heard, Counting(0, heard.size(), c.frames)) << Named(c.source) << " " << c.frames;
		EXPECT_FALSE(stream->Stopped());
		Unload();
	}
}

TEST_F(WaveStream, AStreamThatStopsAtItsEndIsHeardWholeThenStopsForGood)
{
	struct Case
	{
		Source source;
		uint32_t frames;
	};
	// Data that ends in every part of the ring and of a refill.
	const Case cases[] = {
	    {Source::Folder, 2 * RING + RING / 2},
	    {Source::Pack, 2 * RING + 100},
	    {Source::Folder, 2 * RING},
	    {Source::Pack, 3 * RING - 7},
	    {Source::Folder, 40000},
	    {Source::Pack, 45000},
	    {Source::Folder, 50000},
	    {Source::Pack, RING + 1},
	    {Source::Folder, RING},
	    {Source::Pack, 7000},
	    {Source::Folder, 1},
	};
	for (const Case& c : cases)
	{
		std::string const file = "once" + std::to_string(&c - cases) + ".wav";
		NStreamingAudio_Wave* stream = Load(c.source, file, IndexedWav::File(c.frames));
		ASSERT_NE(stream, nullptr);
		stream->Play(false);
		std::vector<long> const heard = Heard(200);
		std::vector<long> const whole = Counting(0, c.frames, c.frames);
		ASSERT_GE(heard.size(), (size_t)c.frames);
		EXPECT_EQ(std::vector<long>(heard.begin(), heard.begin() + c.frames), whole)
		    << Named(c.source) << " " << c.frames;
		EXPECT_EQ(std::vector<long>(heard.begin() + c.frames, heard.end()),
		          std::vector<long>(heard.size() - c.frames, -1))
		    << Named(c.source) << " " << c.frames;
		EXPECT_TRUE(stream->Stopped()) << Named(c.source) << " " << c.frames;
		EXPECT_TRUE(stream->HasEnded()) << Named(c.source) << " " << c.frames;
		Unload();
	}
}

TEST_F(WaveStream, StopStartsTheDataOverAndPlayAfterTheEndPlaysItAllAgain)
{
	uint32_t const frames = 2 * RING + 300;
	NStreamingAudio_Wave* stream = Load(Source::Folder, "again.wav", IndexedWav::File(frames));
	ASSERT_NE(stream, nullptr);
	stream->Play(false);
	std::vector<long> heard = Heard(37);
	EXPECT_EQ(heard, Counting(0, heard.size(), frames));
	// The stop takes effect at the pass before block 40: the device goes on from the data's start.
	stream->Stop();
	heard = Heard(3);
	EXPECT_EQ(heard, Counting(37 * 1024, heard.size(), frames));
	heard = Heard(150);
	ASSERT_GE(heard.size(), (size_t)frames);
	EXPECT_EQ(std::vector<long>(heard.begin(), heard.begin() + frames), Counting(0, frames, frames));
	EXPECT_TRUE(stream->Stopped());

	// Played once more after its end, it is heard from the start again, whole.
	stream->Play(false);
	heard = Heard(150);
	size_t start = 0;
	while (start < heard.size() && heard[start] == -1)
		++start;
	ASSERT_GE(heard.size(), start + frames);
	EXPECT_EQ(std::vector<long>(heard.begin() + start, heard.begin() + start + frames),
	          Counting(0, frames, frames));
	EXPECT_EQ(std::vector<long>(heard.begin() + start + frames, heard.end()),
	          std::vector<long>(heard.size() - start - frames, -1));
}

TEST_F(WaveStream, AFileThatWillNotOpenIsLoggedOnceAndPlaysSilence)
{
	uint32_t const frames = 3 * RING;
	NStreamingAudio_Wave* stream = Load(Source::Folder, "gone.wav", IndexedWav::File(frames));
	ASSERT_NE(stream, nullptr);
	// The file goes before the music thread opens it.
	ASSERT_EQ(remove(content.Path("gone.wav").c_str()), 0);
	stream->Play(true);
	LogCapture log;
	std::vector<long> const heard = Heard(100);
	std::string const text = log.Text();
	std::string const line = "NStreamingAudio_File: cannot open \"" + content.Path("gone.wav") +
	                         "\" to stream it, the sound plays silence";
	ASSERT_NE(text.find(line), std::string::npos) << text;
	EXPECT_EQ(text.find(line, text.find(line) + 1), std::string::npos) << text;
	EXPECT_EQ(stream->GetFile(), nullptr);
	// Not even what loading read is heard.
	EXPECT_EQ(heard, std::vector<long>(heard.size(), -1));
	EXPECT_TRUE(stream->Stopped());

	// Missing at load time, it is refused there.
	EXPECT_EQ(Mgr()->LoadSound("never.wav", NHashedString("Never"), gNullStr, true), nullptr);
}
} // namespace
