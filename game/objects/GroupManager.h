#pragma once

#include "GenericData.h"
#include "NEntity.h"

class NDataComponent;

// The one entity that holds the values shared by the members of a group, as variables of its data
// component under composed names. Its fixed identifier puts them into every autosave.
class GroupManager : public NEntity
{
public:
	static constexpr unsigned int GUID = 0x80000003;

	GroupManager();
	// Empties its values before the entity teardown.
	~GroupManager() override;

	// "GROUP_<group>_<name>", composed at any length: a cut text would merge two groups' values.
	// One too long to intern whole keeps its start and ends in "#" and a hash of the whole text.
	static NHashedString HashNames(NHashedString group, NHashedString name);
	// False, with out untouched, while the group has no such value.
	bool GetData(NHashedString group, NHashedString name, GenericData& out);
	// Creates the value when missing, then writes it.
	bool SetData(NHashedString group, NHashedString name, const GenericData& value);
	// Forgets every group value.
	void Clear();

private:
	NDataComponent* data;
};
