/*
 * Checks how the bindings file is written, read and refused. The fixture sets up the engine's own
 * groups and defaults, keeps a text snapshot of them, and works on a file in a temporary folder.
 * Bytes builds files word by word, Load feeds them to the registry and returns the log, and
 * Snapshot shows the bindings that resulted. A sound file replaces the inputs of the controls it
 * names, one of another version or engine is left in place unread, and a damaged one is moved
 * aside with the defaults kept.
 */
#include <SDL_scancode.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "ControlFixture.h"
#include "InterruptedSave.h"
#include "NControlGroup.h"
#include "NFileHelpers.h"
#include "NInputControl.h"
#include "NNamedControl.h"
#include "TempFolder.h"
#include "TestFiles.h"

namespace
{
// A bindings file made word by word, as a player's damaged or older file might be.
struct Bytes
{
	std::string bytes;

	// The builder calls return the object itself, so a file can be written as one chain in the
	// order of its bytes.
	Bytes& Raw(const std::string& raw)
	{
		bytes += raw;
		return *this;
	}
	Bytes& Word(uint32_t word)
	{
		// Low byte first, whatever the host's byte order: 3 becomes 03 00 00 00. A negative
		// argument wraps on conversion, so -1 becomes ff ff ff ff and is read back as a count of
		// -1.
		for (int i = 0; i < 4; ++i)
			bytes += (char)(word >> (8 * i));
		return *this;
	}
	Bytes& Bits(float value)
	{
		uint32_t word;
		// Copies the bit pattern instead of converting the number: -1 is written as bf800000, and
		// NaN, infinity and -0 keep their exact bits for the damage cases.
		memcpy(&word, &value, sizeof(word));
		return Word(word);
	}
	// The length counts the NUL.
	Bytes& Name(const std::string& name) { return Word((uint32_t)name.size() + 1).Raw(name + '\0'); }
	// Twelve bytes: tag, version and engine tag. The count of groups therefore starts at byte 12,
	// the offset that the refusals quote.
	Bytes& Header() { return Raw("xbnd").Word(3).Raw("qelt"); }
	Bytes& Key(int scancode)
	{
		// An input takes three words, here kind, source and code. An axis has the same size, with
		// its number as the source and the direction's bits in the last word.
		return Word(NDefinedInput::Kind_Button).Word(NDefinedInput::Button_Key).Word(scancode);
	}
	Bytes& Axis(int number, float direction)
	{
		return Word(NDefinedInput::Kind_Axis).Word(number).Bits(direction);
	}
	// One group of one control with its count of inputs; the inputs follow.
	Bytes& Control(const char* group, const char* control, uint32_t inputs)
	{
		// The count of inputs is written as given and not checked against what follows, so a case
		// can promise more inputs than it supplies.
		return Name(group).Word(1).Name(control).Word(inputs);
	}
};

const NHashedString General("General");
const NHashedString Pause("Pause");
const NHashedString Menus("Menus");
} // namespace

// The engine's groups and defaults, and "ControlBindings.bnd" in a folder of the test's own.
class BindingsFile : public ControlFixture
{
protected:
	void SetUp() override
	{
		ControlFixture::SetUp();
		// The qualified name calls NBaseGame's own defaults directly, without going through the
		// game's override.
		game->defaults = [this] { game->NBaseGame::SetUpDefaultControlBindings(); };
		// The controls have to exist before the defaults can bind to them, and the snapshot is
		// taken after both.
		game->CreateControls();
		registry->ResetToDefaults();
		defaults = Snapshot();
		path = folder.File("ControlBindings.bnd");
		bad = path + ".bad";
	}

	// Every control of every group with its inputs, in order.
	std::vector<std::string> Snapshot()
	{
		// Groups, controls and inputs are listed in their stored order, so comparing two snapshots
		// also finds a change that merely reorders inputs.
		std::vector<std::string> lines;
		for (const NControlGroup* group : registry->groups)
			for (const NNamedControl* control : group->controls)
				lines.push_back(std::string(group->name.getString()) + "/" + control->name.getString() +
				                ": " + Inputs(group->name.getString(), control->name.getString()));
		return lines;
	}

