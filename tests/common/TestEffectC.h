#pragma once
// A test effect and its descriptor, standing in for the plug-in effects.
// Two gizmos as the shipped effects have them: "Transform" (id 0) with the
// 2-D vectors "Position" and "Scale", and "Attributes" (id 1) with the
// integers "Mode" (labelled, clamped to 0..2) and "Count" (unclamped).
// It is built on the frame the shipped effects share (copies, chunks 0x1000
// base, 0x2000 Transform, 0x3000 Attributes), with a plain box test of its
// own. It records what the model calls on it, and live instances are
// counted so tests see when an owner releases one.
#include <cstdint>
#include <vector>

#include "sdk/BBox2C.h"
#include "sdk/ClassDescTable.h"
#include "sdk/EffectC.h"
#include "sdk/GizmoC.h"
#include "sdk/IntParamC.h"
#include "sdk/LoadC.h"
#include "sdk/Matrix2C.h"
#include "sdk/PluginClassRegistryC.h"
#include "sdk/SaveC.h"
#include "sdk/TransformEffectC.h"
#include "sdk/Vector2ParamC.h"

class TestEffectC : public TransformEffectC
{
public:
	enum { PARAM_POSITION = 0, PARAM_SCALE = 1 };  // in Transform
	enum { PARAM_MODE = 0, PARAM_COUNT = 1 };      // in Attributes

	static ClassIdC class_id() { return ClassIdC(0x7e57, 0x100); }
	static const char* class_name() { return "Test Effect"; }
	static int& live()
	{
		static int s_iLive = 0;
		return s_iLive;
	}

	TestEffectC()
	{
		live()++;
		m_pTransform->add_param(Vector2ParamC::create(m_pTransform, "Position", Vector2C(0, 0), PARAM_POSITION,
			0x81, true, Vector2C(0, 0), Vector2C(0, 0), 0.1f));
		m_pTransform->add_param(Vector2ParamC::create(m_pTransform, "Scale", Vector2C(1, 1), PARAM_SCALE, 0x21,
			true, Vector2C(0, 0), Vector2C(0, 0), 0.01f));
		IntParamC* pMode = IntParamC::create(m_pAttributes, "Mode", 0, PARAM_MODE, 2, true, 0, 2, 1.0f);
		pMode->add_label(0, "Normal");
		pMode->add_label(1, "Add");
		pMode->add_label(2, "Mult");
		m_pAttributes->add_param(pMode);
		m_pAttributes->add_param(IntParamC::create(m_pAttributes, "Count", 1, PARAM_COUNT, 1, true, 0, 0, 1.0f));
	}
	explicit TestEffectC(EditableC* pSource) : TransformEffectC(pSource) { live()++; }
	~TestEffectC() override { live()--; }

	DataBlockC* create() override { return new TestEffectC; }
	EditableC* create(EditableC* pSource) override { return new TestEffectC(pSource); }

	ClassIdC get_class_id() const override { return class_id(); }
	const char* get_class_name() const override { return class_name(); }
	void set_default_file(int32_t i32Time, FileHandleC* pFile) override { m_pDefaultFile = pFile; }
	ParamC* get_default_param(int32_t i32Kind) const override
	{
		if (i32Kind == DEFAULT_PARAM_POSITION)
			return m_pTransform->get_param_by_id(PARAM_POSITION);
		if (i32Kind == DEFAULT_PARAM_SCALE)
			return m_pTransform->get_param_by_id(PARAM_SCALE);
		return nullptr;
	}
	int32_t update_notify(int32_t i32GizmoId, int32_t i32ParamId, int32_t i32Time) override
	{
		m_rNotified.push_back(NotifyS{ i32GizmoId, i32ParamId, i32Time });
		return m_i32NotifyResult;
	}
	bool hit_test(const Vector2C* pPoint) override
	{
		return pPoint->x >= m_rBBox.min.x && pPoint->x < m_rBBox.max.x && pPoint->y >= m_rBBox.min.y
			&& pPoint->y < m_rBBox.max.y;
	}
	void initialize(uint32_t ui32Reason, DeviceContextC* pDevice, TimeContextC* pTime) override
	{
		m_rInitReasons.push_back(ui32Reason);
	}
	// A 2 x 2 box around the position, scaled.
	void render(int32_t i32Time, DeviceContextC* pDevice, TimeContextC* pTime) override
	{
		Vector2C rPos, rScale;
		position()->get_val(i32Time, &rPos);
		scale()->get_val(i32Time, &rScale);
		Matrix2C rScaling, rTrans;
		rScaling.set_scale(rScale);
		rTrans.set_trans(rPos);
		set_frame(rScaling * rTrans, 1, 1);
		m_i32LastRenderTime = i32Time;
	}

	Vector2ParamC* position() const
	{
		return static_cast<Vector2ParamC*>(m_pTransform->get_param_by_id(PARAM_POSITION));
	}
	Vector2ParamC* scale() const { return static_cast<Vector2ParamC*>(m_pTransform->get_param_by_id(PARAM_SCALE)); }
	IntParamC* mode() const { return static_cast<IntParamC*>(m_pAttributes->get_param_by_id(PARAM_MODE)); }
	IntParamC* count() const { return static_cast<IntParamC*>(m_pAttributes->get_param_by_id(PARAM_COUNT)); }

	struct NotifyS
	{
		int32_t m_i32GizmoId;
		int32_t m_i32ParamId;
		int32_t m_i32Time;
	};
	std::vector<NotifyS> m_rNotified;
	int32_t m_i32NotifyResult = 1;
	std::vector<uint32_t> m_rInitReasons;
	FileHandleC* m_pDefaultFile = nullptr;
	int32_t m_i32LastRenderTime = 0;
};

// A descriptor for any class of the tests: names it (also as its
// description) and creates it through the given function.
class TestClassDescC : public TableClassDescC
{
public:
	typedef DataBlockC* (*CreateF)();

	TestClassDescC(const char* szName, const ClassIdC& rId, const SuperClassIdC& rSuper, int iClassType,
		CreateF pCreate)
		: TableClassDescC(ClassDescInfoS{ iClassType, rId, rSuper, szName, szName, nullptr, nullptr, nullptr,
			  nullptr, nullptr, 0, nullptr, 0, pCreate })
	{
	}
};

inline DataBlockC* create_test_effect()
{
	return new TestEffectC;
}

inline TestClassDescC& test_effect_desc()
{
	static TestClassDescC s_rDesc(TestEffectC::class_name(), TestEffectC::class_id(), SUPERCLASS_EFFECT,
		CLASS_TYPE_EFFECT, create_test_effect);
	return s_rDesc;
}

// Registers the test effect class with a registry.
inline void register_test_effect(PluginClassRegistryC& rRegistry)
{
	rRegistry.add_internal_class(&test_effect_desc());
}
