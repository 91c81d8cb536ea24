#include "GroupManager.h"

#include "NDataComponent.h"
#include "NGUIDComponent.h"
#include "NHashedStringEntry.h"
#include "NStringMgr.h"
#include "NTextHash.h"

GroupManager::GroupManager()
{
	data = AddComponent<NDataComponent>();
	AddComponent<NGUIDComponent>()->SetGUID(GUID);
}

GroupManager::~GroupManager()
{
	Clear();
}

NHashedString GroupManager::HashNames(NHashedString group, NHashedString name)
{
	const NString composed = NString("GROUP_") + NString(group) + "_" + NString(name);
	const int kept = static_cast<int>(NHashedStringEntry::MaxLength);
	if (composed.byteLength <= kept)
	{
		return NHashedString(composed.GetText());
	}
	// An interned name keeps only its first bytes: the rest is folded into a hash of the whole
	// text (ignoring case, as names do), so long compositions that share a start stay apart.
	const unsigned int whole = static_cast<unsigned int>(GetCaseInsensitiveTextHashValue(composed.GetText()));
	const NString folded = composed.Left(kept - 9) + Text("#%08x", whole);
	return NHashedString(folded.GetText());
}

bool GroupManager::GetData(NHashedString group, NHashedString name, GenericData& out)
{
	const NHashedString key = HashNames(group, name);
	return data->HasValue(key) && data->GetValue(key, out);
}

bool GroupManager::SetData(NHashedString group, NHashedString name, const GenericData& value)
{
	const NHashedString key = HashNames(group, name);
	data->CreateMappedValue(key);
	return data->SetValue(key, value);
}

void GroupManager::Clear()
{
	data->variables.clear();
}
