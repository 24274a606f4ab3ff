// Building the file inspector's rows for a large file list (5,000 entries,
// 300 open folders in a tree), beside a plain walk of the list that makes
// the same rows' texts without sorting or nesting.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchDocument.h"
#include "sdk/FileHandleC.h"
#include "sdk/FileListC.h"
#include "ui/inspector/FileInspectorModel.h"

namespace {

const int kEntries = 5000;
const int kFolders = 300;

// Folders five to a parent, every one open; files spread over them and the
// root, named in no particular order.
void build_list(FileListC& rList)
{
	std::vector<FileHandleC*> rFolders;
	for (int i = 0; i < kFolders; i++) {
		FileHandleC* pParent = i == 0 ? nullptr : rFolders[(i - 1) / 5];
		FileHandleC* pFolder = rList.add_folder(("Folder " + std::to_string((i * 7919) % kFolders)).c_str(), pParent);
		pFolder->add_flags(FILEHANDLE_FOLDER_OPEN);
		rFolders.push_back(pFolder);
	}
	for (int i = 0; i < kEntries - kFolders; i++) {
		BenchImportableC* pFile = new BenchImportableC;
		pFile->m_sPath = "/home/user/demo/images/Picture-" + std::to_string((i * 104729) % 9973) + ".jpg";
		pFile->m_i32Width = 256;
		pFile->m_i32Height = 128;
		rList.add_file(pFile, i % 10 == 0 ? nullptr : rFolders[i % kFolders]);
	}
}

}

static void FileInspectorRebuildRows(benchmark::State& state)
{
	FileListC rList;
	build_list(rList);
	FileInspectorRows rRows;
	for (auto _ : state) {
		rRows.Rebuild(&rList);
		benchmark::DoNotOptimize(rRows.GetCount());
	}
	state.counters["rows"] = rRows.GetCount();
}
BENCHMARK(FileInspectorRebuildRows)->Unit(benchmark::kMillisecond);

static void FileInspectorRebuildRows_ref(benchmark::State& state)
{
	FileListC rList;
	build_list(rList);
	std::vector<FileInspectorRow> rRows;
	for (auto _ : state) {
		rRows.clear();
		const int32_t i32Count = rList.get_file_count();
		for (int32_t i = 0; i < i32Count; i++) {
			FileInspectorRow rRow;
			if (MakeFileInspectorRow(rList.get_file(i), i, 0, rRow))
				rRows.push_back(std::move(rRow));
		}
		benchmark::DoNotOptimize(rRows.size());
	}
	state.counters["rows"] = (double)rRows.size();
}
BENCHMARK(FileInspectorRebuildRows_ref)->Unit(benchmark::kMillisecond);
