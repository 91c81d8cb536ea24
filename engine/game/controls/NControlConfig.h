#pragma once

#include "EHighLevelDevice.h"
#include "NControlPass.h"
#include "NDefinedInput.h"
#include "NHashedString.h"
#include "NString.h"
#include "NUtilVector.h"
#include "RecChannel.h"

class NControl2D;
class NControlGroup;
class NInputControl;
class NMutualInputRule;
class NNamedControl;

// The registry through which gameplay, menus, subroutines and prompts read input: named
// groups of named controls, each with its bound inputs. Ticked once per pass, it shapes
// every control's value, keeps the value before for edges and counts down auto-repeat,
// and notices when the player takes up another device family. A name that is not
// registered reads as 0, false, null or -1 and binds nothing.
class NControlConfig
{
public:
	static NControlConfig* GetInstance();
	static NControlConfig* Instance;

	NControlConfig();
	~NControlConfig();
	NControlConfig(const NControlConfig&) = delete;
	NControlConfig& operator=(const NControlConfig&) = delete;

	// Registration answers what it made, or null when the name is taken or the group
	// missing; the first registration stays.
	NControlGroup* RegisterGroup(NHashedString name, bool blockable, bool clearable, bool engineTick,
	                             bool hidden);
	NNamedControl* RegisterControl(NHashedString group, NHashedString name, bool hidden);
	// The four controls are looked up as the registry ticks.
	NControl2D* RegisterControl2D(NHashedString group, NHashedString up, NHashedString down,
	                              NHashedString right, NHashedString left);
	NMutualInputRule* RegisterMutualInputRule(NHashedString group,
	                                          const NUtilVector<NHashedString>& controls);
	// The family of the open device: a game controller, else a joystick, else keyboard and mouse.
	void SetDefaultPrimaryDevice();

	// Binds the input to the control after taking it off the group's other controls
	// (unless a mutual rule lets them share it) and off the control itself.
	void AddInputForControl(NHashedString group, NHashedString control, const NDefinedInput& input);
	void RemoveInputFromAnyControlsInGroup(NHashedString group, NHashedString target,
	                                       const NDefinedInput& input);
	void RemoveAllInputsFromControlInGroup(NHashedString group, NHashedString control);
	void RemoveAllInputs(bool clearableOnly);
	void ClearAll();
	// Every binding replaced by the application's defaults.
	void ResetToDefaults();
	// True unless a control of the group has no input; true for an unknown group.
	bool AreAllControlsBoundInGroup(NHashedString group);
	// Writes every group and control with its inputs to a new file renamed over the old one;
	// false, logged, with the old file kept, when it cannot.
	bool SaveControlFile(const char* path);
	// The defaults, then every control the file names gets exactly the file's inputs. Without a
	// file the defaults are written to it. A file of another version or engine changes nothing;
	// a damaged one is refused whole, logged and kept aside as path + ".bad".
	void LoadControlFile(const char* path);

	// Evaluates the groups of a pass (NControlPass): the engine frame's, or the game step's, which
	// also evaluates the 2D controls. time is the pass's clock.
	void Tick(float delta, float time, int pass);

	// Queries of a group that honours blocking answer 0 or false while a subroutine blocks
	// input; the control goes on ticking meanwhile.
	float GetValue(NHashedString group, NHashedString control);
	bool IsDown(NHashedString group, NHashedString control, float threshold);
	// Compares with the value of the tick before.
	bool IsUp(NHashedString group, NHashedString control, float threshold);
	bool IsDownEdge(NHashedString group, NHashedString control, float threshold);
	bool IsUpEdge(NHashedString group, NHashedString control, float threshold);
	bool IsRepeating(NHashedString group, NHashedString control);

	int GetNumGroups();
	int GetNumControls(NHashedString group);
	int GetNumVisibleGroups();
	int GetNumVisibleControls(NHashedString group);
	// The group or control at the index; false for an index outside the list.
	bool GetNextGroup(NControlGroup*& group, int index);
	bool GetNextControl(NHashedString group, NNamedControl*& control, int index);
	NControlGroup* GetGroup(NHashedString name) const;
	// The null name for an index outside the list or an unknown group.
	NHashedString GetGroupName(int index);
	NHashedString GetControlName(NHashedString group, int index);
	int FindGroupIndex(NHashedString name) const;
	int FindControlIndex(NHashedString group, NHashedString name);
	// The control's bound inputs, or null.
	NInputControl* GetControl(NHashedString group, NHashedString control);

	// The input a prompt shows for the device in use; all zero without one.
	NDefinedInput GetBestInputForControl(NHashedString group, NHashedString control);
	// The localised name or glyph text of that input (the demo's device while a demo
	// shows one); isGlyph is raised for glyphs. Empty for an unknown control.
	NString GetStringForControl(bool& isGlyph, NHashedString group, NHashedString control);
	// Every control's value, a line each.
	NString GetInputStateString(bool& flag);

	// The input recorder's channels: one per control of every group not excluded.
	void ExportRecordableDataHeader(NUtilVector<RecChannel>& channels,
	                                const NUtilVector<NHashedString>& excludedGroups);
	// Each channel's control's value, previous value and change this tick.
	void ExportRecordableDataFrameDelta(NUtilVector<RecChannel>& channels);
	// Imposes the channel's value and previous value on its control. A channel that names no control (a
	// recording made against other groups) changes nothing.
	void ImportRecordableDataFrame(const RecChannel& channel);

	// Owned, in registration order.
	NUtilVector<NControlGroup*> groups;
	NUtilVector<NControl2D*> controls2D;
	NUtilVector<NMutualInputRule*> mutualRules;
	// The device family the player uses now.
	EHighLevelDevice primaryDevice = HLD_KeyboardMouse;

private:
	NControlGroup* GroupAt(int index) const;
	NNamedControl* FindControl(NHashedString group, NHashedString control) const;
	NNamedControl* ControlAt(int groupIndex, int controlIndex) const;
	// The control as a query sees it: null when unknown or blocked.
	NNamedControl* FindReadableControl(NHashedString group, NHashedString control) const;
	bool MayShare(NHashedString group, NHashedString first, NHashedString second) const;
	// Calls each with every control of the groups the pass evaluates, in registration order.
	template <typename F> void ForEachControlInPass(int pass, F each);
	// The device prompts are shown for.
	EHighLevelDevice GetPromptDevice() const;
};
