#include "Player.h"

#include "NCamera.h"
#include "NCameraComponent.h"
#include "NDefaultSplashCinematic.h"
#include "NSubroutineMgr.h"

// Where the player meets the room: the intro that holds it still, the room edges it crosses and
// the camera that follows it. Crossing an edge and the camera's window come with the room
// transitions; until then the player stays in its room and the camera where it stands.

bool Player::IsIntroShowing() const
{
	const NSubroutineMgr* subroutines = NSubroutineMgr::Instance;
	return subroutines && subroutines->IsSubroutineRunning(NDefaultSplashCinematic::Name());
}

void Player::CheckTransitionRooms() {}

NVec3 Player::GetCameraPosition(bool, bool&)
{
	return cameraComp->camera ? cameraComp->camera->pos : NVec3();
}
