/*
 * Checks that a tune is loaded once for each path, priority and mask, and that a failed load is
 * not kept. Each test changes the content file between two requests, so the number of events in a
 * returned tune tells which state of the file it was read from.
 */
#include <gtest/gtest.h>

#include <string>

#include "ContentFolder.h"
#include "LogCapture.h"
#include "NMSTuneCache.h"
#include "TuneFixtures.h"

using namespace TuneFixtures;

namespace
{
// A 1.0 file, whose voice mask is the caller's, with one event per record given.
std::string Events(int count)
{
	TuneFile file;
	file.subVersion = 0;
	file.enables = false;
	for (int i = 0; i < count; ++i)
		file.records.push_back(Record((float)i * 0.25f, 0x80, 0x80 + 60, 0x80 + 100));
	return file.Bytes();
}

TEST(TuneCache, AKeptTuneIsNotReadAgainAndEachPriorityAndMaskIsItsOwn)
{
	ContentFolder content;
	NMSTuneCache cache;
	content.Write("effect.nms", Events(2));
	const NMSTune& first = cache.Get("effect.nms", 80, 0x0F);
	ASSERT_TRUE(first.IsLoaded());
	// From here on the file says three events: only tunes not yet kept see it.
	content.Write("effect.nms", Events(3));
	struct Case
	{
		int priority;
		uint8_t mask;
		unsigned int events;
	};
	// The last case repeats the first after two other tunes were loaded, so it must still give 2
	// events: a new entry may not replace an older one that differs only in priority or mask.
	const Case cases[] = {{80, 0x0F, 2}, {81, 0x0F, 3}, {80, 0x03, 3}, {80, 0x0F, 2}};
	for (const Case& c : cases)
	{
		const NMSTune& tune = cache.Get("effect.nms", c.priority, c.mask);
		EXPECT_EQ(tune.events.count, c.events) << c.priority << " " << (int)c.mask;
		EXPECT_EQ(tune.priority, c.priority);
		EXPECT_EQ(tune.voiceMask, c.mask);
	}
}

TEST(TuneCache, AMissingFileIsTriedAgainOnceItIsThere)
{
	ContentFolder content;
	NMSTuneCache cache;
	LogCapture log;
	EXPECT_FALSE(cache.Get("late.nms", 90, 0xFF).IsLoaded());
	EXPECT_FALSE(cache.Get(nullptr, 90, 0xFF).IsLoaded());
	content.Write("late.nms", Events(1));
	const NMSTune& tune = cache.Get("late.nms", 90, 0xFF);
	EXPECT_TRUE(tune.IsLoaded());
	EXPECT_EQ(tune.events.count, 1u);
	EXPECT_NE(log.Text().find("\"late.nms\": not found"), std::string::npos);
}
} // namespace