	// Loads the bytes as the bindings file; answers what the log printed meanwhile.
	std::string Load(const std::string& bytes)
	{
		WriteBytes(path, bytes);
		// Logging is on just for the load, inside the capture, so the returned text holds nothing
		// from the set-up or the checks.
		game->DoLoggingPref = true;
		testing::internal::CaptureStdout();
		registry->LoadControlFile(path.c_str());
		game->DoLoggingPref = false;
		return testing::internal::GetCapturedStdout();
	}

	// Changes that the defaults do not make: an axis the other way, a new key first, a control
	// emptied and bound again in another order.
	void Rebind()
	{
		registry->RemoveAllInputsFromControlInGroup(General, Pause);
		// The reversed axis goes in first; a test below reads it back as input 0.
		registry->AddInputForControl(General, Pause, NDefinedInput::Axis(NDefinedInput::Axis_XboxRT, -1.0f));
		registry->AddInputForControl(General, Pause,
		                             NDefinedInput::Button(NDefinedInput::Button_Key, SDL_SCANCODE_F1));
		registry->RemoveAllInputsFromControlInGroup(Menus, NHashedString("NavNext"));
		// The joystick button comes before the key here, so a file that sorted inputs by source
		// would fail the round trip.
		Bind("Menus", "NavNext", NDefinedInput::Button(NDefinedInput::Button_Joystick, 3));
		Bind("Menus", "NavNext", NDefinedInput::Button(NDefinedInput::Button_Key, SDL_SCANCODE_TAB));
	}

	std::vector<std::string> defaults;
	TempFolder folder;
	std::string path;
	std::string bad;
};

TEST_F(BindingsFile, IsWrittenGroupByGroupWithNamesCountedWithTheirNul)
{
	// A new registry without the engine's groups keeps the expected bytes short enough to spell
	// out.
	delete registry;
	registry = NControlConfig::GetInstance();
	Group("Menu", false, true, {"Up", "Go"});
	Group("X", false, true, {});
	Bind("Menu", "Up", NDefinedInput::Button(NDefinedInput::Button_Key, SDL_SCANCODE_W));
	Bind("Menu", "Up", NDefinedInput::Axis(NDefinedInput::Axis_XboxLSY, -1.0f));
	ASSERT_TRUE(registry->SaveControlFile(path.c_str()));
	// After the 12-byte header come 2 groups. "Menu" has length 5 with its NUL and 2 controls.
	// "Up" has 2 inputs: key 0x1a, which is W, and axis 0x23 with direction bits bf800000, which
	// is -1. "Go" without inputs and "X" without controls are still written, each with a count of
	// 0.
	EXPECT_EQ(ReadBytes(path), Hex("78626e64 03000000 71656c74 02000000"
	                               "05000000 4d656e7500 02000000"
	                               "03000000 557000 02000000"
	                               "01000000 01000000 1a000000"
	                               "02000000 23000000 000080bf"
	                               "03000000 476f00 00000000"
	                               "02000000 5800 00000000"));
	// A successful save leaves no helper file next to the bindings.
	EXPECT_EQ(FolderNames(folder.Path()), std::vector<std::string>{"ControlBindings.bnd"});
}

TEST_F(BindingsFile, WithoutAFileTheDefaultsAreAppliedAndWritten)
{
	// Moves the registry away from the defaults first; otherwise a load that did nothing would
	// pass.
	Rebind();
	registry->LoadControlFile(path.c_str());
	EXPECT_EQ(Snapshot(), defaults);
	ASSERT_TRUE(FileExists(path.c_str()));
	// Read by an application without defaults, the file alone gives every control its inputs.
	game->defaults = nullptr;
	registry->LoadControlFile(path.c_str());
	EXPECT_EQ(Snapshot(), defaults);
}

