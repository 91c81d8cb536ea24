#pragma once

#include <string>
#include <vector>

// A program run to its end as its own process, with what it printed.
class ToolRun
{
public:
	ToolRun(const std::string& program, const std::vector<std::string>& args);

	// The exit status; -1 when the program did not end by exiting.
	int status = -1;
	std::string out;
	std::string err;
};
