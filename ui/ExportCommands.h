#pragma once
#include <cstdint>
#include <string>

class CDocumentHost;
class wxWindow;

// The path an export writes, from the name chosen in the save dialog: a
// name without extension gets the default one, and when that makes it the
// name of a file that exists the user is asked first (the dialog checked
// only the name as typed). False when the user declines.
bool ConfirmExportPath(CDocumentHost* pHost, const std::string& sChosen, const char* szExtension, const char* szTitle,
	std::string& rPath);

// The exports of the File menu: asks for the file in the remembered export
// folder, then runs the ASCII (32776) or AVI (32837) export and remembers
// the folder.
void RunExportCommand(wxWindow* pParent, int32_t i32Command);

// The full-screen preview of the active document from start to end (edit
// ticks); see RunFullscreenPreview.
int FullscreenPreview(int32_t i32Start, int32_t i32End, bool bStopAtEnd);
