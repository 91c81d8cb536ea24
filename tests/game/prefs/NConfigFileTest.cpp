/*
 * Tests the preference registry in memory: registration, setting from text, typed reading,
 * defaults and the text lines that describe a variable. The registry stores pointers to fields
 * owned by the caller, so a test may change a field and read it through the registry, or set a
 * value there and look at the field. Most tests use a fresh TestPrefs, whose callbacks append to
 * calls. The later ones work on file-wide fields, because their callbacks are plain functions
 * without arguments and reach their data no other way.
 */
#include "ConfigVariableSet.h"
#include "NStringMgr.h"
#include "TestPrefs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The default-constructed name stands for the section without a header, which the text lines show
// as NULL. It is not equal to a name made from an empty string.
const NHashedString Unnamed;
const NHashedString Video("Video");
const NHashedString Audio("Audio");

// A null section selects the unnamed section, as the cases below use it.
std::string Line(NConfigFile& prefs, const char* section, const char* name, bool withSection)
{
	NString text;
	prefs.GetVariableString(NHashedString(section), NHashedString(name), text, withSection);
	return text.GetText();
}

std::vector<std::string> Texts(const NUtilVector<NString>& list)
{
	std::vector<std::string> texts;
	for (const NString& text : list)
	{
		texts.push_back(text.GetText());
	}
	return texts;
}

TEST(ConfigFile, RegistrationWritesEachDefaultThenRunsItsCallback)
{
	TestPrefs t;
	EXPECT_TRUE(t.showInitialSetup);
	EXPECT_EQ(t.language, NHashedString(""));
	EXPECT_NE(t.language, NHashedString());
	EXPECT_EQ(t.fov, 75.0f);
	EXPECT_EQ(t.widthWindowed, 1024);
	EXPECT_TRUE(t.fullscreen);
	EXPECT_EQ(t.backgroundColor, NVec4(0, 0, 0, 1));
	EXPECT_EQ(t.masterVolume, 0.7f);
	// FXAA is not registered yet when Fullscreen's callback first runs.
	EXPECT_EQ(t.calls, (std::vector<std::string>{"FOV 75", "Video 1 -1", "Video 1 0", "Audio 0.7"}));

	// Sections are listed in the order in which they were first registered, each after four
	// blanks.
	NUtilVector<NString> sections;
	t.prefs.GetSectionList(sections);
	EXPECT_EQ(Texts(sections), (std::vector<std::string>{"    NULL", "    Video", "    Audio"}));
	EXPECT_EQ(t.prefs.GetNumSections(), 3);
	EXPECT_EQ(t.prefs.GetSectionName(1), Video);
	EXPECT_EQ(t.prefs.GetNumVariables(Video), 5);
	EXPECT_EQ(t.prefs.GetVariableName(Video, 1), NHashedString("Fullscreen"));
	EXPECT_TRUE(t.Deltas().empty());

	struct Type
	{
		NHashedString section;
		const char* name;
		int type;
	};
	// Names are found whatever their case, so "fxaa" gives the type of FXAA. FOV exists only in
	// the unnamed section, so asking for it in Audio gives TYPE_NONE.
	for (Type c :
	     {Type{Unnamed, "Language", NConfigFile::TYPE_NAME}, Type{Unnamed, "FOV", NConfigFile::TYPE_FLOAT},
	      Type{Unnamed, "ShowInitialSetup", NConfigFile::TYPE_BOOL},
	      Type{Video, "fxaa", NConfigFile::TYPE_INT},
	      Type{Video, "BackgroundColor", NConfigFile::TYPE_VECTOR},
	      Type{Audio, "FOV", NConfigFile::TYPE_NONE}})
	{
		EXPECT_EQ(t.prefs.GetVariableType(c.section, NHashedString(c.name)), c.type) << c.name;
	}
}

TEST(ConfigFile, IndicesOutsideTheListsGiveTheNullName)
{
	TestPrefs t;
	// There are three sections and, below, five Video variables, so 3 and 5 are the first indices
	// past the end.
	for (int index : {-1, -100, 3, 1000})
	{
		EXPECT_EQ(t.prefs.GetSectionName(index), NHashedString()) << index;
	}
	for (int index : {-1, 5, 1000})
	{
		EXPECT_EQ(t.prefs.GetVariableName(Video, index), NHashedString()) << index;
	}
}

