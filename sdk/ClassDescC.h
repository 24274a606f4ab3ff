#pragma once
#include "sdk/ClassIdC.h"
#include "sdk/SuperClassIdC.h"

class DataBlockC;

// Class types a descriptor reports.
enum
{
	CLASS_TYPE_EFFECT = 1,
	CLASS_TYPE_IMPORT = 2,
	CLASS_TYPE_DEVICEDRIVER = 3,
	CLASS_TYPE_PROCEDURAL = 4,
	CLASS_TYPE_INTERNAL = 5
};

// The plug-in interface version this model speaks.
const int PLUGIN_API_VERSION = 7;

namespace PluginClass
{
	// Describes one class and creates its instances. One static object per
	// class, living as long as its module; never released by the registry.
	class ClassDescC
	{
	public:
		virtual ~ClassDescC() {}
		virtual DataBlockC* create() = 0;
		virtual int get_classtype() = 0;
		virtual ClassIdC get_class_id() = 0;
		virtual SuperClassIdC get_super_class_id() = 0;
		virtual const char* get_name() = 0;
		virtual const char* get_desc() = 0;
		virtual const char* get_author_name() = 0;
		virtual const char* get_rights_notice() = 0;
		virtual const char* get_url() = 0;
		virtual const char* get_help_filename() = 0;
		virtual int get_ext_count() = 0;
		virtual const char* get_ext(int i) = 0;
		virtual int get_required_count() = 0;
		virtual ClassIdC* get_required(int i) = 0;
	};
}

// Marks the plug-in entry points as the only symbols a plug-in exports.
#define VK_PLUGIN_EXPORT __attribute__((visibility("default")))
