#pragma once

#include "ConfigVariable.h"

// One section of the preferences; the null name is the unnamed section, written
// without a header. Variables keep their registration order.
class NConfigFile::ConfigVariableSet
{
public:
	NHashedString name;
	NUtilVector<ConfigVariable> variables;

	ConfigVariableSet();
	explicit ConfigVariableSet(NHashedString const& name);

	// The first variable of the name, or null.
	ConfigVariable* Find(NHashedString const& variableName);
	// The first variable of the name, after appending an untyped entry when there is none.
	ConfigVariable& Get(NHashedString const& variableName);
	// The header (after a blank line unless it opens the file) and a line per variable.
	void Write(FILE* file) const;
};
