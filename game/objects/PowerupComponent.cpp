#include "PowerupComponent.h"

namespace
{
struct PowerupName
{
	const char* make;
	const char* model;
	uint32_t powerup;
};

// Makes in the order they are tried, each with its models in order.
constexpr PowerupName POWERUP_NAMES[] = {
    {"aura", "red", 0x10001},        {"aura", "blue", 0x10002},       {"aura", "green", 0x10003},
    {"aura", "yellow", 0x10004},     {"boots", "highjump", 0x20001},  {"boots", "doublejump", 0x20002},
    {"boots", "spiked", 0x20003},    {"gloves", "climbing", 0x30001}, {"mask", "hidden", 0x40001},
    {"badge", "pass", 0x50001},      {"suit", "swimming", 0x60001},   {"suit", "toxic", 0x60002},
    {"key", "master", 0x70001},      {"pass", "ulv", 0x80001},        {"pass", "styx", 0x80002},
    {"trinket", "necklace", 0x90001}};
} // namespace

void PowerupComponent::ApplyDefinitionData(const NDefFileNode& node)
{
	static const NHashedString MakeKey("Make");
	static const NHashedString ModelKey("Model");
	NSerialComponent::ApplyDefinitionData(node);
	if (!node.Pairs.exists(MakeKey) || !node.Pairs.exists(ModelKey))
	{
		return;
	}
	const NString& make = node.GetKeyValue(MakeKey);
	const NString& model = node.GetKeyValue(ModelKey);
	for (const PowerupName& name : POWERUP_NAMES)
	{
		if ((make ^ name.make) && (model ^ name.model))
		{
			powerup = name.powerup;
			return;
		}
	}
}

NHashedString PowerupComponent::GetSerialDataTag()
{
	static const NHashedString Tag("Powerup");
	return Tag;
}

void PowerupComponent::CollateSerialData(NDefFileNode&) {}
