#pragma once
#include "sdk/ClassIdC.h"
#include "sdk/DataBlockC.h"

// A dialog the import interface lends to importables (the colour dialog).
class CommonDialogC : public DataBlockC
{
public:
	virtual ClassIdC get_class_id() = 0;
	// Shows the dialog modally; true when the user confirmed.
	virtual bool do_modal() = 0;
};
