#pragma once
#include "sdk/ColorCommonDialogC.h"

// The colour dialog object behind the import interface: runs the Color
// Picker detached with the stored caption and colour.
class PickerColorDialogC final : public ColorCommonDialogC
{
public:
	DataBlockC* create() override;
	// True when the user confirmed; the colour is then the picked one, all
	// four channels. Otherwise the stored colour is kept.
	bool do_modal() override;
};

// A new colour dialog object; the receiver frees it through release.
ColorCommonDialogC* CreateColorCommonDialog();
