#pragma once

#include "NHashedString.h"
#include "NString.h"
#include "NUtilVector.h"
#include "NVec4.h"

#include <cstdio>

// The preferences: typed variables in named sections, each bound to a field of the
// object that registered it, with a default, an optional change callback and, for
// sliders, a range. Reads and writes "Config.ini". Sections and variables are never
// removed while the application runs; every operation that names a section adds it when
// it is new.
class NConfigFile
{
public:
	class ConfigValue;
	class ConfigVariable;
	class ConfigVariableSet;

	// Run after every change of a variable's value made through this object.
	typedef void (*Callback)();

	enum VariableType
	{
		TYPE_NONE = 0, // an entry a lookup made for a name nobody registered
		TYPE_INT = 1,
		TYPE_FLOAT = 2,
		TYPE_BOOL = 3,
		TYPE_NAME = 4,
		TYPE_VECTOR = 5,
	};

	NConfigFile();
	~NConfigFile();
	NConfigFile(const NConfigFile&) = delete;
	NConfigFile& operator=(const NConfigFile&) = delete;

	// Each appends a variable (a name registered twice gives two entries), writes the
	// default into the field and runs the callback at once. The field must outlive the file.
	void RegisterConfigVariable(NHashedString const& section, NHashedString const& name, int* field,
	                            int defaultValue, Callback callback = nullptr);
	void RegisterConfigVariable(NHashedString const& section, NHashedString const& name, float* field,
	                            float defaultValue, Callback callback = nullptr);
	void RegisterConfigVariable(NHashedString const& section, NHashedString const& name, bool* field,
	                            bool defaultValue, Callback callback = nullptr);
	void RegisterConfigVariable(NHashedString const& section, NHashedString const& name, NHashedString* field,
	                            NHashedString defaultValue, Callback callback = nullptr);
	void RegisterConfigVariable(NHashedString const& section, NHashedString const& name, NVec4* field,
	                            NVec4 defaultValue, Callback callback = nullptr);
	void InstrumentForSlider(NHashedString const& section, NHashedString const& name, float step,
	                         float minimum, float maximum);

	// Both add what they do not find; the references stay valid until the next addition.
	ConfigVariableSet& GetConfigVarSet(NHashedString const& section);
	ConfigVariable& GetConfigVar(NHashedString const& section, NHashedString const& name);

	int GetNumSections() const;
	// The null name for an index outside the list.
	NHashedString GetSectionName(int index) const;
	void GetSectionList(NUtilVector<NString>& list) const;
	int GetNumVariables(NHashedString const& section);
	NHashedString GetVariableName(NHashedString const& section, int index);
	int GetVariableType(NHashedString const& section, NHashedString const& name);

	// The first variable of the name; zero values when it is not registered with that type.
	int GetVariableValue_Int(NHashedString const& section, NHashedString const& name);
	float GetVariableValue_Float(NHashedString const& section, NHashedString const& name);
	bool GetVariableValue_Bool(NHashedString const& section, NHashedString const& name);
	NHashedString GetVariableValue_String(NHashedString const& section, NHashedString const& name);
	NVec4 GetVariableValue_Vector(NHashedString const& section, NHashedString const& name);
	// The slider range, the default and the current value as floats; marks the variable instrumented.
	void GetInstrumented(NHashedString const& section, NHashedString const& name, float& step, float& minimum,
	                     float& maximum, float& defaultValue, float& current);

	// The console's line for a variable: "Section." or four blanks, then "Name: value",
	// then "* (default: value)" when the value differs from the default.
	void GetVariableString(NHashedString const& section, NHashedString const& name, NString& text,
	                       bool withSection);
	void GetVariableList(NHashedString const& section, NUtilVector<NString>& list);
	// The line of every variable whose value differs from its default, with its section.
	void GetDeltaList(NUtilVector<NString>& list) const;

	// Parses the text into every registered variable of the name and runs each callback;
	// "def" or "default" restores the default. False when no variable has the name.
	bool SetVariableValue(NHashedString const& section, NHashedString const& name, const char* text);
	bool SetVariableDefault(NHashedString const& section, NHashedString const& name);
	void SetAllDefault(NHashedString const& section);

	// Reads the file, running callbacks line by line; writes the current values when there
	// is no file yet. A file that is there but cannot be read is logged and left as it is
	// (false). A file larger than NINIFileParser::MAX_TEXT_BYTES, or holding control characters
	// before a NUL, is refused whole before anything of it is applied, and set aside as
	// "<path>.bad" (false).
	bool LoadConfigFile(const char* path);
	// Replaces the file whole or not at all; a failure is logged (false).
	bool SaveConfigFile(const char* path) const;
	// Empties the object as at process start, for the shut-down once the file is saved: the
	// fields are the going application's and the names are ids of the table that goes with it.
	void Clear();
	// The INI parser's entry callback; context is the NConfigFile.
	static void LoadConfigVar(const char* section, const char* name, const char* value, void* context);

private:
	NUtilVector<ConfigVariableSet> sets;

	void Register(NHashedString const& section, ConfigVariable const& variable);
	const ConfigVariableSet* FindSet(NHashedString const& section) const;
	unsigned int SetIndex(NHashedString const& section);
	ConfigValue ValueOf(NHashedString const& section, NHashedString const& name, int type);
	template <class Action> void ForEachVariable(NHashedString const& section, Action action);
	template <class Action>
	bool ForEachRegistered(NHashedString const& section, NHashedString const& name, Action action);
	bool ReadFile(FILE* file, const char*& refusal);
};