// Each case sets one variable from text and reads the console's line without the section.
TEST(ConfigFile, TextIsReadByTheVariablesType)
{
	struct Case
	{
		const char* section;
		const char* name;
		// Numbers are read up to the first character that does not fit: "2abc" is 2 and "0x800" is
		// 0. Integers are clamped to the 32-bit range, while a float that is not finite, such as
		// 1e39, which is too large for the type, becomes 0. For a bool "2" is true and an unknown
		// word false. A vector stops at its first unreadable component, so "1,x,3" loses the 3 as
		// well.
		const char* text;
		// The star and the default appear only when the value differs from the default, so "abc"
		// for FXAA, read as 0, shows neither.
		const char* line;
	};
	const Case cases[] = {
	    {"Video", "FXAA", "2abc", "    FXAA: 2* (default: 0)"},
	    {"Video", "FXAA", "  -7", "    FXAA: -7* (default: 0)"},
	    {"Video", "FXAA", "abc", "    FXAA: 0"},
	    {"Video", "WidthWindowed", "99999999999", "    WidthWindowed: 2147483647* (default: 1024)"},
	    {"Video", "WidthWindowed", "-99999999999", "    WidthWindowed: -2147483648* (default: 1024)"},
	    {"Video", "WidthWindowed", "0x800", "    WidthWindowed: 0* (default: 1024)"},
	    {nullptr, "FOV", "abc", "    FOV: 0.000000* (default: 75.000000)"},
	    {nullptr, "FOV", "90.5xyz", "    FOV: 90.500000* (default: 75.000000)"},
	    {nullptr, "FOV", "1e2", "    FOV: 100.000000* (default: 75.000000)"},
	    {nullptr, "FOV", "nan", "    FOV: 0.000000* (default: 75.000000)"},
	    {nullptr, "FOV", "-inf", "    FOV: 0.000000* (default: 75.000000)"},
	    {nullptr, "FOV", "infinity", "    FOV: 0.000000* (default: 75.000000)"},
	    {nullptr, "FOV", "1e39", "    FOV: 0.000000* (default: 75.000000)"},
	    {"Video", "Fullscreen", "false", "    Fullscreen: false* (default: true)"},
	    {"Video", "Fullscreen", "OFF", "    Fullscreen: false* (default: true)"},
	    {"Video", "Fullscreen", "0", "    Fullscreen: false* (default: true)"},
	    {"Video", "Fullscreen", "maybe", "    Fullscreen: false* (default: true)"},
	    {"Video", "Fullscreen", "2", "    Fullscreen: true"},
	    {"Video", "Fullscreen", "Yes", "    Fullscreen: true"},
	    {nullptr, "Language", "en", "    Language: en* (default: )"},
	    {nullptr, "Language", "", "    Language: "},
	    {"Video", "BackgroundColor", "0.5,0.5",
	     "    BackgroundColor: 0.500000,0.500000,0.000000,0.000000* (default: "
	     "0.000000,0.000000,0.000000,1.000000)"},
	    {"Video", "BackgroundColor", " 1, 2 ,3,4,5",
	     "    BackgroundColor: 1.000000,2.000000,3.000000,4.000000* (default: "
	     "0.000000,0.000000,0.000000,1.000000)"},
	    {"Video", "BackgroundColor", "1,x,3",
	     "    BackgroundColor: 1.000000,0.000000,0.000000,0.000000* (default: "
	     "0.000000,0.000000,0.000000,1.000000)"},
	    {"Video", "BackgroundColor", "1,nan,3",
	     "    BackgroundColor: 1.000000,0.000000,0.000000,0.000000* (default: "
	     "0.000000,0.000000,0.000000,1.000000)"},
	    {"Video", "BackgroundColor", "0,0,0,1", "    BackgroundColor: 0.000000,0.000000,0.000000,1.000000"},
	};
	for (const Case& c : cases)
	{
		TestPrefs t;
		// The answer tells whether the variable was found, not whether the text made sense: "abc"
		// for a number is still true.
		EXPECT_TRUE(t.prefs.SetVariableValue(NHashedString(c.section), NHashedString(c.name), c.text))
		    << c.text;
		EXPECT_EQ(Line(t.prefs, c.section, c.name, false), c.line) << c.text;
	}
}

