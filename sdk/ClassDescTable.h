#pragma once
// A class descriptor filled from a table of values, so a plug-in describes
// its classes as data instead of repeating the fourteen slots per class.
#include "sdk/ClassDescC.h"
#include "sdk/DataBlockC.h"

struct ClassDescInfoS
{
	int m_iClassType;
	ClassIdC m_rClassId;
	SuperClassIdC m_rSuperClassId;
	const char* m_szName;
	const char* m_szDesc;
	const char* m_szAuthor;
	const char* m_szRights;
	const char* m_szUrl;
	const char* m_szHelp;
	// File extensions without the dot; null when there are none.
	const char* const* m_pszExts;
	int m_iExtCount;
	// Classes the described class needs; null when there are none.
	ClassIdC* m_pRequired;
	int m_iRequiredCount;
	// Creates one instance; null for a class that cannot be created.
	DataBlockC* (*m_pfnCreate)();
};

class TableClassDescC : public PluginClass::ClassDescC
{
public:
	explicit TableClassDescC(const ClassDescInfoS& rInfo) : m_rInfo(rInfo) {}

	DataBlockC* create() override { return m_rInfo.m_pfnCreate ? m_rInfo.m_pfnCreate() : nullptr; }
	int get_classtype() override { return m_rInfo.m_iClassType; }
	ClassIdC get_class_id() override { return m_rInfo.m_rClassId; }
	SuperClassIdC get_super_class_id() override { return m_rInfo.m_rSuperClassId; }
	const char* get_name() override { return text(m_rInfo.m_szName); }
	const char* get_desc() override { return text(m_rInfo.m_szDesc); }
	const char* get_author_name() override { return text(m_rInfo.m_szAuthor); }
	const char* get_rights_notice() override { return text(m_rInfo.m_szRights); }
	const char* get_url() override { return text(m_rInfo.m_szUrl); }
	const char* get_help_filename() override { return text(m_rInfo.m_szHelp); }
	int get_ext_count() override { return m_rInfo.m_pszExts ? m_rInfo.m_iExtCount : 0; }
	const char* get_ext(int i) override
	{
		return (i >= 0 && i < get_ext_count()) ? m_rInfo.m_pszExts[i] : nullptr;
	}
	int get_required_count() override { return m_rInfo.m_pRequired ? m_rInfo.m_iRequiredCount : 0; }
	// Past the required classes (all of them, when there are none) the
	// null class id: callers read the id without testing the pointer.
	ClassIdC* get_required(int i) override
	{
		static ClassIdC s_rNone(0, 0);
		return (i >= 0 && i < get_required_count()) ? &m_rInfo.m_pRequired[i] : &s_rNone;
	}

	const ClassDescInfoS& get_info() const { return m_rInfo; }

private:
	static const char* text(const char* sz) { return sz ? sz : ""; }

	ClassDescInfoS m_rInfo;
};

// The create function of a table entry for a class made with new.
template <class T> DataBlockC* create_instance()
{
	return new T();
}
