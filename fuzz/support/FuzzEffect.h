#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

// An effect as one fuzz input: its technique list, vertex shader, pixel shader and pass state file,
// in that order, apart at NULs (which none of them holds). Each pass the list names reads the same
// three pass files.
namespace FuzzEffect
{
struct Parts
{
	std::string list;
	std::string vertex;
	std::string pixel;
	std::string state;
};

Parts Split(const char* data, size_t size);
std::string Join(const Parts& parts);
// The (technique, pass) names of the list as the renderer reads them: the "name" attributes, in
// any case, of "Technique" elements and their "Pass" children; the last such attribute counts.
std::vector<std::pair<std::string, std::string>> Passes(const std::string& list);
} // namespace FuzzEffect
