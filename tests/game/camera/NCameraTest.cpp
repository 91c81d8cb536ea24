/*
 * Checks a camera's matrices, projection, rotation and moves against values worked out by hand.
 * Most tests change the camera through its setters and then read a matrix or call update, because
 * the derived axes and matrices are rebuilt only then. Expected matrices are written in storage
 * order for row vectors, so the translation sits in elements 12 to 14. The fixture guards the
 * shared up axis, which one test replaces halfway through.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "MathTestHelpers.h"
#include "NCamera.h"
#include "NPhysicsGlobals.h"

namespace
{
const float Pi = 3.14159265f;
const float Degree = Pi / 180.0f;

// Only a pointer to the first element is passed on and the count is lost, so a call must list all
// 16 values in the order of NMat4's m.
NMat4 Rows(std::initializer_list<float> elements)
{
	return NMat4(std::data(elements));
}

bool AllFinite(const NMat4& matrix)
{
	for (float element : matrix.m)
		if (!std::isfinite(element))
			return false;
	return true;
}

// The up axis is process-wide; every test starts from the engine's own.
class NCameraTest : public testing::Test
{
protected:
	void SetUp() override { NPhysicsGlobals::WorldUp = NVec3(0, 0, 1); }
	// TearDown also runs after a failed test, so a changed axis can't leak into other suites of
	// the same process.
	void TearDown() override { NPhysicsGlobals::WorldUp = NVec3(0, 0, 1); }
};
} // namespace

TEST_F(NCameraTest, FieldOfViewIsDegreesInPerspectiveAndAHeightInOrthographic)
{
	NCamera camera;
	camera.setFOV(90);
	EXPECT_FLOAT_EQ(camera.fov, Pi / 2);
	// The height goes into the same field as the angle, so the 90 degrees set before are gone.
	camera.toggleOrthographic(true, 224);
	EXPECT_EQ(camera.fov, 224);
	// In orthographic mode the number is stored as it is: 90 stays 90 and doesn't become Pi / 2.
	camera.setFOV(90);
	EXPECT_EQ(camera.fov, 90);
}

// Worked by hand: at (1, 2, 3) looking along +x with +z up, the camera's right is -y.
TEST_F(NCameraTest, ViewMatrixTakesRowVectorsIntoARightHandedViewDownMinusZ)
{
	NCamera camera;
	camera.setPos(NVec3(1, 2, 3));
	const NMat4 view = camera.getViewMatrix();
	// Columns 0 to 2 hold the right (0, -1, 0), up (0, 0, 1) and backward (-1, 0, 0) axes. The
	// last row is the eye dotted with each and negated: -(-2) = 2, -3 and -(-1) = 1.
	EXPECT_TRUE(MatNear(view, Rows({0, 0, -1, 0, //
	                                -1, 0, 0, 0, //
	                                0, 1, 0, 0,  //
	                                2, -3, 1, 1})));
	struct Case
	{
		const char* what;
		NVec3 world;
		NVec3 view;
	};
	// Traced for the point ahead, (5, 2, 3): x = -2 + 2 = 0, y = 3 - 3 = 0, z = -5 + 1 = -4. What
	// lies in front of the eye has a negative z.
	const Case cases[] = {
	    {"the eye", NVec3(1, 2, 3), NVec3(0, 0, 0)},
	    {"ahead", NVec3(5, 2, 3), NVec3(0, 0, -4)},
	    {"right", NVec3(1, 0, 3), NVec3(2, 0, 0)},
	    {"above", NVec3(1, 2, 4), NVec3(0, 1, 0)},
	};
	for (const Case& c : cases)
	{
		// A row vector times the matrix is the column product with the transpose.
		const NVec4 seen = view.getTranspose() * NVec4(c.world, 1);
		EXPECT_TRUE(VecNear(NVec3(seen), c.view)) << c.what;
	}
}

TEST_F(NCameraTest, SettersWaitForTheNextReadToRebuild)
{
	NCamera camera;
	camera.setPos(NVec3(-5, 0, 0));
	EXPECT_TRUE(camera.dirty);
	// Reads the field itself, since a getter would trigger the rebuild this line must not see.
	EXPECT_EQ(camera.viewMatrix.m[14], 0) << "nothing is rebuilt before a read";
	EXPECT_FLOAT_EQ(camera.getViewProjMatrix().m[15], 5) << "w of the origin is its distance in front";
	EXPECT_FALSE(camera.dirty);
	EXPECT_FLOAT_EQ(camera.viewMatrix.m[14], -5);
}

TEST_F(NCameraTest, PerspectiveKeepsTheVerticalViewDownToTheTargetAspect)
{
	struct Case
	{
		const char* what;
		float aspect;
		float xScale;
		float yScale;
	};
	// A field of view of 90 degrees: tan(45) = 1.
	const Case cases[] = {
	    {"16:9 keeps the vertical view", 16.0f / 9.0f, 9.0f / 16.0f, 1.0f},
	    {"4:3 is the limit", 4.0f / 3.0f, 0.75f, 1.0f},
	    {"5:4 keeps the horizontal view of 4:3", 5.0f / 4.0f, 0.75f, 0.9375f},
	};
	for (const Case& c : cases)
	{
		NCamera camera(Pi / 2, c.aspect, 1, 10);
		camera.setTargetAspectRatio(4.0f / 3.0f);
		// The depth terms come from near 1 and far 10: 10 / (1 - 10) = -10/9, and 1 * 10 / (1 -
		// 10) is the same. Above the target aspect x is 1 / aspect; below it x stays at 0.75 and y
		// becomes 0.75 * aspect, so 5:4 gives 0.9375.
		const NMat4 expected = Rows({c.xScale, 0, 0, 0,       //
		                             0, c.yScale, 0, 0,       //
		                             0, 0, -10.0f / 9.0f, -1, //
		                             0, 0, -10.0f / 9.0f, 0});
		EXPECT_TRUE(MatNear(camera.getProjMatrix(), expected)) << c.what;
	}
	// An aspect of 0.5 is far narrower than 4:3, yet y keeps its scale of 1 because no target was
	// set.
	NCamera unlimited(Pi / 2, 0.5f, 1, 10);
	EXPECT_FLOAT_EQ(unlimited.getProjMatrix().m[5], 1)
	    << "without a target aspect the vertical view always holds";
}

TEST_F(NCameraTest, ProjectedDepthRunsFromZeroAtNearToOneAtFar)
{
	NCamera camera(Pi / 3, 1.5f, 0.5f, 50);
	camera.setPos(NVec3(-3, 4, 1));
	camera.lookAt(NVec3(7, 4, 1));
	// The eye is at x = -3 looking along +x, so near 0.5 falls at x = -2.5 and far 50 at x = 47.
	EXPECT_NEAR(camera.project(NVec3(-2.5f, 4, 1)).z, 0, 1e-5f);
	EXPECT_NEAR(camera.project(NVec3(47, 4, 1)).z, 1, 1e-5f);
	// With left at +y, this point is 1.5 to the left of the eye and 0.75 below it, hence both
	// signs below.
	const NVec3 point(2, 5.5f, 0.25f);
	const NVec3 projected = camera.project(point);
	EXPECT_LT(projected.x, 0) << "left of the view centre";
	EXPECT_LT(projected.y, 0) << "below it";
	EXPECT_TRUE(VecNear(camera.unproject(projected), point, 1e-4f));
}

TEST_F(NCameraTest, OrthographicViewSpansTheHeightAtTheAspect)
{
	NCamera camera(1, 2, 1, 11);
	camera.toggleOrthographic(true, 10);
	// A height of 10 at aspect 2 is 20 wide, so the scales are 2 / 20 and 2 / 10. Near 1 and far
	// 11 give -1 / 10 for both depth terms.
	EXPECT_TRUE(MatNear(camera.getProjMatrix(), Rows({0.1f, 0, 0, 0,  //
	                                                  0, 0.2f, 0, 0,  //
	                                                  0, 0, -0.1f, 0, //
	                                                  0, 0, -0.1f, 1})));
	camera.setPos(NVec3(0, 0, 0));
	// Right is -y, so y = -10 is half the width and z = 5 half the height. The depth is (6 - 1) /
	// 10 = 0.5.
	EXPECT_TRUE(VecNear(camera.project(NVec3(6, -10, 5)), NVec3(1, 1, 0.5f)))
	    << "the top right corner of the view at half depth";
}

TEST_F(NCameraTest, QuantizedOrthographicEyeSitsOnWholeUnitsWhilePosKeepsItsValue)
{
	const NVec3 pos(10.5f, -0.5f, 3.49f);
	NCamera quantized;
	quantized.toggleOrthographic(true, 224);
	quantized.toggleOrthoQuantized(true);
	quantized.setPos(pos);
	NCamera whole;
	whole.toggleOrthographic(true, 224);
	// Halves round upwards, also below zero: 10.5 becomes 11 and -0.5 becomes 0, not -1, while
	// 3.49 drops to 3.
	whole.setPos(NVec3(11, 0, 3));
	EXPECT_TRUE(MatNear(quantized.getViewMatrix(), whole.getViewMatrix()));
	EXPECT_EQ(quantized.pos, pos);

	// A perspective camera is never quantized, and switching it on changes nothing until
	// the camera turns orthographic.
	NCamera perspective;
	perspective.setPos(pos);
	const NMat4 before = perspective.getViewMatrix();
	perspective.toggleOrthoQuantized(true);
	EXPECT_FALSE(perspective.dirty);
	EXPECT_EQ(perspective.getViewMatrix(), before);
	// The mode change has to discard the view cached by the read above, or the unrounded eye would
	// come back.
	perspective.toggleOrthographic(true, 224);
	EXPECT_TRUE(MatNear(perspective.getViewMatrix(), whole.getViewMatrix()));
}

TEST_F(NCameraTest, PitchStopsOneDegreeShortOfTheVerticalKeepingTheHeading)
{
	// The heading is the unit vector (0.6, 0.8, 0), so heading * cos + z * sin is again of unit
	// length.
	const NVec3 heading = Normalize(NVec3(3, 4, 0));
	struct Case
	{
		const char* what;
		float pitch;
		NVec3 forward;
	};
	const float c89 = std::cos(89 * Degree);
	const float s89 = std::sin(89 * Degree);
	// The limit judges where the step ends, not what it passes. 2 radians is about 114.6 degrees,
	// which ends some 65 degrees above the ground on the far side; that is allowed, and the
	// negative cosine turns the heading round.
	const Case cases[] = {
	    {"a small step is taken", 0.25f, heading * std::cos(0.25f) + NVec3(0, 0, std::sin(0.25f))},
	    {"a step just short of the limit", 88.5f * Degree,
	     heading * std::cos(88.5f * Degree) + NVec3(0, 0, std::sin(88.5f * Degree))},
	    {"near straight up stops at 89 degrees", 89.5f * Degree, heading * c89 + NVec3(0, 0, s89)},
	    {"near straight down stops at 89 degrees", -89.9f * Degree, heading * c89 + NVec3(0, 0, -s89)},
	    {"past the vertical to a shallower view", 2.0f,
	     heading * std::cos(2.0f) + NVec3(0, 0, std::sin(2.0f))},
	};
	for (const Case& c : cases)
	{
		NCamera camera;
		camera.setForward(heading);
		camera.adjustPitch(c.pitch);
		EXPECT_TRUE(VecNear(camera.forward, c.forward, 1e-5f)) << c.what;
	}
}

TEST_F(NCameraTest, YawTurnsAboutTheWorldUpAndRollAboutTheViewWhenTheCameraKeepsItsOwnUp)
{
	NCamera camera;
	camera.adjustYaw(Pi / 2);
	EXPECT_TRUE(VecNear(camera.forward, NVec3(0, 1, 0)));
	// The left axis is checked only after update; it is then up cross forward, z cross y = -x.
	camera.update();
	EXPECT_TRUE(VecNear(camera.left, NVec3(-1, 0, 0)));

	NCamera rolled;
	rolled.useWorldUp = false;
	rolled.adjustRoll(Pi / 2);
	// A positive quarter turn about the forward axis +x takes +z to -y.
	EXPECT_TRUE(VecNear(rolled.up, NVec3(0, -1, 0)));
	rolled.update();
	EXPECT_TRUE(VecNear(rolled.left, NVec3(0, 0, 1)));

	// With the world's up in use the roll is undone by the next rebuild.
	NCamera level;
	level.adjustRoll(Pi / 2);
	level.update();
	EXPECT_TRUE(VecNear(level.up, NVec3(0, 0, 1)));

	NPhysicsGlobals::WorldUp = NVec3(0, -1, 0);
	NCamera sideView;
	sideView.setForward(NVec3(0, 0, -1));
	// The turn is about -y here, which takes -z to +x.
	sideView.adjustYaw(Pi / 2);
	EXPECT_TRUE(VecNear(sideView.forward, NVec3(1, 0, 0))) << "the side-view maps' up axis";
}

TEST_F(NCameraTest, MovesFollowTheAxesAndFpsMovesStayOnTheGround)
{
	struct Case
	{
		const char* what;
		void (NCamera::*move)(float);
		NVec3 offset;
	};
	const float c = std::cos(Pi / 4);
	// Looking along +x and pitched 45 degrees up; left is +y.
	const Case cases[] = {
	    {"forward", &NCamera::moveForward, NVec3(2 * c, 0, 2 * c)},
	    {"left", &NCamera::moveLeft, NVec3(0, 2, 0)},
	    {"up", &NCamera::moveUp, NVec3(-2 * c, 0, 2 * c)},
	    {"forward on the ground", &NCamera::moveForwardFPS, NVec3(2, 0, 0)},
	    {"left on the ground", &NCamera::moveLeftFPS, NVec3(0, 2, 0)},
	    {"up the world", &NCamera::moveUpFPS, NVec3(0, 0, 2)},
	};
	for (const Case& test : cases)
	{
		NCamera camera;
		camera.setPos(NVec3(1, 1, 1));
		camera.adjustPitch(Pi / 4);
		// Refreshes the left and up axes after the pitch, so the moves start from the tilted view.
		camera.update();
		(camera.*test.move)(2);
		// The camera's own axes split the 2 units into about 1.41 along x and z. The forward move
		// on the ground still covers the full 2, so its direction is flattened and brought back to
		// unit length.
		EXPECT_TRUE(VecNear(camera.pos, NVec3(1, 1, 1) + test.offset)) << test.what;
	}
	NCamera camera;
	camera.move(NVec3(1, 2, 3));
	camera.move(NVec3(0, 1, 0), -2);
	EXPECT_EQ(camera.pos, NVec3(1, 0, 3));
}

TEST_F(NCameraTest, AZeroDirectionGivesZeroAxesRatherThanAFault)
{
	NCamera lost;
	lost.setPos(NVec3(1, 2, 3));
	// A zero forward also makes the cross products zero. Normalizing them must give zero instead
	// of dividing by a zero length, which would fill the matrices with NaN.
	lost.setForward(NVec3());
	const NMat4 view = lost.getViewMatrix();
	// The first twelve elements hold the axes; the translation row is left out.
	for (int i = 0; i < 12; ++i)
		EXPECT_EQ(view.m[i], 0) << "element " << i;
	EXPECT_TRUE(AllFinite(lost.getViewProjMatrix()));

	NCamera fallen;
	fallen.useWorldUp = false;
	// Here forward is still valid and only the camera's own up is zero, which leaves no plane to
	// take left from.
	fallen.setUp(NVec3());
	fallen.update();
	EXPECT_EQ(fallen.left, NVec3());
	EXPECT_EQ(fallen.up, NVec3());
	EXPECT_TRUE(AllFinite(fallen.getViewProjMatrix()));
}
