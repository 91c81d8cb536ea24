/*
 * Binds a name and type to a field owned elsewhere and keeps no copy of the current value: reading
 * loads the field afresh. Both ways of changing it go through Assign, which stores first and then
 * notifies. Entries without a type print just the prefix and write nothing to the file.
 */
#include "ConfigVariable.h"

#include "NStringMgr.h"

NConfigFile::ConfigVariable::ConfigVariable() : ConfigVariable(NHashedString()) {}

NConfigFile::ConfigVariable::ConfigVariable(NHashedString const& name)
    : ConfigVariable(name, TYPE_NONE, nullptr, ConfigValue(), nullptr)
{
}

NConfigFile::ConfigVariable::ConfigVariable(NHashedString const& name, int type, void* field,
                                            ConfigValue const& defaultValue, Callback callback)
    : name(name), type(type), instrumented(false), field(field), defaultValue(defaultValue),
      callback(callback)
{
}

NConfigFile::ConfigValue NConfigFile::ConfigVariable::Current() const
{
	return ConfigValue::Load(type, field);
}

bool NConfigFile::ConfigVariable::DiffersFromDefault() const
{
	return Current().Differs(type, defaultValue);
}

void NConfigFile::ConfigVariable::RestoreDefault()
{
	Assign(defaultValue);
}

void NConfigFile::ConfigVariable::SetFromText(const char* text)
{
	Assign(ConfigValue::FromText(type, text));
}

void NConfigFile::ConfigVariable::Assign(ConfigValue const& value)
{
	value.Store(type, field);
	// Runs even when the value is unchanged, and after the store so that it sees the new value. It
	// must stay last: a callback may grow the list holding this variable, so no member may be
	// touched afterwards.
	if (callback)
	{
		callback();
	}
}

NString NConfigFile::ConfigVariable::GetText(const char* prefix) const
{
	NString text(prefix);
	if (!IsRegistered())
	{
		return text;
	}
	ConfigValue current = Current();
	text += Text("%s: %s", name.getString(), current.ToText(type, ","));
	if (current.Differs(type, defaultValue))
	{
		text += Text("* (default: %s)", defaultValue.ToText(type, ","));
	}
	return text;
}

void NConfigFile::ConfigVariable::Write(FILE* file) const
{
	if (IsRegistered())
	{
		fputs(Text("%s: %s\r\n", name.getString(), Current().ToText(type, ", ")), file);
	}
}
