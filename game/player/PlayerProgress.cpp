/*
 * Gives typed access to play time, deaths, the code flag and two checkpoint slots. The quickSave
 * argument picks the slot by changing the key, so both slots share the same accessors. Campaign,
 * map, room and position are stored separately, and a caller that moves a checkpoint has to write
 * each part it wants changed. Without a data component the setters store nothing and the getters
 * return their fallbacks.
 */
#include "Player.h"

#include "HalcyraGame.h"
#include "NDataComponent.h"

// The player's saved progress as named values of its data component. Reads go through GetValue,
// which asks the data hooks first; writes create the value, then set it, since SetValue writes
// existing values only.

namespace
{
const NVec2 DEFAULT_POSITION(128.0f, 112.0f);

// The slot's key: the name itself for the respawn slot, with "_QuickSave" for the other.
NHashedString SlotKey(const char* name, bool quickSave)
{
	// "CheckpointMap" becomes "CheckpointMap_QuickSave" for the quick-save slot. The joined
	// NString is a temporary that lives until the end of this statement, long enough for the hash
	// to be built from its text.
	return NHashedString(quickSave ? (NString(name) + "_QuickSave").GetText() : name);
}

void CheckAchievements(const char* scope)
{
	if (HalcyraGame* game = HalcyraGame::GetRunningGame())
	{
		game->CheckAchievements(scope);
	}
}

void CreateAndSet(NDataComponent* data, NHashedString key, const GenericData& value)
{
	data->CreateMappedValue(key);
	data->SetValue(key, value);
}
} // namespace

// False means either no data component or no such value; callers then use their own fallback and
// leave out alone. They read the field of the type they expect without checking it, so a key must
// keep the type its setter writes.
bool Player::ReadValue(NHashedString name, GenericData& out)
{
	NDataComponent* data = GetComponent<NDataComponent>();
	return data && data->GetValue(name, out);
}

void Player::WriteValue(NHashedString name, const GenericData& value)
{
	if (NDataComponent* data = GetComponent<NDataComponent>())
	{
		CreateAndSet(data, name, value);
	}
}

bool Player::GetEnteredCode()
{
	GenericData value;
	return ReadValue("EnteredCode", value) && value.data.boolValue;
}

float Player::GetPlayTime()
{
	GenericData value;
	return ReadValue("PlayTimeSeconds", value) ? value.data.floatValue : 0.0f;
}

int Player::GetDeaths()
{
	GenericData value;
	return ReadValue("DeathsCount", value) ? value.data.intValue : 0;
}

NHashedString Player::GetCheckpointCampaign(bool quickSave)
{
	GenericData value;
	return ReadValue(SlotKey("CheckpointCampaign", quickSave), value) ? value.data.nameValue
	                                                                  : NHashedString();
}

// The null name stands for a slot without a map. Respawn() tests for it to decide whether to use
// the quick-save slot instead.
NHashedString Player::GetCheckpointMap(bool quickSave)
{
	GenericData value;
	return ReadValue(SlotKey("CheckpointMap", quickSave), value) ? value.data.nameValue : NHashedString();
}

POINT Player::GetCheckpointRoom(bool quickSave)
{
	GenericData x;
	GenericData y;
	POINT room;
	room.x = ReadValue(SlotKey("CheckpointRoomX", quickSave), x) ? x.data.intValue : 0;
	room.y = ReadValue(SlotKey("CheckpointRoomY", quickSave), y) ? y.data.intValue : 0;
	return room;
}

NVec2 Player::GetCheckpointPosition(bool quickSave)
{
	GenericData x;
	GenericData y;
	NVec2 position = DEFAULT_POSITION;
	// Each axis falls back on its own: with only X stored as 40, the result is (40, 112).
	if (ReadValue(SlotKey("CheckpointPositionX", quickSave), x))
		position.x = x.data.floatValue;
	if (ReadValue(SlotKey("CheckpointPositionY", quickSave), y))
		position.y = y.data.floatValue;
	return position;
}

void Player::SetEnteredCode(bool entered)
{
	WriteValue("EnteredCode", GenericData::FromBool(entered));
	CheckAchievements("AnyCampaign");
}

void Player::SetPlayTime(float seconds)
{
	WriteValue("PlayTimeSeconds", GenericData::FromFloat(seconds));
}

void Player::SetDeaths(int deaths)
{
	WriteValue("DeathsCount", GenericData::FromInt(deaths));
	// Runs after the write, so that the check meets the new count.
	CheckAchievements("");
}

void Player::SetCheckpointCampaign(NHashedString campaign, bool quickSave)
{
	WriteValue(SlotKey("CheckpointCampaign", quickSave), GenericData::FromName(campaign));
}

void Player::SetCheckpointMap(NHashedString map, bool quickSave)
{
	WriteValue(SlotKey("CheckpointMap", quickSave), GenericData::FromName(map));
}

void Player::SetCheckpointRoom(POINT room, bool quickSave)
{
	NDataComponent* data = GetComponent<NDataComponent>();
	if (!data)
		return;
	const NHashedString x = SlotKey("CheckpointRoomX", quickSave);
	const NHashedString y = SlotKey("CheckpointRoomY", quickSave);
	// Both entries are created before either is set, and the component is looked up once for the
	// pair.
	data->CreateMappedValue(x);
	data->CreateMappedValue(y);
	data->SetValue(x, GenericData::FromInt(room.x));
	data->SetValue(y, GenericData::FromInt(room.y));
}

void Player::SetCheckpointPosition(NVec2 position, bool quickSave)
{
	NDataComponent* data = GetComponent<NDataComponent>();
	if (!data)
		return;
	const NHashedString x = SlotKey("CheckpointPositionX", quickSave);
	const NHashedString y = SlotKey("CheckpointPositionY", quickSave);
	data->CreateMappedValue(x);
	data->CreateMappedValue(y);
	data->SetValue(x, GenericData::FromFloat(position.x));
	data->SetValue(y, GenericData::FromFloat(position.y));
}

void Player::MadSwag()
{
	NDataComponent* data = GetComponent<NDataComponent>();
	if (!data)
		return;
	// These add to the current counts, so a second call adds the same amounts again. The total
	// grows by the same 128 as the count itself, which keeps the difference between them
	// unchanged.
	data->IncValue(NHashedString("smcubes"), GenericData::FromInt(128));
	data->IncValue(NHashedString("smcubes_total"), GenericData::FromInt(128));
	data->IncValue(NHashedString("bgcubes"), GenericData::FromInt(6));
	data->IncValue(NHashedString("keys"), GenericData::FromInt(20));
}

// The slots are read where they are used: nothing is applied ahead of that.
void Player::ApplyCheckpointData() {}
