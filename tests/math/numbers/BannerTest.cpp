/*
 * Checks the math library's configuration string exactly, line ending included.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "ZELM_Math_Info.h"

TEST(Banner, MathLibraryBanner)
{
	EXPECT_STREQ(ZELM_Math_Info::GetConfigString(), "ZELM Math:  _QELT _FINALRELEASE _PLAT_LINUX\r\n");
}