TEST(ConfigFile, ConsoleLineStartsWithTheSectionOrFourBlanks)
{
	TestPrefs t;
	t.prefs.SetVariableValue(Video, NHashedString("Fullscreen"), "false");
	EXPECT_EQ(Line(t.prefs, "Video", "Fullscreen", false), "    Fullscreen: false* (default: true)");
	// The lookup ignores case, but the line shows the names as they were registered.
	EXPECT_EQ(Line(t.prefs, "video", "FULLSCREEN", true), "Video.Fullscreen: false* (default: true)");
	EXPECT_EQ(Line(t.prefs, nullptr, "FOV", true), "NULL.FOV: 75.000000");
	// For an unknown name only the prefix is left, the section with its dot or the four blanks.
	EXPECT_EQ(Line(t.prefs, "Video", "Nothing", true), "Video.");
	EXPECT_EQ(Line(t.prefs, "Video", "Nothing", false), "    ");

	NUtilVector<NString> list;
	t.prefs.GetVariableList(Audio, list);
	EXPECT_EQ(Texts(list), std::vector<std::string>{"    MasterVolume: 0.700000"});
}

TEST(ConfigFile, DeltaListHoldsWhatDiffersFromTheDefault)
{
	struct Case
	{
		const char* section;
		const char* name;
		const char* text;
		std::vector<std::string> deltas;
	};
	// MasterVolume may differ from 0.7 by 0.0000049 and still count as unchanged, but not by
	// 0.00001. For the vectors, 0.003 squared is 0.000009 and passes, while three times 0.002
	// squared plus 0.001 squared is 0.000013 and is listed, although each single difference is
	// smaller.
	const Case cases[] = {
	    {"Audio", "MasterVolume", "0.5", {"Audio.MasterVolume: 0.500000* (default: 0.700000)"}},
	    {"Audio", "MasterVolume", "0.7000049", {}},
	    {"Audio", "MasterVolume", "0.6999951", {}},
	    {"Audio", "MasterVolume", "0.70001", {"Audio.MasterVolume: 0.700010* (default: 0.700000)"}},
	    // A default of 0 allows no tolerance.
	    {"Video", "Brightness", "0.000001", {"Video.Brightness: 0.000001* (default: 0.000000)"}},
	    {"Video", "Brightness", "-0", {}},
	    // Vectors compare by the sum of squared differences.
	    {"Video", "BackgroundColor", "0.003,0,0,1", {}},
	    {"Video",
	     "BackgroundColor",
	     "0.002,0.002,0.002,0.999",
	     {"Video.BackgroundColor: 0.002000,0.002000,0.002000,0.999000* (default: "
	      "0.000000,0.000000,0.000000,1.000000)"}},
	    {"Video", "WidthWindowed", "1025", {"Video.WidthWindowed: 1025* (default: 1024)"}},
	    {"Video", "WidthWindowed", "1024", {}},
	    {nullptr, "ShowInitialSetup", "no", {"NULL.ShowInitialSetup: false* (default: true)"}},
	    {nullptr, "Language", "pt", {"NULL.Language: pt* (default: )"}},
	};
	for (const Case& c : cases)
	{
		TestPrefs t;
		t.prefs.SetVariableValue(NHashedString(c.section), NHashedString(c.name), c.text);
		EXPECT_EQ(t.Deltas(), c.deltas) << c.name << " " << c.text;
	}
}

