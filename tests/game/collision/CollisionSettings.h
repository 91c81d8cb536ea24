#pragma once

#include "NGameOctree.h"
#include "NVec3.h"

// A world collision list of the test's own for as long as it lives; the list it replaced and the
// physics settings (world up, slide factors) are put back afterwards.
class CollisionSettings
{
public:
	CollisionSettings();
	~CollisionSettings();
	CollisionSettings(const CollisionSettings&) = delete;
	CollisionSettings& operator=(const CollisionSettings&) = delete;

	NGameOctree* list = nullptr;

private:
	NGameOctree* savedList;
	NVec3 savedUp;
	float savedHorizontal;
	float savedVertical;
};
