/*
 * Runs nmstool's build, dump and render commands and checks the results with the engine's tune and
 * WAV readers or byte by byte. The fixture gives each test its own content folder, where sources
 * are written by path and the built tunes are then loaded by bare name. The build tests go from
 * text to tune, compare the loaded events, and go on through a dump to a second build. The refusal
 * tests compare status, message and the folder's remaining names, and the render tests examine the
 * samples, partly through RenderedLeft.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "ContentFolder.h"
#include "NMSTune.h"
#include "NWaveFileHeader.h"
#include "TempFolder.h"
#include "TestFiles.h"
#include "ToolRun.h"
#include "TuneFixtures.h"

// nmstool run as the build runs it; the tunes it writes are loaded by the engine's reader.

namespace
{
// NMSTOOL_PATH has to be defined by the build; it names the program under test.
ToolRun NmsTool(const std::vector<std::string>& args)
{
	return ToolRun(NMSTOOL_PATH, args);
}

// GoogleTest makes a new fixture object for each test, so files of one test are not seen by the
// next.
class NmsToolFiles : public testing::Test
{
protected:
	// Builds the source text into "name.nms" in the content folder; the tool's run.
	ToolRun Build(const std::string& text, const std::string& name = "tune")
	{
		// The source stays in the folder after the run, which is why the folder listings below
		// include "tune.txt".
		content.Write(name + ".txt", text);
		// Nothing is checked here; the caller looks at the status, as some tests expect a refusal.
		return NmsTool({"build", content.Path(name + ".txt"), content.Path(name + ".nms")});
	}

	ContentFolder content;
};

TEST_F(NmsToolFiles, DemoTuneBuildsAndItsDumpBuildsTheSameFileAgain)
{
	const std::string demo = std::string(HALCYRA_SOURCE_DIR) + "/tests/tools/data/Demo.tune.txt";
	const ToolRun built = NmsTool({"build", demo, content.Path("demo.nms")});
	ASSERT_EQ(built.status, 0) << built.err;
	const NMSTune tune("demo.nms", 1, 0);
	ASSERT_TRUE(tune.IsLoaded());
	// One bit for each voice, with voice 0 lowest: 0x0F means that all four are on.
	EXPECT_EQ(tune.voiceMask, 0x0F);
	const uint32_t volumes[4] = {12, 7, 15, 10};
	const uint32_t duties[4] = {2, 1, 2, 0};
	for (int v = 0; v < 4; ++v)
	{
		EXPECT_EQ(tune.volume[v], volumes[v]) << v;
		EXPECT_EQ(tune.duty[v], duties[v]) << v;
	}
	// An assertion and not an expectation, as the lines below index events 0 and 4 and the last
	// one.
	ASSERT_GT(tune.events.count, 40u);
	EXPECT_EQ(tune.loopEvent, 4);
	// The sweep's first event: pitched noise on C6 at velocity 60, bent down two semitones.
	EXPECT_EQ(TuneFixtures::Stored(tune.events[0]),
	          TuneFixtures::Record(0.0f, 0xC3, 0x80 + 84, 0x80 + 60, 0x80, 0).substr(0, 9));
	// The loop goes back to event 4 at 0.5 seconds, and the last event at 4.5 seconds carries the
	// loop mark, so the sweep before event 4 is heard only once.
	EXPECT_EQ(tune.events[4].time, 0.5f);
	const NMSEvent& last = tune.events[tune.events.count - 1];
	EXPECT_EQ(last.time, 4.5f);
	EXPECT_EQ(last.control, NMSEvent::CONTROL_LOOP);
	// Equal times are allowed, as several voices may start together; only a step backwards is
	// wrong.
	for (unsigned int i = 1; i < tune.events.count; ++i)
		EXPECT_LE(tune.events[i - 1].time, tune.events[i].time) << i;

	const ToolRun dumped = NmsTool({"dump", content.Path("demo.nms")});
	ASSERT_EQ(dumped.status, 0) << dumped.err;
	const ToolRun again = Build(dumped.out, "again");
	ASSERT_EQ(again.status, 0) << again.err;
	// Equal bytes show that the dump loses nothing that the file stores, beyond what the
	// comparisons above cover.
	EXPECT_EQ(ReadBytes(content.Path("again.nms")), ReadBytes(content.Path("demo.nms")));
	EXPECT_EQ(NmsTool({"dump", content.Path("again.nms")}).out, dumped.out);
}

TEST_F(NmsToolFiles, EveryWordFormStoresTheBytesItNamesAndDumpsInItsShortestForm)
{
	// Mixes named and raw hex values, sharps and flats, tabs and extra blanks, and lists voice 2
	// before voice 0. Voices 1 and 3 are left out so that their defaults show.
	const std::string source = "# every form of every field\n"
	                           "voice 2 volume 0 duty 3 off   # the triangle off\n"
	                           "voice 0 volume 9 duty 1 on\n"
	                           "loop 2\n"
	                           "0 0 A4 127\n"
	                           "0 1 C-1 0\n"
	                           "0 2 G9 1\n"
	                           "0.001 drum 35 -\n"
	                           "0.001 noise Eb3 64 bend -2\n"
	                           "0.25 0 C#4 10 bend 1.96875 end\n"
	                           "0.5 0 60 - control 0x7F bend 0x05\n"
	                           "0.5 0xC1 0x85 0x00 loop\n"
	                           "0.75 1 - - bend 0.03125\n"
	                           "0.75 1 Cb4 5\n"
	                           "\t 1.0   1  B#3   6   \n";
	const ToolRun built = Build(source);
	ASSERT_EQ(built.status, 0) << built.err;
	const NMSTune tune("tune.nms", 0, 0xFF);
	ASSERT_TRUE(tune.IsLoaded());
	// 0x0B is binary 1011: only voice 2 is off, and the voices without a line are on.
	EXPECT_EQ(tune.voiceMask, 0x0B);
	EXPECT_EQ(tune.volume[0], 9u);
	EXPECT_EQ(tune.duty[0], 1u);
	EXPECT_EQ(tune.volume[2], 0u);
	EXPECT_EQ(tune.duty[2], 3u);
	// Voice 1 has no line in the source, so volume 15 and duty 2 are the defaults.
	EXPECT_EQ(tune.volume[1], 15u);
	EXPECT_EQ(tune.duty[1], 2u);
	EXPECT_EQ(tune.loopEvent, 2);
	using TuneFixtures::Record;
	// A given note or velocity has the bit 0x80 set, and '-' is stored as 0, which keeps C-1 with
	// velocity 0 (0x80, 0x80) apart from no note at all. A bend is 0xC0 plus 32 steps to the
	// semitone: -2 gives 0x80, 0.03125 gives 0xC1 and 1.96875 gives 0xFF. Hex values are stored as
	// written. Cb4 is 59 and B#3 is 60, as the accidental does not change the octave number.
	const std::string expected[] = {
	    Record(0.0f, 0x80, 0x80 + 69, 0x80 + 127),
	    Record(0.0f, 0x81, 0x80, 0x80),
	    Record(0.0f, 0x82, 0xFF, 0x81),
	    Record(0.001f, 0x83, 0x80 + 35, 0),
	    Record(0.001f, 0xC3, 0x80 + 51, 0x80 + 64, 0x80),
	    Record(0.25f, 0x80, 0x80 + 61, 0x80 + 10, 0xFF, 0x80),
	    Record(0.5f, 0x80, 0x80 + 60, 0, 0x05, 0x7F),
	    Record(0.5f, 0xC1, 0x85, 0x00, 0, 0x81),
	    Record(0.75f, 0x81, 0, 0, 0x80 + 65),
	    Record(0.75f, 0x81, 0x80 + 59, 0x80 + 5),
	    Record(1.0f, 0x81, 0x80 + 60, 0x80 + 6),
	};
	// Has to hold before the loop, which indexes both lists by the same i.
	ASSERT_EQ(tune.events.count, std::size(expected));
	for (size_t i = 0; i < std::size(expected); ++i)
		EXPECT_EQ(TuneFixtures::Stored(tune.events[i]), expected[i].substr(0, 9)) << "event " << i;

	const ToolRun dumped = NmsTool({"dump", content.Path("tune.nms")});
	ASSERT_EQ(dumped.status, 0) << dumped.err;
	// All four voices are written out, defaults included. Flats return as sharps or plain notes
	// (Eb3 as D#3, Cb4 as B3), bend comes before control whatever the source's order, and hex
	// remains only where no other form fits: 0x85 has the bit 0x80 and so returns as F-1, but the
	// bend 0x05 lacks it.
	EXPECT_EQ(dumped.out, "voice 0 volume 9 duty 1 on\n"
	                      "voice 1 volume 15 duty 2 on\n"
	                      "voice 2 volume 0 duty 3 off\n"
	                      "voice 3 volume 15 duty 2 on\n"
	                      "loop 2\n"
	                      "# time voice note velocity [bend <semitones>] [end|loop]\n"
	                      "0 0 A4 127\n"
	                      "0 1 C-1 0\n"
	                      "0 2 G9 1\n"
	                      "0.001 drum 35 -\n"
	                      "0.001 noise D#3 64 bend -2\n"
	                      "0.25 0 C#4 10 bend 1.96875 end\n"
	                      "0.5 0 C4 - bend 0x05 control 0x7F\n"
	                      "0.5 0xC1 F-1 - loop\n"
	                      "0.75 1 - - bend 0.03125\n"
	                      "0.75 1 B3 5\n"
	                      "1 1 C4 6\n");
	// The dump holds a comment line of its own, so this also shows that build skips it.
	ASSERT_EQ(Build(dumped.out, "again").status, 0);
	EXPECT_EQ(ReadBytes(content.Path("again.nms")), ReadBytes(content.Path("tune.nms")));
}

TEST_F(NmsToolFiles, OlderFileDumpsAndBuildsAgainInTheNewerLayout)
{
	TuneFixtures::TuneFile old;
	old.subVersion = 0;
	// With no enables in the file, the four voices all come out on, as the dump and the mask 0x0F
	// below show.
	old.enables = false;
	old.voices[3] = {4, 1, 0};
	// This layout marks noise as 0x88 and drum as 0x89, where a newly built file has 0xC3 and
	// 0x83.
	old.records = {TuneFixtures::Record(0.0f, 0x88, 0x80 + 60, 0x80 + 64),
	               TuneFixtures::Record(0.5f, 0x89, 0x80 + 38, 0x80 + 64, 0, 0x80)};
	content.Write("old.nms", old.Bytes());
	const ToolRun dumped = NmsTool({"dump", content.Path("old.nms")});
	ASSERT_EQ(dumped.status, 0) << dumped.err;
	EXPECT_NE(dumped.out.find("voice 3 volume 4 duty 1 on\nloop -1\n"), std::string::npos) << dumped.out;
	EXPECT_NE(dumped.out.find("0 noise C4 64\n0.5 drum 38 64 end\n"), std::string::npos) << dumped.out;
	ASSERT_EQ(Build(dumped.out, "new").status, 0);
	const NMSTune tune("new.nms", 0, 0);
	EXPECT_EQ(tune.voiceMask, 0x0F);
	ASSERT_EQ(tune.events.count, 2u);
	// The rebuilt file carries the newer status values, so the meaning survives although the bytes
	// differ.
	EXPECT_EQ(tune.events[0].status, NMSEvent::STATUS_NOISE);
	EXPECT_EQ(tune.events[1].status, NMSEvent::STATUS_DRUM);
}

TEST_F(NmsToolFiles, SourcesWithAFaultAreRefusedNamingTheLineAndNothingIsWritten)
{
	struct Refusal
	{
		const char* source;
		const char* message;
	};
	const Refusal refusals[] = {
	    {"0 3 A4 100", "line 1: \"3\" is no voice (0, 1, 2, drum, noise)"},
	    {"0 0 H4 100", "line 1: \"H4\" is no note"},
	    {"0 0 C-2 100", "line 1: \"C-2\" is no note"},
	    {"0 0 G#9 100", "line 1: \"G#9\" is no note"},
	    {"0 0 128 100", "line 1: \"128\" is no note"},
	    {"0 0 A4 128", "line 1: \"128\" is no velocity"},
	    {"0 0 A4 0x100", "line 1: \"0x100\" is no velocity"},
	    {"0 0 A4 0x", "line 1: \"0x\" is no velocity"},
	    {"0 0 A4 100 bend 2", "line 1: expected one \"bend <semitones>\""},
	    {"0 0 A4 100 bend 0.01", "line 1: expected one \"bend <semitones>\""},
	    {"0 0 A4 100 bend", "line 1: expected one \"bend <semitones>\""},
	    {"0 0 A4 100 bend 1 bend 1", "line 1: expected one \"bend <semitones>\""},
	    {"0 0 A4 100 end loop", "line 1: an event has one of end, loop and control"},
	    {"0 0 A4 100 control", "line 1: cannot read \"control\""},
	    {"0 0 A4 100 sustain", "line 1: cannot read \"sustain\""},
	    {"0 0 A4", "line 1: expected \"<time> <voice> <note> <velocity>"},
	    {"-1 0 A4 100", "line 1: expected \"<time>"},
	    {"nan 0 A4 100", "line 1: expected \"<time>"},
	    {"\n1 0 A4 100\n0.5 0 A4 100", "line 3: the event is earlier than the one before"},
	    {"voice 4 volume 1 duty 1 on", "line 1: expected \"voice <0-3> volume <0-15> duty <0-3> <on|off>\""},
	    {"voice 0 volume 16 duty 1 on", "line 1: expected \"voice"},
	    {"voice 0 volume 1 duty 4 on", "line 1: expected \"voice"},
	    {"voice 0 volume 1 duty 1 yes", "line 1: expected \"voice"},
	    {"voice 1 volume 1 duty 1 on\nvoice 1 volume 2 duty 1 on", "line 2: voice 1 is set twice"},
	    {"loop -2", "line 1: expected \"loop <event index, or -1 for the start>\""},
	    {"loop 0\nloop 0", "line 2: the loop event is set twice"},
	    {"loop 1\n0 0 A4 100", "the loop event 1 is past the last event"},
	};
	for (const Refusal& r : refusals)
	{
		// The sources have no final line end, so a last line without one must be read too.
		const ToolRun run = Build(r.source);
		EXPECT_EQ(run.status, 1) << r.source;
		// Path and message are searched for as one string, so the message must follow the file
		// name directly.
		EXPECT_NE(run.err.find(content.Path("tune.txt") + ": " + r.message), std::string::npos)
		    << r.source << ": " << run.err;
		// All entries share this folder, so a file left by one of them would fail the later ones
		// as well.
		EXPECT_EQ(FolderNames(content.Folder()), std::vector<std::string>{"tune.txt"}) << r.source;
	}
}

TEST_F(NmsToolFiles, WhatCannotBeReadOrWrittenIsReported)
{
	// Four bytes only, far too short for a tune, so that the file exists but cannot be loaded.
	content.Write("short.nms", "TUNE");
	content.Write("tune.txt", "0 0 A4 100\n");
	struct Case
	{
		std::vector<std::string> args;
		int status;
		std::string message;
	};
	// A wrong number of arguments or an unknown command gives 2 with the usage text, a file that
	// fails gives 1. The last entry shows the order: without a length, render reports its usage
	// and not the unreadable tune.
	const Case cases[] = {
	    {{"dump", content.Path("missing.nms")}, 1, "missing.nms is no tune the engine reads"},
	    {{"dump", content.Path("short.nms")}, 1, "short.nms is no tune the engine reads"},
	    {{"build", content.Path("missing.txt"), content.Path("out.nms")}, 1, "cannot read"},
	    {{"build", content.Path("tune.txt"), content.Path("no/folder/out.nms")}, 1, "cannot write"},
	    {{"build", content.Path("tune.txt")}, 2, "usage: nmstool"},
	    {{"play", content.Path("tune.txt")}, 2, "usage: nmstool"},
	    {{"render", content.Path("missing.nms"), content.Path("out.wav"), "1"}, 1, "missing.nms is no tune"},
	    {{"render", content.Path("short.nms"), content.Path("out.wav"), "1"}, 1, "short.nms is no tune"},
	    {{"render", content.Path("short.nms"), content.Path("out.wav")}, 2, "usage: nmstool"},
	};
	for (const Case& c : cases)
	{
		const ToolRun run = NmsTool(c.args);
		EXPECT_EQ(run.status, c.status) << c.args[0] << " " << c.args[1];
		EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
	}
	// Neither out.nms nor out.wav may exist. The extra parentheses keep the macro from splitting
	// the list at its comma.
	EXPECT_EQ(FolderNames(content.Folder()), (std::vector<std::string>{"short.nms", "tune.txt"}));
}

// The left channel of a WAV file nmstool rendered; the right one must match it.
std::vector<int> RenderedLeft(const std::string& bytes)
{
	std::vector<int> left;
	// The samples start after a header of 44 bytes, and a frame is four bytes, two for each
	// channel. The condition leaves out an incomplete frame at the end.
	for (size_t at = 44; at + 4 <= bytes.size(); at += 4)
	{
		// Low byte first. The casts to unsigned char stop a byte above 0x7F from filling the upper
		// bits, and the one to int16_t restores the sign: 0xA3 0xF0 makes 0xF0A3, which is -3933.
		int const l = (int16_t)(uint16_t)((unsigned char)bytes[at] | (unsigned char)bytes[at + 1] << 8);
		int const r = (int16_t)(uint16_t)((unsigned char)bytes[at + 2] | (unsigned char)bytes[at + 3] << 8);
		// An expectation, since GoogleTest's ASSERT macros cannot be used in a function that
		// returns a value.
		EXPECT_EQ(l, r) << "frame " << (at - 44) / 4;
		left.push_back(l);
	}
	return left;
}

TEST_F(NmsToolFiles, RenderPlaysATuneAsTheGameDoesIntoAStereoWav)
{
	// The one note has no end event, so it sounds until the rendering stops.
	ASSERT_EQ(Build("0 0 A4 127\n").status, 0);
	const ToolRun run = NmsTool({"render", content.Path("tune.nms"), content.Path("tune.wav"), "0.25"});
	ASSERT_EQ(run.status, 0) << run.err;
	NWaveFileHeader header;
	ASSERT_TRUE(header.LoadWAVHeader("tune.wav"));
	EXPECT_EQ(header.channels, 2u);
	EXPECT_EQ(header.bitsPerSample, 16u);
	EXPECT_EQ(header.samplesPerSecond, 44100u);
	// A quarter of 44100 frames is 11025, at four bytes each.
	EXPECT_EQ(header.dataSize, 11025u * 4);
	const std::vector<int> left = RenderedLeft(ReadBytes(content.Path("tune.wav")));
	ASSERT_EQ(left.size(), 11025u);
	// The ring plays unwritten until the first pass that writes, before the fifth block; the
	// synthesizer's silence (-1) follows until the tune starts 1102 samples later: A4 at ±0.12,
	// 50 samples low, then 50 high.
	const size_t start = 5 * 1024 + 1102;
	// Covers the silence, one full period of 100 samples and the first sample of the next, which
	// proves the second edge.
	for (size_t i = 0; i < start + 101; ++i)
	{
		// The two levels lie 3932 to either side of the silence value -1, hence -3933 and 3931.
		const int expected = i < 5 * 1024      ? 0
		                     : i < start       ? -1
		                     : i < start + 50  ? -3933
		                     : i < start + 100 ? 3931
		                                       : -3933;
		ASSERT_EQ(left[i], expected) << "frame " << i;
	}
	// A4 lasts 44100 / 440, about 100.2 samples, so later edges drift from a strict count of 50.
	// From here on only the two levels are checked, not where they change.
	for (size_t i = start; i < left.size(); ++i)
		ASSERT_TRUE(left[i] == 3931 || left[i] == -3933) << "frame " << i;
}

TEST_F(NmsToolFiles, RenderOfTheDemoTuneAndWhatRenderRefuses)
{
	const std::string demo = std::string(HALCYRA_SOURCE_DIR) + "/tests/tools/data/Demo.tune.txt";
	ASSERT_EQ(NmsTool({"build", demo, content.Path("demo.nms")}).status, 0);
	const ToolRun run = NmsTool({"render", content.Path("demo.nms"), content.Path("demo.wav"), "1"});
	ASSERT_EQ(run.status, 0) << run.err;
	const std::string bytes = ReadBytes(content.Path("demo.wav"));
	// One second is 44100 frames of four bytes after the header.
	EXPECT_EQ(bytes.size(), 44u + 44100 * 4);
	int loudest = 0;
	for (int sample : RenderedLeft(bytes))
		loudest = std::max(loudest, std::abs(sample));
	// Silence would give 1 at most, while a single voice at full volume reached 3933 in the test
	// above.
	EXPECT_GT(loudest, 3000);

	struct Refusal
	{
		std::vector<std::string> args;
		int status;
		const char* message;
	};
	// The length must be a whole number text without a rest ("1s" fails), above 0 and at most 600.
	// A bad length counts as a wrong command line and gives 2, but an output path that cannot be
	// written gives 1.
	const Refusal refusals[] = {
	    {{"render", content.Path("demo.nms"), content.Path("out.wav"), "0"},
	     2,
	     "\"0\" is no length in seconds"},
	    {{"render", content.Path("demo.nms"), content.Path("out.wav"), "-1"}, 2, "is no length in seconds"},
	    {{"render", content.Path("demo.nms"), content.Path("out.wav"), "nan"}, 2, "is no length in seconds"},
	    {{"render", content.Path("demo.nms"), content.Path("out.wav"), "1s"}, 2, "is no length in seconds"},
	    {{"render", content.Path("demo.nms"), content.Path("out.wav"), ""}, 2, "is no length in seconds"},
	    {{"render", content.Path("demo.nms"), content.Path("out.wav"), "600.5"}, 2, "at most 600"},
	    {{"render", content.Path("demo.nms"), content.Path("no/folder/out.wav"), "1"}, 1, "cannot write"},
	};
	for (const Refusal& r : refusals)
	{
		const ToolRun refused = NmsTool(r.args);
		// Index 3 is the length, which the entries above all include.
		EXPECT_EQ(refused.status, r.status) << r.args[3];
		EXPECT_NE(refused.err.find(r.message), std::string::npos) << refused.err;
	}
	// The demo source is read from the source tree and so is not listed; the refused runs must not
	// have left an out.wav.
	EXPECT_EQ(FolderNames(content.Folder()), (std::vector<std::string>{"demo.nms", "demo.wav"}));
}
} // namespace
