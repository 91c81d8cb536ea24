#pragma once

#include "GenericData.h"
#include "NSerialComponent.h"

class NEntity;

// An entity's named, typed variables: declared by "Datum" children of the definition, read and
// changed by the logic language, saved under the tag "Data". An owner may answer for the
// variables itself through the five mapped callbacks, which take part only while they are set
// and callbackContext names a live object; the write callback hears of every successful write.
class NDataComponent : public NSerialComponent
{
	NRTTI_DECLARE(NDataComponent, NSerialComponent)

public:
	using HasCallback = bool (*)(NHandle context, NHashedString name);
	using GetCallback = bool (*)(NHandle context, NHashedString name, GenericData& out);
	using SetCallback = bool (*)(NHandle context, NHashedString name, const GenericData& value);
	using WriteCallback = void (*)(NEntity* owner, NHashedString name);

	NDataComponent();
	~NDataComponent() override;

	// Events, then each "Datum" with a "Name" and a "Type"; a later one of the same name wins.
	void ApplyDefinitionData(const NDefFileNode& node) override;
	NHashedString GetSerialDataTag() override;
	// One "Datum" per variable of the map, in the order of the names' ids.
	void CollateSerialData(NDefFileNode& node) override;

	bool HasValue(NHashedString name);
	// False, with out unchanged, when neither the callback nor the map has the variable.
	bool GetValue(NHashedString name, GenericData& out);
	// Writes an existing variable only: nothing is created.
	bool SetValue(NHashedString name, const GenericData& value);
	// Adds or subtracts by the rules of GenericData: the variable's own type decides.
	bool IncValue(NHashedString name, const GenericData& amount);
	bool DecValue(NHashedString name, const GenericData& amount);
	// Adds the variable, empty, when missing; callbacks are not asked.
	void CreateMappedValue(NHashedString name);
	void TryWriteCallback(NHashedString name);

	NUtilMap<GenericData, NHashedString> variables;
	HasCallback hasCallback;
	GetCallback getCallback;
	SetCallback setCallback;
	SetCallback incCallback;
	SetCallback decCallback;
	NHandle callbackContext;
	WriteCallback writeCallback;

private:
	bool MappedCallbacksTakePart() const;
	// The write through the given mapped callback or into the map, then the write callback.
	template <typename Change>
	bool Write(SetCallback callback, NHashedString name, const GenericData& value, Change change);
	void ReadDatum(const NDefFileNode& datum);
};
