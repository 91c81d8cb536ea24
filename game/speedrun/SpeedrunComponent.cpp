#include "SpeedrunComponent.h"

#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "CoffeeComponent.h"
#include "HalcPowerups.h"
#include "HalcyraGame.h"
#include "NFacingComponent.h"
#include "NLogicCore.h"
#include "NMath.h"
#include "NSpatialComponent.h"
#include "Player.h"

namespace
{
constexpr int REPLACED_NAME_LENGTH = 16;
constexpr const char* REPLACED_PREFIX = "Powerup_";
constexpr size_t REPLACED_PREFIX_LENGTH = 8;
constexpr float SAMPLE_INTERVAL = 0.1f;
constexpr float SAMPLE_MIN_MOVE_SQUARED = 0.001f;
constexpr float NO_SAMPLE = -10000.0f;

// One byte of a session identifier from one rand() draw.
uint32_t RandomByte()
{
	return (uint32_t)(((double)rand() + 0.5) * (1.0 / 2147483648.0) * 256.0) & 0xff;
}
} // namespace

SpeedrunComponent::SpeedrunComponent() : courseId("")
{
	recordedSamples.reserve(1000);
}

NHashedString SpeedrunComponent::GetSerialDataTag()
{
	static const NHashedString Tag("Speedrun");
	return Tag;
}

void SpeedrunComponent::CollateSerialData(NDefFileNode&) {}

bool SpeedrunComponent::IsCourse(NHashedString course)
{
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

void SpeedrunComponent::SetProps(bool newOnCourse, bool newTimerActive, NHashedString newCourseId)
{
	if (IsCourse(newCourseId))
	{
		courseId = newCourseId;
	}
	const bool runBegins = newOnCourse != onCourse;
	if (runBegins)
	{
		BeginRun(newOnCourse);
	}
	onCourse = newOnCourse;
	if (newTimerActive != timerActive)
	{
		// The run's first sample when the timer starts, its last when it stops.
		TryRecordGhostEvent(true, true);
	}
	timerActive = newTimerActive;
	if (runBegins)
	{
		RederivePhysics();
	}
}

void SpeedrunComponent::BeginRun(bool entering)
{
	unbrokenRun = true;
	elapsed = 0.0f;
	deaths = 0;
	recordedSamples.clear();
	savedTime = -1.0f;
	leaderboardAnswerReceived = false;
	if (entering)
	{
		RollGUID();
	}
	else
	{
		sessionGUID = 0;
		courseId = NHashedString("");
	}
}

void SpeedrunComponent::RederivePhysics()
{
	if (Player* player = OwnerPlayer())
	{
		player->SetUpPhysComp();
	}
}

void SpeedrunComponent::DebugReset()
{
	const NHashedString keptCourse = courseId;
	const bool keptOnCourse = onCourse;
	const bool keptTimer = timerActive;
	SetProps(false, false, NHashedString());
	ClearEquipment();
	SetProps(keptOnCourse, keptTimer, keptCourse);
	unbrokenRun = true;
	Player* player = OwnerPlayer();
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
	NLogicCore::Action(NString("teleport self ") + course + " save", owner ? owner->GetHandle() : NHandle(),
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
		Player* player = OwnerPlayer();
		if (!player || !player->IsTransitioning())
		{
			elapsed += dt;
		}
	}
}

void SpeedrunComponent::GrantEquipment(const NString& text)
{
	equipment[(uint32_t)atox(text.GetText())] = true;
}

void SpeedrunComponent::ClearEquipment()
{
	equipment.clear();
}

void SpeedrunComponent::OverridePowerup(bool& result, uint32_t powerup) const
{
	if (onCourse)
	{
		result = equipment.find(powerup) != nullptr;
	}
}

bool SpeedrunComponent::ReplacesData(NHashedString name) const
{
	const char* text = name.getString();
	return onCourse && text && strlen(text) == REPLACED_NAME_LENGTH &&
	       strncasecmp(text, REPLACED_PREFIX, REPLACED_PREFIX_LENGTH) == 0;
}

bool SpeedrunComponent::ReplacesDataWith(NHashedString name) const
{
	if (!ReplacesData(name))
	{
		return false;
	}
	return equipment.find((uint32_t)atox(name.getString() + REPLACED_PREFIX_LENGTH)) != nullptr;
}

bool SpeedrunComponent::HasData(NHashedString name) const
{
	return ReplacesData(name);
}

bool SpeedrunComponent::GetData(NHashedString name, GenericData& out) const
{
	if (!ReplacesData(name))
	{
		return false;
	}
	out = GenericData();
	out.type = GenericData::Bool;
	out.data.boolValue = ReplacesDataWith(name);
	return true;
}

bool SpeedrunComponent::SetData(NHashedString, const GenericData&) const
{
	return false;
}

bool SpeedrunComponent::IncData(NHashedString, const GenericData&) const
{
	return false;
}

bool SpeedrunComponent::DecData(NHashedString, const GenericData&) const
{
	return false;
}

void SpeedrunComponent::RollGUID()
{
	uint32_t rolled;
	do
	{
		rolled = RandomByte() << 24;
		rolled |= RandomByte() << 16;
		rolled |= RandomByte() << 8;
		rolled |= RandomByte();
	} while (rolled == 0 || rolled == sessionGUID);
	sessionGUID = rolled;
}

void SpeedrunComponent::TryRecordGhostEvent(bool force, bool always)
{
	if (!always && !(onCourse && timerActive))
	{
		return;
	}
	NSpatialComponent* spatial = owner ? owner->GetComponent<NSpatialComponent>() : nullptr;
	if (!spatial)
	{
		return;
	}
	const NVec3 position = spatial->GetPosition();
	if (!force && !always)
	{
		const bool any = recordedSamples.count > 0;
		const GhostSample& last = any ? recordedSamples[recordedSamples.count - 1] : GhostSample();
		const float lastTime = any ? last.time : NO_SAMPLE;
		const float dx = position.x - (any ? last.x : NO_SAMPLE);
		const float dy = position.y - (any ? last.y : NO_SAMPLE);
		if (!(elapsed - lastTime > SAMPLE_INTERVAL && dx * dx + dy * dy > SAMPLE_MIN_MOVE_SQUARED))
		{
			return;
		}
	}
	GhostSample sample;
	sample.time = elapsed;
	if (const HalcyraGame* game = HalcyraGame::GetRunningGame())
	{
		sample.roomX = game->world.currentRoomX;
		sample.roomY = game->world.currentRoomY;
	}
	sample.x = position.x;
	sample.y = position.y;
	if (const NFacingComponent* facing = owner->GetComponent<NFacingComponent>())
	{
		sample.facing = facing->facing;
	}
	recordedSamples.push(sample);
}

void SpeedrunComponent::CommitSpeedrunTime()
{
	if (!FinishedRun())
	{
		return;
	}
	results[courseId].time = elapsed;
	if (HalcyraGame* game = HalcyraGame::GetRunningGame())
	{
		game->CheckAchievements("");
	}
}

bool SpeedrunComponent::IsSpeedrunBest()
{
	if (!FinishedRun())
	{
		return false;
	}
	const float stored = GetTimeFromResults(courseId);
	if (savedTime > 0.0f)
	{
		return savedTime > elapsed;
	}
	if (leaderboardAnswerReceived)
	{
		return true;
	}
	return stored > 0.0f ? stored > elapsed : true;
}

float SpeedrunComponent::GetTimeFromResults(NHashedString course) const
{
	const auto* found = results.find(course);
	return found ? found->entry.value.time : -1.0f;
}
