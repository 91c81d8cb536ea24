#include <gtest/gtest.h>

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "HalcyraGame.h"
#include "HalcyraGameFixture.h"
#include "NDefFile.h"
#include "NLocMgr.h"
#include "NStreamMgr.h"
#include "PackFixtures.h"
#include "TempFolder.h"
#include "TestFiles.h"

namespace
{
// The game as if its executable lay in a folder of the test's own: the working folder moves there
// before the game adds its sources, and logging is on from the start so that what they refuse shows.
class FolderGame : public HalcyraGame
{
public:
	explicit FolderGame(std::string folder) : folder(std::move(folder)) {}

	void addStreamSources() override
	{
		EXPECT_EQ(chdir(folder.c_str()), 0);
		SetDoLogging(true);
		HalcyraGame::addStreamSources();
	}

	std::string folder;
};

std::string ExecutableFolder()
{
	// One byte longer than readlink may fill, and zeroed, because readlink writes no terminator.
	char path[PATH_MAX + 1] = {};
	const ssize_t length = readlink("/proc/self/exe", path, PATH_MAX);
	// A failed readlink returns -1, which becomes an empty string here. rfind then gives npos, and
	// npos + 1 wraps to 0, so the folder comes back empty as well.
	const std::string file(path, length > 0 ? length : 0);
	// The last slash is kept, so "/a/b/test" gives "/a/b/" and a file name can be appended
	// directly.
	return file.substr(0, file.rfind('/') + 1);
}

// Where a file can lie; each holds its own name as the file's text.
enum Source
{
	EXE,
	MODS,
	SAVES,
	HEAVY,
	VERSION,
	VPK
};
// Indexed by Source, so both lists must keep the same order. For the three packs the name is also
// the file name the pack is built under in the executable's folder, so changing it changes which
// pack the game finds.
const char* const SOURCE_NAMES[] = {"executable folder", "Mods", "Saves", "HalcyraHeavy.npk", "HalcyraVersion.npk",
                                    "Extra.vpk"};

// One file and the sources given a copy of it. Each row of the table leaves out the winner of the
// row before, so the next source in the search order has to answer: without EXE it is MODS,
// without MODS it is SAVES, and so on down to VPK.
struct OrderCase
{
	const char* file;
	std::vector<Source> holders;
	Source winner;
};

// Each file lies in the sources named; the first of them in the search order must win.
const OrderCase ORDER_CASES[] = {
    {"a.txt", {VPK, MODS, EXE}, EXE},
    {"b.txt", {VPK, VERSION, HEAVY, SAVES, MODS}, MODS},
    {"c.txt", {VPK, VERSION, HEAVY, SAVES}, SAVES},
    {"d.txt", {VPK, VERSION, HEAVY}, HEAVY},
    {"e.txt", {VPK, VERSION}, VERSION},
    {"f.txt", {VPK}, VPK},
};

// Files the engine's and the game's real packs hold, also put where they must lose or win.
const char* const ENGINE_FILE = "__ZELM_Unlit_GLSL.xml";
const char* const GAME_FILE = "nes_palette_w_trans.pal";
const char* const OTHER_GAME_FILE = "blank.bmp";
} // namespace

class ContentSourcesGL : public HalcyraGameFixture
{
protected:
	void SetUp() override
	{
		char cwd[PATH_MAX + 1] = {};
		ASSERT_NE(getcwd(cwd, PATH_MAX), nullptr);
		startFolder = cwd;
		ASSERT_EQ(mkdir(exe.c_str(), 0777), 0);
		// The real packs have to lie beside the test binary. symlink does not look at its target,
		// so it succeeds even when a pack is absent there.
		for (const char* pack : {"Engine.npk", "Halcyra.npk"})
			ASSERT_EQ(symlink((ExecutableFolder() + pack).c_str(), (exe + pack).c_str()), 0) << pack;
	}

	void TearDown() override
	{
		HalcyraGameFixture::TearDown();
		// The working folder belongs to the whole process; without this, later tests in the same
		// run would start in this test's folder.
		EXPECT_EQ(chdir(startFolder.c_str()), 0);
	}

	void Start()
	{
		// Written before the game is started, so that start-up finds a small window instead of a
		// full screen.
		WriteUserFile("Config/", "Config.ini",
		              "DoLogging: true\r\n[Video]\r\nFullscreen: false\r\nWidthWindowed: 320\r\nHeightWindowed: 240\r\n",
		              "Quintarra");
		halcyra = new FolderGame(exe);
		StartUp(halcyra);
	}

