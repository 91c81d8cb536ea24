#include "Player.h"

#include "DemoIdleMenu.h"
#include "DoorComponent.h"
#include "HalcyraGame.h"
#include "InputBlocking.h"
#include "NDialogConsumerComponent.h"
#include "NFrobComponent.h"
#include "NGameMenu.h"
#include "NMenuMgr.h"
#include "NPhysicsComponent.h"
#include "NPlayerControllerComponent.h"
#include "NPopupComponent.h"
#include "NSpatialComponent.h"
#include "PlayerControlNames.h"
#include "SpeedrunComponent.h"

// The player's part of every game step and render update: the calculate phase reads the controls,
// the commit phase moves, checks the room edges and counts the clocks, the render update places
// the camera and draws what belongs to the player.

namespace
{
// Without input for this long the demo counts down back to its title screen.
constexpr float DEMO_IDLE_LIMIT = 45.0f;
constexpr float DEMO_IDLE_LIMIT_PAUSED = 15.0f;
} // namespace

void Player::Tick_CalcUpdate(float dt, unsigned char passes)
{
	if (!(passes & NTickGroup_Game))
	{
		return;
	}
	// Taken every step, so that time in which the clock does not grow is never counted later.
	const float engineTime = TakeEngineTime(idleClockTime);
	const bool blocked = IsBlocked();
	if (deathTimer > 0.0f)
	{
		if (blocked || !DialogOpen())
		{
			deathTimer -= dt;
			if (deathTimer <= 0.0f)
			{
				deathTimer = 0.0f;
				Respawn();
			}
			return;
		}
		// The countdown waits for the dialog.
		TickDialogStep(dt, engineTime);
		return;
	}
	if (blocked)
	{
		// The demo's idle count goes on only under a menu that allows its reset.
		const NMenuMgr* menus = NMenuMgr::Instance;
		const NGameMenu* top = menus ? menus->TopMenu() : nullptr;
		if (top && top->AllowDemoReset())
			idleTime += engineTime;
		return;
	}
	if (TickDialogStep(dt, engineTime))
	{
		return;
	}
	if (NFrobComponent* frob = GetComponent<NFrobComponent>())
	{
		frob->Update();
	}
	if (DoorComponent* door = GetComponent<DoorComponent>())
	{
		door->Update();
	}
	const bool doorEntered = HandleActionKeys();
	Move(dt, passes, doorEntered);
}

void Player::Tick_CommitUpdate(float dt, unsigned char passes)
{
	if (passes & NTickGroup_Game)
	{
		CommitGameStep(dt);
	}
	if (passes & NTickGroup_Render)
	{
		CommitRender(dt);
	}
	if (SpeedrunComponent* speedrun = GetComponent<SpeedrunComponent>())
	{
		speedrun->Tick(passes, dt);
	}
}

bool Player::IsBlocked() const
{
	return InputBlocking::HoldsPlayer();
}

bool Player::DialogOpen()
{
	const NDialogConsumerComponent* dialog = GetComponent<NDialogConsumerComponent>();
	return dialog && dialog->IsDialogOpen();
}

float Player::TakeEngineTime(float& countedAt) const
{
	const NBaseGame* game = NBaseGame::GetRunningInstance();
	if (!game)
	{
		return 0.0f;
	}
	const float now = game->engineTime;
	// The first count, and the one after the engine clock was reset, take the frame's time.
	const float passed = countedAt < 0.0f || now < countedAt ? game->engineDelta : now - countedAt;
	countedAt = now;
	return passed;
}

bool Player::HandleActionKeys()
{
	const PlayerControlNames& names = PlayerControlNames::Get();
	const HalcyraGame* game = HalcyraGame::GetRunningGame();
	const auto pressed = [&](NHashedString control)
	{
		if (!controllerComp->IsDownEdge(names.gameplay, control))
			return false;
		idleTime = idleAnimTimer = 0.0f;
		return true;
	};
	if (!OVERWORLD_MOTION)
	{
		if (pressed(names.status))
			ShowStatusScreen();
		if (game && game->minimapActive && pressed(names.fullMap))
			ShowFullMap();
	}
	if (pressed(names.interact))
	{
		if (NFrobComponent* frob = GetComponent<NFrobComponent>())
			frob->Frob();
	}
	return pressed(names.enter) && TryEnterDoor();
}

// A door entered takes the press: the player does not jump as well.
bool Player::TryEnterDoor()
{
	DoorComponent* door = GetComponent<DoorComponent>();
	return door && door->Frob();
}

void Player::CommitGameStep(float dt)
{
	physicsComp->Function3_Commit_Upkeep(dt);
	if (!(deathTimer > 0.0f) && !IsBlocked())
	{
		spatialComp->Integrate(dt);
	}
	physicsComp->Function4_Apply_Terminal_Velocity();
	physicsComp->Function5_TickGracePeriods(dt);
	if (SpeedrunComponent* speedrun = GetComponent<SpeedrunComponent>())
	{
		speedrun->TryRecordGhostEvent(false, false);
	}
	CheckTransitionRooms();
	SetPlayTime(GetPlayTime() + TakeEngineTime(playClockTime));
	TryCacheSafePlace(false);
	TickDemoIdle();
}

void Player::TickDemoIdle()
{
	NBaseGame* game = NBaseGame::GetRunningInstance();
	if (!game || !game->DemoMode)
	{
		return;
	}
	const float limit = game->GamePaused() ? DEMO_IDLE_LIMIT_PAUSED : DEMO_IDLE_LIMIT;
	if (idleTime > limit)
	{
		idleTime = 0.0f;
		NMenuMgr::GetInstance()->OpenMenu(new DemoIdleMenu(false, -1.0f), MenuNavigation_Forward);
	}
}

void Player::CommitRender(float dt)
{
	TickCommitBGMusicChange(dt);
	const NBaseGame* game = NBaseGame::GetRunningInstance();
	if (!(deathTimer > 0.0f) && !IsBlocked())
	{
		spatialComp->Interpolate(game ? game->interpolationAlpha : 1.0f);
	}
	FollowWithCamera();
	RenderOverlays(dt);
}

void Player::RenderOverlays(float dt)
{
	NDialogConsumerComponent* dialog = GetComponent<NDialogConsumerComponent>();
	if (dialog)
	{
		dialog->Tick();
		dialog->Render(DialogAnchor(*dialog));
	}
	const HalcyraGame* game = HalcyraGame::GetRunningGame();
	if (game && game->ShowInteractPrompts && !DialogOpen())
	{
		if (NFrobComponent* frob = GetComponent<NFrobComponent>())
			frob->Render();
		if (DoorComponent* door = GetComponent<DoorComponent>())
			door->Render();
	}
	if (NPopupComponent* popup = GetComponent<NPopupComponent>())
	{
		popup->Tick(dt);
		popup->Render();
	}
}
