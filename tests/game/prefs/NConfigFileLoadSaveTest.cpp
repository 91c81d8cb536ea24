/*
 * Runs preferences through real files on disk: which values a load applies, which bytes a save
 * writes, and what remains in the folder when either one fails. The fixture gives each test the
 * path of Config.ini in a folder that is emptied before and after, so a listing of the folder
 * reveals any leftover file. Most tests write bytes, load them into a fresh TestPrefs and compare
 * its fields, its recorded callbacks and the file itself. Tests that count callbacks first clear
 * the ones that registration has already recorded.
 */
#include "InterruptedSave.h"
#include "LogCapture.h"
#include "NFileHelpers.h"
#include "NINIFileParser.h"
#include "TestFiles.h"
#include "TestPrefs.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace std::string_literals;

namespace
{
// "Config.ini" in the test process's own per-user "Config/" folder, absent at the start.
class ConfigFileOnDisk : public testing::Test
{
protected:
	std::string folder;
	std::string path;

	void SetUp() override
	{
		char buffer[LOCAL_APP_DATA_PATH_SIZE];
		NCore* core = NCore::GetInstance();
		GetLocalAppDataPath(buffer, core->GetLocalAppDataPathName(), core->GetConfigFolderName(), true);
		// File names are appended directly to this, so it has to end with a separator.
		folder = buffer;
		path = folder + "Config.ini";
		Clear();
	}

	void TearDown() override { Clear(); }

