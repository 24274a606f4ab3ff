#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

class CDocumentHost;
class EffectC;
class FileHandleC;
class SceneC;

// One step of a chain of scene references, as the "Recursion Error" dialog
// lists it.
struct SceneRefItemS
{
	enum
	{
		KIND_SCENE = 0,
		KIND_EFFECT = 1,
		KIND_PARAM = 2,  // a file parameter, or one key of it
		KIND_FILE = 3,
		KIND_SCENE_TO_IMAGE = 4,  // a file inside a "Scene to Image"
		KIND_OFFENDER = 5  // what closes the chain
	};

	int32_t m_i32Kind;
	std::string m_sName;
	SceneC* m_pScene;  // for KIND_SCENE, else null; not owned
};

// Walks what scenes show through their file parameters and finds a scene
// that would draw itself, or a "Scene to Image" file inside another one.
// The first problem is explained in the "Recursion Error" dialog and ends
// the walk.
//
// One check remembers the scenes (with whether they were reached inside a
// "Scene to Image") whose whole walk found nothing, so a scene used many
// times is walked once; files already on the chain are passed over, so an
// importable that refers to itself cannot recurse forever.
class SceneCycleCheck
{
public:
	explicit SceneCycleCheck(CDocumentHost* pHost);

	// True when a problem was found and shown.
	bool check(SceneC* pScene);

private:
	typedef std::vector<SceneRefItemS> PathT;

	bool check_scene(SceneC* pScene, PathT& rPath, bool bInside);
	bool check_effect(EffectC* pEffect, PathT& rPath, bool bInside);
	bool check_file(FileHandleC* pFile, PathT& rPath, bool bInside);
	void report(const char* szText, const PathT& rPath, const char* szOffender);

	CDocumentHost* m_pHost;
	std::set<std::pair<const SceneC*, bool>> m_rFreeScenes;
	std::set<const FileHandleC*> m_rFilesOnPath;
};
