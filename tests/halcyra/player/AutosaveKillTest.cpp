#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <set>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

#include "GroupManager.h"
#include "HalcEntity.h"
#include "HalcyraGame.h"
#include "NCollisionComponent.h"
#include "NCollisionResult.h"
#include "NDefaultActionCallbacks.h"
#include "NDefaultCreationCallbacks.h"
#include "NDefinitionApplicator.h"
#include "NEntityFactory.h"
#include "NFileHelpers.h"
#include "NLogicApplicator.h"
#include "NSerialResource.h"
#include "NSpatialComponent.h"
#include "NStreamMgr.h"
#include "Player.h"

namespace
{
using Place = std::pair<int, int>;

// The place of the player's n-th checkpoint: never the same twice within a round.
Place PlaceOf(int step)
{
	return {step % 256, 8 + (step / 256) % 200};
}

// The child: the game with its player, its group manager and a checkpoint object of the room built
// from its cooked definition. Each game step moves the player to a new place, reports the place and
// touches the object, which writes the autosave, until the parent kills it.
[[noreturn]] void PlayCheckpoints(int reports)
{
	HalcyraGame game;
	NCore::Instance = &game;
	NStreamMgr::GetInstance()->AddSourceFolder(HALCYRA_TEST_PLAYER_DEFINITIONS);
	NDefinitionApplicator::AddCreationCallback(NDefaultCreationCallbacks::DefaultCreation);
	NLogicApplicator::AddActionCallback(NDefaultActionCallbacks::DefaultAction);
	game.player = new Player();
	game.groupManager = new GroupManager();
	HalcEntity* shrine = NEntityFactory::BuildEntity<HalcEntity>(NHashedString("Shrine.ndd"), NHandle());
	if (!shrine)
		_exit(2);
	game.dynamicEntities.push(shrine);
	NCollisionInterface* own = shrine->GetComponent<NCollisionComponent>()->GetPrimitiveByName(NHashedString());
	NCollisionInterface* box = game.player->collisionComp->GetPrimitiveByName(NHashedString());
	for (int step = 0;; ++step)
	{
		const Place place = PlaceOf(step);
		game.player->spatialComp->currentState.position = NVec3((float)place.first, (float)place.second, 0.0f);
		if (write(reports, &step, sizeof(step)) != sizeof(step))
			_exit(3);
		NCollisionResult hit;
		hit.other = box;
		NCollisionComponent::OnHitByOther(own, box, hit);
		game.update_game();
	}
}

// Starts the child and kills it with SIGKILL a random while after its first report; the places it
// reported, whose checkpoints may or may not have been written.
std::set<Place> PlayUntilKilled()
{
	int pipeEnds[2];
	EXPECT_EQ(pipe(pipeEnds), 0);
	const pid_t child = fork();
	if (child == 0)
	{
		close(pipeEnds[0]);
		PlayCheckpoints(pipeEnds[1]);
	}
	close(pipeEnds[1]);
	std::set<Place> reported;
	int step;
	if (read(pipeEnds[0], &step, sizeof(step)) == sizeof(step))
		reported.insert(PlaceOf(step));
	usleep((useconds_t)(rand() % 40000));
	kill(child, SIGKILL);
	int status = 0;
	waitpid(child, &status, 0);
	EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended by itself: " << status;
	while (read(pipeEnds[0], &step, sizeof(step)) == sizeof(step))
		reported.insert(PlaceOf(step));
	close(pipeEnds[0]);
	return reported;
}
} // namespace

TEST(AutosaveKill, AFreshGameAlwaysLoadsTheWholeAutosaveAtAPlaceACheckpointWrote)
{
	HalcyraGame game;
	NCore::Instance = &game;
	NString path;
	ASSERT_TRUE(NSerialResource::GetSaveFilePath(path));
	remove(path.GetText());
	const std::string setAside = std::string(path.GetText()) + ".bad";
	std::set<Place> written;
	srand(60);
	for (int round = 0; round < 30; ++round)
	{
		const std::set<Place> reported = PlayUntilKilled();
		ASSERT_FALSE(reported.empty()) << "round " << round;
		written.insert(reported.begin(), reported.end());
		if (!FileExists(path.GetText()))
			continue; // killed before its first write
		// A fresh game: the end of a game that never began reloads the autosave onto the player.
		Player player;
		game.player = &player;
		game.EndGame(false);
		game.player = nullptr;
		EXPECT_FALSE(FileExists(setAside.c_str())) << "round " << round << ": the autosave was refused";
		ASSERT_TRUE(NSerialResource::GetInstance()->HasSerialData(Player::PLAYER_GUID)) << "round " << round;
		const NVec2 position = player.GetCheckpointPosition(true);
		EXPECT_EQ(written.count(Place((int)position.x, (int)position.y)), 1u)
		    << "round " << round << ": " << position.x << "," << position.y;
	}
	EXPECT_TRUE(FileExists(path.GetText())) << "no round lived to write";
	delete NSerialResource::Instance;
	NCore::Instance = nullptr;
}
