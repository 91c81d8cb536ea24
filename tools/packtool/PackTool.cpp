// packtool: builds a content pack from a folder, lists a pack, or extracts one, with the engine's
// own pack writer and reader.

#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#include "NFileHelpers.h"
#include "NPackFile.h"
#include "NString.h"
#include "NUtilVector.h"

namespace
{
// Returns 2 for a wrong command line, while a command that was understood but failed returns 1.
int Usage()
{
	fprintf(stderr, "usage: packtool build <folder> <pack>    pack every file under the folder\n"
	                "       packtool list <pack>              print offset, size and name of each entry\n"
	                "       packtool extract <pack> <folder>  write every entry into the folder\n");
	return 2;
}

// Entry names are the files' paths below the folder, with "/" between folder names.
int Build(const char* folder, const char* packPath)
{
	NString root(folder);
	// The length is tested first, so that an empty name is not indexed before its start. The
	// closing "/" is needed because the disk paths below are made by plain joining.
	if (root.byteLength == 0 || folder[root.byteLength - 1] != '/')
	{
		root += "/";
	}
	NUtilVector<NString> names;
	ListAllFiles(root.GetText(), "*", names, true);
	NPackFile pack;
	if (!pack.OpenForWrite(packPath))
	{
		fprintf(stderr, "packtool: cannot start %s\n", packPath);
		return 1;
	}
	for (const NString& name : names)
	{
		// With the folder "art", the entry "a/b.bmp" is read from "art/a/b.bmp" but stored under
		// "a/b.bmp".
		NString diskPath = root + name;
		if (!pack.AddEntryFromFile(diskPath.GetText(), name.GetText()))
		{
			fprintf(stderr, "packtool: cannot add %s (unreadable, or a name of 248 bytes and more)\n",
			        name.GetText());
			// Not closed: an abandoned pack writes nothing, so an older pack at that path survives.
			return 1;
		}
	}
	// Closing is what writes the pack, so a write error shows up here and success is printed only
	// afterwards.
	if (!pack.Close())
	{
		fprintf(stderr, "packtool: cannot write %s\n", packPath);
		return 1;
	}
	printf("%s: %u entries\n", packPath, names.count);
	return 0;
}

// Prints the reason itself, so List and Extract only have to return 1 when it fails.
bool OpenPack(NPackFile& pack, const char* packPath)
{
	if (pack.OpenForRead(packPath))
	{
		return true;
	}
	fprintf(stderr, "packtool: %s is missing or not a valid pack\n", packPath);
	return false;
}

int List(const char* packPath)
{
	NPackFile pack;
	if (!OpenPack(pack, packPath))
	{
		return 1;
	}
	for (int index = 0; index < pack.GetNumEntries(); ++index)
	{
		char* name = nullptr;
		int size = 0;
		pack.GetEntryDetails(index, name, size);
		int offset = 0;
		char* ignored = nullptr;
		// The entry details hold no offset, so a second lookup by name fetches it. The last result
		// is not used.
		pack.GetFileInfo(name, size, offset, ignored);
		printf("%10d %10d %s\n", offset, size, name);
		// The caller owns the name that GetEntryDetails hands out and frees it for each entry.
		delete[] name;
	}
	pack.Close();
	return 0;
}

int Extract(const char* packPath, const char* folder)
{
	NPackFile pack;
	if (!OpenPack(pack, packPath))
	{
		return 1;
	}
	// The result is not tested, because mkdir also fails when the folder already exists. It
	// creates only the last folder of the path.
	mkdir(folder, 0777);
	int written = pack.ExtractAllTo(folder);
	int total = pack.GetNumEntries();
	pack.Close();
	printf("%s: %d of %d entries written\n", folder, written, total);
	// A partial extraction counts as a failure: 9 of 10 entries written gives status 1, though the
	// nine files stay.
	if (written != total)
	{
		fprintf(stderr, "packtool: %d entries skipped (names leaving the folder, or unwritable)\n",
		        total - written);
		return 1;
	}
	return 0;
}
} // namespace

int main(int argc, char** argv)
{
	// argc includes the program name, so 4 means a command and two operands. A known command with
	// the wrong number of operands falls through to Usage.
	if (argc == 4 && strcmp(argv[1], "build") == 0)
	{
		return Build(argv[2], argv[3]);
	}
	if (argc == 3 && strcmp(argv[1], "list") == 0)
	{
		return List(argv[2]);
	}
	if (argc == 4 && strcmp(argv[1], "extract") == 0)
	{
		return Extract(argv[2], argv[3]);
	}
	return Usage();
}
