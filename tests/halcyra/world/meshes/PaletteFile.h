#pragma once

#include <gtest/gtest.h>

#include <string>

#include "NColor8.h"
#include "NImage.h"

// Writes the 256-entry palette the tile atlas is coloured through, each entry the colour the test
// gives it.
inline void WritePaletteFile(const std::string& path, NColor8 (*colour)(int index))
{
	NImage holder;
	holder.init(1, 1, 1, 8);
	for (int i = 0; i < 256; ++i)
	{
		const NColor8 c = colour(i);
		holder.palette[4 * i] = c.b;
		holder.palette[4 * i + 1] = c.g;
		holder.palette[4 * i + 2] = c.r;
	}
	ASSERT_TRUE(holder.savePAL(path.c_str()));
}
