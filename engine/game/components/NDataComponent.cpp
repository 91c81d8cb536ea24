/*
 * Keeps named, typed variables that are filled from definition text, changed by code and written
 * out again as child nodes. The mapped callbacks have the first say on a query or a change, and
 * the stored variable is used when they are absent or decline. SetValue, IncValue and DecValue all
 * pass through Write, which also tells the write callback. The store takes a write only for a name
 * that CreateMappedValue has already added.
 */
#include "NDataComponent.h"

#include <cstdio>

#include "NEntity.h"
#include "NVec4.h"

namespace
{
struct Keys
{
	NHashedString datum{"Datum"};
	NHashedString name{"Name"};
	NHashedString type{"Type"};
	NHashedString value{"Value"};
};

const Keys& DatumKeys()
{
	// Built on first use, so the hashed names do not depend on the order in which static objects
	// are set up.
	static const Keys Names;
	return Names;
}

// The type code of a "Datum" type name; Empty for the types that are not read from text.
int ReadableType(NHashedString type)
{
	struct Reader
	{
		NHashedString name;
		int type;
	};
	static const Reader Readers[] = {
	    {NHashedString("Int"), GenericData::Int},
	    {NHashedString("Float"), GenericData::Float},
	    {NHashedString("Bool"), GenericData::Bool},
	    {NHashedString("Vec2"), GenericData::Vec2},
	    {NHashedString("Vec3"), GenericData::Vec3},
	    {NHashedString("Vec4"), GenericData::Vec4},
	    {NHashedString("String"), GenericData::String},
	    {NHashedString("HashedString"), GenericData::HashedString},
	};
	for (const Reader& reader : Readers)
	{
		if (reader.name == type)
		{
			return reader.type;
		}
	}
	return GenericData::Empty;
}

// Fills the field of the value's type from text.
void ReadValue(const NString& text, GenericData& value)
{
	GenDataStruct& data = value.data;
	switch (value.type)
	{
	case GenericData::Int:
		data.intValue = text.GetInt();
		break;
	case GenericData::Float:
		data.floatValue = text.GetFloat();
		break;
	case GenericData::Bool:
		data.boolValue = text.GetBool();
		break;
	case GenericData::Vec2:
		data.vec2Value = NVec2(atov(text.GetText()));
		break;
	case GenericData::Vec3:
		data.vec3Value = NVec3(atov(text.GetText()));
		break;
	case GenericData::Vec4:
		data.vec4Value = atov(text.GetText());
		break;
	case GenericData::String:
		data.stringValue = text;
		break;
	case GenericData::HashedString:
		data.nameValue = NHashedString(text.GetText());
		break;
	}
}

// The saved "Type" and "Value" of a variable; null where the type saves none.
void DescribeValue(const GenericData& value, const char*& type, const char*& text, char* buffer, int size)
{
	const GenDataStruct& data = value.data;
	// Numbers are printed into the caller's buffer, while strings point text at the value's own
	// storage. The result is therefore good only as long as both the buffer and the value stay
	// unchanged.
	text = buffer;
	switch (value.type)
	{
	case GenericData::Int:
		type = "int";
		snprintf(buffer, size, "%d", data.intValue);
		return;
	case GenericData::Float:
		type = "float";
		snprintf(buffer, size, "%f", data.floatValue);
		return;
	case GenericData::Bool:
		type = "bool";
		text = data.boolValue ? "true" : "false";
		return;
	case GenericData::Vec2:
		type = "vec2";
		snprintf(buffer, size, "%f %f", data.vec2Value.x, data.vec2Value.y);
		return;
	case GenericData::Vec3:
		type = "vec3";
		snprintf(buffer, size, "%f %f %f", data.vec3Value.x, data.vec3Value.y, data.vec3Value.z);
		return;
	case GenericData::Vec4:
		type = "vec4";
		snprintf(buffer, size, "%f %f %f %f", data.vec4Value.x, data.vec4Value.y, data.vec4Value.z,
		         data.vec4Value.w);
		return;
	case GenericData::String:
		type = "string";
		text = data.stringValue.GetText();
		return;
	case GenericData::HashedString:
		type = "hashedstring";
		text = data.nameValue.getString();
		return;
	case GenericData::Quat:
		type = "quat";
		break;
	case GenericData::Handle:
		type = "handle";
		break;
	case GenericData::VoidPtr:
		type = "voidptr";
		break;
	case GenericData::Callback:
		type = "callback";
		break;
	default:
		type = nullptr;
		break;
	}
	// Reached only by the cases that break: they save a type name without a value, and an empty
	// variable saves neither.
	text = nullptr;
}
} // namespace

NDataComponent::NDataComponent()
    : hasCallback(nullptr), getCallback(nullptr), setCallback(nullptr), incCallback(nullptr),
      decCallback(nullptr), writeCallback(nullptr)
{
}

NDataComponent::~NDataComponent() = default;

