/*
 * Writes the component's state into a save node and restores it. The run's fields are pairs on the
 * node itself, while equipment and course results are child nodes told apart by name. The recorded
 * samples are not in the node: CollateRun puts them in the "Temp Ghost" file, and RestoreRun reads
 * them from there. A change to a key or number format must be made on both sides.
 */
#include "SpeedrunComponent.h"

#include <cmath>
#include <cstdlib>

#include "NDefFileNode.h"
#include "NMath.h"
#include "NStringMgr.h"

// The save node "Speedrun": the run in progress while on a course, and every course's result.

namespace
{
struct Keys
{
	NHashedString onCourse{"OnCourse"};
	NHashedString timerActive{"TimerActive"};
	NHashedString elapsed{"Elapsed"};
	NHashedString sessionGUID{"SessionGUID"};
	NHashedString deaths{"Deaths"};
	NHashedString savedTime{"SavedTime"};
	NHashedString courseId{"CourseID"};
	NHashedString lastEvent{"LastEvent"};
	NHashedString equipment{"Equipment"};
	NHashedString powerup{"Powerup"};
	NHashedString result{"Result"};
	NHashedString collectables{"Collectables"};
};

// Built once on first use, so the writing and reading sides share the same keys.
const Keys& SaveKeys()
{
	static const Keys keys;
	return keys;
}

// The map's insert takes the value first and the key second.
void Put(NDefFileNode& node, NHashedString key, const char* text)
{
	node.Pairs.insert(NString(text), key);
}

// A time a save gives: a text that is no number, or one that is not finite, reads as the fallback,
// and so does a negative one where times only count up.
float ReadTime(const NDefFileNode& node, NHashedString key, float fallback, bool nonNegative)
{
	// strtof, which saturates, rather than a narrowing of a double that may not fit.
	const float time = std::strtof(node.GetKeyValue(key).GetText(), nullptr);
	// "1e999" saturates to infinity and is caught here together with "nan"; "-3" is refused only
	// where nonNegative is set.
	if (!std::isfinite(time) || (nonNegative && time < 0.0f))
	{
		return fallback;
	}
	return time;
}

// A hash without text gives an empty string, since null must not reach a %s conversion.
const char* CourseText(NHashedString course)
{
	const char* text = course.getString();
	return text ? text : "";
}
} // namespace

NHashedString SpeedrunComponent::GetSerialDataTag()
{
	static const NHashedString Tag("Speedrun");
	return Tag;
}

void SpeedrunComponent::CollateSerialData(NDefFileNode& node)
{
	if (onCourse)
	{
		CollateRun(node);
	}
	const Keys& keys = SaveKeys();
	// Results are written off course too, so they outlive the run.
	for (auto* entry = results.first(); entry; entry = entry->next())
	{
		const SpeedrunResult& result = entry->entry.value;
		NDefFileNode& child = node.AddChild();
		child.Name = keys.result;
		Put(child, keys.courseId, Text("%s", CourseText(entry->nodeKey())));
		Put(child, keys.elapsed, Text("%f", result.time));
		Put(child, keys.deaths, Text("%d", result.deaths));
		Put(child, keys.collectables, Text("%d", result.collectables));
	}
}

void SpeedrunComponent::CollateRun(NDefFileNode& node)
{
	const Keys& keys = SaveKeys();
	Put(node, keys.onCourse, "true");
	Put(node, keys.timerActive, timerActive ? "true" : "false");
	Put(node, keys.elapsed, Text("%f", elapsed));
	Put(node, keys.sessionGUID, Text("%08x", sessionGUID));
	Put(node, keys.deaths, Text("%d", deaths));
	Put(node, keys.savedTime, Text("%f", savedTime));
	Put(node, keys.courseId, CourseText(courseId));
	for (auto* powerup = equipment.first(); powerup; powerup = powerup->next())
	{
		NDefFileNode& child = node.AddChild();
		child.Name = keys.equipment;
		// Eight hexadecimal digits, read back with atox: powerup 31 is written as "0000001f".
		Put(child, keys.powerup, Text("%08x", powerup->nodeKey()));
	}
	Put(node, keys.lastEvent, Text("%d", playbackCursor));
	// Collecting save data therefore also writes to disk, replacing the previous temporary ghost.
	SaveGhost(NHashedString("Temp Ghost"));
}

void SpeedrunComponent::ApplyDefinitionData(const NDefFileNode& node)
{
	NSerialComponent::ApplyDefinitionData(node);
	const Keys& keys = SaveKeys();
	// The key's presence alone marks a saved run, because CollateRun, which writes it, is called
	// only on a course.
	if (node.Pairs.exists(keys.onCourse))
	{
		RestoreRun(node);
	}
	for (const NDefFileNode& result : node.Children)
	{
		if (result.Name == keys.result)
		{
			RestoreResult(result);
		}
	}
}

void SpeedrunComponent::RestoreRun(const NDefFileNode& node)
{
	const Keys& keys = SaveKeys();
	// Keeps CommitSpeedrunTime from uploading a run that was continued from a save.
	unbrokenRun = false;
	onCourse = true;
	timerActive = node.GetKeyValue(keys.timerActive) ^ "true";
	elapsed = ReadTime(node, keys.elapsed, 0.0f, true);
	sessionGUID = (uint32_t)atox(node.GetKeyValue(keys.sessionGUID).GetText());
	deaths = node.GetKeyValue(keys.deaths).GetInt();
	if (node.Pairs.exists(keys.savedTime))
	{
		// Negative values are let through because -1 stands for no known board time; a save
		// without the key leaves savedTime unchanged.
		savedTime = ReadTime(node, keys.savedTime, -1.0f, false);
	}
	courseId = NHashedString(node.GetKeyValue(keys.courseId).GetText());
	for (const NDefFileNode& child : node.Children)
	{
		if (child.Name == keys.equipment)
		{
			equipment[(uint32_t)atox(child.GetKeyValue(keys.powerup).GetText())] = true;
		}
	}
	if (!ghost)
	{
		CreateGhost();
	}
	// Samples already in memory win over the file, so a restore during play does not replace them.
	if (recordedSamples.count == 0)
	{
		LoadGhost(NHashedString("Temp Ghost"), true);
	}
	// With no playback samples SetUpGhost hides the ghost until LoadGhost fills them again.
	playbackSamples.clear();
}

void SpeedrunComponent::RestoreResult(const NDefFileNode& result)
{
	const Keys& keys = SaveKeys();
	SpeedrunResult stored;
	stored.time = ReadTime(result, keys.elapsed, 0.0f, true);
	stored.deaths = result.GetKeyValue(keys.deaths).GetInt();
	stored.collectables = result.GetKeyValue(keys.collectables).GetInt();
	// Replaces any entry for the course outright, even a faster one, unlike KeepLowerResult.
	results[NHashedString(result.GetKeyValue(keys.courseId).GetText())] = stored;
}
