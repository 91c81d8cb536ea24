// libFuzzer target: any bytes as "autosave.nsd" hand the player's "Minimap" node to a minimap
// without fault, and what the minimap then writes reads back into the same records.

#include "FuzzFiles.h"
#include "MinimapComponent.h"
#include "NSerialResource.h"
#include "Player.h"
#include "NStringMgr.h"

#include <cstdint>
#include <string>

namespace
{
std::string Written(MinimapComponent& minimap)
{
	NDefFileNode node;
	node.Name = minimap.GetSerialDataTag();
	minimap.CollateSerialData(node);
	NDefFileNode entity;
	entity.AddChild() = node;
	NSerialResource store;
	store.SetSerialData(1, entity);
	const std::string path = FuzzFiles::Write("minimap.nsd", nullptr, 0);
	if (!store.SaveToDisk(path.c_str()))
		__builtin_trap();
	return FuzzFiles::Read(path);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	const std::string path = FuzzFiles::Write("autosave.nsd", data, size);
	NSerialResource store;
	store.LoadFromDisk(path.c_str());
	// Made once: what a fresh minimap brings (its texture, its marker picture) is not under test.
	static MinimapComponent minimap;
	static MinimapComponent again;
	minimap.discoveredRooms.clear();
	minimap.savedVersion = 0;
	again.discoveredRooms.clear();
	again.savedVersion = MinimapComponent::SAVE_VERSION;
	minimap.LoadFromSerialData(store.GetSerialData(Player::PLAYER_GUID));
	const std::string first = Written(minimap);
	NSerialResource reread;
	reread.LoadFromDisk(FuzzFiles::Write("minimap.nsd", (const uint8_t*)first.data(), first.size()).c_str());
	again.LoadFromSerialData(reread.GetSerialData(1));
	if (Written(again) != first)
		__builtin_trap();
	// Log texts are scratch text, released once per frame in the engine.
	NStringMgr::GetInstance()->update();
	return 0;
}
