/*
 * Answers whether something holds the player's input back by asking the subroutine and menu
 * managers afresh on each call, keeping no state here.
 */
#include "InputBlocking.h"

#include "DoorTransition.h"
#include "NDefaultSplashCinematic.h"
#include "NHashedString.h"
#include "NMenuMgr.h"
#include "NSubroutineMgr.h"

namespace
{
bool Running(NHashedString name)
{
	// Without a subroutine manager nothing counts as running, so the rules can be asked early.
	const NSubroutineMgr* subroutines = NSubroutineMgr::Instance;
	return subroutines && subroutines->IsSubroutineRunning(name);
}
} // namespace

bool InputBlocking::HoldsPlayer()
{
	return Transitioning() || IntroShowing() || MenuOpen();
}

bool InputBlocking::Transitioning()
{
	return Running(NHashedString("Room Transition")) || Running(NHashedString(DoorTransition::NAME));
}

bool InputBlocking::IntroShowing()
{
	return Running(NDefaultSplashCinematic::Name());
}

bool InputBlocking::MenuOpen()
{
	const NMenuMgr* menus = NMenuMgr::Instance;
	return menus && !menus->Empty();
}
