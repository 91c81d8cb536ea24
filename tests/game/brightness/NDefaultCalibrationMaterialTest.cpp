#include <gtest/gtest.h>

#include "NDefaultCalibrationMaterial.h"

// The calibration quad's matrix: the picture's own shape on any screen, everything reduced on
// screens narrower than 4:3 and the slide in the menu area's units elsewhere.
TEST(CalibrationMatrix, KeepsThePicturesShapeOnEveryScreen)
{
	const struct
	{
		const char* what;
		float aspect;
		float ratio;
		float slide;
		float sx, sy, tx, ty;
	} cases[] = {
	    {"square at 16:9", 16.0f / 9.0f, 1.0f, 0.5f, 0.253125f, 0.45f, 0.375f, 0.3f},
	    {"square at 4:3", 1.3333334f, 1.0f, 0.5f, 0.3375f, 0.45f, 0.5f, 0.3f},
	    {"square at 5:4", 1.25f, 1.0f, 0.5f, 0.3375f, 0.421875f, 0.5f, 0.28125f},
	    {"twice as wide at 16:9", 16.0f / 9.0f, 2.0f, 0.0f, 0.50625f, 0.45f, 0.0f, 0.3f},
	    {"no picture", 16.0f / 9.0f, 0.0f, 0.0f, 0.0f, 0.45f, 0.0f, 0.3f},
	    {"no screen yet", 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		const NMat4 m = NDefaultCalibrationMaterial::PictureMatrix(c.aspect, c.ratio, 0.45f, c.slide, 0.3f);
		EXPECT_NEAR(m.m[0], c.sx, 1e-6f);
		EXPECT_NEAR(m.m[5], c.sy, 1e-6f);
		EXPECT_EQ(m.m[10], 0.45f);
		EXPECT_NEAR(m.m[12], c.tx, 1e-6f);
		EXPECT_NEAR(m.m[13], c.ty, 1e-6f);
	}
}
