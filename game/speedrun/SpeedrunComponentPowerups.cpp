/*
 * Keeps the set of powerups the course grants and, while on a course, answers powerup questions
 * from that set instead of the player's own data. Presence of a key is what counts; the stored
 * value is not read. Names are matched by ReplacesData, on which the other data hooks build.
 */
#include "SpeedrunComponent.h"

#include <cstring>
#include <strings.h>

#include "NMath.h"

// The course's equipment, and its answers to the player's powerup questions and data hooks.

namespace
{
// Eight characters of prefix and eight of hexadecimal number: "Powerup_0000001f" asks for powerup
// 31.
constexpr size_t REPLACED_NAME_LENGTH = 16;
constexpr const char* REPLACED_PREFIX = "Powerup_";
constexpr size_t REPLACED_PREFIX_LENGTH = 8;
} // namespace

void SpeedrunComponent::GrantEquipment(const NString& text)
{
	equipment[(uint32_t)atox(text.GetText())] = true;
}

void SpeedrunComponent::ClearEquipment()
{
	equipment.clear();
}

// Off course the result stays as the caller set it.
void SpeedrunComponent::OverridePowerup(bool& result, uint32_t powerup) const
{
	if (onCourse)
	{
		result = equipment.find(powerup) != nullptr;
	}
}

bool SpeedrunComponent::ReplacesData(NHashedString name) const
{
	const char* text = name.getString();
	return onCourse && text && strlen(text) == REPLACED_NAME_LENGTH &&
	       strncasecmp(text, REPLACED_PREFIX, REPLACED_PREFIX_LENGTH) == 0;
}

bool SpeedrunComponent::ReplacesDataWith(NHashedString name) const
{
	if (!ReplacesData(name))
	{
		return false;
	}
	// ReplacesData has checked the length, so skipping the prefix stays inside the text.
	return equipment.find((uint32_t)atox(name.getString() + REPLACED_PREFIX_LENGTH)) != nullptr;
}

// True even for a powerup the course did not grant; GetData then answers false as its value.
bool SpeedrunComponent::HasData(NHashedString name) const
{
	return ReplacesData(name);
}

bool SpeedrunComponent::GetData(NHashedString name, GenericData& out) const
{
	if (!ReplacesData(name))
	{
		return false;
	}
	out = GenericData::FromBool(ReplacesDataWith(name));
	return true;
}

bool SpeedrunComponent::SetData(NHashedString, const GenericData&) const
{
	return false;
}

bool SpeedrunComponent::IncData(NHashedString, const GenericData&) const
{
	return false;
}

bool SpeedrunComponent::DecData(NHashedString, const GenericData&) const
{
	return false;
}
