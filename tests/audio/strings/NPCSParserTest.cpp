#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "NPCSParser.h"

namespace
{
struct Note
{
	int note;
	float duration;
	float volume;
	bool operator==(const Note& other) const
	{
		return note == other.note && duration == other.duration && volume == other.volume;
	}
};

std::ostream& operator<<(std::ostream& out, const Note& n)
{
	return out << "{" << n.note << ", " << n.duration << " s, " << n.volume << "}";
}

std::vector<Note> Notes(const NPCSTune& tune)
{
	std::vector<Note> notes;
	for (const NPCSDatum& datum : tune.notes)
		notes.push_back(Note{datum.note, datum.duration, datum.volume});
	return notes;
}

const int R = NPCSDatum::REST;

TEST(MusicString, NotesRestsAndSettingsReadAsTheClassicStatementReadsThem)
{
	struct Case
	{
		const char* text;
		std::vector<Note> notes;
	};
	const Case cases[] = {
	    {"T120 L4 C", {{48, 0.5f, 1.0f}}},
	    {"A", {{57, 0.5f, 1.0f}}},
	    // The octave a note names holds for the notes after it; the dot is half as long again.
	    {"C#5. D", {{61, 0.75f, 1.0f}, {62, 0.5f, 1.0f}}},
	    {"C.. R.", {{48, 0.75f, 1.0f}, {R, 0.5f, 1.0f}}},
	    {"Cb C# B#", {{47, 0.5f, 1.0f}, {49, 0.5f, 1.0f}, {60, 0.5f, 1.0f}}},
	    // Clamped into the 108 notes.
	    {"O9 B", {{107, 0.5f, 1.0f}}},
	    {"O0 Cb", {{0, 0.5f, 1.0f}}},
	    {"1R", {{R, 2.0f, 1.0f}}},
	    // A rest takes no number: the number after it is the length of what follows.
	    {"R4 C", {{R, 0.5f, 1.0f}, {48, 0.5f, 1.0f}}},
	    {"8R2C", {{R, 0.25f, 1.0f}, {48, 1.0f, 1.0f}}},
	    {"L8 C", {{48, 0.25f, 1.0f}}},
	    {"T60 C T240 L16 C.", {{48, 1.0f, 1.0f}, {48, 0.09375f, 1.0f}}},
	    {"P50 C P150 D P0 E", {{48, 0.5f, 0.5f}, {50, 0.5f, 1.0f}, {52, 0.5f, 0.0f}}},
	    {"<C >>C > R", {{36, 0.5f, 1.0f}, {60, 0.5f, 1.0f}, {R, 0.5f, 1.0f}}},
	    // Case matters: lower-case letters, the statement's other letters and other symbols are
	    // skipped, and a number after them is a length.
	    {"c b cC", {{48, 0.5f, 1.0f}}},
	    {"N2 V8 MS C", {{48, 0.25f, 1.0f}}},
	    {"\tC\n\r\v\fD!", {{48, 0.5f, 1.0f}, {50, 0.5f, 1.0f}}},
	    // "O", "T" and "P" without a number are skipped.
	    {"O T P C", {{48, 0.5f, 1.0f}}},
	    {"OC", {{48, 0.5f, 1.0f}}},
	    // Numbers too long for 32 bits read as the largest: 2 s over 2^31.
	    {"99999999999999999999 C", {{48, 1.0f / 1073741824.0f, 1.0f}}},
	    {"O99999999999999999999 C", {{107, 0.5f, 1.0f}}},
	    {"C#", {{49, 0.5f, 1.0f}}},
	    {"", {}},
	    {"T", {}},
	};
	for (const Case& c : cases)
	{
		NPCSTune tune;
		EXPECT_TRUE(NPCSParser::ParsePlayString(c.text, tune)) << c.text;
		EXPECT_EQ(Notes(tune), c.notes) << "\"" << c.text << "\"";
	}
}

TEST(MusicString, ATempoOrLengthOfZeroIsRefusedAndLeavesNoNotes)
{
	struct Case
	{
		const char* text;
		const char* logged;
	};
	const Case cases[] = {
	    {"C T0 D", "NPCSParser: tempo 0 in music string \"C T0 D\", the tune is left without notes"},
	    {"C 0 D", "NPCSParser: length 0 in music string \"C 0 D\", the tune is left without notes"},
	    {"CD 00", "length 0"},
	    {"T0", "tempo 0"},
	};
	for (const Case& c : cases)
	{
		NPCSTune tune;
		LogCapture log;
		EXPECT_FALSE(NPCSParser::ParsePlayString(c.text, tune)) << c.text;
		EXPECT_EQ(tune.notes.count, 0u) << c.text;
		EXPECT_NE(log.Text().find(c.logged), std::string::npos) << log.Text();
	}
	// Octave 0 and articulation 0 are notes like any other, and digits right after a note are its
	// octave, not a length.
	NPCSTune tune;
	EXPECT_TRUE(NPCSParser::ParsePlayString("O0 P0 C", tune));
	EXPECT_EQ(Notes(tune), (std::vector<Note>{{0, 0.5f, 0.0f}}));
	EXPECT_TRUE(NPCSParser::ParsePlayString("CD00", tune));
	EXPECT_EQ(Notes(tune), (std::vector<Note>{{48, 0.5f, 1.0f}, {2, 0.5f, 1.0f}}));
}

TEST(MusicString, ParsingReplacesTheNotesAndKeepsLoopAndPriority)
{
	NPCSTune tune;
	tune.loop = true;
	tune.priority = 7;
	ASSERT_TRUE(NPCSParser::ParsePlayString("CDE", tune));
	ASSERT_TRUE(NPCSParser::ParsePlayString("G", tune));
	EXPECT_EQ(Notes(tune), (std::vector<Note>{{55, 0.5f, 1.0f}}));
	EXPECT_TRUE(tune.loop);
	EXPECT_EQ(tune.priority, 7);
	EXPECT_TRUE(NPCSParser::ParsePlayString(nullptr, tune));
	EXPECT_EQ(tune.notes.count, 0u);
}

TEST(MusicString, ANoteStopsAfterWhatItTakes)
{
	struct Case
	{
		const char* text;
		int note;
		size_t taken;
		int octaveAfter;
	};
	const Case cases[] = {
	    {"C#5.E", 61, 3, 5}, {"Cb", 47, 2, 4}, {"C12D", 107, 3, 12}, {"CE", 48, 1, 4}, {"C.", 48, 1, 4},
	};
	for (const Case& c : cases)
	{
		NUtilVector<NPCSDatum> notes;
		const char* cursor = c.text;
		int32_t octave = 4;
		NPCSParser::ParseNote(cursor, notes, 0, octave, 4, 0, 100, 120);
		ASSERT_EQ(notes.count, 1u) << c.text;
		EXPECT_EQ(notes[0].note, c.note) << c.text;
		EXPECT_EQ((size_t)(cursor - c.text), c.taken) << c.text;
		EXPECT_EQ(octave, c.octaveAfter) << c.text;
	}
	// A rest takes only its letter, even before a number.
	NUtilVector<NPCSDatum> notes;
	const char* rest = "R8";
	int32_t octave = 4;
	NPCSParser::ParseNote(rest, notes, NPCSDatum::REST, octave, 2, 0, 50, 60);
	ASSERT_EQ(notes.count, 1u);
	EXPECT_EQ(notes[0].note, NPCSDatum::REST);
	EXPECT_EQ(notes[0].duration, 2.0f);
	EXPECT_EQ(notes[0].volume, 0.5f);
	EXPECT_EQ(*rest, '8');
}
} // namespace