TEST(ConfigFile, SettersAnswerWhetherTheSectionHoldsTheName)
{
	struct Case
	{
		const char* section;
		const char* name;
		const char* text;
		// Calls GetConfigVar before the setters. That adds an untyped entry for an unknown name,
		// after which both setters answer true although no field is behind it.
		bool lookUpFirst;
		bool found;
	};
	const Case cases[] = {
	    {"Video", "Fullscreen", "0", false, true},     {"Video", "Nothing", "0", false, false},
	    {"Video", "Nothing", "default", false, false}, {"Video", "Fullscreen", "DEF", false, true},
	    {"Empty", "Fullscreen", "0", false, false},    {"Video", "Looked", "1", true, false},
	};
	for (const Case& c : cases)
	{
		TestPrefs t;
		if (c.lookUpFirst)
		{
			t.prefs.GetConfigVar(NHashedString(c.section), NHashedString(c.name));
		}
		EXPECT_EQ(t.prefs.SetVariableValue(NHashedString(c.section), NHashedString(c.name), c.text), c.found)
		    << c.section << "." << c.name;
		// Asked after the set above, so a false here also shows that the failed set did not add
		// the name.
		EXPECT_EQ(t.prefs.SetVariableDefault(NHashedString(c.section), NHashedString(c.name)), c.found);
	}
	TestPrefs t;
	// Setting in an unknown section creates the section, at index 3 after the three registered
	// ones, but no variable in it.
	t.prefs.SetVariableValue(NHashedString("Empty"), NHashedString("Fullscreen"), "0");
	EXPECT_EQ(t.prefs.GetSectionName(3), NHashedString("Empty"));
	EXPECT_EQ(t.prefs.GetNumVariables(NHashedString("Empty")), 0);
}

TEST(ConfigFile, DefaultsComeBackWithTheirCallbacks)
{
	TestPrefs t;
	t.prefs.SetVariableValue(Video, NHashedString("Fullscreen"), "0");
	t.prefs.SetVariableValue(Video, NHashedString("FXAA"), "3");
	t.prefs.SetVariableValue(Video, NHashedString("WidthWindowed"), "640");
	t.prefs.SetVariableValue(Audio, NHashedString("MasterVolume"), "0.25");
	t.calls.clear();

	// The text "Default" restores the default instead of being read as a bool, which would make an
	// unknown word false. The callback sees FXAA still at 3.
	EXPECT_TRUE(t.prefs.SetVariableValue(Video, NHashedString("Fullscreen"), "Default"));
	EXPECT_TRUE(t.fullscreen);
	EXPECT_EQ(t.calls, std::vector<std::string>{"Video 1 3"});

	// Variables are reset one by one in the order of registration, each followed by its callback:
	// Fullscreen runs while FXAA is still 3, then FXAA runs with 0. Fullscreen's callback runs
	// although its value was already the default. Audio keeps its 0.25.
	t.prefs.SetAllDefault(Video);
	EXPECT_EQ(t.fxaa, 0);
	EXPECT_EQ(t.widthWindowed, 1024);
	EXPECT_EQ(t.calls, (std::vector<std::string>{"Video 1 3", "Video 1 3", "Video 1 0"}));
	EXPECT_EQ(t.masterVolume, 0.25f);
}

TEST(ConfigFile, UnregisteredNamesReadAsZeroAndAreAddedOnceUntyped)
{
	TestPrefs t;
	const NHashedString ghost("Ghost");
	EXPECT_EQ(t.prefs.GetVariableValue_Int(Video, ghost), 0);
	EXPECT_EQ(t.prefs.GetVariableValue_Float(Video, ghost), 0.0f);
	EXPECT_FALSE(t.prefs.GetVariableValue_Bool(Video, ghost));
	EXPECT_EQ(t.prefs.GetVariableValue_String(Video, ghost), NHashedString());
	EXPECT_EQ(t.prefs.GetVariableValue_Vector(Video, ghost), NVec4());
	// Starts at 1 so that the zeros found afterwards must have been written by the call.
	float values[5] = {1, 1, 1, 1, 1};
	t.prefs.GetInstrumented(Video, ghost, values[0], values[1], values[2], values[3], values[4]);
	for (float value : values)
	{
		EXPECT_EQ(value, 0.0f);
	}
	// Six reads of the same unknown name add one entry, at the end of the five registered
	// variables.
	EXPECT_EQ(t.prefs.GetNumVariables(Video), 6);
	EXPECT_EQ(t.prefs.GetVariableName(Video, 5), ghost);
	EXPECT_EQ(t.prefs.GetVariableType(Video, ghost), NConfigFile::TYPE_NONE);
	EXPECT_TRUE(t.Deltas().empty());

	// A reader of another type than the variable's gets zero, not the field's bytes.
	EXPECT_EQ(t.prefs.GetVariableValue_Vector(Video, NHashedString("Fullscreen")), NVec4());
	EXPECT_EQ(t.prefs.GetVariableValue_Int(Audio, NHashedString("MasterVolume")), 0);

	// A read creates a missing section too, not only a missing variable.
	t.prefs.GetVariableValue_Int(NHashedString("Nowhere"), ghost);
	EXPECT_EQ(t.prefs.GetSectionName(3), NHashedString("Nowhere"));
}

