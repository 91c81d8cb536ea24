#include "MeshSource.h"

#include "SourceLines.h"
#include "SourceWords.h"

bool MeshSource::Read(const std::string& path)
{
	SourceLines lines;
	bool read = lines.Read(path);
	SourceLines::Line line;
	while (read && lines.Next(line))
	{
		const std::vector<std::string> words = SourceWords::Split(line.text);
		if (words[0] == "uvscale" && words.size() == 2)
		{
			if (!SourceWords::ReadFloat(words[1], uvScale) || uvScale <= 0.0f)
				read = lines.Fail(line.number, "uvscale takes one number above 0");
		}
		else if (words[0] == "box" && words.size() == 7)
		{
			Box box;
			for (int i = 0; i < 6 && read; ++i)
			{
				float& value = i < 3 ? box.low[i] : box.high[i - 3];
				if (!SourceWords::ReadFloat(words[1 + i], value))
					read = lines.Fail(line.number, "'" + words[1 + i] + "' is not a number");
			}
			for (int axis = 0; axis < 3 && read; ++axis)
			{
				if (box.low[axis] >= box.high[axis])
					read = lines.Fail(line.number, "a box's first corner lies below its second on every axis");
			}
			if (read && boxes.size() == MOST_BOXES)
				read = lines.Fail(line.number, "more than " + std::to_string(MOST_BOXES) + " boxes");
			boxes.push_back(box);
		}
		else
		{
			read = lines.Fail(line.number, "expected 'uvscale S' or 'box X0 Y0 Z0 X1 Y1 Z1'");
		}
	}
	if (read && boxes.empty())
		read = lines.Fail(0, "no box");
	error = lines.Error();
	return read;
}
