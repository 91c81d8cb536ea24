#pragma once

#include <cstdint>

#include "GenericData.h"
#include "GhostSample.h"
#include "NSerialComponent.h"
#include "NString.h"
#include "NUtilMap.h"
#include "NUtilVector.h"
#include "SpeedrunResult.h"
#include "SteamLeaderboardDownloadResult.h"

class Ghost;
class NSpatialComponent;
class Player;

// The player's speedrun course state: whether it is on a course, whether the course timer runs,
// the course's equipment that replaces the player's own powerups meanwhile, the session of the
// run, its recorded movement, the ghost it races and the per-course results. Room compilation
// pushes the course state in; the player ticks it, and its save node is "Speedrun".
//
// A run begins with every change of the on-course state: entering a course starts a new session
// with a new ghost, leaving one clears it. While on a course the timer is drawn in the picture's
// top-left corner; a finished run (on the course, timer stopped) can be committed and judged.
class SpeedrunComponent : public NSerialComponent
{
	NRTTI_DECLARE(SpeedrunComponent, NSerialComponent)

public:
	// The per-user folder of the ghost files.
	static constexpr const char* GHOSTS_FOLDER = "Ghosts/";

	// What a leaderboard answer for one course would come back with.
	struct FixupContext
	{
		NHashedString course;
		SpeedrunComponent* component = nullptr;
	};
	static constexpr int COURSE_COUNT = 5;
	// The course ids in the order of the fixup contexts.
	static const char* const COURSES[COURSE_COUNT];
	// Both sample vectors keep at least this many slots, so that a run rarely reallocates.
	static constexpr unsigned int SAMPLE_CAPACITY = 1000;

	// The timer's format is built here, from the string tables of the language active now.
	SpeedrunComponent();
	// The ghost is saved (which stores nothing for it) and deleted.
	~SpeedrunComponent() override;

	// Saved data: "OnCourse" restores a run (never submitted, racing nothing); "Result" children
	// replace the results of their courses.
	void ApplyDefinitionData(const NDefFileNode& node) override;
	NHashedString GetSerialDataTag() override;
	// On a course the run's state and its equipment; always one "Result" child per course result.
	void CollateSerialData(NDefFileNode& node) override;

	// On course, timer active, course id (the null and the empty name leave the id). A change of
	// the on-course state begins a new run; the player's physics then follows the new powerup
	// answers. A start or stop of the timer records a sample; a stop with time on the clock ends
	// the race against the ghost.
	void SetProps(bool newOnCourse, bool newTimerActive, NHashedString newCourseId);
	// Restarts the run of the current course in place, with no equipment until the course grants it
	// again; gives the player one jump back and ends its speed boost.
	void DebugReset();
	// On a course: restarts it and teleports the player to the course's start, which saves.
	void TryRestart();
	void IncrementDeaths();
	// Game steps (flag 2) add dt to the course time while the timer runs and no transition does.
	// Render steps (flag 4) draw the timer while on a course and no dialog shows.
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
	// The ghost file's name: the ghost's name with every blank turned into an underscore, and
	// ".vgd". Names come from saves and map metadata, so only a plain file name is taken (no slash,
	// no backslash, no "..", not empty, not the null name); any other gives the empty text, and no
	// file is read or written.
	static NString GetGhostFilenameNoPath(NHashedString name);
	// The ghost file's path in the per-user "Ghosts/" folder (made when missing), at any length; the
	// empty text when the name is refused or the folder cannot be had.
	static NString GetGhostFilenameWithPath(NHashedString name);
	// The ghost file of that name: written from the recorded samples, read into the recorded
	// samples (intoRecorded) or the samples raced.
	void SaveGhost(NHashedString name);
	void LoadGhost(NHashedString name, bool intoRecorded);
	// Places the ghost (through its spatial component) where the playback samples put it at the
	// course time, in the current room's frame, shown only with samples whose pair of rooms lies in
	// the current scroll area; without samples it stands hidden at the player.
	void SetUpGhost(NSpatialComponent* ghostSpatial);
	// A copy of the whole ghost file in a new[] buffer the caller deletes; data and size stay as
	// the caller set them when there is none.
	void LoadGhostFileIntoMemoryForCloudShare(NHashedString name, void*& data, int& size);

