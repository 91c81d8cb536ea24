/*
 * Keeps preferences as a list of sections, each a list of variables bound to fields elsewhere.
 * Registering writes the default into the field and runs the callback, so it must come before
 * loading, which changes registered variables alone. Text from the file and from callers takes the
 * same path: SetVariableValue, a walk over the section, then the variable's own conversion and
 * callback. Most lookups add a missing section or an untyped entry, so they can move the lists and
 * invalidate references.
 */
#include "NConfigFile.h"

#include "ConfigVariableSet.h"
#include "NAtomicFile.h"
#include "NFileHelpers.h"
#include "NINIFileParser.h"
#include "NLogger.h"
#include "NStringMgr.h"

#include <cerrno>
#include <cstring>
#include <strings.h>
#include <sys/stat.h>

NConfigFile::NConfigFile() = default;

// Defaulted here, where ConfigVariableSet is a complete type, as destroying the list of sets
// requires.
NConfigFile::~NConfigFile() = default;

// Forgets the bindings without touching the bound fields, which keep their current values; no
// callback runs.
void NConfigFile::Clear()
{
	// Emptying the list keeps its elements' storage, so each set's variables are let go first.
	for (ConfigVariableSet& set : sets)
		set.variables.clear();
	sets.clear();
}

void NConfigFile::RegisterConfigVariable(NHashedString const& section, NHashedString const& name, int* field,
                                         int defaultValue, Callback callback)
{
	Register(section, ConfigVariable(name, TYPE_INT, field, ConfigValue(defaultValue), callback));
}

void NConfigFile::RegisterConfigVariable(NHashedString const& section, NHashedString const& name,
                                         float* field, float defaultValue, Callback callback)
{
	Register(section, ConfigVariable(name, TYPE_FLOAT, field, ConfigValue(defaultValue), callback));
}

void NConfigFile::RegisterConfigVariable(NHashedString const& section, NHashedString const& name, bool* field,
                                         bool defaultValue, Callback callback)
{
	Register(section, ConfigVariable(name, TYPE_BOOL, field, ConfigValue(defaultValue), callback));
}

void NConfigFile::RegisterConfigVariable(NHashedString const& section, NHashedString const& name,
                                         NHashedString* field, NHashedString defaultValue, Callback callback)
{
	Register(section, ConfigVariable(name, TYPE_NAME, field, ConfigValue(defaultValue), callback));
}

void NConfigFile::RegisterConfigVariable(NHashedString const& section, NHashedString const& name,
                                         NVec4* field, NVec4 defaultValue, Callback callback)
{
	Register(section, ConfigVariable(name, TYPE_VECTOR, field, ConfigValue(defaultValue), callback));
}

// A repeated name is appended, not replaced: lookups then find the first entry, while setting a
// value reaches both fields.
void NConfigFile::Register(NHashedString const& section, ConfigVariable const& variable)
{
	NUtilVector<ConfigVariable>& variables = GetConfigVarSet(section).variables;
	variables.push(variable);
	// Applied to the stored copy. It writes through the field pointer at once, so the field must
	// already be alive, and must stay so while registered.
	variables[variables.count - 1].RestoreDefault();
}

void NConfigFile::InstrumentForSlider(NHashedString const& section, NHashedString const& name, float step,
                                      float minimum, float maximum)
{
	// Must follow registration: for an unknown name this adds an untyped entry, which later
	// lookups would find ahead of the registered one.
	ConfigVariable& variable = GetConfigVar(section, name);
	variable.instrumented = true;
	variable.sliderStep = ConfigValue(step);
	variable.sliderMin = ConfigValue(minimum);
	variable.sliderMax = ConfigValue(maximum);
}

const NConfigFile::ConfigVariableSet* NConfigFile::FindSet(NHashedString const& section) const
{
	for (const ConfigVariableSet& set : sets)
	{
		if (set.name == section)
		{
			return &set;
		}
	}
	return nullptr;
}

// Gives an index because it stays right when the list grows, whereas a pointer or reference to a
// set may not.
unsigned int NConfigFile::SetIndex(NHashedString const& section)
{
	if (const ConfigVariableSet* found = FindSet(section))
	{
		return (unsigned int)(found - sets.begin());
	}
	sets.push(ConfigVariableSet(section));
	return sets.count - 1;
}

NConfigFile::ConfigVariableSet& NConfigFile::GetConfigVarSet(NHashedString const& section)
{
	return sets[SetIndex(section)];
}

NConfigFile::ConfigVariable& NConfigFile::GetConfigVar(NHashedString const& section,
                                                       NHashedString const& name)
{
	return GetConfigVarSet(section).Get(name);
}

int NConfigFile::GetNumSections() const
{
	return (int)sets.count;
}

NHashedString NConfigFile::GetSectionName(int index) const
{
	// An index out of range gives the null name, which is also the name of the unnamed section.
	return index >= 0 && index < (int)sets.count ? sets[index].name : NHashedString();
}

