/*
 * Compares the configuration banner of five libraries with its complete literal text. EXPECT_STREQ
 * works on content rather than pointers, so the two blanks after the colon, the order of the flags
 * and the closing CRLF are checked exactly.
 */
#include <gtest/gtest.h>

#include "ZELM_Audio_Info.h"
#include "ZELM_Game_Info.h"
#include "ZELM_Math_Info.h"
#include "ZELM_Renderer_Info.h"
#include "ZELM_Util_Info.h"

TEST(Banner, EveryLibraryBannerHasTwoBlanksAfterItsNameAndEndsInCRLF)
{
	struct Case
	{
		const char* banner;
		const char* expected;
	};
	const Case cases[] = {
	    {ZELM_Math_Info::GetConfigString(), "ZELM Math:  _QELT _FINALRELEASE _PLAT_LINUX\r\n"},
	    {ZELM_Util_Info::GetConfigString(), "ZELM Util:  _QELT _FINALRELEASE _PLAT_LINUX\r\n"},
	    {ZELM_Renderer_Info::GetConfigString(), "ZELM Renderer:  _QELT _FINALRELEASE _PLAT_LINUX\r\n"},
	    {ZELM_Audio_Info::GetConfigString(), "ZELM Audio:  _QELT _FINALRELEASE _PLAT_LINUX\r\n"},
	    {ZELM_Game_Info::GetConfigString(), "ZELM Game:  _QELT _FINALRELEASE _PLAT_LINUX\r\n"},
	};
	for (const Case& c : cases)
	{
		EXPECT_STREQ(c.banner, c.expected);
	}
}
