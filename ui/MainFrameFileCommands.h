#pragma once
class CDocumentHost;
class CMainFrame;
class CVilkoretDoc;
class FileHandleC;
class wxWindow;

// The main frame's commands on the document's files: Import (32775) and
// Merge (32795) of the File menu, Common Directories (32836) of the Edit
// menu.
void BindFileCommands(CMainFrame* pFrame);

// Imports into the folder, then rebuilds the file inspector; nothing
// without a document.
void RunImportCommand(CMainFrame* pFrame, CVilkoretDoc* pDoc, FileHandleC* pSelectedFolder);

// Asks for a document file (through the host), warns that the merge cannot
// be undone, asks for the "Merge Options" and merges into a new folder or
// the selected one (null: the top level).
void RunMergeCommand(wxWindow* pParent, CVilkoretDoc* pDoc, FileHandleC* pSelectedFolder);
