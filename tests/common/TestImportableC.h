/*
 * The importable holds the path and text it loaded, a setting filled in by prompt_properties, and
 * a duration and labels that tests set directly; it records each load attempt and each initialize
 * call. Copies made through copy or restore go through take and carry the content but not those
 * records. The descriptor creates importables of the class and family it was given.
 */
#pragma once
// A test importable and its descriptor. The content is the text of the file
// it loads; a file whose text begins with "BAD" fails to load. Live
// instances are counted, so tests see exactly when the file list or an undo
// record releases one.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "sdk/ClassDescTable.h"
#include "sdk/ImportableC.h"
#include "sdk/SaveC.h"
#include "sdk/TimeContextC.h"

class TestImportableC : public ImportableC
{
public:
	static int& live()
	{
		static int s_iLive = 0;
		return s_iLive;
	}

	// Defaults give one test class in the import family; a descriptor passes its own so each
	// registered class reports its id.
	TestImportableC(ClassIdC rClass = ClassIdC(0x7e57, 1), SuperClassIdC rSuper = SUPERCLASS_IMPORT)
		: m_rClass(rClass), m_rSuper(rSuper) { live()++; }
	// Sets no class, family or content of its own.
	explicit TestImportableC(EditableC* pSource)
		: ImportableC(pSource)
	{
		live()++;
	}
	~TestImportableC() override { live()--; }

	// A fresh, empty instance of the same class and family.
	DataBlockC* create() override { return new TestImportableC(m_rClass, m_rSuper); }
	EditableC* create(EditableC* pSource) override { return new TestImportableC(pSource); }
	// copy and restore do the same; the cast takes the source to be a TestImportableC.
	void copy(EditableC* pSource) override { take(static_cast<TestImportableC*>(pSource)); }
	void restore(EditableC* pSource) override { take(static_cast<TestImportableC*>(pSource)); }
	// Writes the name, then the setting, and returns what the second write returns.
	uint32_t save(SaveC* pSave) override
	{
		pSave->write_str(m_sFileName.c_str());
		return pSave->write_i32(m_i32Setting);
	}
	uint32_t load(LoadC*) override { return 0; }

	const char* get_filename() override { return m_sFileName.c_str(); }
	// The path is recorded before anything else, so failed opens show up too.
	bool load_file(const char* szPath, ImportInterfaceC*) override
	{
		m_rLoadedFrom.push_back(szPath);
		FILE* pFile = std::fopen(szPath, "rb");
		if (!pFile)
			return false;
		char szBuffer[256] = {};
		// At most 255 bytes are read, so longer files are cut there.
		const size_t uRead = std::fread(szBuffer, 1, sizeof(szBuffer) - 1, pFile);
		std::fclose(pFile);
		const std::string sText(szBuffer, uRead);
		// A text shorter than three bytes never matches, so an empty file loads.
		if (sText.compare(0, 3, "BAD") == 0)
			return false;
		// Name and content change only on success; a failed load keeps the previous ones.
		m_sFileName = szPath;
		m_sContent = sText;
		return true;
	}
	bool create_file(ImportInterfaceC*) override
	{
		m_sFileName = "created";
		return true;
	}
	bool prompt_properties(DeviceContextC*, TimeContextC*, ImportInterfaceC*) override
	{
		// The setting is taken even when the prompt reports a cancel.
		m_i32Setting = m_i32PromptSetting;
		return m_bPromptResult;
	}
	bool has_properties() override { return true; }
	void initialize(uint32_t ui32Reason, DeviceContextC* pDevice, TimeContextC* pTime) override
	{
		m_rReasons.push_back(ui32Reason);
		m_pLastDevice = pDevice;
		m_pLastTime = pTime;
		// -1 marks a call without a time context.
		m_i32LastBpm = pTime ? pTime->get_bpm() : -1;
	}
	SuperClassIdC get_super_class_id() override { return m_rSuper; }
	ClassIdC get_class_id() override { return m_rClass; }
	const char* get_class_name() override { return "Test File"; }
	const char* get_info() override { return m_sContent.c_str(); }
	void eval_state(int32_t, DeviceContextC*, TimeContextC*) override {}
	int32_t get_duration(TimeContextC*) override { return m_i32Duration; }
	float get_start_label(TimeContextC*) override { return m_fStartLabel; }
	float get_end_label(TimeContextC*) override { return m_fEndLabel; }
	ClassIdC get_default_effect() override { return ClassIdC(0x7e57, 100); }

	void set_filename(const char* szName) { m_sFileName = szName; }

	ClassIdC m_rClass;
	SuperClassIdC m_rSuper;
	std::string m_sFileName;
	std::string m_sContent;
	int32_t m_i32Setting = 0;
	int32_t m_i32Duration = 1000;
	float m_fStartLabel = 0.0f;
	float m_fEndLabel = 0.0f;
	int32_t m_i32PromptSetting = 0;
	bool m_bPromptResult = true;
	// Not copied: what happened to this very instance.
	std::vector<std::string> m_rLoadedFrom;
	std::vector<uint32_t> m_rReasons;
	DeviceContextC* m_pLastDevice = nullptr;
	TimeContextC* m_pLastTime = nullptr;
	int32_t m_i32LastBpm = -1;

private:
	// m_i32PromptSetting and m_bPromptResult are not copied either, so a copy keeps its own.
	void take(TestImportableC* pSource)
	{
		m_rClass = pSource->m_rClass;
		m_rSuper = pSource->m_rSuper;
		m_sFileName = pSource->m_sFileName;
		m_sContent = pSource->m_sContent;
		m_i32Setting = pSource->m_i32Setting;
		m_i32Duration = pSource->m_i32Duration;
		m_fStartLabel = pSource->m_fStartLabel;
		m_fEndLabel = pSource->m_fEndLabel;
	}
};

// Descriptor of a test class; importers (type 2) create TestImportableC.
// The extensions live in a base of their own, built before the table that
// points at them.
struct TestDescExtsS
{
	std::vector<const char*> m_rExts;
};

// Bases are built in the order listed here, so TestDescExtsS must stay first for m_rExts to exist
// when its data pointer is taken.
class TestImportDescC : private TestDescExtsS, public TableClassDescC
{
public:
	// Only the name is given among the texts; the table's create function is null, and create
	// below makes the instances.
	TestImportDescC(const char* szName, ClassIdC rClass, SuperClassIdC rSuper, std::vector<const char*> rExts,
		int iType = CLASS_TYPE_IMPORT)
		: TestDescExtsS{ std::move(rExts) },
		  TableClassDescC(ClassDescInfoS{ iType, rClass, rSuper, szName, nullptr, nullptr, nullptr, nullptr, nullptr,
			  m_rExts.data(), (int)m_rExts.size(), nullptr, 0, nullptr })
	{
	}
	// The table points into this object.
	TestImportDescC(const TestImportDescC&) = delete;
	TestImportDescC& operator=(const TestImportDescC&) = delete;

	DataBlockC* create() override { return new TestImportableC(get_class_id(), get_super_class_id()); }
};
