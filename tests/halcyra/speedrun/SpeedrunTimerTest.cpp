#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ContentFolder.h"
#include "NLocMgr.h"
#include "SpeedrunTimer.h"

// The course timer's text from the three "DialogHints" formats of "General", which translators
// write: a format that could make printf read or write anything but its one number shows the bare
// number instead.

namespace
{
// "General.txt" with the three formats, as the string tables hold it while the lambda runs.
template <typename Use>
void WithFormats(const std::string& minutes, const std::string& seconds, const std::string& milliseconds,
                 Use use)
{
	ContentFolder content;
	const std::string* values[] = {&minutes, &seconds, &milliseconds};
	const char* keys[] = {"Minutes", "Seconds", "Millisecs"};
	std::string text = "[DialogHints]\n";
	for (int i = 0; i < 3; ++i)
	{
		if (*values[i] != "(missing)")
			text += std::string(keys[i]) + "=" + *values[i] + "\n";
	}
	content.Write("General.txt", text);
	NLocMgr loc;
	loc.AddStringFile("General.txt");
	loc.SetDefaultPath("", false);
	NLocMgr* kept = NLocMgr::Instance;
	NLocMgr::Instance = &loc;
	use(SpeedrunTimer::BuildFormat());
	NLocMgr::Instance = kept;
}
} // namespace

TEST(SpeedrunTimer, EachFormatFillsItsNumberAndAHostileOneShowsTheBareNumber)
{
	const struct
	{
		const char* minutes;
		const char* seconds;
		const char* milliseconds;
		float elapsed;
		const char* text;
	} cases[] = {
	    {"%02d:", "%02d", ".%03d", 61.25f, "01:01.250"},
	    {"%d min,", "%d s,", "%d ms", 0.5f, "0 min,0 s,500 ms"},
	    {"%d:", "%02d", ".%03d", 3599.875f, "59:59.875"},
	    {"%d:", "%02d", ".%03d", 7200.0f, "120:00.000"},
	    {"100%% %d", "%%%d", "|%-4d|", 62.0f, "100% 1%2|0   |"},
	    // Text that reads a string, writes through a pointer, asks for two numbers, or for none.
	    {"%s:", "%n", "%d%d", 61.25f, "11250"},
	    {"minutes", "", "%*d", 61.25f, "11250"},
	    {"%ld", "%f", "%1$d", 61.25f, "11250"},
	    {"(missing)", "(missing)", "(missing)", 61.25f, "11250"},
	};
	for (const auto& c : cases)
	{
		WithFormats(c.minutes, c.seconds, c.milliseconds,
		            [&](const NString& format)
		            {
			            EXPECT_STREQ(SpeedrunTimer::Text(format, c.elapsed), c.text)
			                << c.minutes << " " << c.seconds << " " << c.milliseconds;
		            });
	}
}

TEST(SpeedrunTimer, AnyTimeConvertsAndTheTextIsCutAtItsBuffer)
{
	const struct
	{
		float elapsed;
		const char* text;
	} cases[] = {
	    {0.0f, "00:00.000"},           {-3.0f, "00:00.000"},       {NAN, "00:00.000"},
	    {INFINITY, "35791394:07.000"}, {1e30f, "35791394:07.000"},
	};
	WithFormats("%02d:", "%02d", ".%03d",
	            [&](const NString& format)
	            {
		            for (const auto& c : cases)
			            EXPECT_STREQ(SpeedrunTimer::Text(format, c.elapsed), c.text) << c.elapsed;
	            });
	WithFormats("%d" + std::string(70, '-'), "%d", "%d",
	            [](const NString& format)
	            {
		            const std::string text = SpeedrunTimer::Text(format, 1.0f);
		            EXPECT_EQ(text.size(), (size_t)SpeedrunTimer::TEXT_SIZE - 1);
		            EXPECT_EQ(text, "0" + std::string(62, '-'));
	            });
}