TEST_F(BindingsFile, SavingAndLoadingKeepsEveryControlsInputsInTheirOrderAndDirections)
{
	Rebind();
	const std::vector<std::string> changed = Snapshot();
	ASSERT_TRUE(registry->SaveControlFile(path.c_str()));
	const std::string saved = ReadBytes(path);
	registry->LoadControlFile(path.c_str());
	EXPECT_EQ(Snapshot(), changed);
	const NDefinedInput& reversed = (*registry->GetControl(General, Pause))[0];
	// Compares bits, so the direction must come back as exactly -1 and not merely as a negative
	// number.
	uint32_t bits;
	memcpy(&bits, &reversed.direction, sizeof(bits));
	EXPECT_EQ(bits, 0xBF800000u);
	// The time of the last change is not stored, so a loaded input starts at 0.
	EXPECT_EQ(reversed.lastChangeTime, 0.0f);
	ASSERT_TRUE(registry->SaveControlFile(path.c_str()));
	// Saving what was just loaded gives the same bytes, so nothing drifts from one session to the
	// next.
	EXPECT_EQ(ReadBytes(path), saved);
}

// Only the header of the engine's current layout is read on; the tag itself is not compared.
TEST_F(BindingsFile, AnotherVersionOrEngineKeepsTheDefaultsAndLeavesTheFile)
{
	// The same sound body follows most of the headers below. It would put F1, key 58, on Pause,
	// which shows at once whether the file was read on.
	Bytes pauseOnF1;
	pauseOnF1.Word(1).Control("General", "Pause", 1).Key(SDL_SCANCODE_F1);
	// The foreign headers are recognised even when little follows them: the first version's tag
	// alone and version 2 without an engine tag are left in place, not treated as damage.
	const struct
	{
		const char* what;
		std::string bytes;
		bool read;
	} cases[] = {
	    {"first version", Bytes().Raw(".bnd").Word(3).Raw("qelt").Raw(pauseOnF1.bytes).bytes, false},
	    {"first version's tag alone", ".bnd", false},
	    {"version 2", Bytes().Raw("xbnd").Word(2).Raw("qelt").Raw(pauseOnF1.bytes).bytes, false},
	    {"version 2 without more", Bytes().Raw("xbnd").Word(2).bytes, false},
	    {"version 4", Bytes().Raw("xbnd").Word(4).Raw("qelt").Raw(pauseOnF1.bytes).bytes, false},
	    {"another engine", Bytes().Raw("xbnd").Word(3).Raw("abcd").Raw(pauseOnF1.bytes).bytes, false},
	    {"another engine in capitals", Bytes().Raw("xbnd").Word(3).Raw("QELT").Raw(pauseOnF1.bytes).bytes,
	     false},
	    {"another tag", Bytes().Raw("abcd").Word(3).Raw("qelt").Raw(pauseOnF1.bytes).bytes, true},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		const std::string log = Load(c.bytes);
		EXPECT_EQ(Inputs("General", "Pause"), c.read ? "key 58" : "key 41, pad 6, joy 9");
		// No case names Cancel, so it keeps its defaults even when the file is read.
		EXPECT_EQ(Inputs("Menus", "Cancel"), "key 41, pad 1, joy 2");
		// The file stays byte for byte, with no copy set aside and no refusal in the log, unlike a
		// damaged one.
		EXPECT_EQ(ReadBytes(path), c.bytes);
		EXPECT_FALSE(FileExists(bad.c_str()));
		EXPECT_EQ(log.find("bindings file"), std::string::npos) << log;
	}
}

