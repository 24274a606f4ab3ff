// What an importable does with the colour dialog its import interface
// lends: only the sdk header, no window code.
#include "ColorDialogPluginSide.h"

#include "sdk/ColorCommonDialogC.h"

bool PluginPicksColor(CommonDialogC* pDialog, const ColorC& rStart, ColorC& rResult)
{
	ColorCommonDialogC* pColor = static_cast<ColorCommonDialogC*>(pDialog);
	pColor->set_parent_window(nullptr);
	pColor->set_caption("Pick");
	pColor->set_color(&rStart);
	const bool bConfirmed = pColor->do_modal();
	rResult = *pColor->get_color();
	return bConfirmed;
}
