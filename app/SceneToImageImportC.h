#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "sdk/ImportableImageC.h"

class DeviceContextC;
class GraphicsBufferC;
class GraphicsDeviceC;
class SceneC;
class SceneToImageImportC;

// The built-in procedural image "Scene to Image": renders a "Scene" file of
// the file list into an off-screen buffer of the graphics device whenever
// an effect evaluates it, and lends that buffer as its texture. The buffers
// belong to one module-wide pool, one per power-of-two size, shared by every
// Scene to Image whose scene rounds to that size.
class SceneToImageImportC : public ImportableImageC
{
public:
	SceneToImageImportC();
	// A snapshot takes nothing at construction and is not in the pool's
	// instance list.
	explicit SceneToImageImportC(EditableC* pSource);
	~SceneToImageImportC() override;

	DataBlockC* create() override;
	EditableC* create(EditableC* pSource) override;
	// Undo and redo of a removal come here: the pool is rebuilt.
	void set_alive(bool bAlive) override;
	// Scene reference, name and pool index.
	void copy(EditableC* pSource) override;
	void restore(EditableC* pSource) override;
	// Chunk 0x1000: the name, then the scene file's id (-1 without one).
	uint32_t save(SaveC* pSave) override;
	uint32_t load(LoadC* pLoad) override;

	const char* get_filename() override;
	bool load_file(const char* szPath, ImportInterfaceC* pInterface) override;
	bool create_file(ImportInterfaceC* pInterface) override;
	bool prompt_properties(DeviceContextC* pDevice, TimeContextC* pTime, ImportInterfaceC* pInterface) override;
	bool has_properties() override;
	// 1 rebuilds the pool; 2 releases every buffer of the device going away,
	// 4 makes them again with the new one.
	void initialize(uint32_t ui32Reason, DeviceContextC* pDevice, TimeContextC* pTime) override;
	int32_t get_reference_file_count() override;
	FileHandleC* get_reference_file(int32_t i) override;
	SuperClassIdC get_super_class_id() override;
	ClassIdC get_class_id() override;
	const char* get_class_name() override;
	// "%d x %d" of the scene's layout, empty without a scene.
	const char* get_info() override;
	// Renders the scene at t into the buffer.
	void eval_state(int32_t i32Time, DeviceContextC* pDevice, TimeContextC* pTime) override;
	int32_t get_duration(TimeContextC* pTime) override;
	float get_start_label(TimeContextC* pTime) override;
	float get_end_label(TimeContextC* pTime) override;
	ClassIdC get_default_effect() override;
	bool equals(ImportableC* pOther) override;

	// The scene's layout size; 0 without a scene.
	float get_width() override;
	float get_height() override;
	// The picture exists only as a texture.
	int32_t get_data_width() override;
	int32_t get_data_height() override;
	int32_t get_data_pitch() override;
	int32_t get_data_bpp() override;
	uint8_t* get_data() override;
	void bind_texture(DeviceInterfaceC* pDevice, uint32_t ui32Flags) override;

	FileHandleC* get_scene_file() const { return m_pSceneFile; }
	// Points the picture at another "Scene" file (null for none); the pool
	// is rebuilt at the next update.
	void set_scene_file(FileHandleC* pFile);
	int32_t get_pool_index() const { return m_i32PoolIndex; }
	// The scene of the referenced "Scene" file, or null.
	SceneC* get_scene() const;

private:
	friend class SceneBufferPool;

	SceneToImageImportC(const SceneToImageImportC&) = delete;
	SceneToImageImportC& operator=(const SceneToImageImportC&) = delete;

	void release_temp_buffer();
	// A buffer of its own of the given size, for when the pool's is being
	// drawn into further up; null when none can be made.
	GraphicsBufferC* get_temp_buffer(GraphicsDeviceC* pDevice, int32_t i32Width, int32_t i32Height);

	FileHandleC* m_pSceneFile;
	std::string m_sName;
	int32_t m_i32PoolIndex;
	GraphicsBufferC* m_pTempBuffer;
	int32_t m_i32TempWidth;
	int32_t m_i32TempHeight;
	// The last evaluation found the pool's buffer in use: its picture is in
	// the buffer of its own.
	bool m_bUsesTempBuffer;
	// Set while its scene draws, so a scene that shows this file again (a
	// cycle the editor refuses, but a file can hold) is not drawn inside
	// itself.
	bool m_bEvaluating;
};

// The module-wide pool of off-screen buffers of the Scene to Image files:
// the live instances in order of creation and one entry per power-of-two
// size. Rebuilt lazily: changes only mark it, the next update rebuilds it.
class SceneBufferPool
{
public:
	struct EntryS
	{
		GraphicsBufferC* m_pBuffer;
		int32_t m_i32Width;
		int32_t m_i32Height;
	};

	static SceneBufferPool& get();

	void add_instance(SceneToImageImportC* pInstance);
	// Removing the last instance releases every buffer.
	void remove_instance(SceneToImageImportC* pInstance);
	void invalidate() { m_bValid = false; }
	bool is_valid() const { return m_bValid; }
	// Rebuilds the entries when marked: new indices for the live instances,
	// buffers handed over by size, the rest released, missing ones made by
	// the graphics device of the context. Without a device the pool stays
	// empty.
	void update(DeviceContextC* pDevice);
	// Releases every buffer, the instances' own ones too, and marks the pool:
	// the device that made them is going away.
	void release_buffers();

	int32_t get_entry_count() const { return (int32_t)m_rEntries.size(); }
	// Null when i is not an entry.
	const EntryS* get_entry(int32_t i) const;
	int32_t get_instance_count() const { return (int32_t)m_rInstances.size(); }

	// The buffers being drawn into, innermost last.
	void push_target(GraphicsBufferC* pBuffer) { m_rTargets.push_back(pBuffer); }
	void pop_target() { m_rTargets.pop_back(); }
	bool is_target(GraphicsBufferC* pBuffer) const;

private:
	SceneBufferPool() : m_bValid(false) {}
	SceneBufferPool(const SceneBufferPool&) = delete;
	SceneBufferPool& operator=(const SceneBufferPool&) = delete;

	void release_entries(std::vector<EntryS>& rEntries);

	std::vector<SceneToImageImportC*> m_rInstances;
	std::vector<EntryS> m_rEntries;
	std::vector<GraphicsBufferC*> m_rTargets;
	bool m_bValid;
};