TEST_F(BindingsFile, EachControlTheFileNamesGetsExactlyItsInputsAndTheRestKeepTheirDefaults)
{
	Bytes file;
	file.Header().Word(2);
	// Escape moves from Cancel to Accept; NavNext is emptied; a control and a group the
	// registry lacks are read past; a later control takes Q from an earlier one.
	file.Name("Menus").Word(5);
	// Two inputs: Escape, then button 0 of source 4, the pad. Escape is key 41, which the defaults
	// give to Cancel in the same group, so Cancel loses it.
	file.Name("Accept").Word(2).Key(SDL_SCANCODE_ESCAPE).Word(NDefinedInput::Kind_Button).Word(4).Word(0);
	file.Name("NavNext").Word(0);
	// Its input still has to be consumed, or PrevTab's name would be read from the wrong offset.
	file.Name("Fly").Word(1).Key(SDL_SCANCODE_F);
	file.Name("PrevTab").Word(1).Key(SDL_SCANCODE_Q);
	// Q is given to PrevTab just before and listed twice here; NextTab ends with one copy and
	// PrevTab with none.
	file.Name("NextTab").Word(2).Key(SDL_SCANCODE_Q).Key(SDL_SCANCODE_Q);
	file.Control("Gameplay", "Jump", 1).Key(SDL_SCANCODE_SPACE);
	const std::string log = Load(file.bytes);
	EXPECT_EQ(log.find("bindings file"), std::string::npos) << log;
	// Starts from the defaults and rewrites the changed lines alone, so the final comparison also
	// covers the controls the file does not name.
	std::vector<std::string> expected = defaults;
	for (std::string& line : expected)
	{
		const struct
		{
			const char* control;
			const char* inputs;
		} changes[] = {
		    {"Menus/Accept: ", "key 41, pad 0"}, {"Menus/Cancel: ", "pad 1, joy 2"},
		    {"Menus/NavNext: ", "none"},         {"Menus/PrevTab: ", "none"},
		    {"Menus/NextTab: ", "key 20"},
		};
		// Searching backwards from position 0 can match only at the start of the line, so this
		// tests the prefix.
		for (const auto& change : changes)
			if (line.rfind(change.control, 0) == 0)
				line = std::string(change.control) + change.inputs;
	}
	EXPECT_EQ(Snapshot(), expected);
	EXPECT_EQ(Inputs("General", "Pause"), "key 41, pad 6, joy 9") << "Escape stays in the other group";
	// Reading past an unknown group does not register it.
	EXPECT_EQ(registry->GetGroup(NHashedString("Gameplay")), nullptr);
}

