#pragma once

#include "NComponent.h"
#include "NEntity.h"

// A small class tree for the run-time type, entity and resolve tests:
// components Shape <- Circle, Shape <- Square, Spatial; entities Actor <- Player.

// Counts the deletions of every test component, so double deletes show.
extern int gComponentsDeleted;

class TestShape : public NComponent
{
	NRTTI_DECLARE(TestShape, NComponent)

public:
	~TestShape() override { ++gComponentsDeleted; }
	void OnSetOwner() override { ++ownerCalls; }
	int ownerCalls = 0;
};

class TestCircle : public TestShape
{
	NRTTI_DECLARE(TestCircle, TestShape)
};

class TestSquare : public TestShape
{
	NRTTI_DECLARE(TestSquare, TestShape)
};

class TestSpatial : public NComponent
{
	NRTTI_DECLARE(TestSpatial, NComponent)

public:
	~TestSpatial() override { ++gComponentsDeleted; }
};

class TestActor : public NEntity
{
	NRTTI_DECLARE(TestActor, NEntity)
};

class TestPlayer : public TestActor
{
	NRTTI_DECLARE(TestPlayer, TestActor)
};
