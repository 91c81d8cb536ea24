#pragma once

// A view into the world: so far only its field of view.
class NCamera
{
public:
	virtual ~NCamera() = default;

	// Degrees for a perspective camera (kept in radians); the view height unchanged for
	// an orthographic one.
	void setFOV(float value);

	// The vertical field of view in radians; the view height while orthographic.
	float fov = 0.0f;
	bool orthographic = false;
	bool dirty = true;
};