void NDataComponent::ApplyDefinitionData(const NDefFileNode& node)
{
	NDefinedComponent::ApplyDefinitionData(node);
	// Copies: a write callback must not see the node change under the walk.
	const NUtilVector<NDefFileNode> data = node.GetAllChildrenByName(DatumKeys().datum);
	for (const NDefFileNode& datum : data)
	{
		ReadDatum(datum);
	}
}

void NDataComponent::ReadDatum(const NDefFileNode& datum)
{
	const Keys& keys = DatumKeys();
	// A datum without a name or a type is passed over whole, and no variable is made for it.
	if (!datum.Pairs.exists(keys.name) || !datum.Pairs.exists(keys.type))
	{
		return;
	}
	const NHashedString name(datum.GetKeyValue(keys.name).GetText());
	const NHashedString type(datum.GetKeyValue(keys.type).GetText());
	// Has to come before SetValue, which refuses a name the store does not hold unless a callback
	// takes it. It also means that a type not readable from text still leaves a variable under
	// that name.
	CreateMappedValue(name);
	GenericData value;
	value.type = ReadableType(type);
	if (value.type != GenericData::Empty)
	{
		ReadValue(datum.GetKeyValue(keys.value), value);
		// Goes the same way as any other write, so the set and write callbacks take part in
		// loading too. When a name occurs twice, the later datum wins.
		SetValue(name, value);
	}
}

NHashedString NDataComponent::GetSerialDataTag()
{
	static const NHashedString Tag("Data");
	return Tag;
}

void NDataComponent::CollateSerialData(NDefFileNode& node)
{
	const Keys& keys = DatumKeys();
	for (auto* variable = variables.first(); variable != nullptr; variable = variable->next())
	{
		NDefFileNode& datum = node.AddChild();
		datum.Name = keys.datum;
		// The map's insert takes the value first and the key second.
		datum.Pairs.insert(NString(variable->entry.key), keys.name);
		const char* type = nullptr;
		const char* text = nullptr;
		// Enough for the longest printed case: four floats of up to 47 characters, three spaces
		// and the terminator make 192.
		char buffer[256];
		DescribeValue(variable->entry.value, type, text, buffer, sizeof(buffer));
		if (type != nullptr)
		{
			datum.Pairs.insert(NString(type), keys.type);
		}
		if (text != nullptr)
		{
			datum.Pairs.insert(NString(text), keys.value);
		}
	}
}

bool NDataComponent::MappedCallbacksTakePart() const
{
	// The context is held by handle, so once its object is gone the mapped callbacks are passed
	// over and the stored variables answer alone.
	return static_cast<NRTTIBase*>(callbackContext) != nullptr;
}

bool NDataComponent::HasValue(NHashedString name)
{
	// A callback that answers false does not settle the matter; the store is still asked.
	if (hasCallback != nullptr && MappedCallbacksTakePart() && hasCallback(callbackContext, name))
	{
		return true;
	}
	return variables.exists(name);
}

bool NDataComponent::GetValue(NHashedString name, GenericData& out)
{
	if (getCallback != nullptr && MappedCallbacksTakePart() && getCallback(callbackContext, name, out))
	{
		return true;
	}
	const auto* const variable = variables.find(name);
	if (variable == nullptr)
	{
		// On a miss the store leaves out as it was, so the caller has to look at the return value.
		return false;
	}
	out = variable->entry.value;
	return true;
}

template <typename Change>
bool NDataComponent::Write(SetCallback callback, NHashedString name, const GenericData& value, Change change)
{
	// A callback that returns true has taken the write, and the stored variable of that name, if
	// there is one, keeps its old value.
	const bool mapped =
	    callback != nullptr && MappedCallbacksTakePart() && callback(callbackContext, name, value);
	if (!mapped)
	{
		auto* const variable = variables.find(name);
		if (variable == nullptr)
		{
			return false;
		}
		change(variable->entry.value, value);
	}
	// Runs for mapped and stored writes alike, after the change, so that a callback reading the
	// name back gets the new value. A refused write has returned before this. A callback that
	// writes a variable itself is called again for that write.
	TryWriteCallback(name);
	return true;
}

bool NDataComponent::SetValue(NHashedString name, const GenericData& value)
{
	return Write(setCallback, name, value,
	             [](GenericData& variable, const GenericData& given) { variable = given; });
}

bool NDataComponent::IncValue(NHashedString name, const GenericData& amount)
{
	// How two values of different types add up is left to GenericData's own operator.
	return Write(incCallback, name, amount,
	             [](GenericData& variable, const GenericData& given) { variable = variable + given; });
}

bool NDataComponent::DecValue(NHashedString name, const GenericData& amount)
{
	return Write(decCallback, name, amount,
	             [](GenericData& variable, const GenericData& given) { variable = variable - given; });
}

void NDataComponent::CreateMappedValue(NHashedString name)
{
	// An existing variable keeps its value, so asking for the same name again does not reset it.
	if (!variables.exists(name))
	{
		variables.insert(GenericData(), name);
	}
}

void NDataComponent::TryWriteCallback(NHashedString name)
{
	if (writeCallback != nullptr)
	{
		// Given the owner, not the callback context, and not dependent on that context being
		// alive.
		writeCallback(owner, name);
	}
}
