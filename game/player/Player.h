#pragma once

#include <cstdint>

#include "GenericData.h"
#include "NActorEntity.h"
#include "NDefFile.h"
#include "NHandle.h"
#include "NHashedString.h"
#include "NMat4.h"
#include "NString.h"
#include "NVec2.h"
#include "NVec3.h"
#include "POINT.h"
#include "SafePlaceData.h"
#include "TransitionType.h"

class HalcyraGame;
class NBasingComponent;
class NCameraComponent;
class NCollisionComponent;
class NCollisionInterface;
class NCollisionResult;
class NDataComponent;
class NDialogConsumerComponent;
class NEntity;
class NPhysicsComponent;
class NPlayerControllerComponent;
class NRenderableComponent;
class NSpatialComponent;
struct EdgeTransition;

// The motion modes of the one player, process-wide and kept across games: top-down overworld
// motion, swimming, and whether the last floor touched was icy.
extern bool OVERWORLD_MOTION;
extern bool SWIMMING_MOTION;
extern bool ICY_MOTION;

// The one entity the player steers. Its progress (powerups, checkpoints, deaths, play time) lives
// as named values of its data component, so it travels with the autosave under the fixed
// identifier PLAYER_GUID.
class Player : public NActorEntity
{
	NRTTI_DECLARE(Player, NActorEntity)

public:
	static constexpr unsigned int PLAYER_GUID = 0x80000001;
	static constexpr int TICK_PRIORITY = 100;

	Player();
	~Player() override;

