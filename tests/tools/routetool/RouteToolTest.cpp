/*
 * Checks routetool in both directions, with recordings put together byte by byte here as the
 * yardstick. Build writes a text route and has the tool turn it into a recording in the out
 * folder; Dump has it print a recording back as text. The tests compare the bytes, take routes and
 * recordings through both steps to show nothing is lost, and feed in faulty routes and damaged
 * recordings that must be refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestFiles.h"
#include "ToolFolder.h"
#include "ToolRun.h"

// routetool run as route authors run it: routes built into recordings the game's recorder reads,
// and recordings printed back as routes.

namespace
{
// A recording's bytes: the ".nir" tag, version 1.0, the count, then channel, step and value bits.
std::string Event(uint32_t channel, uint32_t step, const char* valueHex)
{
	// Low byte first whatever the host's byte order: 300 (0x12c) becomes 2c 01 00 00.
	auto little = [](uint32_t v) {
		std::string bytes;
		for (int i = 0; i < 4; ++i)
			bytes += (char)((v >> (8 * i)) & 0xff);
		return bytes;
	};
	// Always 12 bytes when the value is 4; valueHex is given in file order, so it is not turned
	// round.
	return little(channel) + little(step) + Hex(valueHex);
}

std::string Recording(const std::vector<std::string>& events)
{
	// A header of 12 bytes. Only the low byte of the count is filled in, so this helper serves for
	// up to 255 events.
	std::string bytes = std::string(".nir") + Hex("01000000") + (char)events.size() + Hex("000000");
	for (const std::string& event : events)
		bytes += event;
	return bytes;
}

// The float 1.0 is 0x3f800000, stored low byte first.
const char* const ONE = "0000803f";
const char* const ZERO = "00000000";

class RouteTool : public ::testing::Test
{
protected:
	// Hands back the run unchecked, so that tests of refusals can use it too. The route file is
	// replaced on each call.
	ToolRun Build(const std::string& route, const std::string& out = "route.nir")
	{
		return ToolRun(ROUTETOOL_PATH, {"build", folder.Write("route.txt", route), Path(out)});
	}

	ToolRun Dump(const std::string& nir) { return ToolRun(ROUTETOOL_PATH, {"dump", Path(nir)}); }

	std::string Path(const std::string& name) const { return folder.OutFile(name); }

	ToolFolder folder{"routetool"};
};

TEST_F(RouteTool, ChannelsAreNumberedAsTheGameRecordsThem)
{
	// Overworld/MoveWest is 8 and not 0: the numbering does not start again with each group.
	const struct
	{
		const char* control;
		uint32_t channel;
	} cases[] = {{"Gameplay/MoveLeft", 0}, {"Gameplay/MoveRight", 1}, {"Gameplay/Jump", 2}, {"Overworld/MoveWest", 8}};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.control);
		const ToolRun run = Build(std::string("7 ") + c.control + " 1\n");
		ASSERT_EQ(run.status, 0) << run.err;
		EXPECT_EQ(ReadBytes(Path("route.nir")), Recording({Event(c.channel, 7, ONE)}));
	}
}

TEST_F(RouteTool, AHoldIsAPressAndARelease)
{
	const ToolRun run = Build("hold Gameplay/MoveRight 0 60\n");
	ASSERT_EQ(run.status, 0) << run.err;
	const std::string bytes = ReadBytes(Path("route.nir"));
	// 12 bytes of header and two events of 12 each.
	EXPECT_EQ(bytes.size(), 36u);
	EXPECT_EQ(bytes, Recording({Event(1, 0, ONE), Event(1, 60, ZERO)}));
}

// Steps ascending, and within a step the controls by name, whatever order the route had.
TEST_F(RouteTool, ACanonicalRouteComesBackAsItWent)
{
	// At step 0 Jump stands before MoveRight although its channel, 2, is the higher one, since the
	// text is ordered by name. The value 0.333333343 has nine significant digits, enough to bring
	// back the same float.
	const std::string route = "0 Gameplay/Jump 1\n"
	                          "0 Gameplay/MoveRight 1\n"
	                          "12 Gameplay/Jump 0\n"
	                          "12 Overworld/MoveWest 0.333333343\n"
	                          "300 Gameplay/MoveRight -0.5\n";
	ASSERT_EQ(Build(route).status, 0);
	const ToolRun dump = Dump("route.nir");
	ASSERT_EQ(dump.status, 0) << dump.err;
	EXPECT_EQ(dump.out, route);

	// The same events in another form: the hold stands for "0 Gameplay/Jump 1" and "12
	// Gameplay/Jump 0", and the comment and the blank line leave no trace in the dump.
	ASSERT_EQ(Build("# out of order\n\n12 Overworld/MoveWest 0.333333343\nhold Gameplay/Jump 0 12\n"
	                "300 Gameplay/MoveRight -0.5\n0 Gameplay/MoveRight 1\n")
	              .status,
	          0);
	EXPECT_EQ(Dump("route.nir").out, route);
}

// As the recorder writes them: in step order, then channel order.
TEST_F(RouteTool, ARecordingComesBackByteForByte)
{
	// The values 0000803e and 000080bf are 0.25 and -1. The dump lists step 0 by name, so building
	// it again has to restore the channel order 1, 2, 8.
	const std::string recording =
	    Recording({Event(1, 0, ONE), Event(2, 0, ONE), Event(8, 0, "0000803e"), Event(2, 9, ZERO), Event(0, 40, "000080bf")});
	WriteBytes(Path("made.nir"), recording);
	const ToolRun dump = Dump("made.nir");
	ASSERT_EQ(dump.status, 0) << dump.err;
	ASSERT_EQ(Build(dump.out, "again.nir").status, 0);
	EXPECT_EQ(ReadBytes(Path("again.nir")), recording);
}

// Each refusal names the file and the line, and the recording there stays as it was.
TEST_F(RouteTool, RefusesARouteItCannotFollow)
{
	// 1e40 is a proper number but beyond the largest float, about 3.4e38, so it counts as not
	// finite. A hold from 20 to 20 is refused as well: the release must come at a later step than
	// the press.
	const struct
	{
		const char* line;
		const char* why;
	} cases[] = {
	    {"4 Dancing/MoveLeft 1", "no recorded group \"Dancing\""},
	    {"4 General/Pause 1", "no recorded group \"General\""},
	    {"4 Gameplay/Fly 1", "group \"Gameplay\" has no control \"Fly\""},
	    {"4 MoveLeft 1", "\"MoveLeft\" is not \"<Group>/<Control>\""},
	    {"-3 Gameplay/MoveLeft 1", "the step -3 is negative"},
	    {"hold Gameplay/MoveLeft -1 5", "the step -1 is negative"},
	    {"hold Gameplay/MoveLeft 60 20", "the hold ends at step 20, not after it starts at 60"},
	    {"hold Gameplay/MoveLeft 20 20", "the hold ends at step 20, not after it starts at 20"},
	    {"4 Gameplay/MoveLeft nan", "the value nan is not finite"},
	    {"4 Gameplay/MoveLeft inf", "the value inf is not finite"},
	    {"4 Gameplay/MoveLeft 1e40", "the value 1e40 is not finite"},
	    {"4 Gameplay/MoveLeft one", "\"one\" is not a value"},
	    {"4x Gameplay/MoveLeft 1", "\"4x\" is not a step number"},
	    {"99999999999 Gameplay/MoveLeft 1", "\"99999999999\" is not a step number"},
	    {"4 Gameplay/MoveLeft", "expected \"<step> <Group>/<Control> <value>\""},
	    {"hold Gameplay/MoveLeft 4", "expected"},
	};
	// Stands in for an earlier recording; a refused build that opened the output for writing would
	// change it.
	WriteBytes(Path("route.nir"), "old");
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.line);
		const ToolRun run = Build(std::string("0 Gameplay/Jump 1\n") + c.line + "\n");
		EXPECT_NE(run.status, 0);
		EXPECT_NE(run.err.find("route.txt:2: "), std::string::npos) << run.err;
		EXPECT_NE(run.err.find(c.why), std::string::npos) << run.err;
		EXPECT_EQ(ReadBytes(Path("route.nir")), "old");
	}
}

TEST_F(RouteTool, RefusesToDumpWhatIsNoRecording)
{
	// One file ends after the tag, one has a full 12-byte header with the wrong tag, and one
	// announces an event but is cut to 20 of its 24 bytes.
	const struct
	{
		const char* name;
		std::string bytes;
	} cases[] = {{"short.nir", ".nir"}, {"tag.nir", "nir." + Hex("0100000000000000")},
	             {"count.nir", Recording({Event(1, 0, ONE)}).substr(0, 20)}};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.name);
		WriteBytes(Path(c.name), c.bytes);
		const ToolRun run = Dump(c.name);
		EXPECT_NE(run.status, 0);
		EXPECT_NE(run.err.find(c.name), std::string::npos) << run.err;
		// Nothing may be printed before the fault is found, or half a route could pass for a whole
		// one.
		EXPECT_EQ(run.out, "");
	}
	EXPECT_NE(Dump("missing.nir").status, 0);
}
} // namespace
