/*
 * Checks that the INI and XML loaders write trace lines to the log while logging is on and none
 * while it is off. Files are put in a temporary content folder, loaded by name, and the log is
 * read back with its stamps cut off.
 */
#include "ContentFolder.h"
#include "LoggingCore.h"
#include "NINIFile.h"
#include "NXMLFile.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

class FormatLogging : public LoggingCore
{
protected:
	ContentFolder content;

	// The log's lines without their clock stamps: tracing refreshes the clock, so the
	// stamps follow the real time.
	static std::string Lines()
	{
		std::string text = ReadLog(), lines;
		for (size_t start = 0; start < text.size();)
		{
			size_t end = text.find("\r\n", start);
			size_t stamp = text.find(": ", start);
			// For "00012.5000: LoadINIFile\r\n" stamp is 10 and end is 23, so 11 characters from
			// 12 are kept. It relies on each line having a stamp and ending in "\r\n".
			lines += text.substr(stamp + 2, end - stamp - 2) + "|";
			start = end + 2;
		}
		return lines;
	}
};

TEST_F(FormatLogging, LoadsTraceTheirStepsWhileLoggingIsOn)
{
	content.Write("traced.ini", "a=1");
	content.Write("traced.xml", "<A/>");
	NINIFile ini;
	ini.LoadINIFile("traced.ini", false, false, false);
	ini.BuildINIFile("b=2", 3, false, false);
	NXMLFile xml;
	xml.LoadXMLFile("traced.xml", false);
	// ParseINIFileText appears twice because loading a file and building from text both end in the
	// same parser.
	EXPECT_EQ(Lines(),
	          "LoadINIFile|        Allocate buffer....|        Parse INI file text....|ParseINIFileText|"
	          "        Delete buffer....|BuildINIFile|        Build INI file text....|ParseINIFileText|"
	          "LoadXMLFile|");
}

TEST_F(FormatLogging, NothingIsWrittenWhileLoggingIsOff)
{
	core->logging = false;
	NINIFile ini;
	ini.BuildINIFile("b=2", 3, false, false);
	EXPECT_EQ(ReadLog(), "");
}

} // namespace
