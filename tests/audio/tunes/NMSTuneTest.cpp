/*
 * Checks how tune files are read, clamped, cut short and written back, by building file bytes from
 * a description, storing them in a content folder or a pack and comparing the loaded tune with
 * what went in. Most tests go through one helper that rewrites the same file for each case. Many
 * run in both the 1.0 layout, which has no enables and no loop event, and the newer one, which has
 * them. Where messages matter, the log capture is opened before the load.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "ContentFolder.h"
#include "LogCapture.h"
#include "NMSTune.h"
#include "NStreamMgr.h"
#include "PackFixtures.h"
#include "TempFolder.h"
#include "TestFiles.h"
#include "TuneFixtures.h"

using namespace TuneFixtures;

namespace
{
class TuneFiles : public testing::Test
{
protected:
	// Writes the bytes as a content file and loads it.
	NMSTune Load(const std::string& bytes, int priority = 5, uint8_t mask = 0xFF)
	{
		// The name is the same on each call, so a new case replaces the file of the last one and
		// the tune is built from what was just written.
		content.Write("tune.nms", bytes);
		return NMSTune("tune.nms", priority, mask);
	}

	// The two records differ in their fields, so a swapped or shifted field shows. Loop event 1 is
	// the highest index two events allow; the 1.0 layout has no place for it.
	static TuneFile TwoEvents(bool enables)
	{
		TuneFile file;
		// The fixture takes the version number and the layout separately, so a test that changes
		// one has to keep the other in step.
		file.subVersion = enables ? 1 : 0;
		file.enables = enables;
		file.records = {Record(0.0f, 0x80, 0x80 + 60, 0x80 + 100),
		                Record(0.5f, 0x83, 0x80 + 36, 0xFF, 0xC0, 0x81)};
		file.loop = 1;
		return file;
	}

	ContentFolder content;
};

TEST_F(TuneFiles, VersionPicksTheLayoutAndEachFieldIsReadWhereItLies)
{
	struct Case
	{
		uint32_t major;
		uint32_t subVersion;
		bool enables;
	};
	// The numbers are compared as signed, the major one first: 2.0 has the newer layout although
	// its second number is 0, 0.9 has the old one, and 0xFFFFFFFF after the 1 counts as -1, which
	// is below 1.
	const Case cases[] = {
	    {1, 0, false},          {1, 1, true},          {1, 7, true},
	    {2, 0, true},           {0, 9, false},         {1, 0xFFFFFFFF, false},
	    {0xFFFFFFFF, 5, false}, {0x7FFFFFFF, 0, true}, {0x80000000, 3, false},
	};
	for (const Case& c : cases)
	{
		TuneFile file = TwoEvents(c.enables);
		file.major = c.major;
		file.subVersion = c.subVersion;
		file.voices[0] = {3, 0, 1};
		file.voices[1] = {7, 1, 1};
		file.voices[2] = {11, 3, 0};
		file.voices[3] = {14, 2, 1};
		const std::string bytes = file.Bytes();
		// The fixture's own offsets: voice records at 12, 21, 30, 39 with the enables at 20, 29, 38,
		// 47 and the count at 48 in the 1.1 layout; every 8 bytes and the count at 44 in 1.0.
		const size_t voiceStride = c.enables ? 9 : 8;
		const size_t countAt = c.enables ? 48 : 44;
		for (int v = 0; v < 4; ++v)
		{
			// The bytes are held against fixed offsets before anything is loaded, so a mistake in
			// the fixture is not taken for one in the reader.
			ASSERT_EQ(PackFixtures::U32At(bytes, 12 + v * voiceStride), file.voices[v].volume);
			ASSERT_EQ(PackFixtures::U32At(bytes, 16 + v * voiceStride), file.voices[v].duty);
			if (c.enables)
			{
				ASSERT_EQ(bytes[20 + v * 9], (char)file.voices[v].enable);
			}
		}
		ASSERT_EQ(PackFixtures::U32At(bytes, countAt), 2u);
		ASSERT_EQ(bytes.substr(countAt + 4, 24), file.records[0] + file.records[1]);
		// Two records of 12 bytes follow the count, and the newer layout ends with four bytes of
		// loop event: 52 + 24 + 4 = 80 bytes, against 48 + 24 = 72 in 1.0.
		ASSERT_EQ(bytes.size(), countAt + 4 + 24 + (c.enables ? 4 : 0));

		const std::string what =
		    std::to_string((int32_t)c.major) + "." + std::to_string((int32_t)c.subVersion);
		// The caller's mask 0x05 differs from what the enables 1, 1, 0, 1 give, 1 + 2 + 8 = 0x0B,
		// so the result tells which of the two was used.
		const NMSTune tune = Load(bytes, 7, 0x05);
		EXPECT_TRUE(tune.IsLoaded()) << what;
		EXPECT_EQ(tune.priority, 7) << what;
		const uint32_t volumes[4] = {3, 7, 11, 14};
		const uint32_t duties[4] = {0, 1, 3, 2};
		for (int v = 0; v < 4; ++v)
		{
			EXPECT_EQ(tune.volume[v], volumes[v]) << what << " voice " << v;
			EXPECT_EQ(tune.duty[v], duties[v]) << what << " voice " << v;
		}
		// The enables replace the caller's mask; a 1.0 file keeps it and has no loop event.
		EXPECT_EQ(tune.voiceMask, c.enables ? 0x0B : 0x05) << what;
		EXPECT_EQ(tune.loopEvent, c.enables ? 1 : -1) << what;
		ASSERT_EQ(tune.events.count, 2u) << what;
		// Nine of a record's 12 bytes are compared: four of time, then status, note, velocity,
		// bend and control.
		EXPECT_EQ(Stored(tune.events[0]), file.records[0].substr(0, 9)) << what;
		EXPECT_EQ(Stored(tune.events[1]), file.records[1].substr(0, 9)) << what;
	}
}

TEST_F(TuneFiles, EachEnableByteSwitchesOnlyItsOwnVoice)
{
	struct Case
	{
		uint8_t enables[4];
		uint8_t mask;
	};
	// Voice v owns bit v, and a byte that is not zero counts as one: 0xFF and 0x80 for voices 0
	// and 2 give 1 + 4 = 0x05.
	const Case cases[] = {
	    {{1, 1, 0, 1}, 0x0B},
	    {{0, 0, 0, 0}, 0x00},
	    {{1, 1, 1, 1}, 0x0F},
	    // A byte other than 0 or 1 would otherwise shift into the next voices' bits.
	    {{2, 0, 0, 0}, 0x01},
	    {{0xFF, 0, 0x80, 0}, 0x05},
	};
	for (const Case& c : cases)
	{
		TuneFile file;
		for (int v = 0; v < 4; ++v)
			file.voices[v].enable = c.enables[v];
		// Both extremes are needed to show that the caller's bits are not mixed in: an OR would
		// show with 0xFF, an AND with 0x00.
		for (uint8_t callerMask : {0x00, 0xFF})
			EXPECT_EQ(Load(file.Bytes(), 0, callerMask).voiceMask, c.mask)
			    << (int)c.enables[0] << (int)c.enables[1] << (int)c.enables[2] << (int)c.enables[3];
	}
}

TEST_F(TuneFiles, OlderNoiseCodesAreRemappedInEveryVersionAndOtherStatusesKeptInPlace)
{
	// Only 0x88 and 0x89 change, to 0xC3 and 0x83. Their neighbour 0x8A and the two results
	// themselves come through as they are, so loading a file that already has the new codes does
	// not alter it.
	const uint8_t stored[] = {0x88, 0x89, 0x80, 0x83, 0xC3, 0xC0, 0x8A, 0x84, 0x00, 0xFF};
	const uint8_t loaded[] = {0xC3, 0x83, 0x80, 0x83, 0xC3, 0xC0, 0x8A, 0x84, 0x00, 0xFF};
	for (bool enables : {false, true})
	{
		TuneFile file;
		file.subVersion = enables ? 1 : 0;
		file.enables = enables;
		// The time is made from the index, so each loaded event can be matched to its place.
		// Multiples of 0.25 are exact in a float, which allows comparing them for equality.
		for (uint8_t status : stored)
			file.records.push_back(Record((float)file.records.size() * 0.25f, status, 0x80 + 69, 0x80 + 127));
		const NMSTune tune = Load(file.Bytes());
		ASSERT_EQ(tune.events.count, std::size(stored)) << "1." << enables;
		for (size_t i = 0; i < std::size(stored); ++i)
		{
			EXPECT_EQ(tune.events[i].status, loaded[i]) << "1." << enables << " event " << i;
			EXPECT_EQ(tune.events[i].time, (float)i * 0.25f) << "1." << enables << " event " << i;
		}
	}
}

TEST_F(TuneFiles, DefaultTuneIsTheSilentBaseTune)
{
	const NMSTune tune;
	// A tune made without a file counts as loaded, so an empty event list alone does not mean that
	// a load failed.
	EXPECT_TRUE(tune.IsLoaded());
	EXPECT_EQ(tune.events.count, 0u);
	EXPECT_EQ(tune.priority, 0);
	EXPECT_EQ(tune.voiceMask, 255);
	EXPECT_EQ(tune.loopEvent, -1);
	for (int v = 0; v < 4; ++v)
	{
		EXPECT_EQ(tune.volume[v], 15u);
		EXPECT_EQ(tune.duty[v], 2u);
	}
}

TEST_F(TuneFiles, VolumesAndDutiesAreClampedToTheirRanges)
{
	struct Case
	{
		uint32_t volume;
		uint32_t duty;
		uint32_t loadedVolume;
		uint32_t loadedDuty;
	};
	// The values are clamped as unsigned: 0xFFFFFFFF becomes 15, where a signed reading would see
	// -1 and end at 0. Duty 4 becomes 3 and does not wrap round to 0.
	const Case cases[] = {
	    {0, 0, 0, 0}, {9, 1, 9, 1}, {15, 3, 15, 3}, {16, 4, 15, 3}, {0xFFFFFFFF, 0x80000000, 15, 3},
	};
	for (bool enables : {false, true})
	{
		for (const Case& c : cases)
		{
			TuneFile file;
			file.subVersion = enables ? 1 : 0;
			file.enables = enables;
			for (Voice& voice : file.voices)
				voice = {c.volume, c.duty, 1};
			const NMSTune tune = Load(file.Bytes());
			for (int v = 0; v < 4; ++v)
			{
				EXPECT_EQ(tune.volume[v], c.loadedVolume) << "volume " << c.volume << " 1." << enables;
				EXPECT_EQ(tune.duty[v], c.loadedDuty) << "duty " << c.duty << " 1." << enables;
			}
		}
	}
}

TEST_F(TuneFiles, LoopEventOutsideTheEventsIsTheStart)
{
	struct Case
	{
		int32_t stored;
		size_t events;
		int32_t loaded;
	};
	// A kept loop event has to be the index of an event: 2 of 3 stays, 3 of 3 becomes -1, and with
	// no events even 0 becomes -1.
	const Case cases[] = {
	    {-1, 3, -1}, {-7, 3, -1}, {INT_MIN, 3, -1}, {0, 3, 0},  {2, 3, 2},
	    {3, 3, -1},  {4, 3, -1},  {INT_MAX, 3, -1}, {0, 0, -1},
	};
	for (const Case& c : cases)
	{
		TuneFile file;
		for (size_t i = 0; i < c.events; ++i)
			file.records.push_back(
			    Record((float)i, 0x81, 0x80 + 72, 0x80 + 90, 0, i + 1 == c.events ? 0x81 : 0));
		file.loop = c.stored;
		EXPECT_EQ(Load(file.Bytes()).loopEvent, c.loaded) << c.stored << " of " << c.events;
	}
}

TEST_F(TuneFiles, CountIsBelievedOnlyAsFarAsTheFileHoldsRecords)
{
	const std::string records[] = {Record(0.0f, 0x80, 0x80 + 60, 0x80 + 64),
	                               Record(0.125f, 0x81, 0x80 + 64, 0x80 + 64),
	                               Record(0.25f, 0x82, 0x80 + 67, 0x80 + 64, 0, 0x80)};
	// Kept in the 1.0 and 1.1 layouts: in the newer one a count above 3 also reads the loop event's
	// four bytes as a fourth record, cut short.
	struct Case
	{
		int32_t count;
		size_t kept[2];
		bool logged;
	};
	// A negative count gives an empty tune that is still loaded, with no message. INT_MAX ends the
	// same as 4, because the bytes left in the file set the limit.
	const Case cases[] = {
	    {-1, {0, 0}, false}, {INT_MIN, {0, 0}, false}, {0, {0, 0}, false},      {2, {2, 2}, false},
	    {3, {3, 3}, false},  {4, {3, 4}, true},        {INT_MAX, {3, 4}, true},
	};
	for (bool enables : {false, true})
	{
		for (const Case& c : cases)
		{
			TuneFile file;
			file.subVersion = enables ? 1 : 0;
			file.enables = enables;
			file.count = c.count;
			file.records.assign(std::begin(records), std::end(records));
			LogCapture log;
			const NMSTune tune = Load(file.Bytes());
			const std::string logged = log.Text();
			const std::string what = std::to_string(c.count) + " in 1." + std::to_string(enables);
			EXPECT_TRUE(tune.IsLoaded()) << what;
			ASSERT_EQ(tune.events.count, c.kept[enables]) << what;
			// The space reserved must follow what the file can hold and not the count it states,
			// or INT_MAX would ask for a huge array.
			EXPECT_LE(tune.events.capacity, 4u) << what;
			// The fourth event of the newer layout has no whole record to compare with; the block
			// after the loops checks it.
			for (size_t i = 0; i < c.kept[enables] && i < 3; ++i)
				EXPECT_EQ(Stored(tune.events[i]), records[i].substr(0, 9)) << what << " event " << i;
			EXPECT_EQ(logged.find("NMSTune: \"tune.nms\": cut short") != std::string::npos, c.logged)
			    << what << ": " << logged;
		}
	}
	// In the 1.1 layout a count one too high reads the loop event's four bytes as the start of a
	// last record, cut short and padded with zeros; the loop event is then missing.
	TuneFile file;
	file.count = 4;
	file.records.assign(std::begin(records), std::end(records));
	file.loop = 0x12345678;
	const NMSTune tune = Load(file.Bytes());
	ASSERT_EQ(tune.events.count, 4u);
	// The four bytes fill the event's time, and the five one-byte fields after it stay zero.
	EXPECT_EQ(Stored(tune.events[3]), PackFixtures::U32(0x12345678) + std::string(5, '\0'));
	EXPECT_EQ(tune.loopEvent, -1);
}

TEST_F(TuneFiles, FileCutAtEveryLengthKeepsWhatItHoldsAndNeverReadsOn)
{
	for (bool enables : {false, true})
	{
		TuneFile file;
		file.subVersion = enables ? 1 : 0;
		file.enables = enables;
		file.records = {Record(0.0f, 0x80, 0x80 + 60, 0x80 + 64, 0x80 + 70, 0, "abc"),
		                Record(1.5f, 0x83, 0x80 + 38, 0x80 + 127, 0, 0, "def"),
		                Record(3.0f, 0xC3, 0x80 + 50, 0x80 + 30, 0xFF, 0x81, "ghi")};
		file.loop = 2;
		// Both values are out of range on purpose: they must be clamped even if the file ends
		// among the voices and the tune is not loaded.
		for (Voice& voice : file.voices)
			voice = {0xFFFFFFFF, 9, 1};
		const std::string whole = file.Bytes();
		// The events start after 12 bytes, four voices of 9 or 8 bytes and the four-byte count: 12
		// + 36 + 4 = 52, or 12 + 32 + 4 = 48.
		const size_t eventsAt = enables ? 52 : 48;
		for (size_t length = 0; length <= whole.size(); ++length)
		{
			const std::string what = "1." + std::to_string(enables) + " cut at " + std::to_string(length);
			LogCapture log;
			const NMSTune tune = Load(whole.substr(0, length));
			const std::string logged = log.Text();
			// Whatever part of the voices was read, nothing out of range is kept.
			for (int v = 0; v < 4; ++v)
			{
				EXPECT_LE(tune.volume[v], 15u) << what;
				EXPECT_LE(tune.duty[v], 3u) << what;
			}
			if (length < eventsAt)
			{
				EXPECT_FALSE(tune.IsLoaded()) << what;
				EXPECT_EQ(tune.events.count, 0u) << what;
				// A file of length 0 exists, so it must get this message and not the one for a
				// missing file.
				EXPECT_NE(logged.find("NMSTune: \"tune.nms\": header cut short, not loaded"),
				          std::string::npos)
				    << what << ": " << logged;
				continue;
			}
			EXPECT_TRUE(tune.IsLoaded()) << what;
			// Rounded up, because a record with at least one byte is kept. In 1.1 a cut at 65
			// leaves 13 bytes of events, and (13 + 11) / 12 = 2. The whole file of 92 bytes would
			// give 4 through its loop event's bytes, so the stated count of 3 is the upper limit.
			const size_t held = (length - eventsAt + 11) / 12;
			ASSERT_EQ(tune.events.count, held < 3 ? held : 3) << what;
			for (size_t i = 0; i < tune.events.count; ++i)
			{
				// A cut event keeps its own bytes and has zeros for the rest: with the cut at 65
				// the second event starts at 64, so one byte and eight zeros are expected. The
				// subtraction cannot wrap, since an event is present only if the cut lies past its
				// start.
				std::string expected =
				    whole.substr(eventsAt + 12 * i, 9).substr(0, length - (eventsAt + 12 * i));
				expected.resize(9, '\0');
				EXPECT_EQ(Stored(tune.events[i]), expected) << what << " event " << i;
			}
			// The loop event needs all four of its bytes, so even a file that lacks just the last
			// one gives -1.
			EXPECT_EQ(tune.loopEvent, enables && length == whole.size() ? 2 : -1) << what;
		}
	}
}

TEST_F(TuneFiles, MissingFileIsLoggedAndNothingIsRead)
{
	// The caller's priority and mask must stay in the tune although nothing was read.
	for (const char* path : {"absent.nms", "", static_cast<const char*>(nullptr)})
	{
		LogCapture log;
		const NMSTune tune(path, 3, 0x0F);
		const std::string logged = log.Text();
		EXPECT_FALSE(tune.IsLoaded()) << (path ? path : "(null)");
		EXPECT_EQ(tune.events.count, 0u);
		EXPECT_EQ(tune.priority, 3);
		EXPECT_EQ(tune.voiceMask, 0x0F);
		EXPECT_EQ(tune.loopEvent, -1);
		// A string may not be built from a null pointer, so an empty name takes its place, which
		// is also how the message has to show a null path.
		const std::string line =
		    std::string("NMSTune: \"") + (path ? path : "") + "\": not found, not loaded";
		EXPECT_NE(logged.find(line), std::string::npos) << logged;
	}
}

TEST_F(TuneFiles, InAPackTheEntrysEndIsTheFilesEnd)
{
	TuneFile shortCount;
	shortCount.subVersion = 0;
	shortCount.enables = false;
	shortCount.count = 5;
	shortCount.records = {Record(0.0f, 0x80, 0x80 + 60, 0x80 + 64), Record(0.5f, 0x81, 0x80 + 62, 0x80 + 64)};
	std::string noLoop = TwoEvents(true).Bytes();
	// Dropping four bytes removes the loop event and leaves both records whole.
	noLoop.resize(noLoop.size() - 4);
	TuneFile header;
	// Byte 40 lies inside the fourth voice, which starts at 39, so the entry ends before the
	// count.
	std::string cutHeader = header.Bytes().substr(0, 40);
	TempFolder folder;
	const std::string pack = folder.File("tunes.npk");
	// Each tune is followed by an entry that would complete it if read on.
	const std::string following = PackFixtures::U32(1) + Record(1.0f, 0x82, 0x80 + 40, 0x80 + 64) +
	                              Record(2.0f, 0x82, 0x80 + 40, 0x80 + 64) + std::string(64, '\x01');
	// The data after noloop.nms starts with 1, a valid loop event for two events, so reading past
	// the entry would give 1 and not -1. In the same way count.nms would find more records for its
	// stated 5.
	ASSERT_TRUE(PackFixtures::BuildPack(pack, {{"count.nms", shortCount.Bytes()},
	                                           {"after1.bin", following},
	                                           {"noloop.nms", noLoop},
	                                           {"after2.bin", following},
	                                           {"header.nms", cutHeader},
	                                           {"after3.bin", following}}));
	// The manager is one shared instance, so the pack has to be added before its names are looked
	// up and removed again at the end, or later tests would find its entries.
	NStreamMgr::GetInstance()->AddSourcePack(pack.c_str());
	const NMSTune counted("count.nms", 0, 255);
	EXPECT_TRUE(counted.IsLoaded());
	EXPECT_EQ(counted.events.count, 2u);
	const NMSTune unlooped("noloop.nms", 0, 255);
	EXPECT_EQ(unlooped.events.count, 2u);
	EXPECT_EQ(unlooped.loopEvent, -1);
	// Opened only here, so the text holds what the third load logs and not the messages of the two
	// before it.
	LogCapture log;
	const NMSTune headless("header.nms", 0, 255);
	const std::string logged = log.Text();
	EXPECT_FALSE(headless.IsLoaded());
	EXPECT_NE(logged.find("header cut short"), std::string::npos) << logged;
	NStreamMgr::GetInstance()->RemoveSourcePack(pack.c_str());
}

// Every value lies within the range that loading keeps, and no status is one that loading remaps,
// so the tune can come back unchanged. The first two events share the time 0, which makes their
// order matter.
NMSTune WrittenTune()
{
	NMSTune tune;
	tune.voiceMask = 0x0D;
	const uint32_t volumes[4] = {15, 4, 0, 9};
	const uint32_t duties[4] = {3, 0, 2, 1};
	for (int v = 0; v < 4; ++v)
	{
		tune.volume[v] = volumes[v];
		tune.duty[v] = duties[v];
	}
	const NMSEvent events[] = {{0.0f, 0x80, 0x80 + 60, 0x80 + 100, 0, 0},
	                           {0.0f, 0x82, 0x80 + 36, 0x80 + 127, 0x80 + 64, 0},
	                           {0.375f, 0x83, 0x80 + 38, 0x80 + 90, 0, 0},
	                           {0.75f, 0xC3, 0x80 + 80, 0x80 + 50, 0xFF, 0x81}};
	for (const NMSEvent& event : events)
		tune.events.push(event);
	tune.loopEvent = 1;
	return tune;
}

TEST_F(TuneFiles, WriterStoresTheNewerLayoutThatLoadsBackTheSameInAFolderAndInAPack)
{
	const NMSTune tune = WrittenTune();
	ASSERT_TRUE(tune.SaveToFile(content.Path("written.nms").c_str()));
	TuneFile expected;
	// The mask 0x0D is 1 + 4 + 8, so voices 0, 2 and 3 are on.
	const uint8_t enables[4] = {1, 0, 1, 1};
	for (int v = 0; v < 4; ++v)
		expected.voices[v] = {tune.volume[v], tune.duty[v], enables[v]};
	for (const NMSEvent& event : tune.events)
		expected.records.push_back(
		    Record(event.time, event.status, event.note, event.velocity, event.bend, event.control));
	expected.loop = 1;
	const std::string bytes = ReadBytes(content.Path("written.nms"));
	// The first four bytes are expected as ZNMS and not taken from the fixture. The rest must
	// match byte for byte, including the last three bytes of each record, which the comparisons of
	// loaded events leave out.
	EXPECT_EQ(bytes, "ZNMS" + expected.Bytes().substr(4));

	TempFolder folder;
	const std::string pack = folder.File("written.npk");
	// With an entry on either side, the tune's start and end have to come from its entry and not
	// from the ends of the pack.
	ASSERT_TRUE(
	    PackFixtures::BuildPack(pack, {{"first.bin", "x"}, {"packed.nms", bytes}, {"last.bin", "y"}}));
	NStreamMgr::GetInstance()->AddSourcePack(pack.c_str());
	for (const char* name : {"written.nms", "packed.nms"})
	{
		// The mask 0xFF differs from the stored 0x0D, so a match proves that the enables were
		// read.
		const NMSTune loaded(name, 0, 0xFF);
		EXPECT_TRUE(loaded.IsLoaded()) << name;
		EXPECT_EQ(loaded.voiceMask, 0x0D) << name;
		EXPECT_EQ(loaded.loopEvent, 1) << name;
		ASSERT_EQ(loaded.events.count, tune.events.count) << name;
		for (unsigned int i = 0; i < tune.events.count; ++i)
			EXPECT_EQ(Stored(loaded.events[i]), Stored(tune.events[i])) << name << " event " << i;
		for (int v = 0; v < 4; ++v)
		{
			EXPECT_EQ(loaded.volume[v], tune.volume[v]) << name;
			EXPECT_EQ(loaded.duty[v], tune.duty[v]) << name;
		}
	}
	NStreamMgr::GetInstance()->RemoveSourcePack(pack.c_str());
}

TEST_F(TuneFiles, WriterReportsAPathItCannotWrite)
{
	EXPECT_FALSE(WrittenTune().SaveToFile(content.Path("no/such/folder/tune.nms").c_str()));
	EXPECT_FALSE(WrittenTune().SaveToFile(""));
	// A failed save may leave nothing behind, neither a part of the file nor the folders its path
	// names.
	EXPECT_EQ(FolderNames(content.Folder()), std::vector<std::string>{});
}

TEST_F(TuneFiles, OlderFileSavedAgainKeepsItsEventsAndTakesTheCallersMaskAsItsEnables)
{
	TuneFile old;
	old.subVersion = 0;
	old.enables = false;
	old.records = {Record(0.0f, 0x88, 0x80 + 60, 0x80 + 64)};
	// Having no enables, the file takes 0x06 from the caller; saving turns that into the enables
	// 0, 1, 1, 0, which then win over the 0xFF of the second load.
	const NMSTune loaded = Load(old.Bytes(), 0, 0x06);
	ASSERT_TRUE(loaded.SaveToFile(content.Path("again.nms").c_str()));
	const NMSTune again("again.nms", 0, 0xFF);
	EXPECT_EQ(again.voiceMask, 0x06);
	EXPECT_EQ(again.loopEvent, -1);
	ASSERT_EQ(again.events.count, 1u);
	// The first load already turned 0x88 into 0xC3, so the saved file holds the new code and the
	// second load leaves it alone.
	EXPECT_EQ(again.events[0].status, 0xC3);
}
} // namespace
