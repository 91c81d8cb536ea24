/*
 * Lets the console show, change, reset and list the variables of the preferences file. Each
 * command reads its arguments by position, with the section optional where a single variable is
 * named, and passes them to PrefsFile. The outcome goes to the console, through ReportNotFound for
 * an unknown variable and LogLines for lists; a successful change logs nothing here. The language
 * command stands apart, as it sets a field of the game directly.
 */
#include "NBaseGame.h"

#include <strings.h>

#include "ConfigVariableSet.h"
#include "NConfigFile.h"
#include "NStringMgr.h"

// The console commands that read and change the preferences.
namespace
{
NGameConsole& Console()
{
	return NBaseGame::GetInstance()->console;
}

void LogLines(const char* heading, const NUtilVector<NString>& lines)
{
	Console().ConsoleLog(heading);
	// The heading is already out, so an empty list still shows that the command ran.
	for (const NString& line : lines)
	{
		Console().ConsoleLog(line.GetText());
	}
}

// The lines that name a variable: with a section when the line gave one.
void ReportNotFound(NUtilVector<char*>& tokens, bool withSection)
{
	// Reads tokens[2] when withSection is true and tokens[1] otherwise, so callers must have
	// checked the count for the form they report.
	Console().ConsoleLog(withSection ? Text("variable \"[%s].%s\" not found", tokens[1], tokens[2])
	                                 : Text("variable \"%s\" not found", tokens[1]));
}

void SetValue(NUtilVector<char*>& tokens)
{
	NConfigFile& prefs = NBaseGame::PrefsFile;
	// The count decides the form: "set a b 1" has four words, so a is the section; "set b 1" has
	// three, so the section is the empty name. Words past the fourth are ignored.
	if (tokens.count > 3)
	{
		if (!prefs.SetVariableValue(NHashedString(tokens[1]), NHashedString(tokens[2]), tokens[3]))
			ReportNotFound(tokens, true);
	}
	else if (tokens.count == 3)
	{
		if (!prefs.SetVariableValue(NHashedString(), NHashedString(tokens[1]), tokens[2]))
			ReportNotFound(tokens, false);
	}
	else
	{
		Console().ConsoleLog("\"set\" command requires optional section name and variable name and value");
	}
}

void SetDefault(NUtilVector<char*>& tokens)
{
	NConfigFile& prefs = NBaseGame::PrefsFile;
	// One word fewer than for setting, as no value follows: "reset a b" names section a, "reset b"
	// none.
	if (tokens.count > 2)
	{
		if (!prefs.SetVariableDefault(NHashedString(tokens[1]), NHashedString(tokens[2])))
			ReportNotFound(tokens, true);
	}
	else if (tokens.count == 2)
	{
		if (!prefs.SetVariableDefault(NHashedString(), NHashedString(tokens[1])))
			ReportNotFound(tokens, false);
	}
	else
	{
		Console().ConsoleLog(Text("\"%s\" command requires variable name", tokens[0]));
	}
}

void SetAllDefault(NUtilVector<char*>& tokens)
{
	if (tokens.count > 1)
		NBaseGame::PrefsFile.SetAllDefault(NHashedString(tokens[1]));
	else
		Console().ConsoleLog(Text("\"%s\" command requires section name", tokens[0]));
}
} // namespace

void NBaseGame::CC_SetConfig(NUtilVector<char*>& tokens, void*)
{
	const char* command = tokens[0];
	// The typed word picks the action, compared without regard to case, so "SET" works like "set".
	if (strcasecmp(command, "set") == 0)
		SetValue(tokens);
	else if (strcasecmp(command, "unset") == 0 || strcasecmp(command, "reset") == 0)
		SetDefault(tokens);
	else if (strcasecmp(command, "unsetall") == 0 || strcasecmp(command, "resetall") == 0)
		SetAllDefault(tokens);
}

// A lookup only: the variable keeps its value, and its line shows whether that is the default.
void NBaseGame::CC_ShowConfig(NUtilVector<char*>& tokens, void*)
{
	if (tokens.count < 2)
	{
		Console().ConsoleLog(Text("\"%s\" command requires variable name", tokens[0]));
		return;
	}
	const bool withSection = tokens.count > 2;
	const NHashedString section = withSection ? NHashedString(tokens[1]) : NHashedString();
	// With "show a b" the variable is the word at index 2, with "show b" the one at index 1.
	const NHashedString name(tokens[withSection ? 2 : 1]);
	const NConfigFile::ConfigVariable* variable = PrefsFile.GetConfigVarSet(section).Find(name);
	// A variable can be present in the set without being registered; it is reported as not found,
	// just like a missing one.
	if (!variable || !variable->IsRegistered())
	{
		ReportNotFound(tokens, withSection);
		return;
	}
	NString line;
	PrefsFile.GetVariableString(section, name, line, false);
	Console().ConsoleLog(line.GetText());
}

void NBaseGame::CC_ListConfig(NUtilVector<char*>& tokens, void*)
{
	const NHashedString section = tokens.count > 1 ? NHashedString(tokens[1]) : NHashedString();
	NUtilVector<NString> lines;
	PrefsFile.GetVariableList(section, lines);
	// A list asked for without a section is headed with the word NULL in place of a name.
	LogLines(Text("Variables in config section [%s] are:", tokens.count > 1 ? section.getString() : "NULL"),
	         lines);
}

void NBaseGame::CC_ListConfigSections(NUtilVector<char*>&, void*)
{
	NUtilVector<NString> lines;
	PrefsFile.GetSectionList(lines);
	LogLines("Config sections are:", lines);
}

void NBaseGame::CC_ListConfigDeltas(NUtilVector<char*>&, void*)
{
	NUtilVector<NString> lines;
	PrefsFile.GetDeltaList(lines);
	LogLines("Config deltas are:", lines);
}

// The field changes without the preference's callback, then what the callback does follows.
void NBaseGame::CC_SetLanguage(NUtilVector<char*>& tokens, void*)
{
	GetInstance()->Language = NHashedString(tokens.count > 1 ? tokens[1] : "");
	// The callback takes no argument, so the new language must already be stored when it runs.
	ConfigCallback_Language();
}
