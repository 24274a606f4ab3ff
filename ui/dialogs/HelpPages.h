#pragma once
#include <string>

class PluginClassRegistryC;

// Where help addresses point: the program's own file, the plug-in folder
// (ending in "/") and the registry whose classes name their libraries.
struct HelpPlacesS
{
	std::string m_sProgram;
	std::string m_sPluginDir;
	PluginClassRegistryC* m_pRegistry = nullptr;
};

// The running program's: its executable, the current directory's
// "plugins/" folder and the application's registry.
HelpPlacesS AppHelpPlaces();

// The address of a help name: "int://" + name is a page of the program,
// "res://" + name a page of the library, anything else a file in the
// plug-in folder. The prefixes are compared with case.
std::string ResolveHelpUrl(const std::string& sHelpName, const std::string& sDllName, const HelpPlacesS& rPlaces);
// The address of the help of the registry's class at iIndex; empty when
// there is no such class.
std::string ResolveHelpUrl(int iIndex, const HelpPlacesS& rPlaces);
std::string ResolveHelpUrl(int iIndex);

// The browser's home page: "res://" + the program + "/228".
std::string HelpHomeUrl(const HelpPlacesS& rPlaces);

// An embedded page or image of a "res://" address: the address is split at
// the longest leading path that names the program or a loaded plug-in
// library; the rest is "TYPE/NAME", or a name of type HTML, matched without
// case. False when there is no such module or resource.
bool ReadHelpResource(const std::string& sAddress, const HelpPlacesS& rPlaces, std::string& rBytes,
	std::string& rMimeType);

// Lets the program's HTML windows open "res:" addresses and GIF images;
// once is enough, later calls do nothing.
void InstallHelpPages();