	// A finished run stores its time as the course's result (better or not), keeps its ghost
	// file and, unless restored from a save, goes to the leaderboard with the ghost attached.
	void CommitSpeedrunTime();
	// Whether the finished run beats the best time known: the board's, then an answer without
	// one, then the course ghost's, then the stored result; true with nothing to beat. False when
	// no run finished. Grants the ghost achievement for a race won, whatever it answers.
	bool IsSpeedrunBest();
	// The time of the course's ghost file in seconds, -1 without one; a lower time than the stored
	// result of the current course becomes that result.
	float GetTimeFromGhost(NHashedString course);
	// The course's stored result time; -1 without one.
	float GetTimeFromResults(NHashedString course) const;
	// The leaderboard menu's row of the player's own time, from the course's ghost file: unranked
	// (rank -1) without one.
	SteamLeaderboardDownloadResult FabricateLeaderboardEntry(NHashedString course);
	// The course state of the game's player; null without a game, a player or one.
	static SpeedrunComponent* OfGamePlayer();
	// Forgets the board's time; no request is made, since the service has no back end.
	void BeginGetTimeFromLeaderboard(NHashedString course);
	void TrySteamCheevoFixup();
	// Leaderboard answers with the component, or a fixup context, as context. Nothing asks for
	// them, so only tests call them.
	static void OnGetTimeFromLeaderboard(void* context,
	                                     const NUtilVector<SteamLeaderboardDownloadResult>& rows);
	static void OnGetFixupResultBack(void* context, const NUtilVector<SteamLeaderboardDownloadResult>& rows);

	// Three int conversions: minutes, seconds, milliseconds.
	NString timerFormat;
	bool onCourse = false;
	bool timerActive = false;
	float elapsed = 0.0f;
	int32_t deaths = 0;
	// The run was begun, not restored from a save: only such a run goes to the leaderboard.
	bool unbrokenRun = true;
	// Powerup values, each true.
	NUtilMap<bool, uint32_t> equipment;
	uint32_t sessionGUID = 0;
	// Owned; the ghost of the current run, raced when playback samples are held.
	Ghost* ghost = nullptr;
	NUtilVector<GhostSample> recordedSamples;
	NUtilVector<GhostSample> playbackSamples;
	// The sample pair last used for playback; saved as "LastEvent".
	int32_t playbackCursor = 0;
	NHashedString courseId;
	// Entering a course with it set races the leaderboard's ghost.
	bool raceLeaderboardGhost = false;
	// The leaderboard's best time of the course; -1 while unknown.
	float savedTime = -1.0f;
	bool leaderboardAnswerReceived = false;
	NUtilMap<SpeedrunResult, NHashedString> results;
	FixupContext fixupContexts[COURSE_COUNT];

private:
	// Neither the null nor the empty name.
	static bool IsCourse(NHashedString course);
	bool FinishedRun() const;
	void BeginRun(bool entering);
	Player* OwnerPlayer() const;
	// The game's player, as the game's handle leads to it; null without a game or player.
	static Player* GamePlayer();
	// The ghost of a new or restored run, and its end.
	void CreateGhost();
	void RemoveGhost();
	// A dialog text shows for the owner.
	bool DialogShowing() const;
	void DrawTimer() const;
	// The time becomes the course's result when it has none or a greater one; then the
	// achievements are checked.
	void KeepLowerResult(NHashedString course, float time);
	// Granted when racing the leaderboard's ghost ended before it did.
	void CheckGhostAchievement() const;
	void CollateRun(NDefFileNode& node);
	void RestoreRun(const NDefFileNode& node);
	void RestoreResult(const NDefFileNode& result);
};