// Damage behind a first record that would rebind Pause: the file is refused whole, logged with
// the file and the reason, and kept aside where shut-down's save cannot replace it.
TEST_F(BindingsFile, ADamagedFileIsRefusedWholeLoggedAndKeptAside)
{
	// Builds a file that promises 2 groups, with a sound first one ending at byte 58; damage then
	// supplies or spoils the rest. With group Menus and control Accept behind it, names and counts
	// take 29 bytes more, which puts the first input at byte 87, as the expected messages say.
	const auto damaged = [](const std::function<void(Bytes&)>& damage)
	{
		Bytes file;
		file.Header().Word(2).Control("General", "Pause", 1).Key(SDL_SCANCODE_F1);
		damage(file);
		return file.bytes;
	};
	const float nan = std::numeric_limits<float>::quiet_NaN();
	const float infinity = std::numeric_limits<float>::infinity();
	// The reason is a part of the logged message, enough to tell which check refused the file.
	// Counts and lengths are tried negative, zero and huge, as they must be compared with the
	// bytes left before they are used. Setting byte 12 to ff changes the low byte of the group
	// count and turns 2 into 255.
	const struct
	{
		const char* what;
		std::string bytes;
		const char* reason;
	} cases[] = {
	    {"empty", "", "its 0 bytes are too few for its tag"},
	    {"cut in the tag", "xbn", "its 3 bytes are too few for its tag"},
	    {"tag alone", "xbnd", "it ends inside its version"},
	    {"cut in the engine tag", Bytes().Raw("xbnd").Word(3).Raw("qe").bytes,
	     "it ends inside its engine tag"},
	    {"negative group count", Bytes().Header().Word(-1).bytes, "its -1 groups at byte 12 cannot fit"},
	    {"huge group count", damaged([](Bytes& f) { f.bytes[12] = '\xff'; }),
	     "its 255 groups at byte 12 cannot"},
	    {"name length 0", damaged([](Bytes& f) { f.Word(0); }), "group 2 of 2: the name length 0 at byte"},
	    {"negative name length", damaged([](Bytes& f) { f.Word(-6).Raw("Menus").Word(0); }),
	     "the name length -6 at byte"},
	    {"huge name length", damaged([](Bytes& f) { f.Word(0x7fffffff).Raw("Menus").Word(0); }),
	     "the name of 2147483647 bytes at byte"},
	    {"name past the end", damaged([](Bytes& f) { f.Word(7).Raw("Menus"); }),
	     "runs past the end of the file"},
	    {"name without its NUL", damaged([](Bytes& f) { f.Word(5).Raw("Menus").Word(0); }),
	     "does not end with its NUL"},
	    {"cut in a count", damaged([](Bytes& f) { f.Name("Menus").Raw("\1"); }),
	     "it ends inside the count of controls"},
	    {"huge control count",
	     damaged([](Bytes& f) { f.Name("Menus").Word(0x10000000).Name("Accept").Word(0); }),
	     "its 268435456 controls at byte"},
	    {"negative input count", damaged([](Bytes& f) { f.Control("Menus", "Accept", -1); }),
	     "group 2 of 2, control 1 of 1: its -1 inputs"},
	    {"an input too many", damaged([](Bytes& f) { f.Control("Menus", "Accept", 2).Key(SDL_SCANCODE_F2); }),
	     "its 2 inputs at byte"},
	    {"kind 0", damaged([](Bytes& f) { f.Control("Menus", "Accept", 1).Word(0).Word(1).Word(4); }),
	     "input 1 of 1: the input at byte"},
	    {"kind 3", damaged([](Bytes& f) { f.Control("Menus", "Accept", 1).Word(3).Word(1).Word(4); }),
	     "is of kind 3, neither a button (1) nor an axis (2)"},
	    {"axis source near INT_MIN",
	     damaged([](Bytes& f) { f.Control("Menus", "Accept", 1).Axis((int)0x80000001, 1.0f); }),
	     "the axis input at byte 87 comes from source -2147483647, which no device has"},
	    {"axis source 0", damaged([](Bytes& f) { f.Control("Menus", "Accept", 1).Axis(0, -1.0f); }),
	     "comes from source 0, which"},
	    {"axis source past the triggers",
	     damaged([](Bytes& f)
	             { f.Control("Menus", "Accept", 1).Axis(NDefinedInput::Axis_XboxRT + 1, 1.0f); }),
	     "comes from source 40, which"},
	    {"button source 0",
	     damaged([](Bytes& f) { f.Control("Menus", "Accept", 1).Word(1).Word(0).Word(4); }),
	     "the button input at byte 87 comes from source 0, which"},
	    {"button source past the pad",
	     damaged([](Bytes& f) { f.Control("Menus", "Accept", 1).Word(1).Word(5).Word(4); }),
	     "comes from source 5, which"},
	    {"direction 0", damaged([](Bytes& f) { f.Control("Menus", "Accept", 1).Axis(34, 0.0f); }),
	     "points 0 "},
	    {"direction -0", damaged([](Bytes& f) { f.Control("Menus", "Accept", 1).Axis(34, -0.0f); }),
	     "(bits 80000000), neither +1 nor -1"},
	    {"direction 2", damaged([](Bytes& f) { f.Control("Menus", "Accept", 1).Axis(34, 2.0f); }),
	     "points 2 "},
	    {"direction -0.5", damaged([](Bytes& f) { f.Control("Menus", "Accept", 1).Axis(34, -0.5f); }),
	     "points -0.5 "},
	    {"direction NaN", damaged([=](Bytes& f) { f.Control("Menus", "Accept", 1).Axis(34, nan); }),
	     "points nan "},
	    {"direction infinite", damaged([=](Bytes& f) { f.Control("Menus", "Accept", 1).Axis(34, infinity); }),
	     "points inf "},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		const std::string log = Load(c.bytes);
		// The sound record for Pause must not have been applied either: a file is taken as a whole
		// or not at all.
		EXPECT_EQ(Snapshot(), defaults);
		// The file has moved: its old name is gone, and the .bad name holds the same bytes.
		EXPECT_FALSE(FileExists(path.c_str()));
		EXPECT_EQ(ReadBytes(bad), c.bytes);
		EXPECT_NE(log.find("The bindings file " + path + " was refused: "), std::string::npos) << log;
		EXPECT_NE(log.find(c.reason), std::string::npos) << log;
		EXPECT_NE(log.find("It is kept as " + bad + "; the default bindings stay in force."),
		          std::string::npos)
		    << log;
		// Removed so that the next case cannot pass on the copy this one left.
		unlink(bad.c_str());
	}
}

