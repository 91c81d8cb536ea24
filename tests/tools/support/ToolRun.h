#pragma once

#include <string>
#include <vector>

// A program run to its end as its own process, with what it printed.
class ToolRun
{
public:
	// A tool that draws with GL runs with the test program's sanitizer options; any other has its
	// leaks checked even where the GL test programs run without (Mesa's driver leaves a few).
	// "NAME=value" entries in the environment replace or add to the test's for the tool alone.
	ToolRun(const std::string& program, const std::vector<std::string>& args, bool drawsGL = false,
	        const std::vector<std::string>& environment = {});

	// The exit status; -1 when the program did not end by exiting.
	int status = -1;
	std::string out;
	std::string err;
};
