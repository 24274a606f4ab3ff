// Opening and merging documents whose cost once grew with the square of a
// count: each path at two sizes. "X/2n vs half" prints the growth from n to
// 2n (linear work doubles; twice the count must cost at most 2.5 times the
// time), "X/n vs build" the same content made in memory.
//
//   MergeSkipDuplicates     n distinct files merged with "skip duplicates"
//   OpenSceneFileReferences a scene file whose n effects each use a file
//   MergeDuplicateFileKeys  n files the document has, used by n file keys
//   OpenMarkers             n markers in the main scene
//   OpenEffects             n effects in one layer
#include <unistd.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include <benchmark/benchmark.h>

#include "BenchDocument.h"
#include "app/CVilkoretDoc.h"
#include "common/FileEffectC.h"
#include "sdk/FileHandleC.h"
#include "sdk/FileListC.h"
#include "sdk/FileParamC.h"
#include "sdk/LayerC.h"
#include "sdk/SaveC.h"
#include "sdk/SceneC.h"

namespace {

BenchImportableC* image(const char* szPrefix, int i)
{
	BenchImportableC* pImage = new BenchImportableC;
	pImage->m_sPath = std::string("/home/user/demo/") + szPrefix + "-" + std::to_string(i) + ".jpg";
	pImage->m_i32Width = 64;
	pImage->m_i32Height = 64;
	return pImage;
}

std::vector<FileHandleC*> add_images(CVilkoretDoc& rDoc, const char* szPrefix, int n)
{
	std::vector<FileHandleC*> rFiles;
	rFiles.reserve(n);
	for (int i = 0; i < n; i++)
		rFiles.push_back(rDoc.GetFileList()->add_file(image(szPrefix, i), nullptr));
	return rFiles;
}

// A layer of n file effects, appended so the build stays linear; each is
// given its file through fUse.
LayerC* add_effects(SceneC* pScene, int n, const std::function<void(FileEffectC*, int)>& fUse)
{
	LayerC* pLayer = pScene->add_layer();
	for (int i = 0; i < n; i++) {
		FileEffectC* pEffect = new FileEffectC;
		if (fUse)
			fUse(pEffect, i);
		pLayer->insert_effect(pLayer->get_effect_count(), pEffect);
	}
	return pLayer;
}

// The scene of the markers, made once per count: add_marker takes a pass
// over the list, so the copy is what "in memory" stands for.
SceneC* marker_scene(int n)
{
	static std::map<int, SceneC*> s_rScenes;
	SceneC*& pScene = s_rScenes[n];
	if (!pScene) {
		const std::string sPath = bench_path(("vk-markers-" + std::to_string(n) + ".tmp").c_str());
		SaveC rSave;
		rSave.open(sPath.c_str(), CVilkoretDoc::kaui8Signature, CVilkoretDoc::SIGNATURE_LENGTH);
		rSave.begin_chunk(0x2000, 1);
		for (int i = 0; i < n; i++) {
			rSave.begin_chunk(0x3000, 1);
			rSave.write_str(("Marker " + std::to_string(i)).c_str());
			rSave.write_i32((n - i) * 16);
			rSave.end_chunk();
		}
		rSave.end_chunk();
		rSave.close();
		LoadC rLoad(nullptr);
		rLoad.open(sPath.c_str(), CVilkoretDoc::kaui8Signature, CVilkoretDoc::SIGNATURE_LENGTH);
		pScene = SceneC::create_new();
		rLoad.open_chunk();
		pScene->load(&rLoad);
		unlink(sPath.c_str());
	}
	return pScene;
}

// One path: the document made before each run, the timed work, the same
// content made in memory, and the file the work reads, written once per count.
struct PathS
{
	const char* m_szName;
	std::function<void(CVilkoretDoc&, int)> m_fPrepare;
	std::function<void(CVilkoretDoc&, int)> m_fMakeSource;
	std::function<bool(CVilkoretDoc&, const std::string&, int)> m_fWork;
	std::function<bool(CVilkoretDoc&, int)> m_fBuild;
};

const PathS kPaths[] = {
	{ "MergeSkipDuplicates", [](CVilkoretDoc& rDoc, int n) { add_images(rDoc, "own", n); },
		[](CVilkoretDoc& rDoc, int n) { add_images(rDoc, "merged", n); },
		[](CVilkoretDoc& rDoc, const std::string& sPath, int n) {
			return rDoc.MergeFile(sPath.c_str(), nullptr, true, false) && rDoc.GetFileList()->get_file_count() == 2 * n;
		},
		[](CVilkoretDoc& rDoc, int n) {
			add_images(rDoc, "merged", n);
			return rDoc.GetFileList()->get_file_count() == 2 * n;
		} },
	{ "OpenSceneFileReferences", nullptr,
		[](CVilkoretDoc& rDoc, int n) {
			std::vector<FileHandleC*> rFiles = add_images(rDoc, "image", n);
			SceneImportC* pSceneFile = new SceneImportC;
			add_effects(pSceneFile->get_scene(), n, [&](FileEffectC* pEffect, int i) { pEffect->image()->set_file(0, rFiles[i]); });
			rDoc.GetFileList()->add_file(pSceneFile, nullptr);
		},
		[](CVilkoretDoc& rDoc, const std::string& sPath, int n) {
			return rDoc.OnOpenDocument(sPath) && rDoc.GetFileList()->get_file(n - 1)->get_ref_count() == 1;
		},
		[](CVilkoretDoc& rDoc, int n) {
			std::vector<FileHandleC*> rFiles = add_images(rDoc, "image", n);
			SceneImportC* pSceneFile = new SceneImportC;
			add_effects(pSceneFile->get_scene(), n, [&](FileEffectC* pEffect, int i) { pEffect->image()->set_file(0, rFiles[i]); });
			rDoc.GetFileList()->add_file(pSceneFile, nullptr);
			rDoc.UpdateFileReferences();
			return rDoc.GetFileList()->get_file(n - 1)->get_ref_count() == 1;
		} },
	{ "MergeDuplicateFileKeys", [](CVilkoretDoc& rDoc, int n) { add_images(rDoc, "image", n); },
		[](CVilkoretDoc& rDoc, int n) {
			std::vector<FileHandleC*> rFiles = add_images(rDoc, "image", n);
			add_effects(rDoc.GetMainScene(), n, [&](FileEffectC* pEffect, int i) { pEffect->key_source({ { 0, rFiles[i] } }); });
		},
		[](CVilkoretDoc& rDoc, const std::string& sPath, int n) {
			return rDoc.MergeFile(sPath.c_str(), nullptr, true, false) && rDoc.GetFileList()->get_file_count() == n
				&& rDoc.GetMainScene()->get_layer(0)->get_effect_count() == n;
		},
		[](CVilkoretDoc& rDoc, int n) {
			FileListC* pList = rDoc.GetFileList();
			add_effects(rDoc.GetMainScene(), n,
				[&](FileEffectC* pEffect, int i) { pEffect->key_source({ { 0, pList->get_file(i) } }); });
			rDoc.UpdateFileReferences();
			return rDoc.GetMainScene()->get_layer(0)->get_effect_count() == n;
		} },
	{ "OpenMarkers", nullptr,
		[](CVilkoretDoc& rDoc, int n) { rDoc.GetMainScene()->copy(marker_scene(n)); },
		[](CVilkoretDoc& rDoc, const std::string& sPath, int n) {
			return rDoc.OnOpenDocument(sPath) && rDoc.GetMainScene()->get_marker_count() == n;
		},
		[](CVilkoretDoc& rDoc, int n) {
			rDoc.GetMainScene()->copy(marker_scene(n));
			return rDoc.GetMainScene()->get_marker_count() == n;
		} },
	{ "OpenEffects", nullptr, [](CVilkoretDoc& rDoc, int n) { add_effects(rDoc.GetMainScene(), n, nullptr); },
		[](CVilkoretDoc& rDoc, const std::string& sPath, int n) {
			return rDoc.OnOpenDocument(sPath) && rDoc.GetMainScene()->get_layer(0)->get_effect_count() == n;
		},
		[](CVilkoretDoc& rDoc, int n) {
			add_effects(rDoc.GetMainScene(), n, nullptr);
			return rDoc.GetMainScene()->get_layer(0)->get_effect_count() == n;
		} },
};

// The file of a path at a count, written on first use and removed at exit.
const std::string& source_file(const PathS& rPath, int n)
{
	struct FilesS
	{
		std::map<std::pair<std::string, int>, std::string> m_rPaths;
		~FilesS()
		{
			for (const auto& rEntry : m_rPaths)
				unlink(rEntry.second.c_str());
		}
	};
	static FilesS s_rFiles;
	std::string& sPath = s_rFiles.m_rPaths[{ rPath.m_szName, n }];
	if (sPath.empty()) {
		BenchHostC rHost;
		CVilkoretDoc rDoc(&rHost, &rHost);
		rPath.m_fMakeSource(rDoc, n);
		sPath = bench_path((std::string("vk-growth-") + rPath.m_szName + "-" + std::to_string(n) + ".vkt").c_str());
		rDoc.OnSaveDocument(sPath);
	}
	return sPath;
}

// Each run starts from an empty document that the path then prepares.
void run(benchmark::State& state, const PathS& rPath, int n, bool bBuild)
{
	const std::string sPath = bBuild ? std::string() : source_file(rPath, n);
	BenchHostC rHost;
	std::unique_ptr<CVilkoretDoc> pDoc(new CVilkoretDoc(&rHost, &rHost));
	for (auto _ : state) {
		state.PauseTiming();
		pDoc->DeleteContents();
		if (rPath.m_fPrepare)
			rPath.m_fPrepare(*pDoc, n);
		state.ResumeTiming();
		if (!(bBuild ? rPath.m_fBuild(*pDoc, n) : rPath.m_fWork(*pDoc, sPath, n))) {
			state.SkipWithError("the document failed");
			break;
		}
	}
	state.counters["count"] = n;
}

// Growth compares two figures taken at different moments: each is the
// fastest of a few runs, so a busy moment of the machine does not read as
// growth.
const int kRepetitions = 5;

int register_paths()
{
	const std::pair<const char*, int> rSizes[] = { { "MergeSkipDuplicates", 20000 },
		{ "OpenSceneFileReferences", 10000 }, { "MergeDuplicateFileKeys", 20000 }, { "OpenMarkers", 20000 },
		{ "OpenEffects", 25000 } };
	for (const PathS& rPath : kPaths) {
		int n = 0;
		for (const auto& rSize : rSizes) {
			if (std::string(rSize.first) == rPath.m_szName)
				n = rSize.second;
		}
		const PathS* pPath = &rPath;
		const std::string sName = rPath.m_szName;
		benchmark::RegisterBenchmark(sName.c_str(),
			[pPath](benchmark::State& state) { run(state, *pPath, (int)state.range(0), false); })
			->Arg(n)
			->Arg(2 * n)
			->Repetitions(kRepetitions)
			->Unit(benchmark::kMillisecond);
		// The same work at half the count, as the reference of the doubled count.
		benchmark::RegisterBenchmark((sName + "_ref_half").c_str(),
			[pPath](benchmark::State& state) { run(state, *pPath, (int)state.range(0) / 2, false); })
			->Arg(2 * n)
			->Repetitions(kRepetitions)
			->Unit(benchmark::kMillisecond);
		benchmark::RegisterBenchmark((sName + "_ref_build").c_str(),
			[pPath](benchmark::State& state) { run(state, *pPath, (int)state.range(0), true); })
			->Arg(n)
			->Arg(2 * n)
			->Repetitions(kRepetitions)
			->Unit(benchmark::kMillisecond);
	}
	return 0;
}

const int s_iRegistered = register_paths();

}
