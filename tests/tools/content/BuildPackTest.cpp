/*
 * Runs the CMake script that builds a pack on small source trees in a temporary folder, then
 * checks the staged files, the error text and the pack itself. PackBuild writes the sources and
 * runs the script; PackSources opens a finished pack in the process-wide stream manager, so the
 * game's own loaders can read it by bare file name. Tests of a good build assert the exit status
 * first and look at the results after it. Tests of a refused build walk a table, with a new
 * PackBuild for each row, and expect a failing status, the message and no pack. One test builds
 * nothing and reads the packs in HALCYRA_PACK_DIR.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HalcyraWorld.h"
#include "MapSources.h"
#include "NDefFile.h"
#include "NFileHelpers.h"
#include "NImage.h"
#include "NMSTune.h"
#include "NStreamMgr.h"
#include "TempFolder.h"
#include "TestFiles.h"
#include "ToolRun.h"

// The content build step, run as the build runs it: a content folder of text sources becomes a
// staged folder of what the game reads, every file at the top whatever folder its source lies in,
// and a pack of that folder.

namespace
{
// One build's whole world in a temporary folder of its own. The stage, the pack, the shared pieces
// and the commit count lie beside the content folder, not in it, so the script does not meet them
// as sources.
class PackBuild
{
public:
	PackBuild()
	{
		// The content folder has to exist before Source writes a file at its top, since Source
		// makes only the folders named in the path.
		mkdir(Content().c_str(), 0755);
		WriteBytes(CommitCount(), "42");
	}

	// Writes a source under the content folder, making its folders.
	void Source(const std::string& path, const std::string& text) const
	{
		// Makes each parent in turn: "maps/ice/Ice.map.txt" makes maps, then maps/ice. A folder
		// already there makes mkdir fail, which is ignored, so sources can share folders. A path
		// with no slash makes none.
		for (size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1))
			mkdir((Content() + "/" + path.substr(0, slash)).c_str(), 0755);
		WriteBytes(Content() + "/" + path, text);
	}

	ToolRun Build() const
	{
		// CMake wants the -D definitions ahead of -P, or the script would not see them. The tool
		// paths are string literals from the compiler's command line, joined to their option at
		// compile time. The shared folder is named even when no test piece made it.
		return ToolRun(CMAKE_PATH,
		               {"-DFOLDER=" + Content(), "-DSTAGE=" + Stage(), "-DPACK=" + Pack(),
		                "-DPACKTOOL=" PACKTOOL_PATH, "-DPAINTER=" PAINTER_PATH, "-DMAPTOOL=" MAPTOOL_PATH,
		                "-DDEFCOOK=" DEFCOOK_PATH, "-DFONTSHEET=" FONTSHEET_PATH, "-DNMSTOOL=" NMSTOOL_PATH,
		                "-DCOMMIT_COUNT_FILE=" + CommitCount(), "-DSHARED_PIECES=" + SharedPieces(), "-P",
		                BUILD_PACK_SCRIPT});
	}

	// Writes a piece into the folder of pieces every pack may include, outside the content.
	void SharedPiece(const std::string& name, const std::string& text) const
	{
		// Made with the first piece; for later ones mkdir fails harmlessly.
		mkdir(SharedPieces().c_str(), 0755);
		WriteBytes(SharedPieces() + "/" + name, text);
	}

	std::string Content() const { return folder.File("content"); }
	std::string Stage() const { return folder.File("stage"); }
	std::string Pack() const { return folder.File("Test.npk"); }
	std::string SharedPieces() const { return folder.File("shared"); }
	// The checkout's commit count as the build counts it.
	std::string CommitCount() const { return folder.File("commit_count.txt"); }

private:
	TempFolder folder{"pack-build"};
};

// CMake folds its messages over lines; the text with every run of white space as one blank.
std::string Flat(const std::string& text)
{
	std::string flat;
	for (char c : text)
	{
		const bool blank = c == ' ' || c == '\n';
		// A blank is added only after a character that is not one, so "a\n  b" becomes "a b" and
		// leading blanks vanish. Expected messages must therefore be written on one line with
		// single blanks.
		if (!blank || (!flat.empty() && flat.back() != ' '))
			flat += blank ? ' ' : c;
	}
	return flat;
}

// A small valid map: one room at (3, 4) with a '#' at cell (0, 0). The 2 in the legend comes back
// as that cell's row when the packed map is read.
const std::string ICE_MAP = "legend\n# = 0 1 2\n\n" + MapSources::Room(3, 4, "", {{0, 0, "#"}});

// The pack's files, read as the game reads them.
class PackSources
{
public:
	// The stream manager is a singleton, so a pack left open would answer the next test's file
	// names too.
	explicit PackSources(const std::string& pack) { NStreamMgr::GetInstance()->AddSourcePack(pack.c_str()); }
	// Closes every source, not just this pack, so only one of these should be alive at a time.
	~PackSources() { NStreamMgr::GetInstance()->CloseAllSources(); }
	PackSources(const PackSources&) = delete;
	PackSources& operator=(const PackSources&) = delete;
};
} // namespace

// One source of each kind goes through a single build, some in folders and some at the top, and
// each result is then opened with the loader that reads it.
TEST(BuildPack, SourcesBecomeWhatTheyMakeAtTheTopOfThePack)
{
	PackBuild build;
	build.Source("maps/ice/Ice.map.txt", ICE_MAP);
	build.Source("sheets/Ice.sheet.txt", "collision\n#.\n\nanim w period 1 frames 0,0\n");
	build.Source("defs/KRV.vdd.xml", "<Campaign ID=\"KRV\"/>\n");
	build.Source("defs/Thing.ndd.xml", "<Thing Health=\"3\"/>\n");
	build.Source("art/a.paint.txt", "colours\na = 01\n\nimage a.bmp 8 8 sheet\nfill a\n");
	build.Source("art/Signal.pal.txt", "signal 5.1831856 1.75 1.0\n");
	build.Source("Small.font.txt",
	             "# a font\nfont /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf\nsize 8\nsheet 128\n");
	// The grid image is 8 x 4, so cells of 4 x 4 give two: the first, painted, is code 65 ('A')
	// and the second stays empty. The font should hold one glyph.
	build.Source("fonts/Px.font.txt", "# a pixel font\ngrid px.fontgrid.txt\ncell 4 4\nfirst 65\nsheet 16\n");
	build.Source("fonts/px.fontgrid.txt",
	             "colours\n. = 00000000\nw = FFFFFFFF\n\nimage px.bmp 8 4 rgba\nfill .\nrect 0 0 3 3 w\n");
	build.Source("sounds/blip.nms.txt", "voice 0 volume 7 duty 1 on\n0 0 C5 100\n0.25 0 - 0 end\n");
	build.Source("notes/keep.ini", "[Keep]\n");
	build.Source("notes/README.md", "# notes stay out\n");
	const ToolRun run = build.Build();
	// An ASSERT, because after a failed build the checks below would only report missing files.
	ASSERT_EQ(run.status, 0) << run.err;
	// The names are in byte order, capitals before small letters. README.md and px.bmp are missing
	// from the list on purpose.
	EXPECT_EQ(FolderNames(build.Stage()),
	          (std::vector<std::string>{"Ice.ani", "Ice.col", "Ice.cus", "Ice.map", "KRV.vdd", "Px.dds", "Px.uv",
	                                    "Signal.pal", "Small.dds", "Small.uv", "Thing.ndd", "a.bmp", "blip.nms",
	                                    "keep.ini"}))
	    << "a pixel font's painted grid is not packed";
	const std::string pixelFont = ReadBytes(build.Stage() + "/Px.uv");
	// The size is checked before the header is indexed. The glyph count follows the four letters
	// and a reserved word, so its low byte is at 8.
	ASSERT_GT(pixelFont.size(), 12u);
	EXPECT_EQ(pixelFont.substr(0, 4), "font");
	EXPECT_EQ(pixelFont[8], 1) << "the painted cell 'A' alone";

	// From here on files are loaded by bare name out of the pack, which shows that the packed
	// bytes can be used and not just that the stage looks right.
	PackSources pack(build.Pack());
	HalcyraWorld world;
	world.OpenMapFile("Ice.map");
	EXPECT_TRUE(world.HasRoom(3, 4));
	EXPECT_EQ(world.RoomAt(3, 4).Cell(HalcyraRoom::BACKGROUND, 0, 0).row, 2);
	PerPaletteDatum sheet;
	world.LoadCollisionFile("Ice.col", sheet);
	world.LoadAnimationsFile("Ice.ani", sheet, 0);
	// The sheet's collision row "#." gives two columns with type 1 in the first, and its single
	// anim line gives one animated tile.
	EXPECT_EQ(sheet.CellType(0, 0), 1);
	EXPECT_EQ(sheet.collisionColumns, 2);
	EXPECT_EQ(sheet.animatedTiles.count, 1u);
	NDefFile campaign;
	campaign.LoadCooked("KRV.vdd");
	EXPECT_STREQ(
	    campaign.Root.GetChildByName(NHashedString("Campaign")).GetKeyValue(NHashedString("ID")).GetText(),
	    "KRV");
	NDefFile thing;
	thing.LoadCooked("Thing.ndd");
	EXPECT_STREQ(
	    thing.Root.GetChildByName(NHashedString("Thing")).GetKeyValue(NHashedString("Health")).GetText(),
	    "3");
	NImage image;
	EXPECT_TRUE(image.loadBMP("a.bmp"));
	const NMSTune blip("blip.nms", 0, 0xFF);
	// Volume 7 comes from the voice line. Both timed lines count as events, the closing "end" one
	// included.
	EXPECT_EQ(blip.volume[0], 7u);
	EXPECT_EQ(blip.events.count, 2u);
	EXPECT_EQ(ReadBytes(build.Stage() + "/keep.ini"), "[Keep]\n");
	NUtilVector<NString> packed;
	NStreamMgr::GetInstance()->ListFiles(packed, "*", false);
	std::vector<std::string> names;
	for (const NString& name : packed)
		names.push_back(name.GetText());
	// Sorted so that the comparison does not depend on the order in which the pack lists its
	// files.
	std::sort(names.begin(), names.end());
	EXPECT_EQ(names, FolderNames(build.Stage()));
}

// Effects share code and states through pieces, which may include pieces themselves.
TEST(BuildPack, IncludeLinesAreReplacedByThePiecesTheyName)
{
	PackBuild build;
	build.Source("fx/Fx_PS.glsl.in", "#version 130\n#include \"Shared.inc\"\nvoid main() {}\n");
	// CMake splits lists at semicolons, so this line would come out broken if the script handled
	// the text as a plain list.
	build.Source("fx/Shared.inc", "// shared; with a semicolon\nfloat a = 1.0;\n#include \"Deeper.inc\"\n");
	build.Source("fx/Deeper.inc", "float b = 2.0;\n");
	build.Source("fx/Fx_State.ini.in", "#include \"Deeper.inc\"\n[Extra]\n");
	const ToolRun run = build.Build();
	ASSERT_EQ(run.status, 0) << run.err;
	EXPECT_EQ(FolderNames(build.Stage()), (std::vector<std::string>{"Fx_PS.glsl", "Fx_State.ini"}))
	    << "pieces are not packed";
	// Each include line gives way to the piece's text at that very place, with no blank line left
	// behind: Shared.inc's two lines, then Deeper.inc's, then main. The ".in" ending is dropped
	// from the name.
	EXPECT_EQ(ReadBytes(build.Stage() + "/Fx_PS.glsl"),
	          "#version 130\n// shared; with a semicolon\nfloat a = 1.0;\nfloat b = 2.0;\nvoid main() {}\n");
	EXPECT_EQ(ReadBytes(build.Stage() + "/Fx_State.ini"), "float b = 2.0;\n[Extra]\n");
}

// The game's effects take the engine's code from its folder; a piece of the source's own folder
// comes first.
TEST(BuildPack, PiecesNotInTheSourcesFolderComeFromTheSharedOnes)
{
	PackBuild build;
	// Engine.inc is found only among the shared pieces, but the Both.inc it asks for exists in
	// both folders. The search starts again at the folder of the source being built, fx, so the
	// result holds "own = 2.0" and not "shared = 3.0".
	build.SharedPiece("Engine.inc", "float e = 1.0;\n#include \"Both.inc\"\n");
	build.SharedPiece("Both.inc", "float shared = 3.0;\n");
	build.Source("fx/Game_PS.glsl.in", "#version 130\n#include \"Engine.inc\"\n");
	build.Source("fx/Both.inc", "float own = 2.0;\n");
	const ToolRun run = build.Build();
	ASSERT_EQ(run.status, 0) << run.err;
	EXPECT_EQ(FolderNames(build.Stage()), (std::vector<std::string>{"Game_PS.glsl"}));
	EXPECT_EQ(ReadBytes(build.Stage() + "/Game_PS.glsl"), "#version 130\nfloat e = 1.0;\nfloat own = 2.0;\n");
}

TEST(BuildPack, ATemplateCarriesTheCommitCount)
{
	PackBuild build;
	// Both marks must become the 42 that PackBuild wrote to the commit count file, and the name
	// loses its ".tmpl".
	build.Source("Version.ini.tmpl", "[Version]\nEngineVersion: @COMMIT_COUNT@\nGameVersion: @COMMIT_COUNT@\n");
	const ToolRun run = build.Build();
	ASSERT_EQ(run.status, 0) << run.err;
	EXPECT_EQ(FolderNames(build.Stage()), std::vector<std::string>{"Version.ini"});
	EXPECT_EQ(ReadBytes(build.Stage() + "/Version.ini"), "[Version]\nEngineVersion: 42\nGameVersion: 42\n");
}

// The game's version file is the only one on its search path: another pack holding one would win.
TEST(BuildPack, OnlyTheVersionPackHoldsTheVersionFileWithABuildNumber)
{
	for (const char* pack : {"Engine.npk", "Halcyra.npk"})
	{
		// Declared inside the loop, so each pack is closed before the next is opened and a hit can
		// only come from the pack named in the message.
		PackSources sources(std::string(HALCYRA_PACK_DIR) + "/" + pack);
		EXPECT_FALSE(NStreamMgr::GetInstance()->FileExistsS("Version.ini", NStreamMgr::SOURCE_PACKS)) << pack;
	}
	PackSources sources(HALCYRA_PACK_DIR "/HalcyraVersion.npk");
	char* text = nullptr;
	int length = 0;
	ASSERT_TRUE(NStreamMgr::GetInstance()->ReadContentsAllocChar("Version.ini", text, length,
	                                                             NStreamMgr::SOURCE_PACKS, true));
	// The text is copied by its length and the buffer freed at once, because the ASSERT below
	// leaves the test when it fails and would skip a later delete.
	const std::string version(text, length);
	delete[] text;
	const size_t at = version.find("GameVersion: ");
	ASSERT_NE(at, std::string::npos) << version;
	// 13 is the length of "GameVersion: ". With "GameVersion: 42" at 0 the line ends at 15, so 15
	// - 0 - 13 = 2 characters are taken.
	const std::string number = version.substr(at + 13, version.find('\n', at) - at - 13);
	EXPECT_FALSE(number.empty());
	// An empty string has no wrong character either, which is why emptiness is checked on its own
	// above.
	EXPECT_EQ(number.find_first_not_of("0123456789"), std::string::npos) << number;
	EXPECT_NE(version.find("EngineVersion: " + number + "\n"), std::string::npos) << version;
}

TEST(BuildPack, TwoFilesLandingOnOneNameStopTheBuild)
{
	// Folders are flattened away, so equal names from different folders meet at the top. A message
	// says "makes" for a source that turns into another name and "lands on" for a file copied as
	// it is.
	const struct
	{
		std::vector<std::string> paths;
		std::string message;
	} clashes[] = {
	    {{"a/Ice.map.txt", "b/Ice.map.txt"}, "b/Ice.map.txt makes Ice.map, which the pack already holds"},
	    {{"a/keep.ini", "b/keep.ini"}, "b/keep.ini lands on keep.ini, which the pack already holds"},
	    {{"Ice.map", "maps/Ice.map.txt"}, "maps/Ice.map.txt makes Ice.map, which the pack already holds"},
	    {{"Ice.sheet.txt", "b/Ice.col"}, "b/Ice.col lands on Ice.col"},
	    {{"a/Fx.glsl", "b/Fx.glsl.in"}, "b/Fx.glsl.in makes Fx.glsl, which the pack already holds"},
	    {{"a/Version.ini", "b/Version.ini.tmpl"},
	     "b/Version.ini.tmpl makes Version.ini, which the pack already holds"},
	};
	for (const auto& clash : clashes)
	{
		SCOPED_TRACE(clash.message);
		PackBuild build;
		// Maps and sheets get text their tools accept, so the clash is the only reason to fail.
		// For the other files any text will do, as nothing here reads it.
		for (const std::string& path : clash.paths)
			build.Source(path, path.ends_with(".map.txt")     ? ICE_MAP
			                   : path.ends_with(".sheet.txt") ? "collision\n#\n"
			                                                  : "x");
		const ToolRun run = build.Build();
		EXPECT_NE(run.status, 0);
		EXPECT_NE(Flat(run.err).find(clash.message), std::string::npos) << run.err;
		// A refused build must not leave a pack behind that a later step could take for a finished
		// one.
		EXPECT_FALSE(FileExists(build.Pack().c_str()));
	}
}

TEST(BuildPack, ASourceItsToolRefusesStopsTheBuild)
{
	// Each row is a single bad source and a part of the error it must cause. Messages with a line
	// number point into the source, as in "Bad.map.txt:1". The last row includes itself, so only
	// the limit of 8 levels ends it.
	const struct
	{
		const char* path;
		std::string text;
		std::string message;
	} refusals[] = {
	    {"maps/Bad.map.txt", "room 0 0\n", "Bad.map.txt:1: the room (0, 0) has no bg grid"},
	    {"Bad.sheet.txt", "anim w period 0 frames 0,0\n",
	     "Bad.sheet.txt:1: the animated tile \"w\" needs a period"},
	    {"Bad.font.txt", "font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf\nsheet 128\n",
	     "Bad.font.txt names no size: a font source has the lines 'font <file>', 'size <pixels>' and 'sheet "
	     "<side>'"},
	    {"Grid.font.txt", "grid g.fontgrid.txt\ncell 8 8\nsheet 128\n",
	     "Grid.font.txt names no first: a font source has the lines 'grid <paint source>', 'cell <width> "
	     "<height>', 'first <code>' and 'sheet <side>'"},
	    {"Lost.font.txt", "grid lost.fontgrid.txt\ncell 8 8\nfirst 32\nsheet 128\n",
	     "Lost.font.txt: its grid lost.fontgrid.txt must paint exactly one BMP image"},
	    {"fx/Gone.glsl.in", "#version 130\n#include \"Gone.inc\"\n",
	     "fx/Gone.glsl.in includes Gone.inc, which is not a file of its folder"},
	    {"fx/Away.glsl.in", "#include \"../Away.glsl.in\"\n",
	     "fx/Away.glsl.in includes ../Away.glsl.in, which is not a file of its folder"},
	    {"fx/Self.glsl.in", "#include \"Self.glsl.in\"\n",
	     "fx/Self.glsl.in includes pieces more than 8 levels deep (a piece including itself?)"},
	};
	for (const auto& refusal : refusals)
	{
		SCOPED_TRACE(refusal.path);
		PackBuild build;
		build.Source(refusal.path, refusal.text);
		const ToolRun run = build.Build();
		EXPECT_NE(run.status, 0);
		// Searched in the flattened text, since CMake may break a long message anywhere between
		// words.
		EXPECT_NE(Flat(run.err).find(refusal.message), std::string::npos) << run.err;
		EXPECT_FALSE(FileExists(build.Pack().c_str()));
	}
}

// A list of generated definitions: one cooked file per line from its kind's template, the id in
// every @ID@; the templates themselves are not packed.
TEST(BuildPack, AnItemListMakesADefinitionPerLineFromItsKindsTemplate)
{
	PackBuild build;
	// The comment and the blank line make nothing. "0000abcd gem" under the prefix T_EntInst_
	// becomes T_EntInst_0000abcd.ndd, made from gem.item.xml beside the list.
	build.Source("rando/Items.txt", "# rows no room holds\nprefix T_EntInst_\n0000abcd gem\n\n00ef0123 coin\n");
	build.Source("rando/gem.item.xml", "<GUID GUID=\"@ID@\"/><Grant Definition=\"T_EntInst_@ID@\"/>\n");
	build.Source("rando/coin.item.xml", "<GUID GUID=\"@ID@\"/><Coin/>\n");
	const ToolRun run = build.Build();
	ASSERT_EQ(run.status, 0) << run.err;
	EXPECT_EQ(FolderNames(build.Stage()),
	          (std::vector<std::string>{"T_EntInst_0000abcd.ndd", "T_EntInst_00ef0123.ndd"}));
	PackSources sources(build.Pack());
	NDefFile gem;
	gem.LoadCooked("T_EntInst_0000abcd.ndd");
	// The id is kept as text with its leading zeros, and both marks in the template are filled,
	// the one inside a longer value too.
	EXPECT_STREQ(gem.Root.GetChildByName(NHashedString("GUID")).GetKeyValue(NHashedString("GUID")).GetText(),
	             "0000abcd");
	EXPECT_STREQ(gem.Root.GetChildByName(NHashedString("Grant")).GetKeyValue(NHashedString("Definition")).GetText(),
	             "T_EntInst_0000abcd");
	NDefFile coin;
	coin.LoadCooked("T_EntInst_00ef0123.ndd");
	// Only the coin template has this element, so finding it shows that the second line used its
	// own kind's template.
	EXPECT_FALSE(coin.Root.GetChildByName(NHashedString("Coin")).isDummy);
}

TEST(BuildPack, AnItemListLineItCannotFollowStopsTheBuild)
{
	const struct
	{
		std::string list;
		std::string message;
	} refusals[] = {
	    {"0000abcd gem\n", "Items.txt:1: an item before the 'prefix' line"},
	    {"prefix T_\n0000ABCD gem\n", "Items.txt:2: expected '<eight hex digits> <kind>' or 'prefix <name>', found '0000ABCD gem'"},
	    {"prefix T_\n0000abc gem\n", "Items.txt:2: expected '<eight hex digits> <kind>'"},
	    {"prefix ../T_\n", "Items.txt:1: expected"},
	    {"prefix T_\n0000abcd shell\n", "Items.txt:2: no template shell.item.xml beside the list"},
	    {"prefix T_\n0000abcd gem\n# again\n0000abcd gem\n", "Items.txt:4: 0000abcd is listed twice"},
	};
	for (const auto& refusal : refusals)
	{
		SCOPED_TRACE(refusal.list);
		PackBuild build;
		build.Source("Items.txt", refusal.list);
		// A good gem template is there every time, so only the list can be at fault; no row gets a
		// shell template.
		build.Source("gem.item.xml", "<GUID GUID=\"@ID@\"/>\n");
		const ToolRun run = build.Build();
		EXPECT_NE(run.status, 0);
		// Some rows give just the start of the message, such as "Items.txt:1: expected", so this
		// looks for a part and not the whole text.
		EXPECT_NE(Flat(run.err).find(refusal.message), std::string::npos) << run.err;
		EXPECT_FALSE(FileExists(build.Pack().c_str()));
	}
}
