#include "HalcyraActionCallbacks.h"

#include "ActionTargets.h"
#include "DoorTransition.h"
#include "HalcyraGame.h"
#include "NLogger.h"
#include "NLogicCore.h"
#include "NStringMgr.h"
#include "Player.h"
#include "TeleportComponent.h"

// The teleport through a destination of the acting entity's teleport component.

namespace
{
// Where the line leads, read whole before the move: compiling the room deletes the acting entity,
// its component and the line itself.
struct TeleportRequest
{
	TeleportDestination destination;
	bool save = false;
};

TeleportRequest ReadRequest(const NUtilVector<NString>& tokens, TeleportComponent& teleport)
{
	TeleportRequest request;
	// "NULL" interns to the null name: the unnamed destination.
	const NHashedString name = tokens.count >= 3 ? NHashedString(tokens[2].GetText()) : NHashedString();
	request.save = tokens.count >= 4 && (tokens[3] ^ "save");
	request.destination = teleport.GetDestination(name);
	request.save = request.save || request.destination.save;
	return request;
}

// A destination whose room its map lacks (a course not built yet, a map the campaign lacks) would
// leave the player in an empty world.
bool Reachable(const TeleportDestination& to)
{
	const HalcyraGame* const game = HalcyraGame::GetRunningGame();
	if (!game || game->MapHasRoom(to.map, POINT{to.roomX, to.roomY}))
		return true;
	const char* const map = to.map == NHashedString() ? game->world.loadedMap.GetText() : to.map.getString();
	NLogger::Log(Text("The teleport to room (%d, %d) of \"%s\" is refused: the map has no such room, so the player stays",
	                  to.roomX, to.roomY, map ? map : ""));
	return false;
}
} // namespace

void HalcyraActionCallbacks::Act_Teleport(const NUtilVector<NString>& tokens, NHandle self, NHandle other)
{
	TeleportComponent* const teleport = ActionTargets::OfSelf<TeleportComponent>(self);
	Player* const player = ActionTargets::OfToken<Player>(tokens, self, other);
	if (teleport == nullptr || player == nullptr)
	{
		return;
	}
	const TeleportRequest request = ReadRequest(tokens, *teleport);
	const TeleportDestination& to = request.destination;
	if (!Reachable(to))
	{
		return;
	}
	const NHandle playerHandle = player->GetHandle();
	player->ForceGhostSample();
	const POINT room{to.roomX, to.roomY};
	if (to.wipe)
	{
		DoorTransition::Start(to.map, room, to.entity, request.save);
		return;
	}
	DoorTransition::Arrive(to.map, room, to.entity, request.save, false);
	if (Player* const arrived = Resolve<Player>(NLogicCore::GetEntityFromHandle(playerHandle)))
	{
		arrived->ForceGhostSample();
	}
}
