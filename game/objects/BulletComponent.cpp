/*
 * Fires bullets from timed streams. ApplyDefinitionData fills the list through ReadStream; each
 * game step RunStream counts a stream's timer down and calls Fire for every shot due, and Fire
 * builds the bullet and has Aim place it. Building a bullet can end the emitter, so after each
 * shot RunStream checks that the emitter still stands, and a false answer stops the whole step
 * without touching the component again.
 */
#include "BulletComponent.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "DefinitionNames.h"
#include "GenericData.h"
#include "HalcEntity.h"
#include "NBaseGame.h"
#include "NDataComponent.h"
#include "NDefinitionApplicator.h"
#include "NEntityFactory.h"
#include "NLogger.h"
#include "NSpatialComponent.h"
#include "NStringMgr.h"

namespace
{
const float DegreesToRadians = 0.017453292f;

const NHashedString& BulletDefinition()
{
	static const NHashedString name("Bullet.ndd");
	return name;
}

float ReadDecimal(const NDefFileNode& node, const char* key)
{
	return static_cast<float>(std::strtod(node.GetKeyValue(NHashedString(key)).GetText(), nullptr));
}

int32_t ReadWhole(const NDefFileNode& node, const char* key)
{
	// A long may be wider than 32 bits, so the value is clamped before the cast: 3000000000 then
	// gives 2147483647 rather than a wrapped negative number.
	const long value = std::strtol(node.GetKeyValue(NHashedString(key)).GetText(), nullptr, 10);
	return static_cast<int32_t>(std::clamp<long>(value, INT_MIN, INT_MAX));
}
} // namespace

void BulletComponent::ApplyDefinitionData(const NDefFileNode& node)
{
	static const NHashedString StreamName("Stream");
	NSerialComponent::ApplyDefinitionData(node);
	for (const NDefFileNode& child : node.Children)
	{
		if (child.Name != StreamName)
		{
			continue;
		}
		Stream stream;
		if (ReadStream(child, stream))
		{
			streams.push(stream);
			continue;
		}
		NLogger::Log(Text("BulletComponent: a stream of %s is refused: its Rate must be above 0 and its Rate, "
		                  "Phase, Speed, Angle and Gravity finite",
		                  DefinitionNames::Holding(node)));
	}
}

bool BulletComponent::ReadStream(const NDefFileNode& node, Stream& stream)
{
	stream.rate = ReadDecimal(node, "Rate");
	stream.phase = ReadDecimal(node, "Phase");
	stream.speed = ReadDecimal(node, "Speed");
	stream.angle = ReadDecimal(node, "Angle");
	stream.gravity = ReadDecimal(node, "Gravity");
	stream.bounces = ReadWhole(node, "Bounces");
	// A Phase of 0 makes the first shot due in the first step that runs; a negative one makes
	// several due at once if it exceeds the Rate in size.
	stream.timer = stream.phase;
	const bool finite = std::isfinite(stream.rate) && std::isfinite(stream.phase) && std::isfinite(stream.speed) &&
	                    std::isfinite(stream.angle) && std::isfinite(stream.gravity);
	// A missing Rate reads as 0 and so is refused here.
	return finite && stream.rate > 0.0f;
}

NHashedString BulletComponent::GetSerialDataTag()
{
	static const NHashedString Tag("Bullet");
	return Tag;
}

void BulletComponent::CollateSerialData(NDefFileNode&) {}

void BulletComponent::Tick_CalcUpdate(float time, unsigned char group)
{
	// While the emitter has no spatial component the timers stand still, so no shots pile up for
	// its return.
	if (!(group & NTickGroup_Game) || streams.count == 0 || Resolve<NSpatialComponent>(this) == nullptr)
	{
		return;
	}
	for (unsigned int i = 0; i < streams.count; ++i)
	{
		if (!RunStream(i, time))
		{
			return;
		}
	}
}

void BulletComponent::Tick_CommitUpdate(float, unsigned char) {}

bool BulletComponent::RunStream(unsigned int index, float time)
{
	// Taken before the first shot, since this may be deleted during Fire; the handle then resolves
	// to null, where reading a member would touch freed memory.
	const NHandle self = GetHandle();
	streams[index].timer -= time;
	// With a Rate of 0.5, a timer of 0.2 and a step of 1.0, the timer goes to -0.8, then -0.3 and
	// 0.2: two shots, neither moved ahead for its lateness.
	for (int shot = 0; streams[index].timer <= 0.0f; ++shot)
	{
		Stream& stream = streams[index];
		if (shot == MaxShotsPerStep)
		{
			// Into (0, Rate], where the dropped shots would have left it.
			stream.timer = std::fmod(stream.timer, stream.rate) + stream.rate;
			break;
		}
		// Advanced before firing, because the stream may no longer exist once Fire returns.
		stream.timer += stream.rate;
		Fire(stream);
		if (static_cast<NRTTIBase*>(self) == nullptr || Resolve<NSpatialComponent>(this) == nullptr)
		{
			return false;
		}
	}
	return true;
}

void BulletComponent::Fire(const Stream& stream)
{
	static const NHashedString Bounces("Bounces");
	NBaseGame* game = NBaseGame::GetRunningInstance();
	// Checked before anything is allocated. The timer has already moved on, so a refused shot is
	// lost, not delayed.
	if (game == nullptr || !NEntityFactory::AllowEntityCreation(BulletDefinition()))
	{
		return;
	}
	HalcEntity* bullet = new HalcEntity();
	NDefinitionApplicator::ApplyDefinition(bullet, BulletDefinition());
	NEntityFactory::PostBuildEntity(bullet, BulletDefinition(), NHandle());
	NSpatialComponent* spatial = bullet->AddComponent<NSpatialComponent>();
	NDataComponent* data = bullet->AddComponent<NDataComponent>();
	data->CreateMappedValue(Bounces);
	data->SetValue(Bounces, GenericData::FromInt(stream.bounces));
	if (const NSpatialComponent* emitter = Resolve<NSpatialComponent>(this))
	{
		Aim(*spatial, *emitter, stream);
	}
	// The bullet is aimed and its "Bounces" set before this call, so whatever runs in it finds
	// them ready. From here on neither this component nor the stream is read, as the emitter may
	// be gone.
	game->GamePostBuildEntity(bullet, nullptr);
	game->dynamicEntities.push(bullet);
}

// The bullet keeps its own z, its z speed scaled by Speed, and the x and z of its acceleration.
void BulletComponent::Aim(NSpatialComponent& bullet, const NSpatialComponent& emitter, const Stream& stream)
{
	const float angle = stream.angle * DegreesToRadians;
	SpatialState& state = bullet.currentState;
	state.position.x = emitter.currentState.position.x;
	state.position.y = emitter.currentState.position.y;
	// Screen y grows downwards, hence the minus: Speed 100 at Angle 90 gives a velocity of about
	// (0, -100).
	state.velocity = NVec3(stream.speed * std::cos(angle), -stream.speed * std::sin(angle),
	                       stream.speed * state.velocity.z);
	state.acceleration.y = stream.gravity;
	bullet.Init();
}
