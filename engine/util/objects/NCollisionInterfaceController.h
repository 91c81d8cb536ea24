#pragma once

class NRTTIBase;

// Whatever drives a collision primitive; it names the object that owns the collision.
class NCollisionInterfaceController
{
public:
	virtual ~NCollisionInterfaceController() = default;

	virtual NRTTIBase* GetCollisionOwner() = 0;
};
