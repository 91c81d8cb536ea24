/*
 * Builds the player entity and brings its progress, physics and motion state to a known start. The
 * constructor adds the components, hands them static callbacks, writes default progress and
 * derives the physics from it. Progress lives in the data component, so wiping or loading it is
 * followed by SetUpPhysComp, which turns powerups into a jump count and wall hugging. A new game
 * goes through ClearStatsForNewGame, which wipes the data first; loaded data goes through
 * PostApplySerialData, which keeps it.
 */
#include "Player.h"

#include "AnaglyphComponent.h"
#include "CoffeeComponent.h"
#include "DoorComponent.h"
#include "HalcPowerups.h"
#include "HalcyraGame.h"
#include "InputBlocking.h"
#include "MinimapComponent.h"
#include "NBasingComponent.h"
#include "NCameraComponent.h"
#include "NCheckpointComponent.h"
#include "NCollisionBox.h"
#include "NCollisionComponent.h"
#include "NCollisionPoint.h"
#include "NDataComponent.h"
#include "NDialogConsumerComponent.h"
#include "NDialogProviderComponent.h"
#include "NFacingComponent.h"
#include "NFrobComponent.h"
#include "NGUIDComponent.h"
#include "NHealthComponent.h"
#include "NPhysicsComponent.h"
#include "NPlayerControllerComponent.h"
#include "NPusherComponent.h"
#include "NRenderableComponent.h"
#include "NScriptComponent.h"
#include "NSpatialComponent.h"
#include "PlayerSprite.h"
#include "RandomizerComponent.h"
#include "SpeedrunComponent.h"
#include "TeleportComponent.h"

bool OVERWORLD_MOTION = false;
bool SWIMMING_MOTION = false;
bool ICY_MOTION = false;

namespace
{
constexpr unsigned int BOX_FILTER_TYPE = 256;
constexpr unsigned int SWEEP_FILTER_MASK = 0xff3ff7ff;
constexpr float FROB_REACH = 20.0f;
constexpr unsigned int FROB_TARGETS = 0x100000;
constexpr unsigned int DOOR_TARGETS = 0x80000;
constexpr const char* FROB_SWEEP = "FrobSweep";

struct CourseDestination
{
	const char* name;
	const char* map;
	int roomX;
	int roomY;
	const char* arrival;
};

// The speedrun hall and the courses, reached by teleport; each saves on arrival.
constexpr CourseDestination COURSE_DESTINATIONS[] = {
    {"SpeedrunHall", "Town Interiors", 13, 0, "FromSpeedrun"},
    {"OldVeyrune", "Speedrun Maps", 0, 0, "SpeedrunIntro"},
    {"Bonehoard", "Speedrun Maps", -1, 6, "BonehoardIntro"},
    {"Dreamscape", "Speedrun Maps", 7, -6, "DreamEntry"},
    {"LegacyCaves", "Speedrun Maps", 12, 6, "LegacyCavesIntro"},
    {"Gallery", "Speedrun Maps", 14, 3, "GalleryIntro"},
};

// "Status.ndd" and its kin; a missing file leaves the tree empty.
void LoadStatusTree(NDefFile& tree, const char* name)
{
	tree.LoadCooked(name);
}
} // namespace

Player::Player()
{
	SetPriority(TICK_PRIORITY);
	NDataComponent* data = AddComponent<NDataComponent>();
	data->writeCallback = OnDataWritten;
	AddComponent<SpeedrunComponent>();
	AddComponent<CoffeeComponent>();
	AddComponent<MinimapComponent>();
	AddComponent<RandomizerComponent>();
	// The steps below use renderableComp, spatialComp, physicsComp and collisionComp without a
	// null check, and those members stay null until this call fills them. The data component
	// already exists for the checkpoint writes that follow.
	AddMovementComponents();
	AddSprite();
	WriteDefaultCheckpoints();
	// Reads the quick-save slot that was filled one step earlier, so a new player stands at (128,
	// 112, 0).
	spatialComp->currentState.position =
	    NVec3(GetCheckpointPosition(true).x, GetCheckpointPosition(true).y, 0.0f);
	spatialComp->Init();
	spatialComp->SetCollisionCallback(OnCollision);
	physicsComp->SetJumpCallback(OnJump);
	physicsComp->SetLandCallback(OnLand);
	physicsComp->SetUngroundCallback(OnUnground);
	physicsComp->SetWallHugCallback(OnWallHug);
	physicsComp->SetCanWallHugCallback(CanWallHug);
	AddCollisionShapes();
	facing = NVec2(0.0f, 1.0f);
	previousFacing = facing;
	// Wipes the checkpoints written above too and writes them again. It has to come before
	// SetUpPhysComp, which reads the powerups that this marks as not owned.
	ClearAllData();
	SetUpPhysComp();
	AddComponent<NGUIDComponent>()->SetGUID(PLAYER_GUID);
	AddComponent<NScriptComponent>();
	AddComponent<NDialogConsumerComponent>()->SetClosedCallback(OnDialogClosed);
	AddComponent<NDialogProviderComponent>();
	LoadStatusTree(statusTree, "Status.ndd");
	LoadStatusTree(statusSpeedrunTree, "StatusSpeedrun.ndd");
	LoadStatusTree(statusFullMapTree, "StatusFullMap.ndd");
	AddComponent<NCheckpointComponent>();
	AddInteractionComponents();
	AddCourseDestinations();
	// Comes after the sprite and the collision box are added, because the movement mode sets the
	// size of the box and the sheet of the sprite.
	SetOverworldProps();
	cameraSoftFollow = false;
	overworldInputLock = -1.0f;
	rejumpPending = false;
	musicChangeDelay = -1.0f;
}

