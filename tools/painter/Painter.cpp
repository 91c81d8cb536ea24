// painter: paints the studio's pixel art (tile sheets, sprite sheets, icons) from text sources,
// writes palettes, and dumps images back as text, through the engine's BMP, DDS and palette
// writers. Every output is complete or absent: sources are painted in memory first, and each file
// is written to a new file renamed over the old one.

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "ImageDump.h"
#include "NImage.h"
#include "NStreamMgr.h"
#include "PaintSource.h"
#include "PaletteSource.h"

namespace
{
int Usage()
{
	fprintf(stderr,
	        "usage: painter paint <source.paint.txt> <folder>   paint the source's images into the folder\n"
	        "       painter palette <source.pal.txt> <out.pal>  write the source's palette\n"
	        "       painter dump <image.bmp> [--legend <source.paint.txt>]\n"
	        "                                                   print the image as paint-source text\n");
	return 2;
}

int Fail(const std::string& message)
{
	fprintf(stderr, "painter: %s\n", message.c_str());
	return 1;
}

bool IsFolder(const char* path)
{
	struct stat info;
	return stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

int Paint(const char* sourcePath, const char* folder)
{
	if (!IsFolder(folder))
		return Fail(std::string("the output folder ") + folder + " does not exist");
	PaintSource source;
	if (!source.Paint(sourcePath))
		return Fail(source.Error());
	for (const auto& canvas : source.Canvases())
	{
		if (!canvas->Save(folder))
			return Fail(std::string("cannot write ") + folder + "/" + canvas->Name());
		printf("%s/%s: %d x %d %s\n", folder, canvas->Name().c_str(), canvas->Image().width,
		       canvas->Image().height, ImageKindName(canvas->Kind()));
	}
	return 0;
}

int WritePalette(const char* sourcePath, const char* outPath)
{
	PaletteSource source;
	if (!source.Read(sourcePath))
		return Fail(source.Error());
	if (!source.Colours().Save(outPath))
		return Fail(std::string("cannot write ") + outPath);
	printf("%s: 256 entries\n", outPath);
	return 0;
}

// The engine reads images through its content sources, so the image's folder becomes one.
bool LoadImage(const std::string& path, NImage& image)
{
	const bool loaded = image.loadBMP(NStreamMgr::GetInstance()->AddFolderOfFile(path.c_str()));
	NStreamMgr::GetInstance()->CloseAllSources();
	return loaded;
}

int Dump(const std::string& path, const char* legendSource)
{
	PaintSource source;
	if (legendSource && !source.Paint(legendSource))
		return Fail(source.Error());
	NImage image;
	if (!LoadImage(path, image))
		return Fail(path + " cannot be read as a BMP image (dump reads BMP files only)");
	std::string text, error;
	if (!ImageDump::Write(image, path.substr(path.rfind('/') + 1), source, text, error))
		return Fail(path + ": " + error);
	fwrite(text.data(), 1, text.size(), stdout);
	return 0;
}
} // namespace

int main(int argc, char** argv)
{
	if (argc == 4 && strcmp(argv[1], "paint") == 0)
		return Paint(argv[2], argv[3]);
	if (argc == 4 && strcmp(argv[1], "palette") == 0)
		return WritePalette(argv[2], argv[3]);
	if (argc == 3 && strcmp(argv[1], "dump") == 0)
		return Dump(argv[2], nullptr);
	if (argc == 5 && strcmp(argv[1], "dump") == 0 && strcmp(argv[3], "--legend") == 0)
		return Dump(argv[2], argv[4]);
	return Usage();
}
