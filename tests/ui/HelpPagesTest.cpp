// Help addresses, the pages behind "res:" addresses, the help browser's
// history and the plug-in information dialog.
#include <dlfcn.h>

#include <string>
#include <vector>

#include <wx/choice.h>
#include <wx/html/htmlwin.h>
#include <wx/stdpaths.h>
#include <wx/textctrl.h>

#include "DialogTestSupport.h"
#include "app/BuiltinClasses.h"
#include "common/TestEffectC.h"
#include "sdk/PluginClassRegistryC.h"
#include "ui/controls/CFlatButton.h"
#include "ui/dialogs/CHelpBrowserDlg.h"
#include "ui/dialogs/CPluginInfoDlg.h"
#include "ui/dialogs/HelpPages.h"
#include "ui/dialogs/PluginInfo.h"

namespace {

// Fixed paths, so the resolved addresses in the first test can be written out in full.
const char kszProgram[] = "/opt/vk/bin/vilkoret";
const char kszPlugins[] = "/home/u/demo/plugins/";

// Text after the last '/'. With no '/', rfind gives npos and npos + 1 wraps to 0, giving the whole
// string.
std::string file_name(const std::string& sPath)
{
	return sPath.substr(sPath.rfind('/') + 1);
}

// Text up to and including the last '/'; with no '/', the same wrap gives an empty string.
std::string folder(const std::string& sPath)
{
	return sPath.substr(0, sPath.rfind('/') + 1);
}

// A registry of given classes in a given order, naming their libraries.
class ListedRegistryC : public PluginClassRegistryC
{
public:
	// Entries keep the order added; both lookups give nullptr outside 0 to count - 1.
	void add(PluginClass::ClassDescC* pDesc, const std::string& sDll) { m_rEntries.push_back({ pDesc, sDll }); }
	// Classes registered without a library, as the built-in ones are here, are listed under the
	// library name "<internal>".
	void add_internal_class(PluginClass::ClassDescC* pDesc) override { add(pDesc, "<internal>"); }
	int get_classdesc_count() override { return (int)m_rEntries.size(); }
	PluginClass::ClassDescC* get_classdesc(int i) override
	{
		return i >= 0 && i < get_classdesc_count() ? m_rEntries[(size_t)i].first : nullptr;
	}
	const char* get_classdesc_dll_name(int i) override
	{
		return i >= 0 && i < get_classdesc_count() ? m_rEntries[(size_t)i].second.c_str() : nullptr;
	}

private:
	std::vector<std::pair<PluginClass::ClassDescC*, std::string>> m_rEntries;
};

// The shipped Image Glow plug-in, loaded as the program loads it.
class LoadedPlugin
{
public:
	// RTLD_NOW resolves every symbol at load. m_pLibrary stays null if loading fails, which desc()
	// turns into nullptr.
	LoadedPlugin() : m_pLibrary(dlopen(VK_TEST_SORVANE, RTLD_NOW | RTLD_LOCAL)) {}
	~LoadedPlugin()
	{
		if (m_pLibrary)
			dlclose(m_pLibrary);
	}
	PluginClass::ClassDescC* desc() const
	{
		typedef PluginClass::ClassDescC* (*DescT)(int);
		// The symbol is looked up by its C++ mangled name, which must match DescT's single int
		// parameter. The description comes from the library, so it is usable only while this
		// object keeps it open.
		DescT pDesc = m_pLibrary ? reinterpret_cast<DescT>(dlsym(m_pLibrary, "_Z13get_classdesci")) : nullptr;
		return pDesc ? pDesc(0) : nullptr;
	}

private:
	void* m_pLibrary;
};

// The running test executable's own path, as UTF-8.
std::string program_path()
{
	return std::string(wxStandardPaths::Get().GetExecutablePath().utf8_str());
}

}

TEST(HelpPages, HelpNamesBecomeAddresses)
{
	HelpPlacesS rPlaces;
	rPlaces.m_sProgram = kszProgram;
	rPlaces.m_sPluginDir = kszPlugins;
	struct CaseS
	{
		const char* szHelp;
		const char* szDll;
		const char* szAddress;
	};
	const CaseS aCases[] = {
		{ "int://SceneImport.html", "<internal>", "res:///opt/vk/bin/vilkoret/SceneImport.html" },
		{ "res://sorvane.html", "Sorvane.so", "res:///home/u/demo/plugins/Sorvane.so/sorvane.html" },
		{ "Glow.html", "Sorvane.so", "/home/u/demo/plugins/Glow.html" },
		// The prefixes count only as written.
		{ "RES://sorvane.html", "Sorvane.so", "/home/u/demo/plugins/RES://sorvane.html" },
	};
	for (const CaseS& c : aCases)
		EXPECT_EQ(ResolveHelpUrl(c.szHelp, c.szDll, rPlaces), c.szAddress) << c.szHelp;

	// The running program's places.
	const HelpPlacesS rApp = AppHelpPlaces();
	// The plug-in folder is the working directory's plugins subfolder, with a trailing slash.
	EXPECT_EQ(rApp.m_sPluginDir, std::string(wxGetCwd().utf8_str()) + "/plugins/");
	EXPECT_EQ(rApp.m_sProgram, program_path());
	EXPECT_EQ(HelpHomeUrl(rPlaces), "res:///opt/vk/bin/vilkoret/228");
}

