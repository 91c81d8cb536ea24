/*
 * Swaps in a collision list for one test, then restores the old list and the physics settings.
 */
#include "CollisionSettings.h"

#include "NPhysicsGlobals.h"

CollisionSettings::CollisionSettings()
    : savedList(NGameOctree::Instance), savedUp(NPhysicsGlobals::WorldUp),
      savedHorizontal(NPhysicsGlobals::SlideAlphaHorizontal), savedVertical(NPhysicsGlobals::SlideAlphaVertical)
{
	// Cleared first, so that GetInstance can't hand back the saved list.
	NGameOctree::Instance = nullptr;
	list = NGameOctree::GetInstance();
}

CollisionSettings::~CollisionSettings()
{
	// Deleted before the pointer is overwritten, or the test's list would leak.
	delete NGameOctree::Instance;
	NGameOctree::Instance = savedList;
	NPhysicsGlobals::WorldUp = savedUp;
	NPhysicsGlobals::SlideAlphaHorizontal = savedHorizontal;
	NPhysicsGlobals::SlideAlphaVertical = savedVertical;
}
