/*
 * Binds an NConfigFile to the fields of a test object and keeps a log of the callbacks it runs.
 * The constructor registers each field with its section, name and default, some with a callback.
 * The callbacks are static and take no argument, so they reach the object through the shared
 * pointer current and write what they find into calls. Each object remembers the one before it and
 * puts it back when destroyed, so nested objects must be destroyed in reverse order of
 * construction.
 */
#include "TestPrefs.h"

#include <cstdarg>
#include <cstdio>

TestPrefs* TestPrefs::current = nullptr;

// Sections and variables stand in the order the constructor registers them, so a change there
// needs the same change here.
const char* const TestPrefs::DefaultFile = "ShowInitialSetup: true\r\n"
                                           "Language: \r\n"
                                           "FOV: 75.000000\r\n"
                                           "DeadlockCheckTime: 10.000000\r\n"
                                           "\r\n"
                                           "[Video]\r\n"
                                           "WidthWindowed: 1024\r\n"
                                           "Fullscreen: true\r\n"
                                           "FXAA: 0\r\n"
                                           "Brightness: 0.000000\r\n"
                                           "BackgroundColor: 0.000000, 0.000000, 0.000000, 1.000000\r\n"
                                           "\r\n"
                                           "[Audio]\r\n"
                                           "MasterVolume: 0.700000\r\n";

TestPrefs::TestPrefs() : previous(current)
{
	// Set before the registrations, so a callback run from within one of them would already find
	// this object.
	current = this;
	const NHashedString unnamed;
	const NHashedString video("Video");
	const NHashedString audio("Audio");
	prefs.RegisterConfigVariable(unnamed, NHashedString("ShowInitialSetup"), &showInitialSetup, true);
	prefs.RegisterConfigVariable(unnamed, NHashedString("Language"), &language, NHashedString(""));
	prefs.RegisterConfigVariable(unnamed, NHashedString("FOV"), &fov, 75.0f, ConfigCallback_FOV);
	prefs.RegisterConfigVariable(unnamed, NHashedString("DeadlockCheckTime"), &deadlockCheckTime, 10.0f);
	prefs.RegisterConfigVariable(video, NHashedString("WidthWindowed"), &widthWindowed, 1024);
	prefs.RegisterConfigVariable(video, NHashedString("Fullscreen"), &fullscreen, true, ConfigCallback_Video);
	prefs.RegisterConfigVariable(video, NHashedString("FXAA"), &fxaa, 0, ConfigCallback_Video);
	prefs.RegisterConfigVariable(video, NHashedString("Brightness"), &brightness, 0.0f);
	prefs.RegisterConfigVariable(video, NHashedString("BackgroundColor"), &backgroundColor,
	                             NVec4(0, 0, 0, 1));
	prefs.RegisterConfigVariable(audio, NHashedString("MasterVolume"), &masterVolume, 0.7f,
	                             ConfigCallback_Audio);
	prefs.InstrumentForSlider(video, NHashedString("Brightness"), 0.05f, -1.0f, 1.0f);
	prefs.InstrumentForSlider(audio, NHashedString("MasterVolume"), 0.05f, 0.0f, 1.0f);
}

TestPrefs::~TestPrefs()
{
	current = previous;
}

std::vector<std::string> TestPrefs::Deltas() const
{
	NUtilVector<NString> list;
	prefs.GetDeltaList(list);
	std::vector<std::string> lines;
	for (const NString& line : list)
	{
		lines.push_back(line.GetText());
	}
	return lines;
}

void TestPrefs::Note(const char* format, ...)
{
	// vsnprintf cuts a longer note at 127 characters and still ends it with a null.
	char line[128];
	va_list args;
	va_start(args, format);
	vsnprintf(line, sizeof(line), format, args);
	va_end(args);
	calls.push_back(line);
}

void TestPrefs::ConfigCallback_FOV()
{
	// With %g a value of 75.0f is noted as "FOV 75", without trailing zeros.
	current->Note("FOV %g", current->fov);
}

void TestPrefs::ConfigCallback_Video()
{
	// The bool is promoted to int on its way through the variable arguments, so fullscreen on with
	// fxaa 0 is noted as "Video 1 0".
	current->Note("Video %d %d", current->fullscreen, current->fxaa);
}

void TestPrefs::ConfigCallback_Audio()
{
	current->Note("Audio %g", current->masterVolume);
}