void NConfigFile::GetSectionList(NUtilVector<NString>& list) const
{
	for (const ConfigVariableSet& set : sets)
	{
		list.push(NString(Text("    %s", set.name.getString())));
	}
}

int NConfigFile::GetNumVariables(NHashedString const& section)
{
	// Asking about an unknown section adds it, empty, so the number of sections can grow through
	// this call.
	return (int)GetConfigVarSet(section).variables.count;
}

NHashedString NConfigFile::GetVariableName(NHashedString const& section, int index)
{
	NUtilVector<ConfigVariable>& variables = GetConfigVarSet(section).variables;
	return index >= 0 && index < (int)variables.count ? variables[index].name : NHashedString();
}

int NConfigFile::GetVariableType(NHashedString const& section, NHashedString const& name)
{
	// TYPE_NONE for a name that was not registered.
	return GetConfigVar(section, name).type;
}

NConfigFile::ConfigValue NConfigFile::ValueOf(NHashedString const& section, NHashedString const& name,
                                              int type)
{
	const ConfigVariable& variable = GetConfigVar(section, name);
	// The types must match because the value is a union: reading an integer preference as a float
	// gives 0, not the integer's bits taken as a float.
	return variable.type == type ? variable.Current() : ConfigValue::Empty(type);
}

int NConfigFile::GetVariableValue_Int(NHashedString const& section, NHashedString const& name)
{
	return ValueOf(section, name, TYPE_INT).intValue;
}

float NConfigFile::GetVariableValue_Float(NHashedString const& section, NHashedString const& name)
{
	return ValueOf(section, name, TYPE_FLOAT).floatValue;
}

bool NConfigFile::GetVariableValue_Bool(NHashedString const& section, NHashedString const& name)
{
	return ValueOf(section, name, TYPE_BOOL).boolValue;
}

NHashedString NConfigFile::GetVariableValue_String(NHashedString const& section, NHashedString const& name)
{
	return ValueOf(section, name, TYPE_NAME).Name();
}

NVec4 NConfigFile::GetVariableValue_Vector(NHashedString const& section, NHashedString const& name)
{
	return ValueOf(section, name, TYPE_VECTOR).Vector();
}

void NConfigFile::GetInstrumented(NHashedString const& section, NHashedString const& name, float& step,
                                  float& minimum, float& maximum, float& defaultValue, float& current)
{
	ConfigVariable& variable = GetConfigVar(section, name);
	// Marks the variable even when no range was given; step, minimum and maximum are then 0.
	variable.instrumented = true;
	step = variable.sliderStep.floatValue;
	minimum = variable.sliderMin.floatValue;
	maximum = variable.sliderMax.floatValue;
	defaultValue = variable.defaultValue.AsFloat(variable.type);
	current = variable.Current().AsFloat(variable.type);
}

void NConfigFile::GetVariableString(NHashedString const& section, NHashedString const& name, NString& text,
                                    bool withSection)
{
	// Gives "Section.Name: value" with the section and a line indented by four spaces without it.
	text = GetConfigVar(section, name).GetText(withSection ? Text("%s.", section.getString()) : "    ");
}

void NConfigFile::GetVariableList(NHashedString const& section, NUtilVector<NString>& list)
{
	for (const ConfigVariable& variable : GetConfigVarSet(section).variables)
	{
		list.push(variable.GetText("    "));
	}
}

void NConfigFile::GetDeltaList(NUtilVector<NString>& list) const
{
	for (const ConfigVariableSet& set : sets)
	{
		for (const ConfigVariable& variable : set.variables)
		{
			// Untyped entries drop out here, since Differs is false for a type it does not know.
			if (variable.DiffersFromDefault())
			{
				list.push(variable.GetText(Text("%s.", set.name.getString())));
			}
		}
	}
}

template <class Action> void NConfigFile::ForEachVariable(NHashedString const& section, Action action)
{
	// The index is found once and used for the whole walk, so a callback may add sections but must
	// not clear the list. Variables it appends to this section are visited too, as the count is
	// read again each time.
	unsigned int set = SetIndex(section);
	// By index: a callback may register or look up variables, which moves the lists.
	for (unsigned int i = 0; i < sets[set].variables.count; i++)
	{
		action(sets[set].variables[i]);
	}
}

template <class Action>
bool NConfigFile::ForEachRegistered(NHashedString const& section, NHashedString const& name, Action action)
{
	bool found = false;
	ForEachVariable(section,
	                [&](ConfigVariable& variable)
	                {
		                if (variable.name == name && variable.IsRegistered())
		                {
			                // The name and type are read before the action, whose callback may
			                // move the list and leave this reference dangling; nothing may use the
			                // variable after it.
			                found = true;
			                action(variable);
		                }
	                });
	return found;
}

bool NConfigFile::SetVariableValue(NHashedString const& section, NHashedString const& name, const char* text)
{
	// These two words, in any case, are reserved for every type, so a name preference cannot be
	// set to "default" as a value.
	if (strcasecmp(text, "def") == 0 || strcasecmp(text, "default") == 0)
	{
		return SetVariableDefault(section, name);
	}
	return ForEachRegistered(section, name, [text](ConfigVariable& variable) { variable.SetFromText(text); });
}

