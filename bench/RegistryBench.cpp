// Class lookup by id, as the loader does for every effect it creates,
// beside a bare scan of an array of ids.
#include <vector>

#include <benchmark/benchmark.h>

#include "sdk/ClassDescC.h"
#include "sdk/PluginClassRegistryC.h"

namespace {

class BenchDescC : public PluginClass::ClassDescC
{
public:
	explicit BenchDescC(uint32_t b) : m_rId(0x5000, b) {}
	DataBlockC* create() override { return nullptr; }
	int get_classtype() override { return CLASS_TYPE_EFFECT; }
	ClassIdC get_class_id() override { return m_rId; }
	SuperClassIdC get_super_class_id() override { return SUPERCLASS_EFFECT; }
	const char* get_name() override { return "Bench"; }
	const char* get_desc() override { return ""; }
	const char* get_author_name() override { return ""; }
	const char* get_rights_notice() override { return ""; }
	const char* get_url() override { return ""; }
	const char* get_help_filename() override { return ""; }
	int get_ext_count() override { return 0; }
	const char* get_ext(int) override { return nullptr; }
	int get_required_count() override { return 0; }
	ClassIdC* get_required(int) override { return nullptr; }

private:
	ClassIdC m_rId;
};

const int kClasses = 32;

}

static void FindClassDesc(benchmark::State& state)
{
	std::vector<BenchDescC> rDescs;
	for (int i = 0; i < kClasses; i++)
		rDescs.emplace_back(i);
	PluginClassRegistryC rRegistry;
	for (BenchDescC& d : rDescs)
		rRegistry.add_internal_class(&d);
	uint32_t i = 0;
	for (auto _ : state) {
		benchmark::DoNotOptimize(rRegistry.find_classdesc(ClassIdC(0x5000, i)));
		i = (i + 1) % kClasses;
	}
}
BENCHMARK(FindClassDesc);

static void FindClassDesc_ref(benchmark::State& state)
{
	std::vector<ClassIdC> rIds;
	for (int i = 0; i < kClasses; i++)
		rIds.emplace_back(0x5000, i);
	uint32_t i = 0;
	for (auto _ : state) {
		const ClassIdC rWanted(0x5000, i);
		const ClassIdC* pFound = nullptr;
		for (const ClassIdC& r : rIds) {
			if (r == rWanted) {
				pFound = &r;
				break;
			}
		}
		benchmark::DoNotOptimize(pFound);
		i = (i + 1) % kClasses;
	}
}
BENCHMARK(FindClassDesc_ref);
