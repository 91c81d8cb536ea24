// maptool: builds map files and tile-sheet data files from their text sources through the game's
// own writers, and prints such files back as text that builds them again. A source is read and
// checked whole before anything is written, and every file is written to a new file renamed over
// the old one, so a fault leaves no half-written output.

#include <cstdio>
#include <cstring>
#include <string>

#include "HalcyraMapReader.h"
#include "HalcyraMapWriter.h"
#include "HalcyraSheetReader.h"
#include "HalcyraSheetWriter.h"
#include "HalcyraWorld.h"
#include "MapSource.h"
#include "MapText.h"
#include "NStreamMgr.h"
#include "SheetSource.h"
#include "SheetText.h"

namespace
{
int Usage()
{
	// Help goes to stderr, so a redirected dump never has it mixed into the map or sheet text.
	// Exit code 2 marks a wrong command line, 1 a failed job.
	fprintf(stderr,
	        "usage: maptool build-map <map.txt> <out>          build a map file from its text\n"
	        "       maptool build-sheet <sheet.txt> <collision> <animation> <custom>\n"
	        "                                                  build a tile sheet's three data files\n"
	        "       maptool dump-map <map> [--legend <map.txt>]\n"
	        "                                                  print a map file as text, with the\n"
	        "                                                  legend characters of a map text\n"
	        "       maptool dump-sheet <collision> <animation> <custom>\n"
	        "                                                  print a tile sheet's data files as text\n");
	return 2;
}

int Fail(const std::string& message)
{
	fprintf(stderr, "maptool: %s\n", message.c_str());
	return 1;
}

int Print(const std::string& text)
{
	// Writes by length, without printf, so a percent sign in the text is not taken as a format.
	fwrite(text.data(), 1, text.size(), stdout);
	return 0;
}

int BuildMap(const char* sourcePath, const char* outPath)
{
	MapSource source;
	HalcyraWorld world;
	// The source has to be read first: the version handed to the writer below comes from its text.
	if (!source.Read(sourcePath, world))
		return Fail(source.Error());
	if (!HalcyraMapWriter(source.Version()).Write(world, outPath))
		return Fail(std::string("cannot write ") + outPath);
	return 0;
}

int BuildSheet(const char* sourcePath, const char* collisionPath, const char* animationPath,
               const char* customPath)
{
	SheetSource source;
	PerPaletteDatum sheet;
	if (!source.Read(sourcePath, sheet))
		return Fail(source.Error());
	// The sheet is complete by now, so a fault in the source touches none of the three files. They
	// are written in this order, and a failed write stops the loop with the earlier ones already
	// in place.
	const std::pair<const char*, bool (*)(const char*, const PerPaletteDatum&)> outputs[] = {
	    {collisionPath, HalcyraSheetWriter::WriteCollisionFile},
	    {animationPath, HalcyraSheetWriter::WriteAnimationsFile},
	    {customPath, HalcyraSheetWriter::WriteCustomsFile},
	};
	for (const auto& [path, write] : outputs)
	{
		if (!write(path, sheet))
			return Fail(std::string("cannot write ") + path);
	}
	return 0;
}

// The game reads its files through its content sources, so each file's folder becomes one.
const char* ContentName(const char* path)
{
	// The readers must be given the name returned here and not the path, and the folder has to be
	// added before they open the file.
	return NStreamMgr::GetInstance()->AddFolderOfFile(path);
}

int DumpMap(const char* path, const char* legendSource)
{
	MapSource source;
	HalcyraWorld scratch;
	// The legend file is read as a whole map text, so a fault anywhere in it ends the dump. Its
	// rooms land in the scratch world and are not used; without the option, source keeps the
	// legend it was constructed with.
	if (legendSource && !source.Read(legendSource, scratch))
		return Fail(source.Error());
	HalcyraWorld world;
	HalcyraMapReader reader(world, ContentName(path));
	if (!reader.Read())
		return Fail(std::string(path) +
		            " is no map file the game reads: it is missing, damaged or cut short");
	std::string text, error;
	// Nothing is printed until the whole text exists, so a refused map leaves stdout empty.
	if (!MapText::Write(world, reader.Version(), source.Legend(), text, error))
		return Fail(std::string(path) + ": " + error);
	return Print(text);
}

int DumpSheet(const char* collisionPath, const char* animationPath, const char* customPath)
{
	PerPaletteDatum sheet;
	// The three reads run while this table is being filled, from top to bottom, and each fills its
	// own part of the sheet. A failed one does not hold back the next; the loop below then reports
	// the first that failed.
	const std::pair<const char*, bool> reads[] = {
	    {collisionPath, HalcyraSheetReader::ReadCollision(ContentName(collisionPath), sheet)},
	    {animationPath,
	     HalcyraSheetReader::ReadAnimations(ContentName(animationPath), sheet.animatedTiles, 0)},
	    {customPath, HalcyraSheetReader::ReadCustoms(ContentName(customPath), sheet.customTiles)},
	};
	for (const auto& [path, read] : reads)
	{
		if (!read)
			return Fail(std::string(path) + " is no sheet file of its kind the game reads: it is missing, "
			                                "damaged or cut short");
	}
	std::string text, error;
	if (!SheetText::Write(sheet, text, error))
		return Fail(error);
	return Print(text);
}
} // namespace

int main(int argc, char** argv)
{
	// argc counts the program's name, so two paths make 4. It is tested before strcmp so that
	// argv[1] is known to exist.
	if (argc == 4 && strcmp(argv[1], "build-map") == 0)
		return BuildMap(argv[2], argv[3]);
	if (argc == 6 && strcmp(argv[1], "build-sheet") == 0)
		return BuildSheet(argv[2], argv[3], argv[4], argv[5]);
	if (argc == 3 && strcmp(argv[1], "dump-map") == 0)
		return DumpMap(argv[2], nullptr);
	// A dump-sheet call has five arguments too, so the command's name tells the two apart. The
	// option is taken only after the map's path.
	if (argc == 5 && strcmp(argv[1], "dump-map") == 0 && strcmp(argv[3], "--legend") == 0)
		return DumpMap(argv[2], argv[4]);
	if (argc == 5 && strcmp(argv[1], "dump-sheet") == 0)
		return DumpSheet(argv[2], argv[3], argv[4]);
	return Usage();
}