TEST_F(BindingsFile, AFileCutShortAnywhereIsRefusedWhole)
{
	// With bindings other than the defaults in the file, a part of it that got applied would show
	// in the snapshot.
	Rebind();
	ASSERT_TRUE(registry->SaveControlFile(path.c_str()));
	const std::string whole = ReadBytes(path);
	// Stops one byte short of the whole file, which would load. The cuts include those between two
	// records, where the counts read earlier still promise more.
	for (size_t length = 0; length < whole.size(); ++length)
	{
		Load(whole.substr(0, length));
		ASSERT_EQ(Snapshot(), defaults) << length;
		ASSERT_EQ(ReadBytes(bad).size(), length);
		unlink(bad.c_str());
	}
}

TEST_F(BindingsFile, ASaveThatCannotBeWrittenAnswersFalseAndIsLogged)
{
	for (const std::string& target : {folder.File("Missing/ControlBindings.bnd"), std::string()})
	{
		game->DoLoggingPref = true;
		testing::internal::CaptureStdout();
		EXPECT_FALSE(registry->SaveControlFile(target.c_str())) << target;
		game->DoLoggingPref = false;
		const std::string log = testing::internal::GetCapturedStdout();
		// The caller gets false, and the log names the target and says the earlier file stays.
		EXPECT_NE(log.find("The bindings file " + target + " could not be written; the one before it stays"),
		          std::string::npos)
		    << log;
	}
}

TEST_F(BindingsFile, AnInterruptedSaveLeavesThePreviousFile)
{
	ASSERT_TRUE(registry->SaveControlFile(path.c_str()));
	const std::string previous = ReadBytes(path);
	// Makes the new content differ from the saved one, so a partly replaced file could not equal
	// previous.
	Rebind();
	// A killed writer leaves its new file behind, a failed one removes it.
	for (SaveCut cut : {SaveCut::DiskFull, SaveCut::Killed})
	{
		EXPECT_TRUE(SaveCutShort(cut, 16, [&] { return registry->SaveControlFile(path.c_str()); }));
		EXPECT_EQ(ReadBytes(path), previous);
		// The folder is checked just for the failed writer, as a killed one has no chance to
		// remove its new file.
		if (cut == SaveCut::DiskFull)
		{
			EXPECT_EQ(FolderNames(folder.Path()), std::vector<std::string>{"ControlBindings.bnd"});
		}
	}
	const std::vector<std::string> changed = Snapshot();
	// What the killed writer left behind must not stop the next save from succeeding.
	ASSERT_TRUE(registry->SaveControlFile(path.c_str()));
	registry->LoadControlFile(path.c_str());
	EXPECT_EQ(Snapshot(), changed);
}
