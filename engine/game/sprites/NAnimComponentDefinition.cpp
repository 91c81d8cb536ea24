/*
 * Turns definition nodes into animation sequences, converting pixel rectangles to texture units by
 * dividing by the sprite's sheet size. ApplyDefinitionData gets that size, has ReadSequence build
 * each sequence and stores it by name, then starts the chosen one. Without a usable size the
 * timing and end nodes are still read, but no frames or modifiers. HACK_StripSheetFixup skips
 * definitions and fills the unnamed sequence by fractions of the sheet.
 */
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "NAnimComponent.h"
#include "NDefFileNodeIterator.h"
#include "NEntity.h"
#include "NLogger.h"
#include "NMath.h"
#include "NSpriteComponent.h"
#include "NStringMgr.h"

// Reading sequences from definitions and the strip-sheet set-up.

namespace
{
// A whole number as strtol reads it in base 10, 0 when missing, held to the int range so that
// the rectangle sums below cannot overflow.
long long ReadWhole(const NDefFileNode& node, const char* key)
{
	const long value = std::strtol(node.GetKeyValue(NHashedString(key)).GetText(), nullptr, 10);
	return std::clamp<long>(value, INT_MIN, INT_MAX);
}

float ReadDecimal(const NDefFileNode& node, const char* key)
{
	return (float)std::strtod(node.GetKeyValue(NHashedString(key)).GetText(), nullptr);
}

bool ReadTrue(const NDefFileNode& node, const char* key)
{
	return node.GetKeyValue(NHashedString(key)) ^ "true";
}

// The frames of one "Frame" node: max(DX, DY) steps of (W, H) from (X, Y), wrapping by DX across
// and DY down.
void AddFrames(const NDefFileNode& node, NVec2 sheet, NUtilVector<AnimFrame>& frames)
{
	const long long x = ReadWhole(node, "X"), y = ReadWhole(node, "Y");
	const long long w = ReadWhole(node, "W"), h = ReadWhole(node, "H");
	// A missing, zero or negative step count becomes 1, which keeps the remainders below defined
	// and yields at least one frame.
	const long long dx = std::max(1LL, ReadWhole(node, "DX")), dy = std::max(1LL, ReadWhole(node, "DY"));
	long long count = std::max(dx, dy);
	if (count > NAnimComponent::MaxFramesPerNode)
	{
		NLogger::Log(Text("NAnimComponent: a \"Frame\" asks for %lld frames; %d are made", count,
		                  NAnimComponent::MaxFramesPerNode));
		count = NAnimComponent::MaxFramesPerNode;
	}
	for (long long i = 0; i < count; ++i)
	{
		AnimFrame frame;
		// On a 256 by 64 sheet, W 64 with DX 4 gives u of 0, 0.25, 0.5 and 0.75. Both indices step
		// together: DX 4 with DY 2 makes four frames, at columns 0, 1, 2, 3 and rows 0, 1, 0, 1.
		frame.u = (float)(x + w * (i % dx)) / sheet.x;
		frame.v = (float)(y + h * (i % dy)) / sheet.y;
		frame.w = (float)w / sheet.x;
		frame.h = (float)h / sheet.y;
		frames.push(frame);
	}
}

AnimMod ReadMod(const NDefFileNode& node, NVec2 sheet)
{
	const float nx = ReadDecimal(node, "NX"), ny = ReadDecimal(node, "NY");
	// The facing normal has unit length or is zero, so with this one scaled as well, Dot compares
	// as the cosine of the angle between them.
	const float scale = NormalizeFactor(std::sqrt(nx * nx + ny * ny));
	AnimMod mod;
	mod.nx = nx * scale;
	mod.ny = ny * scale;
	mod.dot = ReadDecimal(node, "Dot");
	mod.ox = (float)ReadWhole(node, "OX") / sheet.x;
	mod.oy = (float)ReadWhole(node, "OY") / sheet.y;
	return mod;
}
} // namespace

void NAnimComponent::ApplyDefinitionData(const NDefFileNode& node)
{
	NSerialComponent::ApplyDefinitionData(node);
	NSpriteComponent* sprite = Resolve<NSpriteComponent>(this);
	const NVec2 sheet = sprite ? sprite->GetTextureDimensions() : NVec2(0.0f, 0.0f);
	// A sheet not loaded yet would make every rectangle non-finite.
	const bool cut = sheet.x > 0.0f && sheet.y > 0.0f;
	if (sprite != nullptr && !cut)
	{
		NLogger::Log("NAnimComponent: the sprite's sheet has no size yet; its sequences get no frames");
	}
	bool started = false;
	static const NHashedString SequenceTag("Sequence");
	for (auto it = node.IterBegin(SequenceTag); it(); it.Advance())
	{
		const NDefFileNode& child = it.Get();
		const NString& nameText = child.GetKeyValue(NHashedString("Name"));
		// An empty name maps to the default key, the same one the strip set-up uses.
		const NHashedString name = *nameText.GetText() != 0 ? NHashedString(nameText.GetText()) : NHashedString();
		sequences.insert(ReadSequence(child, sheet, cut), name);
		if (ReadTrue(child, "StartPlaying"))
		{
			// When several sequences ask to start, the last one in the definition wins.
			currentSequence = name;
			started = true;
		}
	}
	if (started)
	{
		// The clock is reset only if something was started, so other definitions leave a running
		// animation alone.
		playing = true;
		elapsed = 0.0f;
	}
}

AnimSequence NAnimComponent::ReadSequence(const NDefFileNode& node, NVec2 sheet, bool cut)
{
	AnimSequence sequence;
	sequence.duration = ReadDecimal(node, "Duration");
	sequence.loop = ReadTrue(node, "Loop");
	static const NHashedString FrameTag("Frame"), ModTag("Mod"), FinishedTag("Finished");
	for (auto it = node.IterBegin(FrameTag); cut && it(); it.Advance())
	{
		AddFrames(it.Get(), sheet, sequence.frames);
	}
	for (auto it = node.IterBegin(ModTag); cut && it(); it.Advance())
	{
		sequence.mods.push(ReadMod(it.Get(), sheet));
	}
	// Read even without a sheet size, because the clock and its end handling do not depend on
	// frames.
	for (auto it = node.IterBegin(FinishedTag); it(); it.Advance())
	{
		sequence.finished.push(it.Get());
	}
	return sequence;
}

void NAnimComponent::HACK_StripSheetFixup(int count, float duration, bool twoRows, bool hold)
{
	// A negative count becomes an empty list, and the loop that divides by count is then skipped.
	count = std::max(count, 0);
	AnimSequence& sequence = sequences[NHashedString()];
	sequence.duration = duration;
	sequence.loop = !hold;
	sequence.frames.setSize((unsigned int)count);
	for (int i = 0; i < count; ++i)
	{
		// A count of 4 gives frames 0.25 wide at u 0, 0.25, 0.5 and 0.75.
		sequence.frames[i] = AnimFrame{(float)i / count, 0.0f, 1.0f / count, twoRows ? 0.5f : 1.0f};
	}
	if (twoRows)
	{
		// Moving right gives a dot product of -1, below 0, so the top row stays. Moving left gives
		// 1 and standing still gives 0, and both shift v by 0.5 to the bottom row.
		sequence.mods.push(AnimMod{-1.0f, 0.0f, 0.0f, 0.0f, 0.5f});
	}
	if (!hold)
	{
		Play(NHashedString());
	}
}
