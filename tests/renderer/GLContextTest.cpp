#include <gtest/gtest.h>

#include <GL/glew.h>

#include "GLTestWindow.h"

// The test command's X server gives a GL context whose framebuffer reads back
// what was cleared into it.
TEST(GLContext, ClearColourReadsBack)
{
	GLTestWindow window(32, 16);
	ASSERT_TRUE(window.Valid()) << SDL_GetError();

	glViewport(0, 0, 32, 16);
	glClearColor(1.0f, 0.5f, 0.0f, 1.0f);
	glClear(GL_COLOR_BUFFER_BIT);
	glFinish();

	unsigned char pixel[4] = {};
	glReadPixels(5, 7, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
	EXPECT_EQ(pixel[0], 255);
	EXPECT_NEAR(pixel[1], 128, 1);
	EXPECT_EQ(pixel[2], 0);
	EXPECT_EQ(pixel[3], 255);
}

TEST(GLContext, OffersCompatibilityProfileWithS3TC)
{
	GLTestWindow window;
	ASSERT_TRUE(window.Valid()) << SDL_GetError();
	GLint major = 0;
	glGetIntegerv(GL_MAJOR_VERSION, &major);
	EXPECT_GE(major, 3);
	EXPECT_TRUE(GLEW_EXT_texture_compression_s3tc);
}
