#pragma once

// Icon of a message box; any other value shows none.
enum NMessageBoxStyle
{
	NMessageBoxStyle_Error = 1,
	NMessageBoxStyle_Warning = 2,
	NMessageBoxStyle_Information = 3,
};
