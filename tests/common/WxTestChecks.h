#pragma once
// A failed wx check fails the running test instead of opening a box that no
// one answers. Installed by the main file of each test program that starts wx.
#include <gtest/gtest.h>
#include <wx/debug.h>
#include <wx/string.h>

inline void FailOnWxAssert(const wxString& sFile, int iLine, const wxString& sFunction, const wxString& sCondition,
	const wxString& sMessage)
{
	ADD_FAILURE() << "wx check failed in " << sFunction << " at " << sFile << ":" << iLine << ": " << sCondition << " "
				  << sMessage;
}
