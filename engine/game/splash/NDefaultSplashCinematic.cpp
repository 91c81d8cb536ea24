/*
 * Hands control on when the intro ends: Deinit first lets the base class finish, then either
 * starts a new game or opens the title menu.
 */
#include "NDefaultSplashCinematic.h"

#include "NBaseGame.h"
#include "NMenuMgr.h"

NDefaultSplashCinematic::NDefaultSplashCinematic()
{
	name = Name();
	// Zero timings are only defaults; a derived splash sets its own duration in its constructor,
	// after this one has run.
	duration = 0.0f;
	skipAfter = 0.0f;
	confirmWindow = 0.0f;
	priority = 0;
}

NHashedString NDefaultSplashCinematic::Name()
{
	static const NHashedString name("Intro Splash Cinematic");
	return name;
}

bool NDefaultSplashCinematic::IsQuickStart()
{
	const NBaseGame* game = NBaseGame::GetRunningInstance();
	return game && (game->QuickStart || game->commandLineQuickStart);
}

void NDefaultSplashCinematic::Deinit()
{
	NTimedSubroutine::Deinit();
	NBaseGame* game = NBaseGame::GetRunningInstance();
	if (!game)
	{
		return;
	}
	if (IsQuickStart())
	{
		game->OnNewGameStart();
		return;
	}
	if (NGameMenu* title = game->GetTitleScreenMenu(false))
	{
		NMenuMgr::GetInstance()->OpenMenu(title, MenuNavigation_Forward);
	}
}