	// Removes the file, a folder in its place and what a killed writer left.
	void Clear() const
	{
		// Listing the folder also catches files whose names the test does not know. Note that
		// remove deletes a folder only when it is empty.
		for (const std::string& name : FolderNames(folder))
		{
			remove((folder + name).c_str());
		}
	}
};

TEST_F(ConfigFileOnDisk, FirstLoadWritesTheDefaultsAtOnce)
{
	TestPrefs t;
	// Registration has already run callbacks. Comparing with this copy shows that loading a
	// missing file runs no more of them.
	const std::vector<std::string> registered = t.calls;
	EXPECT_TRUE(t.prefs.LoadConfigFile(path.c_str()));
	EXPECT_EQ(ReadBytes(path), TestPrefs::DefaultFile);
	EXPECT_EQ(t.calls, registered);
	EXPECT_EQ(FolderNames(folder), std::vector<std::string>{"Config.ini"});
}

// Each case loads a file into fresh preferences and lists what then differs from the defaults.
TEST_F(ConfigFileOnDisk, LinesSetTheVariablesOfTheirSection)
{
	struct Case
	{
		// A std::string and not a C string, because the last case holds a NUL. Reading stops
		// there, so the WidthWindowed line after it has no effect.
		std::string file;
		// The expected list follows the order of registration, not of the file: in the sixth case
		// Fullscreen is set last but listed before FXAA.
		std::vector<std::string> deltas;
	};
	// Lines before the first header belong to the unnamed section, and a key is looked up only in
	// the section it stands under, so FOV below [Video] changes nothing. Section and variable
	// names ignore case, both ':' and '=' separate, and LF ends a line as CRLF does. A header
	// without its closing bracket still counts, a leading byte-order mark is skipped, and of two
	// equal keys the later wins. A vector's missing components become 0, so "0.5,0.5" also turns
	// the default alpha of 1 into 0.
	const Case cases[] = {
	    {"[video]\r\nfullscreen=0\r\n", {"Video.Fullscreen: false* (default: true)"}},
	    {"[Video]\r\nBackgroundColor: 0.5,0.5\r\nFXAA: 2abc\r\n",
	     {"Video.FXAA: 2* (default: 0)", "Video.BackgroundColor: 0.500000,0.500000,0.000000,0.000000* "
	                                     "(default: 0.000000,0.000000,0.000000,1.000000)"}},
	    {"FOV: abc\r\n", {"NULL.FOV: 0.000000* (default: 75.000000)"}},
	    {"FOV: 90\r\n[Video]\r\nFXAA: 1\r\n",
	     {"NULL.FOV: 90.000000* (default: 75.000000)", "Video.FXAA: 1* (default: 0)"}},
	    {"[Video]\r\nFOV: 90\r\nMasterVolume: 0\r\n", {}},
	    {"[Video]\r\nFXAA: 1\r\n[Audio]\r\nMasterVolume: 0.5\r\n[VIDEO]\r\nFullscreen: no\r\n",
	     {"Video.Fullscreen: false* (default: true)", "Video.FXAA: 1* (default: 0)",
	      "Audio.MasterVolume: 0.500000* (default: 0.700000)"}},
	    {"FOV: 90\nFOV: 60\n", {"NULL.FOV: 60.000000* (default: 75.000000)"}},
	    {"[Video]\nFullscreen: off\nFullscreen: default\n", {}},
	    {"\xEF\xBB\xBF; WidthWindowed: 5\r\n[Video]\r\n  WidthWindowed = 99999999999  \r\n",
	     {"Video.WidthWindowed: 2147483647* (default: 1024)"}},
	    {"Language: \r\n", {}},
	    {"no separator here\n[Audio\nMasterVolume: 0.25",
	     {"Audio.MasterVolume: 0.250000* (default: 0.700000)"}},
	    {"[Video]\r\nFXAA: 4\0\r\nWidthWindowed: 5\r\n"s, {"Video.FXAA: 4* (default: 0)"}},
	};
	for (const Case& c : cases)
	{
		WriteBytes(path, c.file);
		TestPrefs t;
		EXPECT_TRUE(t.prefs.LoadConfigFile(path.c_str()));
		EXPECT_EQ(t.Deltas(), c.deltas) << c.file;
		// Loading an existing file must not rewrite it, even where its lines were unknown or
		// malformed.
		EXPECT_EQ(ReadBytes(path), c.file);
	}
}

TEST_F(ConfigFileOnDisk, CallbacksRunOncePerMatchingLineInFileOrder)
{
	// Four lines find a variable with a callback: FOV 90, FXAA 2, Fullscreen and MasterVolume. A
	// line that sets the default runs the callback although the value stays the same, hence "Video
	// 1 2" twice. The empty header "[]" does not lead back to the unnamed section, so the last two
	// FOV lines are ignored.
	WriteBytes(path, "FOV: 90\r\n[Video]\r\nFXAA: 2\r\nFullscreen: default\r\nUnknown: 1\r\n"
	                 "[Nowhere]\r\nFOV: 1\r\n[Audio]\r\nMasterVolume: 0.5\r\n[]\r\nFOV: 2\r\nFOV: 60\r\n");
	TestPrefs t;
	t.calls.clear();
	EXPECT_TRUE(t.prefs.LoadConfigFile(path.c_str()));
	EXPECT_EQ(t.calls, (std::vector<std::string>{"FOV 90", "Video 1 2", "Video 1 2", "Audio 0.5"}));
}

TEST_F(ConfigFileOnDisk, EmptyNameIsWrittenBareAndReadsBackEmpty)
{
	WriteBytes(path, TestPrefs::DefaultFile);
	TestPrefs t;
	// Moves the value away from its default first, so that the load has to bring it back.
	t.prefs.SetVariableValue(NHashedString(), NHashedString("Language"), "fr");
	EXPECT_TRUE(t.prefs.LoadConfigFile(path.c_str()));
	EXPECT_EQ(t.language, NHashedString(""));
	EXPECT_STREQ(t.language.getString(), "");
	EXPECT_TRUE(t.prefs.SaveConfigFile(path.c_str()));
	EXPECT_EQ(ReadBytes(path), TestPrefs::DefaultFile);
}

TEST_F(ConfigFileOnDisk, SavedValuesReadBackTheSame)
{
	// Floats are written with six decimals, and a vector's components are separated by a comma and
	// a blank, unlike in the delta lines, which use the comma alone. One empty line stands between
	// sections.
	const char* const expected = "ShowInitialSetup: false\r\n"
	                             "Language: de\r\n"
	                             "FOV: 90.500000\r\n"
	                             "DeadlockCheckTime: 0.000001\r\n"
	                             "\r\n"
	                             "[Video]\r\n"
	                             "WidthWindowed: -5\r\n"
	                             "Fullscreen: false\r\n"
	                             "FXAA: 7\r\n"
	                             "Brightness: -0.250000\r\n"
	                             "BackgroundColor: 0.250000, 0.500000, 0.750000, 1.000000\r\n"
	                             "\r\n"
	                             "[Audio]\r\n"
	                             "MasterVolume: 0.125000\r\n";
	TestPrefs saved;
	struct Value
	{
		const char* section;
		const char* name;
		const char* text;
	};
	// Every value differs from its default and fits into six decimals, so nothing is lost on the
	// way through text; 0.000001 is the smallest step that survives.
	for (Value v :
	     {Value{nullptr, "ShowInitialSetup", "off"}, Value{nullptr, "Language", "de"},
	      Value{nullptr, "FOV", "90.5"}, Value{nullptr, "DeadlockCheckTime", "0.000001"},
	      Value{"Video", "WidthWindowed", "-5"}, Value{"Video", "Fullscreen", "0"},
	      Value{"Video", "FXAA", "7"}, Value{"Video", "Brightness", "-0.25"},
	      Value{"Video", "BackgroundColor", "0.25,0.5,0.75,1"}, Value{"Audio", "MasterVolume", "0.125"}})
	{
		saved.prefs.SetVariableValue(NHashedString(v.section), NHashedString(v.name), v.text);
	}
	EXPECT_TRUE(saved.prefs.SaveConfigFile(path.c_str()));
	EXPECT_EQ(ReadBytes(path), expected);

	TestPrefs loaded;
	EXPECT_TRUE(loaded.prefs.LoadConfigFile(path.c_str()));
	EXPECT_EQ(loaded.Deltas(), saved.Deltas());
	// Without this count, two empty lists would also compare equal. All ten variables were
	// changed.
	EXPECT_EQ(loaded.Deltas().size(), 10u);
	// A second save after the load must give the same bytes, so repeated loading and saving does
	// not drift.
	EXPECT_TRUE(loaded.prefs.SaveConfigFile(path.c_str()));
	EXPECT_EQ(ReadBytes(path), expected);
}

TEST_F(ConfigFileOnDisk, UnknownSectionsSurviveAsBareHeaders)
{
	WriteBytes(path, "[Foo]\r\nBar: 1\r\n\r\n[Video]\r\nFXAA: 2\r\n");
	TestPrefs t;
	EXPECT_TRUE(t.prefs.LoadConfigFile(path.c_str()));
	EXPECT_TRUE(t.prefs.SaveConfigFile(path.c_str()));
	// The file's section Foo joins the list after the registered ones, so its header moves from
	// the top to the end. Its line "Bar: 1" has no variable to hold it and is dropped. The 7 is
	// the length of "FXAA: 0".
	std::string expected = TestPrefs::DefaultFile;
	expected.replace(expected.find("FXAA: 0"), 7, "FXAA: 2");
	EXPECT_EQ(ReadBytes(path), expected + "\r\n[Foo]\r\n");
}

// The unnamed section has no header, so wherever it stands in the list it must be
// written first: lines after another header would read back into that section.
TEST_F(ConfigFileOnDisk, SectionsAreWrittenInListOrderWithTheUnnamedOneFirst)
{
	// The registered addresses point here, so these must outlive every NConfigFile built below.
	int width = 0;
	float fov = 0;
	bool flag = false;
	struct Case
	{
		std::function<void(NConfigFile&)> build;
		const char* file;
	};
	const Case cases[] = {
	    {[&](NConfigFile& prefs)
	     {
		     prefs.RegisterConfigVariable(NHashedString("Video"), NHashedString("Width"), &width, 640);
		     prefs.RegisterConfigVariable(NHashedString(), NHashedString("FOV"), &fov, 60.0f);
	     },
	     "FOV: 60.000000\r\n\r\n[Video]\r\nWidth: 640\r\n"},
	    {[&](NConfigFile& prefs)
	     {
		     // Looking up a section that does not exist creates it. The empty unnamed section
		     // leaves no trace in the file, while the empty "Later" still gets its header.
		     prefs.GetConfigVarSet(NHashedString());
		     prefs.RegisterConfigVariable(NHashedString("Video"), NHashedString("Width"), &width, 640);
		     prefs.GetConfigVarSet(NHashedString("Later"));
	     },
	     "[Video]\r\nWidth: 640\r\n\r\n[Later]\r\n"},
	    {[&](NConfigFile& prefs)
	     {
		     // Zeta stays before Alpha because the order is that of registration, not the
		     // alphabet. Flag is registered twice on one field, so both lines show the false that
		     // the second registration wrote.
		     prefs.RegisterConfigVariable(NHashedString("Zeta"), NHashedString("Flag"), &flag, true);
		     prefs.RegisterConfigVariable(NHashedString("Alpha"), NHashedString("Width"), &width, 1);
		     prefs.RegisterConfigVariable(NHashedString("Zeta"), NHashedString("Flag"), &flag, false);
	     },
	     "[Zeta]\r\nFlag: false\r\nFlag: false\r\n\r\n[Alpha]\r\nWidth: 1\r\n"},
	};
	for (const Case& c : cases)
	{
		NConfigFile prefs;
		c.build(prefs);
		EXPECT_TRUE(prefs.SaveConfigFile(path.c_str()));
		EXPECT_EQ(ReadBytes(path), c.file);
	}

	NConfigFile prefs;
	cases[0].build(prefs);
	prefs.SetVariableValue(NHashedString(), NHashedString("FOV"), "90");
	prefs.SetVariableValue(NHashedString("Video"), NHashedString("Width"), "800");
	EXPECT_TRUE(prefs.SaveConfigFile(path.c_str()));
	NConfigFile reloaded;
	// Registration writes the defaults 60 and 640 into the shared fields again, so the 90 and 800
	// found below can only come from the file.
	cases[0].build(reloaded);
	EXPECT_TRUE(reloaded.LoadConfigFile(path.c_str()));
	EXPECT_EQ(fov, 90.0f);
	EXPECT_EQ(width, 800);
}

TEST_F(ConfigFileOnDisk, AnEmptyFileLoadsNothingAndStaysAsItIs)
{
	// An empty file is not treated like a missing one: no defaults are written into it.
	WriteBytes(path, "");
	TestPrefs t;
	t.calls.clear();
	EXPECT_TRUE(t.prefs.LoadConfigFile(path.c_str()));
	EXPECT_TRUE(t.calls.empty());
	EXPECT_EQ(ReadBytes(path), "");
}

// Bytes no preference file holds, or more of them than one holds, are refused before anything of
// them is applied, and kept aside, since the preferences written at exit would replace them.
TEST_F(ConfigFileOnDisk, AFileThatIsNotTextOrTooLargeIsSetAsideAndTheDefaultsStay)
{
	std::string unknownKeys;
	// Each key carries the length of the text so far, which keeps the keys distinct: Unknown0
	// makes a line of 13 bytes, so Unknown13 follows. The loop ends once this text alone exceeds
	// the limit.
	while ((int)unknownKeys.size() <= NINIFileParser::MAX_TEXT_BYTES)
		unknownKeys += "Unknown" + std::to_string(unknownKeys.size()) + ": 1\r\n";
	// Offsets count from 0. In the first case 0x8f is accepted as a byte of some other encoding,
	// so the control byte at 1 is the one reported; in the second "FOV: 90" and its line end fill
	// bytes 0 to 8. The 18 added to the last size is the length of the [Video] and FXAA lines.
	const struct
	{
		const char* what;
		std::string bytes;
		std::string reason;
	} cases[] = {
	    {"random bytes", "\x8f\x01\xd3[Video]\r\nFXAA: 2\r\n", "it is not text: byte 1 is 0x01"},
	    {"an escape", "FOV: 90\r\n\x1b[2J\r\n", "it is not text: byte 9 is 0x1b"},
	    {"too large", "[Video]\r\nFXAA: 2\r\n" + unknownKeys,
	     "its " + std::to_string(unknownKeys.size() + 18) +
	         " bytes are more than the 1048576 a preference file may hold"},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		// Also removes the .bad file that the previous case left.
		Clear();
		WriteBytes(path, c.bytes);
		TestPrefs t;
		t.calls.clear();
		LogCapture log;
		EXPECT_FALSE(t.prefs.LoadConfigFile(path.c_str()));
		EXPECT_TRUE(t.calls.empty()) << "nothing of the file is applied";
		EXPECT_EQ(t.fxaa, 0);
		// The refused file is moved, not copied: its bytes are under the new name and the old path
		// is gone.
		EXPECT_EQ(ReadBytes(path + ".bad"), c.bytes);
		EXPECT_FALSE(FileExists(path.c_str()));
		EXPECT_NE(log.Text().find("The preference file " + path + " was refused: " + c.reason +
		                          ". It is kept as " + path + ".bad; the default preferences stay in force."),
		          std::string::npos)
		    << log.Text();
	}

	// Tabs, line ends, UTF-8 and bytes of other encodings are text, up to the size a file may hold;
	// what follows a NUL is not read at all.
	Clear();
	std::string largest = "\t[Video]\r\nFXAA: 2\n; caf\xc3\xa9 caf\xe9\r\n\0\x01"s;
	// Pads the text to exactly the largest size allowed, which must still load. The 0x01 after the
	// NUL would be refused if it were read.
	largest += std::string(NINIFileParser::MAX_TEXT_BYTES - largest.size(), ';');
	WriteBytes(path, largest);
	TestPrefs t;
	EXPECT_TRUE(t.prefs.LoadConfigFile(path.c_str()));
	EXPECT_EQ(t.fxaa, 2);
	EXPECT_EQ(FolderNames(folder), std::vector<std::string>{"Config.ini"});
}

// A folder in its place, and (where permissions hold, so not for root) a file nobody may read.
TEST_F(ConfigFileOnDisk, AFileThatCannotBeReadIsLoggedAndLeftAlone)
{
	struct Case
	{
		const char* what;
		std::function<bool()> make;
	};
	const Case cases[] = {
	    {"folder", [&] { return mkdir(path.c_str(), 0755) == 0; }},
	    {"unreadable file",
	     [&]
	     {
		     WriteBytes(path, "[Video]\r\nFXAA: 5\r\n");
		     // Root can read a file whatever its mode, so for root this answers false and the case
		     // is skipped.
		     return geteuid() != 0 && chmod(path.c_str(), 0) == 0;
	     }},
	};
	for (const Case& c : cases)
	{
		Clear();
		if (!c.make())
		{
			continue;
		}
		struct stat before;
		ASSERT_EQ(stat(path.c_str(), &before), 0);
		TestPrefs t;
		// With 3 in place, a failed load would be noticed both if it applied the file's 5 and if
		// it fell back to the default 0.
		t.prefs.SetVariableValue(NHashedString("Video"), NHashedString("FXAA"), "3");
		t.calls.clear();
		LogCapture log;
		EXPECT_FALSE(t.prefs.LoadConfigFile(path.c_str())) << c.what;
		EXPECT_NE(log.Text().find("could not be read"), std::string::npos) << log.Text();
		EXPECT_TRUE(t.calls.empty());
		EXPECT_EQ(t.fxaa, 3);
		struct stat after;
		ASSERT_EQ(stat(path.c_str(), &after), 0);
		// The same inode and mode mean that the entry itself was left in place, not replaced by a
		// new one of the same name.
		EXPECT_EQ(after.st_ino, before.st_ino) << c.what;
		EXPECT_EQ(after.st_mode, before.st_mode) << c.what;
		EXPECT_EQ(FolderNames(folder), std::vector<std::string>{"Config.ini"});
	}
}

TEST_F(ConfigFileOnDisk, ASaveThatCannotBeWrittenIsLoggedAndAnswersFalse)
{
	// The parent folder does not exist, and saving does not create it.
	const std::string missing = folder + "Missing/Config.ini";
	TestPrefs t;
	LogCapture log;
	EXPECT_FALSE(t.prefs.SaveConfigFile(missing.c_str()));
	EXPECT_NE(log.Text().find("could not save " + missing), std::string::npos) << log.Text();
	EXPECT_FALSE(FileExists(missing.c_str()));
}

// A child process saves with a file-size limit below the new file's size: either the
// size signal kills it in the middle of the write (a crash), or, with the signal ignored,
// the write fails as on a full disk and the save must answer false.
TEST_F(ConfigFileOnDisk, AnInterruptedSaveLeavesThePreviousFile)
{
	const std::string previous = "[Video]\r\nFXAA: 5\r\n";
	for (bool killed : {false, true})
	{
		WriteBytes(path, previous);
		TestPrefs t;
		t.prefs.SetVariableValue(NHashedString("Video"), NHashedString("FXAA"), "3");
		EXPECT_TRUE(SaveCutShort(killed ? SaveCut::Killed : SaveCut::DiskFull, 16,
		                         [&] { return t.prefs.SaveConfigFile(path.c_str()); }));
		if (!killed)
		{
			// Only a save that fails and returns can remove its unfinished file. A killed process
			// cannot, so the folder is not checked in that case.
			EXPECT_EQ(FolderNames(folder), std::vector<std::string>{"Config.ini"});
		}
		EXPECT_EQ(ReadBytes(path), previous) << (killed ? "killed" : "disk full");
		// The child changed only its own copy of the process, so t still holds 3 here. This save
		// must succeed even next to whatever a killed writer left.
		EXPECT_TRUE(t.prefs.SaveConfigFile(path.c_str()));
		EXPECT_NE(ReadBytes(path).find("FXAA: 3\r\n"), std::string::npos);
	}
}

} // namespace
