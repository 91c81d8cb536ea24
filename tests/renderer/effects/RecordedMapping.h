#pragma once

#include "NMat4.h"
#include "NShaderParamMapping.h"
#include "NVec4.h"

// Keeps the last value an informant set instead of sending it to a program.
class RecordedMapping : public NShaderParamMapping
{
public:
	explicit RecordedMapping(const char* uniform) : NShaderParamMapping(uniform, nullptr, ESPT_NONE, 1) {}

	void SetFloatValue(float value) override { floatValue = value; }
	void SetVectorValue(const NVec4& value) override { vectorValue = value; }
	void SetMatrixValue(const NMat4& value) override { matrixValue = value; }
	void SetStringValue(NHashedString texture) override { stringValue = texture; }

	float floatValue = -100.0f;
	NVec4 vectorValue{-100.0f, -100.0f, -100.0f, -100.0f};
	NMat4 matrixValue = NMat4() * 0.0f;
	NHashedString stringValue;
};