TEST(HelpPages, ResAddressesServeTheProgramsAndLoadedPlugInsPages)
{
	LoadedPlugin rPlugin;
	ASSERT_NE(rPlugin.desc(), nullptr);
	ListedRegistryC rRegistry;
	// Built-in classes are registered before the plug-in, so the plug-in's class comes after them
	// and index 3 reaches its page.
	register_builtin_classes(&rRegistry);
	rRegistry.add(rPlugin.desc(), file_name(VK_TEST_SORVANE));
	HelpPlacesS rPlaces;
	rPlaces.m_sProgram = program_path();
	rPlaces.m_sPluginDir = folder(VK_TEST_SORVANE);
	rPlaces.m_pRegistry = &rRegistry;
	const std::string sProgram = "res://" + rPlaces.m_sProgram + "/";
	const std::string sPlugin = "res://" + std::string(VK_TEST_SORVANE) + "/";

	struct CaseS
	{
		std::string sAddress;
		const char* szMime;
		const char* szHolds;  // null: no page
	};
	// Program page names match regardless of case, and the plug-in's GIF is served as image/gif. A
	// library missing from the registry, or an address naming only the library, gives no page.
	const CaseS aCases[] = {
		{ sProgram + "228", "text/html", "<font face=\"Tahoma, Verdana, Helvetica\">Qurno Vilkoret Help Browser" },
		{ sProgram + "sceneimport.HTML", "text/html", "Scene" },
		{ ResolveHelpUrl(2, rPlaces), "text/html", "Scene to Image" },
		{ ResolveHelpUrl(3, rPlaces), "text/html", "IMG/ZUNALOGO.GIF" },
		{ sPlugin + "img/ZunaLogo.gif", "image/gif", "GIF8" },
		{ sProgram + "Missing.html", nullptr, nullptr },
		{ "res:///nowhere/Other.so/SORVANE.HTML", nullptr, nullptr },
		{ sPlugin, nullptr, nullptr },
	};
	for (const CaseS& c : aCases) {
		SCOPED_TRACE(c.sAddress);
		std::string sBytes, sMime;
		// The return value says whether a page was found; bytes and MIME are checked only then.
		ASSERT_EQ(ReadHelpResource(c.sAddress, rPlaces, sBytes, sMime), c.szHolds != nullptr);
		if (!c.szHolds)
			continue;
		EXPECT_EQ(sMime, c.szMime);
		EXPECT_NE(sBytes.find(c.szHolds), std::string::npos);
	}
}

TEST(HelpPages, TheBrowserFollowsItsHistory)
{
	ScriptedDialogsC rAnswers;
	HelpPlacesS rPlaces = AppHelpPlaces();
	const std::string sPageA = "res://" + rPlaces.m_sProgram + "/SceneImport.html";
	const std::string sPageB = "res://" + rPlaces.m_sProgram + "/SceneEffect.html";
	// The scripted answer runs while the browser is modal, so every check happens inside its loop;
	// returning wxID_CANCEL closes it.
	rAnswers.Expect("Qurno Vilkoret Help Browser", [&](wxDialog* pDialog) {
		CHelpBrowserDlg* pBrowser = static_cast<CHelpBrowserDlg*>(pDialog);
		wxHtmlWindow* pHtml = pBrowser->GetBrowser();
		CFlatButton* pBack = pBrowser->GetButton(CHelpBrowserDlg::IDC_BACK);
		CFlatButton* pForward = pBrowser->GetButton(CHelpBrowserDlg::IDC_FORWARD);
		EXPECT_EQ(std::string(pHtml->GetOpenedPage().utf8_str()), sPageA);
		EXPECT_FALSE(pBack->IsEnabled());
		// Navigating adds a history step: Back becomes enabled and Forward stays off.
		pBrowser->Navigate(sPageB);
		EXPECT_TRUE(pBack->IsEnabled());
		EXPECT_FALSE(pForward->IsEnabled());
		press(pDialog, CHelpBrowserDlg::IDC_BACK);
		EXPECT_EQ(std::string(pHtml->GetOpenedPage().utf8_str()), sPageA);
		EXPECT_TRUE(pForward->IsEnabled());
		EXPECT_FALSE(pBack->IsEnabled());
		// Refresh reloads the same page and keeps the forward history.
		press(pDialog, CHelpBrowserDlg::IDC_REFRESH);
		EXPECT_EQ(std::string(pHtml->GetOpenedPage().utf8_str()), sPageA);
		EXPECT_TRUE(pForward->IsEnabled());
		press(pDialog, CHelpBrowserDlg::IDC_FORWARD);
		EXPECT_EQ(std::string(pHtml->GetOpenedPage().utf8_str()), sPageB);
		// A missing page is shown in the window, with no box.
		pBrowser->Navigate("res://" + rPlaces.m_sProgram + "/Missing.html");
		EXPECT_NE(pHtml->ToText().find("cannot be displayed"), wxString::npos);
		// The missing page still becomes a history step, so Back stays enabled.
		EXPECT_TRUE(pBack->IsEnabled());
		return wxID_CANCEL;
	});
	CHelpBrowserDlg rBrowser(nullptr, rPlaces);
	rBrowser.SetStartAddress(sPageA);
	EXPECT_EQ(rBrowser.ShowModal(), wxID_CANCEL);
	EXPECT_EQ(rAnswers.m_rShown.size(), 1u);
}

