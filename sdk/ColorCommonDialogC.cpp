/*
 * Stores what a plug-in sets on the colour dialog (owner, caption and colour) for the program's
 * create and do_modal to use.
 */
#include "sdk/ColorCommonDialogC.h"

#include <cstring>

ColorCommonDialogC::ColorCommonDialogC() : m_rColor(0, 0, 0, 1), m_rCaption(1, '\0'), m_pParentWindow(nullptr)
{
}

ColorCommonDialogC::~ColorCommonDialogC()
{
}

ClassIdC ColorCommonDialogC::get_class_id()
{
	return CLASS_COLOR_COMMON_DIALOG;
}

void ColorCommonDialogC::set_parent_window(void* pWindow)
{
	m_pParentWindow = pWindow;
}

void ColorCommonDialogC::set_caption(const char* szCaption)
{
	if (!szCaption)
		szCaption = "";
	// Copies strlen plus one bytes so the terminator is kept; a null caption becomes the same
	// one-byte empty string the constructor starts with.
	m_rCaption.assign(szCaption, szCaption + std::strlen(szCaption) + 1);
}

void ColorCommonDialogC::set_color(const ColorC* pColor)
{
	if (pColor)
		m_rColor = *pColor;
}

ColorC* ColorCommonDialogC::get_color()
{
	return &m_rColor;
}
