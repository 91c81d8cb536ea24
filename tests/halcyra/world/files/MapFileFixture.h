#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

#include "ContentFolder.h"
#include "FreshStreamMgr.h"
#include "HalcyraWorld.h"
#include "LogCapture.h"

// A world and a content folder of its own for each test, maps written into the folder and read
// back by name, with what the reader logged.
class MapFileFixture : public FreshStreamMgr
{
protected:
	std::optional<ContentFolder> content;
	HalcyraWorld world;

	void SetUp() override
	{
		FreshStreamMgr::SetUp();
		content.emplace();
	}

	void TearDown() override
	{
		content.reset();
		FreshStreamMgr::TearDown();
	}

	// Reads the bytes as the map "test.map"; returns the log.
	std::string Load(const std::string& bytes)
	{
		Replace(bytes);
		return Open("test.map");
	}

	// The same without logging, for the many reads of damaged files: each log line costs file
	// operations of its own.
	void LoadQuietly(const std::string& bytes)
	{
		Replace(bytes);
		world.OpenMapFile("test.map");
	}

	std::string Open(const char* name)
	{
		LogCapture log;
		world.OpenMapFile(name);
		return log.Text();
	}

	// A new file each time: the file system writes a file truncated and refilled out to disk.
	void Replace(const std::string& bytes, const std::string& name = "test.map")
	{
		std::remove(content->Path(name).c_str());
		content->Write(name, bytes);
	}

	// A world as a failed read leaves it.
	static bool IsEmpty(const HalcyraWorld& world)
	{
		return world.rooms.count == 0 && world.scrollRegions.count == 0 && world.currentRoomX == 0 &&
		       world.currentRoomY == 0;
	}
};
