/*
 * Keeps a position, a set of axes and lens values, and derives the matrices from them on demand.
 * Changes through the methods set the dirty flag, and update rebuilds axes, view, projection and
 * their products in that order, since each stage reads the ones before. Code that writes the
 * public fields directly must set dirty itself, or the getters return the old matrices.
 */
#include "NCamera.h"

#include <cmath>

#include "NMath.h"
#include "NPhysicsGlobals.h"
#include "NVec4.h"

namespace
{
const float HALF_PI = 1.5707964f;

// Matrices times a column vector: the math library's rotations are built that way.
NVec3 Rotated(const NVec3& v, const NVec3& axis, float angle)
{
	// Normalizing keeps rounding from building up in the axis over many small turns.
	return Normalize(CreateRotationMatrix(axis, angle) * v);
}

NVec3 Transformed(const NMat4& columnMatrix, const NVec3& point)
{
	const NVec4 result = columnMatrix * NVec4(point, 1.0f);
	// Dividing by w performs the perspective step; for an orthographic matrix w is 1.
	return NVec3(result.x, result.y, result.z) / result.w;
}
} // namespace

NCamera::NCamera(float fovRadians, float aspect, float nearDistance, float farDistance)
    : forward(1.0f, 0.0f, 0.0f), left(0.0f, 1.0f, 0.0f), up(0.0f, 0.0f, 1.0f), fov(fovRadians),
      aspectRatio(aspect), nearClip(nearDistance), farClip(farDistance)
{
	update();
}

void NCamera::setPos(const NVec3& value)
{
	pos = value;
	dirty = true;
}

void NCamera::setForward(const NVec3& value)
{
	forward = Normalize(value);
	dirty = true;
}

void NCamera::setUp(const NVec3& value)
{
	up = Normalize(value);
	dirty = true;
}

void NCamera::lookAt(const NVec3& target)
{
	// Uses the position at the time of the call, so set the position first; moving later does not
	// keep the target in view.
	setForward(target - pos);
}

void NCamera::setFOV(float value)
{
	fov = orthographic ? value : value * DEGREES_TO_RADIANS;
	dirty = true;
}

void NCamera::setAspectRatio(float value)
{
	aspectRatio = value;
	dirty = true;
}

void NCamera::setTargetAspectRatio(float value)
{
	targetAspectRatio = value;
	dirty = true;
}

void NCamera::setNearClip(float value)
{
	nearClip = value;
	dirty = true;
}

void NCamera::setFarClip(float value)
{
	farClip = value;
	dirty = true;
}

void NCamera::toggleOrthographic(bool on, float height)
{
	orthographic = on;
	// The value is stored as given even when switching to perspective, so it must then be in
	// radians, unlike the degrees setFOV takes.
	fov = height;
	dirty = true;
}

void NCamera::toggleOrthoQuantized(bool on)
{
	orthoQuantized = on;
	// A perspective view ignores the rounding, so nothing needs rebuilding; toggleOrthographic
	// marks the camera dirty itself.
	if (orthographic)
	{
		dirty = true;
	}
}

void NCamera::moveForward(float distance)
{
	move(forward, distance);
}

void NCamera::moveLeft(float distance)
{
	move(left, distance);
}

void NCamera::moveUp(float distance)
{
	move(up, distance);
}

void NCamera::move(const NVec3& offset)
{
	pos += offset;
	dirty = true;
}

void NCamera::move(const NVec3& direction, float distance)
{
	move(direction * distance);
}

void NCamera::moveForwardFPS(float distance)
{
	// Reads the stored left, which yaw does not refresh; call update after a yaw for the move to
	// follow the new heading.
	move(Normalize(Cross(left, upAxis())), distance);
}

void NCamera::moveLeftFPS(float distance)
{
	move(Normalize(Cross(upAxis(), forward)), distance);
}

void NCamera::moveUpFPS(float distance)
{
	move(upAxis(), distance);
}

