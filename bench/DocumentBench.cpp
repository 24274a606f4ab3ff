// Saving and opening a large demo (1,000 layers of 10 effects, 20,000 keys,
// 500 files) through the document, beside a plain write and read of the same
// bytes; opening also beside making the same demo in memory. Besides time and throughput each figure reports the growth of the
// resident set while it ran (peak_MB).
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchDocument.h"
#include "app/CVilkoretDoc.h"
#include "common/FileEffectC.h"
#include "sdk/ClassDescTable.h"
#include "sdk/ControllerC.h"
#include "sdk/FileHandleC.h"
#include "sdk/FileListC.h"
#include "sdk/FileParamC.h"
#include "sdk/ImportableC.h"
#include "sdk/LayerC.h"
#include "sdk/LoadC.h"
#include "sdk/PluginClassRegistryC.h"
#include "sdk/SaveC.h"
#include "sdk/SceneC.h"
#include "sdk/Vector2ParamC.h"

namespace {

const int kLayers = 1000;
const int kEffectsPerLayer = 10;
const int kFiles = 500;
const int kFolders = 10;

// The large demo, made in memory in a document as an editing user would.
void build_demo(CVilkoretDoc& rDoc)
{
	FileListC* pList = rDoc.GetFileList();
	std::vector<FileHandleC*> rFolders;
	for (int i = 0; i < kFolders; i++)
		rFolders.push_back(pList->add_folder(("Folder " + std::to_string(i)).c_str(), nullptr));
	std::vector<FileHandleC*> rFiles;
	for (int i = 0; i < kFiles; i++) {
		BenchImportableC* pImage = new BenchImportableC;
		pImage->m_sPath = "/home/user/demo/images/picture-" + std::to_string(i) + ".jpg";
		pImage->m_i32Width = 256 + i;
		pImage->m_i32Height = 128 + i;
		rFiles.push_back(pList->add_file(pImage, rFolders[i % kFolders]));
	}
	SceneC* pScene = rDoc.GetMainScene();
	for (int l = 0; l < kLayers; l++) {
		LayerC* pLayer = pScene->add_layer();
		pLayer->set_name(("Layer " + std::to_string(l)).c_str());
		for (int e = 0; e < kEffectsPerLayer; e++) {
			FileEffectC* pEffect = new FileEffectC;
			pEffect->set_name("Effect");
			Vector2ParamC* pPosition = pEffect->position();
			pPosition->add_flags(PARAM_ANIMATED);
			pPosition->set_controller(ControllerC::create(ControllerC::TYPE_VECTOR2));
			const Vector2C rA((float)e, (float)l), rB((float)(e * 2), (float)(l + 5));
			pPosition->set_val(0, &rA);
			pPosition->set_val(512 + e, &rB);
			pEffect->image()->set_file(0, rFiles[(l * kEffectsPerLayer + e) % kFiles]);
			pLayer->add_effect(pEffect);
		}
	}
}

// The large demo, built once and saved.
struct LargeDemoS
{
	LargeDemoS() : m_rDoc(&m_rHost, &m_rHost)
	{
		build_demo(m_rDoc);
		m_sPath = bench_path("vk-document-bench.vkt");
		m_rDoc.OnSaveDocument(m_sPath);
		m_sBytes = read_file(m_sPath);
	}
	~LargeDemoS() { unlink(m_sPath.c_str()); }

	static std::string read_file(const std::string& sPath)
	{
		std::ifstream rIn(sPath, std::ios::binary);
		return std::string(std::istreambuf_iterator<char>(rIn), std::istreambuf_iterator<char>());
	}

	BenchHostC m_rHost;
	CVilkoretDoc m_rDoc;
	std::string m_sPath;
	std::string m_sBytes;
};

// Alive only while a benchmark holds it: a document left over would be the
// active document of every benchmark after these.
std::shared_ptr<LargeDemoS> large_demo()
{
	static std::weak_ptr<LargeDemoS> s_pDemo;
	std::shared_ptr<LargeDemoS> p = s_pDemo.lock();
	if (!p) {
		p = std::make_shared<LargeDemoS>();
		s_pDemo = p;
	}
	return p;
}

// Resident set figures of this process in kB: the peak is reset so each
// measurement sees only its own growth.
long status_kb(const char* szField)
{
	std::ifstream rIn("/proc/self/status");
	std::string sLine;
	const size_t uLen = strlen(szField);
	while (std::getline(rIn, sLine)) {
		if (sLine.compare(0, uLen, szField) == 0)
			return std::atol(sLine.c_str() + uLen + 1);
	}
	return 0;
}

void reset_peak()
{
	std::ofstream rOut("/proc/self/clear_refs");
	rOut << "5";
}

// Runs fWork once per iteration, after fPrepare outside the timing. The
// growth of the resident set is taken from one run before the timed ones,
// with freed memory given back first so reused memory does not hide it;
// doing that in the timed runs would time page faults instead.
template <class P, class F> void measure(benchmark::State& state, int64_t i64Bytes, P fPrepare, F fWork)
{
	fPrepare();
	malloc_trim(0);
	reset_peak();
	const long lBefore = status_kb("VmRSS:");
	if (!fWork()) {
		state.SkipWithError("the document failed");
		return;
	}
	const double dPeakMb = (double)(status_kb("VmHWM:") - lBefore) / 1024.0;
	for (auto _ : state) {
		state.PauseTiming();
		fPrepare();
		state.ResumeTiming();
		if (!fWork()) {
			state.SkipWithError("the document failed");
			break;
		}
	}
	state.SetBytesProcessed(state.iterations() * i64Bytes);
	state.counters["peak_MB"] = dPeakMb;
	state.counters["file_MB"] = (double)i64Bytes / (1024.0 * 1024.0);
}

}

