/*
 * Makes the shapes for collision tests and sweeps movers through the world's list. The fixture
 * owns each shape and its controller, so the returned pointers are valid until the test ends and
 * must not be deleted by it.
 */
#include "CollisionWorld.h"

CollisionWorld::~CollisionWorld()
{
	// Destroys the shapes while their controllers and the list still exist.
	shapes.clear();
}

NCollisionBox* CollisionWorld::Box(const NVec3& centre, const NVec3& halfExtents)
{
	NCollisionBox* box = Add<NCollisionBox>(centre);
	box->halfExtents = halfExtents;
	return box;
}

NCollisionBox* CollisionWorld::Wall(const NVec3& centre, const NVec3& halfExtents)
{
	NCollisionBox* box = Box(centre, halfExtents);
	box->blocksCallback = Yes;
	return box;
}

NCollisionBox* CollisionWorld::Trigger(const NVec3& centre, const NVec3& halfExtents)
{
	NCollisionBox* box = Box(centre, halfExtents);
	box->respondsCallback = Yes;
	return box;
}

NCollisionSphere* CollisionWorld::Sphere(const NVec3& centre, float radius)
{
	NCollisionSphere* sphere = Add<NCollisionSphere>(centre);
	sphere->radius = radius;
	return sphere;
}

NCollisionBox* CollisionWorld::Mover(CollisionResponse response)
{
	// The origin is only a resting place, since Sweep takes the start and end of the path
	// separately.
	NCollisionBox* mover = Box(NVec3(), NVec3(0.5f, 0.5f, 0.5f));
	mover->responseType = response;
	return mover;
}

TestPlacement* CollisionWorld::PlacementOf(NCollisionInterface* shape)
{
	// The cast is unchecked and relies on Add having given the shape a TestPlacement.
	return static_cast<TestPlacement*>(shape->GetController());
}

NUtilVector<NCollisionResult> CollisionWorld::Sweep(NCollisionInterface* mover, const NVec3& start,
                                                    const NVec3& end, unsigned int flags, unsigned int mask,
                                                    bool* answer)
{
	NUtilVector<NCollisionResult> results;
	const bool swept = NGameOctree::GetInstance()->Sweep(results, mover, start, end, flags, mask);
	if (answer != nullptr)
	{
		*answer = swept;
	}
	return results;
}
