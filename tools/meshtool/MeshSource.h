#pragma once

#include <string>
#include <vector>

// A mesh source: solid boxes, each given by two opposite corners, and how many texture repeats a
// unit of length takes ("uvscale", 1 unless set). Its errors name the file and the line.
class MeshSource
{
public:
	struct Box
	{
		float low[3] = {};
		float high[3] = {};
	};

	// Every vertex must be reachable with 16-bit indices: 24 vertices a box.
	static constexpr size_t MOST_BOXES = 65536 / 24;

	// False, with the error set, for a file that cannot be read or holds anything else than
	// "uvscale S" and "box X0 Y0 Z0 X1 Y1 Z1" lines with X0 < X1, Y0 < Y1, Z0 < Z1, or no box.
	bool Read(const std::string& path);
	const std::string& Error() const { return error; }

	std::vector<Box> boxes;
	float uvScale = 1.0f;

private:
	std::string error;
};