	void Tick_CalcUpdate(float time, unsigned char group) override;
	void Tick_CommitUpdate(float time, unsigned char group) override;
	bool SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source) override;

	// Wipes the data component and writes the defaults again; EnteredCode stays true once the
	// title screen's code was entered.
	void ClearAllData();
	// ClearAllData, then the motion and per-run state of a new game.
	void ClearStatsForNewGame();
	// After saved data reached the player: the data hooks, the physics, EnteredCode and, outside a
	// randomizer run, the purchase flags the key and the pass imply.
	void PostApplySerialData();
	// The physics' jump count and wall hugging from the powerups (with a course's override).
	void SetUpPhysComp();
	// A room or door transition runs.
	bool IsTransitioning() const;

	// Whether the map being loaded is an overworld map, as map loading hands it over; a change
	// applies the movement mode.
	void SetOverworld(bool overworld);
	// Side view or overworld: body and box size, world up, physics, sheet and movement state.
	void SetOverworldProps();
	// The side-view physics for land or water; the vertical speed follows the change of fall speed
	// by 65 %.
	void SetSwimmingProps();
	// Counts the music change down by the frame time and starts the requested tune when it runs out.
	void TickCommitBGMusicChange(float dt);
	// After the player was placed: standing at the region's side edge starts a short walk inward.
	void TryEnterRoomFromTeleport();
	// The next tick takes a held Jump as a fresh press (the "rejump" script action).
	void AllowRejump();
	// Opens the full-map screen as a dialog of the player with itself.
	void ShowFullMap();

	// The settings of the room or region being entered, handed over by room compilation in this
	// order; virtual so that the player's modes and tests can take them.
	virtual void SetBGMusic(NString const& music);
	virtual void SetSprite(NString const& sheet);
	virtual void SetSafeSpace(bool safe);
	virtual void SetSwimmingRegion(bool water, bool toxic);
	virtual void SetSpeedrun(bool onCourse, bool active, NHashedString course);
	virtual void SetBuildMinimap(bool build, NString const& minimap);

	// Powerups: owned when the data holds a true bool under the powerup's value name. Unless real
	// is set, a speedrun course's equipment answers instead.
	bool HasPowerup(uint32_t powerup, bool real);
	// Stores the powerup, re-derives the physics and gives one jump back, up to the maximum.
	void SetHasPowerup(uint32_t powerup, bool owned);
	// Every powerup but the green and yellow auras.
	void SetHasAllPowerups(bool owned);
	// One more remaining jump, never above the maximum.
	void GiveJumpBack();

	// Saved progress. A missing value reads as its kind's default (position 128, 112); each
	// checkpoint operation takes the slot last: false the respawn slot, true the quick-save slot.
	bool GetEnteredCode();
	float GetPlayTime();
	int GetDeaths();
	NHashedString GetCheckpointCampaign(bool quickSave);
	NHashedString GetCheckpointMap(bool quickSave);
	POINT GetCheckpointRoom(bool quickSave);
	NVec2 GetCheckpointPosition(bool quickSave);
	// Then the achievements of any campaign.
	void SetEnteredCode(bool entered);
	void SetPlayTime(float seconds);
	// Then every achievement.
	void SetDeaths(int deaths);
	void SetCheckpointCampaign(NHashedString campaign, bool quickSave);
	void SetCheckpointMap(NHashedString map, bool quickSave);
	void SetCheckpointRoom(POINT room, bool quickSave);
	void SetCheckpointPosition(NVec2 position, bool quickSave);
	// Debug grant: more of each collectible counter the content created; none is created here.
	void MadSwag();
	void ApplyCheckpointData();

	// Records a checkpoint for the entity and writes the autosave. The player itself moves the
	// quick-save slot to where it stands; another entity moves the respawn slot to itself, then the
	// player checkpoints. With safePlace the player's cached safe place becomes the quick-save
	// slot, only when it was taken after the last autosave. A handle that leads to no entity
	// records and writes nothing.
	void CheckpointWith(NHandle entity, bool safePlace);
	// While the room is safe and the player stands on the ground (or walks the overworld), or
	// when forced: the current campaign, map, room and position, timed now.
	void TryCacheSafePlace(bool force);

	// The game step: what the player does each step and how it is drawn each frame.
	// Opens the status screen as a dialog of the player with itself: the speedrun tree on a course.
	void ShowStatusScreen();
	// Puts the player on the ground below: lifted, then swept straight down by drop; with nothing
	// below it stays exactly where it was.
	void TryGround(float lift, float drop);
	// How far up and down a placement (campaign start, room change, door, respawn) looks for the
	// floor it sets the player on.
	static constexpr float PLACED_GROUND_LIFT = 4.0f;
	static constexpr float PLACED_GROUND_DROP = 12.0f;
	// The intro splash runs.
	bool IsIntroShowing() const;
	// The water's bubble timer, with the step's time.
	void TryBubble(float dt);
	// Back at the respawn checkpoint once the death countdown has run out.
	void Respawn();

	// Water, hazards and death. The swimming state from the line, cell and region flags: a change
	// switches the physics (with the splash when asked for), and water without its suit kills.
	void SetSwimming(bool splash, bool entering);
	void SetSwimmingLineDef(bool water, bool toxic, bool splash, bool entering);
	// The line flags from the cell the player stands in, then the swimming state without a splash.
	void InitUnderwater();
	// Starts the death countdown, only while spawned and alive.
	void Die();
	// The splash tune and entity for diving in (entering) or surfacing.
	void PlaySplashEffects(bool entering);
	// Overworld movement, on the game pass: a step of one cell toward the input's strongest axis
	// when a short probe finds the way clear, glided over stepDuration; a step that ends beyond
	// the region starts the room transition. The input is zeroed.
	void HandleOverworldMovement(float dt, unsigned char passes, NVec3& input);
	// Engine time of the last count of each clock; below 0 before the first.
	float idleClockTime = -1.0f;
	float playClockTime = -1.0f;

	// Room edges and the room camera. Once per game step (and whenever the ridden base moved): a
	// step over an edge of the current region changes rooms, unless a door transition runs; a
	// non-finite position or one beyond every room changes nothing and is logged once.
	void CheckTransitionRooms();
	// Enters the destination room (or the exit's own) with the position and velocity in its
	// coordinates: through the door transition for a door exit with map, room and target, else at
	// once, scrolling the camera over from the room left for a scrolled exit. An exit type other
	// than instant or scrolled is taken as instant, logged.
	void TransitionRooms(POINT destination, POINT offset, NVec3 const& position, NVec3 const& velocity,
	                     EdgeTransition const& exit, bool checkpoint);
	// Where the room camera stands this frame: within a window around the player (widened to the
	// player's last distance with softFollow, which then writes whether the player was outside the
	// normal window), its centre kept 128 / 112 px inside the region's edges. Before any room
	// was entered it stays where it is.
	NVec3 GetCameraPosition(bool softFollow, bool& outsideWindow);
	// The room camera on the player at once; soft-follow ends.
	void InitCamera();
	// The render commit's camera rule: left to a running transition (soft-follow held), else the
	// room camera goes where GetCameraPosition says.
	void FollowWithCamera();
	// The move that centres the camera on the room holding the transition entry (fromEntry) or the
	// player; nothing for an instant transition.
	NVec3 GetDeltaToNearestAxis(NVec3 const& camera, bool fromEntry, TransitionType type) const;
	// Dead, in a transition or the intro, or behind a menu.
	bool IsIndisposed() const;
	// A speedrun ghost sample now, when a course is being timed.
	void ForceGhostSample();

	// The data hooks: a speedrun course answers for the powerups it replaces first.
	static bool HACK_HasData(NHandle owner, NHashedString name);
	static bool HACK_GetData(NHandle owner, NHashedString name, GenericData& out);
	static bool HACK_SetData(NHandle owner, NHashedString name, const GenericData& value);
	static bool HACK_IncData(NHandle owner, NHashedString name, const GenericData& value);
	static bool HACK_DecData(NHandle owner, NHashedString name, const GenericData& value);

	NRenderableComponent* renderableComp = nullptr;
	NSpatialComponent* spatialComp = nullptr;
	NPhysicsComponent* physicsComp = nullptr;
	NCameraComponent* cameraComp = nullptr;
	NCollisionComponent* collisionComp = nullptr;
	NBasingComponent* basingComp = nullptr;
	NPlayerControllerComponent* controllerComp = nullptr;
	SafePlaceData safePlace;
	// Engine time of the last autosave written; -1 before the first.
	float lastAutosaveTime = -1.0f;
	bool facingLeft = false;
	float walkPhase = 0.0f;
	float landTimer = 0.0f;
	float deathTimer = 0.0f;
	float idleAnimTimer = 0.0f;
	float idleTime = 0.0f;
	float overworldAnimTimer = 0.0f;
	bool crouching = false;
	// Seconds during which one-way lines let the player fall through them.
	float dropThroughTimer = 0.0f;
	// The title screen's code was entered since the program started.
	bool codeEntered = false;
	NVec2 facing;
	NVec2 previousFacing;
	NVec3 stepDirection;
	int32_t stepState = 0;
	NVec2 stepStart;
	NVec2 stepTarget;
	float stepDuration = 0.25f;
	float stepElapsed = 0.0f;
	float iceVelocityX = 0.0f;
	bool cameraSoftFollow = false;
	NVec3 transitionEntry;
	float autoWalkDuration = 0.3f;
	float autoWalkTimer = -1.0f;
	NVec3 autoWalkDirection;
	NString musicName;
	bool safeSpace = false;
	bool lineWater = false;
	bool lineToxic = false;
	bool regionWater = false;
	// Only ever true together with regionWater.
	bool regionToxic = false;
	float overworldInputLock = -1.0f;
	float wallStickTimer = 0.15f;
	NDefFile statusTree;
	NDefFile statusSpeedrunTree;
	NDefFile statusFullMapTree;
	// Placed in the world by a respawn or campaign loading; the player cannot die before.
	bool spawned = false;
	float musicChangeDelay = -1.0f;
	bool rejumpPending = false;
	float bubbleTimer = -1.0f;