	// Gives "(none)" when no source supplies the file, so a missing file can be compared like any
	// other text.
	static std::string Read(const char* name)
	{
		char* buffer = nullptr;
		int length = 0;
		if (!NStreamMgr::GetInstance()->ReadContentsAllocChar(name, buffer, length, NStreamMgr::SOURCE_CONTENT, true))
			return "(none)";
		// Copied by length, since the real pack files read here, such as a bitmap, can hold zero
		// bytes.
		const std::string text(buffer, length);
		delete[] buffer;
		return text;
	}

	// Makes one level at a time because mkdir does not create parents. The results are ignored, as
	// either folder may exist already. The argument ends with a slash wherever a file name is
	// appended to the result.
	static std::string PerUser(const char* folder)
	{
		const std::string path = QuintarraFolder() + folder;
		mkdir(QuintarraFolder().c_str(), 0777);
		mkdir(path.c_str(), 0777);
		return path;
	}

	// A whole line has to equal the text; a line that merely contains it does not count.
	bool Logged(const std::string& text) const
	{
		const std::vector<std::string> lines = LogLines("Quintarra");
		return std::find(lines.begin(), lines.end(), text) != lines.end();
	}

	// Has to stay above exe, whose initializer calls root.Path(): members are initialized in the
	// order they are declared.
	TempFolder root{"halcyra-sources"};
	// The stand-in for the executable's folder.
	std::string exe = root.Path() + "/exe/";
	std::string startFolder;
};

TEST_F(ContentSourcesGL, EachFileComesFromTheFirstSourceInTheSearchOrderThatHoldsIt)
{
	// Entries are gathered per pack first, because BuildPack writes a pack from its full list in
	// one call.
	std::map<Source, PackFixtures::Entries> packs;
	for (const OrderCase& c : ORDER_CASES)
	{
		for (Source holder : c.holders)
		{
			const std::string text = SOURCE_NAMES[holder];
			if (holder == EXE)
				WriteBytes(exe + c.file, text);
			else if (holder == MODS || holder == SAVES)
				WriteBytes(PerUser(holder == MODS ? "Mods/" : "Saves/") + c.file, text);
			else
				packs[holder].push_back({c.file, text});
		}
	}
	WriteBytes(PerUser("Saves/") + ENGINE_FILE, "Saves");
	WriteBytes(PerUser("Saves/") + OTHER_GAME_FILE, "Saves");
	packs[HEAVY].push_back({GAME_FILE, "HalcyraHeavy.npk"});
	for (const auto& [source, entries] : packs)
		ASSERT_TRUE(PackFixtures::BuildPack(exe + SOURCE_NAMES[source], entries));

	Start();

	for (const OrderCase& c : ORDER_CASES)
		EXPECT_EQ(Read(c.file), SOURCE_NAMES[c.winner]) << c.file;
	EXPECT_NE(Read(ENGINE_FILE), "Saves") << "Engine.npk comes before Saves";
	EXPECT_EQ(Read(OTHER_GAME_FILE), "Saves") << "Saves comes before Halcyra.npk";
	// Needed beside the next check, which a file that was not found at all would also pass.
	EXPECT_NE(Read(GAME_FILE), "(none)");
	EXPECT_NE(Read(GAME_FILE), "HalcyraHeavy.npk") << "Halcyra.npk comes before HalcyraHeavy.npk";
}

TEST_F(ContentSourcesGL, ASavesFolderThatIsMissingIsMadeAndSearched)
{
	Start();
	struct stat info = {};
	ASSERT_EQ(stat((QuintarraFolder() + "Saves").c_str(), &info), 0);
	EXPECT_TRUE(S_ISDIR(info.st_mode));
	// Written only now, so the folder has to be searched when a file is read and not just listed
	// at start-up.
	WriteBytes(QuintarraFolder() + "Saves/later.txt", "written after the start");
	EXPECT_EQ(Read("later.txt"), "written after the start");
}

