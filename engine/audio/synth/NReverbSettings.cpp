/*
 * Unpacks a reverb word by shifting and masking: 0x06414F80 gives delays of 100 and 20 ms, dry 1,
 * wet 8/15 and attenuation 0.
 */
#include "NReverbSettings.h"

namespace
{
uint32_t Field(uint32_t word, int shift, uint32_t mask)
{
	return (word >> shift) & mask;
}
} // namespace

bool NReverbSettings::FromWord(uint32_t word, NReverbSettings& settings)
{
	if (word >= 1u << 30)
		return false;
	settings.highDelay = (float)Field(word, 20, 0x3FF);
	settings.lowDelay = (float)Field(word, 12, 0xFF);
	settings.dry = (float)Field(word, 8, 0xF) / 15.0f;
	settings.wet = (float)Field(word, 4, 0xF) / 15.0f;
	settings.attenuation = (float)Field(word, 0, 0xF);
	return true;
}