TEST(ConfigFile, ReadersGiveTheFieldsCurrentValue)
{
	TestPrefs t;
	// The fields are written directly, past the setters, so the readers must follow the stored
	// pointers and cannot answer from a saved copy.
	t.fxaa = 3;
	t.fov = 60.0f;
	t.fullscreen = false;
	t.language = NHashedString("fr");
	t.backgroundColor = NVec4(1, 2, 3, 4);
	EXPECT_EQ(t.prefs.GetVariableValue_Int(Video, NHashedString("FXAA")), 3);
	EXPECT_EQ(t.prefs.GetVariableValue_Float(Unnamed, NHashedString("fov")), 60.0f);
	EXPECT_FALSE(t.prefs.GetVariableValue_Bool(Video, NHashedString("Fullscreen")));
	EXPECT_EQ(t.prefs.GetVariableValue_String(Unnamed, NHashedString("Language")), NHashedString("fr"));
	EXPECT_EQ(t.prefs.GetVariableValue_Vector(Video, NHashedString("BackgroundColor")), NVec4(1, 2, 3, 4));
}

TEST(ConfigFile, SlidersReportRangeDefaultAndCurrentValue)
{
	TestPrefs t;
	t.prefs.SetVariableValue(Audio, NHashedString("MasterVolume"), "0.25");
	t.prefs.SetVariableValue(Video, NHashedString("FXAA"), "3");
	struct Case
	{
		NHashedString section;
		const char* name;
		// In the order in which GetInstrumented fills its arguments: the second and third are the
		// range, the fourth is the default and the fifth the current value. FXAA reports an empty
		// range, but its current 3 still arrives.
		float expected[5];
	};
	const Case cases[] = {
	    {Audio, "MasterVolume", {0.05f, 0.0f, 1.0f, 0.7f, 0.25f}},
	    {Video, "Brightness", {0.05f, -1.0f, 1.0f, 0.0f, 0.0f}},
	    {Video, "FXAA", {0.0f, 0.0f, 0.0f, 0.0f, 3.0f}},
	};
	for (const Case& c : cases)
	{
		NConfigFile::ConfigVariable& variable = t.prefs.GetConfigVar(c.section, NHashedString(c.name));
		// Cleared first, so that the flag found set at the end must come from GetInstrumented.
		variable.instrumented = false;
		float values[5];
		t.prefs.GetInstrumented(c.section, NHashedString(c.name), values[0], values[1], values[2], values[3],
		                        values[4]);
		for (int i = 0; i < 5; i++)
		{
			EXPECT_EQ(values[i], c.expected[i]) << c.name << " " << i;
		}
		EXPECT_TRUE(t.prefs.GetConfigVar(c.section, NHashedString(c.name)).instrumented) << c.name;
	}
}

// Two fields registered under one name: setters act on both in order, readers use the first.
int first = -1;
int second = -1;
std::vector<std::string> twinCalls;

// Notes both fields whichever registration called it, so each entry shows whether the other field
// had been written by then.
void NoteTwins()
{
	twinCalls.push_back(std::to_string(first) + " " + std::to_string(second));
}

