#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "CollisionResponse.h"
#include "CollisionSettings.h"
#include "NCollisionBox.h"
#include "NCollisionResult.h"
#include "NCollisionSphere.h"
#include "NGameOctree.h"
#include "NUtilVector.h"
#include "TestPlacement.h"

// A world collision list of the test's own, with the physics settings put back afterwards, and real
// shapes each placed by a controller of its own.
class CollisionWorld : public testing::Test
{
protected:
	CollisionWorld() = default;
	~CollisionWorld() override;

	// A shape of class T whose controller stands at the position.
	template <class T> T* Add(const NVec3& position)
	{
		placements.push_back(std::make_unique<TestPlacement>(position));
		std::unique_ptr<T> shape = std::make_unique<T>();
		shape->controller = placements.back().get();
		T* added = shape.get();
		shapes.push_back(std::move(shape));
		return added;
	}

	NCollisionBox* Box(const NVec3& centre, const NVec3& halfExtents);
	// A box that blocks every shape.
	NCollisionBox* Wall(const NVec3& centre, const NVec3& halfExtents);
	// A box that only pings every shape.
	NCollisionBox* Trigger(const NVec3& centre, const NVec3& halfExtents);
	NCollisionSphere* Sphere(const NVec3& centre, float radius);
	// A box of half size (0.5, 0.5, 0.5) to move, with the response given.
	NCollisionBox* Mover(CollisionResponse response);

	static TestPlacement* PlacementOf(NCollisionInterface* shape);

	// Sweeps through the list into a fresh results vector; answer receives the sweep's answer.
	static NUtilVector<NCollisionResult> Sweep(NCollisionInterface* mover, const NVec3& start,
	                                           const NVec3& end, unsigned int flags = 0,
	                                           unsigned int mask = ~0u, bool* answer = nullptr);

	static bool Yes(NCollisionInterface*, NCollisionInterface*) { return true; }

private:
	CollisionSettings settings;

protected:
	NGameOctree* const list = settings.list;

private:
	std::vector<std::unique_ptr<TestPlacement>> placements;
	std::vector<std::unique_ptr<NCollisionInstance>> shapes;
};
