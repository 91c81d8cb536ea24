/*
 * Writes worlds with the map writer and compares the files with the bytes the fixtures build, then
 * reads them back through the map reader, so that writer, reader and fixtures must agree on each
 * layout.
 */
#include <gtest/gtest.h>

#include <string>

#include "HalcyraMapWriter.h"
#include "HalcyraWorld.h"
#include "MapFileFixture.h"
#include "MapFixtures.h"
#include "TempFolder.h"
#include "TestFiles.h"

using namespace MapFixtures;

namespace
{
using MapWriter = MapFileFixture;

TEST_F(MapWriter, WritesEveryVersionByteForByteAsTheReaderReadsIt)
{
	HalcyraWorld sample;
	FillSampleWorld(sample);
	for (const Layout& layout : LAYOUTS)
	{
		SCOPED_TRACE("version " + layout.Name());
		ASSERT_TRUE(HalcyraMapWriter(layout.Version()).Write(sample, content->Path("test.map").c_str()));
		// Built without FILLED_DROPPED: what the reader drops is not in the world, so the writer
		// cannot give it back.
		EXPECT_TRUE(ReadBytes(content->Path("test.map")) == SampleMapBytes(layout));
		Open("test.map");
		ExpectSampleWorld(world, layout);
	}
}

TEST_F(MapWriter, AnEmptyWorldIsAHeaderAndTwoZeroCounts)
{
	HalcyraWorld empty;
	empty.currentRoomX = -1;
	// Without an argument the writer uses the newest layout.
	ASSERT_TRUE(HalcyraMapWriter().Write(empty, content->Path("test.map").c_str()));
	EXPECT_EQ(ReadBytes(content->Path("test.map")), MapBytes(Latest(), {-1, 0}, 0, ""));
}

TEST_F(MapWriter, ReplacesAFileWholeAndLeavesItWhenItCannotWrite)
{
	HalcyraWorld sample;
	FillSampleWorld(sample);
	TempFolder folder;
	const std::string path = folder.File("map.bin");
	WriteBytes(path, std::string(100000, 'x'));
	ASSERT_TRUE(HalcyraMapWriter().Write(sample, path.c_str()));
	EXPECT_TRUE(ReadBytes(path) == SampleMapBytes(Latest()));
	EXPECT_FALSE(HalcyraMapWriter().Write(sample, folder.File("missing/map.bin").c_str()));
	// No second name is listed, so neither write leaves a partial file or a new folder behind.
	EXPECT_EQ(FolderNames(folder.Path()), std::vector<std::string>{"map.bin"});
}
} // namespace
