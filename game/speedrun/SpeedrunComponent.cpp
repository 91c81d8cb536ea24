/*
 * Carries a speedrun from course entry to finish and draws its clock. SetProps compares the new
 * course and timer state with the stored one, starts or clears a run through BeginRun, records a
 * sample when the timer changes and drops the ghost at a finish. Between those calls Tick adds the
 * time, while DebugReset restarts a run by leaving the course and entering it again through
 * SetProps. The order inside SetProps matters, because BeginRun uses the course id and empties the
 * samples.
 */
#include "SpeedrunComponent.h"

#include <cstdlib>
#include <cstring>

#include "CoffeeComponent.h"
#include "HalcyraGame.h"
#include "NDefaultFont.h"
#include "NDialogConsumerComponent.h"
#include "NFont.h"
#include "NLogicCore.h"
#include "NSteamworks.h"
#include "Player.h"
#include "SpeedrunTimer.h"

// The course state and its runs, the timer and the session; the equipment, the save node, the
// results and the ghost have files of their own.

namespace
{
constexpr float TIMER_X = 16.0f;
constexpr float TIMER_Y = 16.0f;
constexpr float TIMER_SHADOW = 1.0f;

// One byte of a session identifier from one rand() draw.
uint32_t RandomByte()
{
	return (uint32_t)(((double)rand() + 0.5) * (1.0 / 2147483648.0) * 256.0) & 0xff;
}
} // namespace

const char* const SpeedrunComponent::COURSES[COURSE_COUNT] = {"Bonehoard", "Dreamscape", "Gallery",
                                                              "LegacyCaves", "OldVeyrune"};

SpeedrunComponent::SpeedrunComponent() : timerFormat(SpeedrunTimer::BuildFormat()), courseId("")
{
	for (NUtilVector<GhostSample>* samples : {&recordedSamples, &playbackSamples})
	{
		samples->noShrink = true;
		samples->reserve(SAMPLE_CAPACITY);
	}
	for (int i = 0; i < COURSE_COUNT; ++i)
	{
		fixupContexts[i].course = NHashedString(COURSES[i]);
		// Each context holds this object's address, so a copied component's contexts would still
		// point at the source.
		fixupContexts[i].component = this;
	}
}

SpeedrunComponent::~SpeedrunComponent()
{
	RemoveGhost();
}

bool SpeedrunComponent::IsCourse(NHashedString course)
{
	// Both names mean no course: DebugReset passes the null one, and leaving a course stores the
	// empty one.
	return course != NHashedString() && course != NHashedString("");
}

bool SpeedrunComponent::FinishedRun() const
{
	return onCourse && !timerActive && IsCourse(courseId);
}

Player* SpeedrunComponent::OwnerPlayer() const
{
	return Resolve<Player>(owner);
}

Player* SpeedrunComponent::GamePlayer()
{
	HalcyraGame* game = HalcyraGame::GetRunningGame();
	return game ? Resolve<Player>(NLogicCore::GetEntityFromHandle(game->GetPlayerHandle())) : nullptr;
}

SpeedrunComponent* SpeedrunComponent::OfGamePlayer()
{
	return Resolve<SpeedrunComponent>(GamePlayer());
}

void SpeedrunComponent::SetProps(bool newOnCourse, bool newTimerActive, NHashedString newCourseId)
{
	// Worked out before the fields change. It needs the course state on both before and after, so
	// leaving with the timer running doesn't count as a finish.
	const bool stops = onCourse && newOnCourse && timerActive && !newTimerActive;
	if (IsCourse(newCourseId))
	{
		// Set ahead of BeginRun, which uses the id when entering and blanks it when leaving.
		courseId = newCourseId;
	}
	const bool runBegins = newOnCourse != onCourse;
	if (runBegins)
	{
		BeginRun(newOnCourse);
	}
	onCourse = newOnCourse;
	// Comes after BeginRun, so a timer that starts together with the course puts its sample into
	// the emptied list instead of having it wiped.
	if (newTimerActive != timerActive)
	{
		// The run's first sample when the timer starts, its last when it stops.
		TryRecordGhostEvent(true, true);
	}
	timerActive = newTimerActive;
	if (runBegins)
	{
		// Both flags are stored by now, so the physics set-up meets the new course state.
		if (Player* player = GamePlayer())
			player->SetUpPhysComp();
	}
	// The raced ghost goes at the finish.
	if (stops && elapsed > 0.0f)
	{
		RemoveGhost();
	}
}

