#pragma once

#include "NMat4.h"
#include "NVec3.h"

// A view into the world: a position and an orientation turned into view, projection and
// view-projection matrices. The matrices are laid out for row vectors (point x matrix,
// translation in elements 12 to 14, view-projection = view x projection), right-handed and
// looking down -z, with depth 0 at the near plane and 1 at the far plane. Every setter only
// marks the camera dirty; the next read rebuilds axes and matrices in one go.
class NCamera
{
public:
	// The field of view in radians; the defaults suit the game's 256 x 224 rooms.
	explicit NCamera(float fov = 1.5707964f, float aspectRatio = 1.142857f, float nearClip = 0.1f,
	                 float farClip = 100.0f);
	virtual ~NCamera() = default;

	void setPos(const NVec3& value);
	void setForward(const NVec3& value);
	void setUp(const NVec3& value);
	void lookAt(const NVec3& target);
	// Degrees for a perspective camera (kept in radians); the view height unchanged for an
	// orthographic one.
	void setFOV(float value);
	void setAspectRatio(float value);
	// The narrowest aspect at which the vertical field of view still holds; -1 for none.
	void setTargetAspectRatio(float value);
	void setNearClip(float value);
	void setFarClip(float value);
	void toggleOrthographic(bool on, float height);
	// Eye coordinates rounded to whole units while orthographic, so pixel art stays on the grid.
	void toggleOrthoQuantized(bool on);

	// Along the stored axes.
	void moveForward(float distance);
	void moveLeft(float distance);
	void moveUp(float distance);
	void move(const NVec3& offset);
	void move(const NVec3& direction, float distance);
	// Along the ground plane of the up axis in use, whatever the pitch.
	void moveForwardFPS(float distance);
	void moveLeftFPS(float distance);
	void moveUpFPS(float distance);

	// Radians; a positive pitch looks up, and pitch stops maxPitch short of the vertical.
	void adjustYaw(float angle);
	void adjustPitch(float angle);
	void adjustRoll(float angle);

	void update();
	NMat4 getViewMatrix();
	NMat4 getProjMatrix();
	NMat4 getViewProjMatrix();
	// World point to projected (x, y, depth), and back.
	NVec3 project(const NVec3& point);
	NVec3 unproject(const NVec3& point);

	NVec3 pos;
	NVec3 forward;
	NVec3 left;
	NVec3 up;
	NMat4 viewMatrix;
	// View matrices for the two eyes, which an owner may fill; the camera only projects them.
	NMat4 leftEyeViewMatrix;
	NMat4 rightEyeViewMatrix;
	NMat4 projMatrix;
	NMat4 viewProjMatrix;
	NMat4 leftEyeViewProjMatrix;
	NMat4 rightEyeViewProjMatrix;
	// The vertical field of view in radians; the view height while orthographic.
	float fov;
	float aspectRatio;
	float nearClip;
	float farClip;
	float targetAspectRatio = -1.0f;
	bool orthographic = false;
	bool orthoQuantized = false;
	// Axes, yaw, pitch and the FPS moves use the world's up axis instead of the camera's own.
	bool useWorldUp = true;
	// 89 degrees.
	float maxPitch = 1.553343f;
	bool dirty = true;

private:
	NVec3 upAxis() const;
	void updateAxes();
	void updateViewMatrix();
	void updateProjMatrix();
	void updateViewProjMatrix();
};
