#pragma once
#include <cstdint>
#include <vector>

#include "sdk/ClassIdC.h"
#include "sdk/SuperClassIdC.h"

class EffectC;
class FileListC;
class KeyC;
class LayerC;
class SceneC;

// The document's own clipboard for cut, copy and paste: deep copies of
// effects, of one layer or of keys, so the source may change or go and one
// copy can be pasted many times. The copies may point at files of the
// document's file list, so the clipboard must be emptied whenever that list
// is replaced or loses a file.
class InternalClipboard
{
public:
	enum
	{
		KIND_EMPTY = 0,
		KIND_EFFECTS = 1,
		KIND_LAYER = 2,
		KIND_PARAM_KEYS = 3,
		KIND_SEGMENT_KEYS = 4
	};

	InternalClipboard();
	~InternalClipboard();

	// Releases every copy.
	void clear();
	// Forgets every reference of the copies to a file the list does not
	// hold: an undone import leaves its entry to the redo history, which the
	// next edit frees. Compares pointers only, never reads a file.
	void drop_files_not_in(FileListC* pList);

	int32_t get_kind() const { return m_i32Kind; }
	void set_kind(int32_t i32Kind) { m_i32Kind = i32Kind; }
	// The scene that was current when copying; only compared, never used.
	const SceneC* get_source_scene() const { return m_pSourceScene; }
	void set_source_scene(const SceneC* pScene) { m_pSourceScene = pScene; }

	LayerC* get_layer() const { return m_pLayer; }
	// Takes ownership; a layer held before is released.
	void set_layer(LayerC* pLayer);
	const std::vector<EffectC*>& get_effects() const { return m_rEffects; }
	// Takes ownership.
	void add_effect(EffectC* pEffect);
	const std::vector<KeyC*>& get_keys() const { return m_rKeys; }
	// Takes ownership.
	void add_key(KeyC* pKey);

	// The type id of the parameter the keys came from.
	int32_t get_param_type() const { return m_i32ParamType; }
	void set_param_type(int32_t i32Type) { m_i32ParamType = i32Type; }
	// A file parameter's filters, when the keys came from one.
	const ClassIdC& get_class_filter() const { return m_rClassFilter; }
	const SuperClassIdC& get_super_class_filter() const { return m_rSuperClassFilter; }
	void set_filters(const ClassIdC& rClass, const SuperClassIdC& rSuper)
	{
		m_rClassFilter = rClass;
		m_rSuperClassFilter = rSuper;
	}

private:
	InternalClipboard(const InternalClipboard&) = delete;
	InternalClipboard& operator=(const InternalClipboard&) = delete;

	int32_t m_i32Kind;
	const SceneC* m_pSourceScene;
	LayerC* m_pLayer;
	std::vector<EffectC*> m_rEffects;
	std::vector<KeyC*> m_rKeys;
	int32_t m_i32ParamType;
	ClassIdC m_rClassFilter;
	SuperClassIdC m_rSuperClassFilter;
};
