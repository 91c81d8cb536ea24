/*
 * Reads a mesh source line by line and collects its parts for the mesh builders. The first word
 * and the word count choose the branch; a part's words become numbers, then a struct whose ranges
 * are checked. The first failure ends the loop, and its message is copied from SourceLines to
 * error at the end. A part is stored even when its line failed, so the lists are meant for use
 * only after Read returns true.
 */
#include "MeshSource.h"

#include "CabinetMesh.h"
#include "GlassMesh.h"
#include "SourceLines.h"
#include "SourceWords.h"

namespace
{
const char* const EXPECTED =
    "expected 'uvscale S' or 'box X0 Y0 Z0 X1 Y1 Z1' (or 'glass WIDTH HEIGHT COLUMNS ROWS "
    "BULGE', 'cabinet WIDTH HEIGHT OUTER_WIDTH OUTER_HEIGHT BEVEL DEPTH')";

// The words after the first as numbers; false, with the line failed, for one that is not.
bool ReadNumbers(SourceLines& lines, const SourceLines::Line& line, const std::vector<std::string>& words,
                 std::vector<float>& numbers)
{
	for (size_t i = 1; i < words.size(); ++i)
	{
		float value = 0.0f;
		if (!SourceWords::ReadFloat(words[i], value))
			return lines.Fail(line.number, "'" + words[i] + "' is not a number");
		numbers.push_back(value);
	}
	return true;
}

// Whole numbers of quads from 1 up, as the grid's vertices must fit 16-bit indices.
bool WholeCount(float value, int& count)
{
	// Written as a negation so that NaN is refused too, and tested before the cast, which is
	// undefined for a float beyond int's range. 2.5 casts to 2, differs and is refused. The top
	// value of 255 gives 256 x 256 = 65536 vertices, just what 16 bits can number.
	if (!(value >= 1.0f && value <= 255.0f) || value != (float)(int)value)
		return false;
	count = (int)value;
	return true;
}

bool ReadBox(SourceLines& lines, const SourceLines::Line& line, const std::vector<float>& n,
             MeshSource::Box& box)
{
	for (int axis = 0; axis < 3; ++axis)
	{
		box.low[axis] = n[axis];
		box.high[axis] = n[3 + axis];
		if (box.low[axis] >= box.high[axis])
			return lines.Fail(line.number, "a box's first corner lies below its second on every axis");
	}
	return true;
}

bool ReadGlass(SourceLines& lines, const SourceLines::Line& line, const std::vector<float>& n,
               MeshSource::Glass& glass)
{
	glass.width = n[0];
	glass.height = n[1];
	glass.bulge = n[4];
	if (!(glass.width > 0.0f && glass.height > 0.0f))
		return lines.Fail(line.number, "a glass's width and height are above 0");
	if (!WholeCount(n[2], glass.columns) || !WholeCount(n[3], glass.rows))
		return lines.Fail(line.number, "a glass's columns and rows are whole numbers from 1 to 255");
	if (!(glass.bulge >= 0.0f))
		return lines.Fail(line.number, "a glass's bulge is 0 or more");
	return true;
}

bool ReadCabinet(SourceLines& lines, const SourceLines::Line& line, const std::vector<float>& n,
                 MeshSource::Cabinet& cabinet)
{
	// Filled in the order of the struct's members, which must stay the order of the words on the
	// line.
	cabinet = MeshSource::Cabinet{n[0], n[1], n[2], n[3], n[4], n[5]};
	if (!(cabinet.width > 0.0f && cabinet.height > 0.0f && cabinet.bevel > 0.0f && cabinet.depth >= 0.0f))
		return lines.Fail(line.number, "a cabinet's glass and bevel are above 0 and its depth 0 or more");
	// Keeps CabinetMesh's grid lines in falling order: a width of 4 with a bevel of 0.5 needs an
	// outer width above 5.
	if (!(cabinet.outerWidth > cabinet.width + 2.0f * cabinet.bevel &&
	      cabinet.outerHeight > cabinet.height + 2.0f * cabinet.bevel))
		return lines.Fail(line.number, "a cabinet reaches beyond its glass and bevel on every side");
	return true;
}
} // namespace

bool MeshSource::Read(const std::string& path)
{
	SourceLines lines;
	bool read = lines.Read(path);
	SourceLines::Line line;
	while (read && lines.Next(line))
	{
		const std::vector<std::string> words = SourceWords::Split(line.text);
		const std::string& command = words[0];
		std::vector<float> n;
		// The word count is part of each choice, so the readers can index n unchecked: a box's 7
		// words leave 6 numbers. A known command with a wrong count ends in the last branch.
		if (command == "uvscale" && words.size() == 2)
		{
			if (!SourceWords::ReadFloat(words[1], uvScale) || uvScale <= 0.0f)
				read = lines.Fail(line.number, "uvscale takes one number above 0");
		}
		else if (command == "box" && words.size() == 7)
		{
			Box box;
			read = ReadNumbers(lines, line, words, n) && ReadBox(lines, line, n, box);
			// Tested before the box is stored, so 2730 boxes pass and the next one fails with this
			// message instead of the one about vertices.
			if (read && boxes.size() == MOST_BOXES)
				read = lines.Fail(line.number, "more than " + std::to_string(MOST_BOXES) + " boxes");
			boxes.push_back(box);
		}
		else if (command == "glass" && words.size() == 6)
		{
			Glass glass;
			read = ReadNumbers(lines, line, words, n) && ReadGlass(lines, line, n, glass);
			glasses.push_back(glass);
		}
		else if (command == "cabinet" && words.size() == 7)
		{
			Cabinet cabinet;
			read = ReadNumbers(lines, line, words, n) && ReadCabinet(lines, line, n, cabinet);
			cabinets.push_back(cabinet);
		}
		else
		{
			read = lines.Fail(line.number, EXPECTED);
		}
		// Tested after every line, so the message names the line that crossed the limit. A glass
		// of 255 x 255 quads just fits; a box after it does not.
		if (read && VertexCount() > MOST_VERTICES)
			read = lines.Fail(line.number, "more than " + std::to_string(MOST_VERTICES) +
			                                   " vertices, which 16-bit indices cannot reach");
	}
	if (read && boxes.empty() && glasses.empty() && cabinets.empty())
		read = lines.Fail(0, "no box, glass or cabinet");
	error = lines.Error();
	return read;
}

size_t MeshSource::VertexCount() const
{
	// Six faces with four corners each. These counts must match what the mesh builders add, or the
	// limit above no longer protects the indices.
	size_t count = boxes.size() * 24;
	for (const Glass& glass : glasses)
		count += GlassMesh::VertexCount(glass);
	count += cabinets.size() * CabinetMesh::VERTICES;
	return count;
}