Player::~Player()
{
	if (renderableComp)
	{
		renderableComp->DeleteRenderables();
	}
	if (collisionComp)
	{
		collisionComp->DeletePrimitives();
	}
}

// The renderable, spatial, physics, camera, collision, basing and controller components, in
// that order; the player rides bases.
void Player::AddMovementComponents()
{
	renderableComp = AddComponent<NRenderableComponent>();
	spatialComp = AddComponent<NSpatialComponent>();
	physicsComp = AddComponent<NPhysicsComponent>();
	cameraComp = AddComponent<NCameraComponent>();
	collisionComp = AddComponent<NCollisionComponent>();
	basingComp = AddComponent<NBasingComponent>();
	controllerComp = AddComponent<NPlayerControllerComponent>();
	basingComp->canRide = true;
	basingComp->preBaseMovedCallback = OnBaseAboutToMove;
	basingComp->postBaseMovedCallback = OnBaseMoved;
	if (HalcyraGame* game = HalcyraGame::GetRunningGame())
	{
		cameraComp->camera = game->roomCamera;
	}
}

void Player::AddSprite()
{
	HalcyraGame* game = HalcyraGame::GetRunningGame();
	if (!game || !game->GetSpriteRenderableTemplate())
	{
		return;
	}
	(new PlayerSprite())->AttachTo(*game, this, *renderableComp);
}

// The box the movement mode sizes, which reports contacts and blocks nothing.
void Player::AddCollisionShapes()
{
	NCollisionBox* box = new NCollisionBox();
	box->SetController(spatialComp);
	box->SetBlocksCallback(BlocksOther);
	box->SetRespondsCallback(PingsOther);
	box->SetCollisionFilterType(BOX_FILTER_TYPE);
	collisionComp->AddPrimitive(box, NHashedString());
	collisionComp->sweepMask = SWEEP_FILTER_MASK;
}

// Interaction with what is in reach, doors, facing, health, pushing and stereo depth.
void Player::AddInteractionComponents()
{
	NFrobComponent* frob = AddComponent<NFrobComponent>();
	frob->reach = FROB_REACH;
	frob->sweepPrimitiveName = NHashedString(FROB_SWEEP);
	frob->filterMask = FROB_TARGETS;
	DoorComponent* door = AddComponent<DoorComponent>();
	door->probeName = NHashedString(FROB_SWEEP);
	door->filterMask = DOOR_TARGETS;
	// One point serves both the frob and the door component, which refer to it by the name
	// FROB_SWEEP. The name given to AddPrimitive has to stay the same as theirs, or neither refers
	// to this point any more.
	NCollisionPoint* sweep = new NCollisionPoint();
	sweep->SetController(spatialComp);
	sweep->SetCollisionFilterType(0);
	collisionComp->AddPrimitive(sweep, NHashedString(FROB_SWEEP));
	AddComponent<NFacingComponent>()->facing = NFacingComponent::FACING_RIGHT;
	AddComponent<NHealthComponent>()->damageCallback = OnHealthDamaged;
	AddComponent<NPusherComponent>()->canBePushed = true;
	AddComponent<AnaglyphComponent>()->depth = 0.0f;
}

void Player::AddCourseDestinations()
{
	TeleportComponent* teleport = AddComponent<TeleportComponent>();
	for (const CourseDestination& course : COURSE_DESTINATIONS)
	{
		teleport->AddDestination(NHashedString(course.name), NHashedString(course.map), course.roomX,
		                         course.roomY, NHashedString(course.arrival), false, true);
	}
}

void Player::WriteDefaultCheckpoints()
{
	const NVec2 start(128.0f, 112.0f);
	// Both slots get the same start with an empty map and campaign, so neither keeps a place from
	// earlier progress.
	for (bool quickSave : {false, true})
	{
		SetCheckpointPosition(start, quickSave);
		SetCheckpointRoom(POINT(), quickSave);
		SetCheckpointMap(NHashedString(), quickSave);
		SetCheckpointCampaign(NHashedString(), quickSave);
	}
}

