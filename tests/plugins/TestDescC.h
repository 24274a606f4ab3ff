/*
 * Answers every descriptor query with a fixed value except the name and the class id, which come
 * from the constructor. Registry tests can therefore add many entries that differ only in id.
 */
#pragma once
// A descriptor for the registry's test plug-ins: names a class, creates nothing.
#include "sdk/ClassDescC.h"

class TestDescC : public PluginClass::ClassDescC
{
public:
	// szName is stored as a pointer, not copied, so the string must outlive the descriptor.
	TestDescC(const char* szName, uint32_t a, uint32_t b) : m_szName(szName), m_rId(a, b) {}
	DataBlockC* create() override { return nullptr; }
	int get_classtype() override { return CLASS_TYPE_EFFECT; }
	ClassIdC get_class_id() override { return m_rId; }
	SuperClassIdC get_super_class_id() override { return SUPERCLASS_EFFECT; }
	const char* get_name() override { return m_szName; }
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
	const char* m_szName;
	ClassIdC m_rId;
};
