#pragma once

#include <string>
#include <vector>

// A mesh source: solid boxes, each given by two opposite corners, and how many texture repeats a
// unit of length takes ("uvscale", 1 unless set); and the two parts of a television seen from the
// game's screen camera (which looks along +x with +z up, -y to its right): a glass facing -x and
// the cabinet around it. Its errors name the file and the line.
class MeshSource
{
public:
	struct Box
	{
		float low[3] = {};
		float high[3] = {};
	};

	// WIDTH along y and HEIGHT along z, centred on the origin, COLUMNS x ROWS quads, bulging
	// toward -x by BULGE at the centre; its edges stay in the plane x = 0.
	struct Glass
	{
		float width = 0.0f;
		float height = 0.0f;
		int columns = 0;
		int rows = 0;
		float bulge = 0.0f;
	};

	// A frame from the edge of a WIDTH x HEIGHT glass out to OUTER_WIDTH x OUTER_HEIGHT, its face
	// DEPTH in front of the glass (toward -x) and sloping down to the glass over BEVEL.
	struct Cabinet
	{
		float width = 0.0f;
		float height = 0.0f;
		float outerWidth = 0.0f;
		float outerHeight = 0.0f;
		float bevel = 0.0f;
		float depth = 0.0f;
	};

	// Every vertex must be reachable with 16-bit indices: 24 vertices a box.
	static constexpr size_t MOST_BOXES = 65536 / 24;
	static constexpr size_t MOST_VERTICES = 65536;

	// False, with the error set, for a file that cannot be read, that holds anything else than
	// "uvscale S", "box X0 Y0 Z0 X1 Y1 Z1" lines with X0 < X1, Y0 < Y1, Z0 < Z1, "glass" and
	// "cabinet" lines as above, or nothing to build.
	bool Read(const std::string& path);
	const std::string& Error() const { return error; }

	// The vertices the mesh will have.
	size_t VertexCount() const;

	std::vector<Box> boxes;
	std::vector<Glass> glasses;
	std::vector<Cabinet> cabinets;
	float uvScale = 1.0f;

private:
	std::string error;
};
