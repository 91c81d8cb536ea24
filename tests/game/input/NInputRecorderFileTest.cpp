/*
 * Pins the recorder's file format byte for byte and checks how saving and loading fail. The tests
 * push events by hand, save them to a temporary folder, and compare the bytes with a literal or
 * load them back. A missing file empties the recording, a damaged one must leave recording and
 * playback untouched, and a save cut short must leave the earlier file whole.
 */
#include <string>
#include <vector>

#include "InterruptedSave.h"
#include "LogCapture.h"
#include "NNamedControl.h"
#include "RecorderFixture.h"
#include "TempFolder.h"
#include "TestFiles.h"

namespace
{
// Two events: channel 2 to 0.5 at step 7, channel 0 to -1 before the first step.
const std::string TwoEvents("." "nir" "\x01\x00\x00\x00" "\x02\x00\x00\x00"
                            "\x02\x00\x00\x00" "\x07\x00\x00\x00" "\x00\x00\x00\x3f"
                            "\x00\x00\x00\x00" "\xff\xff\xff\xff" "\x00\x00\x80\xbf",
                            36);
} // namespace

class NInputRecorderFileTest : public RecorderFixture
{
protected:
	void RecordTwoEvents()
	{
		// The initialisers run channel, value, step, while the file stores channel, step, value.
		// The two events are out of step order, so saving, loading and playing must cope with an
		// unsorted list.
		recorder->events.push(RecEvent{2, 0.5f, 7});
		recorder->events.push(RecEvent{0, -1.0f, -1});
	}

	TempFolder folder;
	// Built from folder, so it must stay declared after it.
	const std::string path = folder.File("take.nir");
};

TEST_F(NInputRecorderFileTest, EventsAreWrittenChannelStepValueAndReadBack)
{
	RecordTwoEvents();
	ASSERT_TRUE(recorder->SaveToDisk(path.c_str()));
	EXPECT_EQ(ReadBytes(path), TwoEvents) << "12 + 12 N bytes";
	recorder->Clear();
	// Saving over the longer file must leave just the 12 header bytes, with no tail of the 36 that
	// were there.
	ASSERT_TRUE(recorder->SaveToDisk(path.c_str()));
	EXPECT_EQ(ReadBytes(path), std::string(".nir\x01\x00\x00\x00\x00\x00\x00\x00", 12));

	WriteBytes(path, TwoEvents);
	recorder->ToggleRecording();
	ASSERT_TRUE(recorder->LoadFromDisk(path.c_str()));
	EXPECT_EQ(recorder->state, NInputRecorder::State_Idle);
	EXPECT_EQ(recorder->channels.count, 4u);
	ASSERT_EQ(recorder->events.count, 2u);
	EXPECT_EQ(recorder->events[1].channel, 0);
	EXPECT_EQ(recorder->events[1].frame, -1);
	EXPECT_EQ(recorder->events[1].value, -1.0f);
	recorder->TogglePlayback();
	// Eight steps are numbered 0 to 7, so the event at step 7 takes effect on the last of them.
	for (int i = 0; i < 8; ++i)
		Step();
	EXPECT_EQ(Control("Play", "Jump")->value, -1.0f);
	EXPECT_EQ(Control("Play", "Aim")->value, 0.5f);
}

TEST_F(NInputRecorderFileTest, AMissingFileLeavesAnEmptyRecording)
{
	RecordTwoEvents();
	recorder->TogglePlayback();
	LogCapture log;
	EXPECT_FALSE(recorder->LoadFromDisk(folder.File("none.nir").c_str()));
	EXPECT_NE(log.Text().find("There is no input recording"), std::string::npos);
	EXPECT_EQ(recorder->state, NInputRecorder::State_Idle);
	EXPECT_EQ(recorder->events.count, 0u);
	EXPECT_EQ(recorder->channels.count, 4u);
}

// Each damage is refused whole, logged, and leaves the recording and its playback as they were.
TEST_F(NInputRecorderFileTest, DamagedFilesAreRefusedAndChangeNothing)
{
	std::vector<std::pair<std::string, std::string>> damaged;
	for (size_t length = 0; length < TwoEvents.size(); ++length)
		damaged.push_back({"cut to " + std::to_string(length) + " bytes", TwoEvents.substr(0, length)});
	// The count must agree with the size: 3 events need 48 bytes and 1 needs 24, but there are 36.
	// Setting the high bit at byte 11 makes the count 0x80000002, whose product with 12 wraps in
	// 32 bits to 24, exactly the length of the events present, so a 32-bit check would accept it.
	const struct
	{
		const char* name;
		size_t at;
		char byte;
	} changes[] = {
	    {"another tag", 1, 'N'},       {"version 2.0", 4, 2},          {"version 1.1", 6, 1},
	    {"version 0.0", 4, 0},         {"one event more counted", 8, 3}, {"one event fewer counted", 8, 1},
	    {"a count beyond any file", 11, '\x80'},
	};
	for (const auto& change : changes)
	{
		std::string bytes = TwoEvents;
		bytes[change.at] = change.byte;
		damaged.push_back({change.name, bytes});
	}
	damaged.push_back({"a byte more", TwoEvents + '\0'});
	RecordTwoEvents();
	recorder->TogglePlayback();
	// Moves the frame to 1, so a refused load that restarted playback would show.
	Step();
	for (const auto& [name, bytes] : damaged)
	{
		SCOPED_TRACE(name);
		WriteBytes(path, bytes);
		LogCapture log;
		EXPECT_FALSE(recorder->LoadFromDisk(path.c_str()));
		EXPECT_NE(log.Text().find("The input recording " + path + " was refused: "), std::string::npos)
		    << log.Text();
		EXPECT_EQ(recorder->state, NInputRecorder::State_Playing);
		EXPECT_EQ(recorder->frame, 1);
		EXPECT_EQ(recorder->events.count, 2u);
		EXPECT_EQ(recorder->channels.count, 4u);
	}
}

TEST_F(NInputRecorderFileTest, AFailedWriteKeepsTheFileBefore)
{
	RecordTwoEvents();
	ASSERT_TRUE(recorder->SaveToDisk(path.c_str()));
	// With 102 events the new file would take 12 + 102 * 12 = 1236 bytes, and its count differs
	// from the old one.
	for (int i = 0; i < 100; ++i)
		recorder->events.push(RecEvent{1, (float)i, i});
	// A killed writer leaves its new file behind, a failed one removes it.
	for (SaveCut cut : {SaveCut::DiskFull, SaveCut::Killed})
	{
		EXPECT_TRUE(SaveCutShort(cut, 64, [&] { return recorder->SaveToDisk(path.c_str()); }));
		EXPECT_EQ(ReadBytes(path), TwoEvents);
	}
	LogCapture log;
	EXPECT_FALSE(recorder->SaveToDisk(folder.File("missing/take.nir").c_str()));
	EXPECT_NE(log.Text().find("could not be written"), std::string::npos);
}
