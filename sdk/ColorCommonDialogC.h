#pragma once
#include <vector>

#include "sdk/ColorC.h"
#include "sdk/CommonDialogC.h"

// The colour dialog the program lends to importables, class (0, 1000). A
// plug-in sets the owner, caption and colour, calls do_modal and reads the
// colour back, all through these slots, without any window code of its own.
// The program supplies create and do_modal.
class ColorCommonDialogC : public CommonDialogC
{
public:
	ColorCommonDialogC();
	~ColorCommonDialogC() override;

	ClassIdC get_class_id() override;

	// The owner as the window system's window object; null for none. A
	// pointer, since an int cannot hold one.
	virtual void set_parent_window(void* pWindow);
	// Copies the zero-terminated text; an empty caption keeps the dialog's own.
	virtual void set_caption(const char* szCaption);
	virtual void set_color(const ColorC* pColor);
	// Valid while the object lives.
	virtual ColorC* get_color();

protected:
	ColorC m_rColor;
	std::vector<char> m_rCaption;
	void* m_pParentWindow;
};