bool NConfigFile::SetVariableDefault(NHashedString const& section, NHashedString const& name)
{
	return ForEachRegistered(section, name, [](ConfigVariable& variable) { variable.RestoreDefault(); });
}

void NConfigFile::SetAllDefault(NHashedString const& section)
{
	// Harmless for untyped entries, which have neither a field to write nor a callback to run.
	ForEachVariable(section, [](ConfigVariable& variable) { variable.RestoreDefault(); });
}

bool NConfigFile::LoadConfigFile(const char* path)
{
	FILE* file = fopen(path, "rb");
	// Only a missing file is created. One that exists but cannot be opened falls through to the
	// log below, so it is not overwritten here.
	if (!file && errno == ENOENT)
	{
		// First start: the defaults, as the callbacks left them, are written at once.
		return SaveConfigFile(path);
	}
	const char* refusal = nullptr;
	// When the open failed, ReadFile is skipped and errno still holds the reason for it.
	bool read = file && ReadFile(file, refusal);
	// Taken before fclose, which may change errno.
	const int error = errno;
	if (file)
	{
		fclose(file);
	}
	// A refusal means the contents were judged unusable, and the file is set aside; a plain read
	// failure says nothing about the contents, so the file stays in place.
	if (refusal)
	{
		// Kept aside before anything can overwrite it at exit.
		SetAsideRefusedFile(path, "preference file", refusal, "the default preferences stay in force");
	}
	else if (!read)
	{
		NLogger::Log(
		    Text("NConfigFile: %s could not be read (%s); it is left as it is", path, strerror(error)));
	}
	return read;
}

namespace
{
// The first byte that plain text never holds, a control character other than the tab and the line
// ends, before the NUL where the reader stops; -1 when there is none.
int FirstBinaryByte(const char* text, int length)
{
	for (int i = 0; i < length && text[i] != 0; i++)
	{
		// Unsigned, so that bytes of 0x80 and above, as in UTF-8 text, do not turn negative and
		// count as control characters.
		const unsigned char c = (unsigned char)text[i];
		if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
		{
			return i;
		}
	}
	return -1;
}
} // namespace

bool NConfigFile::ReadFile(FILE* file, const char*& refusal)
{
	// A folder opens for reading too, but reading it gives nothing but errors.
	struct stat info;
	const bool measured = fstat(fileno(file), &info) == 0;
	if (measured && S_ISDIR(info.st_mode))
	{
		// Set by hand so that the caller's log line names the real reason.
		errno = EISDIR;
		return false;
	}
	// Tested before reading, so that an oversized file is never brought into memory. If the size
	// could not be had, reading goes ahead without this test.
	if (measured && info.st_size > NINIFileParser::MAX_TEXT_BYTES)
	{
		refusal = Text("its %lld bytes are more than the %d a preference file may hold",
		               (long long)info.st_size, NINIFileParser::MAX_TEXT_BYTES);
		return false;
	}
	char* text = nullptr;
	int length = ReadFileToBuffer(file, text);
	// The length alone cannot tell a short file from a failed read, so the stream's error flag
	// decides.
	bool read = !ferror(file);
	const int binary = read ? FirstBinaryByte(text, length) : -1;
	if (binary >= 0)
	{
		refusal = Text("it is not text: byte %d is 0x%02x", binary, (unsigned char)text[binary]);
		read = false;
	}
	if (read)
	{
		NINIFileParser parser;
		// Parsed only after the whole text has passed the checks, so a refused file changes no
		// preference. The parser hands entries to LoadConfigVar with this object as context.
		parser.ParseINIFileText(text, length, LoadConfigVar, this);
	}
	delete[] text;
	return read;
}

void NConfigFile::LoadConfigVar(const char* section, const char* name, const char* value, void* context)
{
	// The result is dropped: a line naming an unregistered preference is passed over, and the next
	// save does not write it back.
	static_cast<NConfigFile*>(context)->SetVariableValue(NHashedString(section), NHashedString(name), value);
}

bool NConfigFile::SaveConfigFile(const char* path) const
{
	NAtomicFile output;
	FILE* file = output.Open(path);
	if (file)
	{
		// Lines before the first header read back into the unnamed section, so it goes
		// first wherever it stands in the list.
		if (const ConfigVariableSet* unnamed = FindSet(NHashedString()))
		{
			unnamed->Write(file);
		}
		for (const ConfigVariableSet& set : sets)
		{
			if (set.name != NHashedString())
			{
				set.Write(file);
			}
		}
		// Success is reported only once Commit has succeeded; a failed open and a failed commit
		// both end at the log line below.
		if (output.Commit())
		{
			return true;
		}
	}
	NLogger::Log(Text("NConfigFile: could not save %s", path));
	return false;
}
