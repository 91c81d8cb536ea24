// nmstool: writes ".nms" tunes from readable text sources with the engine's own tune writer, and
// prints tunes back as that text; a printed tune builds the same file again.

#include <cstdio>
#include <cstring>
#include <string>

#include "NFileHelpers.h"
#include "NMSTune.h"
#include "NStreamMgr.h"
#include "TuneSource.h"

namespace
{
int Usage()
{
	fprintf(stderr, "usage: nmstool build <tune.txt> <out.nms>   compile a tune source\n"
	                "       nmstool dump <in.nms>                print a tune as its source\n"
	                "Source lines (\"#\" starts a comment):\n"
	                "  voice <0-3> volume <0-15> duty <0-3> <on|off>\n"
	                "  loop <event index, -1 for the start>\n"
	                "  <time> <0|1|2|drum|noise> <note: C-1..G9, 0..127, -> <velocity: 0..127, ->\n"
	                "         [bend <semitones>] [end|loop]\n");
	return 2;
}

int Build(const char* sourcePath, const char* outPath)
{
	char* text = nullptr;
	int length = 0;
	ReadDiskFile(sourcePath, text, length);
	if (!text)
	{
		fprintf(stderr, "nmstool: cannot read %s\n", sourcePath);
		return 1;
	}
	std::string const source(text, length);
	delete[] text;
	NMSTune tune;
	std::string error;
	if (!TuneSource::Parse(source, tune, error))
	{
		fprintf(stderr, "nmstool: %s: %s\n", sourcePath, error.c_str());
		return 1;
	}
	if (!tune.SaveToFile(outPath))
	{
		fprintf(stderr, "nmstool: cannot write %s\n", outPath);
		return 1;
	}
	return 0;
}

// Read through the stream manager, as the game reads tunes; every voice is on unless the file's
// enables say otherwise.
int Dump(const char* path)
{
	const char* const name = NStreamMgr::GetInstance()->AddFolderOfFile(path);
	NMSTune const tune(name, 0, 0xFF);
	if (!tune.IsLoaded())
	{
		fprintf(stderr, "nmstool: %s is no tune the engine reads\n", path);
		return 1;
	}
	std::string const text = TuneSource::Write(tune);
	fwrite(text.data(), 1, text.size(), stdout);
	return 0;
}
} // namespace

int main(int argc, char** argv)
{
	if (argc == 4 && strcmp(argv[1], "build") == 0)
		return Build(argv[2], argv[3]);
	if (argc == 3 && strcmp(argv[1], "dump") == 0)
		return Dump(argv[2]);
	return Usage();
}
