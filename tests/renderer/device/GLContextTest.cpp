#include <gtest/gtest.h>

#include <GL/glew.h>

#include "DeviceFixture.h"

// The test command's X server gives the renderer a GL context whose framebuffer
// reads back what was cleared into it.
using GLContext = DeviceFixture;

TEST_F(GLContext, ClearColourReadsBack)
{
	glViewport(0, 0, WIDTH, HEIGHT);
	glClearColor(1.0f, 0.5f, 0.0f, 1.0f);
	glClear(GL_COLOR_BUFFER_BIT);
	glFinish();

	const auto pixel = Pixel(5, 7);
	EXPECT_EQ(pixel[0], 255);
	EXPECT_NEAR(pixel[1], 128, 1);
	EXPECT_EQ(pixel[2], 0);
	EXPECT_EQ(pixel[3], 255);
}

TEST_F(GLContext, OffersCompatibilityProfileWithS3TC)
{
	GLint major = 0;
	glGetIntegerv(GL_MAJOR_VERSION, &major);
	EXPECT_GE(major, 3);
	EXPECT_TRUE(GLEW_EXT_texture_compression_s3tc);
}
