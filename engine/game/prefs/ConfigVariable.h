#pragma once

#include "ConfigValue.h"

// One preference: a name bound to a field of the registering object, which the
// preference file never owns. An untyped entry (made by a lookup) has no field.
class NConfigFile::ConfigVariable
{
public:
	NHashedString name;
	int type;
	// Set when the variable gets a slider range and whenever the range is read.
	bool instrumented;
	void* field;
	ConfigValue defaultValue;
	// Only the float member of the slider values is used.
	ConfigValue sliderStep;
	ConfigValue sliderMin;
	ConfigValue sliderMax;
	Callback callback;

	ConfigVariable();
	explicit ConfigVariable(NHashedString const& name);
	ConfigVariable(NHashedString const& name, int type, void* field, ConfigValue const& defaultValue,
	               Callback callback);

	bool IsRegistered() const { return type != TYPE_NONE; }
	ConfigValue Current() const;
	bool DiffersFromDefault() const;

	// Each writes the field, then runs the callback.
	void RestoreDefault();
	void SetFromText(const char* text);

	// The console's line after the prefix: "Name: value" and the default when it differs.
	NString GetText(const char* prefix) const;
	// The file's line, "Name: value" and CR LF; nothing for an untyped entry.
	void Write(FILE* file) const;

private:
	void Assign(ConfigValue const& value);
};
