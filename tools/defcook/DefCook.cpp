// defcook: cooks an XML or INI definition source into a cooked .ndd/.vdd file.

#include "NDefFile.h"
#include "NFileHelpers.h"
#include "NStreamMgr.h"

#include <cstdio>
#include <cstring>
#include <strings.h>
#include <utility>

namespace
{

// Scripts can tell wrong usage, an unusable source and a failed write apart by these values.
enum ExitCode
{
	EXIT_OK = 0,
	EXIT_USAGE = 1,
	EXIT_BAD_SOURCE = 2,
	EXIT_WRITE_FAILED = 3
};

// The pointers refer to the argv strings and own nothing.
struct Options
{
	const char* source = nullptr;
	const char* output = nullptr;
	// Null leaves the root with the name it has after the build.
	const char* rootName = nullptr;
	bool unwrap = false;
};

int Usage()
{
	fputs("usage: defcook [--root NAME | --unwrap] SOURCE OUTPUT\n"
	      "  SOURCE       an .xml or .ini definition source\n"
	      "  OUTPUT       the cooked file to write (.ndd or .vdd)\n"
	      "  --root NAME  names the root node (by default the null name, written \"NULL\")\n"
	      "  --unwrap     cooks the source's only top-level element or section as the root\n",
	      stderr);
	return EXIT_USAGE;
}

// Options and paths may come in any order. An unknown option, a third path or a missing path makes
// it return false.
bool ParseOptions(int argc, char** argv, Options& options)
{
	const char* paths[2] = {nullptr, nullptr};
	int pathCount = 0;
	for (int i = 1; i < argc; i++)
	{
		// A "--root" in last place has no name after it, so it fails this test and falls through
		// to the final branch, which refuses it.
		if (strcmp(argv[i], "--root") == 0 && i + 1 < argc)
		{
			// The next argument is taken whatever it looks like: "--root --unwrap" names the root
			// "--unwrap".
			options.rootName = argv[++i];
		}
		else if (strcmp(argv[i], "--unwrap") == 0)
		{
			options.unwrap = true;
		}
		else if (argv[i][0] != '-' && pathCount < 2)
		{
			paths[pathCount++] = argv[i];
		}
		else
		{
			return false;
		}
	}
	options.source = paths[0];
	options.output = paths[1];
	// The two options exclude each other because both settle the root's name.
	return pathCount == 2 && !(options.unwrap && options.rootName);
}

bool HasExtension(const char* path, const char* extension)
{
	size_t length = strlen(path);
	size_t extensionLength = strlen(extension);
	// The length must be strictly greater, which keeps the pointer inside the path and refuses a
	// bare ".xml" with no name before it.
	return length > extensionLength && strcasecmp(path + length - extensionLength, extension) == 0;
}

// Builds the tree of the source; false when the source cannot be used.
bool BuildSource(const Options& options, NDefFile& file)
{
	if (!FileExists(options.source))
	{
		fprintf(stderr, "defcook: cannot read %s\n", options.source);
		return false;
	}
	// The engine reads sources through its content sources, which take no absolute or climbing
	// names, so the source's folder becomes one.
	const char* name = NStreamMgr::GetInstance()->AddFolderOfFile(options.source);
	if (HasExtension(options.source, ".xml"))
	{
		file.BuildFromXMLFile(name);
	}
	else if (HasExtension(options.source, ".ini"))
	{
		file.BuildFromINIFile(name);
	}
	else
	{
		fprintf(stderr, "defcook: %s is neither .xml nor .ini\n", options.source);
		return false;
	}
	if (options.unwrap)
	{
		// With no child there is nothing to promote, and with several the others would be lost.
		if (file.Root.Children.count != 1)
		{
			fprintf(stderr,
			        "defcook: --unwrap needs exactly one top-level element or section in %s, found %u\n",
			        options.source, file.Root.Children.count);
			return false;
		}
		// The child lives inside the root's own array, so it is copied out first. Assigning it
		// directly would replace the array while its element is still being read.
		NDefFileNode only = file.Root.Children.array[0];
		file.Root = std::move(only);
	}
	else if (options.rootName)
	{
		file.Root.Name = NHashedString(options.rootName, false);
	}
	return true;
}

} // namespace

int main(int argc, char** argv)
{
	Options options;
	if (!ParseOptions(argc, argv, options))
	{
		return Usage();
	}
	NDefFile file;
	if (!BuildSource(options, file))
	{
		return EXIT_BAD_SOURCE;
	}
	// Reached only once the tree is built, so a refused source never touches the output.
	if (!file.SaveCooked(options.output))
	{
		fprintf(stderr, "defcook: cannot write %s\n", options.output);
		return EXIT_WRITE_FAILED;
	}
	return EXIT_OK;
}
