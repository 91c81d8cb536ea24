#pragma once

#include <functional>
#include <string>
#include <vector>

#include "NEntity.h"

// An entity that notes its end in a shared record and can act on the game's lists as it goes,
// the way a game's entity may clear, spawn or mark others in its destructor.
class NamedEntity : public NEntity
{
	NRTTI_DECLARE(NamedEntity, NEntity)

public:
	NamedEntity(std::string entityName, std::vector<std::string>* record) : name(std::move(entityName)), ended(record)
	{
	}
	~NamedEntity() override
	{
		ended->push_back(name);
		if (onEnd)
			onEnd();
	}

	std::string name;
	std::vector<std::string>* ended;
	std::function<void()> onEnd;
};

class Crate : public NamedEntity
{
	NRTTI_DECLARE(Crate, NamedEntity)

public:
	using NamedEntity::NamedEntity;
};

class Barrel : public NamedEntity
{
	NRTTI_DECLARE(Barrel, NamedEntity)

public:
	using NamedEntity::NamedEntity;
};

class Lamp : public NamedEntity
{
	NRTTI_DECLARE(Lamp, NamedEntity)

public:
	using NamedEntity::NamedEntity;
};
