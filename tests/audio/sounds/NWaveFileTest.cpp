/*
 * Checks wave files from both ends: which files load and with what bytes, which are refused and
 * with what log line, how stream rings are sized and filled, and whether written files read back
 * the same. Inputs are built chunk by chunk and written to the test's content folder or into a
 * pack, then opened by name through the audio manager or directly through NWaveFile. The numbered
 * payload makes a read from the wrong place show up as wrong bytes. Streaming tests set the ring
 * size through PostInit or the stream length, then call the fill and the passes themselves.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "FreshAudioMgr.h"
#include "LogCapture.h"
#include "MixerOutput.h"
#include "NAudioInterface.h"
#include "NSoundAsset.h"
#include "NStreamMgr.h"
#include "NStreamingAudioMgr.h"
#include "NWaveFile.h"
#include "PackFixtures.h"
#include "QELTAudioBuffer.h"
#include "TempFolder.h"
#include "WavFixtures.h"

using namespace WavFixtures;

namespace
{
class WaveFile : public FreshAudioMgr
{
protected:
	// The content of the loaded sound's buffer, or "<refused>".
	static std::string BufferOf(NAudioInterface* sound)
	{
		// Turns a refused load into text, so the comparison fails with a readable message instead
		// of following a null pointer.
		if (!sound)
			return "<refused>";
		const QELTAudioBuffer* buffer = sound->GetAsset()->GetBuffer();
		// The size is passed because the samples hold zero bytes, the first one included, and
		// would otherwise end the string early.
		return std::string((const char*)buffer->GetData(), buffer->GetSize());
	}
};

TEST_F(WaveFile, ChunksAreFoundWhereverTheyLieAndOnlyTheDataChunkIsLoaded)
{
	const std::string data = Numbered(1000);
	const std::string fmt = Chunk("fmt ", Fmt(2, 44100, 16));
	struct Case
	{
		const char* what;
		std::string bytes;
		std::string expected;
	};
	// The junk chunk holds 3 bytes with no padding after it, so a reader that rounds sizes up to
	// even would miss the "fmt " that follows. A "data" chunk stating more than the file holds is
	// loaded as far as the bytes go: 1000 stated and 600 present give 600.
	const Case cases[] = {
	    {"plain", Wav(2, 44100, 16, data), data},
	    {"LIST before fmt, fact before data",
	     Riff(Chunk("LIST", "INFOabcd") + fmt + Chunk("fact", U32(250)) + Chunk("data", data)), data},
	    {"odd-sized chunk skipped by its stated size", Riff(Chunk("junk", "xyz") + fmt + Chunk("data", data)),
	     data},
	    {"fmt with extension bytes",
	     Riff(Chunk("fmt ", Fmt(2, 44100, 16) + U16(22) + std::string(22, 'e')) + Chunk("data", data)), data},
	    {"chunks after data", Riff(fmt + Chunk("data", data) + Chunk("LIST", "trailing")), data},
	    {"stated data size past the end", Riff(fmt + ChunkStating("data", 0xFFFFFFF0u, Numbered(10))),
	     Numbered(10)},
	    {"data cut short", Riff(fmt + ChunkStating("data", 1000, Numbered(600))), Numbered(600)},
	    {"empty data", Riff(fmt + Chunk("data", "")), ""},
	    {"float samples load all the same", Riff(Chunk("fmt ", Fmt(1, 48000, 32, 3)) + Chunk("data", data)),
	     data},
	};
	for (const Case& c : cases)
	{
		// The case's index in the table gives each case its own file and sound name, so none meets
		// what an earlier one loaded.
		std::string name = std::string("case") + std::to_string(&c - cases) + ".wav";
		NAudioInterface* sound = Load(name, c.bytes, name.c_str());
		EXPECT_EQ(BufferOf(sound), c.expected) << c.what;
	}
}

TEST_F(WaveFile, FilesWithoutAUsableFormatOrDataAreRefusedWithALogLine)
{
	const std::string fmt = Chunk("fmt ", Fmt(1, 22050, 8));
	struct Case
	{
		const char* what;
		std::string bytes;
		const char* logged;
	};
	// The size 0xFFFFFFF0 also tests the offset arithmetic: the LIST payload starts at 12 + 8 =
	// 20, and adding that size in 32 bits would wrap to 4, back inside the RIFF header. The "fmt "
	// chunk lying behind it must stay unfound.
	const Case cases[] = {
	    {"empty file", "", "shorter than a RIFF header"},
	    {"RIFF header cut", std::string("RIFF") + U32(4), "shorter than a RIFF header"},
	    {"no fmt", Riff(Chunk("data", Numbered(8))), "no \"fmt \" chunk"},
	    {"no data", Riff(fmt + Chunk("LIST", "abcd")), "no \"data\" chunk"},
	    {"fmt cut short", Riff(std::string("fmt ") + U32(16) + U16(1) + U16(1)), "\"fmt \" chunk cut short"},
	    {"fmt extension past the end", Riff(std::string("fmt ") + U32(400) + Fmt(1, 22050, 8)),
	     "\"fmt \" chunk cut short"},
	    {"chunk stating more than the file", Riff(ChunkStating("LIST", 0xFFFFFFF0u, "abcd") + fmt),
	     "no \"fmt \" chunk"},
	    {"data id cut", Riff(fmt + "da"), "no \"data\" chunk"},
	    {"no channels", Riff(Chunk("fmt ", Fmt(0, 22050, 8)) + Chunk("data", "ab")),
	     "no channels, bits or rate"},
	    {"no bits", Riff(Chunk("fmt ", Fmt(1, 22050, 0)) + Chunk("data", "ab")), "no channels, bits or rate"},
	    {"no rate", Riff(Chunk("fmt ", Fmt(1, 0, 8)) + Chunk("data", "ab")), "no channels, bits or rate"},
	};
	for (const Case& c : cases)
	{
		std::string name = std::string("bad") + std::to_string(&c - cases) + ".wav";
		LogCapture log;
		EXPECT_EQ(Load(name, c.bytes, name.c_str()), nullptr) << c.what;
		// The whole line is matched, file name and reason together, so a file refused for the
		// wrong reason fails the case.
		EXPECT_NE(log.Text().find("NWaveFile: \"" + name + "\": " + c.logged + ", refused"),
		          std::string::npos)
		    << c.what << ": " << log.Text();
		// A refused load must not leave a sound registered under its name.
		EXPECT_EQ(Mgr()->GetSound(NHashedString(name.c_str())), nullptr) << c.what;
	}
	LogCapture log;
	EXPECT_EQ(Mgr()->LoadSound("missing.wav", NHashedString("Missing"), gNullStr, false), nullptr);
	EXPECT_NE(log.Text().find("NWaveFile: \"missing.wav\": not found, refused"), std::string::npos);
}

TEST_F(WaveFile, InAPackNoScanOrReadPassesTheEntrysEnd)
{
	const std::string fmt = Chunk("fmt ", Fmt(1, 44100, 16));
	TempFolder folder;
	const std::string pack = folder.File("sounds.npk");
	// Each sound is followed in the pack by an entry that would complete it if read on.
	ASSERT_TRUE(
	    PackFixtures::BuildPack(pack, {{"nodata.wav", Riff(fmt)},
	                                   {"next.bin", Chunk("data", Numbered(64))},
	                                   {"cut.wav", Riff(fmt + ChunkStating("data", 1000, Numbered(100)))},
	                                   {"after.bin", std::string(2000, (char)0x55)}}));
	// From here the entries can be opened by their bare names, as loose files are.
	NStreamMgr::GetInstance()->AddSourcePack(pack.c_str());
	{
		LogCapture log;
		EXPECT_EQ(Mgr()->LoadSound("nodata.wav", NHashedString("NoData"), gNullStr, false), nullptr);
		EXPECT_NE(log.Text().find("no \"data\" chunk"), std::string::npos) << log.Text();
	}
	NAudioInterface* cut = Mgr()->LoadSound("cut.wav", NHashedString("Cut"), gNullStr, false);
	// Reading the stated 1000 bytes would bring in bytes that lie after the entry; 100 must come
	// back.
	EXPECT_EQ(BufferOf(cut), Numbered(100));
	// The sound is unloaded while its pack is still a source; the pack goes last.
	Mgr()->UnloadSound(NHashedString("Cut"));
	NStreamMgr::GetInstance()->RemoveSourcePack(pack.c_str());
}

TEST_F(WaveFile, AssetTakesItsFormatAndNotesWhereTheSamplesRun)
{
	const std::string bytes = Riff(Chunk("LIST", "abcd") + Chunk("fmt ", Fmt(2, 22050, 8)) +
	                               Chunk("data", Numbered(300)) + Chunk("tail", "12345678"));
	content.Write("format.wav", bytes);
	NWaveFile wav;
	ASSERT_TRUE(wav.InitFromFile("format.wav"));
	EXPECT_EQ(wav.GetFormat().channels, 2u);
	EXPECT_EQ(wav.GetFormat().bitsPerSample, 8u);
	EXPECT_EQ(wav.GetFormat().samplesPerSecond, 22050u);
	// RIFF header 12, LIST 8 + 4, "fmt " 8 + 16 and the "data" header 8: the samples start at byte
	// 56.
	EXPECT_EQ(wav.GetDataStart(), 12 + 12 + 24 + 8);
	// To the end of the file, chunks after "data" included; in memory only the chunk is kept.
	EXPECT_EQ(wav.GetDataLength(), 300 + 16);
	// The streamed length above counts the tail chunk's 8 + 8 bytes as well, so the two sizes
	// differ by 16.
	EXPECT_EQ(wav.GetBufferSize_Memory(), 300u);
	wav.PostInit(false);
	EXPECT_EQ(wav.BufferLen_Bytes(), 300u);
}

TEST_F(WaveFile, TheAssetNamesTheFileThatHoldsItsEntryAndOpensItThere)
{
	content.Write("loose.wav", Wav(1, 44100, 8, Numbered(40)));
	TempFolder folder;
	const std::string pack = folder.File("sounds.npk");
	// Another entry goes in first, so the packed wave does not open the pack's contents and an
	// offset mistaken for one from there would miss its samples.
	ASSERT_TRUE(PackFixtures::BuildPack(
	    pack, {{"first.bin", "0123456789"}, {"packed.wav", Wav(1, 44100, 8, Numbered(40))}}));
	NStreamMgr::GetInstance()->AddSourcePack(pack.c_str());
	struct Case
	{
		const char* name;
		std::string source;
	};
	// A loose file is named by its own path, as no container holds it.
	const Case cases[] = {{"loose.wav", content.Path("loose.wav")}, {"packed.wav", pack}};
	for (const Case& c : cases)
	{
		NWaveFile wav;
		ASSERT_TRUE(wav.InitFromFile(c.name)) << c.name;
		EXPECT_EQ(std::string(wav.GetSourcePath().GetText()), c.source);
		// The offset is given relative to the wave file, also when it lies in a pack; the returned
		// handle already stands there.
		FILE* file = wav.OpenSource(wav.GetDataStart());
		ASSERT_NE(file, nullptr) << c.name;
		char first[4] = {};
		EXPECT_EQ(fread(first, 1, 4, file), 4u);
		EXPECT_EQ(std::string(first, 4), Numbered(4)) << c.name;
		// The handle belongs to the caller, who has to close it.
		fclose(file);
	}
	NStreamMgr::GetInstance()->RemoveSourcePack(pack.c_str());
	NWaveFile missing;
	// A failed init leaves the asset usable for questions: it names no source and opens none.
	EXPECT_FALSE(missing.InitFromFile("missing.wav"));
	EXPECT_STREQ(missing.GetSourcePath().GetText(), "");
	EXPECT_EQ(missing.OpenSource(0), nullptr);
}

TEST_F(WaveFile, BufferLengthsFollowTheFormatAndAnswerZeroWithoutADivisor)
{
	struct Case
	{
		uint16_t channels;
		uint32_t rate;
		uint16_t bits;
		uint32_t streamBytes; // stream length 0.5 s
		uint32_t samples;
		float seconds;
	};
	// Bytes are rate * frame size * 0.5: 32768 * 4 * 0.5 = 65536. A sample here counts one frame
	// across all channels, so that ring holds 65536 / 4 = 16384. At 4 bits a sample takes 4 / 8 =
	// 0 whole bytes, which leaves nothing to divide by, and all three lengths are 0.
	const Case cases[] = {
	    {1, 22050, 8, 11025, 11025, 0.5f},
	    {1, 44100, 16, 44100, 22050, 0.5f},
	    {2, 32768, 16, 65536, 16384, 0.5f},
	    {1, 44100, 4, 0, 0, 0.0f},
	};
	for (const Case& c : cases)
	{
		std::string name = "len" + std::to_string(c.bits) + "_" + std::to_string(c.rate) + ".wav";
		content.Write(name, Wav(c.channels, c.rate, c.bits, Numbered(64)));
		NWaveFile wav;
		ASSERT_TRUE(wav.InitFromFile(name.c_str())) << name;
		// Passing true picks the streamed ring's size; with false the length is that of the whole
		// data chunk.
		wav.PostInit(true);
		EXPECT_EQ(wav.BufferLen_Bytes(), c.streamBytes) << name;
		EXPECT_EQ(wav.BufferLen_Samples(), c.samples) << name;
		EXPECT_EQ(wav.BufferLen_Seconds(), c.seconds) << name;
	}
}

TEST_F(WaveFile, StreamRingsHoldWholeFramesAndNeverNothing)
{
	struct Case
	{
		float length;
		uint16_t channels;
		uint32_t rate;
		uint16_t bits;
		uint32_t bytes;
	};
	// Frames are rounded down before they are turned into bytes: 0.05 * 22050 = 1102.5 gives 1102
	// frames, or 2204, 4408 and 1102 bytes. The out-of-range rows show the bounds: 4410 bytes is
	// 0.05 s at 88200 bytes a second, and 80000 is 10 s at 8000.
	const Case cases[] = {
	    // 2205 bytes of 16-bit samples end in half a frame.
	    {0.05f, 1, 22050, 16, 2204},
	    {0.05f, 2, 22050, 16, 4408},
	    {0.05f, 1, 22050, 8, 1102},
	    // Lengths out of range are used at the nearest bound.
	    {-1.0f, 1, 44100, 16, 4410},
	    {0.0f, 1, 44100, 16, 4410},
	    {60.0f, 1, 8000, 8, 80000},
	};
	for (const Case& c : cases)
	{
		// Must come before the size is asked for, as the ring is sized from the manager's current
		// stream length.
		Mgr()->SetStreamLength(c.length);
		content.Write("ring.wav", Wav(c.channels, c.rate, c.bits, Numbered(64)));
		NWaveFile wav;
		ASSERT_TRUE(wav.InitFromFile("ring.wav"));
		EXPECT_EQ(wav.GetBufferSize_Stream(), c.bytes) << c.length << " s at " << c.rate;
	}
}

TEST_F(WaveFile, FormatsTheMixerCannotPlayStreamSilenceFromAnEmptyRing)
{
	struct Case
	{
		uint16_t channels;
		uint32_t rate;
		uint16_t bits;
		uint32_t bytes;
	};
	// 384000 Hz is the highest rate here that gets a ring, 384000 * 4 * 0.5 = 768000 bytes, and
	// one more gives 0. The rows with the largest field values would overflow a 32-bit byte count,
	// so they must be turned down before such a product is trusted.
	const Case cases[] = {
	    {2, 384000, 16, 768000},          {1, 384000, 8, 192000}, {2, 384001, 16, 0},
	    {2, 0xFFFFFFFFu, 16, 0},          {3, 44100, 16, 0},      {1, 44100, 24, 0},
	    {0xFFFF, 0xFFFFFFFFu, 0xFFFF, 0},
	};
	for (const Case& c : cases)
	{
		std::string const name = "fmt" + std::to_string(&c - cases) + ".wav";
		content.Write(name, Wav(c.channels, c.rate, c.bits, Numbered(64)));
		LogCapture log;
		NWaveFile wav;
		// Such a format is no reason to refuse the file; it shows later, as a ring of size 0.
		ASSERT_TRUE(wav.InitFromFile(name.c_str())) << name;
		EXPECT_EQ(wav.GetBufferSize_Stream(), c.bytes) << name;
		// Checked both ways: the message must appear for an empty ring and must be absent for a
		// playable one.
		EXPECT_EQ(log.Text().find("cannot be streamed, the sound plays silence") != std::string::npos,
		          c.bytes == 0)
		    << name;
	}
	// Loaded streamed, such a sound plays nothing and leaves no trace.
	content.Write("wide.wav", Wav(6, 48000, 32, Numbered(600)));
	NAudioInterface* wide = Mgr()->LoadSound("wide.wav", NHashedString("Wide"), gNullStr, true);
	ASSERT_NE(wide, nullptr);
	EXPECT_EQ(wide->GetAsset()->GetBuffer()->GetSize(), 0u);
	// Looping a sound with an empty ring is the hard case, as there is never a byte to play or
	// refill. The test runs the passes itself and then expects 64 silent frames.
	wide->Play(true);
	NStreamingAudioMgr::MsT_RunPass();
	NStreamingAudioMgr::MsT_RunPass();
	EXPECT_EQ(MixerOutput::Mix(64), std::vector<MixerOutput::Frame>(64, MixerOutput::Frame{0, 0}));
}

class FillBuffer : public WaveFile
{
protected:
	void SetUp() override
	{
		// The base goes first because it prepares the content folder written to below.
		WaveFile::SetUp();
		content.Write("fill.wav", Wav(1, 44100, 8, Numbered(1000)));
		ASSERT_TRUE(wav.InitFromFile("fill.wav"));
	}

	// Fills count bytes after putting the file at offset bytes into the data.
	std::string Fill(long offset, uint32_t count, bool stopAtEnd, bool& ended)
	{
		// Offsets count from the first sample byte, so 0 is the start of the data and 1000 its
		// end.
		fseek(wav.GetFile(), wav.GetDataStart() + offset, SEEK_SET);
		// One byte more than asked for is kept as a marker, so a write past the count is caught.
		std::string out(count + 1, '#');
		ended = wav.FillBuffer(out.data(), count, stopAtEnd, wav.GetFile());
		EXPECT_EQ(out[count], '#') << "written past the count";
		return out.substr(0, count);
	}

	NWaveFile wav;
};

TEST_F(FillBuffer, EndOfDataIsSilenceWhenStoppingAndTheDataAgainWhenNot)
{
	const std::string data = Numbered(1000);
	struct Case
	{
		long offset;
		uint32_t count;
		bool stopAtEnd;
		bool ended;
		std::string expected;
	};
	// From offset 800, 200 bytes are left: a 500-byte fill adds 300 zero bytes when stopping, or
	// the first 300 bytes again when looping. Reaching the end exactly, as 600 + 400 does, already
	// counts as ended when stopping. A request for 2500 bytes goes round more than once within one
	// call.
	const Case cases[] = {
	    {800, 500, true, true, data.substr(800) + std::string(300, '\0')},
	    {800, 500, false, false, data.substr(800) + data.substr(0, 300)},
	    {0, 400, true, false, data.substr(0, 400)},
	    {600, 400, true, true, data.substr(600)},
	    {600, 400, false, false, data.substr(600)},
	    {0, 2500, false, false, data + data + data.substr(0, 500)},
	    {0, 0, true, false, ""},
	    // Past the end of the data: nothing to read, so silence.
	    {1200, 10, false, true, std::string(10, '\0')},
	};
	for (const Case& c : cases)
	{
		bool ended = !c.ended;
		EXPECT_EQ(Fill(c.offset, c.count, c.stopAtEnd, ended), c.expected)
		    << "offset " << c.offset << " count " << c.count << " stop " << c.stopAtEnd;
		EXPECT_EQ(ended, c.ended) << "offset " << c.offset << " count " << c.count << " stop " << c.stopAtEnd;
	}
}

TEST_F(FillBuffer, NothingLeftToReadNeverLoops)
{
	// An empty data chunk asked to loop.
	content.Write("empty.wav", Wav(1, 44100, 8, ""));
	// Going back to the start yields no bytes here, so a loop that waits for the buffer to fill
	// would never leave. The fill gives zeros and reports the end although looping was asked for.
	NWaveFile empty;
	ASSERT_TRUE(empty.InitFromFile("empty.wav"));
	std::string out(64, '#');
	EXPECT_TRUE(empty.FillBuffer(out.data(), 64, false, empty.GetFile()));
	EXPECT_EQ(out, std::string(64, '\0'));

	// A handle on a shorter file: the read comes up short.
	content.Write("short.bin", std::string(50, 'x'));
	// The samples start at byte 44, so this 50-byte file has 6 bytes to give where the asset
	// expects 1000. The other 58 of the 64 must be zeros, and the end is reported.
	FILE* shorter = fopen(content.Path("short.bin").c_str(), "rb");
	ASSERT_NE(shorter, nullptr);
	fseek(shorter, wav.GetDataStart(), SEEK_SET);
	out.assign(64, '#');
	EXPECT_TRUE(wav.FillBuffer(out.data(), 64, false, shorter));
	EXPECT_EQ(out, std::string(6, 'x') + std::string(58, '\0'));
	fclose(shorter);
}

TEST_F(WaveFile, WrittenFilesReadBackAsTheyWereMade)
{
	struct Case
	{
		uint32_t channels;
		uint32_t bits;
		uint32_t rate;
		std::string samples;
	};
	const Case cases[] = {
	    {1, 8, 22050, Numbered(5)},
	    {2, 16, 44100, Constant16(-1234, 100, 2)},
	    {1, 16, 8000, ""},
	};
	for (const Case& c : cases)
	{
		QELTAudioFormat format;
		format.channels = c.channels;
		format.bitsPerSample = c.bits;
		format.samplesPerSecond = c.rate;
		NWaveFileHeader written;
		written.SetPCMFormat(format, (uint32_t)c.samples.size());
		std::string name = "written" + std::to_string(&c - cases) + ".wav";
		ASSERT_TRUE(written.SaveWAV(content.Path(name).c_str(), c.samples.data()));

		const std::string file = ReadBytes(content.Path(name));
		// Chunks are padded to an even length: 5 sample bytes take 6 in the file, while 400 and 0
		// stay as they are.
		size_t const padded = c.samples.size() + (c.samples.size() & 1);
		// 44 is the RIFF header's 12, the "fmt " chunk's 24 and the "data" header's 8.
		ASSERT_EQ(file.size(), 44 + padded) << name;
		// The RIFF size includes the padding byte: with 5 sample bytes the file has 50 bytes and
		// states 42.
		EXPECT_EQ(PackFixtures::U32At(file, 4), file.size() - 8) << name;
		const std::string plain = Wav((uint16_t)c.channels, c.rate, (uint16_t)c.bits, c.samples);
		// Compared from byte 8 on, since the fixture adds no padding and so states a RIFF size of
		// 41 for the odd case.
		EXPECT_EQ(file.substr(8), plain.substr(8) + std::string(padded - c.samples.size(), '\0')) << name;

		NWaveFileHeader read;
		ASSERT_TRUE(read.LoadWAVHeader(name.c_str()));
		EXPECT_EQ(read.GetFormat().channels, c.channels);
		EXPECT_EQ(read.GetFormat().bitsPerSample, c.bits);
		EXPECT_EQ(read.GetFormat().samplesPerSecond, c.rate);
		// The stated data size leaves the padding out, so loading below gives back 5 bytes and not
		// 6.
		EXPECT_EQ(read.dataSize, c.samples.size());
		EXPECT_EQ(BufferOf(Mgr()->LoadSound(name.c_str(), NHashedString(name.c_str()), gNullStr, false)),
		          c.samples);
	}
}
} // namespace
