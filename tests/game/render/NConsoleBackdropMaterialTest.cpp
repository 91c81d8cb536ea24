/*
 * Reads the uniforms of two backdrop materials, one made with false for the console and one with
 * true for the menus, to show that only the second takes its opacity from the menu manager.
 */
#include <gtest/gtest.h>

#include "EngineFrameFixture.h"
#include "NConsoleBackdropMaterial.h"
#include "NMenuMgr.h"

namespace
{
using ConsoleBackdropMaterialGL = EngineFrameFixture;
} // namespace

TEST_F(ConsoleBackdropMaterialGL, OnlyTheMenusBackdropFadesWithTheMenus)
{
	StartWindow(160, 128);
	NConsoleBackdropMaterial console(false);
	NConsoleBackdropMaterial menus(true);
	ASSERT_NE(console.defaultTechnique, nullptr);
	EXPECT_FLOAT_EQ(Uniform(console, "invHalfScreenHeight"), 2 / 128.0f);
	EXPECT_FLOAT_EQ(Uniform(console, "BackdropOpacity"), 1);
	EXPECT_FLOAT_EQ(Uniform(menus, "BackdropOpacity"), NMenuMgr::GetInstance()->GetOpacityForBackdrop());
	EXPECT_FLOAT_EQ(Uniform(menus, "BackdropOpacity"), 0) << "no menu is open";
	// Without a height the uniform must be 0, where 2 / height would divide by zero.
	game->logicalHeight = 0;
	EXPECT_EQ(Uniform(console, "invHalfScreenHeight"), 0);
}
