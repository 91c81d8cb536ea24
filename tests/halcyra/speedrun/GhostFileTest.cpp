/*
 * Tests GhostFile on both sides of the disk against one set of bytes: TWO_SAMPLES spells in hex
 * the two samples that TwoSamples builds in memory, so the two have to change together. The
 * loading test writes bytes to a file and gathers what a load shows, log included, into one Read.
 * The writing tests compare the file's raw bytes instead of loading them again, so a mistake
 * shared by reader and writer would still show.
 */
#include <gtest/gtest.h>

#include <string>

#include "GhostFile.h"
#include "InterruptedSave.h"
#include "LogCapture.h"
#include "TempFolder.h"
#include "TestFiles.h"

// The ".vgd" ghost file: hand-written files of every version and of every way a file can be cut
// short or lie about its count, and the writer's bytes.

namespace
{
// Two samples: 0.5 s in room (1, -1) at (12, -3) facing +x; 1.25 s in room (0, 0) at (300, 100)
// facing -x.
const char* const TWO_SAMPLES = "0000003f 01ff 0c00 fdff 02 00   0000a03f 0000 2c01 6400 01 00";

struct Read
{
	bool opened = false;
	GhostFile::Header header;
	NUtilVector<GhostSample> samples;
	std::string log;
};

Read ReadFile(const std::string& path)
{
	Read read;
	LogCapture log;
	GhostFile file;
	read.opened = file.Open(NString(path.c_str()));
	// Taken even when Open fails, because a header cut short keeps the fields read before the cut:
	// the case cut inside the count still expects 1000 milliseconds.
	read.header = file.GetHeader();
	if (read.opened)
		file.ReadSamples(read.samples);
	read.log = log.Text();
	return read;
}

NUtilVector<GhostSample> TwoSamples()
{
	NUtilVector<GhostSample> samples;
	GhostSample first;
	first.time = 0.5f;
	first.roomX = 1;
	first.roomY = -1;
	first.x = 12.0f;
	first.y = -3.0f;
	first.facing = 2;
	// The second sample's room is left unset; the byte comparison in the writer's test needs the
	// defaults to be room (0, 0).
	GhostSample second;
	second.time = 1.25f;
	second.x = 300.0f;
	second.y = 100.0f;
	second.facing = 1;
	samples.push(first);
	samples.push(second);
	return samples;
}
} // namespace

TEST(GhostFile, EveryVersionLoadsWhatItHoldsAndNoCountIsTrusted)
{
	const std::string two = TWO_SAMPLES;
	// In the 1.1 bytes the magic is followed by the major and minor version in two bytes each,
	// then time, deaths and count in four each, lowest byte first: c4090000 is 0x09c4, or 2500.
	// The 1.0 and 0.9 headers go straight from the version to the count.
	const struct
	{
		const char* name;
		std::string bytes;
		bool opened;
		bool timed;
		int milliseconds;
		int deaths;
		unsigned int samples;
		const char* logged;
	} cases[] = {
	    {"1.1", Hex(("2e766764 0100 0100 c4090000 03000000 02000000" + two).c_str()), true, true, 2500, 3, 2,
	     ""},
	    {"1.0 without time or deaths", Hex(("2e766764 0100 0000 02000000" + two).c_str()), true, false, 0, 0,
	     2, ""},
	    {"0.9", Hex(("2e766764 0000 0900 02000000" + two).c_str()), true, false, 0, 0, 2, ""},
	    {"2.0 counts as above 1.0", Hex(("2e766764 0200 0000 e8030000 00000000 02000000" + two).c_str()),
	     true, true, 1000, 0, 2, ""},
	    {"any magic", Hex(("00000000 0100 0100 e8030000 00000000 01000000" + two).c_str()), true, true, 1000,
	     0, 1, ""},
	    {"count 0", Hex("2e766764 0100 0100 e8030000 00000000 00000000"), true, true, 1000, 0, 0, ""},
	    {"count -5", Hex(("2e766764 0100 0100 e8030000 00000000 fbffffff" + two).c_str()), true, true, 1000,
	     0, 0, ""},
	    {"count 2^31, negative as stored",
	     Hex(("2e766764 0100 0100 e8030000 00000000 00000080" + two).c_str()), true, true, 1000, 0, 0, ""},
	    {"count beyond the end", Hex(("2e766764 0100 0100 e8030000 00000000 ffffff7f" + two).c_str()), true,
	     true, 1000, 0, 2, "holds 2 of the 2147483647 samples"},
	    {"count 3 of 2.5 records",
	     Hex(("2e766764 0100 0100 e8030000 00000000 03000000" + two + "0000803f 00").c_str()), true, true,
	     1000, 0, 2, "holds 2 of the 3 samples"},
	    {"cut inside the count", Hex("2e766764 0100 0100 e8030000 00000000 0200"), false, true, 1000, 0, 0,
	     "ends inside its header"},
	    {"cut inside the time", Hex("2e766764 0100 0100 e803"), false, true, 0, 0, 0,
	     "ends inside its header"},
	    {"a 1.0 header cut short", Hex("2e766764 0100 0000 02"), false, false, 0, 0, 0,
	     "ends inside its header"},
	    {"empty", "", false, false, 0, 0, 0, "ends inside its header"},
	};
	TempFolder folder;
	const std::string path = folder.File("Course.vgd");
	for (const auto& c : cases)
	{
		WriteBytes(path, c.bytes);
		const Read read = ReadFile(path);
		EXPECT_EQ(read.opened, c.opened) << c.name;
		EXPECT_EQ(read.header.IsTimed(), c.timed) << c.name;
		EXPECT_EQ(read.header.milliseconds, c.milliseconds) << c.name;
		EXPECT_EQ(read.header.deaths, c.deaths) << c.name;
		// The samples read are the stored count or the whole 12-byte records present, whichever is
		// fewer, and none for a negative count: the 5 bytes after two records make no third.
		// Asserted, since the indexing below relies on it.
		ASSERT_EQ(read.samples.count, c.samples) << c.name;
		if (*c.logged)
			EXPECT_NE(read.log.find(c.logged), std::string::npos) << c.name << ": " << read.log;
		else
			EXPECT_EQ(read.log, "") << c.name;
		if (c.samples == 2)
		{
			EXPECT_EQ(read.samples[0].roomY, -1) << c.name;
			EXPECT_EQ(read.samples[0].y, -3.0f) << c.name;
			EXPECT_EQ(read.samples[1].time, 1.25f) << c.name;
			EXPECT_EQ(read.samples[1].x, 300.0f) << c.name;
			EXPECT_EQ(read.samples[1].facing, 1) << c.name;
		}
	}
	// Unlike the empty file above, which fails to open and logs a message.
	const Read missing = ReadFile(folder.File("None.vgd"));
	EXPECT_FALSE(missing.opened);
	EXPECT_EQ(missing.log, "") << "a missing ghost is no fault";
}

