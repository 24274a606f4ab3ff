/*
 * Declares a container of device interface pointers held in a vector. Interfaces are looked up by
 * super class id or class id, removed by class id, and reached by count and index.
 */
#pragma once
#include <cstdint>
#include <vector>

#include "sdk/ClassIdC.h"
#include "sdk/SuperClassIdC.h"

class DeviceInterfaceC;

// The document's device interfaces, in order of addition; owns them.
class DeviceContextC
{
public:
	DeviceContextC();
	virtual ~DeviceContextC();

	virtual DeviceInterfaceC* find_interface_by_super(const SuperClassIdC& rSuperClassId);
	virtual DeviceInterfaceC* find_interface_by_class(const ClassIdC& rClassId);
	virtual void add_interface(DeviceInterfaceC* pInterface);
	virtual void remove_interface(const ClassIdC& rClassId);
	virtual int32_t get_interface_count();
	virtual DeviceInterfaceC* get_interface(int32_t i);

private:
	// Copying is deleted, so no two contexts hold the same vector of pointers.
	DeviceContextC(const DeviceContextC&) = delete;
	DeviceContextC& operator=(const DeviceContextC&) = delete;

	std::vector<DeviceInterfaceC*> m_rInterfaces;
};
