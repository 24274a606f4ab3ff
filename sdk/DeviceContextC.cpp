/*
 * Owns a list of device interfaces, found by super class or class id, and releases each on removal
 * or destruction. Lookups and removal skip null entries and act on the first match only.
 */
#include "sdk/DeviceContextC.h"

#include "sdk/DeviceInterfaceC.h"

DeviceContextC::DeviceContextC()
{
}

DeviceContextC::~DeviceContextC()
{
	for (DeviceInterfaceC* pInterface : m_rInterfaces)
		release_block(pInterface);
	m_rInterfaces.clear();
}

DeviceInterfaceC* DeviceContextC::find_interface_by_super(const SuperClassIdC& rSuperClassId)
{
	for (DeviceInterfaceC* pInterface : m_rInterfaces) {
		if (pInterface && pInterface->get_super_class_id() == rSuperClassId)
			return pInterface;
	}
	return nullptr;
}

DeviceInterfaceC* DeviceContextC::find_interface_by_class(const ClassIdC& rClassId)
{
	for (DeviceInterfaceC* pInterface : m_rInterfaces) {
		if (pInterface && pInterface->get_class_id() == rClassId)
			return pInterface;
	}
	return nullptr;
}

void DeviceContextC::add_interface(DeviceInterfaceC* pInterface)
{
	// Takes ownership without checking duplicates, so a second interface with a class id is found
	// only after the first is removed.
	m_rInterfaces.push_back(pInterface);
}

void DeviceContextC::remove_interface(const ClassIdC& rClassId)
{
	for (auto it = m_rInterfaces.begin(); it != m_rInterfaces.end(); ++it) {
		if (*it && (*it)->get_class_id() == rClassId) {
			DeviceInterfaceC* pInterface = *it;
			// Erasing before the release and returning straight after keep the loop clear of the
			// invalidated iterator.
			m_rInterfaces.erase(it);
			release_block(pInterface);
			return;
		}
	}
}

int32_t DeviceContextC::get_interface_count()
{
	return (int32_t)m_rInterfaces.size();
}

DeviceInterfaceC* DeviceContextC::get_interface(int32_t i)
{
	if (i < 0 || i >= (int32_t)m_rInterfaces.size())
		return nullptr;
	return m_rInterfaces[i];
}