TEST(HelpPages, PlugInInformationListsEveryClassSortedWithItsOwnData)
{
	struct TypeCaseS
	{
		int iType;
		const char* szText;
	};
	// Types 1 to 5 have names; 0, 6 and anything else give "<Unknown>".
	for (const TypeCaseS& c : { TypeCaseS{ 1, "Effect" }, TypeCaseS{ 2, "File Import" }, TypeCaseS{ 3, "Device Driver" },
			 TypeCaseS{ 4, "Procedural File" }, TypeCaseS{ 5, "Internal" }, TypeCaseS{ 0, "<Unknown>" },
			 TypeCaseS{ 6, "<Unknown>" } })
		EXPECT_STREQ(ClassTypeText(c.iType), c.szText);
	for (const char* sz : { "http://example.org", "HTTPS://example.org/x" })
		EXPECT_TRUE(IsWebAddress(sz)) << sz;
	for (const char* sz : { "", "file:///etc/passwd", "example.org", "javascript:x", " http://x" })
		EXPECT_FALSE(IsWebAddress(sz)) << sz;

	ListedRegistryC rRegistry;
	// Test Effect is added first but listed last, because the dialog sorts classes by name.
	rRegistry.add(&test_effect_desc(), "Tester.so");
	register_builtin_classes(&rRegistry);
	HelpPlacesS rPlaces;
	rPlaces.m_sProgram = program_path();
	rPlaces.m_sPluginDir = kszPlugins;
	rPlaces.m_pRegistry = &rRegistry;

	ScriptedDialogsC rAnswers;
	rAnswers.Expect("DLL Info", [&](wxDialog* pDialog) {
		CPluginInfoDlg* pInfo = static_cast<CPluginInfoDlg*>(pDialog);
		wxChoice* pList = pInfo->GetClassList();
		EXPECT_EQ(items_of(pList), (std::vector<std::string>{ "Scene", "Scene Effect", "Scene to Image", "Test Effect" }));
		// Every row shows its own class.
		for (unsigned i = 0; i < pList->GetCount(); i++) {
			pick(pList, (int)i);
			EXPECT_EQ(pInfo->GetEdit(CPluginInfoDlg::IDC_NAME)->GetValue(), pList->GetString(i));
		}
		pick(pList, 2);
		EXPECT_EQ(pInfo->GetEdit(CPluginInfoDlg::IDC_TYPE)->GetValue(), "Procedural File");
		// Both ID halves are written as 0x followed by eight hex digits.
		EXPECT_EQ(pInfo->GetEdit(CPluginInfoDlg::IDC_ID)->GetValue(), "(0x00000000, 0x0000000C)");
		EXPECT_EQ(pInfo->GetEdit(CPluginInfoDlg::IDC_DLL)->GetValue(), "<internal>");
		EXPECT_EQ(pInfo->GetHelpAddress(), "res://" + program_path() + "/SceneToImageImport.html");
		// With the res: help address above, Go is disabled.
		EXPECT_FALSE(pInfo->FindWindow(CPluginInfoDlg::IDC_GO)->IsEnabled());
		pick(pList, 3);
		EXPECT_EQ(pInfo->GetEdit(CPluginInfoDlg::IDC_DLL)->GetValue(), "Tester.so");
		EXPECT_EQ(pInfo->GetEdit(CPluginInfoDlg::IDC_TYPE)->GetValue(), "Effect");
		// "Help..." opens the chosen class's address in a modal browser.
		pick(pList, 1);
		// Help gives wxID_NONE to press; the browser it opens is answered by the second scripted
		// step below.
		EXPECT_EQ(press(pDialog, CPluginInfoDlg::IDC_HELP), wxID_NONE);
		// No selection clears the help address.
		pList->SetSelection(wxNOT_FOUND);
		// SetSelection sends no selection event, so the handler is called directly.
		pInfo->OnSelChangeClass();
		EXPECT_EQ(pInfo->GetHelpAddress(), "");
		return wxID_OK;
	});
	std::string sOpened;
	// Records the page the browser opened for Scene Effect, the class picked before Help.
	rAnswers.Expect("Qurno Vilkoret Help Browser", [&](wxDialog* pDialog) {
		sOpened = static_cast<CHelpBrowserDlg*>(pDialog)->GetBrowser()->GetOpenedPage().utf8_str();
		return wxID_CANCEL;
	});
	CPluginInfoDlg rDialog(nullptr, rPlaces);
	EXPECT_EQ(rDialog.ShowModal(), wxID_OK);
	EXPECT_EQ(sOpened, "res://" + program_path() + "/SceneEffect.html");
}
