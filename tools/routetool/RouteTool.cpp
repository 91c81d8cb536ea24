// routetool build <route.txt> <out.nir>
// routetool dump <in.nir>
// build writes the route's changes as an input recording the game plays back step for step;
// dump prints a recording as a route. Channels are numbered as the game's recorder numbers them.

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "NControlConfig.h"
#include "NInputRecorder.h"
#include "RouteChannels.h"
#include "RouteText.h"

namespace
{
int Usage()
{
	std::fprintf(stderr, "usage: routetool build <route.txt> <out.nir>\n       routetool dump <in.nir>\n");
	return 2;
}

int Build(const RouteChannels& channels, const char* routePath, const char* outPath)
{
	std::ifstream in(routePath, std::ios::binary);
	if (!in)
	{
		std::fprintf(stderr, "routetool: cannot read %s\n", routePath);
		return 1;
	}
	std::ostringstream text;
	text << in.rdbuf();
	std::vector<RecEvent> events;
	std::string error;
	if (!RouteText(channels).Parse(routePath, text.str(), events, error))
	{
		std::fprintf(stderr, "routetool: %s\n", error.c_str());
		return 1;
	}
	NInputRecorder recorder;
	for (const RecEvent& event : events)
		recorder.AppendEvent(event.channel, event.frame, event.value);
	if (!recorder.SaveToDisk(outPath))
	{
		std::fprintf(stderr, "routetool: cannot write %s\n", outPath);
		return 1;
	}
	return 0;
}

int Dump(const RouteChannels& channels, const char* nirPath)
{
	NInputRecorder recorder;
	const bool read = recorder.LoadFromDisk(nirPath);
	delete NControlConfig::Instance;
	NControlConfig::Instance = nullptr;
	if (!read)
	{
		std::fprintf(stderr, "routetool: %s is missing or is not an input recording\n", nirPath);
		return 1;
	}
	const std::vector<RecEvent> events(recorder.events.begin(), recorder.events.end());
	std::fputs(RouteText(channels).Format(events).c_str(), stdout);
	return 0;
}
} // namespace

int main(int argc, char** argv)
{
	const bool build = argc == 4 && std::strcmp(argv[1], "build") == 0;
	const bool dump = argc == 3 && std::strcmp(argv[1], "dump") == 0;
	if (!build && !dump)
		return Usage();
	const RouteChannels channels;
	return build ? Build(channels, argv[2], argv[3]) : Dump(channels, argv[2]);
}
