#include "HalcyraGame.h"

#include "NDefaultSplashCinematic.h"
#include "NSubroutineMgr.h"

// Goes with the title screen: until it lands nothing follows the intro splash, so a player
// who waits it out (or skips it) is given the developer console instead of a blank screen.

void HalcyraGame::postinit()
{
	NBaseGame::postinit();
	consoleAfterSplash = NSubroutineMgr::GetInstance()->IsSubroutineRunning(NDefaultSplashCinematic::Name());
}

void HalcyraGame::OpenConsoleAfterSplash()
{
	if (!consoleAfterSplash || NSubroutineMgr::GetInstance()->IsSubroutineRunning(NDefaultSplashCinematic::Name()))
	{
		return;
	}
	consoleAfterSplash = false;
	if (!console.isOpen)
	{
		console.Toggle();
	}
}