TEST(ConfigFile, ANameRegisteredTwiceIsSetInOrderAndReadFromTheFirst)
{
	twinCalls.clear();
	// The fields are shared with another test in this file, so they are set again here.
	first = second = -1;
	NConfigFile prefs;
	const NHashedString twin("Twin");
	prefs.RegisterConfigVariable(Video, twin, &first, 1, NoteTwins);
	prefs.RegisterConfigVariable(Video, twin, &second, 2, NoteTwins);
	EXPECT_EQ(prefs.GetNumVariables(Video), 2);
	// The first registration writes 1 and calls back while second is still -1; the second
	// registration then gives "1 2".
	EXPECT_EQ(twinCalls, (std::vector<std::string>{"1 -1", "1 2"}));

	EXPECT_TRUE(prefs.SetVariableValue(Video, twin, "5"));
	// Each entry is written and called back before the next is touched, hence "5 2" before "5 5".
	EXPECT_EQ(twinCalls, (std::vector<std::string>{"1 -1", "1 2", "5 2", "5 5"}));
	// The fields now hold 7 and 5, which tells which of them the reader uses.
	first = 7;
	EXPECT_EQ(prefs.GetVariableValue_Int(Video, twin), 7);

	// Each entry goes back to its own default, 1 and 2, not to a common one.
	EXPECT_TRUE(prefs.SetVariableDefault(Video, twin));
	EXPECT_EQ(first, 1);
	EXPECT_EQ(second, 2);
	EXPECT_EQ(prefs.GetNumVariables(Video), 2);
}

// After Clear no write reaches the fields of the object that registered them, and the names can be
// registered again from scratch.
TEST(ConfigFile, ClearForgetsEverySectionAndVariable)
{
	NConfigFile prefs;
	int gone = 0;
	int kept = 0;
	prefs.RegisterConfigVariable(Video, NHashedString("Width"), &gone, 3);
	// Both variables share one field: the first registration writes 3 and this one 1, so 1 is the
	// value that must stay untouched after Clear.
	prefs.RegisterConfigVariable(NHashedString(), NHashedString("Logging"), &gone, 1);
	prefs.Clear();
	EXPECT_EQ(prefs.GetNumSections(), 0);
	EXPECT_FALSE(prefs.SetVariableValue(Video, NHashedString("Width"), "9"));
	EXPECT_EQ(gone, 1);

	prefs.RegisterConfigVariable(Video, NHashedString("Width"), &kept, 3);
	EXPECT_TRUE(prefs.SetVariableValue(Video, NHashedString("Width"), "9"));
	EXPECT_EQ(kept, 9);
	EXPECT_EQ(gone, 1);
	EXPECT_EQ(prefs.GetNumVariables(Video), 1);
}

// A callback that registers and looks up more variables, so the lists move while a value is set.
NConfigFile* growing = nullptr;
// File-wide, because the registry keeps the addresses after the callback has returned. The
// callback stops adding at 64, the size of this array.
int grownFields[64];
int grownCount = 0;

// Adds up to eight variables and eight sections per call, so both lists grow while a caller is in
// the middle of setting a value. The running count serves as name suffix, field index and default,
// so grownFields[31] ends up as 31.
void GrowWhileCalled()
{
	for (int i = 0; i < 8 && grownCount < 64; i++, grownCount++)
	{
		growing->RegisterConfigVariable(Video, NHashedString(Text("Grown%d", grownCount)),
		                                &grownFields[grownCount], grownCount);
		growing->GetConfigVarSet(NHashedString(Text("Section%d", grownCount)));
	}
}

TEST(ConfigFile, CallbacksMayAddVariablesWhileAValueIsSet)
{
	NConfigFile prefs;
	// Must be set before the first registration, since registering already runs the callback.
	growing = &prefs;
	grownCount = 0;
	const NHashedString grow("Grow");
	prefs.RegisterConfigVariable(Video, grow, &first, 0, GrowWhileCalled);
	prefs.RegisterConfigVariable(Video, grow, &second, 0, GrowWhileCalled);
	EXPECT_TRUE(prefs.SetVariableValue(Video, grow, "3"));
	EXPECT_EQ(first, 3);
	EXPECT_EQ(second, 3);
	// Two registrations and one set that reaches both entries make four callbacks of eight
	// additions each: 4 * 8 = 32.
	EXPECT_EQ(grownCount, 32);
	EXPECT_EQ(grownFields[31], 31);
	// Resets both Grow entries and so runs the callback twice more, 32 + 16 = 48, while the
	// variables being added belong to the very section that is being reset.
	prefs.SetAllDefault(Video);
	EXPECT_EQ(first, 0);
	EXPECT_EQ(grownCount, 48);
}

} // namespace