// ".vpk" names come from pack directories and folder listings; only a plain name is opened, and
// only in the executable's folder.
TEST_F(ContentSourcesGL, OnlyAPlainVpkNameInTheExecutablesFolderIsOpened)
{
	// The one pack that must open: it shows that the refusals below come from the names and
	// places, not from how the packs are built.
	ASSERT_TRUE(PackFixtures::BuildPack(exe + "Extra.vpk", {{"extra.txt", "Extra.vpk"}}));
	ASSERT_TRUE(PackFixtures::BuildPack(PerUser("Mods/") + "ModsOnly.vpk", {{"mods-only.txt", "ModsOnly.vpk"}}));
	ASSERT_EQ(mkdir((exe + "sub").c_str(), 0777), 0);
	ASSERT_TRUE(PackFixtures::BuildPack(exe + "sub/Inner.vpk", {{"inner.txt", "sub/Inner.vpk"}}));
	// root is the parent of exe, so "../Outside.vpk" leads to this file.
	ASSERT_TRUE(PackFixtures::BuildPack(root.File("Outside.vpk"), {{"outside.txt", "Outside.vpk"}}));
	// On Linux a backslash is an ordinary character in a file name. This pack really lies in the
	// executable's folder and is refused for its name alone.
	ASSERT_TRUE(PackFixtures::BuildPack(exe + "back\\slash.vpk", {{"backslash.txt", "back\\slash.vpk"}}));
	const std::string absolute = root.File("Absolute.vpk");
	ASSERT_TRUE(PackFixtures::BuildPack(absolute, {{"absolute.txt", "Absolute.vpk"}}));
	// Listed from inside a pack: each names a real pack, reached only through a path.
	ASSERT_TRUE(PackFixtures::BuildPack(
	    exe + "HalcyraHeavy.npk",
	    {{"sub/Inner.vpk", ""}, {"../Outside.vpk", ""}, {absolute, ""}, {"back\\slash.vpk", ""}}));

	Start();

	EXPECT_EQ(Read("extra.txt"), "Extra.vpk");
	EXPECT_EQ(Read("mods-only.txt"), "(none)") << "a pack only in Mods is listed but not opened";
	for (const char* file : {"inner.txt", "outside.txt", "absolute.txt", "backslash.txt"})
		EXPECT_EQ(Read(file), "(none)") << file;
	for (const std::string& name : {std::string("sub/Inner.vpk"), std::string("../Outside.vpk"), absolute,
	                                std::string("back\\slash.vpk")})
		EXPECT_TRUE(Logged("The pack \"" + name + "\" is not a plain file name; it is not opened")) << name;
}

namespace
{
// A null id leaves the ID pair out altogether, which is not the same as storing an empty one.
// insert takes the value first and the key second.
bool WriteCampaign(const std::string& path, const char* id)
{
	NDefFile file;
	NDefFileNode& campaign = file.Root.AddChild();
	campaign.Name = NHashedString("Campaign");
	if (id)
		campaign.Pairs.insert(NString(id), NHashedString("ID"));
	return file.SaveCooked(path.c_str());
}

std::vector<std::string> TableOfContents()
{
	NUtilVector<NString> names;
	NLocMgr::GetInstance()->GetTableOfContents(names);
	std::vector<std::string> files;
	for (const NString& name : names)
		files.push_back(name.GetText());
	return files;
}
} // namespace

TEST_F(ContentSourcesGL, EachCampaignAddsTheStringFileOfItsIdAfterTheGamesFourFiles)
{
	struct Campaign
	{
		const char* file;
		const char* id;
	};
	// Listed in name order from the executable's folder, the first source.
	const Campaign campaigns[] = {
	    {"A.vdd", "KRV"},        {"B.vdd", "../../Config/Config"}, {"C.vdd", "KRV"}, {"D.vdd", nullptr},
	    {"E.vdd", "Side"},       {"F.vdd", "sub/Side"},            {"G.vdd", "back\\Side"},
	};
	for (const Campaign& c : campaigns)
		ASSERT_TRUE(WriteCampaign(exe + c.file, c.id));

	Start();

	const std::vector<std::string> files = TableOfContents();
	// Nine fixed files come first, then one for each accepted campaign: KRV from A, KRV again from
	// C, no ID from D and Side from E. B, F and G name paths and add nothing.
	const std::vector<std::string> expected = {
	    "Startup.txt",      "General.txt",        "Input.txt",       "EngineControls.txt", "Menus.txt",
	    "Controls.txt",     "HalcyraMenus.txt",   "HalcyraGame.txt", "RandomPowerups.txt", "KRV_Strings.txt",
	    "KRV_Strings.txt",  "_Strings.txt",       "Side_Strings.txt"};
	// Keeps begin() + expected.size() within the list. Only that leading part is compared, so
	// further files may follow it.
	ASSERT_GE(files.size(), expected.size());
	EXPECT_EQ(std::vector<std::string>(files.begin(), files.begin() + expected.size()), expected)
	    << "the same ID twice registers its file twice; no ID gives _Strings.txt";
	for (const Campaign& c : {campaigns[1], campaigns[5], campaigns[6]})
		EXPECT_TRUE(Logged(std::string("The campaign ") + c.file + " names the string file \"" + c.id +
		                   "_Strings.txt\", which is not a plain file name; it is not registered"))
		    << c.id;
}