void NCamera::adjustYaw(float angle)
{
	forward = Rotated(forward, upAxis(), angle);
	dirty = true;
}

void NCamera::adjustRoll(float angle)
{
	// Lasts only while useWorldUp is off, because updateAxes otherwise rebuilds up from the
	// world's axis.
	up = Rotated(up, forward, angle);
	dirty = true;
}

// A step that would end within maxPitch of the vertical stops exactly there, keeping the
// horizontal heading; one that carries the view past the vertical is taken as it is.
void NCamera::adjustPitch(float angle)
{
	const NVec3 upward = upAxis();
	left = Normalize(Cross(upward, forward));
	const NVec3 pitched = Rotated(forward, left, -angle);
	const float height = Dot(pitched, upward);
	// The height is the sine of the pitch, and the limit is the sine of maxPitch, about 0.99985
	// for 89 degrees. From 80 degrees, a step of 9.5 would reach 89.5 and is held at 89.
	if (std::fabs(height) <= std::cos(HALF_PI - maxPitch))
	{
		forward = pitched;
	}
	else
	{
		const NVec3 heading = Normalize(Cross(left, upward));
		// A negative turn about left raises the view, hence the negative sign for the upper limit.
		forward = Rotated(heading, left, height > 0.0f ? -maxPitch : maxPitch);
	}
	dirty = true;
}

void NCamera::update()
{
	if (!dirty)
	{
		return;
	}
	dirty = false;
	updateAxes();
	updateViewMatrix();
	updateProjMatrix();
	updateViewProjMatrix();
}

NMat4 NCamera::getViewMatrix()
{
	update();
	return viewMatrix;
}

NMat4 NCamera::getProjMatrix()
{
	update();
	return projMatrix;
}

NMat4 NCamera::getViewProjMatrix()
{
	update();
	return viewProjMatrix;
}

NVec3 NCamera::project(const NVec3& point)
{
	update();
	// The stored matrix is laid out for row vectors, while Transformed multiplies a column vector,
	// so it is transposed first.
	return Transformed(viewProjMatrix.getTranspose(), point);
}

NVec3 NCamera::unproject(const NVec3& point)
{
	update();
	return Transformed(viewProjMatrix.getTranspose().getInverse(), point);
}

NVec3 NCamera::upAxis() const
{
	return useWorldUp ? NPhysicsGlobals::WorldUp : up;
}

void NCamera::updateAxes()
{
	// The forward direction must not be parallel to the up axis: their cross product would be zero
	// and give no left.
	left = Normalize(Cross(upAxis(), forward));
	up = Normalize(Cross(forward, left));
}

void NCamera::updateViewMatrix()
{
	NVec3 eye = pos;
	if (orthographic && orthoQuantized)
	{
		// Halves round upward on both sides of zero, 2.5 to 3 and -2.5 to -2, so steps stay even
		// across it. Only the copy is rounded; pos keeps its fraction and slow moves still add up.
		eye = NVec3(std::floor(eye.x + 0.5f), std::floor(eye.y + 0.5f), std::floor(eye.z + 0.5f));
	}
	viewMatrix = CreateViewMatrix(eye, forward, left, up);
}

void NCamera::updateProjMatrix()
{
	if (!orthographic)
	{
		projMatrix = CreateProjMatrix(fov, aspectRatio, nearClip, farClip, targetAspectRatio);
		return;
	}
	const float half = fov / 2.0f;
	// A height of 224 at aspect 1.142857 spans -128 to 128 across and 112 to -112 vertically.
	projMatrix = CreateOrthoMatrix(-half * aspectRatio, half * aspectRatio, half, -half, nearClip, farClip);
}

void NCamera::updateViewProjMatrix()
{
	viewProjMatrix = viewMatrix * projMatrix;
	// Filling the eye view matrices does not mark the camera dirty, so fill them before an update
	// that rebuilds.
	leftEyeViewProjMatrix = leftEyeViewMatrix * projMatrix;
	rightEyeViewProjMatrix = rightEyeViewMatrix * projMatrix;
}