void Player::ClearAllData()
{
	static const char* const SLOT_VALUES[] = {
	    "CheckpointCampaign",  "CheckpointMap",       "CheckpointRoomX", "CheckpointRoomY",
	    "CheckpointPositionX", "CheckpointPositionY", "PlayTimeSeconds", "DeathsCount"};
	NDataComponent* data = GetComponent<NDataComponent>();
	if (data)
	{
		data->variables.clear();
	}
	if (MinimapComponent* minimap = GetComponent<MinimapComponent>())
	{
		minimap->ClearData();
	}
	// Writes an explicit false for the powerups it covers. The green and yellow auras are left out
	// and stay absent after the wipe, which also reads as not owned.
	SetHasAllPowerups(false);
	if (data)
	{
		for (const char* name : SLOT_VALUES)
			data->CreateMappedValue(NHashedString(name));
	}
	WriteDefaultCheckpoints();
	SetDeaths(0);
	SetPlayTime(0.0f);
	// The wipe has dropped the stored flag, so what carries the code over is codeEntered, a member
	// kept outside the data component. Writing the stored flag alone would lose the code at the
	// next new game.
	SetEnteredCode(codeEntered || GetEnteredCode());
	for (const char* purchase : {"Tier1Purchased", "Tier2Purchased"})
		WriteValue(purchase, GenericData::FromBool(false));
}

// The constructor does not call this; it relies on the member initialisers in the class, which
// hold the same values, such as 0.25 for stepDuration and -1 for autoWalkTimer. Change a default
// in both places.
void Player::ResetMotionState()
{
	facing = NVec2(0.0f, 1.0f);
	previousFacing = facing;
	facingLeft = false;
	walkPhase = landTimer = deathTimer = idleAnimTimer = idleTime = overworldAnimTimer = 0.0f;
	crouching = false;
	dropThroughTimer = 0.0f;
	stepState = 0;
	stepDuration = 0.25f;
	stepElapsed = 0.0f;
	autoWalkDuration = 0.3f;
	autoWalkTimer = -1.0f;
	autoWalkDirection = NVec3();
}

void Player::ClearStatsForNewGame()
{
	// The data goes first, because SetUpPhysComp below derives the jumps and wall hugging from it
	// and would otherwise keep those of the last game.
	ClearAllData();
	ResetMotionState();
	SetUpPhysComp();
	NDialogConsumerComponent* dialog = GetComponent<NDialogConsumerComponent>();
	if (dialog && dialog->IsDialogOpen())
	{
		dialog->CloseDialog();
	}
	if (SpeedrunComponent* speedrun = GetComponent<SpeedrunComponent>())
	{
		speedrun->DebugReset();
	}
	musicName = NString("");
	safeSpace = lineWater = lineToxic = regionWater = regionToxic = false;
	// Until a respawn or campaign loading places the player again, it cannot die.
	spawned = false;
	musicChangeDelay = -1.0f;
	wallStickTimer = 0.15f;
	if (RandomizerComponent* randomizer = GetComponent<RandomizerComponent>())
	{
		randomizer->ResetAlgorithmVersion();
	}
}

void Player::PostApplySerialData()
{
	NDataComponent* data = GetComponent<NDataComponent>();
	if (data)
	{
		// The hooks are static functions, so they receive this handle to find the player whose
		// data is asked for. The constructor sets only the write callback; the other hooks are
		// installed here.
		data->callbackContext = GetHandle();
		data->hasCallback = HACK_HasData;
		data->getCallback = HACK_GetData;
		data->setCallback = HACK_SetData;
		data->incCallback = HACK_IncData;
		data->decCallback = HACK_DecData;
	}
	SetUpPhysComp();
	SetEnteredCode(codeEntered || GetEnteredCode());
	RandomizerComponent* randomizer = GetComponent<RandomizerComponent>();
	// A missing randomizer component ends the method just as an enabled one does. Past this point
	// flags are only raised: a purchase flag already true stays true even when the key or pass is
	// not owned.
	if (!randomizer || randomizer->Enabled || !data)
	{
		return;
	}
	const GenericData yes = GenericData::FromBool(true);
	if (HasPowerup(POWERUP_KEY_MASTER, false))
		WriteValue("Tier1Purchased", yes);
	if (HasPowerup(POWERUP_PASS_STYX, false))
		WriteValue("Tier2Purchased", yes);
}

void Player::SetUpPhysComp()
{
	NPhysicsComponent* physics = GetComponent<NPhysicsComponent>();
	if (!physics)
	{
		return;
	}
	// Taken before maxJumps is overwritten, since the loop below needs the difference between the
	// old and new maximum.
	const int previousMax = physics->maxJumps;
	physics->maxJumps = HasPowerup(POWERUP_BOOTS_DOUBLEJUMP, false) ? 2 : 1;
	physics->wallHugEnabled = HasPowerup(POWERUP_GLOVES_CLIMBING, false);
	// Hands out only the jumps by which the maximum grew. Gaining the double-jump boots in mid-air
	// with 0 jumps left gives grown = 2 - 1 = 1 and jumpsLeft 1. Calling again gives grown = 0, so
	// repeated calls never refill spent jumps. When the maximum shrinks, grown is negative and
	// jumpsLeft is not touched.
	for (int grown = physics->maxJumps - previousMax; grown > 0 && physics->jumpsLeft < physics->maxJumps;
	     --grown)
	{
		++physics->jumpsLeft;
	}
}

bool Player::IsTransitioning() const
{
	return InputBlocking::Transitioning();
}
