#include "TunerBallMaterial.h"

#include <array>
#include <cmath>

#include "NBaseGame.h"

namespace
{
// Table steps per radian: 256 / (2 pi) as a float.
constexpr float STEPS_PER_RADIAN = 40.743664f;
// The horizontal swing starts a quarter turn on and then three quarters more: one whole turn.
constexpr float X_PHASE = 4.712389f + 1.5707964f;

using SineTable = std::array<float, TunerBallMaterial::TABLE_SIZE>;

// sin(2 pi i / 256), to six decimals.
SineTable MakeTable()
{
	SineTable table{};
	for (int i = 0; i < TunerBallMaterial::TABLE_SIZE; ++i)
		table[(size_t)i] = (float)(std::round(std::sin(2.0 * M_PI * i / TunerBallMaterial::TABLE_SIZE) * 1e6) / 1e6);
	return table;
}

const SineTable& Table()
{
	static const SineTable table = MakeTable();
	return table;
}

float EngineTime()
{
	const NBaseGame* game = NBaseGame::GetRunningInstance();
	return game ? game->engineTime : 0.0f;
}
} // namespace

float TunerBallMaterial::TableSine(float angle)
{
	const double steps = (double)(angle * STEPS_PER_RADIAN);
	if (!std::isfinite(steps))
		return Table()[0];
	// Reduced in double: an int would overflow after some months of engine time, and a truncated
	// negative step would index below the table.
	const double whole = std::floor(steps);
	const double along = steps - whole;
	double index = std::fmod(whole, (double)TABLE_SIZE);
	if (index < 0.0)
		index += TABLE_SIZE;
	const int low = (int)index % TABLE_SIZE;
	const int high = (low + 1) % TABLE_SIZE;
	return (float)((1.0 - along) * Table()[(size_t)low] + along * Table()[(size_t)high]);
}

NVec3 TunerBallMaterial::Corner(float engineTime)
{
	const float y = 120.0f + 46.0f * TableSine(engineTime * 3.0f + 0.0f);
	const float x = 184.0f + 14.0f * TableSine(engineTime * 3.0f * 2.0f + X_PHASE);
	return NVec3(x, y, 0.0f);
}

void TunerBallMaterial::Tick_CalcUpdate(float, unsigned char mask)
{
	if (mask & NTickGroup_Engine)
		position = Corner(EngineTime());
}