private:
	// Turns toward the axis and starts a step there unless the probe is blocked.
	void TryStartOverworldStep(NVec2 axis);
	// Collision back on, then the room transition when the step ended beyond the region.
	void EndOverworldStep();
	// A room change's door exit: footsteps, the room emptied, the player hidden, the door
	// transition started.
	void EnterThroughDoor(HalcyraGame& game, EdgeTransition const& exit, bool checkpoint);
	// Onto every live entity of that name in list order, so the last one wins.
	void PlaceOnTarget(HalcyraGame& game, NHashedString target);
	// The edge check logged a position it cannot use; it logs again only after a usable one.
	bool positionLossReported = false;
	void AddMovementComponents();
	// The sprite, when the game has its sprite quad (a renderer).
	void AddSprite();
	// The mode's own sheet on the sprite.
	void ShowDefaultSheet();
	// The line-spacing factor of the game's in-game font, when there is one.
	static void SetInGameLineSpacing(float spacing);
	// The frame of the sheet to draw, as scale times translation.
	NMat4 SheetFrame() const;
	// Top-left corners of the frame, in texture coordinates.
	NVec2 OverworldFrame() const;
	NVec2 SideViewFrame() const;
	void AddCollisionShapes();
	void AddInteractionComponents();
	void AddCourseDestinations();
	void ResetMotionState();
	void WriteDefaultCheckpoints();
	// The quick-save slot from the safe place; false when none was taken since the last autosave.
	bool TakeSafePlace();
	// The slot from the entity's place (when it has one) and the world's campaign, map and room.
	void RecordSlot(NEntity* entity, bool quickSave);
	// The player, the group manager and the dynamic entities into the save store, then the file.
	void WriteAutosave();
	// The stored value; false, with out empty, when neither hook nor data has it.
	bool ReadValue(NHashedString name, GenericData& out);
	void WriteValue(NHashedString name, const GenericData& value);

	// The game step's parts.
	bool IsBlocked() const;
	bool DialogOpen();
	// The engine time passed since the clock last counted: every frame counts once, however many
	// steps it runs.
	float TakeEngineTime(float& countedAt) const;
	// Idle time and the bubble timer, then an open dialog takes the step's input; false when none is open.
	bool TickDialogStep(float dt, float engineTime);
	void NavigateDialog(NDialogConsumerComponent& dialog);
	// Where the dialog box goes: 0 at the top, 1 at the bottom.
	int DialogAnchor(const NDialogConsumerComponent& dialog) const;
	// The status, full-map, interact and enter keys; true when a door was entered.
	bool HandleActionKeys();
	bool TryEnterDoor();
	// The movement step, ending in the physics calls.
	void Move(float dt, unsigned char passes, bool doorEntered);
	// x along the walk and d down (y south in the overworld), from the controls.
	NVec3 ReadMoveInput();
	float HoldOnWall(float x, float dt);
	void AdvanceWalkCycle(float x, float vertical, float dt);
	bool ReadJumpPress(bool doorEntered);
	void TickDropThrough(float dt);
	NVec3 SmoothOnIce(NVec3 move, float dt);
	void CommitGameStep(float dt);
	void CommitRender(float dt);
	void TickDemoIdle();
	// The dialog box, the prompts and the pop-up text.
	void RenderOverlays(float dt);
	// The tune as a sound effect of the game's synthesizer.
	static void PlayEffect(const char* tune, int priority, uint8_t voices = 255);
	// An entity of the definition (the dust, a splash, a bubble) among the dynamic entities, placed
	// at the position; nothing when the factory refuses it.
	void SpawnEffect(const char* definition, NVec3 const& position);
	// A contact with a collision line of that type.
	void RespondToLine(int type, const NCollisionResult& hit);
	// The checkpoint's map loaded and its room compiled with its entities, unless the player is in
	// them already.
	void EnterCheckpointRoom(NHashedString map, POINT room);
	// A dialog of the player with itself from the tree, its text shown whole at once.
	void OpenOwnDialog(const NDefFile& tree, int lines, int width);

	// Component callbacks; each casts the owner to the player.
	static void OnDataWritten(NEntity* owner, NHashedString name);
	static void OnBaseAboutToMove(NEntity* rider, NEntity* base);
	static void OnBaseMoved(NEntity* rider, NEntity* base);
	static void OnCollision(NEntity* owner, const NCollisionResult& hit);
	static void OnJump(NEntity* owner, int jumpIndex);
	static void OnLand(NEntity* owner, const NCollisionResult& hit, bool hard);
	static void OnUnground(NEntity* owner);
	static void OnWallHug(NEntity* owner, const NCollisionResult& hit);
	static bool CanWallHug(NEntity* owner, const NCollisionResult& hit);
	static bool BlocksOther(NCollisionInterface* self, NCollisionInterface* other);
	static bool PingsOther(NCollisionInterface* self, NCollisionInterface* other);
	static void OnDialogClosed(NEntity* owner);
	static void OnHealthDamaged(NEntity* owner, NHandle source);
};
