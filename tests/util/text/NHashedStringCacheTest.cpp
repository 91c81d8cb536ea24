#include <gtest/gtest.h>

#include <string>

#include "NHashedString.h"
#include "NHashedStringCache.h"

// A run of bytes gives the name its bytes give as a C text interned ignoring case, the first time
// and every time after, whatever other runs came between.
TEST(NHashedStringCache, RunsGiveTheNamesTheirTextsGive)
{
	NHashedString const lower("cachetest_case");
	NHashedString const capitals("CACHETEST_CASE", true);
	ASSERT_NE(lower, capitals);
	std::string const longName = "CacheTest_" + std::string(290, 'y');
	struct Case
	{
		std::string run;
		std::string text;
	} const cases[] = {
	    {"CacheTest_Plain", "CacheTest_Plain"},
	    {"CACHETEST_PLAIN", "cachetest_plain"},
	    {"CACHETEST_CASE", "cachetest_case"},
	    {"", ""},
	    {std::string("CacheTest_Nul\0tail", 18), "CacheTest_Nul"},
	    {std::string("CacheTest_Nul\0other", 19), "CacheTest_Nul"},
	    {"CacheTest_" + std::string(37, 'z'), "CacheTest_" + std::string(37, 'z')},
	    {"CacheTest_" + std::string(38, 'z'), "CacheTest_" + std::string(38, 'z')},
	    {longName, longName},
	    {longName.substr(0, 255), longName},
	    {longName.substr(0, 254), longName.substr(0, 254)},
	};
	NHashedStringCache cache;
	for (int round = 0; round < 2; ++round)
	{
		for (Case const& c : cases)
		{
			NHashedString const name = cache.Intern(c.run.data(), static_cast<int>(c.run.size()));
			EXPECT_EQ(name, NHashedString(c.text.c_str())) << c.run << " in round " << round;
		}
	}
	EXPECT_EQ(cache.Intern("CACHETEST_CASE", 14), lower) << "the first spelling, not the exact one";

	// More runs than the cache keeps, each still named right when it comes back.
	for (int round = 0; round < 2; ++round)
	{
		for (int i = 0; i < 500; ++i)
		{
			std::string const run = "CacheTest_Many_" + std::to_string(i);
			EXPECT_EQ(cache.Intern(run.data(), static_cast<int>(run.size())), NHashedString(run.c_str()))
			    << run;
		}
	}
}