static void DocumentSave(benchmark::State& state)
{
	const std::shared_ptr<LargeDemoS> pDemo = large_demo();
	LargeDemoS& rDemo = *pDemo;
	const std::string sPath = bench_path("vk-document-save.vkt");
	measure(state, (int64_t)rDemo.m_sBytes.size(), [] {}, [&] { return rDemo.m_rDoc.OnSaveDocument(sPath); });
	unlink(sPath.c_str());
}
BENCHMARK(DocumentSave)->Unit(benchmark::kMillisecond);

// The same bytes written in one go, made durable and put in place as the
// document's save does.
static void DocumentSave_ref(benchmark::State& state)
{
	const std::shared_ptr<LargeDemoS> pDemo = large_demo();
	LargeDemoS& rDemo = *pDemo;
	const std::string sPath = bench_path("vk-document-save-ref.vkt");
	const std::string sTemp = sPath + ".tmp";
	measure(state, (int64_t)rDemo.m_sBytes.size(), [] {}, [&] {
		FILE* pFile = fopen(sTemp.c_str(), "wb");
		if (!pFile)
			return false;
		const bool bOk = fwrite(rDemo.m_sBytes.data(), 1, rDemo.m_sBytes.size(), pFile) == rDemo.m_sBytes.size()
			&& fflush(pFile) == 0 && fsync(fileno(pFile)) == 0;
		return (fclose(pFile) == 0) && bOk && rename(sTemp.c_str(), sPath.c_str()) == 0;
	});
	unlink(sPath.c_str());
}
BENCHMARK(DocumentSave_ref)->Unit(benchmark::kMillisecond);

static void DocumentOpen(benchmark::State& state)
{
	const std::shared_ptr<LargeDemoS> pDemo = large_demo();
	LargeDemoS& rDemo = *pDemo;
	BenchHostC rHost;
	std::unique_ptr<CVilkoretDoc> pDoc(new CVilkoretDoc(&rHost, &rHost));
	// Each open starts from an empty document, as opening after New does.
	measure(state, (int64_t)rDemo.m_sBytes.size(), [&] { pDoc->DeleteContents(); }, [&] {
		return pDoc->OnOpenDocument(rDemo.m_sPath)
			&& pDoc->GetMainScene()->get_layer_count() == kLayers
			&& pDoc->GetFileList()->get_file_count() == kFiles + kFolders;
	});
}
BENCHMARK(DocumentOpen)->Unit(benchmark::kMillisecond);

// The same bytes read in the blocks a buffered file reads.
static void DocumentOpen_ref(benchmark::State& state)
{
	const std::shared_ptr<LargeDemoS> pDemo = large_demo();
	LargeDemoS& rDemo = *pDemo;
	std::vector<char> rBuffer(64 * 1024);
	measure(state, (int64_t)rDemo.m_sBytes.size(), [] {}, [&] {
		FILE* pFile = fopen(rDemo.m_sPath.c_str(), "rb");
		if (!pFile)
			return false;
		size_t uTotal = 0, uRead = 0;
		while ((uRead = fread(rBuffer.data(), 1, rBuffer.size(), pFile)) > 0)
			uTotal += uRead;
		fclose(pFile);
		benchmark::DoNotOptimize(rBuffer.data());
		return uTotal == rDemo.m_sBytes.size();
	});
}
BENCHMARK(DocumentOpen_ref)->Unit(benchmark::kMillisecond);

// The same demo made in memory, without a file.
static void DocumentOpen_ref_build(benchmark::State& state)
{
	const std::shared_ptr<LargeDemoS> pDemo = large_demo();
	LargeDemoS& rDemo = *pDemo;
	BenchHostC rHost;
	std::unique_ptr<CVilkoretDoc> pDoc(new CVilkoretDoc(&rHost, &rHost));
	measure(state, (int64_t)rDemo.m_sBytes.size(), [&] { pDoc->DeleteContents(); }, [&] {
		build_demo(*pDoc);
		return pDoc->GetMainScene()->get_layer_count() == kLayers
			&& pDoc->GetFileList()->get_file_count() == kFiles + kFolders;
	});
}
BENCHMARK(DocumentOpen_ref_build)->Unit(benchmark::kMillisecond);
