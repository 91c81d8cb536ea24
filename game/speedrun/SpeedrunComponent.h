#pragma once

#include <cstdint>

#include "GenericData.h"
#include "GhostSample.h"
#include "NSerialComponent.h"
#include "NUtilMap.h"
#include "NUtilVector.h"
#include "SpeedrunResult.h"

class Player;

// The player's speedrun course state: whether it is on a course, whether the course timer runs,
// the course's equipment that replaces the player's own powerups meanwhile, the session of the
// run, its recorded movement and the per-course results. Room compilation pushes the course
// state in; the player ticks it. The save node, the on-screen timer, the ghost files and the
// leaderboard come with the speedrun subsystem.
class SpeedrunComponent : public NSerialComponent
{
	NRTTI_DECLARE(SpeedrunComponent, NSerialComponent)

public:
	SpeedrunComponent();

	NHashedString GetSerialDataTag() override;
	void CollateSerialData(NDefFileNode& node) override;

	// On course, timer active, course id (the null and the empty name leave the id). A change of
	// the on-course state begins a new run with a new session; the player's physics then follows
	// the new powerup answers.
	void SetProps(bool newOnCourse, bool newTimerActive, NHashedString newCourseId);
	// Restarts the run of the current course in place, with no equipment until the course grants it
	// again; gives the player one jump back and ends its speed boost.
	void DebugReset();
	// On a course: restarts it and teleports the player to the course's start, which saves.
	void TryRestart();
	void IncrementDeaths();
	// Game steps (flag 2) add dt to the course time while the timer runs and no transition does.
	void Tick(unsigned char flags, float dt);

	// The powerup whose value the text gives in hexadecimal becomes part of the equipment.
	void GrantEquipment(const NString& text);
	void ClearEquipment();
	// On a course, result becomes whether the equipment holds the powerup; off course it is left.
	void OverridePowerup(bool& result, uint32_t powerup) const;
	// On a course: a name of exactly 16 characters starting "Powerup_", ignoring case.
	bool ReplacesData(NHashedString name) const;
	// Whether the equipment holds the powerup such a name gives; false for any other name.
	bool ReplacesDataWith(NHashedString name) const;

	// The player's data hooks ask these first: the course answers reads of the powerups it
	// replaces, and takes over no write.
	bool HasData(NHashedString name) const;
	bool GetData(NHashedString name, GenericData& out) const;
	bool SetData(NHashedString name, const GenericData& value) const;
	bool IncData(NHashedString name, const GenericData& value) const;
	bool DecData(NHashedString name, const GenericData& value) const;

	// A new non-zero session, never the current one.
	void RollGUID();
	bool GUIDMatch(unsigned int value) const { return value == sessionGUID; }

	// Appends a sample of the player's place when always is set or a timed run is on; unless
	// forced, only after more than 0.1 s of course time and some movement since the last one.
	void TryRecordGhostEvent(bool force, bool always);

	// A finished run (on a course, timer stopped) stores its time as the course's result.
	void CommitSpeedrunTime();
	// Whether the finished run beats the best time known; false when no run finished.
	bool IsSpeedrunBest();
	// The course's stored result time; -1 without one.
	float GetTimeFromResults(NHashedString course) const;

	bool onCourse = false;
	bool timerActive = false;
	float elapsed = 0.0f;
	int32_t deaths = 0;
	// The run was begun, not restored from a save: only such a run goes to the leaderboard.
	bool unbrokenRun = true;
	// Powerup values, each true.
	NUtilMap<bool, uint32_t> equipment;
	uint32_t sessionGUID = 0;
	NUtilVector<GhostSample> recordedSamples;
	NHashedString courseId;
	// Entering a course with it set races the leaderboard's ghost.
	bool raceLeaderboardGhost = false;
	// The leaderboard's best time of the course; -1 while unknown.
	float savedTime = -1.0f;
	bool leaderboardAnswerReceived = false;
	NUtilMap<SpeedrunResult, NHashedString> results;

private:
	// Neither the null nor the empty name.
	static bool IsCourse(NHashedString course);
	bool FinishedRun() const;
	void BeginRun(bool entering);
	void RederivePhysics();
	Player* OwnerPlayer() const;
};