TEST(GhostFile, TheWriterAlwaysWritesVersionOneOneAndReadsBackAsWritten)
{
	TempFolder folder;
	const std::string path = folder.File("Course.vgd");
	ASSERT_TRUE(GhostFile::Write(path.c_str(), 2500, 3, TwoSamples()));
	EXPECT_EQ(ReadBytes(path),
	          Hex((std::string("2e766764 0100 0100 c4090000 03000000 02000000") + TWO_SAMPLES).c_str()));
	// Written over the longer file: only the 20 header bytes may remain, with none of the old
	// samples behind them.
	ASSERT_TRUE(GhostFile::Write(path.c_str(), 0, 0, NUtilVector<GhostSample>()));
	EXPECT_EQ(ReadBytes(path), Hex("2e766764 0100 0100 00000000 00000000 00000000"));
	EXPECT_EQ(FolderNames(folder.Path()), std::vector<std::string>{"Course.vgd"})
	    << "no new file left behind";
	EXPECT_FALSE(GhostFile::Write(folder.File("missing/Course.vgd").c_str(), 0, 0, TwoSamples()));

	// Fractions of a millisecond are dropped: 0.0009765625 s is 0.9765625 ms and gives 0. 1e12 s
	// would be 1e15 ms, beyond an int, and gives the largest int.
	const struct
	{
		float seconds;
		int milliseconds;
	} times[] = {{2.5f, 2500}, {0.0009765625f, 0}, {61.25f, 61250}, {-0.5f, -500}, {1e12f, 2147483647}};
	for (const auto& t : times)
		EXPECT_EQ(GhostFile::Milliseconds(t.seconds), t.milliseconds) << t.seconds;
}

TEST(GhostFile, AWriteCutShortLeavesTheGhostBeforeItWhole)
{
	TempFolder folder;
	const std::string path = folder.File("Course.vgd");
	ASSERT_TRUE(GhostFile::Write(path.c_str(), 2500, 3, TwoSamples()));
	const std::string before = ReadBytes(path);
	// 600 samples of 12 bytes and the 20-byte header make 7220 bytes, well past the 1024 given to
	// SaveCutShort; two samples would come to 44.
	NUtilVector<GhostSample> longer;
	for (int i = 0; i < 600; ++i)
		longer.push(TwoSamples()[i % 2]);
	for (SaveCut cut : {SaveCut::DiskFull, SaveCut::Killed})
	{
		EXPECT_TRUE(SaveCutShort(cut, 1024, [&] { return GhostFile::Write(path.c_str(), 9000, 1, longer); }));
		EXPECT_EQ(ReadBytes(path), before);
	}
}
