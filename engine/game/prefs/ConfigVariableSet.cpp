/*
 * Holds one section's variables in a list searched from the front, so the first of two equal names
 * is the one found. Looking up an unknown name through Get grows the list, which can invalidate
 * references obtained earlier.
 */
#include "ConfigVariableSet.h"

#include "NStringMgr.h"

NConfigFile::ConfigVariableSet::ConfigVariableSet() = default;

NConfigFile::ConfigVariableSet::ConfigVariableSet(NHashedString const& name) : name(name) {}

NConfigFile::ConfigVariable* NConfigFile::ConfigVariableSet::Find(NHashedString const& variableName)
{
	for (ConfigVariable& variable : variables)
	{
		if (variable.name == variableName)
		{
			return &variable;
		}
	}
	return nullptr;
}

NConfigFile::ConfigVariable& NConfigFile::ConfigVariableSet::Get(NHashedString const& variableName)
{
	if (ConfigVariable* found = Find(variableName))
	{
		return *found;
	}
	variables.push(ConfigVariable(variableName));
	return variables[variables.count - 1];
}

void NConfigFile::ConfigVariableSet::Write(FILE* file) const
{
	if (name != NHashedString())
	{
		// A position above 0 means that something has already been written, so a blank line
		// separates the sections.
		fputs(Text("%s[%s]\r\n", ftell(file) > 0 ? "\r\n" : "", name.getString()), file);
	}
	for (const ConfigVariable& variable : variables)
	{
		variable.Write(file);
	}
}