void SpeedrunComponent::BeginRun(bool entering)
{
	unbrokenRun = true;
	elapsed = 0.0f;
	deaths = 0;
	recordedSamples.clear();
	playbackSamples.clear();
	playbackCursor = 0;
	if (entering)
	{
		// The playback samples were emptied above, so without this load the new ghost has nothing
		// to race with.
		if (raceLeaderboardGhost)
		{
			LoadGhost(NHashedString("Leaderboard Ghost"), false);
		}
		RollGUID();
		CreateGhost();
		BeginGetTimeFromLeaderboard(courseId);
		return;
	}
	sessionGUID = 0;
	courseId = NHashedString("");
	RemoveGhost();
	savedTime = -1.0f;
	leaderboardAnswerReceived = false;
}

void SpeedrunComponent::DebugReset()
{
	unbrokenRun = true;
	// Copied first, because leaving the course blanks courseId.
	const NHashedString keptCourse = courseId;
	const bool keptOnCourse = onCourse;
	const bool keptTimer = timerActive;
	// On a course, this call and the next each change the on-course state, so BeginRun runs twice.
	// If the timer was running, the sample recorded here is wiped by the second BeginRun.
	SetProps(false, false, NHashedString());
	ClearEquipment();
	SetProps(keptOnCourse, keptTimer, keptCourse);
	Player* player = GamePlayer();
	if (!player)
	{
		return;
	}
	player->SetUpPhysComp();
	player->GiveJumpBack();
	if (CoffeeComponent* coffee = player->GetComponent<CoffeeComponent>())
	{
		coffee->Decaf();
	}
}

void SpeedrunComponent::TryRestart()
{
	if (!onCourse || !IsCourse(courseId))
	{
		return;
	}
	const NString course(courseId.getString());
	DebugReset();
	const Player* player = GamePlayer();
	NLogicCore::Action(NString("teleport self ") + course + " save", player ? player->GetHandle() : NHandle(),
	                   NHandle());
}

void SpeedrunComponent::IncrementDeaths()
{
	++deaths;
}

void SpeedrunComponent::Tick(unsigned char flags, float dt)
{
	if ((flags & NTickGroup_Game) && timerActive)
	{
		const Player* player = OwnerPlayer();
		// Time still counts when no player is found; a transition is what holds the clock.
		if (!player || !player->IsTransitioning())
		{
			elapsed += dt;
		}
	}
	if (flags & NTickGroup_Render)
	{
		if (onCourse && !DialogShowing())
		{
			DrawTimer();
		}
		NSteamworks::GetInstance();
	}
}

bool SpeedrunComponent::DialogShowing() const
{
	const NDialogConsumerComponent* dialog = Resolve<NDialogConsumerComponent>(owner);
	return dialog && dialog->IsDialogOpen();
}

void SpeedrunComponent::DrawTimer() const
{
	HalcyraGame* game = HalcyraGame::GetRunningGame();
	NFont* font = game ? game->GetDefaultInGameFont() : nullptr;
	if (!font)
	{
		return;
	}
	const char* text = SpeedrunTimer::Text(timerFormat, elapsed);
	const NColor8 white(255, 255, 255, 255);
	font->DrawShadowedText(text, (int)strlen(text), TIMER_X, TIMER_Y, 1.0f, 1.0f, white, white, false, 0.0f,
	                       0.0f, TIMER_SHADOW, TIMER_SHADOW);
}

void SpeedrunComponent::RollGUID()
{
	uint32_t rolled;
	// Zero is what BeginRun stores off course, and a repeat would let GUIDMatch accept the
	// previous session's number, so both are drawn again.
	do
	{
		rolled = RandomByte() << 24;
		rolled |= RandomByte() << 16;
		rolled |= RandomByte() << 8;
		rolled |= RandomByte();
	} while (rolled == 0 || rolled == sessionGUID);
	sessionGUID = rolled;
}
