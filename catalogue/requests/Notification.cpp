#include "catalogue/requests/Notification.h"

#include <cstring>

BOOL CDBUpdateNotif::Pack() {
    m_data.resize(sizeof m_changeMask);
    std::memcpy(m_data.data(), &m_changeMask, sizeof m_changeMask);
    return TRUE;
}

BOOL CDBUpdateNotif::Unpack() {
    if (m_data.size() < sizeof m_changeMask)
        return FALSE;
    std::memcpy(&m_changeMask, m_data.data(), sizeof m_changeMask);
    return TRUE;
}

BOOL CDBUpdateNotif::Merge(const CNotification& other) {
    if (other.GetKind() != GetKind())
        return FALSE;
    m_changeMask |= static_cast<const CDBUpdateNotif&>(other).m_changeMask;
    return TRUE;
}
