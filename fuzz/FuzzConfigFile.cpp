// libFuzzer target: any "Config.ini" must load into preferences of every type without
// fault, leave no NaN or infinity in a float, and render back as console text.

#include "FuzzFiles.h"
#include "NConfigFile.h"
#include "NStringMgr.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace
{
struct Fields
{
	int number = 0;
	float scale = 0;
	bool flag = false;
	NHashedString name;
	NVec4 colour;
};

void Register(NConfigFile& prefs, NHashedString const& section, Fields& fields)
{
	prefs.RegisterConfigVariable(section, NHashedString("Number"), &fields.number, 7);
	prefs.RegisterConfigVariable(section, NHashedString("Scale"), &fields.scale, 0.5f);
	prefs.RegisterConfigVariable(section, NHashedString("Flag"), &fields.flag, true);
	prefs.RegisterConfigVariable(section, NHashedString("Name"), &fields.name, NHashedString(""));
	prefs.RegisterConfigVariable(section, NHashedString("Colour"), &fields.colour, NVec4(0, 0, 0, 1));
	prefs.InstrumentForSlider(section, NHashedString("Scale"), 0.05f, 0.0f, 1.0f);
}

bool Finite(Fields const& fields)
{
	return std::isfinite(fields.scale) && std::isfinite(fields.colour.x) && std::isfinite(fields.colour.y) &&
	       std::isfinite(fields.colour.z) && std::isfinite(fields.colour.w);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	const std::string path = FuzzFiles::Write("Config.ini", data, size);
	Fields unnamed, video;
	{
		NConfigFile prefs;
		Register(prefs, NHashedString(), unnamed);
		Register(prefs, NHashedString("Video"), video);
		prefs.LoadConfigFile(path.c_str());
		if (!Finite(unnamed) || !Finite(video))
		{
			abort();
		}
		NUtilVector<NString> lines;
		prefs.GetDeltaList(lines);
		for (int i = 0; i < prefs.GetNumSections(); i++)
		{
			prefs.GetVariableList(prefs.GetSectionName(i), lines);
		}
	}
	// The console text is scratch text, released once per frame in the engine.
	NStringMgr::GetInstance()->update();
	return 0;
}
